/*
 * Checks how template tables are loaded from text, one file per frame, and how their rows are then
 * found by kind and id. The fixture renews the process-wide TplTool, hands it an in-memory text
 * source and a row factory, and records the callbacks. A typical test registers row classes, sets
 * texts, starts a loading, steps frames to its end and then queries. That order matters, because a
 * kind without a row class is left out of the loading and GetTplData raises for it. The last two
 * tests load the shipped tables and let the engine loop drive the frames.
 */
#include "templates/TplTool.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/Log.h"
#include "templates/TplRegister.h"
#include "templates/TplRowMemo.h"
#include "templates/TplServices.h"
#include "templates/TplSystemConfig.h"

namespace Velmora {
namespace {

// The row class most tests load. The id comes from TplData, yet it has to be listed in Fields with
// the own columns to be read from the text. A text may leave columns out, as the rows holding just
// an id do.
struct TestRow : TplData {
    int level = 0;
    std::string name;
    static const Json::FieldTable<TestRow>& Fields() {
        // Built on the first call and kept for the rest of the run, so the returned reference
        // never dangles.
        static const auto t = Json::MakeFields<TestRow>("TestRow", Json::Col("id", &TestRow::id),
                                                        Json::Col("level", &TestRow::level), Json::Col("name", &TestRow::name));
        return t;
    }
};

class TplToolTest : public ::testing::Test {
protected:
    // The instance and the service hooks outlive a single test, so both are reset before the new
    // source and factory are set. Tests register row classes after this point, which works because
    // the tool keeps the factory's address and not a copy.
    void SetUp() override {
        TplTool::ResetInstance();
        ResetTplServices();
        source = std::make_shared<TplMemoryTextSource>();
        Tool().SetTextSource(source);
        Tool().SetFactory(&factory);
    }
    // Runs before the fixture's members are destroyed, so the instance that points at factory and
    // holds callbacks into this fixture is dropped while both still exist.
    void TearDown() override { TplTool::ResetInstance(); }
    static TplTool& Tool() { return TplTool::Instance(); }

    // Both callbacks add to the fixture's records and never clear them. A test that loads twice
    // therefore sees finished reach 2, and has to clear progress itself to see the second run
    // alone.
    void Start() {
        Tool().StartLoading([this](float p) { progress.push_back(p); }, [this] { ++finished; });
    }
    // Steps frames until the loading ends; returns the number of frames.
    int RunToEnd() {
        int frames = 0;
        // The cap turns a loading that never ends into a failed expectation instead of a hang. The
        // largest loading here takes 109 frames, far below 1000.
        while (Tool().isLoading() && frames < 1000) {
            Tool().Update();
            ++frames;
        }
        return frames;
    }

