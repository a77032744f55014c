// The main game scene: its loading sequence, the pushes of holdings, the run gates.
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

#include "DreamMapTestKit.h"
#include "engine/Http.h"
#include "engine/Time.h"
#include "player/GameHeroModel.h"
#include "support/LoopbackHttpServer.h"
#include "core/QEventSingleton.h"
#include "run/GameMng.h"

namespace Velmora::Test {
namespace {

using Lines = std::vector<std::string>;

// Drives the game scene singleton through its entry, its push handlers and its run gates, and
// compares what comes out. The recording view turns view calls into lines of text and keeps the
// callbacks it is handed, so a test can press a button later. The fixture adds two more records,
// the scenes asked for and the bus events heard. A test pushes a parsed body or calls a method,
// then checks these records against the player data. The singleton, the hooks and the bus outlive
// a single test, so the fixture installs its view before a test and takes it away afterwards.
class RecordingGameView : public IGameView {
public:
    std::vector<std::string> calls;
    std::function<void()> bought;
    // Confirm and notice share this slot, so the latest dialog's callback replaces the one before
    // it.
    std::function<void()> ok;
    std::function<void(int)> picked;
    int maxFloor = 0;
    void OpenHome() override { calls.push_back("home"); }
    void ShowToast(const std::string& t) override { calls.push_back("toast " + t); }
    void ShowReward(const Json::Value& items, const Json::Value& maps, const Json::Value& equips,
                    const Json::Value& avatars) override {
        calls.push_back("reward " + items.dump() + " " + maps.dump() + " " + equips.dump() + " " + avatars.dump());
    }
    void ShowGoods(const std::vector<std::shared_ptr<JsonItemModel>>& goods) override {
        std::string line = "goods";
        for (const auto& g : goods) line += " " + std::to_string(g->Tid);
        calls.push_back(line);
    }
    // The run data is ignored; only the continuation is kept, which stands for the player having
    // bought energy.
    void ShowApLess(std::shared_ptr<IDreamData>, std::function<void()> b) override {
        calls.push_back("apless");
        bought = std::move(b);
    }
    void ShowConfirm(const std::string& text, const std::string&, const std::string&, std::function<void()> o) override {
        calls.push_back("confirm " + text);
        ok = std::move(o);
    }
    void ShowNotice(const std::string& text, const std::string& button, std::function<void()> a) override {
        calls.push_back("notice " + text + " [" + button + "]");
        ok = std::move(a);
    }
    void OpenNewbeeTaskAfterTeach() override { calls.push_back("newbee tasks"); }
    void MailArrived() override { calls.push_back("mail"); }
    void TrackProgressStep(int progress) override { calls.push_back("step " + std::to_string(progress)); }
    void ResumeModeSelect(const GameData& d) override { calls.push_back("modes " + std::to_string(d.dreamid)); }
    void OpenFloorPicker(int m, std::function<void(int)> p) override {
        calls.push_back("floors");
        // The highest floor offered and the choice callback are kept apart from the log line,
        // which is a plain "floors" whatever the limit is.
        maxFloor = m;
        picked = std::move(p);
    }
};

class GameMngTest : public RunCtlFixture {
protected:
    // The base fixture comes first because the view and the hooks are laid over what it prepares.
    // The EnterScene hook replaces the real scene change with a record, so a passed gate shows up
    // as one more entry in `entered`. Only the four events named here reach `bus`; another event
    // fired by a handler goes unseen by these tests.
    void SetUp() override {
        RunCtlFixture::SetUp();
        view = std::make_shared<RecordingGameView>();
        GameMng::Instance().SetView(view);
        GameMngHooks().EnterScene = [this](eSceneType t, SceneDataPtr d) { entered.emplace_back(t, std::move(d)); };
        for (const char* name : {"DiamondUpdate", "YuanbaoUpdate", "reelUpdate", "UpdateEvents"})
            QEventSingleton::Instance().AddEvent(name, EventAction::Make(this, name, [this, name] { bus.push_back(name); }));
    }
    // The view goes before the base fixture is torn down, so the singleton does not keep a view
    // that belongs to a finished test.
    void TearDown() override {
        GameMng::Instance().SetView(nullptr);
        RunCtlFixture::TearDown();
    }
    std::shared_ptr<RecordingGameView> view;
    std::vector<std::pair<eSceneType, SceneDataPtr>> entered;
    std::vector<std::string> bus;
};

// The loading bar must pass exactly through 0, 0.5, 0.75 and 1, and the home screen opens once.
// The second entry guards the push registration: if it were repeated, the handler count would
// grow.
TEST_F(GameMngTest, EntryDrivesTheBarOpensHomeAndRegistersThePushesOnce) {
    // Both records are emptied first, so that the exact comparison of the bar and the handler
    // count cover this entry alone.
    loading->values.clear();
    handlers.clear();
    GameMng::Instance().Enter(nullptr);
    EXPECT_EQ(loading->values, (std::vector<float>{0.0f, 0.5f, 0.75f, 1.0f}));
    EXPECT_EQ(view->calls, (std::vector<std::string>{"home"}));
    EXPECT_TRUE(Last("GetDailyDreamlandReq"));
    EXPECT_TRUE(Last("GetSteleReq"));
    const size_t registered = handlers.size();
    // At least as many handlers as table rows are asked for, not exactly as many, which leaves
    // room for handlers registered from elsewhere.
    EXPECT_GE(registered, GameMng::PushTable().size());
    GameMng::Instance().Enter(nullptr);
    EXPECT_EQ(handlers.size(), registered) << "a second entry registers nothing again";
}

TEST_F(GameMngTest, PushesChangeThePlayerDataAndAnnounceIt) {
    // The sign-in and exchange rows further down read their result from the Events of this config,
    // so it has to exist before the rows run.
    Gp().model()->ServerConfig = std::make_shared<ConfigModel>();
    Gp().model()->Gold = 100, Gp().model()->Diamond = 10, Gp().model()->Yuanbao = 1;
    struct Row {
        const char* name;
        const char* body;
        std::function<void()> check;
        std::vector<std::string> events;
    };
    auto& p = *Gp().model();
    // The rows share one player and run in order, so later numbers build on earlier ones. Gold
    // goes 100 - 50 = 50, and the body with text instead of a number leaves it at 50. Item 9 goes
    // to 2 and then to 1, and the map added by one row is gone after the next. A null inside a
    // list of runes is skipped: the popup names 62002 and 62003 only. Moving or inserting a row
    // means checking the expectations after it.
    const std::vector<Row> rows = {
        {"ChangeGoldRes", R"({"Gold": -50})", [&] { EXPECT_EQ(p.Gold, 50); }, {}},
        {"ChangeGoldRes", R"({"Gold": "lots"})", [&] { EXPECT_EQ(p.Gold, 50); }, {}},
        {"ChangeDiamondRes", R"({"Diamond": 5})", [&] { EXPECT_EQ(p.Diamond, 15); }, {"DiamondUpdate"}},
        {"ChangeYuanbaoRes", R"({"Yuanbao": 3})", [&] { EXPECT_EQ(p.Yuanbao, 4); }, {"YuanbaoUpdate"}},
        {"ChangeAPRes", R"({"AP": {"Num": 7, "MaxNum": 60}})",
         [&] {
             EXPECT_EQ(p.Ap->Num, 7);
             EXPECT_EQ(Mng().changeAp, -3);
         },
         {}},
        {"AddItemsRes", R"({"Items": [{"Tid": 9, "Num": 2}]})", [&] { EXPECT_EQ(Gp().GetGoodNum(9), 2); }, {}},
        {"RemoveItemsRes", R"({"Items": [{"Tid": 9, "Num": 1}]})", [&] { EXPECT_EQ(Gp().GetGoodNum(9), 1); }, {}},
        {"AddMapsRes", R"({"Maps": [{"Tid": 101, "Num": 1, "Star": 2}]})", [&] { EXPECT_EQ(p.Maps.size(), 1u); }, {}},
        {"RemoveMapsRes", R"({"NewMaps": []})", [&] { EXPECT_TRUE(p.Maps.empty()); }, {}},
        {"DefeatBossRes", R"({"DefeatBoss": [3, 4]})", [&] { EXPECT_EQ(p.DefeatBoss, (std::vector<int>{3, 4})); }, {}},
        {"CompleteTrialLevelRes", R"({"LevelId": 4})",
         [&] { EXPECT_NE(std::find(p.TrialLevel.begin(), p.TrialLevel.end(), 4), p.TrialLevel.end()); }, {}},
        {"GetPeakDreamlandRes", R"({"PeakDreamland": {"GlobalBlesses": [[1001, 2]]}})",
         [&] { EXPECT_EQ(Gp().getPeakBlessLv(1001), 2); }, {}},
        {"SignInRes", R"({"Status": [1, 0]})",
         [&] { EXPECT_EQ((*p.ServerConfig->Events->data)["SignIn"]["Status"].dump(), "[1,0]"); }, {"UpdateEvents"}},
        {"ItemExchange2Res", R"({"Counts": [2]})",
         [&] { EXPECT_EQ((*p.ServerConfig->Events->data)["ItemExchange2"]["Counts"].dump(), "[2]"); }, {"UpdateEvents"}},
        {"SignInMonthlyRes", R"({"Status": 3, "LastTime": 1700000000})",
         [&] { EXPECT_EQ((*p.ServerConfig->Events->data)["SignInMonthly"]["LastTime"], 1700000000); }, {"UpdateEvents"}},
        {"FirstLootAwardRes", R"({"Item": {"Tid": 1, "Num": 1}})", [] {}, {}},
        // Runes and reform stones gained show in the reward popup.
        {"AddRuneRes", R"({"Rune": {"id": 11, "Tid": 62001, "Num": 1, "WeaponId": 1}})",
         [&] { EXPECT_EQ(view->calls.back(), "goods 62001"); }, {}},
        {"AddRunesRes", R"({"Runes": [{"id": 12, "Tid": 62002, "Num": 1}, null, {"id": 13, "Tid": 62003, "Num": 1}]})",
         [&] { EXPECT_EQ(view->calls.back(), "goods 62002 62003"); }, {}},
        {"GetRuneReformStonesRes", R"({"RuneReformStones": [{"Id": 5, "Tid": 300001, "Num": 1}]})",
         [&] { EXPECT_EQ(view->calls.back(), "goods 300001"); }, {}},
        {"GetAwardRes", R"({"ItemGroup": [{"Tid": 5, "Num": 1}], "EquipGroup": [{"Id": 3}], "AvatarGroup": [{"Tid": 9}]})",
         [&] { EXPECT_EQ(view->calls.back(), R"(reward [{"Tid":5,"Num":1}] [] [{"Id":3}] [{"Tid":9}])"); }, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.name) + " " + row.body);
        bus.clear();
        // The handler is looked up by name and called directly with a parsed body, so no message
        // has to travel through the network layer.
        const auto& table = GameMng::PushTable();
        auto it = std::find_if(table.begin(), table.end(), [&](const auto& e) { return e.first == row.name; });
        ASSERT_NE(it, table.end());
        it->second(Json::Value::parse(row.body));
        row.check();
        // The comparison is exact, so a row with an empty list also proves that none of the four
        // watched events fired, and a doubled event fails as well.
        EXPECT_EQ(bus, row.events);
    }
}

// Two filters are checked here. New mail is stored in any case but announced only while the home
// screen is open. Progress is reported to the analytics only for certain single steps of area 1.
TEST_F(GameMngTest, MailReachesTheOpenHomeScreenAndTheFirstAreasStepsReachTheAnalytics) {
    const auto& table = GameMng::PushTable();
    auto push = [&table](const std::string& name, const std::string& body) {
        auto it = std::find_if(table.begin(), table.end(), [&](const auto& e) { return e.first == name; });
        ASSERT_NE(it, table.end());
        it->second(Json::Value::parse(body));
    };
    view->calls.clear();
    push("AddMailRes", R"({"MailDetail": [{"Id": 1}]})");
    EXPECT_TRUE(view->calls.empty()) << "no home screen open";
    // The flag lives in the singleton, so it is put back to false right after the push; left on,
    // it would change what later pushes announce.
    GameMng::Instance().homeOpen = true;
    push("AddMailRes", R"({"MailDetail": [{"Id": 2}]})");
    GameMng::Instance().homeOpen = false;
    EXPECT_EQ(view->calls, Lines{"mail"});
    ASSERT_TRUE(Gp().model()->MailInfo);
    // The first mail made no call to the view, yet it counts here: the list holds both.
    EXPECT_EQ(Gp().model()->MailInfo->Mail.size(), 2u);

    struct Case {
        const char* before;
        const char* after;
        Lines calls;
    };
    // Steps 0 to 1, 1 to 2 and 2 to 3 of area 1 are reported with the new value. Nothing is
    // reported for 3 to 4, for a jump from 0 to 2, for an unchanged value, or when area 1 is
    // absent before or after the push.
    const Case cases[] = {
        {R"({"1": {"Progress": 0}})", R"({"1": {"Progress": 1}})", {"step 1"}},
        {R"({"1": {"Progress": 1}})", R"({"1": {"Progress": 2}})", {"step 2"}},
        {R"({"1": {"Progress": 2}})", R"({"1": {"Progress": 3}, "2": {"Progress": 0}})", {"step 3"}},
        {R"({"1": {"Progress": 3}})", R"({"1": {"Progress": 4}})", {}},
        {R"({"1": {"Progress": 0}})", R"({"1": {"Progress": 2}})", {}},
        {R"({"1": {"Progress": 1}})", R"({"1": {"Progress": 1}})", {}},
        {R"({"2": {"Progress": 0}})", R"({"1": {"Progress": 1}})", {}},
        {R"({"1": {"Progress": 0}})", R"({"2": {"Progress": 1}})", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.before) + " -> " + c.after);
        // The first push only sets the starting state. It may report a step of its own, so the log
        // is cleared before the push under test.
        push("ProgressChangeRes", std::string(R"({"DreamlandsData": )") + c.before + "}");
        view->calls.clear();
        push("ProgressChangeRes", std::string(R"({"DreamlandsData": )") + c.after + "}");
        EXPECT_EQ(view->calls, c.calls);
        // The pushed areas replace the old ones instead of being merged in. When area 2 was there
        // before and the new body lacks it, its progress must read below 0.
        EXPECT_EQ(Gp().GetDreamlandProgress(2) >= 0, std::string(c.after).find("\"2\"") != std::string::npos) << "replaced";
    }
}

