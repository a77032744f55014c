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
#include "support/EngineFixture.h"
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

// A fresh engine world per test; the overlay reads its template from the shipped content.
class NetFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        NetSettings::Reset();
        NetSettings::Get().signSalt = kTestSalt;
        QWaitSerUIMng::SetUI(std::make_shared<HeadlessWaitOverlayUI>(VELMORA_CONTENT_DIR "/bundles/common/prefab"));
    }
    void TearDown() override {
        EngineFixture::TearDown();
        NetSettings::Reset();
        QWaitSerUIMng::SetUI(nullptr);
    }

    QNetMng& net() { return QNetMng::Instance(); }

    // Frames of the engine loop: the layer delivers at most one message in each.
    void Frame(int n = 1) { Step(n); }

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
};

}  // namespace Velmora::Test
