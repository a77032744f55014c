#pragma once
// The game server's TCP side: accepts the client's connections, cuts the stream into frames (a 2-byte
// little-endian length, then the payload), hands each frame to the game service and writes its replies.
// One worker thread runs every connection, so the service sees one request at a time.
#include <cstdint>
#include <memory>
#include <string>

namespace Velmora::Server {

class GameService;

class TcpServer {
public:
    explicit TcpServer(GameService& service);
    ~TcpServer();
    TcpServer(const TcpServer&) = delete;
    TcpServer& operator=(const TcpServer&) = delete;

    // Listens on the service's address and port (0: a free one). False (logged) when it cannot.
    bool Start();
    void Stop();
    uint16_t Port() const;
    // Connections open now.
    int Connections() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace Velmora::Server