// The same push that opens the reward popup outside a run must stay silent inside one: the item
// lands in the run's own list and in the run player's holdings.
TEST_F(GameMngTest, AwardsInARunGoToTheRunsPickUp) {
    EnterNormalRun();
    view->calls.clear();
    const auto& table = GameMng::PushTable();
    auto it = std::find_if(table.begin(), table.end(), [](const auto& e) { return e.first == "GetAwardRes"; });
    it->second(Json::Value::parse(R"({"ItemGroup": [{"Tid": 5, "Num": 1}], "EquipGroup": [{"Id": 1}]})"));
    EXPECT_TRUE(view->calls.empty());
    ASSERT_EQ(Mng().listItems.size(), 1u);
    EXPECT_EQ(Mng().listItems[0]->Tid, 5);
    EXPECT_TRUE(DreamPlayerMng::Instance().HaveDreamItem(5));
}

// The cost is the stage's energy times the ratio given as the last constructor argument, here 4 x
// 2 = 8. Some run types are free whatever their stage says.
TEST_F(GameMngTest, EnergyCostsByRunType) {
    auto& g = GameMng::Instance();
    IDreamData req(1, 1, 0, 1, nullptr, true, 2);
    req.progress = 1;
    EXPECT_EQ(g.GetNeedAp(req), 8) << "stage ap 4 x ratio 2";
    req.progress = 7;
    EXPECT_EQ(g.GetNeedAp(req), 2) << "no stage row";
    // Progress goes back to the stage that costs 8, so a 0 below can come only from the run type
    // and not from a missing stage row. Type 98 then gives 8 again with the same request.
    req.progress = 1;
    for (int t : {5, 6, 7, 99}) {
        req.Type(t);
        EXPECT_EQ(g.GetNeedAp(req), 0) << t;
    }
    req.Type(98);
    EXPECT_EQ(g.GetNeedAp(req), 8);
}

