/*
 * Turns the JSON records of the side modes into plain views, formats countdowns and keeps the
 * conquest season's reveal and red-dot state. Read takes that state from the player's record as
 * text, and the parse and write functions convert between the text and a map keyed by level. The
 * Is... methods answer from the map, while the View... and Pass... methods change a copy and hand
 * it to Save, which updates the season, the record and the server request together. A Pass... call
 * creates the entry for the level after MaxLevel; a View... call stores nothing for a level that
 * has no entry yet.
 */
#include "runui/ModeRecords.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/AppServices.h"
#include "core/JsonRecord.h"
#include "core/QApp.h"
#include "core/QTool.h"
#include "engine/InputLimits.h"
#include "engine/Log.h"
#include "net/QNetMng.h"
#include "player/GamePlayerMng.h"
#include "player/PlayerRecords.h"
#include "templates/TplNpc.h"
#include "templates/TplSideModes.h"
#include "templates/TplSystemConfig.h"
#include "text/I18n.h"

namespace Velmora {

namespace {

// A request with the wait overlay through the app core's sender.
void Send(const std::string& name, const nlohmann::ordered_json& body) {
    // With no RequireInfo hook installed the request is dropped silently, and callers get no
    // signal of it.
    if (AppHooks().RequireInfo) AppHooks().RequireInfo(name, &body, true);
}
[[maybe_unused]] void Send(const std::string& name, std::nullptr_t) {
    if (AppHooks().RequireInfo) AppHooks().RequireInfo(name, nullptr, true);
}

using Value = Json::Value;

// The member of an object by name, ignoring letter case; null when absent.
const Value* Member(const Value& v, std::string_view name) {
    if (!v.is_object()) return nullptr;
    const std::string want = Json::LowerAscii(name);
    // A linear scan, since the names are compared in lower case. If two keys differ only in case,
    // the first in iteration order wins.
    for (auto it = v.begin(); it != v.end(); ++it)
        if (Json::LowerAscii(it.key()) == want) return &it.value();
    return nullptr;
}

std::int64_t Int64Of(const Value& v, std::string_view name, std::int64_t fallback = 0) {
    const Value* m = Member(v, name);
    if (!m) return fallback;
    std::int64_t out = fallback;
    // Anything but a clean read gives the fallback, so callers can't tell a missing member from an
    // unusable one.
    if (Json::Detail::ReadInt64(*m, std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max(), out) !=
        Json::ReadStatus::Ok)
        return fallback;
    return out;
}

int IntOf(const Value& v, std::string_view name, int fallback = 0) {
    const std::int64_t x = Int64Of(v, name, fallback);
    // Values outside the int range are clamped to its ends instead of wrapping: 3000000000 becomes
    // 2147483647.
    return static_cast<int>(std::clamp<std::int64_t>(x, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// No value means the member is absent or not an array, which differs from an empty list. Elements
// that are not integers are skipped, so [1, "a", 3] gives 1 and 3.
std::optional<std::vector<int>> IntsOf(const Value* m) {
    if (!m || !m->is_array()) return std::nullopt;
    std::vector<int> out;
    for (const Value& e : *m)
        if (e.is_number_integer()) out.push_back(e.get<int>());
    return out;
}

// A decimal map key; false for anything else.
bool ParseKey(const std::string& text, int& out) {
    // At most nine characters, sign included, so the largest key is 999999999 and std::stoi below
    // can't overflow an int.
    if (text.empty() || text.size() > 9) return false;
    size_t i = text[0] == '-' ? 1 : 0;
    // A lone minus sign has no digits, and std::stoi would throw on it.
    if (i == text.size()) return false;
    for (size_t k = i; k < text.size(); ++k)
        if (text[k] < '0' || text[k] > '9') return false;
    out = std::stoi(text);
    return true;
}

}  // namespace

DailyView ReadDaily(const DailyDreamlandModel& daily) {
    const Value& d = daily.Data();
    DailyView v;
    v.DreamlandId = IntOf(d, "DreamlandId");
    v.Seed = Int64Of(d, "Seed");
    v.Status = IntOf(d, "Status");
    return v;
}

PeakView ReadPeak(const PeakDreamlandModel& peak) {
    const Value& d = peak.Data();
    PeakView v;
    v.RefreshTime = Int64Of(d, "RefreshTime");
    v.MaxStar = IntOf(d, "MaxStar");
    v.IsTeamChallenge = peak.IsTeamChallenge();
    v.TeamHeroes = IntsOf(Member(d, "TeamHeroes")).value_or(std::vector<int>{});
    // Stays without a value when the record has no such list, unlike TeamHeroes, which falls back
    // to an empty one.
    v.MaxNormalScores = IntsOf(Member(d, "MaxNormalScores"));
    return v;
}

// Each unit is taken from the remainder of the larger one: 93784 seconds give 1 day, 2 hours, 3
// minutes and 4 seconds.
SpanParts SplitSpan(std::int64_t s) {
    SpanParts p;
    p.days = s / 86400;
    p.hours = (s % 86400) / 3600;
    p.minutes = (s % 3600) / 60;
    p.seconds = s % 60;
    return p;
}

std::string CountdownText(std::int64_t spanSeconds) {
    const SpanParts p = SplitSpan(spanSeconds);
    // The largest non-zero unit picks the format, and smaller units stay even at zero. 3605
    // seconds use the hour format with 1, 0 and 5. The placeholders keep their numbers in each
    // format, so all four parts are passed every time.
    const char* format = p.days != 0      ? "{0}天{1}小时{2}分{3}秒"
                         : p.hours != 0   ? " {1}小时{2}分{3}秒"
                         : p.minutes != 0 ? " {2}分{3}秒"
                                          : " {3}秒";
    return QTool::FormatTo(I18n::GetText(format), std::vector<std::string>{std::to_string(p.days), std::to_string(p.hours),
                                                                         std::to_string(p.minutes), std::to_string(p.seconds)});
}

// Both times are converted by TranTime before the subtraction, so the result is the distance
// between the converted times, and it is negative when end comes before now.
std::int64_t LocalSpan(std::int64_t end, std::int64_t now) {
    return QTool::TranTime(end).SerialSeconds() - QTool::TranTime(now).SerialSeconds();
}

// ---- conquest view state ------------------------------------------------------------------------

ConquestBossInfos ParseConquestBoss(const std::string& text) {
    ConquestBossInfos out;
    // Nesting depth is checked before the parse. The parse itself runs without exceptions and
    // reports bad text as a discarded value, which ends in an empty map.
    if (text.empty() || !Engine::CheckJsonDepth(text, "the conquest view state")) return out;
    Value v = Value::parse(text, nullptr, false);
    if (v.is_discarded() || !v.is_object()) {
        if (!text.empty()) Engine::Log::Warning("conquest view state unreadable: " + Engine::QuoteInput(text));
        return out;
    }
    for (auto it = v.begin(); it != v.end(); ++it) {
        const Value& e = it.value();
        if (!e.is_object()) continue;
        ConquestBossInfo info;
        info.Level = IntOf(e, "Level");
        info.BossViewPart = IntOf(e, "BossViewPart");
        info.NpcGroupViewIndex = IntOf(e, "NpcGroupViewIndex");
        info.BossRedViewParts = IntsOf(Member(e, "BossRedViewParts"));
        if (const Value* m = Member(e, "NpcGroupRedViewDesc"); m && m->is_object()) {
            std::map<int, std::vector<int>> groups;
            for (auto g = m->begin(); g != m->end(); ++g) {
                int key = 0;
                if (!ParseKey(g.key(), key)) continue;
                groups[key] = IntsOf(&g.value()).value_or(std::vector<int>{});
            }
            info.NpcGroupRedViewDesc = std::move(groups);
        }
        // The key is the entry's own Level field, not the name it had in the JSON object; if two
        // entries share a Level, the later one replaces the earlier.
        out[info.Level] = std::move(info);
    }
    return out;
}

std::string WriteConquestBoss(const ConquestBossInfos& infos) {
    Value out = Value::object();
    for (const auto& [level, info] : infos) {
        Value e = Value::object();
        e["Level"] = info.Level;
        e["BossViewPart"] = info.BossViewPart;
        e["NpcGroupViewIndex"] = info.NpcGroupViewIndex;
        // A missing list is written as null and an empty one as [], because the two mean different
        // things to the red-dot checks. Reading null back gives no value again.
        e["BossRedViewParts"] = info.BossRedViewParts ? Value(*info.BossRedViewParts) : Value();
        if (info.NpcGroupRedViewDesc) {
            Value g = Value::object();
            for (const auto& [k, list] : *info.NpcGroupRedViewDesc) g[std::to_string(k)] = list;
            e["NpcGroupRedViewDesc"] = g;
        } else {
            e["NpcGroupRedViewDesc"] = Value();
        }
        out[std::to_string(level)] = e;
    }
    return out.dump();
}

void StoreConquestBoss(const std::string& text) {
    auto record = GamePlayerMng::Instance().GetConquestDreamlandModel();
    if (!record) return;
    if (!record->data) record->data = std::make_shared<Value>(Value::object());
    // Assigning by name works only on an object or null, so data of another kind is replaced with
    // an empty object first.
    if (!record->data->is_object()) *record->data = Value::object();
    (*record->data)["ConquestBoss"] = text;
}

// ---- conquest season ----------------------------------------------------------------------------

ConquestSeason ConquestSeason::Read(const ConquestDreamlandModel* record) {
    ConquestSeason s;
    // Without a record the season keeps its default values, and present is not set.
    if (!record) return s;
    const Value& d = record->Data();
    s.present = true;
    s.MaxLevel = IntOf(d, "MaxLevel");
    s.EndTime = Int64Of(d, "EndTime");
    s.TypeId = IntOf(d, "TypeId");
    if (const Value* b = Member(d, "ConquestBoss"); b && b->is_string()) s.ConquestBoss = b->get<std::string>();
    return s;
}

ConquestSeason ConquestSeason::Current() { return Read(GamePlayerMng::Instance().GetConquestDreamlandModel().get()); }

std::int64_t ConquestSeason::RefreshPeriod() {
    // A negative value means the period has not been read yet; the template is asked once and the
    // result is kept.
    if (refreshAllSecond < 0) refreshAllSecond = TplSystemConfig::GetRefreshAllSecond();
    return refreshAllSecond;
}

std::int64_t ConquestSeason::StagePeriod() {
    if (openAllSecond < 0) openAllSecond = TplSystemConfig::GeOpenAllSecond();
    // Callers divide by this value, so a period of zero or less becomes 1.
    return openAllSecond > 0 ? openAllSecond : 1;
}

int ConquestSeason::LevelCount() const { return TplConquest::GetConquestTypeMaxLv(TypeId); }

// The level after the highest one passed, held within the table: with 10 levels, MaxLevel 4 gives
// 5 and MaxLevel 10 stays at 10. An empty table gives 1.
int ConquestSeason::GetCurLv() const { return std::clamp(MaxLevel + 1, 1, std::max(1, LevelCount())); }

int ConquestSeason::GetOpenMaxLevel(std::int64_t now) {
    // The season's start is not stored; it is the end time minus the refresh period.
    const std::int64_t elapsed = now - (EndTime - RefreshPeriod());
    // The elapsed seconds pass through a single-precision float before they are truncated.
    const float f = std::max(0.0f, static_cast<float>(elapsed));
    const std::int64_t e = static_cast<std::int64_t>(f);
    // Three levels are open from the start and three more with each full stage. With a stage of
    // 100 seconds, 250 elapsed seconds give 3 + 3 * 2 = 9, capped at the number of levels.
    const std::int64_t open = 3 + 3 * (e / StagePeriod());
    return static_cast<int>(std::min<std::int64_t>(LevelCount(), open));
}

std::int64_t ConquestSeason::GetNextOpenTime(std::int64_t now) {
    const std::int64_t start = EndTime - RefreshPeriod();
    const std::int64_t e = static_cast<std::int64_t>(static_cast<float>(now - start));
    const std::int64_t p = StagePeriod();
    // The next stage border after now: with a stage of 100 seconds and 250 elapsed, it is start +
    // 300. Exactly on a border, the following one is returned.
    return start + (e / p + 1) * p;
}

bool ConquestSeason::IsBossCanViewInfo(int level, int part) const {
    // Part 1 is open to view on each level, and all parts are open once the level is passed.
    // Otherwise the view reaches one part beyond BossViewPart, so a value of 1 opens part 2.
    if (part == 1 || MaxLevel >= level) return true;
    const auto infos = ConquestBossInfos_();
    auto it = infos.find(level);
    return it != infos.end() && it->second.BossViewPart + 1 >= part;
}

bool ConquestSeason::IsNpcCanView(int level, int group) const {
    const auto infos = ConquestBossInfos_();
    auto it = infos.find(level);
    return it != infos.end() && it->second.NpcGroupViewIndex >= group;
}

bool ConquestSeason::IsBossPartHaveRed(int level, int part) const {
    // A part that can't be viewed yet shows no red dot. A level without an entry shows none
    // either, even for part 1, and ViewBossPart could not store a mark there.
    if (!IsBossCanViewInfo(level, part)) return false;
    const auto infos = ConquestBossInfos_();
    auto it = infos.find(level);
    if (it == infos.end()) return false;
    const auto& seen = it->second.BossRedViewParts;
    return !seen || std::find(seen->begin(), seen->end(), part) == seen->end();
}

bool ConquestSeason::IsNpcHaveRed(int level, int group, int enemy) const {
    if (!IsNpcCanView(level, group)) return false;
    const auto infos = ConquestBossInfos_();
    auto it = infos.find(level);
    if (it == infos.end()) return false;
    const auto& desc = it->second.NpcGroupRedViewDesc;
    // No record at all, or none for this group, means that no enemy in it has been looked at, so
    // the dot shows.
    if (!desc) return true;
    auto g = desc->find(group);
    return g == desc->end() || std::find(g->second.begin(), g->second.end(), enemy) == g->second.end();
}

bool ConquestSeason::IsBossHaveRed(int level) const {
    auto row = TplConquest::GetTpl(TypeId, level);
    if (!row) return false;
    auto boss = TplNpc::GetTpl(row->GetBoss(1));
    // The part count comes from the level's first boss; if its template is missing, the count is
    // zero and no part is checked.
    const int parts = boss ? boss->GetMaxPartCount() : 0;
    for (int p = 1; p <= parts; ++p)
        if (IsBossPartHaveRed(level, p)) return true;
    return false;
}

bool ConquestSeason::IsConquestLvHaveRed(int level) const {
    // Levels beyond the next one to play never show a dot.
    if (level > MaxLevel + 1) return false;
    if (IsBossHaveRed(level)) return true;
    auto row = TplConquest::GetTpl(TypeId, level);
    if (!row) return false;
    for (size_t i = 0; i < row->bossSummons.size(); ++i)
        for (int enemy : row->bossSummons[i])
            if (IsNpcHaveRed(level, static_cast<int>(i) + 1, enemy)) return true;
    return false;
}

bool ConquestSeason::IsConquestHaveRed(std::int64_t now) {
    // Stops at the next level to play or the last open one, whichever is lower: with MaxLevel 6
    // and 6 open levels, level 7 is left out.
    const int top = std::min(MaxLevel + 1, GetOpenMaxLevel(now));
    for (int level = 1; level <= top; ++level)
        if (IsConquestLvHaveRed(level)) return true;
    return false;
}

bool ConquestSeason::Save(const ConquestBossInfos& infos) {
    // The season's own text changes first, so later checks on this object can use the new state
    // without waiting for a reply. The same text then goes to the player's record and the request.
    ConquestBoss = WriteConquestBoss(infos);
    StoreConquestBoss(ConquestBoss);
    Send("ConquestBossReq", Json::Value{{"Boss", ConquestBoss}});
    return true;
}

bool ConquestSeason::ViewBossPart(int level, int part) {
    auto infos = ConquestBossInfos_();
    auto it = infos.find(level);
    if (it == infos.end()) return false;
    auto& seen = it->second.BossRedViewParts;
    if (!seen) seen.emplace();
    // A part already marked returns false before Save, so viewing it again sends no request.
    if (std::find(seen->begin(), seen->end(), part) != seen->end()) return false;
    seen->push_back(part);
    return Save(infos);
}

bool ConquestSeason::ViewNpc(int level, int group, int enemy) {
    auto infos = ConquestBossInfos_();
    auto it = infos.find(level);
    if (it == infos.end()) return false;
    auto& desc = it->second.NpcGroupRedViewDesc;
    if (!desc) desc.emplace();
    // Creates an empty list the first time an enemy of this group is viewed.
    auto& list = (*desc)[group];
    if (std::find(list.begin(), list.end(), enemy) != list.end()) return false;
    list.push_back(enemy);
    return Save(infos);
}

bool ConquestSeason::PassBossPart(int part) {
    auto infos = ConquestBossInfos_();
    const int level = MaxLevel + 1;
    // Creates the entry if this level has none yet, which is what lets ViewBossPart and ViewNpc
    // store their marks for it.
    auto& info = infos[level];
    info.Level = level;
    // Progress only moves forward: with 2 stored, passing part 1 or 2 changes nothing and sends
    // nothing.
    if (info.BossViewPart >= part) return false;
    info.BossViewPart = part;
    return Save(infos);
}

bool ConquestSeason::PassNpcGroupIndex(int group) {
    auto infos = ConquestBossInfos_();
    const int level = MaxLevel + 1;
    auto& info = infos[level];
    info.Level = level;
    // The same forward-only rule for groups; IsNpcCanView opens groups up to this number, without
    // the extra step that boss parts get.
    if (info.NpcGroupViewIndex >= group) return false;
    info.NpcGroupViewIndex = group;
    return Save(infos);
}

}  // namespace Velmora
