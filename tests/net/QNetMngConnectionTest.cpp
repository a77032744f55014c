// The message layer against the loopback game server: connects, frame cutting, breaks, signatures.
#include <gtest/gtest.h>

#include "NetTestKit.h"
#include "net/QNetName.h"

namespace Velmora::Test {
namespace {

using json = nlohmann::ordered_json;

// Adds a recorder to the loopback fixture, so tests can check which messages were delivered, with
// what content and in which order.
class QNetMngConnectionTest : public NetFixture {
protected:
    // Records every message of the given names in delivery order.
    void Record(std::initializer_list<const char*> names) {
        for (const char* n : names) {
            // The handler outlives this loop, so it captures its own copy of the name.
            std::string name = n;
            net().OpEvent(name, NetHandler(this, name, [this, name](const json& v) { seen.emplace_back(name, v); }),
                          false);
        }
    }
    std::vector<std::pair<std::string, json>> seen;
};

TEST_F(QNetMngConnectionTest, ConnectResultTrueArrivesOnALaterFrame) {
    std::vector<bool> results;
    net().ConnectInfo("127.0.0.1", server.Port(), [&](bool ok) { results.push_back(ok); });
    // The worker may finish connecting before this line runs, so both states are allowed.
    EXPECT_TRUE(net().IsConnecting() || net().QueuedCount() == 1);
    EXPECT_TRUE(results.empty());  // never inside the call
    ASSERT_TRUE(WaitQueued(1));
    EXPECT_FALSE(net().IsConnecting());
    // A queued result is not yet a delivered one: the callback waits for the next frame.
    EXPECT_TRUE(results.empty());
    Frame();
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_TRUE(net().IsConnected());
    EXPECT_TRUE(log.Contains("开始连接服务器"));
    EXPECT_TRUE(log.Contains("127.0.0.1:" + std::to_string(server.Port())));
    EXPECT_TRUE(log.Contains("连接服务器成功"));
}

TEST_F(QNetMngConnectionTest, ConnectToAClosedPortGivesFalse) {
    std::vector<bool> results;
    // A refused connection takes the same path as a successful one, through the queue and on a
    // frame, with false as its result.
    net().ConnectInfo("127.0.0.1", LoopbackGameServer::ClosedPort(), [&](bool ok) { results.push_back(ok); });
    ASSERT_TRUE(WaitQueued(1));
    Frame();
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_FALSE(net().IsConnected());
    EXPECT_FALSE(net().IsConnecting());
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "连接服务器回调错误："));
}

TEST_F(QNetMngConnectionTest, AnAddressThatDoesNotParseFailsAtOnceAndOnlyTheLatestCallbackCounts) {
    std::vector<std::string> calls;
    // The text fails to parse, so no attempt is left running when the call returns, but its result
    // is still queued like any other.
    net().ConnectInfo("not-an-ip", server.Port(), [&](bool ok) { calls.push_back(ok ? "first:true" : "first:false"); });
    EXPECT_FALSE(net().IsConnecting());
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "连接服务器失败，错误: "));
    // Replaces the first callback before any frame has run. Both queued results therefore go to
    // the second one: false from the bad address, then true from the good one.
    net().ConnectInfo(AddressFamily::InterNetwork, {"127.0.0.1"}, server.Port(),
                      [&](bool ok) { calls.push_back(ok ? "second:true" : "second:false"); });
    ASSERT_TRUE(WaitQueued(2));
    // Two results need two frames, as one message is delivered in each.
    Frame(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"second:false", "second:true"}));
}

TEST_F(QNetMngConnectionTest, TheAddressListIsTriedInOrderAndTakesPrecedence) {
    std::vector<bool> results;
    // Nothing listens on 127.0.0.2 (the server is bound to 127.0.0.1 only): the second address wins.
    net().ConnectInfo(AddressFamily::InterNetwork, {"127.0.0.2", "127.0.0.1"}, server.Port(),
                      [&](bool ok) { results.push_back(ok); });
    ASSERT_TRUE(WaitQueued(1));
    Frame();
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_TRUE(log.Contains("127.0.0.2:" + std::to_string(server.Port())));
    // A later text connect still goes to the stored list.
    net().ConnectInfo("10.255.255.1", server.Port(), [&](bool ok) { results.push_back(ok); });
    ASSERT_TRUE(server.WaitForConnections(2));
    ASSERT_TRUE(WaitQueued(1));
    Frame();
    EXPECT_EQ(results, (std::vector<bool>{true, true}));
}

