/*
 * Checks the dreamland tables: areas with their assets, suits and rewards, progress stages, goals
 * with their sorting and texts, and the reward slots. A test loads a table together with the
 * tables it refers to, since a goal's text can lead through an npc to a hero name. Goal order and
 * progress also need a count of what the player has done, which comes from a function passed in
 * or, without one, from a run hook. Missing references are tested next to valid ones, because the
 * texts then get shorter instead of failing.
 */
#include "TplFixtures.h"
#include "templates/TplDream.h"
#include "templates/TplItem.h"
#include "templates/TplMap.h"

namespace Velmora {
namespace {

using Test::RunTplFixture;

class TplDreamTest : public RunTplFixture {};

TEST_F(TplDreamTest, ItemSourceLines) {
    Load({{"dreamland", R"([{"id":10,"name":"十号"},{"id":105,"name":"百五"}])"},
          {"item", R"([{"id":7,"origin":[1,60,205]},{"id":8,"origin":[9,99,2,16]},{"id":36,"origin":[5]},
                      {"id":9},{"id":40,"origin":[60]}])"}});
    // The angle brackets mark what passed through GetText, so the expected strings show that area
    // names are inserted without it.
    TplHooks().GetText = [](std::string_view t) { return "<" + std::string(t) + ">"; };
    // Codes carry an area id with an offset: 60 is area 60 - 50 = 10 and 205 is area 205 - 100 =
    // 105, each with its own ending.
    EXPECT_EQ(TplItem::GetTpl(7)->GetSourceDesc(), "<图书馆>\r\n十号<英雄令奖励>\r\n百五<掉落>");
    // every code takes its line, an unknown code or a missing area an empty one
    EXPECT_EQ(TplItem::GetTpl(8)->GetSourceDesc(), "\r\n\r\n<商城购买>\r\n<门派秘境>");
    // The line break sits inside the angle brackets, so it belongs to the second text and is not
    // the separator between codes.
    EXPECT_EQ(TplItem::GetTpl(36)->GetSourceDesc(), "<神秘商店购买><\r\n球福袋>");
    EXPECT_EQ(TplItem::GetTpl(9)->GetSourceDesc(), "");
    EXPECT_EQ(TplItem::GetTpl(40)->GetSourceDesc(), "十号<英雄令奖励>");
}

TEST_F(TplDreamTest, DreamlandNamesRangesRewardsAndSuits) {
    Load({{"dreamland", R"([{"id":1,"name":"少林","prefabName":"shaolin","suits":[2,3],"heroes":[1,2],
                            "randHeroes":[[1001,1003],[1010],[1,2,3]],"minions":[[5,7],[6,8]],
                            "progress1":[1],"progress4":[4],"progress8":[8]},
                           {"id":2,"name":"华山","prefabName":"huashan","heroes":[9],"cards":[3]}])"},
          {"suit", R"([{"id":1,"faction":"1|2|3|4","dreamland":0},{"id":2,"faction":"2","dreamland":1},
                      {"id":3,"faction":"1|2|3|4","dreamland":0},{"id":4,"faction":"1","dreamland":0}])"}});
    auto land = TplDreamland::GetTpl(1);
    ASSERT_TRUE(land);
    // A pair is a range with both ends included and a single number stands for itself. The entry
    // with three numbers is skipped.
    EXPECT_EQ(TplDreamland::ExpandIdRanges(land->randHeroes), (std::vector<int>{1001, 1002, 1003, 1010}));
    // The ranges 5-7 and 6-8 overlap, and each id is kept once.
    EXPECT_EQ(TplDreamland::ExpandIdRanges(land->minions), (std::vector<int>{5, 6, 7, 8}));

    EXPECT_EQ(land->GetAssetBundleName(98), "dream/map/special");
    EXPECT_EQ(land->GetAssetBundleName(6), "dream/map/special");
    EXPECT_EQ(land->GetAssetBundleName(7), "dream/map/jiguanmijing");
    EXPECT_EQ(land->GetAssetBundleName(1), "dream/map/shaolin");
    EXPECT_EQ(land->GetScenePrefabName(98), "speicalMap");
    EXPECT_EQ(land->GetScenePrefabName(7), "jiguanmijingMap");
    EXPECT_EQ(land->GetScenePrefabName(0), "shaolinMap");
    EXPECT_EQ(land->GetUIPrefabName(6), "mijing");
    EXPECT_EQ(land->GetUIPrefabName(7), "jiguanmijing");
    EXPECT_EQ(land->GetUIPrefabName(2), "shaolin");

    // With 1 as the second argument the lookup moves three columns on: 1 reads progress4 and 5
    // reads progress8. With 0 or 2 the number is used as it stands. The result is a pointer and
    // can be null, so callers have to check it before reading.
    EXPECT_EQ(*land->GetProgressReward(1, 1), (std::vector<int>{4}));
    EXPECT_EQ(*land->GetProgressReward(5, 1), (std::vector<int>{8}));
    EXPECT_EQ(*land->GetProgressReward(1, 0), (std::vector<int>{1}));
    EXPECT_EQ(*land->GetProgressReward(4, 2), (std::vector<int>{4}));
    EXPECT_EQ(land->GetProgressReward(5, 0), nullptr);
    EXPECT_EQ(land->GetProgressReward(6, 1), nullptr);

    // own suits that fit, then every fitting global suit: suit 3 is listed twice
    EXPECT_EQ(land->GetSuitsByFaction(2), (std::vector<int>{2, 3, 1, 3}));
    // Suit 2 does not fit faction 1 and drops out, while the global suit 4 now fits. Suit 2
    // belongs to dreamland 1, so it is not among the global ones.
    EXPECT_EQ(land->GetSuitsByFaction(1), (std::vector<int>{3, 1, 3, 4}));

    TplDreamland copy = *TplDreamland::GetTpl(2);
    // SetInfo takes over the contents but keeps the name. Empty lists are copied too: the [3] in
    // cards is replaced by nothing. Working on a copy leaves the loaded row unchanged.
    copy.SetInfo(*land);
    EXPECT_EQ(copy.name, "华山");
    EXPECT_EQ(copy.heroes, land->heroes);
    EXPECT_EQ(copy.prefabName, "shaolin");
    EXPECT_TRUE(copy.cards.empty());
    EXPECT_TRUE(TplDreamland::IsPeakFighting(98));
    EXPECT_FALSE(TplDreamland::IsPeakFighting(7));
    EXPECT_TRUE(TplDreamland::IsConquest(7));
}

TEST_F(TplDreamTest, ProgressStages) {
    Load({{"dreamland_progress", R"([{"id":1,"dreamlandId":1,"progress":1,"star":1},
                                     {"id":2,"dreamlandId":1,"progress":9,"star":4,"reward":[1]},
                                     {"id":3,"dreamlandId":2,"progress":1,"star":2},
                                     {"id":4,"dreamlandId":1,"progress":11,"star":6}])"}});
    EXPECT_EQ(TplDreamlandProgress::GetTpl(1, 10)->id, 2);  // the top progress reads as 9
    EXPECT_EQ(TplDreamlandProgress::GetTpl(1, 11)->id, 4);
    // There is no fallback to a lower stage: area 2 has progress 1 but nothing for 9.
    EXPECT_EQ(TplDreamlandProgress::GetTpl(2, 9), nullptr);
    EXPECT_EQ(TplDreamlandProgress::GetStar(2, 1), 2);
    {
        // The inner scope limits the capture to this one call, so the count of 1 is exact.
        Engine::LogCapture log;
        EXPECT_EQ(TplDreamlandProgress::GetStar(3, 1), 0);
        EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u);
    }
    auto stages = TplDreamlandProgress::GetTpls(1);
    ASSERT_EQ(stages.size(), 3u);
    EXPECT_EQ(stages[2]->id, 4);
    EXPECT_EQ(TplDreamlandProgress::GetDreamMinProgress(1)->id, 1);
    EXPECT_EQ(TplDreamlandProgress::GetDreamMinProgress(5), nullptr);
    EXPECT_TRUE(stages[0]->isOpen);
}

// The rows are deliberately not in id order, so the sorting shows. Goal 24 belongs to another area
// and must not appear. Goal 25 needs 0 and therefore counts as finished from the start.
constexpr const char* kGoals = R"([
  {"id":22,"dreamland":1,"type":2,"num":3},
  {"id":30,"dreamland":1,"type":10,"num":5},
  {"id":23,"dreamland":1,"type":12,"num":3,"isSpecial":1},
  {"id":24,"dreamland":2,"type":3,"num":1},
  {"id":25,"dreamland":1,"type":12,"num":0}
])";