    TplRowFactory factory;
    // Shared with the tool, so a test can replace a text or read the counter after the source was
    // handed over.
    std::shared_ptr<TplMemoryTextSource> source;
    std::vector<float> progress;
    int finished = 0;
};

// Callers may hold the reference from TplHooks for long, so a reset has to assign the defaults
// into the same object. If it made a new one, kept would go on answering "<a>".
TEST(TplServicesTest, AResetPutsTheDefaultsBackIntoTheObjectCallersKeep) {
    TplServices& kept = TplHooks();
    kept.GetText = [](std::string_view t) { return "<" + std::string(t) + ">"; };
    kept.IsMpSide = [](const BattleActorCtr*) { return true; };
    EXPECT_EQ(TplText("a"), "<a>");
    ResetTplServices();
    EXPECT_EQ(&TplHooks(), &kept);
    EXPECT_EQ(kept.GetText("a"), "a");
    EXPECT_FALSE(kept.IsMpSide(nullptr));
}

// A path is "tpl_" plus the kind's file name, and a kind without a file gives the bare prefix. The
// file name can't be worked out from the enumerator: Tutorial_GuMu reads tpl_tutorial_shandong.
TEST_F(TplToolTest, PathAndKindNames) {
    EXPECT_EQ(TplTool::GetTplPath(eTplType::HeroInfo), "tpl_hero");
    EXPECT_EQ(TplTool::GetTplPath(eTplType::Tutorial_GuMu), "tpl_tutorial_shandong");
    EXPECT_EQ(TplTool::GetTplPath(eTplType::newbee_task_reward), "tpl_newbee_task_awards");
    EXPECT_EQ(TplTool::GetTplPath(eTplType::Extra_Effetc), "tpl_extra_effect");
    EXPECT_EQ(TplTool::GetTplPath(eTplType::None), "tpl_");
    EXPECT_EQ(TplTool::GetTplPath(eTplType::Tutorial_Robot), "tpl_");
    EXPECT_EQ(TplKindName(eTplType::Stroy), "Stroy");
    EXPECT_EQ(TplRowClassName(eTplType::RuneDreamlandLoot), "TplFactionDreamlandLoot");
    EXPECT_EQ(TplLoadOrder().front(), eTplType::MapEvent);
    EXPECT_EQ(TplLoadOrder().back(), eTplType::NpcCardsDesc);
}

// Checks both directions: the order has no duplicates and no kind without a file, and a kind that
// has a file is in the order. Adding a kind with a file but forgetting the order fails here.
TEST_F(TplToolTest, LoadOrderHoldsEveryKindWithAFileOnce) {
    std::set<int> seen;
    for (eTplType k : TplLoadOrder()) {
        EXPECT_TRUE(seen.insert(static_cast<int>(k)).second) << TplKindName(k);
        EXPECT_FALSE(TplFileName(k).empty()) << TplKindName(k);
    }
    std::set<std::string> files;
    for (int v = 0; v < kTplKindCount; ++v) {
        eTplType k = static_cast<eTplType>(v);
        // A value without a name is printed as its number, as 111 is below, so a name equal to the
        // number means the kind has none.
        EXPECT_NE(TplKindName(k), std::to_string(v));
        if (!TplFileName(k).empty()) {
            EXPECT_TRUE(seen.count(v)) << v;
            // Two kinds that share one file name would fail this insert.
            EXPECT_TRUE(files.insert(std::string(TplFileName(k))).second) << TplFileName(k);
        }
    }
    EXPECT_FALSE(seen.count(0));
    EXPECT_FALSE(seen.count(52));
    EXPECT_EQ(TplKindName(static_cast<eTplType>(111)), "111");
}

TEST_F(TplToolTest, LoadsOneFilePerFrameWithProgress) {
    for (eTplType k : {eTplType::HeroInfo, eTplType::CardInfo, eTplType::Buff}) {
        factory.Register<TestRow>(k);
        // The pieces join to a one-row array such as [{"id":1,"name":"HeroInfo"}], so the name
        // shows later which file a row came from.
        source->Set(TplTool::GetTplPath(k), R"([{"id":1,"name":")" + TplKindName(k) + R"("}])");
    }
    Start();
    EXPECT_EQ(source->Reads(), 1);  // the first file is taken in the start frame
    EXPECT_TRUE(Tool().isLoading());
    // Counts the kinds with a registered row class, not the whole load order.
    EXPECT_EQ(Tool().maxLength(), 3);
    EXPECT_TRUE(progress.empty());

    Tool().Update();
    // A file taken in one frame is parsed in the next. The start takes file 1, this update parses
    // it, reports 1/3 and takes file 2, and so on, so three files need three updates after the
    // start.
    EXPECT_EQ(progress, (std::vector<float>{1.0f / 3}));
    EXPECT_EQ(finished, 0);
    Tool().Update();
    Tool().Update();  // the last parse and the finish share a frame
    EXPECT_EQ(progress, (std::vector<float>{1.0f / 3, 2.0f / 3, 1.0f}));
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(Tool().loadFinsh());
    EXPECT_FALSE(Tool().isLoading());
    EXPECT_EQ(source->Reads(), 3);

    auto hero = TplTool::GetTpl<TestRow>(eTplType::HeroInfo, 1);
    ASSERT_TRUE(hero);
    EXPECT_EQ(hero->name, "HeroInfo");
    // files are read in load order: card (3) before buff (20)
    EXPECT_EQ(TplTool::GetTpl<TestRow>(eTplType::Buff, 1)->name, "Buff");

    // Loaded: a new StartLoading finishes at once without reading or progress.
    progress.clear();
    // The finish callback runs inside StartLoading here, before any Update, so a caller must be
    // ready for it at once.
    Start();
    EXPECT_EQ(finished, 2);
    EXPECT_TRUE(progress.empty());
    EXPECT_EQ(source->Reads(), 3);
}

TEST_F(TplToolTest, FullLoadOrderRunsProgressToOne) {
    for (eTplType k : TplLoadOrder()) {
        factory.Register<TestRow>(k);
        source->Set(TplTool::GetTplPath(k), "[]");
    }
    Start();
    // With a row class for every kind in the order, the total is the length of the order. It
    // changes when a kind with a file is added or removed.
    EXPECT_EQ(Tool().maxLength(), 109);
    EXPECT_EQ(RunToEnd(), 109);
    ASSERT_EQ(progress.size(), 109u);
    EXPECT_EQ(progress.front(), 1.0f / 109);
    EXPECT_EQ(progress.back(), 1.0f);
    EXPECT_EQ(finished, 1);

    // Clearing also drops the finished state. Without that, the next Start would finish at once,
    // as it does for tables already loaded, and read nothing.
    Tool().ClearInfo();
    EXPECT_FALSE(Tool().loadFinsh());
    EXPECT_EQ(Tool().maxLength(), 0);
    progress.clear();
    Start();
    EXPECT_EQ(RunToEnd(), 109);
    EXPECT_EQ(progress.size(), 109u);
    // The count of parsed files restarts too; if it carried over, the first report would be
    // 110/109.
    EXPECT_EQ(progress.front(), 1.0f / 109);
    EXPECT_EQ(finished, 2);
}

TEST_F(TplToolTest, SecondStartWhileLoadingOnlyReplacesCallbacks) {
    factory.Register<TestRow>(eTplType::HeroInfo);
    factory.Register<TestRow>(eTplType::CardInfo);
    source->Set("tpl_hero", "[]");
    source->Set("tpl_card", "[]");
    int first = 0, second = 0;
    std::vector<float> secondProgress;
    Tool().StartLoading([](float) {}, [&] { ++first; });
    // Takes over both callbacks of the running loading without restarting it. The first finish
    // callback is never called, and the two files are still read once.
    Tool().StartLoading([&](float p) { secondProgress.push_back(p); }, [&] { ++second; });
    EXPECT_EQ(Tool().maxLength(), 2);
    EXPECT_EQ(RunToEnd(), 2);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(secondProgress, (std::vector<float>{0.5f, 1.0f}));
    EXPECT_EQ(source->Reads(), 2);
}

TEST_F(TplToolTest, ClearDuringALoadingThenStartReadsEverythingAgain) {
    factory.Register<TestRow>(eTplType::HeroInfo);
    factory.Register<TestRow>(eTplType::CardInfo);
    source->Set("tpl_hero", R"([{"id":1}])");
    source->Set("tpl_card", R"([{"id":2}])");
    Start();
    Tool().Update();  // hero read, card taken
    // The card text is already taken but not yet parsed at this point, and must not reach the new
    // loading. Otherwise progress would hold an extra entry or the card kind would be filled
    // twice.
    Tool().ClearInfo();
    progress.clear();
    Start();
    EXPECT_EQ(Tool().maxLength(), 2);
    RunToEnd();
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(progress, (std::vector<float>{0.5f, 1.0f}));
    EXPECT_TRUE(Tool().GetTplData(eTplType::HeroInfo, 1));
    EXPECT_TRUE(Tool().GetTplData(eTplType::CardInfo, 2));
    // Two reads before the clear and two after it; nothing taken earlier is used again.
    EXPECT_EQ(source->Reads(), 4);
}

TEST_F(TplToolTest, MissingFileLogsAndLoadingFinishes) {
    Engine::LogCapture log;
    factory.Register<TestRow>(eTplType::HeroInfo);
    factory.Register<TestRow>(eTplType::CardInfo);
    source->Set("tpl_card", R"([{"id":4}])");
    Start();
    RunToEnd();
    EXPECT_EQ(finished, 1);
    // The missing file still counts as a step, so progress reaches its end and the finish callback
    // comes.
    EXPECT_EQ(progress.size(), 2u);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "加载:tpl_hero错误"));
    EXPECT_EQ(Tool().MissingCount(), 1);
    EXPECT_EQ(Tool().GetTplData(eTplType::HeroInfo, 1), nullptr);
    // The kind stays registered with an empty list, so lookups answer null instead of raising as
    // they do for an unknown kind.
    EXPECT_TRUE(Tool().GetTplDatas(eTplType::HeroInfo)->empty());
    EXPECT_TRUE(Tool().GetTplData(eTplType::CardInfo, 4));
}

