#pragma once
// The HTTP side of the local server: the server list with the version configuration ("getServerList",
// whatever edition folder and content version follow it), the announcement of the server and the advert
// report. It answers GET only and reads no body.
#include <cstdint>
#include <memory>
#include <string>

namespace Velmora::Server {

struct ServerOptions;

class HttpServer {
public:
    HttpServer();
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // Listens on the options' address and HTTP port; the list names `tcpPort` as the game port.
    bool Start(const ServerOptions& options, uint16_t tcpPort);
    void Stop();
    uint16_t Port() const;

    // The body of the server list.
    static std::string ServerListBody(const ServerOptions& options, uint16_t tcpPort);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace Velmora::Server
