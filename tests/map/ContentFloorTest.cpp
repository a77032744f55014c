// Floors generated from the shipped content/ sample: for every run area and floor of the sample, a few
// seeds, with and without the oblivion shop, the generator logs nothing worse than info and every node
// of the floor carries its event, every fight its enemies.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "MapTestKit.h"
#include "templates/TplDream.h"
#include "templates/TplItem.h"
#include "templates/TplMap.h"
#include "templates/TplNpc.h"

namespace Velmora {
namespace {

using Test::MapFixture;

// Turns the shipped rows into a list of cases with AllFloors and puts each through CheckFloor,
// which holds nearly all the assertions. The tests below differ mainly in their seeds and in
// whether plain fights are allowed.
class ContentFloorTest : public MapFixture {
protected:
    void SetUp() override { SetUpFrom(std::string(VELMORA_CONTENT_DIR) + "/bundles/unlesslogin/tpl", true); }

    // One generated case. It is filled by a brace list in AllFloors, so the order of the fields
    // matters: area, floor, seed, shop, no fights.
    struct Floor {
        int area;
        int floor;
        std::int64_t seed;
        bool obliShop;
        bool noFighting;
        // Used as the trace of a failure, for example "area 1 floor 2 seed 5 with the oblivion
        // shop", which is enough to generate the same floor again.
        std::string Name() const {
            return "area " + std::to_string(area) + " floor " + std::to_string(floor) + " seed " +
                   std::to_string(seed) + (obliShop ? " with the oblivion shop" : "") +
                   (noFighting ? " without plain fights" : "");
        }
    };

    // Every run area of the sample, each of its floors, each seed, both shop cases.
    static std::vector<Floor> AllFloors(const std::vector<std::int64_t>& seeds, bool noFighting) {
        std::vector<Floor> out;
        // Floors are taken as numbered from 1 up to the row count: three rows give floors 1, 2 and
        // 3. The numbers are not read from the rows, so a gap in them would go unnoticed here.
        const int floors = static_cast<int>(TplTool::GetTpls<TplFloor>(eTplType::Floor).size());
        // Each area and floor yields two cases per seed, so five seeds make ten. The shop flag
        // varies innermost, which means a case without the shop regularly follows one with it.
        for (const auto& land : TplTool::GetTpls<TplDreamland>(eTplType::Dreamland))
            for (int f = 1; f <= floors; ++f)
                for (std::int64_t s : seeds)
                    for (bool shop : {false, true}) out.push_back({land->id, f, s, shop, noFighting});
        return out;
    }