TEST_F(TplToolTest, FileThatIsNotAnArrayLeavesKindEmpty) {
    Engine::LogCapture log;
    factory.Register<TestRow>(eTplType::HeroInfo);
    factory.Register<TestRow>(eTplType::CardInfo);
    source->Set("tpl_hero", R"({"id":1})");
    // The first row is complete, but the text breaks off in the second. The whole file is refused,
    // so no partial table appears.
    source->Set("tpl_card", R"([{"id":1}, {"id":2)");
    Start();
    RunToEnd();
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(Tool().GetTplDatas(eTplType::HeroInfo)->empty());
    EXPECT_TRUE(Tool().GetTplDatas(eTplType::CardInfo)->empty());
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "tpl_hero: expected a JSON array"));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "tpl_card: text is not valid JSON"));
}

TEST_F(TplToolTest, DoubleLoadLogsAndKeepsFirstHolder) {
    Engine::LogCapture log;
    factory.Register<TestRow>(eTplType::HeroInfo);
    source->Set("tpl_hero", R"([{"id":1}])");
    Start();
    // The list holder exists from the start frame on, before its file is parsed.
    auto first = Tool().GetTplList(eTplType::HeroInfo);
    Tool().LoadTpl(eTplType::HeroInfo);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "已经加载过: HeroInfo的tpl数据了"));
    EXPECT_EQ(Tool().GetTplList(eTplType::HeroInfo), first);
    // The refused second load adds no step to the running loading.
    EXPECT_EQ(Tool().maxLength(), 1);
}

