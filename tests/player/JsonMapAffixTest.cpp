// Treasure-map affixes drawn from the map's seed, and the map shop record.
#include <gtest/gtest.h>

#include "PlayerFixture.h"
#include "templates/TplItem.h"
#include "templates/TplMap.h"

namespace Velmora::Test {
namespace {

// The tests build their maps on 103 and 104. The type decides which affixes can be drawn: 103 with
// type 11 draws those of mode 1, and 104 with type 24 draws those of mode 4.
const char* kItems = R"([
{"id": 101, "type": 11, "name": "图1"}, {"id": 103, "type": 11, "name": "图3"}, {"id": 104, "type": 24, "name": "符文图"}
])";
// Boons 1 to 3 (3 not in dreamland 3), penalties 10 to 16, rune-map boon 5 and penalties 20, 21.
const char* kAffixes = R"([
{"id": 1, "desc": "攻击+X", "type": 1, "isBuff": 1, "value": 5, "dreamland": [], "mode": [1]},
{"id": 2, "desc": "防御+X", "type": 1, "isBuff": 1, "value": 2.5, "dreamland": [], "mode": [1]},
{"id": 3, "desc": "气血+X", "type": 1, "isBuff": 1, "value": 9, "dreamland": [3], "mode": [1]},
{"id": 5, "desc": "符文", "type": 1, "isBuff": 1, "value": 1, "dreamland": [], "mode": [4]},
{"id": 10, "desc": "p10", "type": 1, "isBuff": 0, "value": 1, "dreamland": [], "mode": [1]},
{"id": 11, "desc": "p11", "type": 1, "isBuff": 0, "value": 1, "dreamland": [], "mode": [1]},
{"id": 12, "desc": "p12", "type": 1, "isBuff": 0, "value": 1, "dreamland": [], "mode": [1]},
{"id": 13, "desc": "p13", "type": 1, "isBuff": 0, "value": 1, "dreamland": [], "mode": [1]},
{"id": 14, "desc": "p14", "type": 1, "isBuff": 0, "value": 1, "dreamland": [], "mode": [1]},
{"id": 15, "desc": "p15", "type": 1, "isBuff": 0, "value": 1, "dreamland": [], "mode": [1]},
{"id": 16, "desc": "p16", "type": 2, "isBuff": 0, "value": 1, "dreamland": [], "mode": [1]},
{"id": 20, "desc": "r20", "type": 1, "isBuff": 0, "value": 1, "dreamland": [], "mode": [4]},
{"id": 21, "desc": "r21", "type": 1, "isBuff": 0, "value": 1, "dreamland": [], "mode": [4]}
])";

class JsonMapAffixTest : public PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        Load({{eTplType::Item, kItems}, {eTplType::MapAffix, kAffixes}});
    }
    // Star and Seed go in before the model is returned, because GetMapAffix keeps the table it has
    // drawn and both values decide what is in it.
    static JsonMapModel Map(int tid, int star, std::int64_t seed) {
        JsonMapModel m(tid, 1);
        m.Star = star;
        m.Seed = seed;
        return m;
    }
    // Keeps the order of the table. The boon is placed first, so callers take front() as the boon.
    static std::vector<int> Ids(const JsonMapModel& m) {
        std::vector<int> out;
        for (const auto& [kind, affix] : m.GetMapAffix()) out.push_back(affix->id);
        return out;
    }
    static int Penalties(const JsonMapModel& m) {
        int n = 0;
        for (const auto& [kind, affix] : m.GetMapAffix()) n += affix->isBuff == 0;
        return n;
    }
};

TEST_F(JsonMapAffixTest, OneBoonAndPenaltiesByStar) {
    // Stars 1 and 2 give 2 penalties, 3 and 4 give 3, and 5 to 7 give 4. The last two pairs are
    // stars outside 1 to 7, which fall back to 2.
    const std::vector<std::pair<int, int>> byStar = {{1, 2}, {2, 2}, {3, 3}, {4, 3}, {5, 4}, {6, 4}, {7, 4}, {0, 2}, {9, 2}};
    for (const auto& [star, penalties] : byStar)
        for (std::int64_t seed : {1LL, 777LL, -5LL}) {
            const JsonMapModel m = Map(103, star, seed);
            SCOPED_TRACE("star " + std::to_string(star) + " seed " + std::to_string(seed));
            EXPECT_EQ(Penalties(m), penalties);
            // Together with the penalty count this proves exactly one boon: star 5 must give 4
            // penalties and 5 affixes in all.
            EXPECT_EQ(static_cast<int>(m.GetMapAffix().Count()), penalties + 1);
            const int boon = Ids(m).front();
            EXPECT_TRUE(boon == 1 || boon == 2) << boon;  // affix 3 is kept out of dreamland 3
        }
}