TEST_F(QNetMngConnectionTest, ConnectAgainShowsTheOverlayAtOnceAndReconnectsToTheStoredTarget) {
    int reconnectDialogs = 0;
    NetSettings::Get().connectAgain = [&] { ++reconnectDialogs; };
    ASSERT_TRUE(ConnectAndDeliver());
    server.CloseClient();
    // The break has to be queued and delivered first; the reconnect hook runs from that delivery.
    ASSERT_TRUE(WaitQueued(1));
    Frame();
    ASSERT_EQ(reconnectDialogs, 1);

    std::vector<bool> results;
    // No address is passed, so the target has to come from the earlier ConnectInfo.
    net().ConnectAgain([&](bool ok) { results.push_back(ok); });
    auto& overlay = QWaitSerUIMng::Instance();
    // Checked before any frame: the overlay goes up within the call, not with the result.
    EXPECT_TRUE(overlay.IsGroupVisible());
    EXPECT_TRUE(overlay.IsImageVisible());
    ASSERT_TRUE(server.WaitForConnections(2));
    ASSERT_TRUE(WaitQueued(1));
    Frame();
    EXPECT_EQ(results, std::vector<bool>{true});
    // The layer's own message leaves the overlay for the caller to hide.
    EXPECT_TRUE(overlay.IsShown());
    net().RequireInfo(QNetName::Require::RefreshPlayerReq, true);
    ASSERT_TRUE(server.WaitForRequests(1));
    // The request travelled over the new connection and not the one the server closed.
    EXPECT_EQ(server.Requests()[0].connection, 2);
}

TEST_F(QNetMngConnectionTest, ThreeAndAHalfFramesGiveThreeDeliveriesOnThreeFrames) {
    ASSERT_TRUE(ConnectAndDeliver());
    Record({"AddHeroRes", "ChangeGoldRes", "AddItemsRes", "ChangeDiamondRes"});
    std::string bytes = Wire::ServerFrame("{\"AddHeroRes\":{\"Tid\":1}}") +
                        Wire::ServerFrame("{\"ChangeGoldRes\":{\"Num\":5}}") +
                        Wire::ServerFrame("{\"AddItemsRes\":[1,2]}");
    std::string fourth = Wire::ServerFrame("{\"ChangeDiamondRes\":{\"Num\":7}}");
    size_t half = fourth.size() / 2;
    // Three whole frames and half of a fourth go out in one write, so the receiver has to find the
    // borders by the length fields and not by the reads.
    ASSERT_TRUE(server.SendRaw(bytes + fourth.substr(0, half)));
    const size_t firstWrite = bytes.size() + half;
    ASSERT_TRUE(WaitFor([&] { return net().ReceivedBytes() >= firstWrite; }));
    // The worker counts a read's bytes before it cuts them into frames: the three whole ones are queued
    // a moment later, and the half frame stays out.
    ASSERT_TRUE(WaitQueued(3));
    EXPECT_EQ(net().QueuedCount(), 3u);

    // All three messages are waiting, yet each frame may hand over just one.
    for (size_t i = 1; i <= 3; ++i) {
        Frame();
        ASSERT_EQ(seen.size(), i);
    }
    EXPECT_EQ(seen[0].first, "AddHeroRes");
    EXPECT_EQ(seen[1].second["Num"], 5);
    EXPECT_EQ(seen[2].second, json::array({1, 2}));
    // Extra frames deliver nothing, because half a message is held back and not passed on.
    Frame(3);
    EXPECT_EQ(seen.size(), 3u);

    // The second half completes the bytes already buffered; had they been dropped, these could not
    // be read as a frame.
    ASSERT_TRUE(server.SendRaw(fourth.substr(half)));
    ASSERT_TRUE(WaitQueued(1));
    Frame();
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[3].first, "ChangeDiamondRes");
    EXPECT_EQ(seen[3].second["Num"], 7);
}

TEST_F(QNetMngConnectionTest, AReadEndingInsideTheLengthFieldWaitsForTheRest) {
    ASSERT_TRUE(ConnectAndDeliver());
    Record({"LoginRes"});
    std::string frame = Wire::ServerFrame("{\"LoginRes\":{\"Ok\":true}}");
    ASSERT_TRUE(server.SendRaw(frame.substr(0, 1)));
    // Makes sure the lone byte has been read by itself. Without this wait both parts could arrive
    // in one read and the split would go untested.
    ASSERT_TRUE(WaitFor([&] { return net().ReceivedBytes() == 1; }));
    EXPECT_EQ(net().QueuedCount(), 0u);
    ASSERT_TRUE(server.SendRaw(frame.substr(1)));
    ASSERT_TRUE(WaitQueued(1));
    Frame();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].second["Ok"], true);
}

