/*
 * Turns a client's packed payload into a checked request, runs its handler and returns the
 * replies. HandlePayload decodes, verifies and parses; HandleRequest takes the mutex; Dispatch
 * checks access, runs the handler on the account in memory and saves a marked change before its
 * replies go out. Handlers edit that shared state in place, so Dispatch restores it when a request
 * fails with a JSON error or cannot be saved. Open must succeed first, because it creates the
 * store that the account requests use.
 */
#include "server/GameService.h"

#include <chrono>

#include "server/RequestTable.h"
#include "engine/InputLimits.h"
#include "engine/Log.h"
#include "net/GZipHelper.h"
#include "net/QMD5Help.h"

namespace Velmora::Server {

namespace {
// An MD5 hash is 16 bytes, so 32 hexadecimal digits.
constexpr size_t kSignatureDigits = 32;
// The largest length that the frame's two length bytes can express.
constexpr size_t kMaxFramePayload = 65535;
constexpr size_t kMaxNameBytes = 64;

std::string Where(const Session& s) { return "connection " + std::to_string(s.id) + " (" + s.peer + ")"; }

// An empty text passes, so the caller checks the length first.
bool IsHex(std::string_view text) {
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))) return false;
    return true;
}

// Request names are identifiers; anything else is not worth more than a quoted fragment in a log line.
bool IsRequestName(std::string_view name) {
    if (name.empty() || name.size() > kMaxNameBytes) return false;
    for (char c : name)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
    return true;
}
}  // namespace

GameService::GameService(ServerOptions options) : options_(std::move(options)) {}
GameService::~GameService() = default;

bool GameService::Open() {
    // Content loads before the store opens, so a failure here leaves the state folder untouched
    // and unlocked.
    if (!content_.Load(options_.contentDir)) return false;
    store_ = std::make_unique<AccountStore>(options_.stateDir, options_.maxAccountBytes);
    if (!store_->Open()) return false;
    if (options_.signSalt.empty())
        Engine::Log::Warning("local server: no signing salt is set; requests are checked against the empty salt, "
                             "as the client without one signs them");
    return true;
}

