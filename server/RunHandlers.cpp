// The run: its two saved halves per run slot as the client sends them, node changes laid over the stored
// map half so that a resume finds them, and the battle reports of the challenge modes.
#include <algorithm>

#include "server/RequestTable.h"
#include "engine/InputLimits.h"
#include "engine/Log.h"

namespace Velmora::Server {

namespace {
// A floor's map half or the run player's half.
constexpr size_t kMaxHalfBytes = 512u * 1024u;
// Bounds both the records in one request and the list kept in the stored map half.
constexpr size_t kMaxNodeRecords = 2000;
constexpr size_t kMaxHistory = 200;
// With kMaxHistory this caps the history of one challenge record at about 200 * 64 KiB = 12.5 MiB.
constexpr size_t kMaxHistoryBytes = 64u * 1024u;

// The range is checked on the 64-bit value, so the narrowing to int cannot change it. Types
// outside 1 to 7 must stop here, since RunSlot would treat them as a normal run.
std::optional<int> RunType(const Json& body, std::string_view request) {
    auto type = ReadInt(body, "DreamlandType", request);
    if (!type || *type < 1 || *type > 7) {
        Engine::Log::Warning("local server: " + std::string(request) + ": no run type 1 to 7");
        return std::nullopt;
    }
    return static_cast<int>(*type);
}

// Both halves of a run as JSON objects in their texts; the texts themselves are what is stored.
struct Halves {
    std::string map;
    std::string player;
    // Kept so that EnterNextFloorReq can read the run type from the map half. The player half is
    // only checked to be an object, so its parsed form is dropped.
    Json mapJson;
};

// Reads both halves before deciding, so a fault in each is logged. Either one missing or not an
// object fails the pair.
std::optional<Halves> ReadHalves(const Json& body, std::string_view request) {
    auto map = ReadJsonText(body, "DreamInfo", request, kMaxHalfBytes);
    auto player = ReadJsonText(body, "PlayerInfo", request, kMaxHalfBytes);
    if (!map || !map->is_object() || !player || !player->is_object()) return std::nullopt;
    // The texts come from the body rather than from a new dump, so the client gets back exactly
    // what it sent. Indexing the const body requires the keys to exist, which the successful reads
    // above have shown.
    return Halves{body["DreamInfo"].get<std::string>(), body["PlayerInfo"].get<std::string>(), std::move(*map)};
}

// An empty map text is the mark of "no run". RunSlot may create the slot on the way, hence the
// non-const player.
bool HasRun(Json& player, int type) { return !RunSlot(player, type)[0].get_ref<const std::string&>().empty(); }

// The stored map half of a slot, parsed; null when there is none.
Json StoredMap(Json& player, int type) {
    // The result is a parsed copy: changes to it reach the record only when a caller writes the
    // text back, as SetDreamlandOpInfoReq does. Text that is too deep or malformed counts as no
    // map.
    const std::string& text = RunSlot(player, type)[0].get_ref<const std::string&>();
    if (text.empty() || !Engine::JsonDepthWithin(text)) return nullptr;
    Json map = Json::parse(text, nullptr, false);
    return map.is_object() ? map : Json(nullptr);
}

// Two records match when both have a "pos" object with equal X and Y. A record without one matches
// nothing, so it is appended instead of replacing another. A missing coordinate reads as -1 on
// both sides.
bool SamePos(const Json& a, const Json& b) {
    auto pos = [](const Json& r) -> const Json* {
        auto it = r.find("pos");
        return it != r.end() && it->is_object() ? &*it : nullptr;
    };
    const Json* pa = pos(a);
    const Json* pb = pos(b);
    return pa && pb && IntOf(*pa, "X", -1) == IntOf(*pb, "X", -1) && IntOf(*pa, "Y", -1) == IntOf(*pb, "Y", -1);
}

// A won battle's history, appended to a challenge record.
void AddHistory(RequestContext& ctx, Json& record, const Json& body, std::string_view request) {
    // Only Result 1 with a history object is kept. In the other cases the record stays as it was
    // and the caller still sends its reply.
    auto result = ReadInt(body, "Result", request);
    auto history = body.find("History");
    if (!result || *result != 1 || history == body.end() || !history->is_object()) return;
    if (GameService::Dump(*history).size() > kMaxHistoryBytes) {
        Engine::Log::Warning("local server: " + std::string(request) + ": the battle history is too long to keep");
        return;
    }
    Json& list = Member(record, "History", Json::array());
    // A full list keeps its oldest entries and leaves the new one out. Changed() is reached only
    // when something was appended.
    if (list.size() >= kMaxHistory) return;
    list.push_back(*history);
    ctx.Changed();
}
}  // namespace

void EnterDreamlandReq(RequestContext& ctx, const Json& body) {
    auto type = RunType(body, "EnterDreamlandReq");
    auto halves = ReadHalves(body, "EnterDreamlandReq");
    // Nothing has been written up to here, so a refused request leaves the previous run in place.
    if (!type || !halves) {
        ctx.Warn("幻境数据有误，无法进入");
        return;
    }
    Json& p = ctx.Player();
    // Both halves are replaced together, so a map is not paired with the player state of another
    // run.
    RunSlot(p, *type) = Json::array({halves->map, halves->player});
    (*ctx.account)["RunType"] = *type;
    // Marks today's daily challenge as entered; CompletePlayer sets it back to 0 when the day
    // turns.
    if (*type == 3) Member(p, "DailyDreamland", Json::object())["Status"] = 1;
    if (*type == 6) {
        Json& peak = Member(p, "PeakDreamland", Json::object());
        // A team challenge enters as a peak run from floor -1.
        peak["IsTeamChallenge"] = IntOf(body, "Floor", 1) == -1;
        // PeakDreamlandBattleReq appends to this list, so it is emptied here to hold the battles
        // of the new run alone.
        peak["History"] = Json::array();
        peak["GlobalBlesses"] = Json::array();
        peak["ChosenBlesses"] = Json::array();
    }
    ctx.Changed();
    ctx.Send("EnterDreamlandRes", Json::object());
    ctx.Send("InitDreamlandFloorRes", {{"DreamInfo", halves->map}});
}

void EnterNextFloorReq(RequestContext& ctx, const Json& body) {
    auto halves = ReadHalves(body, "EnterNextFloorReq");
    if (!halves) {
        ctx.Warn("幻境数据有误");
        return;
    }
    // The map half's own type comes first, then the type stored by the last EnterDreamlandReq,
    // then 1.
    int type = IntOf(halves->mapJson, "dreamlandType", IntOf(*ctx.account, "RunType", 1));
    Json& p = ctx.Player();
    // The range is tested before the slot is looked up: type 9 would otherwise reach the normal
    // run and overwrite it. The HasRun test keeps a late request from reviving a run that
    // EndDreamlandReq has emptied.
    if (type < 1 || type > 7 || !HasRun(p, type)) {
        Engine::Log::Warning("local server: EnterNextFloorReq refused: no run of type " + std::to_string(type));
        ctx.Warn("幻境已结束");
        return;
    }
    RunSlot(p, type) = Json::array({halves->map, halves->player});
    ctx.Changed();
    ctx.Send("EnterNextFloorRes", Json::object());
    ctx.Send("InitDreamlandFloorRes", {{"DreamInfo", halves->map}});
}

void SetDreamlandOpInfoReq(RequestContext& ctx, const Json& body) {
    auto type = RunType(body, "SetDreamlandOpInfoReq");
    auto records = ReadJsonText(body, "OpInfo", "SetDreamlandOpInfoReq", kMaxHalfBytes);
    // Without a valid type the map stays null, which the test below refuses. So `*type` holds a
    // value wherever it is used after that.
    Json map = type ? StoredMap(ctx.Player(), *type) : Json(nullptr);
    const int answerType = type.value_or(1);
    if (!records || !records->is_array() || records->size() > kMaxNodeRecords || map.is_null()) {
        ctx.Send("SetDreamlandOpInfoRes", {{"Result", 0}, {"DreamlandType", answerType}});
        return;
    }
    // Later records of a node replace earlier ones, as the client's own map half does.
    Json& nodes = Member(map, "opInfo", Json::array());
    // Each record is compared with the list as it stands, including those just added. With a node
    // at (1,2) stored, a batch of (1,2), (3,4), (3,4) leaves two nodes, the second holding the
    // last record. Entries that are not objects are skipped and the rest still apply.
    for (const Json& r : *records) {
        if (!r.is_object()) continue;
        auto same = std::find_if(nodes.begin(), nodes.end(), [&r](const Json& n) { return SamePos(n, r); });
        // Replacing does not grow the list, so it still works at the limit, where new positions
        // are left out.
        if (same != nodes.end()) *same = r;
        else if (nodes.size() < kMaxNodeRecords) nodes.push_back(r);
    }
    // `map` is a copy, so it has to be written back as text. Only the map half changes; the player
    // half stays as last stored.
    RunSlot(ctx.Player(), *type)[0] = GameService::Dump(map);
    ctx.Changed();
    ctx.Send("SetDreamlandOpInfoRes", {{"Result", 1}, {"DreamlandType", answerType}});
}

void SetDreamlandPlayerInfoReq(RequestContext& ctx, const Json& body) {
    auto type = RunType(body, "SetDreamlandPlayerInfoReq");
    auto player = ReadJsonText(body, "PlayerInfo", "SetDreamlandPlayerInfoReq", kMaxHalfBytes);
    // A player half is stored only beside an existing map half, since HasRun judges a run by the
    // map alone.
    if (!type || !player || !player->is_object() || !HasRun(ctx.Player(), *type)) {
        ctx.Send("SetDreamlandPlayerInfoRes", {{"Result", 0}});
        return;
    }
    RunSlot(ctx.Player(), *type)[1] = body["PlayerInfo"];
    ctx.Changed();
    ctx.Send("SetDreamlandPlayerInfoRes", {{"Result", 1}});
}

void EndDreamlandReq(RequestContext& ctx, const Json& body) {
    // An unreadable type counts as 1, so it is the normal slot that is emptied and named in the
    // reply.
    const int type = RunType(body, "EndDreamlandReq").value_or(1);
    Json& p = ctx.Player();
    // Two empty texts mean "no run" to HasRun; ending a run twice gives the same result.
    RunSlot(p, type) = Json::array({"", ""});
    if (type == 6) Member(p, "PeakDreamland", Json::object())["IsTeamChallenge"] = false;
    ctx.Changed();
    ctx.Send("EndDreamlandRes", {{"DreamlandType", type},
                                 {"Drop", {{"Items", Json::array()}, {"Maps", Json::array()}}},
                                 {"DreamlandAchieve", p.value("DreamlandAchieve", Json::array())},
                                 {"LastDreamlandGold", 0}});
}

void DefeatBossReq(RequestContext& ctx, const Json& body) {
    auto id = ReadInt(body, "BossId", "DefeatBossReq");
    Json& bosses = Member(ctx.Player(), "DefeatBoss", Json::array());
    // The list holds each id once. JSON numbers compare by value, so an id read back as unsigned
    // still equals the signed one made here.
    if (id && *id >= INT32_MIN && *id <= INT32_MAX && bosses.size() < 1000 &&
        std::find(bosses.begin(), bosses.end(), Json(*id)) == bosses.end()) {
        bosses.push_back(*id);
        ctx.Changed();
    }
    // Sent in every case, so a refused or repeated id gets the unchanged list.
    ctx.Send("DefeatBossRes", {{"DefeatBoss", bosses}});
}

void DreamlandSignInReq(RequestContext& ctx, const Json& body) {
    auto kind = ReadInt(body, "AwardType", "DreamlandSignInReq");
    Json& p = ctx.Player();
    // Both award types are handled alike from here on. The flag is cleared below, so a repeated
    // request ends here with Result 0.
    if (!kind || (*kind != 1 && *kind != 2) || IntOf(p, "CanSignIn") == 0) {
        ctx.Send("DreamlandSignInRes", {{"Result", 0}});
        return;
    }
    p["CanSignIn"] = 0;
    p["SevenDayLastFetch"] = IntOf(p, "SevenDayLastFetch") + 1;
    ctx.Changed();
    ctx.Send("DreamlandSignInRes", {{"Result", 1}});
}

void FinishHeTongReq(RequestContext& ctx, const Json&) { ctx.Send("FinishHeTongRes", {{"Result", 1}}); }

void DreamlandBattleReq(RequestContext& ctx, const Json&) { ctx.Send("DreamlandBattleRes", {{"Result", 1}}); }

// The client hides its wait overlay itself; nothing is answered.
void DreamlandDefeatReq(RequestContext&, const Json&) {}

void FactionDreamlandBattleReq(RequestContext& ctx, const Json& body) {
    // The stored faction run carries its challenge record; its seed tells which faction's it is.
    Json& p = ctx.Player();
    // A parsed copy, used only to learn the seed. The history goes into the record in the player's
    // list, not into the copy inside the run.
    Json map = StoredMap(p, 4);
    Json* record = nullptr;
    if (map.is_object() && map.contains("Faction") && map["Faction"].is_object()) {
        // A seed from an earlier week finds no record once NewWeek has run: a run begun with 28561
        // meets 28571 after the next Monday, and the reply below is then empty.
        const Json seed = map["Faction"].value("Seed", Json());
        for (Json& f : Member(p, "FactionDreamlands", Json::array()))
            if (f.is_object() && f.value("Seed", Json()) == seed) record = &f;
    }
    if (!record) {
        // Without the record the client ends the run: the week's challenge is over.
        ctx.Send("FactionDreamlandBattleRes", Json::object());
        return;
    }
    // Whether or not the battle is added, the reply carries the record as it now stands.
    AddHistory(ctx, *record, body, "FactionDreamlandBattleReq");
    ctx.Send("FactionDreamlandBattleRes", {{"FactionDreamland", *record}});
}

void RuneDreamlandBattleReq(RequestContext& ctx, const Json& body) {
    Json& p = ctx.Player();
    // Without a saved rune run there is nothing to report on, and the reply is an empty object. No
    // seed is compared, as there is a single rune record.
    if (!HasRun(p, 5)) {
        ctx.Send("RuneDreamlandBattleRes", Json::object());
        return;
    }
    Json& record = Member(p, "RuneDreamlandData", Json::object());
    AddHistory(ctx, record, body, "RuneDreamlandBattleReq");
    ctx.Send("RuneDreamlandBattleRes", {{"RuneDreamland", record}});
}

void PeakDreamlandBattleReq(RequestContext& ctx, const Json& body) {
    Json& p = ctx.Player();
    if (!HasRun(p, 6)) {
        ctx.Send("PeakDreamlandBattleRes", Json::object());
        return;
    }
    // The peak record serves for both the weekly scores and the battle history, so the reply
    // returns all of it, not just the new entry.
    Json& peak = Member(p, "PeakDreamland", Json::object());
    AddHistory(ctx, peak, body, "PeakDreamlandBattleReq");
    ctx.Send("PeakDreamlandBattleRes", {{"PeakDreamland", peak}});
}

}  // namespace Velmora::Server
