#include "app/ScreenRunServices.h"

#include <httplib.h>

#include <chrono>
#include <thread>

#include <nlohmann/json.hpp>

#include "core/QApp.h"
#include "engine/Log.h"

namespace Velmora {

std::string SampleServerList() {
    nlohmann::json list = {{"serverList", nlohmann::json::array()}};
    const char* names[] = {"青城", "峨眉", "武当", "昆仑", "华山"};
    for (int i = 0; i < 5; ++i)
        list["serverList"].push_back({{"Id", i + 1}, {"DoMain", "127.0.0.1"}, {"TcpPort", "0"}, {"Name", names[i]},
                                      {"Status", i == 2 ? 1001 : 1}});
    return list.dump();
}

struct ScreenRunServices::Impl {
    httplib::Server server;
    std::thread listener;
};

ScreenRunServices::ScreenRunServices() : impl_(std::make_unique<Impl>()) {}

ScreenRunServices::~ScreenRunServices() {
    impl_->server.stop();
    if (impl_->listener.joinable()) impl_->listener.join();
}

std::unique_ptr<ScreenRunServices> ScreenRunServices::Start() {
    std::unique_ptr<ScreenRunServices> s(new ScreenRunServices());
    httplib::Server& server = s->impl_->server;
    const std::string list = SampleServerList();
    server.Get(R"(/getServerList(/.*)?)", [list](const httplib::Request&, httplib::Response& res) {
        res.set_content(list, "application/json; charset=utf-8");
    });
    const int port = server.bind_to_any_port("127.0.0.1");
    if (port <= 0) {
        Engine::Log::Error("--screen: no loopback port for the sample server list");
        return nullptr;
    }
    s->impl_->listener = std::thread([&server] { server.listen_after_bind(); });
    for (int i = 0; i < 2000 && !server.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    s->url_ = "http://127.0.0.1:" + std::to_string(port) + "/";
    QApp::SetHttpUrlOverride(s->url_);
    return s;
}

}  // namespace Velmora