TEST_F(GameMngTest, ATreasureMapCostsItsStarPlusOneLessTheTalentOfHero62) {
    auto& g = GameMng::Instance();
    auto map = std::make_shared<JsonMapModel>(101, 1);
    IDreamData req(2, 1, 0, 1, map, false, 1);
    req.progress = 1;  // a stage row of ap 4: the map's own cost replaces it
    // The request and the test share one map object, so changing its star here changes the next
    // cost without building a new request.
    for (int star : {1, 3, 5}) {
        map->Star = star;
        EXPECT_EQ(g.GetNeedAp(req), star + 1) << star;
    }
    // Hero 62's talent value comes off, rounded half to even; the cost never goes below 0.
    Write("tpl_hero.json", R"([{"id": 62, "name": "h", "faction": 1, "quality": 1, "talent": 7}])");
    Write("tpl_talent.json", R"([{"id": 7, "desc": "d", "value1": [2.5, 3.5]}])");
    // The hero and talent tables were only written to the folder; they take effect once the folder
    // is loaded again.
    ASSERT_TRUE(LoadTemplateFolder(folder_.string()));
    // The tuple holds the talent level, the cost at map star 3 and the cost at map star 0. At star
    // 3 the base is 4: less 2.5 it must end at 2, and less 3.5 at 0. Rounding halves up would miss
    // one of the two. At star 0 the base is 1, so both talent values would take it below 0 and the
    // floor holds it there.
    for (const auto& [star, map3, map0] : {std::tuple{1, 2, 0}, std::tuple{2, 0, 0}}) {
        GamePlayerMng::Instance().Init(Player(R"({"Id": "p1", "Heroes": {"62": {"Tid": 62, "Star": )" +
                                              std::to_string(star) + "}}}"));
        map->Star = 3;
        EXPECT_EQ(g.GetNeedAp(req), map3) << "talent level " << star;
        map->Star = 0;
        EXPECT_EQ(g.GetNeedAp(req), map0) << "talent level " << star;
    }
    req.Type(5);
    EXPECT_EQ(g.GetNeedAp(req), 0) << "a rune map costs nothing";
}

