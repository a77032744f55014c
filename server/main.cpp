// velmora_server: the local game server that scripts/run starts for the client. It serves the server list
// over HTTP and the game over TCP from the sample content, keeping each account in one file under the
// state folder, until SIGINT or SIGTERM.
//   --content DIR     the client's content folder (default: the client's)
//   --state DIR       the account files (default: <the client's persistent folder>/local-server)
//   --config FILE     the build configuration whose "SignSalt" signs requests (default: the client's)
//   --bind ADDRESS    where to listen (default 127.0.0.1)
//   --port N, --http-port N   the game and HTTP ports (default 0: free ones)
//   --review VERSION  the list's review version (the client turns review mode on when it is its own)
//   --url-file FILE   written with the server list's address once both ports listen
//   --with-parent     stop when the process that started this one ends
//   --password-iterations N   work factor of new password hashes (default 100000)
#include <sys/prctl.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstring>
#include <string>
#include <thread>

#include "server/LocalServer.h"
#include "core/Config.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "net/NetSettings.h"

namespace {
std::atomic<bool> g_stop{false};
void OnSignal(int) { g_stop = true; }

bool Port(const char* text, uint16_t& out) {
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    if (!end || *end != '\0' || v < 0 || v > 65535) return false;
    out = static_cast<uint16_t>(v);
    return true;
}
}  // namespace

int main(int argc, char** argv) {
    Velmora::Server::ServerOptions o;
    o.contentDir = Engine::Files::ContentFolder();
    o.stateDir = Engine::Files::PersistentFolder() + "/local-server";
    std::string config, urlFile;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--content" && hasValue) o.contentDir = argv[++i];
        else if (arg == "--state" && hasValue) o.stateDir = argv[++i];
        else if (arg == "--config" && hasValue) config = argv[++i];
        else if (arg == "--bind" && hasValue) o.bindAddress = o.advertisedHost = argv[++i];
        else if (arg == "--review" && hasValue) o.review = argv[++i];
        else if (arg == "--url-file" && hasValue) urlFile = argv[++i];
        else if (arg == "--with-parent") ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        else if (arg == "--password-iterations" && hasValue) {
            char* end = nullptr;
            const long n = std::strtol(argv[++i], &end, 10);
            if (!end || *end != '\0' || n < 1 || n > 10'000'000) {
                Engine::Log::Error(arg + " needs a count from 1 to 10000000, got: " + argv[i]);
                return 2;
            }
            o.passwordIterations = static_cast<int>(n);
        }
        else if ((arg == "--port" || arg == "--http-port") && hasValue) {
            if (!Port(argv[++i], arg == "--port" ? o.tcpPort : o.httpPort)) {
                Engine::Log::Error(arg + " needs a port number, got: " + argv[i]);
                return 2;
            }
        } else {
            Engine::Log::Error("velmora_server: unknown argument " + arg);
            return 2;
        }
    }

    // The salt comes from the same build configuration, read the same way, as the client's.
    if (config.empty()) config = Velmora::Config::Instance().Source();
    auto text = config.empty() ? std::nullopt : Engine::Files::ReadText(config);
    if (text && text->find("\"SignSalt\"") != std::string::npos) {
        Velmora::NetSettings::LoadFromJsonText(*text);
        o.signSalt = Velmora::NetSettings::Get().signSalt;
    } else if (!text) {
        Engine::Log::Warning("velmora_server: no build configuration to take the signing salt from");
    }

    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    Velmora::Server::LocalServer server(o);
    if (!server.Start()) return 1;
    if (!urlFile.empty() && !Engine::Files::WriteText(urlFile, server.BaseUrl())) return 1;
    while (!g_stop) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    server.Stop();
    Engine::Log::Info("local server: stopped");
    return 0;
}
