// The request table answers each request the client sends in the shape the client reads, keeps what
// the client must find again, and refuses what it must not take.
#include <gtest/gtest.h>

#include <set>

#include "ServerTestKit.h"
#include "engine/Files.h"
#include "player/PlayerRecords.h"
#include "server/RequestTable.h"

namespace Velmora::Server::Test {
namespace {

using T = Json::value_t;

// Sends single requests straight into the game service, with no socket between, and checks the
// names, order and bodies of the replies. The fixture's Call hands over one shared session, so a
// login opens the way for the calls after it. Restart replaces service and session while the state
// folder stays, which shows what was really stored. State is read back through later requests, and
// the clock is moved by hand. The two constants here are the halves of a run, map and player, sent
// as JSON text inside the request body.
const Json kMapHalf = {{"dreamlandId", 1}, {"dreamlandType", 1}, {"teamIndex", 0}, {"floor", 1},
                       {"star", 1},        {"diff", 1.2},        {"seed", 9007199254740993LL},
                       {"opInfo", Json::array({{{"pos", {{"X", 0}, {"Y", 0}}}, {"type", 4}, {"state", 2}}})}};
const Json kPlayerHalf = {{"baseInfo", {{"UserHp", 100}}}, {"heros", {1, 2}}};

// Both halves are dumped to text, so the body holds strings that the server must parse a second
// time. `type` sets only the request's own DreamlandType: EnterBody(3) still carries a map whose
// dreamlandType is 1, unless the caller passes another map.
Json EnterBody(int type, const Json& map = kMapHalf) {
    return {{"DreamlandType", type}, {"Tid", 1},  {"MapIndex", 0},         {"TeamIndex", 0},
            {"DreamInfo", map.dump()}, {"PlayerInfo", kPlayerHalf.dump()}, {"Floor", 1}};
}

// Adds nothing to the fixture. GoogleTest builds a new one for each test, so accounts, clock
// changes and log lines do not carry over from one test to the next.
class RequestTableTest : public ServiceFixture {};

// Walks one logged-in session through the whole list. A case names the members that must be
// present and their kinds; further members in a reply are allowed, but further replies are not.
TEST_F(RequestTableTest, EveryRequestIsAnsweredInTheShapeTheClientReads) {
    struct Case {
        const char* request;
        // A case written with `{}` gets a null Json here, not an empty object; the loop below
        // turns it into an object before the call.
        Json body;
        // Each reply in order, with the members the client reads and their kinds.
        std::vector<std::pair<const char*, std::vector<std::pair<const char*, T>>>> replies;
    };
    const T I = T::number_integer, S = T::string, A = T::array, O = T::object;
    // In this order: each case may rely on what the ones before it did.
    const std::vector<Case> cases = {
        {"GetServerTimeReq", {}, {{"GetServerTimeRes", {{"ServerTime", I}}}}},
        {"RebateCheckReq", {}, {{"RebateCheckRes", {{"Result", I}}}}},
        {"SetNameReq", {{"Name", "燕南天"}}, {{"SetNameRes", {{"Result", I}}}}},
        {"SetHeadIdReq", {{"HeadId", 3}}, {{"SetHeadIdRes", {{"Result", I}}}}},
        {"SetCheckTipsReq", {{"CheckTips", {1, 0}}}, {{"SetCheckTipsRes", {{"Result", I}}}}},
        {"GetEventsReq", {}, {{"GetEventsRes", {{"Events", O}}}}},
        {"GetAchieveReq", {}, {{"GetAchieveRes", {{"Achievement", A}, {"DreamlandAchieve", A}, {"AchievePoint", I}}}}},
        {"GetVipInfoReq", {}, {{"GetVipInfoRes", {{"Vip", O}}}}},
        {"GetTaskReq", {}, {{"GetTaskRes", {{"TaskModel", O}}}}},
        {"GetSteleReq", {}, {{"GetSteleRes", {{"MaxSteleNum", I}, {"Stele", O}}}}},
        {"SetTeamReq", {{"Team", {{{"Index", 0}, {"HeroIds", {1, 2, 0}}, {"WeaponIds", {1, 0, 0}}}}}},
         {{"SetTeamRes", {{"Team", A}}}}},
        // The star costs the card's fragments: they go first, then the star comes.
        {"UpgradeCardStarReq", {{"CardId", 1}},
         {{"RemoveItemsRes", {{"Items", A}}}, {"UpgradeCardStarRes", {{"CardId", I}, {"Star", I}}}}},
        {"SealCardReq", {{"CardId", 1}, {"Status", 1}}, {{"SealCardRes", {{"CardId", I}, {"Status", I}}}}},
        {"DecomposeAvatarReq", {{"AvatarId", 1}}, {{"DecomposeAvatarRes", {{"Avatars", A}}}}},
        {"AddsRewardsReq", {{"AddsType", 1}}, {{"AddsRewardsRes", {{"Result", I}}}}},
        {"GetDailyDreamlandReq", {},
         {{"GetDailyDreamlandRes",
           {{"DailyDreamland", O}, {"FactionDreamlands", A}, {"RuneDreamlandData", O}, {"ConquestDreamlandData", O}}}}},
        {"GetPeakDreamlandReq", {}, {{"GetPeakDreamlandRes", {{"PeakDreamland", O}}}}},
        {"ConquestBossReq", {{"Boss", "{}"}}, {{"ConquestBossRes", {{"Result", I}}}}},
        {"LandAwardFetchReq", {{"TplId", 1}}, {{"LandAwardFetchRes", {{"Result", I}, {"AwardFetch", A}}}}},
        {"FetchDreamlandAwardReq", {{"AwardId", 1}}, {{"FetchDreamlandAwardRes", {{"Result", I}}}}},
        {"GetBlessesByBattleIndexReq", {{"BattleIndex", 0}, {"BattleId", 3001}},
         {{"GetBlessesByBattleIndexRes", {{"Blesses", A}}}}},
        {"ChooseBlessesByBattleIndexReq", {{"BattleIndex", 0}, {"Blesses", {1001, 2001}}},
         {{"ChooseBlessesByBattleIndexRes", {{"GlobalBlesses", A}}}}},
        {"EnterDreamlandReq", EnterBody(1), {{"EnterDreamlandRes", {}}, {"InitDreamlandFloorRes", {{"DreamInfo", S}}}}},
        {"SetDreamlandOpInfoReq", {{"OpInfo", "[]"}, {"DreamlandType", 1}},
         {{"SetDreamlandOpInfoRes", {{"Result", I}, {"DreamlandType", I}}}}},
        {"SetDreamlandPlayerInfoReq", {{"PlayerInfo", kPlayerHalf.dump()}, {"DreamlandType", 1}},
         {{"SetDreamlandPlayerInfoRes", {}}}},
        {"EnterNextFloorReq", {{"DreamInfo", kMapHalf.dump()}, {"PlayerInfo", kPlayerHalf.dump()}},
         {{"EnterNextFloorRes", {}}, {"InitDreamlandFloorRes", {{"DreamInfo", S}}}}},
        {"DefeatBossReq", {{"BossId", 9001}}, {{"DefeatBossRes", {{"DefeatBoss", A}}}}},
        {"DreamlandSignInReq", {{"AwardType", 1}}, {{"DreamlandSignInRes", {{"Result", I}}}}},
        {"FinishHeTongReq", {{"CardId", 1}, {"EuqipId", 2}}, {{"FinishHeTongRes", {}}}},
        {"DreamlandBattleReq", {{"Result", 1}, {"History", Json::object()}}, {{"DreamlandBattleRes", {}}}},
        {"DreamlandDefeatReq", {{"DreamlandId", 1}, {"DreamlandType", 1}, {"Star", 1}, {"Floor", 1}, {"NpcId", 3}}, {}},
        // No stored challenge run of these kinds: the replies lack the record, so the client ends such a run.
        {"FactionDreamlandBattleReq", {{"Result", 1}, {"History", Json::object()}}, {{"FactionDreamlandBattleRes", {}}}},
        {"RuneDreamlandBattleReq", {{"Result", 1}, {"History", Json::object()}}, {{"RuneDreamlandBattleRes", {}}}},
        {"PeakDreamlandBattleReq", {{"Result", 1}, {"History", Json::object()}}, {{"PeakDreamlandBattleRes", {}}}},
        {"EndDreamlandReq",
         {{"DreamlandType", 1}, {"Deck", Json::array()}, {"Equipments", Json::array()}, {"Heros", {1, 2}},
          {"Weapons", Json::array()}, {"Map", nullptr}, {"Win", true}},
         {{"EndDreamlandRes", {{"DreamlandType", I}, {"Drop", O}, {"DreamlandAchieve", A}, {"LastDreamlandGold", I}}}}},
        {"RefreshPlayerReq", {{"Account", "sample"}, {"Pwd", "pw"}, {"Version", {2, 1, 0}}},
         {{"RefreshPlayerRes", {{"Player", O}}}}},
    };
    // The cases need a player on the session. A refused login gives a body without Player, or
    // null, and `contains` is false for both, so the test stops here instead of failing in each
    // case.
    ASSERT_TRUE(LogInAs("sample").contains("Player"));
    // These two have no row below: LoginReq is exercised by the login just above, and
    // CreatePlayerReq, which needs an account without a character, by the new account test.
    std::set<std::string> covered = {"LoginReq", "CreatePlayerReq"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.request);
        covered.insert(c.request);
        Json body = c.body.is_null() ? Json::object() : c.body;
        // The id of the sample's player. A request that names a different one is refused without a
        // reply, which the refusal test checks.
        body["PlayerId"] = "sample1";
        const auto replies = Call(c.request, body);
        // Must stop the test on a mismatch, since the loop uses one index for both lists. An empty
        // list, as for DreamlandDefeatReq, asks that no reply comes at all.
        ASSERT_EQ(replies.size(), c.replies.size());
        for (size_t i = 0; i < replies.size(); ++i) {
            EXPECT_EQ(replies[i].name, c.replies[i].first);
            for (const auto& [key, kind] : c.replies[i].second) {
                ASSERT_TRUE(replies[i].body.contains(key)) << key;
                const T got = replies[i].body[key].type();
                // The JSON library keeps signed and unsigned integers as different kinds: a 1 set
                // from an int is number_integer, a 1 parsed from text is number_unsigned. The
                // client reads both as an integer, so they count as one.
                EXPECT_EQ(got == T::number_unsigned ? T::number_integer : got, kind) << key;
            }
            // Applies to a Result the row does not list, too. The kinds alone would also fit a
            // refusal with Result 0, so this is what proves that the request was carried out.
            if (replies[i].body.contains("Result")) {
                EXPECT_EQ(replies[i].body["Result"], 1) << replies[i].name;
            }
        }
    }
    // Ties the list to the real table: a request added there without a row above fails here under
    // its own name.
    for (const RequestEntry& e : RequestTable()) EXPECT_TRUE(covered.count(std::string(e.name))) << e.name;
}

// Passes the reply through the client's reader instead of comparing JSON, so a renamed or mistyped
// member shows up as a missing or wrong field of the player.
TEST_F(RequestTableTest, TheSampleLoginReadsWithTheClientsOwnReader) {
    const Json reply = LogInAs("sample");
    auto player = ReadPlayerFromLogin(reply);
    ASSERT_TRUE(player);
    EXPECT_EQ(player->Id, "sample1");
    EXPECT_EQ(player->Name, "少侠");
    EXPECT_EQ(player->ServerId, 1);
    EXPECT_EQ(player->LoginTime, kMonday);
    EXPECT_EQ(player->Heroes.Count(), 2u);
    EXPECT_FALSE(player->Cards.empty());
    EXPECT_FALSE(player->Weapons.empty());
    EXPECT_TRUE(player->Dreamlands.ContainsKey(1)) << "every run area of the templates";
    ASSERT_TRUE(player->DailyDreamland);
    ASSERT_TRUE(player->RuneDreamlandData);
    EXPECT_NE(player->RuneDreamlandData->Seed, 0);
    EXPECT_EQ(player->FactionDreamlands.size(), 4u);
}

// Follows one account from its first login to a login after a restart. The password given at the
// first login is the one that counts from then on, even before a character exists.
TEST_F(RequestTableTest, ANewAccountCreatesItsCharacterAndKeepsItsPassword) {
    const Json first = LogInAs("yan", "pw-secret");
    EXPECT_EQ(first, (Json{{"Result", 1}})) << "no character yet: the client opens the creation form";
    // The login was accepted, yet the session has no player, so even a request for the time stays
    // without a reply.
    EXPECT_TRUE(Call("GetServerTimeReq").empty()) << "no player before the character exists";

    struct Try {
        const char* name;
        const char* pwd;
        int result;
        const char* toast;
    };
    // Each try spoils one thing: the first has a good name with the wrong password, the others the
    // right password with a name that is refused, the last one being 13 characters long.
    for (const Try& t : {Try{"燕", "wrong", 0, "密码错误"}, Try{"", "pw-secret", 0, "名字不合法，请重新输入"},
                         Try{"一二三四五六七八九十一二三", "pw-secret", 0, "名字不合法，请重新输入"}}) {
        SCOPED_TRACE(t.name);
        const auto r = Call("CreatePlayerReq", {{"Name", t.name}, {"CreateMode", 0}, {"Pwd", t.pwd}, {"Version", {2, 1, 0}}});
        // A refusal is two replies, the Result that ends the client's request and the toast that
        // says why. It leaves the account as it was, so the good attempt below still succeeds on
        // the same session.
        EXPECT_EQ(Body(r, "CreatePlayerRes"), (Json{{"Result", t.result}}));
        EXPECT_EQ(Body(r, "WarningRes"), (Json{{"Msg", t.toast}}));
    }
    // The login reply follows at once, so the client enters the game without a second LoginReq. A
    // null Version is accepted here.
    const auto made = Call("CreatePlayerReq", {{"Name", "燕"}, {"CreateMode", 0}, {"Pwd", "pw-secret"}, {"Version", nullptr}});
    EXPECT_EQ(Names(made), (std::vector<std::string>{"CreatePlayerRes", "LoginRes"}));
    auto player = ReadPlayerFromLogin(Body(made, "LoginRes"));
    ASSERT_TRUE(player);
    EXPECT_EQ(player->Name, "燕");
    EXPECT_EQ(player->Account, "yan");
    EXPECT_EQ(player->CreateTime, kMonday);
    // The new character starts with the sample's holdings but must have an id of its own, or two
    // accounts would share one player.
    EXPECT_NE(player->Id, "sample1");
    EXPECT_EQ(player->Heroes.Count(), 2u) << "the sample's holdings";

    // Drops everything held in memory, so the checks below can only be met from the account file.
    Restart();
    // A wrong password brings the warning alone, with no LoginRes that the client could take for a
    // login.
    EXPECT_EQ(Names(Call("LoginReq", {{"Account", "yan"}, {"Pwd", "nope"}, {"Version", nullptr}})),
              std::vector<std::string>{"WarningRes"});
    EXPECT_TRUE(log.Contains("wrong password"));
    EXPECT_EQ(LogInAs("yan", "pw-secret")["Player"]["Name"], "燕");
    // The log belongs to the fixture, not to the service, so this also covers the lines written
    // before the restart, including those of the failed tries.
    for (const std::string& line : log.Texts()) EXPECT_EQ(line.find("pw-secret"), std::string::npos) << line;
    const auto file = Engine::Files::ReadText(options.stateDir + "/" + AccountStore::FileName("yan"));
    ASSERT_TRUE(file);
    EXPECT_EQ(file->find("pw-secret"), std::string::npos) << "only a salted hash is stored";
}

// Shows the ways of refusing. Without a login, or with another player's id, there is a log line
// and no reply; an unknown request or a malformed body brings a warning; some handlers answer in
// their own reply with Result 0.
TEST_F(RequestTableTest, RequestsWithoutALoginOrForAnotherPlayerAreRefused) {
    // Has to come before the login, as the session keeps its player afterwards.
    EXPECT_TRUE(Call("EnterDreamlandReq", EnterBody(1)).empty());
    EXPECT_TRUE(log.Contains("EnterDreamlandReq refused: not logged in"));
    LogInAs("sample");
    Json body = EnterBody(1);
    // Only an id that differs is refused. Most calls in these tests send no PlayerId and are still
    // answered.
    body["PlayerId"] = "someone-else";
    EXPECT_TRUE(Call("EnterDreamlandReq", body).empty());
    EXPECT_TRUE(log.Contains("names another player"));
    EXPECT_EQ(Names(Call("NoSuchReq")), std::vector<std::string>{"WarningRes"});
    EXPECT_TRUE(log.Contains("no handler for NoSuchReq"));
    // Bodies of the wrong kinds get a refusal, never an exception out of the service.
    for (const Json& bad : {Json{{"DreamlandType", "1"}}, Json{{"DreamlandType", 1}, {"DreamInfo", 5}},
                            Json{{"DreamlandType", 1}, {"DreamInfo", "{"}, {"PlayerInfo", "{}"}},
                            Json{{"DreamlandType", 9}, {"DreamInfo", "{}"}, {"PlayerInfo", "{}"}}}) {
        SCOPED_TRACE(bad.dump());
        // The four bodies fail at different steps: the type is text, the map half is a number, the
        // map half is text that does not parse, and the type is 9 although both halves parse.
        EXPECT_EQ(Names(Call("EnterDreamlandReq", bad)), std::vector<std::string>{"WarningRes"});
    }
    EXPECT_EQ(Body(Call("SetTeamReq", {{"Team", {{{"Index", "x"}}}}}), "WarningRes"), (Json{{"Msg", "阵容保存失败"}}));
    // The body has the right kinds, only the value is out of range, and the answer is the
    // request's own reply with Result 0.
    EXPECT_EQ(Body(Call("SetHeadIdReq", {{"HeadId", -1}}), "SetHeadIdRes"), (Json{{"Result", 0}}));
}

// Enters a run, changes nodes and the player half, restarts, and compares what comes back; then
// moves a floor on and ends the run.
TEST_F(RequestTableTest, TheRunsHalvesSurviveARestartWithTheNodeChangesLaidOverTheMap) {
    LogInAs("sample");
    Call("EnterDreamlandReq", EnterBody(1));
    auto node = [](int x, int y, int state) {
        return Json{{"pos", {{"X", x}, {"Y", y}}}, {"type", 1}, {"state", state}, {"finshCount", 0}};
    };
    // The map already has a record for (0,0), with type 4 and state 2; this one takes its place.
    // The record for (1,0) is new and is added behind it.
    Call("SetDreamlandOpInfoReq", {{"OpInfo", Json::array({node(0, 0, 4), node(1, 0, 2)}).dump()}, {"DreamlandType", 1}});
    // The same node twice in one batch: the later record wins, so (1,0) goes from state 2 over 3
    // to 4 and still has one entry.
    Call("SetDreamlandOpInfoReq", {{"OpInfo", Json::array({node(1, 0, 3), node(1, 0, 4)}).dump()}, {"DreamlandType", 1}});
    const Json later = {{"baseInfo", {{"UserHp", 37}}}, {"heros", {1, 2}}};
    Call("SetDreamlandPlayerInfoReq", {{"PlayerInfo", later.dump()}, {"DreamlandType", 1}});

    Restart();
    // Sent on a new session without a LoginReq: account and password in this request are enough,
    // and the calls further down run on the login it makes.
    const Json player = Body(Call("RefreshPlayerReq", {{"Account", "sample"}, {"Pwd", "pw"}, {"Version", nullptr}}),
                             "RefreshPlayerRes")["Player"];
    const Json halves = player["NormalDreamland"]["DreamlandData"];
    // Index 0 is the map half and index 1 the player half, both as text. The size is asserted
    // because the next lines index into the array.
    ASSERT_EQ(halves.size(), 2u);
    EXPECT_EQ(halves[1], later.dump()) << "the player half as the client sent it";
    const Json map = Json::parse(halves[0].get<std::string>());
    // The seed is 2^53 + 1, the first whole number a double cannot hold; passing through one would
    // turn the final 3 into a 2.
    EXPECT_EQ(map["seed"], 9007199254740993LL) << "64-bit seeds stay whole";
    EXPECT_EQ(map["diff"], 1.2);
    EXPECT_EQ(map["opInfo"], Json::array({node(0, 0, 4), node(1, 0, 4)})) << "one record per node, the latest";

    // A next floor replaces both halves; the end of the run empties them.
    Json floor2 = kMapHalf;
    floor2["floor"] = 2;
    const auto next = Call("EnterNextFloorReq", {{"DreamInfo", floor2.dump()}, {"PlayerInfo", later.dump()}});
    // The reply carries the very text that was sent, not a newly written form of the map.
    EXPECT_EQ(Body(next, "InitDreamlandFloorRes"), (Json{{"DreamInfo", floor2.dump()}}));
    Call("EndDreamlandReq", {{"DreamlandType", 1}, {"Win", false}});
    // With the run ended there is nothing to continue, so the same request that worked above is
    // now refused with a warning.
    EXPECT_EQ(Names(Call("EnterNextFloorReq", {{"DreamInfo", floor2.dump()}, {"PlayerInfo", later.dump()}})),
              std::vector<std::string>{"WarningRes"});
    // Here the refusal comes in the request's own reply, with the type repeated so that the client
    // knows which run is meant.
    EXPECT_EQ(Body(Call("SetDreamlandOpInfoReq", {{"OpInfo", "[]"}, {"DreamlandType", 1}}), "SetDreamlandOpInfoRes"),
              (Json{{"Result", 0}, {"DreamlandType", 1}}));
    Restart();
    EXPECT_EQ(LogInAs("sample")["Player"]["NormalDreamland"]["DreamlandData"], Json::array({"", ""}));
}

// A battle report does not say which faction it belongs to. The server finds the record through
// the run entered before it.
TEST_F(RequestTableTest, ChallengeReportsGoToTheRecordOfTheStoredRun) {
    LogInAs("sample");
    const Json factions = Body(Call("GetDailyDreamlandReq"), "GetDailyDreamlandRes")["FactionDreamlands"];
    ASSERT_EQ(factions.size(), 4u);
    Json map = kMapHalf;
    map["dreamlandType"] = 4;
    // The record copied into the map is the link: with factions[2] inside, the reports below land
    // in the third record.
    map["Faction"] = factions[2];
    Call("EnterDreamlandReq", EnterBody(4, map));
    const Json won = {{"Result", 1}, {"History", {{"BattleEventId", 7}, {"Rounds", 3}}}};
    const Json lost = {{"Result", 0}, {"History", {{"BattleEventId", 8}, {"Rounds", 9}}}};
    // The lost battle is reported first, so if it were kept, the history below would hold two
    // entries.
    Call("FactionDreamlandBattleReq", lost);
    const Json reply = Body(Call("FactionDreamlandBattleReq", won), "FactionDreamlandBattleRes");
    EXPECT_EQ(reply["FactionDreamland"]["Seed"], factions[2]["Seed"]);
    EXPECT_EQ(reply["FactionDreamland"]["History"], Json::array({won["History"]})) << "a lost battle is not kept";
    const Json after = Body(Call("GetDailyDreamlandReq"), "GetDailyDreamlandRes")["FactionDreamlands"];
    // The list the client asks for must show the same change as the reply, and the other factions'
    // records must stay as they were.
    EXPECT_EQ(after[2]["History"].size(), 1u);
    EXPECT_TRUE(after[0]["History"].empty());
}

// Follows the count of fragments, item 10001, through one paid star and one refused: 15 - 10 = 5,
// and 5 is less than the 20 for star 3.
TEST_F(RequestTableTest, ACardsStarIsPaidWithItsFragmentsOrRefused) {
    LogInAs("sample");
    // Asks the server afresh at each call, so it sees the stored count and not the last reply. An
    // item missing from the player counts as 0.
    auto fragments = [&] {
        const Json player = Body(Call("RefreshPlayerReq", {{"Account", "sample"}, {"Pwd", "pw"}, {"Version", {2, 1, 0}}}),
                                 "RefreshPlayerRes")["Player"];
        return player["Items"].contains("10001") ? player["Items"]["10001"]["Num"].get<int>() : 0;
    };
    ASSERT_EQ(fragments(), 15);
    // Card 1 stands at star 1: star 2 needs 10 fragments, star 3 needs 20.
    auto replies = Call("UpgradeCardStarReq", {{"CardId", 1}});
    ASSERT_EQ(Names(replies), (std::vector<std::string>{"RemoveItemsRes", "UpgradeCardStarRes"}));
    // Num is the amount taken, 10, not the 5 that remain.
    EXPECT_EQ(replies[0].body["Items"], Json::array({{{"Tid", 10001}, {"Num", 10}}}));
    EXPECT_EQ(replies[1].body["Star"], 2);
    EXPECT_EQ(fragments(), 5);
    // Five are not enough for the next star: nothing is taken and the star stays.
    replies = Call("UpgradeCardStarReq", {{"CardId", 1}});
    // Leaves open how the refusal is worded; it only must not contain the reply that tells the
    // client of a new star.
    for (const Reply& r : replies) EXPECT_NE(r.name, "UpgradeCardStarRes");
    EXPECT_EQ(fragments(), 5);
}

// The daily record changes with the day, the faction records with the week. Both are asked for
// again after each move of the clock.
TEST_F(RequestTableTest, TheDailyAndWeeklyRecordsTurnOver) {
    LogInAs("sample");
    auto records = [&] { return Body(Call("GetDailyDreamlandReq"), "GetDailyDreamlandRes"); };
    const Json monday = records();
    EXPECT_EQ(monday["DailyDreamland"]["Status"], 0);
    // The map inside still says type 1, so it is the request's type 3 that marks the daily run as
    // played.
    Call("EnterDreamlandReq", EnterBody(3));
    EXPECT_EQ(records()["DailyDreamland"]["Status"], 1) << "today's daily run was played";
    // Playing changes the status only; a new seed would give the client a different map on the
    // same day.
    EXPECT_EQ(records()["DailyDreamland"]["Seed"], monday["DailyDreamland"]["Seed"]);

    // The service reads `now` through its clock function, so the move takes effect without a
    // restart or a new login. Monday 10:00 becomes Tuesday 10:00.
    now += 86400;
    const Json tuesday = records();
    EXPECT_EQ(tuesday["DailyDreamland"]["Status"], 0);
    EXPECT_NE(tuesday["DailyDreamland"]["Seed"], monday["DailyDreamland"]["Seed"]);
    EXPECT_EQ(tuesday["FactionDreamlands"], monday["FactionDreamlands"]) << "the week goes on";

    // One day and six more make seven, so it is Monday 10:00 again, a week later.
    now += 6 * 86400;
    const Json nextWeek = records();
    EXPECT_NE(nextWeek["FactionDreamlands"][0]["Seed"], monday["FactionDreamlands"][0]["Seed"]);
    // The refresh time moves by exactly 7 * 86400 = 604800 seconds, so the weeks follow on without
    // a gap or drift.
    EXPECT_EQ(nextWeek["FactionDreamlands"][0]["RefreshTime"], monday["FactionDreamlands"][0]["RefreshTime"].get<int64_t>() + 7 * 86400);
    EXPECT_GT(nextWeek["ConquestDreamlandData"]["EndTime"].get<int64_t>(), now);
}

// Each choice is answered with the state before it, so its effect shows only in the reply to the
// next one.
TEST_F(RequestTableTest, TheBlessingChoiceIsAnsweredWithTheEntriesBeforeIt) {
    LogInAs("sample");
    Call("EnterDreamlandReq", EnterBody(6));
    const Json offer = Body(Call("GetBlessesByBattleIndexReq", {{"BattleIndex", 0}, {"BattleId", 3}}),
                            "GetBlessesByBattleIndexRes")["Blesses"];
    EXPECT_EQ(offer, Json::array({1001, 1002, 1003, 2001}));
    auto choose = [&](Json ids) {
        return Body(Call("ChooseBlessesByBattleIndexReq", {{"BattleIndex", 0}, {"Blesses", ids}}),
                    "ChooseBlessesByBattleIndexRes")["GlobalBlesses"];
    };
    // The client adds its choice to the entries it is sent, as the record does after answering.
    EXPECT_EQ(choose({1001, 2001}), Json::array());
    // Shows the first choice: 1001 at level 1. The 2001 chosen with it is not among these entries.
    // After this call 1001 stands at level 2 and 1002 at level 1.
    EXPECT_EQ(choose({1001, 1002}), Json::array({{1001, 1}}));
    choose({1001});
    // 1001 reached level 3 with the call before, so this one would make it 4 if there were no cap.
    choose({1001});
    // An empty choice changes nothing and so reads the current entries. It is written
    // Json::array() because `{}` would pass null.
    EXPECT_EQ(choose(Json::array()), Json::array({{1001, 3}, {1002, 1}})) << "levels stop at 3";
    const Json peak = Body(Call("GetPeakDreamlandReq"), "GetPeakDreamlandRes")["PeakDreamland"];
    EXPECT_EQ(peak["ChosenBlesses"], Json::array());
    EXPECT_EQ(peak["IsTeamChallenge"], false);
}

}  // namespace
}  // namespace Velmora::Server::Test