TEST_F(JsonMapAffixTest, SameMapSameAffixesAndDrawnOnce) {
    for (std::int64_t seed : {3LL, 99LL, (1LL << 40) + 99}) {
        // Tids 103 and 3 stand for the same map, so an equal star and seed must draw equal ids.
        const JsonMapModel a = Map(103, 5, seed), b = Map(3, 5, seed);
        EXPECT_EQ(Ids(a), Ids(b)) << seed;
        // Compares addresses, not contents: the second call must hand back the table already
        // drawn, not an equal new one.
        EXPECT_EQ(&a.GetMapAffix(), &a.GetMapAffix());
    }
    // Only the low 32 bits of the seed draw.
    EXPECT_EQ(Ids(Map(103, 5, 99)), Ids(Map(103, 5, (1LL << 40) + 99)));
    // A copy read again from JSON draws the same table again.
    auto read = std::make_shared<JsonMapModel>();
    ASSERT_TRUE(Json::ReadRecordText(R"({"Tid": 103, "Num": 1, "Star": 5, "Seed": 99, "Quality": 2})", *read));
    EXPECT_EQ(Ids(*read), Ids(Map(103, 5, 99)));
    // The star wins over the stored quality: the record says Quality 2, but with Star 5 the model
    // reports 5.
    EXPECT_EQ(read->Quality(), 5);
}

TEST_F(JsonMapAffixTest, RuneMapsDrawFromTheirOwnMode) {
    const JsonMapModel m = Map(104, 1, 8);
    EXPECT_EQ(Ids(m).front(), 5);
    // Star 1 asks for two penalties and mode 4 has just 20 and 21, so both are drawn.
    EXPECT_EQ(Penalties(m), 2);
    for (int id : Ids(m)) EXPECT_TRUE(id == 5 || id == 20 || id == 21) << id;
}

TEST_F(JsonMapAffixTest, NoBoonLogsAndPlacesNone) {
    // Replaces the affixes loaded in SetUp with a single penalty, leaving no boon to pick.
    Load({{eTplType::Item, kItems},
          {eTplType::MapAffix, R"([{"id": 10, "desc": "p", "type": 1, "isBuff": 0, "value": 1, "dreamland": [], "mode": [1]}])"}});
    // Must exist before Ids(m) below, since the affixes are drawn, and the error logged, on that
    // first read.
    Engine::LogCapture capture;
    const JsonMapModel m = Map(103, 7, 8);
    EXPECT_EQ(Ids(m), std::vector<int>{10});  // fewer penalties than the star asks: all of them
    EXPECT_TRUE(capture.Contains(Engine::LogLevel::Error, "no boon affix"));
}

TEST_F(JsonMapAffixTest, DescriptionsAndReplacedAffixes) {
    JsonMapModel m = Map(103, 1, 8);
    // Set ids are taken as given, without the one-boon rule: 1 and 2 are both boons.
    m.SetMapAffix({1, 2, 13});
    // The X in a description gives way to the value, printed without trailing zeros (5, 2.5). Text
    // without an X stays as it is, and no line break follows the last entry.
    EXPECT_EQ(JsonMapModel::GetAffixDesc(m.GetMapAffix()), "·攻击+5\r\n·防御+2.5\r\n·p13");
    EXPECT_EQ(m.GetDesc(), "·攻击+5\r\n·防御+2.5\r\n·p13");
    // An empty list counts as set, so the description is empty and nothing is drawn from the seed
    // again.
    m.SetMapAffix({});
    EXPECT_EQ(m.GetDesc(), "");
    EXPECT_EQ(JsonMapModel::GetAffixDesc({}), "");
    m.SetQuality(2);
    m.Star = 5;
    EXPECT_EQ(m.Quality(), 5);
}

TEST_F(JsonMapAffixTest, TheMapShopRecord) {
    JsonMapShop shop;
    ASSERT_TRUE(Json::ReadRecordText(
        R"({"Info": [{"Tid": 103, "Num": 1, "Star": 3, "Seed": 4294967297, "Time": 1700000001}], "Price": [50],
            "Status": [0], "RefreshTime": 1700086400})",
        shop));
    ASSERT_EQ(shop.Info.size(), 1u);
    // 4294967297 is 2^32 + 1, so a seed cut to 32 bits would read as 1.
    EXPECT_EQ(shop.Info[0]->Seed, 4294967297LL);
    EXPECT_EQ(shop.Info[0]->GetTid(), 3);
    EXPECT_TRUE(shop.Info[0]->IsCan());
    // The clock hook reads this field. Time is 1700000001, so the map is usable at the fixture's
    // 1700000000 and no longer at 1700000002.
    now = 1700000002;
    EXPECT_FALSE(shop.Info[0]->IsCan());
    EXPECT_EQ(shop.Price, std::vector<int>{50});
    EXPECT_EQ(shop.Status, std::vector<int>{0});
    EXPECT_EQ(shop.RefreshTime, 1700086400);
}

}  // namespace
}  // namespace Velmora::Test