TEST_F(TplDreamTest, GoalProgressAndSorting) {
    Load({{"dreamland_event", kGoals}});
    auto count = [](const TplDreamlandEvent& g) { return g.id == 22 ? 3 : 0; };  // goal 22 is finished
    auto ids = [](const std::vector<std::shared_ptr<const TplDreamlandEvent>>& rows) {
        std::vector<int> out;
        for (const auto& r : rows) out.push_back(r->id);
        return out;
    };
    // Sort mode 1 puts unfinished goals first and mode 2 finished ones.
    EXPECT_EQ(ids(TplDreamlandEvent::GetTpls(1, 1, count)), (std::vector<int>{23, 30, 22, 25}));
    EXPECT_EQ(ids(TplDreamlandEvent::GetTpls(1, 2, count)), (std::vector<int>{22, 25, 23, 30}));
    // The flag separates special goals from ordinary ones; goal 23 is the special one.
    EXPECT_EQ(ids(TplDreamlandEvent::GetTplsInfo(1, false, count)), (std::vector<int>{22, 25, 30}));
    EXPECT_EQ(ids(TplDreamlandEvent::GetTplsInfo(1, true, count)), (std::vector<int>{23}));
    // Without a count function this hook supplies the numbers. Goal 30 now has 5 of 5 and moves to
    // the finished group, while goal 22 falls back to 0 of 3.
    TplRunHooks().GetDreamlandEventInfoByEvent = [](const TplDreamlandEvent& g) { return g.id == 30 ? 5 : 0; };
    EXPECT_EQ(ids(TplDreamlandEvent::GetTpls(1, 2)), (std::vector<int>{25, 30, 22, 23}));

    auto g23 = TplTool::GetTpl<TplDreamlandEvent>(eTplType::DreamlandEvent, 23);
    // Type 12 is all or nothing: 2 of 3 reads as 0/1 and 3 of 3 as 1/1. Other goals, such as 30,
    // show the plain count.
    EXPECT_EQ(g23->GetProgress(2), (std::array<int, 2>{0, 1}));
    EXPECT_EQ(g23->GetProgress(3), (std::array<int, 2>{1, 1}));
    auto g30 = TplTool::GetTpl<TplDreamlandEvent>(eTplType::DreamlandEvent, 30);
    EXPECT_EQ(g30->GetProgress(2), (std::array<int, 2>{2, 5}));
}