TEST_F(QNetMngConnectionTest, ALongFrameSpanningManyReadsArrivesWhole) {
    ASSERT_TRUE(ConnectAndDeliver());
    Record({"GetTaskRes"});
    json body = json::object();
    std::string noise;
    uint32_t x = 7;
    for (int i = 0; i < 20000; ++i) {
        // A fixed pseudo-random sequence, the same in each run; the unsigned product wraps by
        // definition. From 7 the first top byte is 61, and 61 % 26 = 9 gives 'j'. Such text
        // compresses poorly: 20000 letters stay near 16 KB once encoded, long for a frame but
        // within the 16-bit length.
        x = x * 1664525u + 1013904223u;
        noise.push_back(static_cast<char>('a' + (x >> 24) % 26));
    }
    body["Noise"] = noise;
    ASSERT_TRUE(server.Send("GetTaskRes", body));
    ASSERT_TRUE(WaitQueued(1));
    Frame();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].second["Noise"], noise);
}

TEST_F(QNetMngConnectionTest, UndecodableFramesAreLoggedAndDroppedAndReceivingGoesOn) {
    ASSERT_TRUE(ConnectAndDeliver());
    Record({"LoginRes"});
    // Each entry gets one stage further through decoding than those before it or fails there in
    // another way. The length prefixes are right, so the receiver can still find the next frame.
    const std::string bad[] = {
        Wire::Frame("!!notbase64!!"),                                      // base64
        Wire::Frame(Wire::Base64Encode("plain, not gzip")),                // gzip
        Wire::Frame(Wire::Base64Encode(Wire::Gzip("\xFF\xFE{}"))),         // UTF-8
        Wire::ServerFrame("[1,2,3]"),                                      // not an object
        Wire::ServerFrame("{\"LoginRes\":"),                               // malformed
        Wire::ServerFrame("{}"),                                           // no property: no entry
    };
    std::string all;
    for (const auto& b : bad) all += b;
    // The good frame comes last in the same write, so it is delivered only if the six before it
    // leave the stream in step.
    ASSERT_TRUE(server.SendRaw(all + Wire::ServerFrame("{\"LoginRes\":1}")));
    ASSERT_TRUE(WaitQueued(1));
    Frame(3);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].second, 1);
    // A burst of bad frames costs one line; the next report, a second later, counts what it left out.
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u);
    EXPECT_TRUE(net().IsConnected());
    // Waits out the one-second window in which further drops are counted but not logged.
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    ASSERT_TRUE(server.SendRaw(Wire::Frame("") + Wire::ServerFrame("{\"LoginRes\":2}")));
    ASSERT_TRUE(WaitQueued(1));
    Frame();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 2u);
    // Five frames could not be decoded: the first was logged and four were held back. The "{}"
    // frame decodes and yields no message, so it is not counted.
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "(and 4 more frames dropped since the last report)"));
}

TEST_F(QNetMngConnectionTest, AFailureInsideALongStringQuotesAFewHundredCharactersOfIt) {
    ASSERT_TRUE(ConnectAndDeliver());
    const std::string longText(1000000, 'a');  // compresses to a small frame
    // The escape has two hex digits instead of four and sits at the very end, so the parser fails
    // with a million characters behind it. An error text that quoted them all would flood the log.
    ASSERT_TRUE(server.SendRaw(Wire::ServerFrame("{\"LoginRes\":\"" + longText + "\\u12\"}")));
    // A dropped frame queues nothing, so the log is the thing to wait on.
    ASSERT_TRUE(WaitFor([&] { return log.Count(Engine::LogLevel::Error) == 1; }));
    for (const auto& line : log.Texts()) EXPECT_LT(line.size(), 500u);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "dropped a server frame that cannot be decoded"));
}