// The order of the gates shows in the records: a locked difficulty ends in a toast with no scene
// entered, too little energy ends in the purchase popup, and only a run that passes both reaches
// the scene hook.
TEST_F(GameMngTest, GatesStopOnDifficultyAndEnergyAndGoOnToTheRunScene) {
    auto& g = GameMng::Instance();
    auto hard = std::make_shared<IDreamData>(1, 1, 0, 2, nullptr, false, 1);
    g.WantStartDream(hard);
    ASSERT_EQ(view->calls.size(), 1u);
    EXPECT_EQ(view->calls[0], "toast 通关简单难度竹林后开启普通难度");
    EXPECT_TRUE(entered.empty());

    auto easy = std::make_shared<IDreamData>(1, 1, 0, 1, nullptr, false, 1);
    // The boundary is inclusive: with 3 energy a run that costs 3 goes in, and with 2 it does not.
    Gp().model()->Ap->Num = 3;
    g.WantStartDream(easy);
    ASSERT_EQ(entered.size(), 1u) << "energy exactly the cost";
    EXPECT_EQ(entered[0].first, eSceneType::Dream);
    EXPECT_EQ(entered[0].second, easy);

    Gp().model()->Ap->Num = 2;
    g.WantStartDream(easy);
    EXPECT_EQ(view->calls.back(), "apless");
    ASSERT_TRUE(view->bought);
    // Nothing here raises the energy above 2 before the callback runs, yet the scene is entered:
    // the continuation goes on to the run and does not stop at the popup again.
    view->bought();
    EXPECT_EQ(entered.size(), 2u);

    // Peak and team challenge runs never offer a start floor.
    for (int t : {6, 98, 7}) {
        auto r = std::make_shared<IDreamData>(t, 1, 0, 1, nullptr, false, 1);
        g.RealEnterDream(r);
        // The very same data object reaches the scene hook, and at once, without waiting for a
        // floor choice.
        EXPECT_EQ(entered.back().second, r);
        EXPECT_EQ(r->startFloor, 1);
    }
}

