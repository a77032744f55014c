// The other subsystems' run hooks answered from the run player once installed.
#include <gtest/gtest.h>

#include "battle/BattleServices.h"
#include "map/MapEquipGenMng.h"
#include "player/GamePlayerMng.h"
#include "player/PlayerRecords.h"
#include "run/DreamMapMng.h"
#include "player/CardServices.h"
#include "player/PlayerServices.h"
#include "run/RunHookAdapters.h"
#include "RunFixture.h"
#include "templates/TplRunServices.h"

namespace Velmora::Test {
namespace {

// Fills the run player, installs the adapters and checks that the map, template, player and card
// hooks answer from it, and that what a hook writes lands in it. The second test sends a peak
// reply through the battle hooks and follows it to the player's record and to the map view.
// Installed hooks outlive a test, so teardown resets them before the base fixture ends the run.
class RunHookAdaptersTest : public RunFixture {
protected:
    void TearDown() override {
        ResetTplRunServices();
        ResetPlayerServices();
        ResetCardServices();
        RunFixture::TearDown();
    }
};

TEST_F(RunHookAdaptersTest, HooksReadTheRunPlayer) {
    Load({{eTplType::HeroInfo, R"([{"id":1,"name":"a","faction":4}])"}});
    Login(R"({"Heroes":{"1":{"Tid":1,"Star":1}},"Weapons":{"12":{"Tid":12,"Star":1,"Durability":5}}})");
    InstallRunPlayerHooks();
    EXPECT_FALSE(MapHooks().GetPeakBattleId());  // no run yet
    EXPECT_TRUE(CardHooks().HaveAltarEffect(0));
    // The reference points into the run player's own half, so the check of peakBattleId below
    // reads the very object the hook writes.
    auto& half = NewHalf();
    map.type = 5;
    map.peak = true;
    ASSERT_TRUE(Run().AddHero(1));
    // Weapon 12 sits in the middle slot, so the lookup has to go past the leading 0 to find it.
    Run().listWeapon = {0, 12, 0};
    Run().SetAltarEffect(eMapEventEffectType::AddAtk, 2);
    Run().AddDreamItem(3101, 1);
    Run().dicEquipPage.Set(5001, std::make_shared<CacheMapEquip>(CacheMapEquip{5001, 50, eEquipPos::Helmet, 1, 3}));

    EXPECT_TRUE(MapHooks().HaveRunWeapon(12));
    EXPECT_FALSE(MapHooks().HaveRunWeapon(11));
    EXPECT_TRUE(MapHooks().isPeak());
    EXPECT_EQ(MapHooks().GetHeroFac(), 4);
    MapHooks().SetPeakBattleId({7, 8});
    EXPECT_EQ(half.peakBattleId, (std::vector<int>{7, 8}));
    EXPECT_EQ(*MapHooks().GetPeakBattleId(), (std::vector<int>{7, 8}));
    MapHooks().SetShowHeTong();
    EXPECT_TRUE(MapHooks().ShowedHeTong());
    EXPECT_EQ(MapHooks().GetAllEquipIds(), std::vector<int>{5001});
    auto piece = MapHooks().GetEquip(5001);
    ASSERT_TRUE(piece);
    // Raising the level through the hook's piece must show in the run player's equip, which a
    // detached copy would not do.
    piece->SetStarLevel(2);
    EXPECT_EQ(Run().GetEquip(5001)->level, 2);
    EXPECT_FALSE(MapHooks().GetEquip(5002));

    // The worn piece's id comes before the item's, though the item was added first.
    EXPECT_EQ(TplRunHooks().GetAllBag(), (std::vector<int>{5001, 3101}));
    EXPECT_TRUE(PlayerHooks().HasOpenRun());
    EXPECT_EQ(PlayerHooks().OpenRunType(), 5);
    EXPECT_EQ(PlayerHooks().RunHeroIds(), std::vector<int>{1});
    EXPECT_EQ(CardHooks().GetHeroFac(), eHeroFaction::QiZong);
    EXPECT_TRUE(CardHooks().HaveAltarEffect(static_cast<int>(eMapEventEffectType::AddAtk)));
}

// The map panel's stars, counted.
class StarView : public IDreamMapView {
public:
    int stars = 0;
    void UpdateStarInfo() override { ++stars; }
};

TEST_F(RunHookAdaptersTest, APeakReplyReplacesThePeakRecordAndTheMapPanelsStarsFollow) {
    Login(R"({"PeakDreamland":{"NormalScores":[1]}})");
    InstallRunBattleHooks();
    auto view = std::make_shared<StarView>();
    DreamMapMng::Instance().SetView(view);
    // A destructor does the cleanup because a failing ASSERT returns early from the test body.
    struct Restore {
        ~Restore() {
            DreamMapMng::Instance().SetView(nullptr);
            ResetBattleServices();
            ResetDreamMapServices();
        }
    } restore;
    // The reply replaces the scores: [1] becomes [3,4], not [1,3,4].
    BattleHooks().ReplacePeakDreamland(Json::Value::parse(R"({"NormalScores":[3,4]})"));
    const auto& record = GamePlayerMng::Instance().model();
    ASSERT_TRUE(record && record->PeakDreamland);
    EXPECT_EQ(record->PeakDreamland->Data()["NormalScores"].dump(), "[3,4]");
    EXPECT_EQ(view->stars, 1);
}

}  // namespace
}  // namespace Velmora::Test
