// The end of a run battle without its panels: the win panel's rewards by run type, the peak bless steps,
// the choice chain and the report with the mode's history; the loss panel's report, fall and ways out.
#include <gtest/gtest.h>

#include "DreamMapTestKit.h"
#include "battle/BattleHistoryModel.h"
#include "cards/CardLoadMng.h"
#include "cards/CardModel.h"
#include "map/MapBattteInfo.h"
#include "map/MapGenTool.h"
#include "map/MapItemData.h"
#include "map/events/MapEventRun.h"
#include "run/BattleResultFlow.h"

namespace Velmora::Test {
namespace {

// The choosers the win panel opens, recorded in order; each answers when told to.
class RecordingChoosers : public IMapEventChoosers {
public:
    // Every chooser opened stays in this list, while answers holds only those still waiting, so
    // tests that loop clear both.
    std::vector<std::string> opened;
    std::vector<std::function<void()>> answers;
    void RealShowCardInfo(int, std::int64_t, bool high, eMapEventEffectType, const std::string&, bool,
                          CardChosen chosen) override {
        opened.push_back(high ? "high cards" : "cards");
        // The callback is copied into the stored answer, because the panel's call returns long
        // before the answer comes. The copy also keeps alive whatever the callback holds.
        // Answering with nullptr means nothing was chosen.
        answers.push_back([chosen] { chosen(nullptr); });
    }
    void RealShowEquipInfo(EquipChosen chosen, std::int64_t, int, int kind) override {
        opened.push_back(kind == 1 ? "faction equipment" : "equipment");
        answers.push_back([chosen] { chosen(nullptr); });
    }
    void OpenCardsPage(eMapCardPageType mode, PageDone done, int) override {
        opened.push_back("deck page " + std::to_string(static_cast<int>(mode)));
        answers.push_back([done] { done(nullptr, std::string()); });
    }
    // Answers the oldest open chooser.
    void Answer() {
        // On an empty queue this assertion leaves only the helper and not the calling test.
        ASSERT_FALSE(answers.empty());
        // The answer leaves the queue before it runs, because running it may open the next chooser
        // and add to the same vector. The local copy dies when the function returns, and with it
        // the last hold on a finished flow.
        auto a = answers.front();
        answers.erase(answers.begin());
        a();
    }
};

class BattleResultFlowTest : public RunCtlFixture {
protected:
    // The experience rows give the whole-level values expected below, 50 at level 1 and 60 at
    // level 2.
    void WriteTables() override {
        Write("tpl_exp.json", R"([{"id":1,"level":1,"exp":50},{"id":2,"level":2,"exp":60},{"id":10,"level":10,"exp":100}])");
        Write("tpl_card.json", R"([{"id":10,"name":"c10","type":1,"subType":11,"faction":101,"quality":1,"ap":1},
                                   {"id":11,"name":"c11","type":1,"subType":11,"faction":101,"quality":1,"ap":1}])");
        std::string rows;
        for (int id : {3001, 3002, 3101, 3102, 3103, 3104, 3105, 3106, 3107, 3108, 3109}) {
            // The value sets a bless's strength: 2 for 3001, which is the number of cards it
            // takes, 5 from 3105 on, which is the stat gain, and 1 for the others.
            const int value = id == 3001 ? 2 : id >= 3105 ? 5 : 1;
            rows += std::string(rows.empty() ? "" : ",") + "{\"id\":" + std::to_string(id) + ",\"desc\":\"b\",\"values\":[" +
                    std::to_string(value) + "],\"skillId1\":0}";
        }
        Write("tpl_bless.json", "[" + rows + "]");
    }
    void SetUp() override {
        RunCtlFixture::SetUp();
        choosers = std::make_shared<RecordingChoosers>();
        // The win flow opens its choosers through this hook, so the recorder has to be in place
        // before a battle is won.
        MapEventHooks().choosers = choosers;
    }
    void TearDown() override {
        // The event services are reset first, while the base fixture is still standing.
        ResetMapEventServices();
        RunCtlFixture::TearDown();
    }
    // Returns the first valid node of the type that carries a battle, or null when the map has
    // none, which is why callers assert on the result.
    std::shared_ptr<MapItemData> AFight(eMapEventType type = eMapEventType::Fighting) const {
        for (const auto& [pos, node] : Mng().GenTool()->DicMapInfo())
            if (node->Valid && node->EventData && node->EventData->BattleInfo && node->EventData->Type == type) return node;
        return nullptr;
    }
    // A run of the type with the fight's pay set to 7 gold and 9 experience.
    std::shared_ptr<MapItemData> PaidFight(int type) {
        EnterNormalRun();
        // The map is built as a normal run and only then given the wanted type, so every run type
        // is tested on the same sort of map.
        Mng().Info->Type(type);
        auto fight = AFight();
        if (!fight) return nullptr;
        fight->EventData->BattleInfo->SetDropGold(7).SetExp(9);
        return fight;
    }
    void Blesses(const std::string& global) {
        // A new peak record replaces the old one, so neither blesses nor history from an earlier
        // round of a loop remain. The argument is a JSON list of pairs that start with the bless
        // id, such as [[3103, 1]].
        Gp().model()->PeakDreamland = std::make_shared<PeakDreamlandModel>();
        Gp().model()->PeakDreamland->data = std::make_shared<Json::Value>(Json::Value::parse(R"({"GlobalBlesses": )" + global + "}"));
    }
    static DreamPlayerMng& Player() { return DreamPlayerMng::Instance(); }
    std::shared_ptr<RecordingChoosers> choosers;
};

TEST_F(BattleResultFlowTest, WinRewardsByRunType) {
    struct Case {
        int type;
        int level;
        int exp;  // experience gained
    };
    // Normal runs add the battle's value; faction and rune-map runs a whole level below level 10;
    // conquest runs no experience at all. Gold comes in every run.
    for (const Case& c : {Case{1, 1, 9}, Case{4, 1, 50}, Case{5, 2, 60}, Case{4, 10, 0}, Case{5, 10, 0}, Case{7, 1, 0}}) {
        // The trace packs both numbers into one: 410 is type 4 at level 10.
        SCOPED_TRACE(c.type * 100 + c.level);
        auto fight = PaidFight(c.type);
        ASSERT_TRUE(fight);
        auto& base = Player().playerData->baseInfo;
        base.Level = c.level;
        // Starting from 0 makes the value read after the win equal to the gain. Gold is compared
        // with its earlier amount instead.
        base.CurExp = 0;
        const int gold = Player().GetGold();
        BattleWinFlow flow;
        flow.curData = fight;
        flow.UpdateInfo();
        EXPECT_EQ(Player().GetGold(), gold + 7);
        EXPECT_EQ(static_cast<int>(base.CurExp), c.exp);
        // The run is cleared so that the next case enters a new one.
        Mng().ClearInfo();
    }
}

TEST_F(BattleResultFlowTest, TheAltarOfFinishedEventsGivesOneFoodPerWin) {
    auto fight = PaidFight(1);
    ASSERT_TRUE(fight);
    BattleWinFlow flow;
    flow.curData = fight;
    const int food = Player().GetFood();
    flow.UpdateInfo();
    EXPECT_EQ(Player().GetFood(), food) << "no altar effect, no food";
    Player().SetAltarEffect(eMapEventEffectType::FinshEventGetFood, 1);
    // The same flow is applied again with only the altar effect changed, so the one extra food can
    // come from nothing else.
    flow.UpdateInfo();
    EXPECT_EQ(Player().GetFood(), food + 1);
}

TEST_F(BattleResultFlowTest, ConquestWinGrantsGoldAndReportsNothing) {
    auto fight = PaidFight(7);
    ASSERT_TRUE(fight);
    // Entering the run may already have sent requests, and only those from the win should be
    // counted.
    sent.clear();
    Mng().View().OpenBattleWin(fight);
    EXPECT_EQ(Count("DreamlandBattleReq") + Count("FactionDreamlandBattleReq") + Count("PeakDreamlandBattleReq"), 0);
    EXPECT_TRUE(choosers->opened.empty()) << "no choice in a conquest run";
    EXPECT_EQ(fight->EventData->State, eMapEventState::FinishSusNoClick);
}

TEST_F(BattleResultFlowTest, NormalWinOffersCardsThenReportsAndFinishesTheNode) {
    struct Case {
        eMapEventType type;
        const char* chooser;  // nullptr: none
    };
    for (const Case& c : {Case{eMapEventType::Fighting, "cards"}, Case{eMapEventType::Boss, "high cards"}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        EnterNormalRun();
        auto fight = AFight();
        ASSERT_TRUE(fight);
        // The node is found as an ordinary fight and then turned into a boss, so the two cases
        // differ in nothing but the type.
        fight->EventData->Type = c.type;
        // The recorder lives for the whole test, so the entries of the previous case must go
        // before this one is compared.
        choosers->opened.clear();
        choosers->answers.clear();
        sent.clear();
        Mng().View().OpenBattleWin(fight);
        ASSERT_EQ(choosers->opened, std::vector<std::string>{c.chooser});
        EXPECT_EQ(Count("DreamlandBattleReq"), 0) << "the report waits for the choice";
        EXPECT_NE(fight->EventData->State, eMapEventState::FinishSusNoClick);
        // The answer sends the report and finishes the node within this one call, so the results
        // can be checked straight away.
        choosers->Answer();
        ASSERT_TRUE(Last("DreamlandBattleReq"));
        EXPECT_EQ((*Last("DreamlandBattleReq"))["Result"], 1);
        EXPECT_EQ(fight->EventData->State, eMapEventState::FinishSusNoClick);
        EXPECT_EQ(fight->EventData->FinshCount, 1);
        Mng().ClearInfo();
    }
}

TEST_F(BattleResultFlowTest, PeakChoicesOpenInTurnThenTheReport) {
    // Each of these four blesses adds one chooser to the chain.
    Blesses("[[3101, 1], [3102, 1], [3103, 1], [3104, 1]]");
    auto fight = PaidFight(6);
    ASSERT_TRUE(fight);
    sent.clear();
    // The flow is held by a shared pointer because the waiting choosers must be able to keep it
    // alive.
    auto flow = std::make_shared<BattleWinFlow>();
    flow->curData = fight;
    flow->NormalSure();
    const std::vector<std::string> order = {"cards", "deck page 4", "equipment", "faction equipment"};
    for (size_t i = 0; i < order.size(); ++i) {
        // Only one chooser opens at a time: after i answers exactly i + 1 have been opened, and no
        // report is sent before the last answer.
        ASSERT_EQ(choosers->opened.size(), i + 1);
        EXPECT_EQ(choosers->opened.back(), order[i]);
        EXPECT_EQ(Count("PeakDreamlandBattleReq"), 0);
        choosers->Answer();
    }
    EXPECT_EQ(choosers->opened.size(), order.size());
    EXPECT_EQ(Count("PeakDreamlandBattleReq"), 1);
    ASSERT_TRUE(flow->loopType);
    // The list of pending choices must be used up, otherwise a further answer would open another
    // chooser.
    EXPECT_TRUE(flow->loopType->empty());
    // The peak record keeps the won battle's history.
    const Json::Value& history = Gp().model()->PeakDreamland->Data()["History"];
    ASSERT_TRUE(history.is_array());
    // Blesses made a fresh record, so the single entry comes from this battle.
    EXPECT_EQ(history.size(), 1u);
}

// The win panel lets go of its flow at once: a choice still open holds it, and the last answer reports
// the battle and lets it go, whether the choices come one after another or there is only one.
TEST_F(BattleResultFlowTest, AnOpenChoiceAloneHoldsTheFlowUntilTheLastAnswer) {
    struct Case {
        const char* name;
        int type;
        const char* blesses;  // nullptr: none set
        size_t choices;
        const char* report;
    };
    for (const Case& c : {Case{"a normal fight", 1, nullptr, 1, "DreamlandBattleReq"},
                          Case{"a peak fight with one bless", 6, "[[3103, 1]]", 1, "PeakDreamlandBattleReq"},
                          Case{"a peak fight with four blesses", 6, "[[3101, 1], [3102, 1], [3103, 1], [3104, 1]]", 4,
                               "PeakDreamlandBattleReq"}}) {
        SCOPED_TRACE(c.name);
        if (c.blesses) Blesses(c.blesses);
        auto fight = PaidFight(c.type);
        ASSERT_TRUE(fight);
        choosers->opened.clear();
        choosers->answers.clear();
        sent.clear();
        // A weak pointer watches the flow without keeping it alive itself.
        std::weak_ptr<BattleWinFlow> watch;
        {
            // The test's own pointer ends with this block. From then on only the callback of an
            // open chooser can hold the flow.
            auto flow = std::make_shared<BattleWinFlow>();
            flow->curData = fight;
            watch = flow;
            flow->NormalSure();
        }
        for (size_t i = 0; i < c.choices; ++i) {
            // One waiting answer holds the flow. Answering it either hands the flow on to the next
            // chooser or, at the last one, sends the report and releases it.
            ASSERT_EQ(choosers->answers.size(), 1u);
            EXPECT_FALSE(watch.expired());
            EXPECT_EQ(Count(c.report), 0);
            choosers->Answer();
        }
        EXPECT_TRUE(choosers->answers.empty());
        EXPECT_TRUE(watch.expired());
        EXPECT_EQ(Count(c.report), 1);
        EXPECT_EQ(fight->EventData->State, eMapEventState::FinishSusNoClick);
        Mng().ClearInfo();
    }
}

TEST_F(BattleResultFlowTest, PeakCardAndEquipmentBlessesOnly) {
    // The edge case of two blesses: the card chooser, then the equipment chooser, then the report.
    Blesses("[[3101, 1], [3103, 1]]");
    auto fight = PaidFight(6);
    ASSERT_TRUE(fight);
    sent.clear();
    Mng().View().OpenBattleWin(fight);
    ASSERT_EQ(choosers->opened, std::vector<std::string>{"cards"});
    choosers->Answer();
    // The list keeps the first chooser, so the second answer is still due and the report has to
    // wait.
    ASSERT_EQ(choosers->opened, (std::vector<std::string>{"cards", "equipment"}));
    EXPECT_EQ(Count("PeakDreamlandBattleReq"), 0);
    choosers->Answer();
    EXPECT_EQ(Count("PeakDreamlandBattleReq"), 1);
}

TEST_F(BattleResultFlowTest, PeakTreasureBlessOpensABoxOfItsOwnAfterTheReport) {
    for (const bool held : {false, true}) {
        SCOPED_TRACE(held);
        Blesses(held ? "[[3109, 1]]" : "[]");
        auto fight = PaidFight(6);
        ASSERT_TRUE(fight);
        sent.clear();
        auto flow = std::make_shared<BattleWinFlow>();
        flow->curData = fight;
        flow->NormalSure();
        // Neither case opens a choice here, so NormalSure sends the report by itself.
        EXPECT_EQ(Count("PeakDreamlandBattleReq"), 1);
        // The box becomes the map's current clicked node. It must be a new node, not the won fight
        // under another type.
        auto box = Mng().curClickData;
        if (held) {
            ASSERT_TRUE(box);
            ASSERT_NE(box, fight);
            ASSERT_TRUE(box->EventData);
            EXPECT_EQ(box->EventData->Type, eMapEventType::TreasureBox);
            EXPECT_FALSE(box->IsSendServer);  // never saved with the map
            EXPECT_EQ(Mng().clickExtraFood, 0);
        } else {
            // Without the bless the current node may be null or something else, as long as it is
            // not a treasure box.
            EXPECT_TRUE(!box || box->EventData->Type != eMapEventType::TreasureBox);
        }
        Mng().ClearInfo();
    }
}

TEST_F(BattleResultFlowTest, PeakStatBlessesAndDeckBlesses) {
    Blesses("[[3001, 1], [3002, 1], [3105, 1], [3106, 1], [3107, 1], [3108, 1]]");
    auto fight = PaidFight(6);
    ASSERT_TRUE(fight);
    auto& base = Player().playerData->baseInfo;
    // The stats are noted before the win, and each must then rise by the 5 that the table gives
    // 3105 to 3108.
    const int hp = static_cast<int>(base.UserHp), atk = static_cast<int>(base.UserAtk),
              def = static_cast<int>(base.UserDef), ap = static_cast<int>(base.UserAp);
    auto flow = std::make_shared<BattleWinFlow>();
    flow->curData = fight;
    // UpdateInfo applies the stat blesses. The deck blesses wait for NormalSure further down.
    flow->UpdateInfo();
    EXPECT_EQ(static_cast<int>(base.UserHp), hp + 5);
    EXPECT_EQ(static_cast<int>(base.UserAtk), atk + 5);
    EXPECT_EQ(static_cast<int>(base.UserDef), def + 5);
    EXPECT_EQ(static_cast<int>(base.UserAp), ap + 5) << "a faction that does not pay with MP gains energy";

    // 3001 takes two cards of the deck (each with a toast), 3002 adds no trap card without one in the pool.
    for (int i = 0; i < 3; ++i) Player().AddCard(CardLoadMng::Instance().SpawnCard(11), true);
    const int deck = Player().GetCardCount();
    ASSERT_GE(deck, 3);
    std::vector<std::string> toasts;
    // Overrides only the toast call and writes to the test's own list. Every other view call keeps
    // the body from IDreamMapView.
    struct ToastView : IDreamMapView {
        std::vector<std::string>* out;
        void ShowToast(const std::string& t) override { out->push_back(t); }
    };
    auto view = std::make_shared<ToastView>();
    view->out = &toasts;
    Mng().SetView(view);
    flow->NormalSure();
    // The deck shrinks by exactly two and two toasts appear, so 3002 has neither added a card nor
    // shown a message.
    EXPECT_EQ(Player().GetCardCount(), deck - 2);
    ASSERT_EQ(toasts.size(), 2u);
    EXPECT_EQ(toasts[0].rfind("失去 卡牌: <color=#59E800FF>", 0), 0u) << toasts[0];
}

TEST_F(BattleResultFlowTest, ReportBodiesAndTheModeHistories) {
    auto fight = PaidFight(5);
    ASSERT_TRUE(fight);
    // An empty record to start with, so its size afterwards counts the battles added by this test.
    Gp().model()->RuneDreamlandData = std::make_shared<FactionDreamlandModel>();
    Mng().BattleHistory(std::make_shared<BattleHistoryModel>(12));
    // Card 5 is played in round 1, and round 0 is filled with an empty list. That gives the rounds
    // [[],[5]] in the report.
    Mng().BattleHistory()->AddCard(1, 5);
    sent.clear();
    auto flow = std::make_shared<BattleWinFlow>();
    flow->curData = fight;
    // Goes straight to the last step, past rewards and choices.
    flow->RealSureClick();
    ASSERT_TRUE(Last("RuneDreamlandBattleReq"));
    EXPECT_EQ(Last("RuneDreamlandBattleReq")->dump(), R"({"Result":1,"History":{"BattleEventId":12,"Rounds":[[],[5]]}})");
    ASSERT_EQ(Gp().model()->RuneDreamlandData->History.size(), 1u);
    // The record keeps the same history that was sent.
    EXPECT_EQ(Gp().model()->RuneDreamlandData->History[0]->dump(), R"({"BattleEventId":12,"Rounds":[[],[5]]})");
    // The state is saved and the event left: the node is finished after the report.
    EXPECT_EQ(fight->EventData->State, eMapEventState::FinishSusNoClick);

    // A lost battle is reported but joins no record.
    BattleLossFlow loss;
    // For this run type the report leaves as soon as the loss panel is entered. The earlier win is
    // still in the sent list, so Last has to find the newer request with result 0.
    loss.Enter(fight);
    ASSERT_TRUE(Last("RuneDreamlandBattleReq"));
    EXPECT_EQ((*Last("RuneDreamlandBattleReq"))["Result"], 0);
    EXPECT_EQ(Gp().model()->RuneDreamlandData->History.size(), 1u);
}

// The same kind at every node, not only the same text: an unsigned number dumps as an integer does.
void ExpectSameTree(const Json::Value& got, const Json::Value& want) {
    // The type and size are checked first, because the walk below moves both sides forward
    // together and relies on equal lengths.
    ASSERT_EQ(got.type(), want.type()) << got.dump() << " / " << want.dump();
    ASSERT_EQ(got.size(), want.size()) << got.dump();
    if (got.is_object()) {
        auto g = got.begin();
        for (auto w = want.begin(); w != want.end(); ++w, ++g) {
            // Members are compared by position, so a different key order fails even when all the
            // values agree.
            EXPECT_EQ(g.key(), w.key());
            ExpectSameTree(*g, *w);
        }
    } else if (got.is_array()) {
        for (size_t i = 0; i < got.size(); ++i) ExpectSameTree(got[i], want[i]);
    } else {
        EXPECT_EQ(got, want);
    }
}

TEST_F(BattleResultFlowTest, ReportsInARowEachCarryTheirOwnHistory) {
    auto fight = PaidFight(5);
    ASSERT_TRUE(fight);
    // Histories that grow, shrink, empty out and lose their rounds from one report to the next.
    struct Case {
        int id;
        std::vector<std::pair<int, int>> cards;  // (round, card)
        bool noRounds;
    };
    // The first case skips round 1, which must appear as an empty list. The short case after it
    // would show rounds left over from the longer one.
    const std::vector<Case> cases{
        {7, {{0, 3}, {2, 4}, {2, 5}, {3, 6}}, false},
        {8, {{1, 9}}, false},
        {9, {}, true},
        {10, {{0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}, {0, 6}, {5, 7}}, false},
        {11, {}, false},
        {12, {{4, 2}, {4, 2}, {1, -3}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        auto history = std::make_shared<BattleHistoryModel>(c.id);
        for (const auto& [round, card] : c.cards) history->AddCard(round, card);
        // Only the case with id 11 gets here. It separates a history with an empty list of rounds
        // from the one with id 9, whose rounds are never touched.
        if (!c.noRounds && c.cards.empty()) history->listToArray();
        Mng().BattleHistory(history);
        sent.clear();
        Mng().ReportBattle(false);
        ASSERT_EQ(Count("RuneDreamlandBattleReq"), 1);
        // The expected body is built anew for each case, so anything carried over from the
        // previous report shows as a difference.
        Json::Value want = Json::Value::object();
        want["Result"] = 0;
        want["History"] = Json::WriteRecord(*history);
        ExpectSameTree(*Last("RuneDreamlandBattleReq"), want);
        // The tree check compares the kinds of the values, and this one the exact text that would
        // be sent.
        EXPECT_EQ(Last("RuneDreamlandBattleReq")->dump(), want.dump());
    }
}

TEST_F(BattleResultFlowTest, AReportMadeWhileOneIsSentLeavesTheFirstBodyAlone) {
    auto fight = PaidFight(5);
    ASSERT_TRUE(fight);
    auto outer = std::make_shared<BattleHistoryModel>(1);
    outer->AddCard(0, 5);
    auto inner = std::make_shared<BattleHistoryModel>(2);
    inner->AddCard(1, 6);
    inner->AddCard(1, 7);
    Mng().BattleHistory(outer);
    std::vector<std::string> seen;
    bool nested = false;
    // Takes the place of the request call, so a second report can be made while the first is still
    // being sent.
    AppHooks().RequireInfo = [&](const std::string&, const NetBody* p, bool) {
        // A reference and not a copy, so the dump after the nested report shows the body as it is
        // at that moment.
        const NetBody& body = *p;
        seen.push_back(body.dump());
        // The nested report comes through this same hook and stops here after being noted. The
        // flag is set before that report is made, otherwise the calls would never end.
        if (nested) return;
        nested = true;
        Mng().BattleHistory(inner);
        Mng().ReportBattle(true);
        Mng().BattleHistory(outer);
        // The body being sent is still the first report's.
        seen.push_back(body.dump());
    };
    Mng().ReportBattle(false);
    // The order is the first body, the nested one, and the first again, unchanged by the report
    // made in between.
    EXPECT_EQ(seen, (std::vector<std::string>{R"({"Result":0,"History":{"BattleEventId":1,"Rounds":[[5]]}})",
                                              R"({"Result":1,"History":{"BattleEventId":2,"Rounds":[[],[6,7]]}})",
                                              R"({"Result":0,"History":{"BattleEventId":1,"Rounds":[[5]]}})"}));
}

TEST_F(BattleResultFlowTest, WinSentenceCountsRoundsOfBothSides) {
    // The argument counts the rounds of both sides: 4 is told as 2, while a single one is still
    // told as 1 and not as 0.
    EXPECT_EQ(BattleWinFlow::GetWinDesc(1), "在与敌人大战了<color=#59E800FF>1</color>个回合之后，少年终于获得了胜利。");
    EXPECT_NE(BattleWinFlow::GetWinDesc(4).find(">2<"), std::string::npos);
}

TEST_F(BattleResultFlowTest, PeakLossKeepsThePlayerAndSettlesWithItsReport) {
    Blesses("[]");
    auto fight = PaidFight(6);
    ASSERT_TRUE(fight);
    // The run's halves as the peak slot keeps them.
    Gp().model()->PeakDreamlandData = Gp().model()->NormalDreamland;
    sent.clear();
    BattleLossFlow loss;
    loss.Enter(fight);
    EXPECT_TRUE(sent.empty()) << "no report as the peak loss panel opens";
    // Confirming the panel sends both the report and the end of the run.
    loss.BtnSureClick();
    ASSERT_TRUE(Last("PeakDreamlandBattleReq"));
    EXPECT_EQ((*Last("PeakDreamlandBattleReq"))["Result"], 0);
    ASSERT_TRUE(Last("EndDreamlandReq"));
    // The report goes before the end of the run.
    size_t report = 0, end = 0;
    for (size_t i = 0; i < sent.size(); ++i) {
        if (sent[i].first == "PeakDreamlandBattleReq") report = i;
        if (sent[i].first == "EndDreamlandReq") end = i;
    }
    EXPECT_LT(report, end);
}

TEST_F(BattleResultFlowTest, ConquestLossFellsWithoutReport) {
    auto fight = PaidFight(7);
    ASSERT_TRUE(fight);
    sent.clear();
    BattleLossFlow loss;
    loss.Enter(fight);
    EXPECT_TRUE(sent.empty() || Count("DreamlandBattleReq") == 0);
    // The defeat itself still counts: the player's health falls to 0.
    EXPECT_EQ(Player().GetCurHp(), 0);
}

TEST_F(BattleResultFlowTest, BackToThePeakMapOpensTheNodeAgain) {
    Blesses("[]");
    auto fight = PaidFight(6);
    ASSERT_TRUE(fight);
    // The node is first put into a finished state, so Opened at the end can only come from the
    // button.
    fight->EventData->SetState(eMapEventState::FinishSusCanClick);
    BattleLossFlow loss;
    loss.Enter(fight);
    loss.btnBackPeakClick();
    EXPECT_EQ(fight->EventData->State, eMapEventState::Opened);
    EXPECT_TRUE(Mng().OnDreaming()) << "the run goes on";
}

TEST(LoserGoldTest, FromTheOpenedCountsOfTheFirstFiveFloors) {
    struct Case {
        std::vector<int> counts;
        int gold;
    };
    // The rows fit 4, 2, 1, 1 and 1 gold per opened node on floors one to five, with at most 10,
    // 10, 10, 5 and 5 nodes counted. For 12, 3, 0 and 7 that is 40 + 6 + 0 + 5 = 51. The most
    // possible is 40 + 20 + 10 + 5 + 5 = 80, and the 99 on a sixth floor adds nothing.
    for (const Case& c : {Case{{12, 3, 0, 7}, 51}, Case{{}, 0}, Case{{1}, 4}, Case{{10, 10, 10, 5, 5, 99}, 80},
                          Case{{30, 30, 30, 30, 30}, 80}, Case{{0, 0, 0, 0, 9}, 5}}) {
        EXPECT_EQ(BattleLossFlow::GetGold(c.counts), c.gold) << ::testing::PrintToString(c.counts);
    }
}

}  // namespace
}  // namespace Velmora::Test
