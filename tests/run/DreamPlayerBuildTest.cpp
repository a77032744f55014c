// Run equipment with automatic dressing, and building the run player of a new run.
#include <gtest/gtest.h>

#include "cards/CardLoadMng.h"
#include "player/GamePlayerMng.h"
#include "RunFixture.h"

namespace Velmora::Test {
namespace {

// Rows differ in id and quality alone, so a deck's order can be worked out from these two numbers.
std::string Card(int id, int quality) {
    return "{\"id\":" + std::to_string(id) + ",\"name\":\"c" + std::to_string(id) +
           "\",\"type\":1,\"subType\":11,\"faction\":101,\"quality\":" + std::to_string(quality) + ",\"ap\":1}";
}

std::shared_ptr<CacheMapEquip> Piece(int id, int suit, eEquipPos pos) {
    return std::make_shared<CacheMapEquip>(CacheMapEquip{id, suit, pos, 0, 7});
}

// Two heroes, two suits and two owned weapons, with bonuses supplied by hooks in small numbers
// that can be added up by hand.
class DreamPlayerBuildTest : public RunFixture {
protected:
    void SetUp() override {
        RunFixture::SetUp();
        Load({{eTplType::CardInfo, "[" + Card(1, 1) + "," + Card(2, 1) + "," + Card(3, 2) + "," + Card(5, 3) + "," +
                                       Card(9, 4) + "]"},
              {eTplType::HeroInfo, R"([{"id":1,"name":"a","faction":1,"hp":50},{"id":2,"name":"b","faction":1,"hp":40}])"},
              {eTplType::OriginDeck, R"([{"id":1,"faction":1,"deck":[1,3,3,5]}])"},
              {eTplType::Suit, R"([{"id":1,"name":"青锋","slot1":1001,"slot2":1002},{"id":2,"name":"b","slot1":2001,"slot2":2002}])"}});
        // Weapon 12 sits in the middle slot of the team with a cool-down of 3 left over; weapon 14
        // is owned but not in the team.
        Login(R"({"Heroes":{"1":{"Tid":1,"Star":1},"2":{"Tid":2,"Star":1}},
                  "Weapons":{"12":{"Tid":12,"Star":1,"Durability":5,"curCdCool":3},"14":{"Tid":14,"Star":1,"Durability":5}},
                  "Teams":[{"HeroIds":[1,2,0],"WeaponIds":[0,12,0]}]})");
        // Weapon 14 answers 100 for gold and food, so a total that counted a weapon outside the
        // team would stand out at once.
        RunHooks().WeaponProperty = [](const JsonWeaponModel& w, ePlayerProperty t) {
            if (t == ePlayerProperty::Gold) return w.Tid == 12 ? 15 : 100;
            if (t == ePlayerProperty::Food) return w.Tid == 12 ? 4 : 100;
            return 0;
        };
        // A piece carries the last two digits of its id as HP: 1040 gives 40, 1090 gives 90 and
        // 1001 gives 1.
        RunHooks().EquipProperty = [](const CacheMapEquip& p, ePlayerProperty t) {
            return t == ePlayerProperty::Hp ? p.id % 100 : 0;
        };
    }
    // The order of joining matters to the tests: hero 1 becomes listHero[0] and hero 2
    // listHero[1].
    void TwoHeroes() {
        NewHalf();
        ASSERT_TRUE(Run().AddHero(1));
        ASSERT_TRUE(Run().AddHero(2));
    }
};

TEST_F(DreamPlayerBuildTest, AutoDressUndressesMixedPairsAndDressesBiggerSuitsFirst) {
    TwoHeroes();
    auto& a = *Run().listHero[0];
    auto& b = *Run().listHero[1];
    // Hero 1 wears one piece of suit 1 and one of suit 2. When 2001 arrives, suit 2 has two pieces
    // and suit 1 has one, so 2001 and 2002 end on hero 1 and 1001 moves to hero 2.
    a.DressEquip(Piece(1001, 1, eEquipPos::Helmet));
    a.DressEquip(Piece(2002, 2, eEquipPos::Ornament));
    // The mixed pair comes off; suit 2 (two pieces) is dressed first, on the first member with a free slot.
    EXPECT_FALSE(Run().AddEquip(Piece(2001, 2, eEquipPos::Helmet), true, true));
    ASSERT_TRUE(a.GetEquip(eEquipPos::Helmet));
    EXPECT_EQ(a.GetEquip(eEquipPos::Helmet)->id, 2001);
    EXPECT_EQ(a.GetEquip(eEquipPos::Ornament)->id, 2002);
    ASSERT_TRUE(b.GetEquip(eEquipPos::Helmet));
    EXPECT_EQ(b.GetEquip(eEquipPos::Helmet)->id, 1001);
    EXPECT_TRUE(Run().dicEquipPage.Empty());
    EXPECT_FALSE(Run().GetIsShowEquipTanHao());
    EXPECT_TRUE(a.HaveSuitOne());
    EXPECT_EQ(toasts.back(), "<color=#59E800FF>b</color>套装已集齐");

    // Equal counts: the higher suit id first.
    Run().AddEquip(Piece(1002, 1, eEquipPos::Ornament), true, false);
    EXPECT_EQ(a.GetEquip(eEquipPos::Helmet)->suit, 2);  // a complete pair stays worn
    // Hero 2 already wears helmet 1001, so 1002 lands beside it and completes suit 1, while hero 1
    // keeps suit 2.
    EXPECT_EQ(b.GetEquip(eEquipPos::Ornament)->id, 1002);
    EXPECT_TRUE(Run().HaveEquipSuit(1));

    // A third helmet finds every helmet slot taken: the mark, and the piece waits on the page.
    Run().AddEquip(Piece(3001, 3, eEquipPos::Helmet), true, false);
    EXPECT_TRUE(Run().GetIsShowEquipTanHao());
    EXPECT_TRUE(Run().dicEquipPage.ContainsKey(3001));
    // The ids run from highest to lowest and take in the waiting piece 3001 as well as the four
    // worn ones.
    EXPECT_EQ(Run().GetAllEquipIds(), (std::vector<int>{3001, 2002, 2001, 1002, 1001}));
    // Both calls return a reference to one vector, so a caller that keeps the reference does not
    // hold a snapshot.
    EXPECT_EQ(&Run().GetAllEquipIds(), &Run().GetAllEquipIds());
}

TEST_F(DreamPlayerBuildTest, OwnedPieceLevelsUpAndManualModeKeepsThePage) {
    TwoHeroes();
    Run().OpAutoEquip(false);
    EXPECT_FALSE(Run().AddEquip(Piece(1001, 1, eEquipPos::Helmet), true, false));
    EXPECT_FALSE(Run().AddEquip(Piece(1002, 1, eEquipPos::Ornament), true, false));
    EXPECT_TRUE(toasts.empty());  // no suit toast without automatic dressing
    EXPECT_EQ(Run().dicEquipPage.Count(), 2u);
    Run().listHero[0]->DressEquip(Piece(2001, 2, eEquipPos::Helmet));
    // True tells that the piece was already owned: the worn 2001 goes from level 0 to 1 and no
    // second copy joins the page, which still counts two. The new pieces above returned false.
    EXPECT_TRUE(Run().AddEquip(Piece(2001, 2, eEquipPos::Helmet), true, false));
    EXPECT_EQ(Run().listHero[0]->GetEquip(eEquipPos::Helmet)->level, 1);
    EXPECT_EQ(Run().dicEquipPage.Count(), 2u);
    EXPECT_EQ(toasts.back(), "<color=#59E800FF></color> 等级+1");
}

TEST_F(DreamPlayerBuildTest, TakingOffTheLastHpLeavesOne) {
    TwoHeroes();
    auto& half = *Run().playerData;
    auto helmet = Piece(1090, 1, eEquipPos::Helmet);  // carries 90 HP
    Run().listHero[0]->DressEquip(helmet);
    // CutHp holds missing HP as a negative number, so this leaves exactly 5 HP. Taking off the
    // helmet lowers the maximum by 90, far more than the 5 that remain.
    half.baseInfo.CutHp = -(Run().GetMaxHp() - 5);
    Run().listHero[0]->DisDressEquip(eEquipPos::Helmet);
    // The check must follow the change of equipment, since it is the lower maximum that would
    // leave the party dead.
    Run().CheckDeadEquipChange();
    EXPECT_EQ(Run().GetCurHp(), 1);
}

TEST_F(DreamPlayerBuildTest, NewRunBuildsPartyWeaponsDeckAndGifts) {
    DreamStartInfo info;
    info.Id = 3;
    info.Star = 2;
    info.Seed = 99;
    info.extraGold = 30;
    info.extraEquip = std::make_shared<CacheMapEquip>(CacheMapEquip{1040, 1, eEquipPos::Helmet, 0, 5});
    Run().Init("少侠", {1, 2}, info);
    Run().EnterDream(3, false);
    auto& half = *Run().playerData;
    EXPECT_EQ(Run().listWeapon, (std::vector<int>{0, 12, 0}));
    // The cool-down of 3 from the player record does not carry into a new run.
    EXPECT_EQ(Mng().GetWeapon(12)->curCdCool, 0);
    // Gold is weapon 12's 15 plus the 30 brought along; GetGold counts the 15 without the gift.
    EXPECT_EQ(half.baseInfo.Gold, 15 + 30);
    EXPECT_EQ(half.baseInfo.GetGold, 15);
    EXPECT_EQ(half.baseInfo.Food, 4);
    EXPECT_EQ(half.cutFoodNum, 2);
    EXPECT_EQ(half.foodType, eFoodType::Water);
    EXPECT_EQ(half.star, 2);
    EXPECT_EQ(half.baseInfo.Level, 1);
    EXPECT_EQ(half.baseInfo.Name, "少侠");
    // Start HP comes before the carried-over piece (40 HP) is dressed.
    EXPECT_EQ(half.baseInfo.StartHp, 90);
    // 50 + 40 from the heroes gives the start HP of 90, and piece 1040 raises the maximum by 40 to
    // 130.
    EXPECT_EQ(Run().GetMaxHp(), 130);
    // Origin deck [1,3,3,5] with hero 1 in its ordinary skin: the 3s become 2s at the end.
    std::vector<int> ids;
    for (const auto& c : Run().listCardInfo) {
        ids.push_back(c->GetTid());
        EXPECT_TRUE(c->isStartCard);
    }
    // Taking the two 3s out leaves 1 and 5, and two 2s are appended, so the deck keeps its four
    // cards.
    EXPECT_EQ(ids, (std::vector<int>{1, 5, 2, 2}));
    EXPECT_EQ(Run().GetHeroFac(), eHeroFaction::HaoXia);
    const std::string json = Run().GetPlayerDataJson();
    // The name is searched as raw UTF-8, so a writer that escaped characters outside ASCII would
    // fail here.
    EXPECT_NE(json.find(R"("Name":"少侠")"), std::string::npos);
}

// With guide progress 1 the deck is the hook's list, 9 and 3, and not the origin deck [1,3,3,5] of
// the hero's faction.
TEST_F(DreamPlayerBuildTest, GuidedFirstRunUsesTheGuideDeckAndAreasSetFood) {
    RunHooks().GuideProgress = [] { return 1; };
    RunHooks().GuideFirstFightingCards = [] { return std::vector<int>{9, 3}; };
    DreamStartInfo info;
    info.Id = 2;
    Run().Init("a", {1}, info);
    Run().EnterDream(2, false);
    std::vector<int> ids;
    for (const auto& c : Run().listCardInfo) ids.push_back(c->GetTid());
    EXPECT_EQ(ids, (std::vector<int>{9, 3}));
    EXPECT_EQ(Run().playerData->foodType, eFoodType::Ice);
    EXPECT_EQ(Run().playerData->cutFoodNum, 1);
    // The fake map keeps its own area number, so it is moved along with the argument of
    // EnterDream.
    map.dreamId = 4;
    Run().EnterDream(4, false);
    EXPECT_FALSE(Run().playerData->seeBonfire);
    EXPECT_FALSE(Run().GetBonfire());
}

TEST_F(DreamPlayerBuildTest, AffixUpgradesAtMostTheCardsNotYetUpgraded) {
    // Answers 3 for affix 106 and 0 for the others, while the deck below holds two cards. The deal
    // has to stop after two upgrades instead of looking for a third card.
    struct AffixRun : FakeMapRun {
        float GetMapAffixValue(int t) const override { return t == 106 ? 3.0f : 0.0f; }
    } affix;
    Run().SetMapRun(&affix);
    NewHalf();
    Run().OpCard(CardLoadMng::Instance().SpawnCard(1));
    Run().OpCard(CardLoadMng::Instance().SpawnCard(2));
    Run().ExtraMapDeal(12345);
    for (const auto& c : Run().listCardInfo) EXPECT_TRUE(c->GetHaveLevel());
    // The run player is a singleton and affix dies with this test, so the pointer must be put back
    // to the fixture's map.
    Run().SetMapRun(&map);
}

}  // namespace
}  // namespace Velmora::Test