TEST_F(QNetMngConnectionTest, ThePeersCloseGivesBreakConnectAndTheAppCoresReconnect) {
    int reconnects = 0;
    NetSettings::Get().connectAgain = [&] { ++reconnects; };
    ASSERT_TRUE(ConnectAndDeliver());
    server.CloseClient();
    ASSERT_TRUE(WaitQueued(1));
    std::vector<std::pair<std::string, std::string>> script;
    // Set after the break was queued and still in time, since the hook is called on delivery.
    NetSettings::Get().networkCallback = [&](const std::string& n, const std::string& t) { script.emplace_back(n, t); };
    Frame();
    // One break reaches both listeners once: the reconnect hook and the script layer, which gets a
    // single blank as its text.
    EXPECT_EQ(reconnects, 1);
    ASSERT_EQ(script.size(), 1u);
    EXPECT_EQ(script[0], (std::pair<std::string, std::string>{"BreakConnect", " "}));
}

TEST_F(QNetMngConnectionTest, ASendFailureIsLoggedAndHidesTheOverlayItShowed) {
    ASSERT_TRUE(ConnectAndDeliver());
    server.CloseClient();
    ASSERT_TRUE(WaitQueued(1));
    Frame();  // "BreakConnect"
    // The first write after the peer's close may still be accepted by the system; a later one fails.
    bool failed = WaitFor([&] {
        // The condition itself sends, so a new request goes out on each poll until one fails or
        // the five seconds are over.
        net().RequireInfo(QNetName::Require::GetTaskReq, true);
        return log.Contains(Engine::LogLevel::Error, "发送消息失败，错误: ");
    });
    ASSERT_TRUE(failed);
    // Each of those requests asked for the overlay, so finding it hidden shows that the failure
    // took it down again.
    EXPECT_FALSE(QWaitSerUIMng::Instance().IsShown());
    EXPECT_TRUE(log.Contains(" code: "));
}

TEST_F(QNetMngConnectionTest, AfterClearInfoConnectionEventsReachOnlyTheScriptLayer) {
    int reconnects = 0;
    NetSettings::Get().connectAgain = [&] { ++reconnects; };
    std::vector<bool> results;
    net().ConnectInfo("127.0.0.1", server.Port(), [&](bool ok) { results.push_back(ok); });
    // The result is already queued when ClearInfo runs. This order matters: it shows that clearing
    // removes the handlers but leaves the waiting message.
    ASSERT_TRUE(WaitQueued(1));
    net().ClearInfo();
    EXPECT_FALSE(net().IsConnected());
    std::vector<std::string> script;
    NetSettings::Get().networkCallback = [&](const std::string& n, const std::string&) { script.push_back(n); };
    Frame();
    // The message lost its handler, so the caller hears nothing, while the script hook below still
    // receives it.
    EXPECT_TRUE(results.empty());
    EXPECT_EQ(script, std::vector<std::string>{"ConnectResoult"});
    EXPECT_EQ(net().HandlerCount("ConnectResoult"), 0u);
    EXPECT_EQ(net().HandlerCount("BreakConnect"), 0u);
    // The closed connection reports nothing more.
    Frame(3);
    EXPECT_EQ(reconnects, 0);
    EXPECT_EQ(script.size(), 1u);
    // A request now has no socket.
    net().RequireInfo("LogoutReq", false);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "no connection"));
}

TEST_F(QNetMngConnectionTest, TheServerVerifiesSignaturesWithPlayerIdLastAfterLogin) {
    // Plays the server's part in a login: it answers that one request with the player's id and
    // leaves the others unanswered.
    server.SetHandler([](const LoopbackRequest& req, LoopbackGameServer& s) {
        if (req.name == "LoginReq") {
            json player = json::object();
            player["Id"] = "p77";
            s.Send("LoginRes", json{{"Player", player}});
        }
    });
    ASSERT_TRUE(ConnectAndDeliver());
    Record({"LoginRes"});
    std::optional<std::string> playerId;
    // The hook reads the local variable on each call, so filling it later is enough to log the
    // player in.
    NetSettings::Get().playerId = [&] { return playerId; };
    json login = json::object();
    login["Account"] = "u1";
    net().RequireInfo(QNetName::Require::LoginReq, login, true);
    EXPECT_TRUE(QWaitSerUIMng::Instance().IsShown());
    ASSERT_TRUE(WaitQueued(1));
    Frame();
    ASSERT_EQ(seen.size(), 1u);
    // Delivering the answer hides the overlay that the request had put up.
    EXPECT_FALSE(QWaitSerUIMng::Instance().IsShown());
    // Has to happen before the next requests: from here on each body gets the player id.
    playerId = seen[0].second["Player"]["Id"].get<std::string>();

    json star = json::object();
    star["HeroId"] = 1001;
    net().RequireInfo(QNetName::Require::UpgradeHeroStarReq, star, false);
    // Sent without a body of its own, so the player id becomes its whole content.
    net().RequireInfo(QNetName::Require::GetServerTimeReq, false);
    ASSERT_TRUE(server.WaitForRequests(3));
    auto reqs = server.Requests();
    EXPECT_EQ(server.BadFrames(), 0u);
    // Valid for all three requests, the one without a player id as well as the two with it.
    for (const auto& r : reqs) EXPECT_TRUE(r.signatureValid) << r.json;
    EXPECT_FALSE(reqs[0].body.contains("PlayerId"));
    // The exact text is compared because the order of the fields counts: the id is appended after
    // the request's own.
    EXPECT_EQ(reqs[1].json, "{\"UpgradeHeroStarReq\":{\"HeroId\":1001,\"PlayerId\":\"p77\"}}");
    EXPECT_EQ(std::prev(reqs[1].body.end()).key(), "PlayerId");
    EXPECT_EQ(reqs[2].json, "{\"GetServerTimeReq\":{\"PlayerId\":\"p77\"}}");
}