int64_t GameService::Now() const {
    // A clock given in the options replaces the system time; both count in whole seconds.
    if (options_.clock) return options_.clock();
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Invalid UTF-8 is replaced instead of throwing, which matters because Dispatch also calls this
// outside its try block. The -1 keeps the text compact.
std::string GameService::Dump(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

std::string GameService::EncodeReply(const Reply& reply) {
    Json message = Json::object();
    message[reply.name] = reply.body;
    // Packed into a buffer kept per thread; the base64 goes straight after the frame's two length bytes.
    thread_local std::vector<uint8_t> packed;
    GZipHelper::CompressInto(Dump(message), packed);
    // Base64 writes 4 characters for every 3 bytes begun: 100 packed bytes give 4 * 34 = 136. The
    // most that fits a frame is 49149 bytes, giving 65532; one byte more gives 65536.
    const size_t wireSize = 4 * ((packed.size() + 2) / 3);
    std::string frame;
    if (wireSize <= kMaxFramePayload) {
        frame.resize(2 + wireSize + 1);  // the encoder ends with a NUL
        // Low byte first: a length of 300 (0x012C) is written as 2C 01.
        frame[0] = static_cast<char>(wireSize & 0xFF);
        frame[1] = static_cast<char>((wireSize >> 8) & 0xFF);
        GZipHelper::Base64EncodeTo(packed.data(), packed.size(), reinterpret_cast<uint8_t*>(frame.data()) + 2);
        frame.pop_back();
    }
    // A buffer that grew past 1 MiB is released, so one huge reply does not hold its memory for
    // the rest of the thread's life.
    if (packed.capacity() > (1u << 20)) std::vector<uint8_t>().swap(packed);
    // An empty frame is how callers learn that the reply was too large; one that fits has at least
    // its two length bytes.
    if (frame.empty()) {
        Engine::Log::Error("local server: the reply " + reply.name + " of " + std::to_string(wireSize) +
                           " bytes does not fit one frame; not sent");
    }
    return frame;
}

GameService::Opened GameService::OpenAccount(const std::string& account) {
    // The copy in memory wins over the file. Failed loads are not kept, so the next request reads
    // the file again.
    if (auto it = accounts_.find(account); it != accounts_.end()) return {AccountStore::Status::Ok, &it->second};
    auto loaded = store_->Load(account);
    if (loaded.status != AccountStore::Status::Ok) return {loaded.status, nullptr};
    auto [it, inserted] = accounts_.emplace(account, std::move(loaded.state));
    return {AccountStore::Status::Ok, &it->second};
}

Json* GameService::AddAccount(const std::string& account, Json state) {
    // Replaces any entry of the same name, in memory only; Dispatch writes the file if the
    // request's context is marked as changed.
    auto [it, inserted] = accounts_.insert_or_assign(account, std::move(state));
    return &it->second;
}

std::vector<Reply> GameService::HandlePayload(Session& session, std::string_view payload) {
    auto bad = [&](const std::string& why) {
        ++session.badFrames;
        Engine::Log::Warning("local server: " + Where(session) + ": frame dropped: " + why);
        return std::vector<Reply>{};
    };
    if (payload.empty()) return bad("it is empty");
    std::string text;
    try {
        text = GZipHelper::DecodeGZipString(payload, options_.maxRequestBytes);
    } catch (const GZipError& e) {
        return bad(e.what());
    }
    // The length is tested first because taking the JSON part below throws if the text is shorter
    // than the signature. A text of exactly 32 digits passes here and leaves empty JSON, which the
    // parse rejects.
    if (text.size() < kSignatureDigits || !IsHex(std::string_view(text).substr(0, kSignatureDigits)))
        return bad("it does not start with a signature");
    const std::string_view signature = std::string_view(text).substr(0, kSignatureDigits);
    const std::string_view json = std::string_view(text).substr(kSignatureDigits);
    // The signature covers the JSON exactly as sent, so it is checked on the raw text; a parsed
    // and rewritten copy could differ in spacing.
    if (!QMD5Help::verifyMd5Hash(json, options_.signSalt, signature)) return bad("its signature does not match the salt");
    // Checked on the text before parsing, so a deeply nested value is never built.
    if (!Engine::JsonDepthWithin(json)) return bad("its JSON nests deeper than " + std::to_string(Engine::kMaxJsonDepth));
    // With exceptions off, malformed JSON comes back as a discarded value, which the next test
    // turns into a dropped frame.
    Json request = Json::parse(json, nullptr, false);
    if (request.is_discarded() || !request.is_object() || request.size() != 1 || !request.begin().value().is_object())
        return bad("it is not one request object");
    // The single member's key is the request name and its value is the body.
    const std::string name = request.begin().key();
    if (!IsRequestName(name)) return bad("its request name " + Engine::QuoteInput(name) + " is not a name");
    return HandleRequest(session, name, request.begin().value());
}

std::vector<Reply> GameService::HandleRequest(Session& session, const std::string& name, const Json& body) {
    // Held through the handler and the save, so requests from different sessions run one after
    // another. The observer runs under it as well, and sees requests that Dispatch then refuses.
    std::lock_guard lock(mutex_);
    if (onRequest_) onRequest_(name, body);
    return Dispatch(session, name, body);
}

void GameService::SetRequestObserver(std::function<void(const std::string&, const Json&)> observer) {
    std::lock_guard lock(mutex_);
    onRequest_ = std::move(observer);
}

// An existing account is copied whole so that it can be restored. A new one has no earlier state,
// so undoing it means erasing it, and the name is kept here for that.
void RequestContext::Use(Json* state, bool isNew) {
    account = state;
    created = isNew;
    accountName = state ? (*state)["Account"].get<std::string>() : std::string();
    if (!isNew && state) before = *state;
}

std::vector<Reply> GameService::Dispatch(Session& session, const std::string& name, const Json& body) {
    const RequestEntry* entry = FindRequest(name);
    if (!entry) {
        Engine::Log::Warning("local server: " + Where(session) + ": no handler for " + Engine::QuoteInput(name));
        return {{"WarningRes", {{"Msg", "本地服务器不处理" + name}}}};
    }
    const bool loggedIn = !session.account.empty();
    // Access::Account needs only a logged-in account, while Access::Player also needs a player id
    // in the session.
    if ((entry->access == Access::Account && !loggedIn) ||
        (entry->access == Access::Player && (!loggedIn || session.playerId.empty()))) {
        Engine::Log::Warning("local server: " + Where(session) + ": " + name + " refused: not logged in");
        return {};
    }
    // The id the client adds to every request after login names the session's own player, or nobody.
    if (auto it = body.find("PlayerId"); it != body.end() && entry->access != Access::Anyone) {
        // The type is tested first because get would throw on a non-string, and this runs outside
        // the try block. A body without the id passes.
        if (!it->is_string() || it->get<std::string>() != session.playerId) {
            Engine::Log::Warning("local server: " + Where(session) + ": " + name +
                                 " refused: it names another player than the one logged in");
            return {};
        }
    }
    RequestContext ctx(*this, session, Now());
    // Requests open to anyone start without an account; their handler can attach one through Use.
    if (entry->access != Access::Anyone) {
        Opened opened = OpenAccount(session.account);
        if (!opened.state) {
            Engine::Log::Error("local server: " + Where(session) + ": " + name + " refused: the account " +
                               Engine::QuoteInput(session.account) + " is not readable");
            return {};
        }
        ctx.Use(opened.state, false);
    }
    auto putBack = [&] {
        if (!ctx.account) return;
        if (ctx.created) {
            accounts_.erase(ctx.accountName);
            // A session already logged in to the erased account is logged out, or its next request
            // would look for an account that was never saved.
            if (session.account == ctx.accountName) {
                session.account.clear();
                session.playerId.clear();
            }
        } else if (ctx.before) {
            *ctx.account = std::move(*ctx.before);
        }
    };
    try {
        entry->handler(ctx, body);
    } catch (const Json::exception& e) {
        // A record or body of an unexpected shape: the request changes nothing.
        Engine::Log::Error("local server: " + Where(session) + ": " + name + " failed: " + e.what());
        putBack();
        return {};
    }
    // A handler that edits the account must mark the context as changed, or its edit is not saved
    // here.
    if (!ctx.changed || !ctx.account) return std::move(ctx.replies);

    // Commit: the change is kept only when it fits the caps and reached the disk.
    const std::string& accountName = ctx.accountName;
    const std::string text = Dump(*ctx.account);
    // Tries the login reply now, because it carries the whole player: an account too large for one
    // frame could be saved but never sent at login.
    const bool fits = text.size() <= options_.maxAccountBytes &&
                      !EncodeReply({"LoginRes", {{"Result", 1}, {"Player", ctx.Player()}}}).empty();
    if (!fits) {
        Engine::Log::Error("local server: " + Where(session) + ": " + name + " refused: the account " +
                           Engine::QuoteInput(accountName) + " would grow past what one login reply carries (" +
                           std::to_string(text.size()) + " bytes)");
        putBack();
        return {{"WarningRes", {{"Msg", "存档已满，未能保存"}}}};
    }
    // Saving comes before the replies are returned, so the client is not told of a change that
    // failed to reach the disk.
    if (!store_->Save(accountName, text)) {
        putBack();
        return {{"WarningRes", {{"Msg", "存档失败，请稍后再试"}}}};
    }
    return std::move(ctx.replies);
}

}  // namespace Velmora::Server
