// The message layer against a hostile peer on the loopback game server: nesting, floods and a peer
// that never reads.
#include <gtest/gtest.h>

#include "core/QApp.h"
#include "engine/ui/UI.h"

#include <random>

#include "NetTestKit.h"

namespace Velmora::Test {
namespace {

using json = nlohmann::ordered_json;

class QNetMngHostilePeerTest : public NetFixture {
protected:
    void Record(const std::string& name) {
        net().OpEvent(name, NetHandler(this, name, [this, name](const json& v) { seen.emplace_back(name, v); }), false);
    }
    // Delivers everything queued, one message per frame.
    void DeliverAll() {
        while (net().QueuedCount() > 0) Frame();
    }
    size_t Count(const std::string& name) const {
        size_t n = 0;
        for (const auto& s : seen) n += s.first == name;
        return n;
    }
    std::vector<std::pair<std::string, json>> seen;
};

TEST_F(QNetMngHostilePeerTest, AReplyNestedTooDeepIsRefusedWithOneLineAndTheNextOneArrives) {
    ASSERT_TRUE(ConnectAndDeliver());
    Record("LoginRes");
    std::string script;
    NetSettings::Get().networkCallback = [&](const std::string& n, const std::string& t) { script += n + t; };
    const size_t deep = 100000;  // a few hundred bytes on the wire
    std::string nested = "{\"LoginRes\":" + std::string(deep, '[') + std::string(deep, ']') + "}";
    ASSERT_TRUE(server.SendRaw(Wire::ServerFrame(nested) + Wire::ServerFrame("{\"LoginRes\":7}")));
    ASSERT_TRUE(WaitQueued(1));
    Frame(2);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].second, 7);
    EXPECT_EQ(script, "LoginRes7");
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "nested deeper than 256 levels"));
    EXPECT_TRUE(net().IsConnected());
}

TEST_F(QNetMngHostilePeerTest, AFloodOfSmallFramesPastTheCountBoundClosesTheConnectionAsBroken) {
    int reconnects = 0;
    NetSettings::Get().connectAgain = [&] { ++reconnects; };
    ASSERT_TRUE(ConnectAndDeliver());
    Record("Push");
    std::string flood;
    const std::string one = Wire::ServerFrame("{\"Push\":1}");
    for (size_t i = 0; i < QNetMng::kMaxQueuedMessages + 500; ++i) flood += one;
    ASSERT_TRUE(server.SendRaw(flood));
    ASSERT_TRUE(WaitFor([&] { return !net().IsConnected(); }, std::chrono::seconds(60)));
    EXPECT_EQ(net().QueuedCount(), QNetMng::kMaxQueuedMessages + 1);  // and "BreakConnect" behind them
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "closed the connection"));
    DeliverAll();
    EXPECT_EQ(Count("Push"), QNetMng::kMaxQueuedMessages);
    EXPECT_EQ(reconnects, 1);
    // Nothing more arrives on the broken connection.
    server.SendRaw(one);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(net().QueuedCount(), 0u);
}

TEST_F(QNetMngHostilePeerTest, FramesThatUnpackPastTheByteBoundCloseTheConnectionAsBroken) {
    ASSERT_TRUE(ConnectAndDeliver());
    Record("Push");
    const std::string big = Wire::ServerFrame("{\"Push\":\"" + std::string(1u << 20, 'a') + "\"}");
    ASSERT_LT(big.size(), 8000u);
    std::string flood;
    for (int i = 0; i < 40; ++i) flood += big;
    ASSERT_TRUE(server.SendRaw(flood));
    // 32 MiB to unpack and parse: slow under the sanitizers on a busy machine.
    ASSERT_TRUE(WaitFor([&] { return !net().IsConnected(); }, std::chrono::seconds(120)));
    EXPECT_LT(net().QueuedCount(), 33u);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u);
    DeliverAll();
    EXPECT_EQ(Count("Push"), 31u);  // 32 MiB of decoded text is the bound
}

// A peer that accepts and never reads.
class QNetMngSilentPeerTest : public NetFixture {
protected:
    // The wait overlay is built from its template; with its components known it logs nothing itself.
    QNetMngSilentPeerTest() {
        Engine::RegisterUiComponents();
        RegisterCoreComponents();
    }
    static LoopbackGameServer::Options Silent() {
        LoopbackGameServer::Options o{kTestSalt};
        o.readRequests = false;
        return o;
    }
    LoopbackGameServer peer{Silent()};
};

TEST_F(QNetMngSilentPeerTest, ASendToAPeerThatNeverReadsRunsOutOfTimeAndBreaksTheConnection) {
    int reconnects = 0;
    NetSettings::Get().connectAgain = [&] { ++reconnects; };
    NetSettings::Get().sendTimeLimit = std::chrono::milliseconds(300);
    bool connected = false;
    net().ConnectInfo("127.0.0.1", peer.Port(), [&](bool ok) { connected = ok; });
    ASSERT_TRUE(WaitQueued(1));
    Frame();
    ASSERT_TRUE(connected);

    // Requests that gzip cannot shrink, until the buffers are full and a send has to wait.
    std::mt19937 rng(7);
    std::string noise(40000, ' ');
    for (char& c : noise) c = static_cast<char>('a' + rng() % 26);
    int sent = 0;
    while (net().IsConnected() && sent < 5000) {
        auto frame = net().RequireInfo("ChatReq", json{{"text", noise + std::to_string(sent)}}, true);
        ASSERT_FALSE(frame.empty());  // the built frame is returned, sent or not
        ++sent;
    }
    EXPECT_FALSE(net().IsConnected());
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u) << ::testing::PrintToString(log.Texts(Engine::LogLevel::Error));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "发送消息失败，错误: "));
    EXPECT_FALSE(QWaitSerUIMng::Instance().IsShown());
    ASSERT_TRUE(WaitQueued(1));
    while (net().QueuedCount() > 0) Frame();
    EXPECT_EQ(reconnects, 1);  // one "BreakConnect", however the break was seen
}

}  // namespace
}  // namespace Velmora::Test
