#pragma once
// The request table of the local server: one row per request the client sends, naming who may send it
// and its handler. A handler reads the request's body, changes the account it was given and adds the
// replies; the service writes the account and sends the replies after it returns.
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "server/GameService.h"

namespace Velmora::Server {

class RequestContext {
public:
    RequestContext(GameService& service, Session& session, int64_t now)
        : service(service), session(session), now(now) {}

    GameService& service;
    Session& session;
    const int64_t now;

    // The account this request works on (null before a login found one).
    Json* account = nullptr;
    std::string accountName;
    // Its state before the request, to put back when the request's change cannot be kept.
    std::optional<Json> before;
    bool created = false;
    bool changed = false;
    std::vector<Reply> replies;

    const SampleContent& Content() const { return service.Content(); }
    Json& Player() { return (*account)["Player"]; }
    // Works on this account from here on.
    void Use(Json* state, bool isNew);

    void Send(std::string name, Json body) { replies.push_back({std::move(name), std::move(body)}); }
    // The client shows the text as a toast.
    void Warn(const std::string& text) { Send("WarningRes", {{"Msg", text}}); }
    void Changed() { changed = true; }
};

using RequestHandler = void (*)(RequestContext&, const Json& body);

enum class Access {
    Anyone,   // before any login
    Account,  // after a login, before the character exists
    Player,   // a logged-in player
};

struct RequestEntry {
    std::string_view name;
    Access access;
    RequestHandler handler;
};

std::span<const RequestEntry> RequestTable();
const RequestEntry* FindRequest(std::string_view name);

// ---- body readers: the value, or nothing (with a log line naming the request) when missing or mistyped
std::optional<int64_t> ReadInt(const Json& body, const char* key, std::string_view request);
std::optional<std::string> ReadText(const Json& body, const char* key, std::string_view request, size_t maxBytes);
// A JSON text the client sends inside a string member (a run's halves): parsed within the shared depth.
std::optional<Json> ReadJsonText(const Json& body, const char* key, std::string_view request, size_t maxBytes);
// An array of integers of at most maxItems entries.
std::optional<Json> ReadIntList(const Json& body, const char* key, std::string_view request, size_t maxItems);

// ---- the record's parts
// A member of an object, created with `init` when missing or of another kind.
Json& Member(Json& object, const char* key, const Json& init);
// The saved-run holder of a run type.
Json& RunSlot(Json& player, int type);

// ---- the handlers, by screen
void LoginReq(RequestContext&, const Json&);
void RefreshPlayerReq(RequestContext&, const Json&);
void CreatePlayerReq(RequestContext&, const Json&);
void GetServerTimeReq(RequestContext&, const Json&);
void RebateCheckReq(RequestContext&, const Json&);
void SetNameReq(RequestContext&, const Json&);
void SetHeadIdReq(RequestContext&, const Json&);
void SetCheckTipsReq(RequestContext&, const Json&);

void GetEventsReq(RequestContext&, const Json&);
void GetAchieveReq(RequestContext&, const Json&);
void GetVipInfoReq(RequestContext&, const Json&);
void GetTaskReq(RequestContext&, const Json&);
void GetSteleReq(RequestContext&, const Json&);
void SetTeamReq(RequestContext&, const Json&);
void UpgradeCardStarReq(RequestContext&, const Json&);
void SealCardReq(RequestContext&, const Json&);
void DecomposeAvatarReq(RequestContext&, const Json&);
void AddsRewardsReq(RequestContext&, const Json&);

void GetDailyDreamlandReq(RequestContext&, const Json&);
void GetPeakDreamlandReq(RequestContext&, const Json&);
void ConquestBossReq(RequestContext&, const Json&);
void LandAwardFetchReq(RequestContext&, const Json&);
void FetchDreamlandAwardReq(RequestContext&, const Json&);
void GetBlessesByBattleIndexReq(RequestContext&, const Json&);
void ChooseBlessesByBattleIndexReq(RequestContext&, const Json&);

void EnterDreamlandReq(RequestContext&, const Json&);
void EnterNextFloorReq(RequestContext&, const Json&);
void SetDreamlandOpInfoReq(RequestContext&, const Json&);
void SetDreamlandPlayerInfoReq(RequestContext&, const Json&);
void EndDreamlandReq(RequestContext&, const Json&);
void DefeatBossReq(RequestContext&, const Json&);
void DreamlandSignInReq(RequestContext&, const Json&);
void FinishHeTongReq(RequestContext&, const Json&);

void DreamlandBattleReq(RequestContext&, const Json&);
void DreamlandDefeatReq(RequestContext&, const Json&);
void FactionDreamlandBattleReq(RequestContext&, const Json&);
void RuneDreamlandBattleReq(RequestContext&, const Json&);
void PeakDreamlandBattleReq(RequestContext&, const Json&);

// The record of a new player: the sample's holdings under a new identity.
Json NewPlayer(const SampleContent& content, const std::string& account, const std::string& name, int64_t now);
// Fills the parts of a record the client needs and the sample leaves out (run areas, challenge records).
void CompletePlayer(Json& player, const SampleContent& content, int64_t now);

}  // namespace Velmora::Server
