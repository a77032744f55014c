// The home screen and its pages, teams, cards and items, and the panels that choose a run.
#include <algorithm>

#include "server/RequestTable.h"
#include "engine/Log.h"

namespace Velmora::Server {

namespace {
// Team indexes run from 0 to 7, and one request may carry at most this many entries.
constexpr int kTeams = 8;
constexpr int kTeamSlots = 3;
constexpr int kMaxCardStar = 3;
constexpr int kCardItemAdd = 10000;  // a card's fragments are this item id above the card id
constexpr int kMaxBlessLevel = 3;

// A member of the record as the reply carries it; `fallback` when the record has none.
Json Part(const Json& player, const char* key, const Json& fallback) {
    // A member stored as JSON null counts as absent, so the reply carries the fallback's shape and
    // not a null.
    auto it = player.find(key);
    return it == player.end() || it->is_null() ? fallback : *it;
}

// Cards are keyed by the decimal text of their id. The pointer leads into the player's own record,
// so writing through it changes the account. A missing card and an entry that is not an object
// both give null.
Json* OwnedCard(Json& player, int64_t id) {
    Json& cards = Member(player, "Cards", Json::object());
    auto it = cards.find(std::to_string(id));
    return it == cards.end() || !it->is_object() ? nullptr : &*it;
}
}  // namespace

void GetEventsReq(RequestContext& ctx, const Json&) {
    // Events sit one level down, inside ServerConfig, so a record without that section still
    // answers with an empty object.
    const Json config = Part(ctx.Player(), "ServerConfig", Json::object());
    ctx.Send("GetEventsRes", {{"Events", Part(config, "Events", Json::object())}});
}

void GetAchieveReq(RequestContext& ctx, const Json&) {
    const Json& p = ctx.Player();
    ctx.Send("GetAchieveRes", {{"Achievement", Part(p, "Achievement", Json::array())},
                               {"DreamlandAchieve", Part(p, "DreamlandAchieve", Json::array())},
                               {"AchievePoint", Part(p, "AchievePoint", 0)}});
}

void GetVipInfoReq(RequestContext& ctx, const Json&) {
    ctx.Send("GetVipInfoRes", {{"Vip", Part(ctx.Player(), "Vip", Json{{"VipFetch", Json::array()}})}});
}

void GetTaskReq(RequestContext& ctx, const Json&) {
    ctx.Send("GetTaskRes",
             {{"TaskModel", Part(ctx.Player(), "Tasks", Json{{"Task", Json::array()}, {"RefreshTime", 0}})}});
}

void GetSteleReq(RequestContext& ctx, const Json&) {
    const Json& p = ctx.Player();
    ctx.Send("GetSteleRes", {{"MaxSteleNum", Part(p, "SteleMaxNum", 0)}, {"Stele", Part(p, "Stele", Json::object())}});
}

// Saving is all or nothing: the entries are checked into a local list, and the record is replaced
// only after the last one has passed. One bad entry therefore leaves the stored teams as they
// were, while an empty list is accepted and clears them.
void SetTeamReq(RequestContext& ctx, const Json& body) {
    auto it = body.find("Team");
    Json teams = Json::array();
    bool ok = it != body.end() && it->is_array() && it->size() <= kTeams;
    if (ok) {
        for (const Json& t : *it) {
            if (!t.is_object()) {
                ok = false;
                break;
            }
            const auto index = ReadInt(t, "Index", "SetTeamReq");
            const auto heroes = ReadIntList(t, "HeroIds", "SetTeamReq", kTeamSlots);
            const auto weapons = ReadIntList(t, "WeaponIds", "SetTeamReq", kTeamSlots);
            // An index of 8 or a list that could not be read ends the loop, and the partly filled
            // local list is dropped.
            if (!index || *index < 0 || *index >= kTeams || !heroes || !weapons) {
                ok = false;
                break;
            }
            // Only the three checked members are copied, so extra members of the client's entry
            // reach neither the record nor the reply.
            teams.push_back({{"Index", *index}, {"HeroIds", *heroes}, {"WeaponIds", *weapons}});
        }
    }
    if (!ok) {
        Engine::Log::Warning("local server: SetTeamReq refused: \"Team\" is not a list of teams");
        ctx.Warn("阵容保存失败");
        return;
    }
    ctx.Player()["Teams"] = teams;
    ctx.Changed();
    ctx.Send("SetTeamRes", {{"Team", teams}});
}

// One request both unlocks a card and raises it. A card not owned goes from 0 to star 1, an owned
// one goes up by one, and both are paid in fragments.
void UpgradeCardStarReq(RequestContext& ctx, const Json& body) {
    auto id = ReadInt(body, "CardId", "UpgradeCardStarReq");
    if (!id || !ctx.Content().HasCard(static_cast<int>(*id))) {
        ctx.Warn("没有这门武学");
        return;
    }
    Json* card = OwnedCard(ctx.Player(), *id);
    const int from = card ? IntOf(*card, "Star", 1) : 0;
    // An owned card at star 2 gives min(3, 3) = 3 and must be paid for. At star 3 it gives min(4,
    // 3) = 3, which equals the old star, so the need is 0 and the client still gets a normal reply
    // with star 3.
    const int star = card ? std::min(from + 1, kMaxCardStar) : 1;
    // The star is paid with the card's fragments (item id + 10000); a card at its top star pays nothing.
    const int need = star > from ? ctx.Content().CardFragmentsFor(star) : 0;
    // Card 205 is paid with item "10205", as items too are keyed by the decimal text of their id.
    const std::string item = std::to_string(*id + kCardItemAdd);
    Json& items = Member(ctx.Player(), "Items", Json::object());
    Json* held = items.is_object() && items.contains(item) && items[item].is_object() ? &items[item] : nullptr;
    const int have = held ? IntOf(*held, "Num") : 0;
    // This check comes before the first write to items or cards, so a refusal takes nothing from
    // the player.
    if (have < need) {
        ctx.Warn("数量不足");
        return;
    }
    if (need > 0) {
        // The need is above zero here and the count at least as high, so the held entry exists. A
        // stack used up exactly is erased rather than kept at 0: holding 20 with a need of 20
        // removes the item, holding 25 leaves 5.
        if (have == need) items.erase(item);
        else (*held)["Num"] = have - need;
        ctx.Send("RemoveItemsRes", {{"Items", Json::array({{{"Tid", *id + kCardItemAdd}, {"Num", need}}})}});
    }
    // The card is written only after the fragments are taken. A new entry starts at star 1 with
    // status 0, an existing one keeps its other members.
    if (!card) ctx.Player()["Cards"][std::to_string(*id)] = {{"Tid", *id}, {"Star", 1}, {"Status", 0}};
    else (*card)["Star"] = star;
    ctx.Changed();
    ctx.Send("UpgradeCardStarRes", {{"CardId", *id}, {"Star", star}});
}

void SealCardReq(RequestContext& ctx, const Json& body) {
    auto id = ReadInt(body, "CardId", "SealCardReq");
    auto status = ReadInt(body, "Status", "SealCardReq");
    // An unreadable id yields no card, so a bad id, a card not owned and a status outside 0 to 2
    // all end in the same refusal below.
    Json* card = id ? OwnedCard(ctx.Player(), *id) : nullptr;
    if (!card || !status || *status < 0 || *status > 2) {
        ctx.Warn("没有这门武学");
        return;
    }
    (*card)["Status"] = *status;
    ctx.Changed();
    ctx.Send("SealCardRes", {{"CardId", *id}, {"Status", *status}});
}

void DecomposeAvatarReq(RequestContext& ctx, const Json& body) {
    auto id = ReadInt(body, "AvatarId", "DecomposeAvatarReq");
    Json& avatars = Member(ctx.Player(), "Avatars", Json::array());
    // The id is tested inside the predicate, so an unreadable one matches no entry and falls into
    // the refusal. Of several entries with the same id only the first goes, and the reply carries
    // the whole list that remains.
    auto it = std::find_if(avatars.begin(), avatars.end(),
                           [&](const Json& a) { return id && a.is_object() && a.contains("Id") && a["Id"] == Json(*id); });
    if (it == avatars.end()) {
        ctx.Warn("没有这张面具");
        return;
    }
    avatars.erase(it);
    ctx.Changed();
    ctx.Send("DecomposeAvatarRes", {{"Avatars", avatars}});
}

// Acknowledges the request and leaves the record alone.
void AddsRewardsReq(RequestContext& ctx, const Json&) { ctx.Send("AddsRewardsRes", {{"Result", 1}}); }

// Reading these sections can alter them, as CompletePlayer runs first. The sections are compared
// before and after, and the account is marked changed only when one of them differs.
void GetDailyDreamlandReq(RequestContext& ctx, const Json&) {
    Json& p = ctx.Player();
    // A section the record lacks is read as null here, so one that CompletePlayer adds shows up as
    // a difference.
    const Json was = {p.value("DailyDreamland", Json()), p.value("FactionDreamlands", Json()),
                      p.value("RuneDreamlandData", Json()), p.value("ConquestDreamlandData", Json())};
    CompletePlayer(p, ctx.Content(), ctx.now);
    const Json now = {p["DailyDreamland"], p["FactionDreamlands"], p["RuneDreamlandData"], p["ConquestDreamlandData"]};
    if (now != was) ctx.Changed();
    // The indexes follow the order in which the array above was filled, so both lists must be
    // changed together.
    ctx.Send("GetDailyDreamlandRes", {{"DailyDreamland", now[0]},
                                      {"FactionDreamlands", now[1]},
                                      {"RuneDreamlandData", now[2]},
                                      {"ConquestDreamlandData", now[3]}});
}

void GetPeakDreamlandReq(RequestContext& ctx, const Json&) {
    ctx.Send("GetPeakDreamlandRes", {{"PeakDreamland", Member(ctx.Player(), "PeakDreamland", Json::object())}});
}

void ConquestBossReq(RequestContext& ctx, const Json& body) {
    auto boss = ReadText(body, "Boss", "ConquestBossReq", 64 * 1024);
    if (!boss) {
        ctx.Send("ConquestBossRes", {{"Result", 0}});
        return;
    }
    // The boss state is kept as the text the client sent, up to 64 KiB, and is not parsed here.
    Member(ctx.Player(), "ConquestDreamlandData", Json::object())["ConquestBoss"] = *boss;
    ctx.Changed();
    ctx.Send("ConquestBossRes", {{"Result", 1}});
}

void LandAwardFetchReq(RequestContext& ctx, const Json& body) {
    auto id = ReadInt(body, "TplId", "LandAwardFetchReq");
    // The content maps each step id to its area. An id without an area is refused before the
    // record is touched.
    const auto& steps = ctx.Content().ProgressAreas();
    auto step = id ? steps.find(static_cast<int>(*id)) : steps.end();
    if (step == steps.end()) {
        ctx.Send("LandAwardFetchRes", {{"Result", 0}, {"AwardFetch", Json::array()}});
        return;
    }
    Json& area = Member(Member(ctx.Player(), "Dreamlands", Json::object()), std::to_string(step->second).c_str(),
                        Json{{"Progress", 1}, {"AwardFetch", Json::array()}, {"LimitTime", 0}});
    Json& fetched = Member(area, "AwardFetch", Json::array());
    // Anything else stored under this name is replaced by an empty list, since the padding and
    // indexing below need an array.
    if (!fetched.is_array()) fetched = Json::array();
    // The list holds one flag per step of the area, 1 once its reward is taken, at the step's place.
    const int64_t place = step->second == 1 ? *id - 1 : *id - 8 * int64_t{step->second} + 5;
    // The range is checked before the padding loop: a negative place would become a huge unsigned
    // size there, and the upper bound keeps the list at 64 flags or fewer.
    if (place < 0 || place >= 64) {
        ctx.Send("LandAwardFetchRes", {{"Result", 0}, {"AwardFetch", fetched}});
        return;
    }
    while (fetched.size() <= static_cast<size_t>(place)) fetched.push_back(0);
    Json& flag = fetched[static_cast<size_t>(place)];
    if (flag == Json(1)) {
        ctx.Send("LandAwardFetchRes", {{"Result", 0}, {"AwardFetch", fetched}});
        return;
    }
    flag = 1;
    ctx.Changed();
    ctx.Send("LandAwardFetchRes", {{"Result", 1}, {"AwardFetch", fetched}});
}

void FetchDreamlandAwardReq(RequestContext& ctx, const Json& body) {
    auto id = ReadInt(body, "AwardId", "FetchDreamlandAwardReq");
    const auto& ids = ctx.Content().AreaRewardIds();
    // The id must be one the content lists before it is used as a length, so a client cannot make
    // the list grow with a number of its own.
    if (!id || std::find(ids.begin(), ids.end(), *id) == ids.end()) {
        ctx.Send("FetchDreamlandAwardRes", {{"Result", 0}});
        return;
    }
    Json& fetched = Member(ctx.Player(), "DreamlandFetch", Json::array());
    while (fetched.size() < static_cast<size_t>(*id)) fetched.push_back(0);
    // Flags are stored from index 0 while reward ids count from 1. Id 3 on an empty list pads it
    // to three zeros and sets the one at index 2.
    Json& flag = fetched[static_cast<size_t>(*id - 1)];
    if (flag == 1) {
        ctx.Send("FetchDreamlandAwardRes", {{"Result", 0}});
        return;
    }
    flag = 1;
    ctx.Changed();
    ctx.Send("FetchDreamlandAwardRes", {{"Result", 1}});
}

void GetBlessesByBattleIndexReq(RequestContext& ctx, const Json& body) {
    auto index = ReadInt(body, "BattleIndex", "GetBlessesByBattleIndexReq");
    Json offer = Json::array();
    // The offer is the content's full list of blesses in its own order, with no draw or filter by
    // battle index.
    for (const BlessRow& b : ctx.Content().Blesses()) offer.push_back(b.id);
    Json& peak = Member(ctx.Player(), "PeakDreamland", Json::object());
    // An unreadable index is stored as 0 and the offer is still made.
    peak["BattleIndex"] = index.value_or(0);
    peak["BattleBlesses"] = offer;
    ctx.Changed();
    ctx.Send("GetBlessesByBattleIndexRes", {{"Blesses", offer}});
}

void ChooseBlessesByBattleIndexReq(RequestContext& ctx, const Json& body) {
    auto chosen = ReadIntList(body, "Blesses", "ChooseBlessesByBattleIndexReq", 32);
    Json& peak = Member(ctx.Player(), "PeakDreamland", Json::object());
    Json& global = Member(peak, "GlobalBlesses", Json::array());
    // The client adds the choice to the entries it is sent; the record takes it after the reply is made.
    ctx.Send("ChooseBlessesByBattleIndexRes", {{"GlobalBlesses", global}});
    // A list that could not be read has already been answered with the entries as they stand, and
    // none are added.
    if (!chosen) return;
    Json& run = Member(peak, "ChosenBlesses", Json::array());
    // The run's choices start afresh with each readable request, while the global entries are
    // carried on and gain levels.
    run = Json::array();
    for (const Json& v : *chosen) {
        const int id = v.get<int>();
        const auto& rows = ctx.Content().Blesses();
        auto row = std::find_if(rows.begin(), rows.end(), [id](const BlessRow& b) { return b.id == id; });
        // Ids the content does not know are passed over, and the rest of the choice still counts.
        if (row == rows.end()) continue;
        // The row's duration picks the list: 1 goes on to the global entries, and other values
        // join this run's list as a plain id, repeats included.
        if (row->duration != 1) {
            run.push_back(id);
            continue;
        }
        auto entry = std::find_if(global.begin(), global.end(),
                                  [id](const Json& e) { return e.is_array() && !e.empty() && e[0] == id; });
        // A global entry is a pair of id and level. Choosing id 7 for the first time stores [7,
        // 1], the next two choices make it [7, 2] and [7, 3], and further ones leave it at 3.
        // Naming an id twice in one request counts twice.
        if (entry == global.end()) global.push_back({id, 1});
        else if (entry->size() >= 2 && (*entry)[1].is_number_integer())
            (*entry)[1] = std::min((*entry)[1].get<int>() + 1, kMaxBlessLevel);
    }
    ctx.Changed();
}

}  // namespace Velmora::Server
