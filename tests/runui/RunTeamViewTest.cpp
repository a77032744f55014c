// The run's team view built from its shipped template over the shipped content and the sample account:
// a hero change spends one change, keeps the old hero's run state, saves the run half to the server and
// raises the property events in their order.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/AppServices.h"
#include "core/QEventSingleton.h"
#include "core/QGameSetupSingleton.h"
#include "engine/Assets.h"
#include "engine/Files.h"
#include "engine/Template.h"
#include "engine/ui/UI.h"
#include "heroes/HeroesInstall.h"
#include "heroes/HeroServices.h"
#include "player/GamePlayerMng.h"
#include "player/PlayerServices.h"
#include "run/DreamPlayerMng.h"
#include "run/RunRecords.h"
#include "run/RunServices.h"
#include "runui/DreamArmyUICtr.h"
#include "runui/RunPagesInstall.h"
#include "support/EngineFixture.h"
#include "support/RunWorld.h"
#include "templates/TplEnums.h"

namespace Velmora::Test {
namespace {

// Drives the real panel, instantiated from its asset bundle, against a run holding hero 1 in slot
// 0. The one outside call replaced is the run's Send hook, which notes request names in sent
// instead of reaching a server. SetUp resets the services, installs the providers and pages, then
// loads the account and starts the run, in that order. The run lives in a singleton that the tests
// change directly, so TearDown ends it before resetting the services.
class RunTeamViewTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Engine::Files::SetContentFolder(VELMORA_CONTENT_DIR);
        // The resets come before the installers below; the other way round they would wipe the
        // hooks just installed.
        ResetAppServices();
        ResetPlayerServices();
        ResetRunServices();
        ResetHeroServices();
        ASSERT_TRUE(LoadContentTemplates());
        Engine::RegisterUiComponents();
        InstallHeroProviders();
        InstallPlayerTplHooks();
        InstallRunPages();
        // Only the name is kept, which is enough to show that a change sends one request and a
        // refused one sends none. The lambda captures this, so the hook must not outlive the test.
        RunHooks().Send = [this](const std::string& name, const Json::Value&) { sent.push_back(name); };
        for (const char* b : {"dreamandgame/sprite/common", "unlesslogin/sprite/hero/yuan", "unlesslogin/sprite/hero/fang",
                              "common/sprite", "dream/prefab"})
            Engine::AssetBundles::Load(b);
        QGameSetupSingleton::Instance().Init();
        auto player = SamplePlayer();
        ASSERT_TRUE(player);
        GamePlayerMng::Instance().Init(player);
        QGameSetupSingleton::Instance().SetPlayer(*player);
        auto& run = DreamPlayerMng::Instance();
        // The player data is made by hand rather than read from a saved run, so a test that needs
        // a certain number of hero changes sets it itself.
        run.playerData = std::make_shared<CacheDreamlandPlayerData>();
        run.playerData->star = 1;
        ASSERT_TRUE(run.AddHero(1));
    }
    void TearDown() override {
        DreamPlayerMng::Instance().End();
        ResetAppServices();
        ResetPlayerServices();
        ResetRunServices();
        ResetHeroServices();
        EngineFixture::TearDown();
    }
    // Returns null if the bundle, the template, the object or its component is missing, which is
    // why callers assert on it first. Init comes before Enter, and Enter gets no arguments. The
    // pointer belongs to the created object and must not be deleted by the caller.
    DreamArmyUICtr* Panel() {
        auto bundle = Engine::AssetBundles::Load("dream/prefab");
        auto tpl = bundle ? bundle->LoadAsset<Engine::ObjectTemplate>("DreamArmyUICtr") : nullptr;
        if (!tpl) return nullptr;
        Engine::GameObject* go = Engine::Instantiate(*tpl);
        auto* panel = go ? go->GetComponent<DreamArmyUICtr>() : nullptr;
        if (!panel) return nullptr;
        panel->Init();
        panel->Enter({});
        return panel;
    }
    std::vector<std::string> sent;
};

TEST_F(RunTeamViewTest, AChangeSpendsOneKeepsTheRunStateAndRaisesTheStatEventsInOrder) {
    auto* panel = Panel();
    ASSERT_TRUE(panel);
    auto& run = DreamPlayerMng::Instance();
    run.playerData->changeHeroCount = 1;
    // Writing the field does not touch the label, and the panel was entered before the count was
    // set, so the text has to be refreshed explicitly.
    panel->updateCount();
    EXPECT_EQ(panel->changeCountText->text(), "剩余更换次数:1");
    auto piece = std::make_shared<CacheMapEquip>(CacheMapEquip{1001, 1, eEquipPos::Helmet, 2, 7});
    run.listHero[0]->DressEquip(piece);
    std::vector<std::string> raised;
    std::vector<std::pair<ePlayerProperty, EventAction>> handlers;
    // The properties are subscribed in a different order from the one expected at the end, so a
    // match shows the order of raising and not of subscribing. Subscribing after DressEquip keeps
    // any events of that step out of the list.
    for (ePlayerProperty p : {ePlayerProperty::Hp, ePlayerProperty::Ap, ePlayerProperty::Atk, ePlayerProperty::Def,
                              ePlayerProperty::Food, ePlayerProperty::Gold, ePlayerProperty::Mp}) {
        auto h = EventAction::Make(this, QEventSingleton::TranEventName(p),
                                   [&raised, p] { raised.push_back(QEventSingleton::TranEventName(p)); });
        QEventSingleton::ResEvent(p, h);
        // The handler is kept so that exactly this one can be removed later.
        handlers.emplace_back(p, h);
    }
    // Puts hero 2 into slot 0, where hero 1 stands.
    panel->DelHeroChange(0, 2);
    // The handlers write into the local vector raised, so they have to go before the test returns;
    // a later event would write into a destroyed object.
    for (auto& [p, h] : handlers) QEventSingleton::RemoveEvent(p, h);
    ASSERT_EQ(run.listHero.size(), 1u);
    EXPECT_EQ(run.listHero[0]->GetId(), 2);
    // Undressing hands back the worn piece, and comparing pointers shows that the very same object
    // moved over, not a copy of it.
    EXPECT_EQ(run.listHero[0]->DisDressEquip(eEquipPos::Helmet), piece) << "the newcomer wears the old hero's equipment";
    EXPECT_EQ(run.playerData->changeHeroCount, 0);
    EXPECT_EQ(panel->changeCountText->text(), "剩余更换次数:0");
    EXPECT_EQ(sent, (std::vector<std::string>{"SetDreamlandPlayerInfoReq"}));
    EXPECT_EQ(raised, (std::vector<std::string>{"playerProperFood", "playerProperGold", "playerProperAp", "playerProperMp",
                                                 "playerProperAtk", "playerProperDef", "playerProperHp"}));
}

TEST_F(RunTeamViewTest, APickForAnEmptySlotChangesNothing) {
    auto* panel = Panel();
    ASSERT_TRUE(panel);
    auto& run = DreamPlayerMng::Instance();
    const int before = run.playerData->changeHeroCount;
    // With one hero in the run, slot 2 is empty. The pick must cost no change, send nothing and
    // leave hero 1 in place.
    panel->DelHeroChange(2, 2);
    EXPECT_EQ(run.playerData->changeHeroCount, before);
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(run.listHero[0]->GetId(), 1);
}

}  // namespace
}  // namespace Velmora::Test
