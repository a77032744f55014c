/*
 * Serves a few fixed JSON texts over GET from a background thread. Start builds the texts once
 * from the options, binds the port on the calling thread and then hands the blocking accept loop
 * to the new thread, so the port is known before Start returns. Stop, which the destructor also
 * runs, ends that loop and joins the thread.
 */
#include "server/HttpServer.h"

#include <httplib.h>

#include <thread>

#include <nlohmann/json.hpp>

#include "server/ServerOptions.h"
#include "engine/Log.h"

namespace Velmora::Server {

using Json = nlohmann::ordered_json;

struct HttpServer::Impl {
    httplib::Server server;
    std::thread thread;
    int port = 0;
};

HttpServer::HttpServer() : impl_(std::make_unique<Impl>()) {}

HttpServer::~HttpServer() { Stop(); }

std::string HttpServer::ServerListBody(const ServerOptions& o, uint16_t tcpPort) {
    // The port is sent as text while the id stays a number.
    Json entry = {{"Id", o.serverId},
                  {"Ip", o.advertisedHost},
                  {"DoMain", o.advertisedHost},
                  {"TcpPort", std::to_string(tcpPort)},
                  {"Name", o.serverName},
                  {"Status", 1},
                  {"IOSReview", ""}};
    Json body = {{"serverList", Json::array({entry})}, {"versionConfig", {{"Platform", "local"}, {"Review", o.review}}}};
    return body.dump();
}

bool HttpServer::Start(const ServerOptions& o, uint16_t tcpPort) {
    auto& s = impl_->server;
    // A request body may hold 4096 bytes, a read or write may stall for 5 seconds, and one
    // connection serves 16 requests.
    s.set_payload_max_length(4096);
    s.set_read_timeout(5, 0);
    s.set_write_timeout(5, 0);
    s.set_keep_alive_max_count(16);
    const std::string list = ServerListBody(o, tcpPort);
    // "getServerList", then the edition folder and the content version, whatever they are.
    s.Get(R"(/getServerList(/[^/]*)*)", [list](const httplib::Request&, httplib::Response& res) {
        res.set_content(list, "application/json; charset=utf-8");
    });
    const Json notice = {{"ServerId", std::to_string(o.serverId)},
                         {"Title", "公告"},
                         {"Desc", "欢迎来到" + o.serverName + "。<br>这是本地服务器，存档保存在本机。"}};
    // The notice is dumped to text first, so "announcement" holds a string of escaped JSON, not a
    // nested object, and its reader has to parse twice.
    const std::string announcement = Json{{"announcement", notice.dump()}}.dump();
    s.Get(R"(/getAnnouncement/\d+)", [announcement](const httplib::Request&, httplib::Response& res) {
        res.set_content(announcement, "application/json; charset=utf-8");
    });
    s.Get("/ADPlay", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("{}", "application/json; charset=utf-8");
    });
    s.set_logger([](const httplib::Request& req, const httplib::Response& res) {
        if (res.status >= 400)
            Engine::Log::Warning("local server: HTTP " + std::to_string(res.status) + " for " + req.path.substr(0, 200));
    });
    // Port 0 lets the system pick a free port, and the number it picked is kept. A failed bind
    // leaves -1, which Port() reports as 0.
    impl_->port = o.httpPort == 0 ? s.bind_to_any_port(o.bindAddress) : (s.bind_to_port(o.bindAddress, o.httpPort) ? o.httpPort : -1);
    if (impl_->port <= 0) {
        Engine::Log::Error("local server: cannot listen for HTTP on " + o.bindAddress + ":" + std::to_string(o.httpPort));
        return false;
    }
    impl_->thread = std::thread([this] { impl_->server.listen_after_bind(); });
    // Waits up to 5000 steps of about a millisecond for the loop to run, so success means requests
    // are being served.
    for (int i = 0; i < 5000 && !impl_->server.is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return impl_->server.is_running();
}

void HttpServer::Stop() {
    // The loop returns only once it is stopped, so joining first would hang. The joinable test
    // covers a server that was never started and a second Stop.
    impl_->server.stop();
    if (impl_->thread.joinable()) impl_->thread.join();
}

uint16_t HttpServer::Port() const { return static_cast<uint16_t>(impl_->port > 0 ? impl_->port : 0); }

}  // namespace Velmora::Server
