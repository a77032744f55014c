#pragma once
// A screen run asks no outside service: its HTTP base address is a loopback server of its own that answers
// the server list with a fixed sample list (every other path: not found), so the login screens show the
// same list on every run however slow or absent the network is. Players' runs never start it.
// The run screens also need a game server: the local server's library, started in this process on first
// use, on a loopback port over a fresh account folder that goes with it.
#include <memory>
#include <string>

namespace Velmora {

namespace Server {
class LocalServer;
}

// The sample server list: five servers, the third of them marked busy, the last one the newest.
std::string SampleServerList();

class ScreenRunServices {
public:
    // Starts the server on 127.0.0.1 and points the client's HTTP base address at it; null (logged) when
    // no port could be bound.
    static std::unique_ptr<ScreenRunServices> Start();
    ~ScreenRunServices();

    const std::string& url() const { return url_; }

    // The services of the running screen run; null outside one (or when it was given a server).
    static ScreenRunServices* Current();

    // The game server, started on the first call; null (logged) when it could not start.
    Server::LocalServer* GameServer();
    // The sample account and this run's password for it (drawn at random: the account lives only as
    // long as the run).
    const std::string& Account() const { return account_; }
    const std::string& Password() const { return password_; }

private:
    struct Impl;
    ScreenRunServices();
    std::unique_ptr<Impl> impl_;
    std::string url_;
    std::string account_;
    std::string password_;
};

}  // namespace Velmora
