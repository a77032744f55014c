/*
 * Runs the loopback services of a screen run: a small HTTP server for the sample server list and,
 * on demand, an in-process game server. Start binds the port, begins listening on its own thread,
 * points the client at the address and registers the object as the current one. GameServer later
 * makes a temporary folder, starts the server over it and fills in the account and password. The
 * destructor undoes this in an order that lets nothing in use disappear.
 */
#include "app/ScreenRunServices.h"

#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include <nlohmann/json.hpp>

#include "core/QApp.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "net/NetSettings.h"
#include "server/GameService.h"
#include "server/LocalServer.h"

namespace Velmora {

// Ids run from 1 to 5. Index 2, the server with Id 3, gets status 1001 and the others get 1.
std::string SampleServerList() {
    nlohmann::json list = {{"serverList", nlohmann::json::array()}};
    const char* names[] = {"青城", "峨眉", "武当", "昆仑", "华山"};
    for (int i = 0; i < 5; ++i)
        list["serverList"].push_back({{"Id", i + 1}, {"DoMain", "127.0.0.1"}, {"TcpPort", "0"}, {"Name", names[i]},
                                      {"Status", i == 2 ? 1001 : 1}});
    return list.dump();
}

namespace {
// Does not own the object: Start sets it and the destructor clears it, but only if it still points
// to the object being destroyed.
ScreenRunServices* g_current = nullptr;

// Two hex digits for each byte, so 8 bytes give 16 characters; a byte of 0xA3 is written as a3.
std::string RandomHex(int bytes) {
    std::random_device device;
    std::string out;
    static const char* digits = "0123456789abcdef";
    for (int i = 0; i < bytes; ++i) {
        const unsigned v = device() & 0xFFu;
        out += digits[v >> 4];
        out += digits[v & 0xFu];
    }
    return out;
}
}  // namespace

struct ScreenRunServices::Impl {
    httplib::Server server;
    std::thread listener;
    std::unique_ptr<Server::LocalServer> game;
    std::filesystem::path state;
    // Set before the first attempt, so a failed start is not repeated and later calls return null.
    bool gameTried = false;
};

ScreenRunServices::ScreenRunServices() : impl_(std::make_unique<Impl>()) {}

// The listener thread uses the HTTP server, so it is stopped and joined before Impl goes. The game
// server is destroyed before its folder is removed.
ScreenRunServices::~ScreenRunServices() {
    if (g_current == this) g_current = nullptr;
    impl_->server.stop();
    if (impl_->listener.joinable()) impl_->listener.join();
    impl_->game.reset();
    if (!impl_->state.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(impl_->state, ec);
    }
}

ScreenRunServices* ScreenRunServices::Current() { return g_current; }

Server::LocalServer* ScreenRunServices::GameServer() {
    if (impl_->gameTried) return impl_->game.get();
    impl_->gameTried = true;
    std::error_code ec;
    impl_->state = std::filesystem::temp_directory_path(ec) / ("velmora-screen-" + RandomHex(8));
    if (ec || !std::filesystem::create_directories(impl_->state, ec)) {
        Engine::Log::Error("--screen: no folder for the game server's accounts");
        // An empty path tells the destructor that there is no folder to remove.
        impl_->state.clear();
        return nullptr;
    }
    // It holds a password hash: the owner's alone.
    std::filesystem::permissions(impl_->state, std::filesystem::perms::owner_all, std::filesystem::perm_options::replace,
                                 ec);
    Server::ServerOptions options;
    options.contentDir = Engine::Files::ContentFolder();
    options.stateDir = impl_->state.string();
    // Signed as the client signs.
    options.signSalt = NetSettings::Get().signSalt;
    // One account that lives for one run: a light hash is enough.
    options.passwordIterations = 1000;
    auto game = std::make_unique<Server::LocalServer>(options);
    if (!game->Start()) {
        Engine::Log::Error("--screen: the game server did not start");
        return nullptr;
    }
    // Set only after a successful start, so Account and Password are empty until GameServer has
    // succeeded.
    account_ = game->Service().Content().SampleAccount();
    password_ = RandomHex(12);
    impl_->game = std::move(game);
    return impl_->game.get();
}

std::unique_ptr<ScreenRunServices> ScreenRunServices::Start() {
    std::unique_ptr<ScreenRunServices> s(new ScreenRunServices());
    httplib::Server& server = s->impl_->server;
    const std::string list = SampleServerList();
    // Matches the bare path and anything below it after a slash, but not a longer name such as
    // /getServerListAll.
    server.Get(R"(/getServerList(/.*)?)", [list](const httplib::Request&, httplib::Response& res) {
        res.set_content(list, "application/json; charset=utf-8");
    });
    const int port = server.bind_to_any_port("127.0.0.1");
    if (port <= 0) {
        Engine::Log::Error("--screen: no loopback port for the sample server list");
        return nullptr;
    }
    // The port is already bound, so its number is known. The captured server lives in the
    // heap-allocated Impl and keeps its address when the owner is moved.
    s->impl_->listener = std::thread([&server] { server.listen_after_bind(); });
    // Waits in steps of one millisecond, at most 2000 of them, for the listener to run, so that
    // requests and the later stop meet a running server.
    for (int i = 0; i < 2000 && !server.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    s->url_ = "http://127.0.0.1:" + std::to_string(port) + "/";
    QApp::SetHttpUrlOverride(s->url_);
    g_current = s.get();
    return s;
}

}  // namespace Velmora
