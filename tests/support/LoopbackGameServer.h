#pragma once
// A game server on 127.0.0.1 for tests: it accepts the client's connection, cuts and decodes the
// frames, checks each request's signature against its salt, hands the request to a scripted
// handler, and sends replies and pushes in the wire format. It is bounded in connections, frames
// and lifetime, and stops by itself.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

namespace Velmora::Server {
class GameService;
struct Session;
}

namespace Velmora::Test {

// The wire format, written here with zlib, OpenSSL and a plain base64 so that tests check the
// client against an independent codec.
namespace Wire {
std::string Base64Encode(const std::string& bytes);
std::string Base64Decode(const std::string& text);  // throws std::runtime_error
std::string Gzip(const std::string& text);
std::string Gunzip(const std::string& bytes);  // throws std::runtime_error
std::string Md5Hex(const std::string& text);
// A 2-byte little-endian length, then the payload.
std::string Frame(const std::string& payload);
// The frame of a server message: base64 of gzip of the JSON text, unsigned.
std::string ServerFrame(const std::string& messageJson);

struct DecodedRequest {
    bool ok = false;
    std::string error;
    std::string signature;  // the 32 hex digits in front
    std::string json;       // the request JSON after them
};
// Decodes one request payload (the bytes after the length field).
DecodedRequest DecodeRequestPayload(const std::string& payload);
}  // namespace Wire

struct LoopbackRequest {
    std::string name;            // the request object's property name
    nlohmann::ordered_json body; // its value
    std::string json;            // the request JSON as it travelled
    std::string signature;
    bool signatureValid = false;
    int connection = 0;  // 1 for the first accepted connection, 2 for the next, ...
};

class LoopbackGameServer {
public:
    struct Options {
        std::string salt = "tSalt1";
        int maxConnections = 16;
        size_t maxFrames = 100000;
        std::chrono::milliseconds lifetime{30000};
        // False: a hostile peer that accepts and never reads, with a small receive window, so the
        // client's sends block once the buffers are full.
        bool readRequests = true;
    };
    using Handler = std::function<void(const LoopbackRequest&, LoopbackGameServer&)>;

    LoopbackGameServer();
    explicit LoopbackGameServer(Options options);
    ~LoopbackGameServer();
    LoopbackGameServer(const LoopbackGameServer&) = delete;
    LoopbackGameServer& operator=(const LoopbackGameServer&) = delete;

    uint16_t Port() const { return port_; }
    const std::string& Salt() const { return options_.salt; }
    // Runs on the server's thread for every decoded request.
    void SetHandler(Handler handler);
    // A scripted answer: every request of that name is answered with {replyName: body}, after the
    // handler ran. A later call for the same request name replaces the answer.
    void Answer(const std::string& requestName, const std::string& replyName, nlohmann::ordered_json body);

    // To the latest accepted client; false when there is none or the write fails.
    bool Send(const std::string& name, const nlohmann::ordered_json& body);
    bool SendJson(const std::string& messageJson);
    bool SendRaw(const std::string& bytes);
    // Closes the latest client's connection (the client sees the peer close).
    void CloseClient();
    // Requests with a valid signature that no scripted answer takes are answered by the local game
    // server's request table (one session per connection), after the handler ran. Null: none.
    void Serve(Server::GameService* service);

    bool WaitForConnections(int count, std::chrono::milliseconds timeout = std::chrono::seconds(5));
    bool WaitForRequests(size_t count, std::chrono::milliseconds timeout = std::chrono::seconds(5));
    // Waits until a request of that name has arrived (any number of earlier ones of other names).
    bool WaitForRequest(const std::string& name, std::chrono::milliseconds timeout = std::chrono::seconds(5));
    int Connections() const;
    std::vector<LoopbackRequest> Requests() const;
    size_t BadFrames() const;
    void Stop();

    // A local port that nothing listens on.
    static uint16_t ClosedPort();

private:
    void Run();
    void OnBytes(const char* data, size_t size, int connection);

    Options options_;
    uint16_t port_ = 0;
    int listenFd_ = -1;
    int clientFd_ = -1;
    std::atomic<bool> stop_{false};
    std::thread thread_;
    mutable std::mutex mutex_;  // guards clientFd_, requests_, counters, handler_
    std::mutex sendMutex_;
    std::condition_variable cv_;
    Handler handler_;
    Server::GameService* service_ = nullptr;
    // Per connection; touched by the server's thread alone.
    std::vector<std::shared_ptr<Server::Session>> sessions_;
    std::vector<std::pair<std::string, std::pair<std::string, nlohmann::ordered_json>>> answers_;
    std::vector<LoopbackRequest> requests_;
    std::string buffer_;
    int connections_ = 0;
    size_t frames_ = 0;
    size_t badFrames_ = 0;
};

}  // namespace Velmora::Test