TEST_F(TplDreamTest, GoalTexts) {
    Load({{"dreamland_event", R"([
        {"id":1,"type":1,"value":7,"num":2},{"id":2,"type":2,"num":3},{"id":3,"type":3,"num":4},
        {"id":4,"type":4,"value":5},{"id":5,"type":5,"value":9},{"id":6,"type":6,"value":41,"num":2},
        {"id":7,"type":6,"value":42,"num":2},{"id":8,"type":7,"num":100},{"id":9,"type":8,"num":30},
        {"id":10,"type":9,"value":7,"num":2},{"id":11,"type":9,"value":8,"num":2},{"id":12,"type":10,"num":1},
        {"id":13,"type":11,"num":1},{"id":14,"type":12,"num":3},{"id":15,"type":12,"num":9},
        {"id":16,"type":13,"num":2},{"id":17,"type":14,"value":5,"num":1},{"id":18,"type":14,"value":6,"num":1},
        {"id":19,"type":15},{"id":20,"type":12,"num":0},{"id":21,"type":4,"value":77},{"id":22,"type":99,"num":3}])"},
          {"hero", R"([{"id":5,"name":"张三"},{"id":6,"name":"李四","alias":"小李"}])"},
          {"npc", R"([{"id":7,"heroId":5},{"id":3,"heroId":6,"hiddenCard":10009}])"},
          {"card", R"([{"id":41,"name":"剑法"}])"},
          {"event", R"([{"id":5,"name":"宝箱"}])"}});
    auto desc = [](int id, int count = 0, bool progress = false) {
        return TplTool::GetTpl<TplDreamlandEvent>(eTplType::DreamlandEvent, id)->GetDesc(count, progress);
    };
    // Value 7 is an npc id; npc 7 points to hero 5, whose name is shown.
    EXPECT_EQ(desc(1), "击败张三2次");
    EXPECT_EQ(desc(2), "通关幻境第3层");
    EXPECT_EQ(desc(3), "击败带头大哥4次");
    EXPECT_EQ(desc(4), "获得隐藏武侠<color=#06742BFF>张三</color>");
    EXPECT_EQ(desc(21), "获得隐藏武侠");
    // Value 9 finds the npc whose hiddenCard is 10009. That npc leads to hero 6, whose alias is
    // preferred to the name.
    EXPECT_EQ(desc(5), "从小李获得隐藏秘籍");
    EXPECT_EQ(desc(6), "获得2张剑法卡");
    // Card 42 has no row, so the text loses the amount along with the name.
    EXPECT_EQ(desc(7), "获得卡牌");
    EXPECT_EQ(desc(8), "获得100铜钱");
    EXPECT_EQ(desc(9), "获得30食物");
    EXPECT_EQ(desc(10), "触发2次张三事件");
    EXPECT_EQ(desc(11), "触发2次");
    EXPECT_EQ(desc(12), "打开宝箱1次");
    EXPECT_EQ(desc(13), "搜索伤者1次");
    EXPECT_EQ(desc(14), "通关困难难度");
    EXPECT_EQ(desc(15), "通关简单难度");  // past the list: entry 0
    EXPECT_EQ(desc(16), "获得某祭坛祝福2次");
    EXPECT_EQ(desc(17), "触发1次宝箱事件");
    EXPECT_EQ(desc(18), "触发1次");
    EXPECT_EQ(desc(19), "");
    {
        Engine::LogCapture log;
        // A num of 0 has no difficulty name; the text keeps its frame and an error is logged.
        EXPECT_EQ(desc(20), "通关难度");
        EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u);
    }

    EXPECT_EQ(desc(2, 1, true), "通关幻境第3层<color=#63200CFF>(1/3)</color>");
    EXPECT_EQ(desc(2, 3, true), "<color=#06742BFF>通关幻境第3层</color>");  // no progress part once done
    // The count is turned into the 0/1 form of this goal type before it is printed.
    EXPECT_EQ(desc(14, 1, true), "通关困难难度<color=#63200CFF>(0/1)</color>");
    // Without the progress flag a finished goal gets no colour either.
    EXPECT_EQ(desc(2, 3, false), "通关幻境第3层");
    // A goal of an unknown type has no text of its own, but its progress is still shown.
    EXPECT_EQ(desc(22, 1, false), "");
    EXPECT_EQ(desc(22, 1, true), "<color=#63200CFF>(1/3)</color>");
}

