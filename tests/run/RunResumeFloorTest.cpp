// A stored run comes back on the same floor: the floor regenerated from the
// seed with the saved node records laid over it.
#include <gtest/gtest.h>

#include "map/MapItemData.h"
#include "map/MapTestKit.h"
#include "run/RunRecords.h"

namespace Velmora::Test {
namespace {

class RunResumeFloorTest : public MapFixture {};

struct Shown {
  bool valid;
  bool white;
  int type;
  int state;
  bool operator==(const Shown &) const = default;
};

std::map<std::string, Shown> What(const MapGenTool &gen) {
  std::map<std::string, Shown> out;
  for (const auto &[pos, node] : gen.DicMapInfo()) {
    const auto &ev = node->EventData;
    out[pos.ToString()] = {node->Valid, node->IsWhite,
                           ev ? static_cast<int>(ev->Type) : 0,
                           ev ? static_cast<int>(ev->State) : 0};
  }
  return out;
}

TEST_F(RunResumeFloorTest, FreshGeneratorWithSavedNodesShowsTheSameFloor) {
  for (const std::int64_t seed :
       {5000000123LL, 77LL, 123456789012LL}) { // some above 32 bits
    SCOPED_TRACE(seed);
    // Before the stop: the controller's generator made floor 1, then floor 2;
    // some nodes were played.
    MapGenTool played;
    auto floor1 = Run(1, 1, seed);
    Current(played, floor1->GetFloorSeed());
    played.Init(floor1, false);
    auto floor2 = Run(1, 2, seed);
    Current(played, floor2->GetFloorSeed());
    played.ResetMapInfo(floor2, false);
    ASSERT_FALSE(played.DicMapInfo().Empty());
    int changed = 0;
    for (const auto &[pos, node] : played.DicMapInfo())
      if (node->Valid && node->EventData && changed < 3) {
        node->EventData->SetState(changed == 0
                                      ? eMapEventState::FinishSusNoClick
                                      : eMapEventState::Opened);
        node->EventData->FinshCount = changed;
        ++changed;
      }
    CacheDreamlandMapData half;
    half.dreamlandId = 1;
    half.floor = 2;
    half.seed = seed;
    std::vector<CacheOpInfo> records;
    for (const auto &[pos, node] : played.DicMapInfo())
      records.push_back(MakeCacheOpInfo(*node));
    half.SetOp(std::move(records));
    auto stored = CacheDreamlandMapData::FromJsonText(half.ToJsonText());
    ASSERT_TRUE(stored);

    // After the restart: a fresh generator for the stored floor, the records
    // laid over it.
    MapGenTool resumed;
    auto again = Run(stored->dreamlandId, stored->floor, stored->seed);
    Current(resumed, again->GetFloorSeed());
    resumed.Init(again, false);
    for (const auto &rec : stored->Ops())
      if (auto node = resumed.GetItemData(rec.pos))
        node->LoadData(rec);
    const auto shown = What(played);
    EXPECT_EQ(What(resumed), shown);
    int events = 0, white = 0;
    for (const auto &[pos, s] : shown) {
      events += s.type != 0;
      white += s.white;
    }
    EXPECT_GT(events, 3);
    EXPECT_GT(white, 0);
    EXPECT_LT(white, static_cast<int>(shown.size()));
  }
}

} // namespace
} // namespace Velmora::Test
