// A run of the sample account with the start-up's providers over the shipped content: the team's weapon
// and the heroes' equipment pieces change the numbers the run's battles start with.
#include <gtest/gtest.h>

#include "ClientHooksReset.h"
#include "WiredRunFixture.h"
#include "app/ClientWiring.h"
#include "battle/BACTriggerCtr.h"
#include "battle/BattleActorModel.h"
#include "battle/BattleInitData.h"
#include "engine/Files.h"
#include "core/QTool.h"
#include "engine/ui/UI.h"
#include "items/EquipModel.h"
#include "items/WeaponItemUICtr.h"
#include "cards/CardModel.h"
#include "map/MapGenTool.h"
#include "map/MapItemData.h"
#include "map/events/MapEventRun.h"
#include "run/DreamInfo.h"
#include "run/DreamMapMng.h"
#include "run/DreamPlayerMng.h"
#include "run/RunDriver.h"
#include "run/RunRecords.h"
#include "run/RunServices.h"
#include "support/EngineFixture.h"
#include "support/RunWorld.h"
#include "templates/TplEnums.h"
#include "templates/TplMap.h"
#include "templates/TplTool.h"
#include "templates/TplWeapon.h"

namespace Velmora::Test {
namespace {

class WholeRunItemsTest : public WiredRunFixture {
protected:
    void SetUp() override { StartWiredWorld(); }
    // Enters the sample team's run and leaves it standing on its first floor.
    void EnterRun() {
        ASSERT_TRUE(EnterSampleRun().entered);
        ASSERT_TRUE(DreamMapMng::Instance().OnDreaming());
    }
    // The player side a battle of the floor would start with.
    std::shared_ptr<BattleActorModel> LeftSide() {
        for (const auto& [pos, node] : DreamMapMng::Instance().GenTool()->DicMapInfo())
            if (node->Valid && node->EventData && node->EventData->BattleInfo)
                if (auto data = DreamMapMng::Instance().StartBattling(node)) return data->LeftActor;
        return nullptr;
    }

};

TEST_F(WholeRunItemsTest, TheTeamsWeaponAndAHerosPieceRaiseTheBattleNumbers) {
    EnterRun();
    DreamPlayerMng& run = DreamPlayerMng::Instance();
    auto weapon = GamePlayerMng::Instance().GetWeapon(1);
    ASSERT_TRUE(weapon);
    ASSERT_EQ(run.GetWeapons().front(), 1) << "the sample team carries weapon 1";
    auto tpl = TplWeapon::GetTpl(1);
    ASSERT_TRUE(tpl);

    // The weapon's star-1 bonuses are in the run's sums, and the battle starts from them.
    EXPECT_EQ(RunHooks().WeaponProperty(*weapon, ePlayerProperty::Hp), tpl->hp);
    EXPECT_EQ(RunHooks().WeaponProperty(*weapon, ePlayerProperty::Atk), tpl->atk);
    EXPECT_EQ(RunHooks().WeaponProperty(*weapon, ePlayerProperty::Def), tpl->def);
    auto before = LeftSide();
    ASSERT_TRUE(before) << "the first floor has a battle";
    EXPECT_EQ(before->MaxHp, run.GetMaxHp());

    // Forged to star 5: every bonus grows by four levels.
    weapon->Star = 5;
    auto forged = LeftSide();
    ASSERT_TRUE(forged);
    EXPECT_EQ(forged->MaxHp - before->MaxHp, 4 * tpl->hpLevel);
    EXPECT_EQ(forged->BaseAtk - before->BaseAtk, 4 * tpl->atkLevel);
    EXPECT_EQ(forged->Def - before->Def, 4 * tpl->defLevel);

    // A level-3 piece on the first hero adds the stats its seed gives.
    ASSERT_FALSE(run.listHero.empty());
    auto piece = std::make_shared<CacheMapEquip>();
    piece->id = 1001;
    piece->suit = 1;
    piece->pos = eEquipPos::Helmet;
    piece->level = 3;
    piece->seed = 20261229;
    run.listHero.front()->dicEquip.Set(piece->pos, piece);
    const EquipModel model(*piece);
    ASSERT_GT(model.hp, 0);
    auto worn = LeftSide();
    ASSERT_TRUE(worn);
    EXPECT_EQ(worn->MaxHp - forged->MaxHp, model.hp);
    EXPECT_EQ(worn->BaseAtk - forged->BaseAtk, model.atk);
    EXPECT_EQ(worn->Def - forged->Def, model.def);
    EXPECT_EQ(worn->MaxAp - forged->MaxAp, run.GetIsMpFaction() ? 0 : model.ap);
}

// Weapon templates 2 to 16 beside the shipped one, each with a cooldown of 3 and no stats, and the card
// that weapon 16 adds.
void MoreWeapons(const std::string& name, nlohmann::json& rows) {
    if (!rows.is_array()) return;
    if (name == TplTool::GetTplPath(eTplType::CardInfo))
        rows.push_back({{"id", 4007}, {"name", "援手"}, {"type", 1}, {"quality", 1}, {"desc", ""}});
    if (name != TplTool::GetTplPath(eTplType::Weapon)) return;
    for (int id = 2; id <= 16; ++id)
        rows.push_back({{"id", id}, {"name", "神兵" + std::to_string(id)}, {"skillDesc", "[value]"},
                        {"value", {3, 3, 3, 3, 3}}});
}

class WeaponButtonTest : public WholeRunItemsTest {
protected:
    void SetUp() override {
        WholeRunItemsTest::SetUp();
        ASSERT_TRUE(LoadContentTemplates(MoreWeapons));
        auto& weapons = GamePlayerMng::Instance().model()->Weapons;
        for (int id : {2, 3, 4, 5, 7, 8, 9, 10, 12, 16})
            weapons[id] = std::make_shared<JsonWeaponModel>(id, 1, 10);
        EnterRun();
        Engine::GameObject* go = Engine::GameObject::CreateUI("WeaponItem", QTool::GetUIParent());
        go->AddComponent<Engine::Button>();
        for (const char* child : {"ImgInfo", "TexCdCool", "lock"}) {
            Engine::GameObject* c = Engine::GameObject::CreateUI(child, go->transform());
            if (std::string(child) == "ImgInfo") c->AddComponent<Engine::Image>();
            if (std::string(child) == "TexCdCool") c->AddComponent<Engine::Text>();
        }
        button = go->AddComponent<WeaponItemUICtr>();
        button->Init();
    }
    // Uses the weapon of that id from slot 0; the saves sent meanwhile are counted.
    JsonWeaponModel& Use(int id) {
        button->UpdateInfo(id, 0);
        saves = server.Count("SetDreamlandPlayerInfoReq");
        button->UseWeapon();
        return *GamePlayerMng::Instance().GetWeapon(id);
    }
    bool Saved() const { return server.Count("SetDreamlandPlayerInfoReq") > saves; }