// Fame adds up, 30 + 5 = 35, and a toast comes with each gain. An unknown hero or a body without
// the amount changes nothing and shows nothing.
TEST_F(GameMngTest, HeroFameGoesToAHeldHeroWithAToast) {
    auto hero = std::make_shared<JsonHeroModel>();
    hero->Tid = 1;
    Gp().UpdateHero(hero);
    ASSERT_TRUE(Gp().GetHero(1));
    const auto& table = GameMng::PushTable();
    auto it = std::find_if(table.begin(), table.end(), [](const auto& e) { return e.first == "AddHeroFameExpRes"; });
    ASSERT_NE(it, table.end());
    it->second(Json::Value::parse(R"({"FameExp": 30, "HeroId": 1})"));
    it->second(Json::Value::parse(R"({"FameExp": 5, "HeroId": 1})"));
    EXPECT_EQ(Gp().GetHero(1)->GetHeroFameExp(), 35);
    ASSERT_EQ(view->calls.size(), 2u);
    EXPECT_NE(view->calls[0].find("名望增加30"), std::string::npos) << view->calls[0];
    // A hero the player does not hold, or a body without its keys: nothing.
    view->calls.clear();
    it->second(Json::Value::parse(R"({"FameExp": 30, "HeroId": 77})"));
    it->second(Json::Value::parse(R"({"HeroId": 1})"));
    EXPECT_TRUE(view->calls.empty());
    EXPECT_EQ(Gp().GetHero(1)->GetHeroFameExp(), 35);
    // Fame saturates as the other holdings do.
    it->second(Json::Value::parse(R"({"FameExp": 2147483647, "HeroId": 1})"));
    // The first of these pushes already exceeds the int range, 35 + 2147483647, and the second
    // adds to a full value. Both must stay at the maximum instead of wrapping to a negative
    // number.
    it->second(Json::Value::parse(R"({"FameExp": 2147483647, "HeroId": 1})"));
    EXPECT_EQ(Gp().GetHero(1)->GetHeroFameExp(), 2147483647);
}

