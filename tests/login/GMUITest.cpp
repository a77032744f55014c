// The GM popup's tolerant reading of its fields and its commands on a running normal run.
#include <gtest/gtest.h>

#include "login/GMUI.h"
#include "run/DreamMapTestKit.h"
#include "run/DreamPlayerMng.h"
#include "templates/TplMap.h"

namespace Velmora::Test {
namespace {

// Both readers run over one table. Where TryParseInt yields nothing, ParseInt must yield 0, so a
// caller of ParseInt cannot tell bad text from a typed 0. The eleven-digit entry does not fit an
// int and counts as unreadable instead of being clipped.
TEST(GMUIParse, FieldsReadTolerantly) {
    struct Case {
        const char* text;
        std::optional<int> value;
    };
    const Case cases[] = {{"12", 12}, {" -3 ", -3}, {"+7", 7}, {"", std::nullopt}, {"x", std::nullopt},
                          {"1.5", std::nullopt}, {"12a", std::nullopt}, {"99999999999", std::nullopt}};
    for (const Case& c : cases) {
        EXPECT_EQ(GMUI::TryParseInt(c.text), c.value) << c.text;
        EXPECT_EQ(GMUI::ParseInt(c.text), c.value.value_or(0)) << c.text;
    }
    // Unreadable, zero and negative entries drop out and the rest keep their order: "3,x,-1,5"
    // leaves 3 and 5.
    EXPECT_EQ(GMUI::ParsePositiveList("3,x,-1,5"), (std::vector<int>{3, 5}));
    EXPECT_EQ(GMUI::ParsePositiveList(""), std::vector<int>{});
    EXPECT_EQ(GMUI::ParsePositiveList("0,,7"), std::vector<int>{7});
    // Signs are allowed here and a third number is ignored, but both of the first two must be
    // readable.
    EXPECT_EQ(GMUI::ParsePair("4,-2,9"), std::make_optional(std::make_pair(4, -2)));
    EXPECT_EQ(GMUI::ParsePair("4"), std::nullopt);
    EXPECT_EQ(GMUI::ParsePair("4,b"), std::nullopt);
}

TEST(GMUIParse, EventKinds) {
    EXPECT_EQ(GMUI::KindOf(2)->type, eMapEventType::MainHero);
    EXPECT_TRUE(GMUI::KindOf(4)->battle);
    EXPECT_EQ(GMUI::KindOf(6)->type, eMapEventType::Cave);
    EXPECT_FALSE(GMUI::KindOf(6)->battle);
    EXPECT_EQ(GMUI::KindOf(9)->type, eMapEventType::TreasureBox);
    EXPECT_FALSE(GMUI::KindOf(0));
    EXPECT_FALSE(GMUI::KindOf(10));
}

class GMUIRunTest : public RunCtlFixture {};

TEST_F(GMUIRunTest, CommandsChangeTheRunningRun) {
    EnterNormalRun();
    auto& run = DreamPlayerMng::Instance();
    const int gold = run.GetGold();
    GMUI::AddGold(GMUI::ParseInt(""));
    GMUI::AddGold(GMUI::ParseInt("0"));
    EXPECT_EQ(run.GetGold(), gold);
    GMUI::AddGold(GMUI::ParseInt("25"));
    EXPECT_EQ(run.GetGold(), gold + 25);

    GMUI::SetHp(0);
    EXPECT_EQ(run.GetCurHp(), 0);

    ASSERT_TRUE(Mng().Info);
    // The affixes are read back from this map model below, so one has to exist before SetAffixes
    // runs.
    if (!Mng().Info->Map) Mng().Info->Map = std::make_shared<JsonMapModel>();
    GMUI::SetAffixes(GMUI::ParsePositiveList("3,x,-1,25"));
    const auto& affixes = Mng().Info->Map->GetMapAffix();
    ASSERT_EQ(affixes.Count(), 2u);
    std::vector<int> ids;
    // Affixes are stored by kind, not by id, so the ids are fetched through the keys.
    for (int kind : affixes.Keys()) ids.push_back((*affixes.Find(kind))->id);
    EXPECT_EQ(ids, (std::vector<int>{3, 25}));

    // A battle kind without an id does nothing; no server request leaves for the GM's events.
    const size_t before = sent.size();
    GMUI::PlayEvent(2, 0, 3);
    EXPECT_EQ(sent.size(), before);
    EXPECT_FALSE(Mng().curClickData);
}

}  // namespace
}  // namespace Velmora::Test