TEST_F(TplToolTest, UnregisteredKindRaises) {
    // Before any loading GetTplDatas answers null, while GetTplList raises in the same state. Once
    // a registry exists, GetTplDatas raises for unknown kinds too.
    EXPECT_EQ(Tool().GetTplDatas(eTplType::HeroInfo), nullptr);  // no registry yet
    try {
        Tool().GetTplList(eTplType::HeroInfo);
        FAIL();
    } catch (const TplNotLoadedError& e) {
        EXPECT_STREQ(e.what(), "没有加载过: HeroInfo 类型的tpl数据");
    }
    factory.Register<TestRow>(eTplType::HeroInfo);
    source->Set("tpl_hero", "[]");
    Start();
    RunToEnd();
    EXPECT_THROW(Tool().GetTplDatas(eTplType::None), TplNotLoadedError);
    EXPECT_THROW(Tool().GetTplData(eTplType::Tutorial_Robot, 1), TplNotLoadedError);
    EXPECT_THROW(Tool().GetTplData(eTplType::CardInfo, 1), TplNotLoadedError);  // no row class
}

TEST_F(TplToolTest, IdCacheAndSharedList) {
    factory.Register<TestRow>(eTplType::HeroInfo);
    // Id 2 appears twice on purpose: the first row in file order, "a", has to win.
    source->Set("tpl_hero", R"([{"id":2,"name":"a"},{"id":1,"name":"b"},{"id":2,"name":"c"}])");
    Start();
    RunToEnd();
    EXPECT_EQ(TplTool::GetTpl<TestRow>(eTplType::HeroInfo, 2)->name, "a");
    EXPECT_EQ(TplTool::GetTpl<TestRow>(eTplType::HeroInfo, 2)->name, "a");
    EXPECT_EQ(TplTool::GetTpl<TestRow>(eTplType::HeroInfo, 9), nullptr);
    auto list = Tool().GetTplDatas(eTplType::HeroInfo);
    ASSERT_EQ(list->size(), 3u);
    EXPECT_EQ(Tool().GetTplDatas(eTplType::HeroInfo), list);  // the same list object
    // The list is handed out without a copy, so a caller that sorts it changes the order for
    // everyone. It now reads c, b, a, and a fresh scan for id 2 would find "c".
    std::reverse(list->begin(), list->end());
    EXPECT_EQ(std::static_pointer_cast<const TestRow>((*Tool().GetTplDatas(eTplType::HeroInfo))[0])->name, "c");
    EXPECT_EQ(TplTool::GetTpl<TestRow>(eTplType::HeroInfo, 2)->name, "a");  // ids scan file order
    // A cached miss stays a miss.
    list->push_back(std::make_shared<TestRow>([] { TestRow r; r.id = 9; return r; }()));
    // Id 9 was asked for before the row was added, and that miss is remembered. Rows added to the
    // list by hand are therefore not found by an id already asked for.
    EXPECT_EQ(TplTool::GetTpl<TestRow>(eTplType::HeroInfo, 9), nullptr);
}

