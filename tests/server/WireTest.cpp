// The local server on its sockets, spoken to by the client's own message layer and HTTP requests, and by
// a hostile peer that sends bad frames; and the tests' loopback server answering from the same table.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "RawPeer.h"
#include "ServerTestKit.h"
#include "net/MsgHepler.h"
#include "net/NetSettings.h"
#include "net/QHttpMng.h"
#include "net/QHttpName.h"
#include "net/QNetMng.h"
#include "net/QWaitSerUIMng.h"
#include "net/NetTestKit.h"
#include "server/LocalServer.h"
#include "support/EngineFixture.h"
#include "support/LoopbackGameServer.h"

namespace Velmora::Server::Test {
namespace {

using Velmora::Test::LoopbackGameServer;
namespace Wire = Velmora::Test::Wire;

// Runs the local server inside the test process and talks to it over real sockets. The client's
// own message and HTTP layers go through the normal exchange, while RawPeer writes frames the
// client would not send. Replies to the client layer are collected in `seen` by handlers that must
// be registered before the request goes out, and the tests step frames until the expected one is
// there. Client, peer and server share one salt, without which their signatures would not match.
class WireTest : public Velmora::Test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        folder = MakeTempFolder("wire");
        ServerOptions o;
        o.contentDir = VELMORA_CONTENT_DIR;
        o.stateDir = folder + "/accounts";
        o.signSalt = kSalt;
        o.passwordIterations = 1000;
        // The hostile frames test depends on this number: its 8 bad frames must stay within it,
        // and the closing burst of 13 must exceed it by itself.
        o.maxBadFrames = 12;
        server = std::make_unique<LocalServer>(o);
        ASSERT_TRUE(server->Start());
        NetSettings::Reset();
        NetSettings::Get().signSalt = kSalt;
        QWaitSerUIMng::SetUI(std::make_shared<HeadlessWaitOverlayUI>(VELMORA_CONTENT_DIR "/bundles/common/prefab"));
    }
    // The base's teardown runs while the server is still up. The folder goes last, after the
    // server that stores accounts in it, and the error code keeps a failed removal from throwing.
    void TearDown() override {
        EngineFixture::TearDown();
        server.reset();
        NetSettings::Reset();
        QWaitSerUIMng::SetUI(nullptr);
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }

    // Frames until the predicate holds; the answers come from other threads.
    template <class Pred>
    bool FramesUntil(Pred pred) {
        // Steps a frame before each check, so the engine keeps running while the test waits, for
        // up to ten seconds.
        return Velmora::Test::WaitFor([&] {
            Step(1);
            return pred();
        }, std::chrono::seconds(10));
    }
    // Adds every message of that name to `seen` in order of arrival. Nothing is recorded from
    // before this call.
    void Record(const std::string& name) {
        QNetMng::Instance().OpEvent(
            name, NetHandler(this, name, [this, name](const Json& v) { seen.emplace_back(name, v); }), false);
    }
    // Returns the first message of that name, even if later ones came. Null means that none has
    // arrived, which is what the waits test for.
    Json Seen(const std::string& name) const {
        for (const auto& [n, v] : seen)
            if (n == name) return v;
        return nullptr;
    }

    // The client's message layer connects, logs in as the sample account and asks the server's clock.
    void LogInAndAskTheTime(uint16_t port) {
        // Both handlers are in place before the connection opens, so neither reply can slip past.
        Record("LoginRes");
        Record("GetServerTimeRes");
        bool connected = false;
        QNetMng::Instance().ConnectInfo("127.0.0.1", port, [&](bool ok) { connected = ok; });
        // A failed assertion in this helper returns from the helper only; the calling test goes on
        // to its own checks.
        ASSERT_TRUE(FramesUntil([&] { return connected; }));
        QNetMng::Instance().RequireInfo("LoginReq", kLogin["LoginReq"], true);
        ASSERT_TRUE(FramesUntil([&] { return !Seen("LoginRes").is_null(); }));
        // From now on the client adds the player's id to every request.
        NetSettings::Get().playerId = []() -> std::optional<std::string> { return "sample1"; };
        QNetMng::Instance().RequireInfo("GetServerTimeReq", false);
        ASSERT_TRUE(FramesUntil([&] { return !Seen("GetServerTimeRes").is_null(); }));
        QNetMng::Instance().ClearInfo();
    }
    // A whole request with its name on top, as RawPeer signs it. The client's layer takes name and
    // body apart, so it is given the inner object.
    static inline const Json kLogin = {{"LoginReq", {{"Account", "sample"}, {"Pwd", "pw"}, {"Version", {0, 1, 0}}}}};

