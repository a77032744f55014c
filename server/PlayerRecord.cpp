// The parts of a player's record that the server keeps up: a new player's record, and the challenge
// records that turn over by day and by week (a run's seeds come from them).
#include "server/Digest.h"
#include "server/RequestTable.h"

namespace Velmora::Server {

namespace {
// Times here are whole seconds since 1970 in UTC, so plain division by this constant finds the
// day; no local time zone takes part.
constexpr int64_t kDay = 86400;
constexpr int64_t kWeek = 7 * kDay;
// 1970-01-01 was a Thursday: weeks start on Mondays, four days later.
constexpr int64_t kFirstMonday = 4 * kDay;
// The weekly seeds end in 1 to 4 for the factions and in 5 for the rune map. A fifth faction would
// get the rune map's seed.
constexpr int kFactions = 4;

// Gives the Monday midnight at or before `now`. C++ lets a remainder take the sign of its
// dividend, so a week is added before the second `%`. For now = 0 the inner remainder is -345600,
// which becomes 259200, and the result is -259200, the Monday three days earlier.
int64_t WeekStart(int64_t now) { return now - ((now - kFirstMonday) % kWeek + kWeek) % kWeek; }

// Area 1 stands in when the content has no areas, so the weekly records still name one.
int FirstArea(const SampleContent& content) { return content.AreaIds().empty() ? 1 : content.AreaIds().front(); }

// The id depends on the account name alone, so the same account gets the same id each time: "p"
// and the first 12 hex digits of its digest.
std::string PlayerIdOf(const std::string& account) { return "p" + Sha256Hex(account).substr(0, 12); }

// A challenge record of the week: the week's area and seed; the best star stays.
void NewWeek(Json& record, int area, int64_t seed, int64_t weekStart) {
    // Copied out before the assignment below replaces the whole record; a reference would not
    // survive it. A record without a best star starts at 0.
    const Json best = record.is_object() && record.contains("MaxStar") ? record["MaxStar"] : Json(0);
    record = {{"DreamlandId", area},     {"Seed", seed},        {"History", Json::array()},
              {"MaxLevel", 0},           {"StarOfMaxLevel", 0}, {"RefreshTime", weekStart},
              {"LastTime", 0},           {"MaxStar", best},     {"Status", 0},
              {"Map", nullptr},          {"RewardStatus", Json::array()}};
}

// The test is equality, not "at least": a record stamped with a later week, as after the clock was
// set back, also counts as stale.
bool IsWeekOf(const Json& record, int64_t weekStart) {
    return record.is_object() && record.contains("RefreshTime") && record["RefreshTime"] == weekStart &&
           record.contains("Seed");
}

// Works on the top level only. Members already there with the right kind keep their values; the
// others are taken from `defaults`.
void Complete(Json& object, const Json& defaults) {
    for (auto it = defaults.begin(); it != defaults.end(); ++it) Member(object, it.key().c_str(), it.value());
}
}  // namespace

Json NewPlayer(const SampleContent& content, const std::string& account, const std::string& name, int64_t now) {
    Json player = content.SamplePlayer();
    player["Id"] = PlayerIdOf(account);
    player["Account"] = account;
    player["Name"] = name;
    player["CreateTime"] = now;
    player["LoginTime"] = now;
    player["LogoutTime"] = 0;
    // These are the slots RunSlot uses. Without this the new player would start with the sample's
    // saved runs; RunSlot creates them again, empty, when first asked.
    for (const char* slot : {"NormalDreamland", "FactionDreamland", "RuneDreamland", "PeakDreamlandData",
                             "ConquestDreamland"})
        player.erase(slot);
    return player;
}

// Can run on a fresh or an old record: it adds what is missing and replaces only what has run out,
// so a second call with the same `now` changes nothing.
void CompletePlayer(Json& player, const SampleContent& content, int64_t now) {
    const int area = FirstArea(content);
    Json& areas = Member(player, "Dreamlands", Json::object());
    for (int id : content.AreaIds())
        Member(areas, std::to_string(id).c_str(),
               Json{{"Progress", 1}, {"AwardFetch", Json::array()}, {"LimitTime", 0}});

    // The daily challenge turns over at midnight (UTC): a new area and seed, not yet played.
    const int64_t day = now / kDay;
    Json& daily = Member(player, "DailyDreamland", Json::object());
    if (!(daily.contains("Last") && daily["Last"] == day)) {
        const auto& ids = content.AreaIds();
        // The empty list is tested first because a remainder by zero is undefined. On day 20000
        // with 7 areas, 20000 % 7 = 1 picks the second area, and the seed is 20000 * 7919 + 17 =
        // 158380017.
        daily = {{"DreamlandId", ids.empty() ? area : ids[static_cast<size_t>(day) % ids.size()]},
                 {"Seed", day * 7919 + 17},
                 {"Status", 0},
                 {"Last", day}};
    }

    // The faction and rune-map challenges and the conquest season turn over on Mondays.
    const int64_t week = WeekStart(now);
    // Both values are Monday midnights, so the division is exact. Day 20000 falls in week 2856,
    // which gives the factions the seeds 28561 to 28564 and the rune map 28565.
    const int64_t weekIndex = (week - kFirstMonday) / kWeek;
    // A short list is padded with empty objects. IsWeekOf rejects those, so the loop after it
    // turns them into full records.
    Json& factions = Member(player, "FactionDreamlands", Json::array());
    while (factions.size() < kFactions) factions.push_back(Json::object());
    // The factions share the area and differ in the seed, which must stay distinct:
    // FactionDreamlandBattleReq finds the record by it.
    for (int i = 0; i < kFactions; ++i)
        if (!IsWeekOf(factions[i], week)) NewWeek(factions[i], area, weekIndex * 10 + i + 1, week);
    Json& rune = Member(player, "RuneDreamlandData", Json::object());
    if (!IsWeekOf(rune, week)) NewWeek(rune, area, weekIndex * 10 + 5, week);
    Json& conquest = Member(player, "ConquestDreamlandData", Json::object());
    // The season is judged by its own end, not by the week's start, so one that ends later than
    // this week is left to run.
    if (!(conquest.contains("EndTime") && conquest["EndTime"].is_number_integer() &&
          conquest["EndTime"].get<int64_t>() > now))
        conquest = {{"MaxLevel", 0}, {"EndTime", week + kWeek}, {"TypeId", content.ConquestType()}, {"ConquestBoss", ""}};

    Json& peak = Member(player, "PeakDreamland", Json::object());
    // Here RefreshTime is the coming Monday, while in the weekly records above it is the Monday
    // just past. Only the scores are reset; awards and histories stay.
    if (!(peak.contains("RefreshTime") && peak["RefreshTime"].is_number_integer() &&
          peak["RefreshTime"].get<int64_t>() > now)) {
        peak["RefreshTime"] = week + kWeek;
        peak["MaxNormalScores"] = Json::array({0, 0, 0});
        peak["NormalScores"] = Json::array({0, 0, 0});
    }
    Complete(peak, {{"NormalAward", Json::array()},
                    {"SpecialAward", Json::array()},
                    {"MaxStar", 0},
                    {"NormalAwardStatus", Json::array()},
                    {"SpecialAwardStatus", Json::array()},
                    {"BuySpecial", 0},
                    {"IsTeamChallenge", false},
                    {"TeamHeroes", Json::array()},
                    {"TeamRewards", Json::array()},
                    {"History", Json::array()},
                    {"GlobalBlesses", Json::array()},
                    {"ChosenBlesses", Json::array()}});
}

}  // namespace Velmora::Server
