// The team strip, the teams panel and the team picker, built from their shipped templates over the
// shipped content and the sample account; what they send goes to a recorder in place of the server.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "cards/CardModel.h"
#include "core/AppServices.h"
#include "core/QGameSetupSingleton.h"
#include "engine/Assets.h"
#include "engine/Files.h"
#include "engine/Template.h"
#include "engine/ui/UI.h"
#include "heroes/ArmyUICtr.h"
#include "heroes/HeroesInstall.h"
#include "heroes/HeroServices.h"
#include "player/GamePlayerMng.h"
#include "player/PlayerServices.h"
#include "run/RunServices.h"
#include "support/EngineFixture.h"
#include "support/RunWorld.h"

namespace Velmora::Test {
namespace {

// Drives the teams panel, its strip and the team picker through their own click handlers, then
// reads back labels, sprites and active flags. The fixture installs one sample player in the
// shared services, and a test edits that player's teams before it enters a screen or clicks a tab.
// Requests and toasts are kept in two vectors, so no reply comes by itself: a test that needs one
// hands it to SetTeamRes.
class TeamScreensTest : public EngineFixture {
protected:
    // The resets come before the hooks are installed, because the services are shared by the whole
    // process and would keep what an earlier test set. If an ASSERT fails in here, googletest
    // skips the test body but still runs TearDown.
    void SetUp() override {
        EngineFixture::SetUp();
        Engine::Files::SetContentFolder(VELMORA_CONTENT_DIR);
        ResetAppServices();
        ResetPlayerServices();
        ResetRunServices();
        ResetHeroServices();
        ASSERT_TRUE(LoadContentTemplates());
        Engine::RegisterUiComponents();
        InstallHeroProviders();
        InstallPlayerTplHooks();
        PlayerHooks().ShowToast = [this](const std::string& t) { toasts.push_back(t); };
        // A request without a body is recorded with a default NetBody, so each call still leaves
        // one entry in the vector.
        AppHooks().RequireInfo = [this](const std::string& name, const NetBody* body, bool) {
            sent.push_back({name, body ? *body : NetBody()});
        };
        for (const char* b : {"dreamandgame/sprite/common", "unlesslogin/sprite/hero/yuan", "unlesslogin/sprite/hero/fang",
                              "common/sprite", "game/prefab"})
            Engine::AssetBundles::Load(b);
        QGameSetupSingleton::Instance().Init();
        player = SamplePlayer();
        ASSERT_TRUE(player);
        // The manager gets the same shared record that the fixture keeps, which is why a later
        // SetTeam shows up on the screens without another Init.
        GamePlayerMng::Instance().Init(player);
        QGameSetupSingleton::Instance().SetPlayer(*player);
    }
    // The hooks capture this fixture, so they must be dropped before it is destroyed. The engine
    // goes last, the reverse of SetUp.
    void TearDown() override {
        ResetAppServices();
        ResetPlayerServices();
        ResetRunServices();
        ResetHeroServices();
        EngineFixture::TearDown();
    }
    // Gives null when the bundle, the template or the component is missing, so callers assert on
    // the result. The object is only instantiated here; Init and Enter are left to the caller, in
    // that order.
    template <class T>
    T* Build(const std::string& name) {
        auto bundle = Engine::AssetBundles::Load("game/prefab");
        auto tpl = bundle ? bundle->LoadAsset<Engine::ObjectTemplate>(name) : nullptr;
        if (!tpl) return nullptr;
        Engine::GameObject* go = Engine::Instantiate(*tpl);
        return go ? go->GetComponent<T>() : nullptr;
    }
    // A function that returns a value cannot use ASSERT_TRUE, so a missing pane is reported by
    // EXPECT_TRUE and the null return lets the caller's own assertion stop the test. The check
    // sits between Init and Enter so that a broken binding is reported before the panel is drawn.
    GameArmyUICtr* Panel() {
        auto* panel = Build<GameArmyUICtr>("GameArmyUICtr");
        if (!panel) return nullptr;
        panel->Init();
        EXPECT_TRUE(panel->rightUICtr && panel->rightUICtr->common) << "the right pane and its strip";
        if (!panel->rightUICtr || !panel->rightUICtr->common) return nullptr;
        panel->Enter({});
        return panel;
    }
    // The tab is not range checked; the panel has eight, 0 to 7.
    static std::string Label(GameArmyUICtr& p, int tab) { return p.btnInfo[static_cast<size_t>(tab)]->GetTex("texName1")->text(); }
    // Writes straight into the record: nothing is sent and nothing is redrawn. Call it before
    // Panel, or before the click that should show the change.
    void SetTeam(int index, std::vector<int> heroes) { player->Teams[static_cast<size_t>(index)]->HeroIds = std::move(heroes); }

