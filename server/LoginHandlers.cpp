// Login, character creation, re-login after a reconnect, and the settings the player changes.
#include "server/PasswordHash.h"
#include "server/RequestTable.h"
#include "core/Utf8.h"
#include "engine/InputLimits.h"
#include "engine/Log.h"

namespace Velmora::Server {

namespace {
constexpr size_t kMaxAccountBytes = 64;
constexpr size_t kMaxPasswordBytes = 128;
// Counted in characters, unlike the two byte limits above, so a Chinese name may be as long as a
// Latin one.
constexpr size_t kMaxNameChars = 12;

// The bytes are read as unsigned, so those of multi-byte UTF-8 characters (0x80 and up) pass. As
// signed values they would be negative and count as control characters.
bool HasControl(std::string_view text) {
    for (unsigned char c : text)
        if (c < 0x20 || c == 0x7f) return true;
    return false;
}

// A name has 1 to 12 characters, no control characters and at least one that is not a space: three
// spaces are refused, "A B" is accepted.
bool IsName(const std::string& name) {
    if (name.empty() || Utf8::Length(name) > kMaxNameChars || HasControl(name)) return false;
    return name.find_first_not_of(' ') != std::string::npos;
}

// A name that is not empty is what marks a character. New accounts other than the sample one start
// with an empty name and stay without a character until creation.
bool HasCharacter(const Json& player) {
    auto it = player.find("Name");
    return it != player.end() && it->is_string() && !it->get_ref<const std::string&>().empty();
}

// The account of a login body with its password checked; a new account is opened with this password.
// Null after the client was told why not. The password is never written to a log.
Json* Authenticate(RequestContext& ctx, const Json& body, std::string_view request, bool mayCreate) {
    auto account = ReadText(body, "Account", request, kMaxAccountBytes);
    auto password = ReadText(body, "Pwd", request, kMaxPasswordBytes);
    if (!account || account->empty() || HasControl(*account) || !password) {
        ctx.Warn("账号或密码格式不对");
        return nullptr;
    }
    const std::string quoted = Engine::QuoteInput(*account);
    GameService::Opened opened = ctx.service.OpenAccount(*account);
    // Tested before the missing state below, so a damaged file is not taken for an unknown account
    // and replaced by a new one.
    if (opened.status == AccountStore::Status::Corrupt) {
        ctx.Warn("账号存档损坏，无法登录");
        return nullptr;
    }
    if (!opened.state) {
        // A login may open an account, a re-login may not.
        if (!mayCreate) {
            Engine::Log::Warning("local server: " + std::string(request) + " refused: no account " + quoted);
            ctx.Warn("账号不存在");
            return nullptr;
        }
        const auto& content = ctx.Content();
        // The sample account starts with the content's ready player. Other accounts get a shell
        // with an empty name, which leads the client to the creation form.
        Json player = *account == content.SampleAccount() ? content.SamplePlayer()
                                                          : Json{{"Id", ""}, {"Account", *account}, {"Name", ""}};
        Json state = {{"Account", *account},
                      {"Password", MakePasswordRecord(*password, ctx.service.Options().passwordIterations)},
                      {"RunType", 1},
                      {"Player", std::move(player)}};
        ctx.Use(ctx.service.AddAccount(*account, std::move(state)), true);
        Engine::Log::Info("local server: new account " + quoted);
    } else {
        // A damaged password record also fails this check and is reported as a wrong password.
        if (!CheckPassword((*opened.state)["Password"], *password)) {
            Engine::Log::Warning("local server: " + std::string(request) + " refused for account " + quoted +
                                 ": wrong password");
            ctx.Warn("密码错误");
            return nullptr;
        }
        ctx.Use(opened.state, false);
    }
    Json& player = ctx.Player();
    player["ServerId"] = ctx.service.Options().serverId;
    player["LoginTime"] = ctx.now;
    // Both paths meet here with the player in use. A shell without a character is not completed,
    // as creation replaces it whole.
    if (HasCharacter(player)) CompletePlayer(player, ctx.Content(), ctx.now);
    ctx.Changed();
    ctx.session.account = *account;
    // Reading the id as a string below would throw on another type, so anything else becomes an
    // empty text first.
    if (!player.contains("Id") || !player["Id"].is_string()) player["Id"] = "";
    // The session keeps an empty player id until a character exists.
    ctx.session.playerId = HasCharacter(player) ? player["Id"].get<std::string>() : std::string();
    Engine::Log::Info("local server: connection " + std::to_string(ctx.session.id) + " logged in as " + quoted);
    return ctx.account;
}
}  // namespace

void LoginReq(RequestContext& ctx, const Json& body) {
    if (!Authenticate(ctx, body, "LoginReq", true)) return;
    // Without a character the client turns to the creation form.
    if (HasCharacter(ctx.Player())) ctx.Send("LoginRes", {{"Result", 1}, {"Player", ctx.Player()}});
    else ctx.Send("LoginRes", {{"Result", 1}});
}

// Opens no account, and sends the player record back even when it has no character yet, unlike the
// login above.
void RefreshPlayerReq(RequestContext& ctx, const Json& body) {
    if (!Authenticate(ctx, body, "RefreshPlayerReq", false)) return;
    ctx.Send("RefreshPlayerRes", {{"Result", 1}, {"Player", ctx.Player()}});
}

// Works on the account already in the context, so a login has to come first, and still asks for
// the password again. The checks run in the order password, existing character, name, and each
// refusal sends Result 0 before its warning.
void CreatePlayerReq(RequestContext& ctx, const Json& body) {
    auto name = ReadText(body, "Name", "CreatePlayerReq", 64);
    auto password = ReadText(body, "Pwd", "CreatePlayerReq", kMaxPasswordBytes);
    if (!password || !CheckPassword((*ctx.account)["Password"], *password)) {
        Engine::Log::Warning("local server: CreatePlayerReq refused for account " +
                             Engine::QuoteInput(ctx.session.account) + ": wrong password");
        ctx.Send("CreatePlayerRes", {{"Result", 0}});
        ctx.Warn("密码错误");
        return;
    }
    if (HasCharacter(ctx.Player())) {
        ctx.Send("CreatePlayerRes", {{"Result", 0}});
        ctx.Warn("角色已存在");
        return;
    }
    if (!name || !IsName(*name)) {
        ctx.Send("CreatePlayerRes", {{"Result", 0}});
        ctx.Warn("名字不合法，请重新输入");
        return;
    }
    // The player is built and completed apart from the record and then moved in whole, so the
    // shell is replaced in one step. The server id is set again because the shell that held it
    // goes away.
    Json player = NewPlayer(ctx.Content(), ctx.session.account, *name, ctx.now);
    player["ServerId"] = ctx.service.Options().serverId;
    CompletePlayer(player, ctx.Content(), ctx.now);
    ctx.Player() = std::move(player);
    ctx.Changed();
    // The login left this empty for want of a character, so the session takes the new id now.
    ctx.session.playerId = ctx.Player()["Id"].get<std::string>();
    ctx.Send("CreatePlayerRes", {{"Result", 1}});
    // The client enters the game on the next login reply with a named player.
    ctx.Send("LoginRes", {{"Result", 1}, {"Player", ctx.Player()}});
}

void GetServerTimeReq(RequestContext& ctx, const Json&) { ctx.Send("GetServerTimeRes", {{"ServerTime", ctx.now}}); }

void RebateCheckReq(RequestContext& ctx, const Json&) {
    ctx.Player()["RebateCheck"] = 1;
    ctx.Changed();
    ctx.Send("RebateCheckRes", {{"Result", 1}});
}

void SetNameReq(RequestContext& ctx, const Json& body) {
    auto name = ReadText(body, "Name", "SetNameReq", 64);
    // The same name rule as at creation, but a refusal carries only Result 0 and no warning.
    if (!name || !IsName(*name)) {
        ctx.Send("SetNameRes", {{"Result", 0}});
        return;
    }
    ctx.Player()["Name"] = *name;
    ctx.Changed();
    ctx.Send("SetNameRes", {{"Result", 1}});
}

void SetHeadIdReq(RequestContext& ctx, const Json& body) {
    auto id = ReadInt(body, "HeadId", "SetHeadIdReq");
    // The id is read wider than 32 bits, so a value above INT32_MAX is refused here and not
    // stored.
    if (!id || *id < 0 || *id > INT32_MAX) {
        ctx.Send("SetHeadIdRes", {{"Result", 0}});
        return;
    }
    ctx.Player()["HeadId"] = *id;
    ctx.Changed();
    ctx.Send("SetHeadIdRes", {{"Result", 1}});
}

void SetCheckTipsReq(RequestContext& ctx, const Json& body) {
    auto tips = ReadIntList(body, "CheckTips", "SetCheckTipsReq", 64);
    if (!tips) {
        ctx.Send("SetCheckTipsRes", {{"Result", 0}});
        return;
    }
    // The new list, of at most 64 numbers, replaces the old one and is not merged with it.
    ctx.Player()["CheckTips"] = *tips;
    ctx.Changed();
    ctx.Send("SetCheckTipsRes", {{"Result", 1}});
}

}  // namespace Velmora::Server