// A row class below TestRow, and one beside it.
struct TestRowBelow : TestRow {
    // Lets the test tell that a pointer gained through TestRow still leads to the whole derived
    // object.
    int extra = 7;
};
// Has the same base as TestRow but is no TestRow, so a cast between the two must give null even
// though both have an id.
struct TestRowBeside : TplData {
    static const Json::FieldTable<TestRowBeside>& Fields() {
        static const auto t = Json::MakeFields<TestRowBeside>("TestRowBeside", Json::Col("id", &TestRowBeside::id));
        return t;
    }
};

// Takes dynamic_cast as the measure for TplRowAs, in its raw pointer, shared pointer and moved
// shared pointer forms.
TEST(TplRowAsTest, AnswersAsACastDownTheClassTreeDoes) {
    struct Case {
        const char* what;
        TplDataPtr row;
        bool isTestRow;
    };
    const Case cases[] = {
        {"the class itself", std::make_shared<TestRow>(), true},
        {"a class below it", std::make_shared<TestRowBelow>(), true},
        {"a class beside it", std::make_shared<TestRowBeside>(), false},
        {"the base class", std::make_shared<TplData>(), false},
        {"no row", nullptr, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto* cast = dynamic_cast<const TestRow*>(c.row.get());
        EXPECT_EQ(TplRowAs<TestRow>(c.row.get()), cast);
        const auto held = TplRowAs<TestRow>(c.row);
        EXPECT_EQ(held.get(), cast);
        // Checks the measure itself against the table; without it, two casts wrong in the same way
        // would pass.
        EXPECT_EQ(cast != nullptr, c.isTestRow);
        if (held) {
            EXPECT_EQ(held.use_count(), c.row.use_count());  // shares the row's count
        }
        // Moves from a copy, so the row in the table stays alive and cast still points at a living
        // object.
        TplDataPtr moved = c.row;
        EXPECT_EQ(TplRowAs<TestRow>(std::move(moved)).get(), cast);
    }
    const TplDataPtr below = std::make_shared<TestRowBelow>();
    EXPECT_EQ(static_cast<const TestRowBelow*>(TplRowAs<TestRow>(below.get()))->extra, 7);
}

TEST_F(TplToolTest, PointerLookupGivesTheHeldRowAndRaisesLikeTheCountedOne) {
    // Raises even before the first loading, where GetTplDatas answers null.
    EXPECT_THROW(TplTool::GetTplPtr<TestRow>(eTplType::HeroInfo, 1), TplNotLoadedError);
    factory.Register<TestRow>(eTplType::HeroInfo);
    factory.Register<TestRowBeside>(eTplType::Buff);
    source->Set("tpl_hero", R"([{"id":2,"name":"a"},{"id":1,"name":"b"}])");
    source->Set("tpl_buff", R"([{"id":1}])");
    Start();
    RunToEnd();
    // Ids 1 and 2 are held and 9 is not, so the loop compares addresses for hits and null for the
    // miss. The raw pointer does not keep its row alive, unlike the counted one.
    for (int id : {1, 2, 9}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(TplTool::GetTplPtr<TestRow>(eTplType::HeroInfo, id), TplTool::GetTpl<TestRow>(eTplType::HeroInfo, id).get());
        EXPECT_EQ(Tool().GetTplRow(eTplType::HeroInfo, id), Tool().GetTplData(eTplType::HeroInfo, id).get());
    }
    EXPECT_EQ(TplTool::GetTplPtr<TestRow>(eTplType::HeroInfo, 2)->name, "a");
    // Shows that the row exists, so the nulls below come from its class and not from a missing id.
    ASSERT_NE(Tool().GetTplRow(eTplType::Buff, 1), nullptr);
    EXPECT_EQ(TplTool::GetTplPtr<TestRow>(eTplType::Buff, 1), nullptr);  // a row of another class
    EXPECT_EQ(TplTool::GetTpl<TestRow>(eTplType::Buff, 1), nullptr);
    EXPECT_THROW(Tool().GetTplRow(eTplType::CardInfo, 1), TplNotLoadedError);
    // Cleared, every lookup answers as for a kind never loaded; loaded again, they find the new rows.
    Tool().ClearInfo();
    EXPECT_FALSE(Tool().HasKind(eTplType::HeroInfo));
    EXPECT_THROW(Tool().GetTplRow(eTplType::HeroInfo, 2), TplNotLoadedError);
    EXPECT_THROW(Tool().GetTplData(eTplType::HeroInfo, 2), TplNotLoadedError);
    EXPECT_THROW(Tool().GetTplList(eTplType::HeroInfo), TplNotLoadedError);
    // FindTpl answers null where the other lookups raise, which suits callers that can run before
    // the tables are loaded.
    EXPECT_EQ(TplTool::FindTpl<TestRow>(eTplType::HeroInfo, 2), nullptr);
    source->Set("tpl_hero", R"([{"id":2,"name":"again"}])");
    Start();
    RunToEnd();
    EXPECT_TRUE(Tool().HasKind(eTplType::HeroInfo));
    EXPECT_EQ(TplTool::GetTplPtr<TestRow>(eTplType::HeroInfo, 2)->name, "again");
    EXPECT_EQ(TplTool::FindTpl<TestRow>(eTplType::HeroInfo, 2)->name, "again");
}

// A memo keeps rows between calls, so it has to notice whenever the registry under it changes. The
// steps cover a clear, a reload, one added kind and a new instance; after each, a stale row or a
// stale miss would differ from FindTpl.
TEST_F(TplToolTest, RememberedRowsAnswerAsTheRegistryDoesAfterEachChange) {
    TplRowMemo<TestRow> heroes(eTplType::HeroInfo);
    TplRowMemo<TestRow> decks(eTplType::NpcDeck);
    // Turns a missing row into "-", so hits and misses compare as plain strings.
    auto name = [](const std::shared_ptr<const TestRow>& r) { return r ? r->name : std::string("-"); };
    // At every step both memos answer ids 1 and 2 as FindTpl does at that step.
    auto same = [&](const char* step) {
        for (int id : {1, 2}) {
            EXPECT_EQ(name(heroes.Find(id)), name(TplTool::FindTpl<TestRow>(eTplType::HeroInfo, id))) << step << " " << id;
            EXPECT_EQ(name(decks.Find(id)), name(TplTool::FindTpl<TestRow>(eTplType::NpcDeck, id))) << step << " " << id;
        }
    };
    same("no registry");
    factory.Register<TestRow>(eTplType::HeroInfo);
    source->Set("tpl_hero", R"([{"id":1,"name":"a"}])");
    Start();
    RunToEnd();
    same("loaded");
    EXPECT_EQ(name(heroes.Find(1)), "a");
    Tool().ClearInfo();
    same("cleared");
    EXPECT_EQ(heroes.Find(1), nullptr);
    source->Set("tpl_hero", R"([{"id":1,"name":"b"},{"id":2,"name":"c"}])");
    Start();
    RunToEnd();
    same("loaded again");
    EXPECT_EQ(name(heroes.Find(2)), "c");
    // A kind asked while missing, then registered on its own.
    factory.Register<TestRow>(eTplType::NpcDeck);
    source->Set("tpl_npc_deck", R"([{"id":2,"name":"deck"}])");
    // Adds one kind without a clear. The memo asked for this kind in every step before and found
    // nothing, so a remembered miss must give way here.
    Tool().LoadTpl(eTplType::NpcDeck);
    RunToEnd();
    same("kind added");
    EXPECT_EQ(name(decks.Find(2)), "deck");
    TplTool::ResetInstance();
    same("instance reset");
    EXPECT_EQ(heroes.Find(1), nullptr);
    // A new instance starts without the source and factory, so both are set again before loading.
    Tool().SetTextSource(source);
    Tool().SetFactory(&factory);
    source->Set("tpl_hero", R"([{"id":1,"name":"d"}])");
    Start();
    RunToEnd();
    same("new instance");
    EXPECT_EQ(name(heroes.Find(1)), "d");
}

TEST_F(TplToolTest, RowsOutliveAClear) {
    factory.Register<TestRow>(eTplType::HeroInfo);
    source->Set("tpl_hero", R"([{"id":1,"name":"old"}])");
    Start();
    RunToEnd();
    // The shared pointer keeps the old row alive through the clear. The reload makes a new row and
    // does not write into the held one, so kept still reads "old".
    auto kept = TplTool::GetTpl<TestRow>(eTplType::HeroInfo, 1);
    Tool().ClearInfo();
    EXPECT_THROW(Tool().GetTplData(eTplType::HeroInfo, 1), TplNotLoadedError);
    source->Set("tpl_hero", R"([{"id":1,"name":"new"}])");
    Start();
    RunToEnd();
    EXPECT_EQ(kept->name, "old");
    EXPECT_EQ(TplTool::GetTpl<TestRow>(eTplType::HeroInfo, 1)->name, "new");
}

TEST_F(TplToolTest, GetRealDataPicksRowBelowFirstGreaterLevel) {
    factory.Register<TestRow>(eTplType::NpcDeck);
    source->Set("tpl_npc_deck", R"([{"id":1,"level":1},{"id":2,"level":5},{"id":3,"level":10}])");
    Start();
    RunToEnd();
    auto holder = Tool().GetHolder<TestRow>(eTplType::NpcDeck);
    ASSERT_TRUE(holder);
    // With levels 1, 5 and 10, a query of 7 finds 10 as the first greater level and answers the
    // row before it, 5. A query of 0 has no row before the first greater one and gets the first
    // row; 12 has no greater one and gets the last.
    const std::pair<int, int> cases[] = {{0, 1}, {1, 1}, {5, 5}, {7, 5}, {10, 10}, {12, 10}};
    for (auto [query, level] : cases) EXPECT_EQ(holder->GetRealData(query)->level, level) << query;
}

TEST_F(TplToolTest, SystemConfigLookupCachesHitsOnly) {
    factory.Register<TplSystemConfig>(eTplType::SystemConfig);
    source->Set("tpl_system_config", R"([{"id":1,"key":"k","value":"first"},{"id":2,"key":"k","value":"second"},
        {"id":3,"key":"taoFaNextStageOpenTime","value":"0"},{"id":4,"key":"taoFaProfessionTime","value":"2"},
        {"id":5,"key":"zhouNianAwankeningHerolist","value":"[12,40]"},
        {"id":6,"key":"yuXiaoGuBen","value":"a[value1]b[value2]"},{"id":7,"value":"nokey"}])");
    Start();
    RunToEnd();
    EXPECT_EQ(TplSystemConfig::GetConfig("k")->value, "first");
    EXPECT_EQ(TplSystemConfig::GetConfig("K"), nullptr);  // letter case counts
    auto list = Tool().GetTplDatas(eTplType::SystemConfig);
    // The row with value "second" now comes first among those with key "k", so a new scan would
    // answer it.
    std::reverse(list->begin(), list->end());
    EXPECT_EQ(TplSystemConfig::GetConfig("k")->value, "first");  // cached hit
    EXPECT_EQ(TplSystemConfig::GetConfig("late"), nullptr);
    auto late = std::make_shared<TplSystemConfig>();
    late->key = "late";
    late->value = "v";
    list->push_back(late);
    // Differs from the id lookup, where a miss is remembered: here a row added later is found.
    EXPECT_EQ(TplSystemConfig::GetConfig("late"), late);  // the miss was not cached
    EXPECT_EQ(TplSystemConfig::GetConfig(""), nullptr);  // a row without a key never matches
    // The stored value is 0, yet the answer is 1.
    EXPECT_EQ(TplSystemConfig::GeOpenAllSecond(), 1);
    // The stored value is in hours: 2 * 3600 = 7200.
    EXPECT_EQ(TplSystemConfig::GetRefreshAllSecond(), 7200);
    EXPECT_TRUE(TplSystemConfig::IsHeroInSeniorList(12));
    EXPECT_TRUE(TplSystemConfig::IsHeroInSeniorList(40));
    // List entries are compared whole, so 4 does not match the start of 40.
    EXPECT_FALSE(TplSystemConfig::IsHeroInSeniorList(4));
    // The name is joined to "yuXiao" to form the key, then 5 and 30 replace the two markers in
    // "a[value1]b[value2]".
    EXPECT_EQ(TplSystemConfig::GetYuXiaoDesc("GuBen", 5, 30), "a5b30");
    EXPECT_EQ(TplSystemConfig::HoursToSeconds("2"), 7200);
    EXPECT_EQ(TplSystemConfig::HoursToSeconds(" 2"), std::nullopt);
    EXPECT_EQ(TplSystemConfig::SplitList("12,40"), (std::vector<std::string>{"12", "40"}));
}

}  // namespace
}  // namespace Velmora

