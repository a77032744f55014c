#pragma once
// The whole local server in one object: the game service, its TCP listener and the HTTP server list.
// The executable and the tests start it the same way.
#include <cstdint>
#include <memory>
#include <string>

#include "server/ServerOptions.h"

namespace Velmora::Server {

class GameService;

class LocalServer {
public:
    explicit LocalServer(ServerOptions options);
    ~LocalServer();
    LocalServer(const LocalServer&) = delete;
    LocalServer& operator=(const LocalServer&) = delete;

    // Reads the content, opens the state folder and listens; false (logged) when any of it fails.
    bool Start();
    void Stop();

    uint16_t TcpPort() const;
    uint16_t HttpPort() const;
    // "http://<address>:<port>/": what the client's --server takes.
    std::string BaseUrl() const;
    GameService& Service();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace Velmora::Server