TEST_F(GameMngTest, ResumingFollowsTheSceneDataAndTheGuide) {
    // The rows show which rule wins. The first flag leads to the newbee tasks even with the second
    // one set; the second alone only opens home. A dreamid of -1 resumes nothing, 2 resumes the
    // mode choice, and the same 2 is held back while the guide stands at group 39, step 49.
    struct Case {
        bool bingHuo, lose;
        int dreamid;
        bool guiding;
        const char* expected;
    } cases[] = {{true, true, 1, false, "newbee tasks"}, {false, true, 1, false, ""}, {false, false, -1, false, ""},
                 {false, false, 2, false, "modes 2"}, {false, false, 2, true, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        view->calls.clear();
        // The hook refers to the loop's current case, so it is set anew in each round and must not
        // be called after the loop.
        GameMngHooks().Guiding = [&c](int group, int step) { return c.guiding && group == 39 && step == 49; };
        auto d = std::make_shared<GameData>();
        d->isExtraBingHuoTeach = c.bingHuo, d->isLoseTeach = c.lose, d->dreamid = c.dreamid;
        GameMng::Instance().Enter(d);
        Lines expected{"home"};
        if (*c.expected) expected.push_back(c.expected);
        EXPECT_EQ(view->calls, expected);
    }
}

TEST_F(GameMngTest, TheContentVersionIsCheckedAgainOnlyAfterFiveMinutes) {
    LoopbackHttpServer server;
    server.Route("/versionInfo.txt", R"({"BigVersion": 2, "SmallVersion": 0, "realUrl": ""})");
    std::vector<std::string> bodies;
    bool quit = false;
    GameMngHooks().OnlineVersionUrl = [&server] { return server.Url("versionInfo.txt"); };
    // Answering true makes whatever body arrives count as a newer version, so the test controls
    // the outcome and `bodies` shows how often the question was put.
    GameMngHooks().NeedUpdate = [&bodies](const std::string& body) {
        bodies.push_back(body);
        return true;
    };
    GameMngHooks().QuitGame = [&quit] { quit = true; };
    auto& g = GameMng::Instance();
    // The check is a coroutine waiting on a request: the request has to finish first, and then a
    // frame has to pass for the coroutine to notice. The limit of 50 rounds keeps a check that
    // never ends from hanging the test.
    auto settle = [this] {
        for (int i = 0; i < 50 && GameMng::Instance().corCheckVersion.IsRunning(); ++i) {
            Engine::Http::WaitIdle();
            Step(1);
        }
    };
    // The first entry in the first five minutes after start checks nothing.
    g.Enter(nullptr);
    settle();
    EXPECT_TRUE(server.Requests().empty());
    // An entry within five minutes of the previous one checks nothing either.
    g.preExitTimer = Engine::Time::time() - 299.0f;
    // The timer was set back 299 seconds, one short of the 300 that allow a new check; the next
    // case uses 301. Setting the timer replaces real waiting.
    g.Enter(nullptr);
    settle();
    EXPECT_TRUE(server.Requests().empty());
    // Later than that it asks, and a newer version asks the player to restart.
    g.preExitTimer = Engine::Time::time() - 301.0f;
    g.Enter(nullptr);
    settle();
    EXPECT_EQ(server.Requests().size(), 1u);
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_EQ(view->calls.back(), "notice 资源版本有更新，请关闭游戏重新进入 [关闭游戏]");
    ASSERT_TRUE(view->ok);
    // Pressing the notice's button is what quits; showing the notice alone does not.
    view->ok();
    EXPECT_TRUE(quit);

    // A failed request is only logged; leaving the scene stops a running check.
    GameMngHooks().OnlineVersionUrl = [] { return "http://127.0.0.1:" + std::to_string(LoopbackHttpServer::ClosedPort()) + "/v"; };
    view->calls.clear();
    g.preExitTimer = Engine::Time::time() - 301.0f;
    g.Enter(nullptr);
    settle();
    // A failed request leaves the player undisturbed: home opens and no notice follows.
    EXPECT_EQ(view->calls, (Lines{"home"}));
    EXPECT_TRUE(log.Contains("version check: "));
    g.preExitTimer = Engine::Time::time() - 301.0f;
    g.Enter(nullptr);
    // There is no settle call before this line on purpose, since the check must still be under way
    // when the scene is left.
    EXPECT_TRUE(g.corCheckVersion.IsRunning());
    g.Exit();
    EXPECT_FALSE(g.corCheckVersion.IsRunning());
}

TEST_F(GameMngTest, LeavingForTheLoginScreenSaysWhereFrom) {
    GameMng::Instance().EnterLogin(true);
    ASSERT_EQ(entered.size(), 1u);
    EXPECT_EQ(entered[0].first, eSceneType::Login);
    // The record holds the base scene data, so the cast also proves that the login scene was given
    // data of its own type.
    auto login = std::dynamic_pointer_cast<LoginData>(entered[0].second);
    ASSERT_TRUE(login);
    EXPECT_TRUE(login->isFromGame);
}

}  // namespace
}  // namespace Velmora::Test