TEST_F(TplDreamTest, RewardRowsAndSlots) {
    Load({{"dreamland_reward", R"([
        {"id":1,"dreamland":1,"type":1,"point":10,"reward":[1,100]},
        {"id":2,"dreamland":1,"type":2,"point":10,"reward":[2,5]},
        {"id":3,"dreamland":1,"type":1,"point":20},
        {"id":4,"dreamland":1,"type":1,"point":20},
        {"id":5,"dreamland":1,"type":2,"point":20},
        {"id":6,"dreamland":2,"type":1,"point":10},
        {"id":7,"dreamland":1,"type":3,"point":30}])"}});
    // Asking by area alone also returns row 7, whose type 3 has no slot below.
    EXPECT_EQ(TplDreamlandReward::GetTpl(1).size(), 6u);
    // With a point value the result has two fixed slots, type 1 first and type 2 second, and a
    // slot without a row stays null.
    auto s10 = TplDreamlandReward::GetTpl(1, 10);
    EXPECT_EQ(s10[0]->id, 1);
    EXPECT_EQ(s10[1]->id, 2);
    EXPECT_EQ(s10[0]->reward, (std::vector<int>{1, 100}));
    auto s20 = TplDreamlandReward::GetTpl(1, 20);  // two type-1 rows: the later stays, the scan stops
    EXPECT_EQ(s20[0]->id, 4);
    EXPECT_EQ(s20[1], nullptr);
    auto s30 = TplDreamlandReward::GetTpl(1, 30);
    // The row at 30 points exists, but its type 3 fits neither slot.
    EXPECT_EQ(s30[0], nullptr);
    EXPECT_EQ(s30[1], nullptr);
}

}  // namespace
}  // namespace Velmora