    std::string folder;
    std::unique_ptr<LocalServer> server;
    std::vector<std::pair<std::string, Json>> seen;
    RawPeer peer{kSalt};
};

TEST_F(WireTest, TheClientsMessageLayerLogsInAndIsAnswered) {
    LogInAndAskTheTime(server->TcpPort());
    EXPECT_EQ(Seen("LoginRes")["Player"]["Name"], "少侠");
    EXPECT_TRUE(Seen("GetServerTimeRes")["ServerTime"].is_number_integer());
}

TEST_F(WireTest, HostileFramesGetALogLineAndTheConnectionGoesOn) {
    ASSERT_TRUE(peer.Dial(server->TcpPort()));
    std::string bomb;
    {
        // 20 MB of zeros packs into a frame; it must not unpack past the request cap.
        const std::string zeros(20u << 20, '0');
        bomb = Wire::Frame(Wire::Base64Encode(Wire::Gzip(zeros)));
        // The length in front of a frame has two bytes, so at most 65535 bytes of payload fit,
        // 65537 with the prefix. A larger bomb could not be sent as one frame.
        ASSERT_LT(bomb.size(), 65537u);
    }
    // The request signed with this is well formed, so only the signature can be what gets it
    // dropped.
    const std::string wrongSalt = "wrong!";
    // 300 nested arrays against a limit of 256. The frame is signed correctly, so it gets as far
    // as the nesting check.
    const std::string deep = "{\"LoginReq\":" + std::string(300, '[') + std::string(300, ']') + "}";
    struct Case {
        const char* what;
        std::string bytes;
        const char* line;
    } cases[] = {
        {"empty", Wire::Frame(""), "it is empty"},
        {"not base64", Wire::Frame("@@@@not base64@@@@"), "frame dropped"},
        {"not gzip", Wire::Frame(Wire::Base64Encode("plain text, no gzip")), "frame dropped"},
        {"bad signature", peer.Signed(kLogin.dump(), &wrongSalt), "its signature does not match the salt"},
        {"no signature", Wire::Frame(Wire::Base64Encode(Wire::Gzip("{}"))), "does not start with a signature"},
        {"deep", peer.Signed(deep), "nests deeper than 256"},
        {"two requests", peer.Signed("{\"A\":{},\"B\":{}}"), "it is not one request object"},
        {"bomb", bomb, "frame dropped"},
    };
    // Sends each bad frame with a good login right behind it on the same connection. If the first
    // message read is the login's reply, the bad frame was neither answered nor did it end the
    // connection.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Several cases expect the same "frame dropped" text, so a line left from an earlier case
        // would satisfy a later one.
        log.Clear();
        ASSERT_TRUE(peer.SendRaw(c.bytes));
        ASSERT_TRUE(peer.SendRaw(peer.Signed(kLogin.dump())));
        const Json reply = peer.Read();
        ASSERT_TRUE(reply.is_object());
        EXPECT_TRUE(reply.contains("LoginRes")) << reply.dump().substr(0, 200);
        // Needs no wait: the login was sent after the bad frame, so its reply shows that the bad
        // frame has been dealt with.
        EXPECT_TRUE(log.Contains(c.line));
    }
    // A body member larger than what is kept is refused by its handler.
    const Json huge = {{"SetNameReq", {{"Name", std::string(60000, 'n')}, {"PlayerId", "sample1"}}}};
    ASSERT_TRUE(peer.SendRaw(peer.Signed(huge.dump())));
    // The repeated letter packs small, so the frame passes. The refusal is an ordinary reply with
    // Result 0 and not a dropped frame.
    EXPECT_EQ(peer.Read(), (Json{{"SetNameRes", {{"Result", 0}}}}));
    EXPECT_TRUE(log.Contains("is longer than the 64 kept"));
    // Past its allowance of bad frames the peer is cut off.
    std::string more;
    // One more than the 12 allowed, so the limit is passed whether or not the earlier bad frames
    // count.
    for (int i = 0; i < 13; ++i) more += Wire::Frame("bad");
    peer.SendRaw(more);  // the server may close before it has read them all
    EXPECT_TRUE(peer.ClosedByServer());
    EXPECT_TRUE(log.Contains("closed: too many bad frames"));
}

