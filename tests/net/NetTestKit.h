#pragma once
// Shared fixture of the message-layer tests: a loopback game server with a made-up salt, a fresh
// message layer and overlay per test, and waits on the worker thread (never on time).
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "net/NetSettings.h"
#include "net/QNetMng.h"
#include "net/QWaitSerUIMng.h"
#include "support/LoopbackGameServer.h"

namespace Velmora::Test {

inline constexpr const char* kTestSalt = "x9Q#k2";

template <class Pred>
bool WaitFor(Pred pred, std::chrono::milliseconds timeout = std::chrono::seconds(5)) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (!pred()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

class NetFixture : public ::testing::Test {
protected:
    void SetUp() override {
        NetSettings::Reset();
        NetSettings::Get().signSalt = kTestSalt;
        QNetMng::DestroyInstance();
        QWaitSerUIMng::DestroyInstance();
    }
    void TearDown() override {
        QNetMng::DestroyInstance();
        QWaitSerUIMng::DestroyInstance();
        NetSettings::Reset();
    }

    QNetMng& net() { return QNetMng::Instance(); }

    // One frame of the main loop as far as the message layer is concerned.
    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) net().Update();
    }

    bool WaitQueued(size_t n) {
        return WaitFor([&] { return net().QueuedCount() >= n; });
    }

    // Connects to the loopback server and delivers "ConnectResoult".
    bool ConnectAndDeliver() {
        bool ok = false;
        net().ConnectInfo("127.0.0.1", server.Port(), [&ok](bool r) { ok = r; });
        if (!WaitQueued(1) || !server.WaitForConnections(1)) return false;
        Frame();
        return ok;
    }

    void LogIn(const std::string& id) {
        NetSettings::Get().playerId = [id]() -> std::optional<std::string> { return id; };
    }

    LoopbackGameServer server{LoopbackGameServer::Options{kTestSalt}};
    Engine::LogCapture log;
};

}  // namespace Velmora::Test