namespace Velmora {
namespace {

TEST(TplToolContent, ShippedCoreTablesLoadWithoutErrors) {
    Engine::LogCapture log;
    TplTool::ResetInstance();
    TplRowFactory core;
    RegisterTplRowsCore(core);
    TplTool& tool = TplTool::Instance();
    tool.SetFactory(&core);
    tool.SetTextSource(std::make_shared<TplFolderTextSource>(std::string(VELMORA_CONTENT_DIR) + "/bundles/unlesslogin/tpl"));
    bool done = false;
    // No progress callback is given; the finish callback alone ends the loop below.
    tool.StartLoading(nullptr, [&] { done = true; });
    // One file is parsed per update, so 200 leaves room for the whole load order of 109.
    for (int i = 0; i < 200 && !done; ++i) tool.Update();
    EXPECT_TRUE(done);
    EXPECT_EQ(tool.MissingCount(), 0);
    EXPECT_EQ(log.CountAtLeast(Engine::LogLevel::Warning), 0u);
    for (const auto& line : log.Texts(Engine::LogLevel::Warning)) ADD_FAILURE() << line;
    // Tables that were all empty would load without a warning as well, so one real table has to
    // hold rows.
    EXPECT_FALSE(tool.GetTplDatas(eTplType::HeroInfo)->empty());
    // Drops the instance before core, whose address it holds, goes out of scope.
    TplTool::ResetInstance();
}

}  // namespace
}  // namespace Velmora

