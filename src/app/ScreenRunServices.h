#pragma once
// A screen run asks no outside service: its HTTP base address is a loopback server of its own that answers
// the server list with a fixed sample list (every other path: not found), so the login screens show the
// same list on every run however slow or absent the network is. Players' runs never start it.
#include <memory>
#include <string>

namespace Velmora {

// The sample server list: five servers, the third of them marked busy, the last one the newest.
std::string SampleServerList();

class ScreenRunServices {
public:
    // Starts the server on 127.0.0.1 and points the client's HTTP base address at it; null (logged) when
    // no port could be bound.
    static std::unique_ptr<ScreenRunServices> Start();
    ~ScreenRunServices();

    const std::string& url() const { return url_; }

private:
    struct Impl;
    ScreenRunServices();
    std::unique_ptr<Impl> impl_;
    std::string url_;
};

}  // namespace Velmora
