/*
 * Ties each request name to its access level and handler, and gives the handlers shared helpers
 * for reading a body and reaching into a player's record. The readers return nothing when a member
 * is missing, mistyped or over its limit, and leave the answer to the handler. Member and RunSlot
 * repair the record as they look: what is missing or of the wrong kind is created, and the
 * reference returned can be written through. The table is constant, so the functions share no
 * changing state.
 */
#include "server/RequestTable.h"

#include <array>

#include "engine/InputLimits.h"
#include "engine/Log.h"

namespace Velmora::Server {

namespace {

// The access level is only stated here; FindRequest does not check it. Handlers that call
// ctx.Player() go through the account pointer without a null test, so their rows must not be open
// to Anyone. Names must be unique, as the search stops at the first match.
constexpr RequestEntry kTable[] = {
    // login, settings
    {"LoginReq", Access::Anyone, LoginReq},
    {"RefreshPlayerReq", Access::Anyone, RefreshPlayerReq},
    {"CreatePlayerReq", Access::Account, CreatePlayerReq},
    {"GetServerTimeReq", Access::Player, GetServerTimeReq},
    {"RebateCheckReq", Access::Player, RebateCheckReq},
    {"SetNameReq", Access::Player, SetNameReq},
    {"SetHeadIdReq", Access::Player, SetHeadIdReq},
    {"SetCheckTipsReq", Access::Player, SetCheckTipsReq},
    // home screen, heroes, cards, items
    {"GetEventsReq", Access::Player, GetEventsReq},
    {"GetAchieveReq", Access::Player, GetAchieveReq},
    {"GetVipInfoReq", Access::Player, GetVipInfoReq},
    {"GetTaskReq", Access::Player, GetTaskReq},
    {"GetSteleReq", Access::Player, GetSteleReq},
    {"SetTeamReq", Access::Player, SetTeamReq},
    {"UpgradeCardStarReq", Access::Player, UpgradeCardStarReq},
    {"SealCardReq", Access::Player, SealCardReq},
    {"DecomposeAvatarReq", Access::Player, DecomposeAvatarReq},
    {"AddsRewardsReq", Access::Player, AddsRewardsReq},
    // choosing a run
    {"GetDailyDreamlandReq", Access::Player, GetDailyDreamlandReq},
    {"GetPeakDreamlandReq", Access::Player, GetPeakDreamlandReq},
    {"ConquestBossReq", Access::Player, ConquestBossReq},
    {"LandAwardFetchReq", Access::Player, LandAwardFetchReq},
    {"FetchDreamlandAwardReq", Access::Player, FetchDreamlandAwardReq},
    {"GetBlessesByBattleIndexReq", Access::Player, GetBlessesByBattleIndexReq},
    {"ChooseBlessesByBattleIndexReq", Access::Player, ChooseBlessesByBattleIndexReq},
    // the run
    {"EnterDreamlandReq", Access::Player, EnterDreamlandReq},
    {"EnterNextFloorReq", Access::Player, EnterNextFloorReq},
    {"SetDreamlandOpInfoReq", Access::Player, SetDreamlandOpInfoReq},
    {"SetDreamlandPlayerInfoReq", Access::Player, SetDreamlandPlayerInfoReq},
    {"EndDreamlandReq", Access::Player, EndDreamlandReq},
    {"DefeatBossReq", Access::Player, DefeatBossReq},
    {"DreamlandSignInReq", Access::Player, DreamlandSignInReq},
    {"FinishHeTongReq", Access::Player, FinishHeTongReq},
    // battle reports
    {"DreamlandBattleReq", Access::Player, DreamlandBattleReq},
    {"DreamlandDefeatReq", Access::Player, DreamlandDefeatReq},
    {"FactionDreamlandBattleReq", Access::Player, FactionDreamlandBattleReq},
    {"RuneDreamlandBattleReq", Access::Player, RuneDreamlandBattleReq},
    {"PeakDreamlandBattleReq", Access::Player, PeakDreamlandBattleReq},
};

// Only logs; the caller still has to return nothing itself. A line reads: local server:
// DefeatBossReq: "BossId" is not an integer. The value received is left out.
void Refuse(std::string_view request, const char* key, const char* why) {
    Engine::Log::Warning("local server: " + std::string(request) + ": \"" + key + "\" " + why);
}

}  // namespace

// The span views the constant table, so it stays valid for the whole run of the program.
std::span<const RequestEntry> RequestTable() { return kTable; }

// The match is exact, including case. The pointer leads into the constant table and is not owned
// by the caller; an unknown name gives null, which must be tested before use.
const RequestEntry* FindRequest(std::string_view name) {
    for (const RequestEntry& e : kTable)
        if (e.name == name) return &e;
    return nullptr;
}

// Strict about the kind: 5 is accepted, while 5.0, "5" and true are refused.
std::optional<int64_t> ReadInt(const Json& body, const char* key, std::string_view request) {
    auto it = body.find(key);
    // On a body that is not an object, find returns end(), so this one test covers that case too.
    if (it == body.end() || !it->is_number_integer()) {
        Refuse(request, key, "is not an integer");
        return std::nullopt;
    }
    // The parser stores whole numbers that are not negative as unsigned, up to 2^64 - 1. Without
    // this test 18446744073709551615 would come out of the conversion below as -1.
    if (it->is_number_unsigned() && it->get<uint64_t>() > static_cast<uint64_t>(INT64_MAX)) {
        Refuse(request, key, "is out of range");
        return std::nullopt;
    }
    return it->get<int64_t>();
}

// The limit counts bytes, not characters, so a Chinese character in UTF-8 usually takes three. A
// text of exactly maxBytes passes.
std::optional<std::string> ReadText(const Json& body, const char* key, std::string_view request, size_t maxBytes) {
    auto it = body.find(key);
    if (it == body.end() || !it->is_string()) {
        Refuse(request, key, "is not a text");
        return std::nullopt;
    }
    // A reference, so an overlong text is measured without being copied first.
    const auto& s = it->get_ref<const std::string&>();
    if (s.size() > maxBytes) {
        Engine::Log::Warning("local server: " + std::string(request) + ": \"" + key + "\" of " +
                             std::to_string(s.size()) + " bytes is longer than the " + std::to_string(maxBytes) +
                             " kept");
        return std::nullopt;
    }
    return s;
}

// The checks go from cheap to costly: kind and length, then nesting depth, then the parse. The
// result may be any JSON value, even null, so callers test for the object or array they need.
std::optional<Json> ReadJsonText(const Json& body, const char* key, std::string_view request, size_t maxBytes) {
    auto text = ReadText(body, key, request, maxBytes);
    if (!text) return std::nullopt;
    if (!Engine::CheckJsonDepth(*text, std::string(request) + " " + key)) return std::nullopt;
    // The last argument turns exceptions off: a malformed text yields a discarded value, which is
    // tested next, instead of a throw.
    Json j = Json::parse(*text, nullptr, false);
    if (j.is_discarded()) {
        Refuse(request, key, "is not a JSON text");
        return std::nullopt;
    }
    return j;
}

// An empty array is accepted; callers that need an entry must test for it.
std::optional<Json> ReadIntList(const Json& body, const char* key, std::string_view request, size_t maxItems) {
    auto it = body.find(key);
    if (it == body.end() || !it->is_array() || it->size() > maxItems) {
        Refuse(request, key, "is not a short list");
        return std::nullopt;
    }
    for (const Json& v : *it) {
        // The kind is tested first because get<int64_t> throws on a text or an object.
        if (!v.is_number_integer() || v.get<int64_t>() < INT32_MIN || v.get<int64_t>() > INT32_MAX) {
            Refuse(request, key, "holds something other than integers");
            return std::nullopt;
        }
    }
    return *it;
}

// With an init of 0, a stored 5 is kept, while a stored "5", 5.0 or null is replaced by 0. The old
// value is lost in that case, so init must have the kind that the record really uses.
Json& Member(Json& object, const char* key, const Json& init) {
    if (!object.is_object()) object = Json::object();
    auto it = object.find(key);
    // A whole number read back from a state file is unsigned when not negative: still the same kind.
    const bool sameKind = it != object.end() &&
                          (it->type() == init.type() || (it->is_number_integer() && init.is_number_integer()));
    if (!sameKind) object[key] = init;
    // Looked up again because `it` does not point at the member when it was just added.
    return object[key];
}

// Types 1, 2 and 3 share NormalDreamland, so entering one of them replaces the saved run of
// another. An unknown type also lands there, so callers check the range first.
Json& RunSlot(Json& player, int type) {
    const char* member = type == 4   ? "FactionDreamland"
                         : type == 5 ? "RuneDreamland"
                         : type == 6 ? "PeakDreamlandData"
                         : type == 7 ? "ConquestDreamland"
                                     : "NormalDreamland";
    Json& slot = Member(player, member, Json::object());
    Json& halves = Member(slot, "DreamlandData", Json::array({"", ""}));
    // Member only ensures an array. This ensures two texts, so callers can index [0] for the map
    // half and [1] for the player half and take them as strings; a damaged pair is emptied as a
    // whole.
    if (halves.size() != 2 || !halves[0].is_string() || !halves[1].is_string()) halves = Json::array({"", ""});
    return halves;
}

}  // namespace Velmora::Server
