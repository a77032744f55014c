/*
 * Brings up the game service, the TCP listener and the HTTP list in that order, and stops the two
 * listeners in reverse. HTTP comes last because its list must name the port that TCP really got.
 */
#include "server/LocalServer.h"

#include "server/GameService.h"
#include "server/HttpServer.h"
#include "server/TcpServer.h"
#include "engine/Log.h"

namespace Velmora::Server {

struct LocalServer::Impl {
    explicit Impl(ServerOptions o) : service(std::move(o)), tcp(service) {}
    // Declared before the TCP server, which is built with a reference to it and so must be
    // destroyed first.
    GameService service;
    TcpServer tcp;
    HttpServer http;
    bool started = false;
};

LocalServer::LocalServer(ServerOptions options) : impl_(std::make_unique<Impl>(std::move(options))) {}

LocalServer::~LocalServer() { Stop(); }

bool LocalServer::Start() {
    if (!impl_->service.Open() || !impl_->tcp.Start()) return false;
    if (!impl_->http.Start(impl_->service.Options(), impl_->tcp.Port())) {
        // Stop() returns early while `started` is false, so the TCP listener has to be closed
        // here.
        impl_->tcp.Stop();
        return false;
    }
    impl_->started = true;
    Engine::Log::Info("local server: the server list at " + BaseUrl() + ", the game on port " +
                      std::to_string(TcpPort()) + ", accounts in " + impl_->service.Options().stateDir);
    return true;
}

void LocalServer::Stop() {
    // Makes a second call, such as the destructor's after an explicit Stop, do nothing.
    if (!impl_->started) return;
    impl_->started = false;
    impl_->http.Stop();
    impl_->tcp.Stop();
}

uint16_t LocalServer::TcpPort() const { return impl_->tcp.Port(); }
uint16_t LocalServer::HttpPort() const { return impl_->http.Port(); }

std::string LocalServer::BaseUrl() const {
    return "http://" + impl_->service.Options().advertisedHost + ":" + std::to_string(HttpPort()) + "/";
}

GameService& LocalServer::Service() { return impl_->service; }

}  // namespace Velmora::Server