TEST_F(QNetMngConnectionTest, ScriptedAnswersReplyToTheirRequests) {
    server.Answer("GetTaskReq", "GetTaskRes", json{{"Tasks", json::array({1, 2})}});
    // A second answer for the same request replaces the first, so one message with [3] arrives and
    // [1,2] is never sent.
    server.Answer("GetTaskReq", "GetTaskRes", json{{"Tasks", json::array({3})}});
    ASSERT_TRUE(ConnectAndDeliver());
    Record({"GetTaskRes"});
    net().RequireInfo(QNetName::Require::GetTaskReq, true);
    ASSERT_TRUE(server.WaitForRequest("GetTaskReq"));
    ASSERT_TRUE(WaitQueued(1));
    Frame();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].second["Tasks"], json::array({3}));
    EXPECT_FALSE(QWaitSerUIMng::Instance().IsShown());
}

TEST_F(QNetMngConnectionTest, ASecondConnectReplacesTheFirstAndItsBytesNeverMix) {
    ASSERT_TRUE(ConnectAndDeliver());
    Record({"AddHeroRes", "LoginRes"});
    std::string frame = Wire::ServerFrame("{\"AddHeroRes\":{\"Tid\":1}}");
    ASSERT_TRUE(server.SendRaw(frame.substr(0, 5)));  // a partial frame on the first connection
    // The five bytes, two of length and three of payload, have to be in the old connection's
    // buffer before it is replaced, or there would be nothing left over to mix in.
    ASSERT_TRUE(WaitFor([&] { return net().ReceivedBytes() == 5; }));

    std::vector<bool> results;
    net().ConnectInfo("127.0.0.1", server.Port(), [&](bool ok) { results.push_back(ok); });
    ASSERT_TRUE(server.WaitForConnections(2));
    ASSERT_TRUE(WaitQueued(1));
    Frame();
    EXPECT_EQ(results, std::vector<bool>{true});
    // The byte count starts again at zero with the new connection.
    EXPECT_EQ(net().ReceivedBytes(), 0u);
    ASSERT_TRUE(server.SendRaw(Wire::ServerFrame("{\"LoginRes\":2}")));
    ASSERT_TRUE(WaitQueued(1));
    Frame();
    // Had the old bytes been kept, the new frame would have been read as the rest of AddHeroRes,
    // and LoginRes would not arrive.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].first, "LoginRes");
}

TEST_F(QNetMngConnectionTest, ServerMessagesHideTheOverlayButNotTheServerTimeOrTheLayersOwn) {
    ASSERT_TRUE(ConnectAndDeliver());
    auto& overlay = QWaitSerUIMng::Instance();
    overlay.Show(false, true);
    ASSERT_TRUE(server.SendRaw(Wire::ServerFrame("{\"GetServerTimeRes\":{\"Time\":1}}")));
    ASSERT_TRUE(WaitQueued(1));
    Frame();
    // The server time answer was delivered but leaves the overlay up, unlike the LoginRes of the
    // login test, which hides it.
    EXPECT_TRUE(overlay.IsShown());

    server.CloseClient();
    ASSERT_TRUE(WaitQueued(1));
    Frame();  // "BreakConnect"
    // A break is reported by the layer itself and is no answer from the server, so it leaves the
    // overlay alone too.
    EXPECT_TRUE(overlay.IsShown());
}

}  // namespace
}  // namespace Velmora::Test
