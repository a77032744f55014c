#pragma once
// The game protocol of the local server without its sockets: one client frame in, the server messages
// to send back out. A frame is decoded with the client's codec (base64, gzip), its signature checked with
// the shared salt, its request looked up in the request table and handed to that request's handler. A
// change of an account is written to its file before any answer leaves, so nothing the client was told is
// ever lost. Thread-safe: one request at a time.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "server/AccountStore.h"
#include "server/SampleContent.h"
#include "server/ServerOptions.h"

namespace Velmora::Server {

// One client connection.
struct Session {
    int id = 0;
    std::string peer;
    // Set by a login: the account, and its player's id once a character exists.
    std::string account;
    std::string playerId;
    int badFrames = 0;
};

// A server message: its name and its body.
struct Reply {
    std::string name;
    Json body;
};

class GameService {
public:
    explicit GameService(ServerOptions options);
    ~GameService();
    GameService(const GameService&) = delete;
    GameService& operator=(const GameService&) = delete;

    // Told of every checked request before it is handled (a test's view of what a client sent).
    void SetRequestObserver(std::function<void(const std::string& name, const Json& body)> observer);

    // Reads the sample content and opens the state folder. False (logged) when either fails.
    bool Open();

    // The payload of one frame (the bytes after the length field).
    std::vector<Reply> HandlePayload(Session& session, std::string_view payload);
    // One decoded request whose signature was checked.
    std::vector<Reply> HandleRequest(Session& session, const std::string& name, const Json& body);

    // The frame of a server message (length field, base64 of gzip of the JSON); empty (logged) when it
    // does not fit one frame.
    static std::string EncodeReply(const Reply& reply);
    // The compact JSON text of a value (invalid UTF-8 replaced).
    static std::string Dump(const Json& value);

    const ServerOptions& Options() const { return options_; }
    const SampleContent& Content() const { return content_; }
    int64_t Now() const;

    // The account's state, from memory or from its file (for the request handlers).
    struct Opened {
        AccountStore::Status status = AccountStore::Status::Missing;
        Json* state = nullptr;
    };
    Opened OpenAccount(const std::string& account);
    // A new account's state, kept in memory until its request commits.
    Json* AddAccount(const std::string& account, Json state);

private:
    std::vector<Reply> Dispatch(Session& session, const std::string& name, const Json& body);

    ServerOptions options_;
    SampleContent content_;
    std::unique_ptr<AccountStore> store_;
    std::map<std::string, Json> accounts_;
    std::mutex mutex_;
    std::function<void(const std::string&, const Json&)> onRequest_;
};

}  // namespace Velmora::Server