TEST_F(WireTest, TheServerListAndItsVersionConfigurationReadWithTheClientsRequests) {
    NetSettings::Get().httpUrl = [this] { return server->BaseUrl(); };
    NetSettings::Get().gameType = [] { return std::string("ZhengShi"); };
    NetSettings::Get().versionInfo = []() -> std::optional<std::pair<int, int>> { return std::make_pair(1, 2); };
    QHttpMng::Instance().Init();
    std::optional<std::string> list, notice, missing;
    QHttpMng::Instance().RequreInfo(QHttpName::GetServerInfo(), [&](const std::string& b) { list = b; });
    QHttpMng::Instance().RequreInfo(QHttpName::AnnouncementPath(1), [&](const std::string& b) { notice = b; });
    // This path is not served, but its callback must still come, as the wait below needs all
    // three.
    QHttpMng::Instance().RequreInfo("redeemCDKey/1/p/x/y", [&](const std::string& b) { missing = b; });
    ASSERT_TRUE(FramesUntil([&] { return list && notice && missing; }));
    // The 1.2 at the end is the version pair (1, 2) set above.
    EXPECT_EQ(QHttpName::GetServerInfo(), "getServerList/test2/1.2");

    auto body = MsgHepler::TranStrToJO(*list);
    ASSERT_TRUE(body);
    const Json& entry = (*body)["serverList"][0];
    EXPECT_EQ(entry["Id"], 1);
    EXPECT_EQ(entry["DoMain"], "127.0.0.1");
    EXPECT_EQ(entry["Ip"], "127.0.0.1");
    EXPECT_EQ(entry["TcpPort"], std::to_string(server->TcpPort())) << "the port as decimal text";
    EXPECT_TRUE(entry["Name"].is_string());
    EXPECT_LT(entry["Status"].get<int>(), 1001);
    EXPECT_NE((*body)["versionConfig"]["Review"], "1.2") << "no review mode for the local server";

    auto announcement = MsgHepler::TranStrToJO(*notice);
    ASSERT_TRUE(announcement);
    // The announcement is JSON text inside a JSON member, so it takes a second parse to reach the
    // title.
    auto info = MsgHepler::TranStrToJO((*announcement)["announcement"].get<std::string>());
    ASSERT_TRUE(info);
    EXPECT_TRUE((*info)["Title"].is_string());
    EXPECT_TRUE((*info)["Desc"].is_string());
    EXPECT_EQ(*missing, "") << "what the server does not serve is the HTTP layer's failure";
}

TEST_F(WireTest, TheLoopbackServerAnswersFromTheSameTable) {
    LoopbackGameServer loopback{LoopbackGameServer::Options{kSalt}};
    // Shares the running server's service, so the same sample account answers. `loopback` is a
    // local and is destroyed before the fixture's server, which keeps this pointer valid.
    loopback.Serve(&server->Service());
    loopback.Answer("GetServerTimeReq", "GetServerTimeRes", {{"ServerTime", 5}});  // a scripted answer still wins
    LogInAndAskTheTime(loopback.Port());
    EXPECT_EQ(Seen("LoginRes")["Player"]["Id"], "sample1");
    // The login came from the service and the time from the script: 5 instead of a real clock
    // value.
    EXPECT_EQ(Seen("GetServerTimeRes")["ServerTime"], 5);
}

}  // namespace
}  // namespace Velmora::Server::Test