    // Generates one floor and checks it; adds the event types it placed to seen.
    void CheckFloor(const Floor& f, std::set<eMapEventType>& seen) {
        SCOPED_TRACE(f.Name());
        // HaveGood is set only for cases with the shop, so a case without it depends on this reset
        // to lose the previous answer.
        ResetMapServices();
        if (f.obliShop) MapHooks().HaveGood = [](int id) { return id == TplItem::obliShop; };
        MapEventGenMng::Instance().Init();
        auto run = std::make_shared<MapRunInfo>(f.area, f.floor, f.seed);
        MapGenTool gen;
        // Both hooks answer with this call's generator and run, and are in place before Init so
        // that code running during generation can ask for them.
        MapHooks().CurrentMapTool = [&gen] { return &gen; };
        MapHooks().CurrentFloorSeed = [run] { return run->GetFloorSeed(); };
        // Drops what was logged up to here, so the warnings counted below come from generating
        // this one floor.
        log.Clear();
        gen.Init(run, f.noFighting);

        // Each logged line becomes a failure of its own and the checks go on, so a bad floor shows
        // its messages together with what is wrong in its nodes.
        for (const auto& line : log.Texts(Engine::LogLevel::Warning)) ADD_FAILURE() << line;
        EXPECT_FALSE(gen.DicMapInfo().Empty());
        EXPECT_TRUE(gen.GetStartData());
        EXPECT_TRUE(gen.GetEndData());
        int valid = 0;
        for (const auto& [pos, node] : gen.DicMapInfo()) {
            SCOPED_TRACE("node " + pos.ToString());
            // The map also holds nodes that are not part of the floor; they are neither checked
            // nor counted.
            if (!node->Valid) continue;
            ++valid;
            // A failed ASSERT returns from CheckFloor only. The calling loop carries on with the
            // next floor.
            ASSERT_TRUE(node->EventData);
            const eMapEventType type = node->EventData->Type;
            seen.insert(type);
            EXPECT_NE(type, eMapEventType::None);
            if (f.noFighting) { EXPECT_NE(type, eMapEventType::Fighting); }
            // Other events need a template row and a non-empty first description, and then skip
            // the battle checks, which would fail for them.
            if (!TplMapEvent::IsFighting(type)) {
                EXPECT_TRUE(node->EventData->GetTpl()) << MapEventTypeText(type);
                EXPECT_FALSE(node->EventData->ListDesc.empty() || node->EventData->ListDesc[0].empty())
                    << MapEventTypeText(type);
                continue;
            }
            const auto& battle = node->EventData->BattleInfo;
            ASSERT_TRUE(battle) << MapEventTypeText(type);
            EXPECT_GT(battle->level, 0);
            EXPECT_GT(battle->exp, 0);
            // Strictly less: a group whose gold range has equal ends fails as well.
            EXPECT_LT(battle->goldMin, battle->goldMax);
            int enemies = 0;
            for (int npc : battle->GetNpcIds()) {
                // 0 is an empty place in the group, not an enemy. A group of nothing but zeros
                // would pass this loop, which is why the enemies are counted and checked after it.
                if (npc == 0) continue;
                ++enemies;
                EXPECT_TRUE(TplNpc::GetTpl(npc)) << "npc " << npc;
            }
            EXPECT_GT(enemies, 0) << "group " << battle->npcId;
        }
        // Every floor has the same number of valid nodes whatever the area, seed or shop. A change
        // to the floor layout has to change this number too.
        EXPECT_EQ(valid, 19);
        // A node without event data is reported as None, so the comparison fails with a readable
        // value instead of reading through a null pointer.
        EXPECT_EQ(gen.GetStartData()->EventData ? gen.GetStartData()->EventData->Type : eMapEventType::None,
                  eMapEventType::Altar);
        EXPECT_EQ(gen.GetEndData()->EventData ? gen.GetEndData()->EventData->Type : eMapEventType::None,
                  eMapEventType::Boss);
    }
};

TEST_F(ContentFloorTest, EveryFloorOfTheSampleIsFilledWithoutAWarning) {
    std::set<eMapEventType> withShop;
    for (const Floor& f : AllFloors({0, 5, 77, 20261226, 987654321}, false)) {
        std::set<eMapEventType> seen;
        CheckFloor(f, seen);
        // The kinds are gathered over all shop cases, because a single floor need not hold each of
        // them.
        if (f.obliShop) withShop.insert(seen.begin(), seen.end());
    }
    // The shop's extra node kinds did come up, so their rows were used.
    EXPECT_TRUE(withShop.count(eMapEventType::Ore));
    EXPECT_TRUE(withShop.count(eMapEventType::WeaponItem));
}

// The check itself is in CheckFloor, which rejects the type Fighting when noFighting is set; the
// collected types are not looked at afterwards.
TEST_F(ContentFloorTest, WithoutPlainFightsEveryFightIsAHeroFight) {
    std::set<eMapEventType> seen;
    for (const Floor& f : AllFloors({3, 2026}, true)) CheckFloor(f, seen);
}

TEST_F(ContentFloorTest, NoMapBeyondTheLastFloorOfTheSample) {
    // One past the row count: with three floor rows it asks for floor 4. Init has to come back
    // with an empty map when no row exists.
    const int floors = static_cast<int>(TplTool::GetTpls<TplFloor>(eTplType::Floor).size());
    MapGenTool gen;
    gen.Init(std::make_shared<MapRunInfo>(1, floors + 1, 5), false);
    EXPECT_TRUE(gen.DicMapInfo().Empty());
}

}  // namespace
}  // namespace Velmora