#include "engine/Loop.h"

namespace Velmora {
namespace {

// No test code calls Update here: once attached, the tool advances with each engine step. The
// counts match those of the direct updates, with one read at the start and one parse per step.
TEST(TplToolFrames, LoadsOneFilePerEngineFrame) {
    Engine::World::Reset();
    TplTool::ResetInstance();
    TplRowFactory factory;
    factory.Register<TestRow>(eTplType::HeroInfo);
    factory.Register<TestRow>(eTplType::CardInfo);
    auto source = std::make_shared<TplMemoryTextSource>();
    source->Set("tpl_hero", "[]");
    source->Set("tpl_card", "[]");
    TplTool& tool = TplTool::Instance();
    tool.SetFactory(&factory);
    tool.SetTextSource(source);
    tool.AttachToFrameLoop();
    Engine::Loop::Step(1.0f / 30);
    std::vector<float> progress;
    int finished = 0;
    tool.StartLoading([&](float p) { progress.push_back(p); }, [&] { ++finished; });
    EXPECT_EQ(source->Reads(), 1);
    Engine::Loop::Step(1.0f / 30);
    EXPECT_EQ(progress, std::vector<float>{0.5f});
    EXPECT_EQ(finished, 0);
    Engine::Loop::Step(1.0f / 30);
    EXPECT_EQ(progress, (std::vector<float>{0.5f, 1.0f}));
    EXPECT_EQ(finished, 1);
    TplTool::ResetInstance();
    // A hook left behind would run here on an instance that no longer exists.
    Engine::Loop::Step(1.0f / 30);  // the hook is gone with the instance
    Engine::World::Reset();
}

}  // namespace
}  // namespace Velmora