    WeaponItemUICtr* button = nullptr;
    int saves = 0;
};

TEST_F(WeaponButtonTest, EachUseChangesTheRunThenCoolsDownToItsMaximumAndSaves) {
    DreamPlayerMng& run = DreamPlayerMng::Instance();

    const int gold = run.GetGold();
    JsonWeaponModel& w5 = Use(5);
    EXPECT_EQ(run.GetGold(), gold + 30);
    EXPECT_EQ(w5.useTimes, 1);
    EXPECT_EQ(w5.curCdCool, w5.GetMacCd());
    EXPECT_EQ(w5.curCdCool, 3);
    EXPECT_TRUE(Saved());
    EXPECT_FALSE(w5.CanUse()) << "cooling down";
    EXPECT_TRUE(button->texCdCool->gameObject()->activeSelf());
    EXPECT_EQ(button->texCdCool->text(), "3");

    const int food = run.GetFood();
    Use(3);
    EXPECT_EQ(run.GetFood(), food + 5) << "no rune word 51: only the food";

    // Weapon 9 heals twice the food, up to the maximum.
    run.ChangeCurHp(40);
    const int hurt = run.GetCurHp();
    JsonWeaponModel& w9 = Use(9);
    EXPECT_EQ(run.GetCurHp(), std::min(run.GetMaxHp(), hurt + 2 * run.GetFood()));
    EXPECT_EQ(w9.curCdCool, 3);

    // Weapon 10 cuts the cooldown of the team's weapons by one and restarts its own.
    auto teamWeapon = GamePlayerMng::Instance().GetWeapon(1);
    teamWeapon->ChangeWeaponCd(2, true);
    JsonWeaponModel& w10 = Use(10);
    EXPECT_EQ(teamWeapon->curCdCool, 1);
    EXPECT_EQ(w10.curCdCool, 3);

    const int cards = run.GetCardCount();
    Use(16);
    EXPECT_EQ(run.GetCardCount(), cards + 1);

    JsonWeaponModel& w7 = Use(7);
    EXPECT_EQ(w7.curCdCool, 3);
    EXPECT_TRUE(Saved());

    // The deck page reports back before the use is finished.
    std::function<void(std::shared_ptr<CardModel>, const std::string&)> pageDone;
    WeaponUseHooks().OpenCardPage = [&](int page, auto done) {
        EXPECT_EQ(page, 4);
        pageDone = done;
    };
    JsonWeaponModel& w2 = Use(2);
    EXPECT_EQ(w2.curCdCool, 0);
    EXPECT_FALSE(Saved()) << "nothing is saved before the page answers";
    ASSERT_TRUE(pageDone);
    pageDone(nullptr, "移除");
    EXPECT_EQ(w2.curCdCool, 3);
    EXPECT_TRUE(Saved());
}

// The finds of weapons 8 and 12 wait for their chooser, which is answered by hand.
class FindChoosers : public IMapEventChoosers {
public:
    EquipChosen equip;
    CardChosen card;
    std::int64_t seed = 0;
    void RealShowEquipInfo(EquipChosen chosen, std::int64_t s, int, int) override {
        equip = std::move(chosen);
        seed = s;
    }
    void RealShowCardInfo(int, std::int64_t s, bool, eMapEventEffectType, const std::string&, bool,
                          CardChosen chosen) override {
        card = std::move(chosen);
        seed = s;
    }
};

TEST_F(WeaponButtonTest, TheDeckPageTheFindsAndTheTreasureBoxFinishTheirUse) {
    DreamPlayerMng& run = DreamPlayerMng::Instance();
    // Weapon 1 upgrades a card through the deck page, then cools down.
    std::function<void(std::shared_ptr<CardModel>, const std::string&)> pageDone;
    WeaponUseHooks().OpenCardPage = [&](int page, auto done) {
        EXPECT_EQ(page, 3);
        pageDone = done;
    };
    JsonWeaponModel& w1 = Use(1);
    ASSERT_TRUE(pageDone);
    ASSERT_FALSE(run.GetAllCards().empty());
    pageDone(run.GetAllCards().front(), "升级");
    EXPECT_EQ(w1.curCdCool, w1.GetMacCd());
    EXPECT_EQ(w1.useTimes, 1);
    EXPECT_TRUE(Saved());

    // The finds are seeded with the floor seed plus the weapon's uses, and finish when the chooser answers.
    auto choosers = std::make_shared<FindChoosers>();
    MapEventHooks().choosers = choosers;
    const std::int64_t floorSeed = DreamMapMng::Instance().GetData()->GetFloorSeed();
    JsonWeaponModel& w8 = Use(8);
    EXPECT_EQ(choosers->seed, floorSeed);
    EXPECT_EQ(w8.curCdCool, 0);
    EXPECT_FALSE(Saved());
    ASSERT_TRUE(choosers->equip);
    choosers->equip(nullptr);
    EXPECT_EQ(w8.curCdCool, 3);
    EXPECT_TRUE(Saved());

    GamePlayerMng::Instance().GetWeapon(12)->useTimes = 2;
    JsonWeaponModel& w12 = Use(12);
    EXPECT_EQ(choosers->seed, floorSeed + 2);
    ASSERT_TRUE(choosers->card);
    choosers->card(nullptr);
    EXPECT_EQ(w12.curCdCool, 3);
    EXPECT_EQ(w12.useTimes, 3);

    // Weapon 4 opens a treasure box that is never sent to the server, and cools down at once.
    JsonWeaponModel& w4 = Use(4);
    EXPECT_EQ(w4.curCdCool, 3);
    EXPECT_TRUE(Saved());
}

TEST_F(WeaponButtonTest, ASealedOrBrokenWeaponShowsItsState) {
    auto w = GamePlayerMng::Instance().GetWeapon(5);
    w->Durability = 0;
    button->UpdateInfo(5, 1);
    EXPECT_FALSE(button->texCdCool->gameObject()->activeSelf());
    EXPECT_TRUE(button->imgInfo->material()) << "a broken weapon is greyed";
    EXPECT_FALSE(w->CanUse());
    EXPECT_FALSE(button->imgLock->activeSelf());
    DreamPlayerMng::Instance().playerData->disableWeaponList = {1};
    button->UpdateInfo(5, 1);
    EXPECT_TRUE(button->IsLock());
    EXPECT_TRUE(button->imgLock->activeSelf());
    button->UpdateInfo(0, 2);
    EXPECT_FALSE(button->gameObject()->activeSelf()) << "an empty slot hides its button";
}

}  // namespace
}  // namespace Velmora::Test