    std::shared_ptr<JsonPlayerModel> player;
    std::vector<std::pair<std::string, NetBody>> sent;
    std::vector<std::string> toasts;
};

TEST_F(TeamScreensTest, TheStripShowsTheSampleTeamsSums) {
    auto* panel = Panel();
    ASSERT_TRUE(panel);
    ArmyCommon& strip = *panel->rightUICtr->common;
    auto h1 = GamePlayerMng::Instance().GetHero(1);
    auto h2 = GamePlayerMng::Instance().GetHero(2);
    ASSERT_TRUE(h1 && h2);
    EXPECT_TRUE(strip.texHp);
    EXPECT_TRUE(strip.texPowerName);
    EXPECT_TRUE(strip.imgPower);
    ASSERT_TRUE(strip.imgFaction);
    ASSERT_EQ(strip.headInfo.size(), 3u);
    // The expected sum takes the talent share from the strip itself, so this proves that the share
    // is added to the two heroes' hp, not how large it should be.
    const int hp = h1->GetPlayerProperty(ePlayerProperty::Hp, false) + h2->GetPlayerProperty(ePlayerProperty::Hp, false) +
                   strip.stats.talent[0];
    EXPECT_EQ(strip.texHp->text(), std::to_string(hp));
    // The empty slot stays in the list as 0, which keeps positions in step with the three cells.
    EXPECT_EQ(strip.GetHeros(), (std::vector<int>{1, 2, 0}));
    EXPECT_EQ(strip.texPowerName->text(), "怒气");
    ASSERT_TRUE(strip.imgPower->sprite());
    EXPECT_EQ(strip.imgPower->sprite()->name, "HeroAp");
    ASSERT_TRUE(strip.imgFaction->sprite());
    EXPECT_EQ(strip.imgFaction->sprite()->name, "HaoXia");
    // The hero cells show their heroes; the empty third cell shows nothing.
    EXPECT_TRUE(strip.headInfo[0]->goHead->activeSelf());
    EXPECT_FALSE(strip.headInfo[2]->goHead->activeSelf());
}

TEST_F(TeamScreensTest, AnMpTeamShowsTrueQiInThePowerField) {
    SetTeam(1, {3, 0, 0});  // hero 3 is of the faction QiZong
    auto* panel = Panel();
    ASSERT_TRUE(panel);
    panel->BtnHeadClick(1);
    ArmyCommon& strip = *panel->rightUICtr->common;
    EXPECT_EQ(strip.texPowerName->text(), "真气");
    ASSERT_TRUE(strip.imgPower->sprite());
    EXPECT_EQ(strip.imgPower->sprite()->name, "HeroMp");
    // Compared with the strip's own total, so this pins which entry the field shows and not how
    // the entry is summed.
    EXPECT_EQ(strip.texPower->text(), std::to_string(strip.stats.total[6]));
}

TEST_F(TeamScreensTest, AnEmptyTabOpensTheFirstEmptyTeamAfterTheFilledOnes) {
    // With team 0 filled by the sample and team 1 filled here, the first empty team is 2. The
    // click on tab 6 must land there.
    SetTeam(1, {2, 0, 0});
    auto* panel = Panel();
    ASSERT_TRUE(panel);
    ASSERT_EQ(panel->btnInfo.size(), 8u);
    panel->BtnHeadClick(6);
    EXPECT_EQ(panel->curIndex, 2);
    // The panel and its right pane each hold a team index, and the two must agree after the
    // redirect.
    EXPECT_EQ(panel->rightUICtr->curTeamIndex, 2);
    EXPECT_EQ(Label(*panel, 0), "豪侠队伍");
    EXPECT_EQ(Label(*panel, 1), "游侠队伍");
    EXPECT_EQ(Label(*panel, 2), "新队伍");
    for (int i = 3; i < 8; ++i) EXPECT_EQ(Label(*panel, i), "") << i;
}

TEST_F(TeamScreensTest, WithNoTeamFilledEveryTabOpensTeamZero) {
    SetTeam(0, {0, 0, 0});
    auto* panel = Panel();
    ASSERT_TRUE(panel);
    // Once team 0 is emptied it is itself the first empty team, so all eight clicks fall back to
    // it.
    for (int i = 0; i < 8; ++i) {
        panel->BtnHeadClick(i);
        EXPECT_EQ(panel->curIndex, 0) << i;
    }
}

TEST_F(TeamScreensTest, MakingATeamTheDefaultMovesTheMarker) {
    auto* panel = Panel();
    ASSERT_TRUE(panel);
    panel->BtnHeadClick(0);
    GameArmyRightUICtr& right = *panel->rightUICtr;
    EXPECT_TRUE(right.curIsDeault);  // nothing stored: team 0
    EXPECT_FALSE(right.btnSet->gameObject()->activeSelf());
    // Team 3 needs a hero before its tab is clicked, since an empty tab would redirect to the
    // first empty team. A filled team opens at its own index even with empty ones before it.
    SetTeam(3, {1, 0, 0});
    panel->BtnHeadClick(3);
    EXPECT_TRUE(right.btnSet->gameObject()->activeSelf());
    EXPECT_FALSE(right.texDefaultDesc->gameObject()->activeSelf());
    right.BtnSetClick();
    EXPECT_EQ(QGameSetupSingleton::Instance().GetPreArmyIndex(), 3);
    EXPECT_FALSE(right.btnSet->gameObject()->activeSelf());
    EXPECT_TRUE(right.texDefaultDesc->gameObject()->activeSelf());
    // Checks all eight markers, so a marker left behind on team 0 fails as well as one missing on
    // team 3.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(panel->btnInfo[static_cast<size_t>(i)]->goDefaultArmy->activeSelf(), i == 3) << i;
}

TEST_F(TeamScreensTest, TakingOutTheMainHeroThroughTheCellSendsAnEmptyTeam) {
    std::vector<InfoButton> offered;
    // The lambda refers to locals of this test, which works because the click that runs it happens
    // before the test returns and TearDown then drops the hook.
    HeroHooks().ShowHeroInfo = [&](const std::shared_ptr<GameHeroModel>& hero, bool, std::vector<InfoButton> buttons) {
        EXPECT_EQ(hero->GetId(), 1);
        offered = std::move(buttons);
    };
    auto* panel = Panel();
    ASSERT_TRUE(panel);
    // A filled cell first shows the hero with its two buttons, while an empty cell goes straight
    // to the picker.
    panel->rightUICtr->common->headInfo[0]->BtnChangeClick();
    ASSERT_EQ(offered.size(), 2u);
    EXPECT_EQ(offered[0].first, "下阵");
    EXPECT_EQ(offered[1].first, "替换");
    // Runs the take-out button. Slot 0 holds the main hero, so {1, 2, 0} becomes {0, 0, 0} and
    // hero 2 leaves too.
    offered[0].second();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back().first, "SetTeamReq");
    EXPECT_EQ(sent.back().second["Team"][0]["HeroIds"], NetBody::array({0, 0, 0}));
    // The reply redraws the panel from the new list.
    NetBody reply = sent.back().second;
    // The request body doubles as the reply, as both carry the teams under "Team".
    panel->SetTeamRes(reply);
    EXPECT_EQ(panel->rightUICtr->common->GetHeros(), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(Label(*panel, 0), "新队伍");
}

TEST_F(TeamScreensTest, ASideCellOpensThePickerWithTheMainHerosFaction) {
    HeroPickRequest asked;
    // The request is copied out so that its picked callback can be run after the click has
    // returned.
    HeroHooks().OpenHeroPicker = [&](const HeroPickRequest& r) { asked = r; };
    auto* panel = Panel();
    ASSERT_TRUE(panel);
    panel->rightUICtr->common->headInfo[2]->BtnChangeClick();  // empty: the picker at once
    EXPECT_FALSE(asked.show);
    EXPECT_EQ(asked.faction, 1);
    EXPECT_EQ(asked.heroIds, (std::vector<int>{1, 2, 0}));
    ASSERT_TRUE(asked.picked);
    asked.picked(1);  // already in the team: nothing
    EXPECT_TRUE(sent.empty());
}

TEST_F(TeamScreensTest, ThePickerConfirmsEvenTheCurrentTeam) {
    std::vector<std::pair<int, std::vector<int>>> picked;
    auto* picker = Build<ArmySelectUICtr>("ArmySelectUICtr");
    ASSERT_TRUE(picker);
    picker->Init();
    // The second argument is the current team. Here it is 0, so row 0 carries the current-team
    // text.
    picker->Enter({ArmySelectUICtr::Pick([&](int team, const std::vector<int>& heroes) { picked.push_back({team, heroes}); }), 0});
    ASSERT_EQ(picker->list.size(), 8u);
    ArmyItemUICtr& current = *picker->list[0];
    EXPECT_TRUE(current.goHave->activeSelf());
    EXPECT_EQ(current.okText->text(), "当前阵容");
    EXPECT_FALSE(picker->list[1]->goHave->activeSelf());
    EXPECT_TRUE(picker->list[1]->goNew->activeSelf());
    current.BtnSureClick();
    // Confirming the team already in use still calls back exactly once, with its index and all
    // three slots, the empty one included.
    ASSERT_EQ(picked.size(), 1u);
    EXPECT_EQ(picked[0].first, 0);
    EXPECT_EQ(picked[0].second, (std::vector<int>{1, 2, 0}));
}

TEST_F(TeamScreensTest, WeaponButtonsFollowTheSlotsAndTheEquippableWeapons) {
    struct Case {
        const char* name;
        int durability;  // of the sample's one weapon, which sits in slot 0 of team 0
        bool weapon1, add1;
    } cases[] = {
        {"an equippable weapon: the empty slot offers one", 10, true, true},
        {"nothing equippable: the empty slot's button hides, its add marker stays", 0, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the panel is built, because the weapon buttons are decided when the cells are
        // drawn.
        GamePlayerMng::Instance().GetWeapon(1)->Durability = c.durability;
        auto* panel = Panel();
        ASSERT_TRUE(panel);
        auto& cells = panel->rightUICtr->common->headInfo;
        // Slot 0 holds the weapon, so its button and picture stay visible even at durability 0.
        EXPECT_TRUE(cells[0]->btnWeapon->gameObject()->activeSelf());
        EXPECT_TRUE(cells[0]->imgWeapon->gameObject()->activeSelf());
        EXPECT_EQ(cells[1]->btnWeapon->gameObject()->activeSelf(), c.weapon1);
        EXPECT_EQ(cells[1]->imgAdd->activeSelf(), c.add1);
    }
    // The picker's cells change no weapons: only a slot holding one shows its button.
    auto* picker = Build<ArmySelectUICtr>("ArmySelectUICtr");
    ASSERT_TRUE(picker);
    picker->Init();
    // Entered with team 3 as the current one, so row 0 reads as an ordinary choice below.
    picker->Enter({ArmySelectUICtr::Pick([](int, const std::vector<int>&) {}), 3});
    ASSERT_EQ(picker->list.size(), 8u);
    auto& row = picker->list[0]->array;
    ASSERT_EQ(row.size(), 3u);
    EXPECT_TRUE(row[0]->btnWeapon->gameObject()->activeSelf());
    EXPECT_FALSE(row[1]->btnWeapon->gameObject()->activeSelf());
    EXPECT_EQ(picker->list[0]->okText->text(), "选择");
}

}  // namespace
}  // namespace Velmora::Test
