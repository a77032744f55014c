/*
 * Exercises the main-thread queue and the HTTP client that delivers through it, over real sockets
 * on 127.0.0.1. An asynchronous request is worked off away from the calling thread and its result
 * waits in the queue, so the callback runs only when the test drains it; a blocking request
 * returns its result directly. The fixtures that issue requests wait for the client to go idle
 * before they tear down, so a late answer cannot reach the next test. Local files, malformed
 * addresses, redirects, timeouts and a routine that awaits a request all go through the same
 * client calls.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/Files.h"
#include "engine/Http.h"
#include "engine/Log.h"
#include "engine/MainThread.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Time.h"
#include "support/EngineFixture.h"
#include "support/LoopbackHttpServer.h"

using Engine::Http;
using Engine::HttpOptions;
using Engine::HttpResult;
using Engine::MainThread;
using Velmora::Test::LoopbackHttpServer;

// ---- the main-thread queue that carries results back ----

namespace {
// The queue is static state shared by the whole process, so it is reset on both sides of a test: a
// leftover post would upset the Pending counts and might run a closure whose captured locals are
// gone.
class MainThreadTest : public ::testing::Test {
protected:
    void SetUp() override { MainThread::Reset(); }
    void TearDown() override { MainThread::Reset(); }
    Engine::LogCapture log;
};
}  // namespace

TEST_F(MainThreadTest, DrainRunsPostsInOrderOnTheDrainingThread) {
    std::vector<int> order;
    MainThread::Post([&] { order.push_back(1); });
    MainThread::Post([&] { order.push_back(2); });
    // Posting from the main thread itself still only queues; nothing runs inline.
    EXPECT_TRUE(order.empty());
    EXPECT_EQ(MainThread::Pending(), 2u);
    MainThread::Drain();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_EQ(MainThread::Pending(), 0u);
    EXPECT_TRUE(MainThread::IsMainThread());
    // Starts as true so the check fails if the worker never writes it. The join comes before the
    // read, so the plain bool needs no lock.
    bool workerIsMain = true;
    std::thread([&] { workerIsMain = MainThread::IsMainThread(); }).join();
    EXPECT_FALSE(workerIsMain);
}

// Eight threads with 100 posts each must give 800 runs; a post lost to a race would leave the sum
// short.
TEST_F(MainThreadTest, PostsFromManyThreadsAllArrive) {
    std::atomic<int> sum{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 100; ++i) MainThread::Post([&] { sum += 1; });
        });
    }
    // All posts must be queued before the one drain below, since a post arriving after it would
    // never be counted.
    for (auto& t : threads) t.join();
    MainThread::Drain();
    EXPECT_EQ(sum.load(), 800);
}

// A drain takes only the work that was queued when it began. Otherwise a closure that keeps
// posting itself would hold one frame forever.
TEST_F(MainThreadTest, WorkPostedWhileDrainingWaitsForTheNextDrain) {
    int runs = 0;
    MainThread::Post([&] {
        ++runs;
        MainThread::Post([&] { ++runs; });
    });
    MainThread::Drain();
    EXPECT_EQ(runs, 1);
    MainThread::Drain();
    EXPECT_EQ(runs, 2);
}

// Each post is guarded on its own, so a throw costs only that post. The thrown int has no what(),
// which is why it is logged as an unknown exception.
TEST_F(MainThreadTest, AFailingPostIsLoggedAndTheRestStillRun) {
    bool after = false;
    MainThread::Post([] { throw std::runtime_error("boom"); });
    MainThread::Post([] { throw 5; });
    MainThread::Post([&] { after = true; });
    MainThread::Drain();
    EXPECT_TRUE(after);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Exception in MainThread.Post: boom"));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Exception in MainThread.Post: unknown exception"));
}

TEST_F(MainThreadTest, ResetDropsPendingWork) {
    bool ran = false;
    // Compared as a difference, because the reset in SetUp has already moved the counter.
    const unsigned before = MainThread::Epoch();
    MainThread::Post([&] { ran = true; });
    MainThread::Reset();
    EXPECT_EQ(MainThread::Epoch(), before + 1);
    MainThread::Drain();
    EXPECT_FALSE(ran);
}

// ---- HTTP GET against the loopback server ----

namespace {

// Timeouts small enough that a failing case ends within seconds. The deadline keeps its default;
// tests that need one set it on their copy.
HttpOptions Short() {
    HttpOptions o;
    o.connectTimeoutSeconds = 1.0f;
    o.readTimeoutSeconds = 2.0f;
    o.writeTimeoutSeconds = 1.0f;
    return o;
}

class HttpTest : public ::testing::Test {
protected:
    void SetUp() override { MainThread::Reset(); }
    void TearDown() override {
        // Must come before the reset: a request still in flight could otherwise post its result
        // into the queue just cleared. The reset then drops undelivered results, whose callbacks
        // refer to locals of the finished test.
        Http::WaitIdle();
        MainThread::Reset();
    }
    // Frames: drain the main-thread queue until the predicate holds; bounded so a lost result fails, not hangs.
    template <class Pred>
    bool FramesUntil(Pred pred, int* frames = nullptr) {
        // 5000 turns with a sleep of at least 1 ms give a result five seconds or more to arrive.
        // Draining comes before the predicate, so a result already queued is seen in the first
        // turn and reported as frame 1.
        for (int i = 0; i < 5000; ++i) {
            MainThread::Drain();
            if (frames) *frames = i + 1;
            if (pred()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }

    // Each test gets a fresh fixture object, so routes and recorded requests never carry over.
    LoopbackHttpServer server;
    Engine::LogCapture log;
};

}  // namespace

TEST_F(HttpTest, AsyncGetDeliversTheBodyOnTheMainThreadOverFrames) {
    server.Route("/getServerList/test2/3.12", "[{\"id\":1}]");
    int calls = 0;
    HttpResult seen;
    std::thread::id callbackThread;
    // The callback may write these locals without a lock because it runs inside Drain on this same
    // thread.
    auto req = Http::Get(server.Url("getServerList/test2/3.12"), [&](const HttpResult& r) {
        ++calls;
        seen = r;
        callbackThread = std::this_thread::get_id();
    }, Short());
    // This cannot race with a fast worker: completion is only published by a drain, and none has
    // run yet.
    EXPECT_FALSE(req->IsDone());
    // Nothing arrives without a frame's drain, however long the worker has been done.
    while (Http::InFlight() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_FALSE(req->IsDone());
    EXPECT_EQ(calls, 0);

    int frames = 0;
    ASSERT_TRUE(FramesUntil([&] { return req->IsDone(); }, &frames));
    // The result was already queued when the loop began, so the first drain has to deliver it.
    EXPECT_EQ(frames, 1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(callbackThread, std::this_thread::get_id());
    EXPECT_TRUE(seen.ok());
    EXPECT_EQ(seen.status, 200);
    EXPECT_EQ(seen.body, "[{\"id\":1}]");
    // The request keeps the result too, so a caller can read it from the handle instead of a
    // callback.
    EXPECT_EQ(req->result().body, "[{\"id\":1}]");
    EXPECT_EQ(req->url(), server.Url("getServerList/test2/3.12"));
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(server.Requests()[0].target, "/getServerList/test2/3.12");
}

TEST_F(HttpTest, BlockingGetReturnsTextAndBytes) {
    // The explicit length of 6 keeps the embedded zero; built from the bare literal, the string
    // would end after the 'a'.
    const std::string binary("a\0b\xff\r\n", 6);
    server.Route("/bin", LoopbackHttpServer::Answer{200, binary, "application/octet-stream"});
    HttpResult r = Http::GetBlocking(server.Url("bin"), Short());
    EXPECT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, binary);
    // The byte 0xff must come out as 255, whatever the signedness of char in the string body.
    EXPECT_EQ(r.bytes(), (std::vector<uint8_t>{'a', 0, 'b', 0xff, '\r', '\n'}));
}

TEST_F(HttpTest, ErrorStatusesAndRefusedConnectionsReportErrors) {
    server.Route("/broken", LoopbackHttpServer::Answer{500, "oops"});
    server.Route("/gone", LoopbackHttpServer::Answer{410, ""});
    server.Route("/teapot", LoopbackHttpServer::Answer{418, ""});
    // Nothing listens on this port, so the connection is refused before any status exists, which
    // the table expresses as status 0.
    const std::string refused = "http://127.0.0.1:" + std::to_string(LoopbackHttpServer::ClosedPort()) + "/x";
    struct Case {
        std::string url;
        int status;
        std::string error;
    };
    // For an answer with an error status, the error text is the status line. The 418 row expects
    // no reason phrase, only the number.
    const Case cases[] = {
        {server.Url("nowhere"), 404, "HTTP/1.1 404 Not Found"},
        {server.Url("broken"), 500, "HTTP/1.1 500 Internal Server Error"},
        {server.Url("gone"), 410, "HTTP/1.1 410 Gone"},
        {server.Url("teapot"), 418, "HTTP/1.1 418"},
        {refused, 0, "Cannot connect to destination host"},
    };
    // Each row goes through the blocking and the asynchronous call, which must agree on status and
    // error text.
    for (const auto& c : cases) {
        HttpResult blocking = Http::GetBlocking(c.url, Short());
        EXPECT_FALSE(blocking.ok()) << c.url;
        EXPECT_EQ(blocking.status, c.status) << c.url;
        EXPECT_EQ(blocking.error, c.error) << c.url;
        // A network error means that no HTTP status was received: false for the 404 row, true for
        // the refused one.
        EXPECT_EQ(blocking.networkError(), c.status == 0) << c.url;

        HttpResult async;
        bool called = false;
        auto req = Http::Get(c.url, [&](const HttpResult& r) {
            async = r;
            called = true;
        }, Short());
        // Waiting on IsDone is enough for the callback as well: by the time the request reads as
        // done, the callback has run.
        ASSERT_TRUE(FramesUntil([&] { return req->IsDone(); })) << c.url;
        EXPECT_TRUE(called);
        EXPECT_EQ(async.status, c.status) << c.url;
        EXPECT_EQ(async.error, c.error) << c.url;
    }
    // The error page still comes along for whoever wants it.
    EXPECT_EQ(Http::GetBlocking(server.Url("broken"), Short()).body, "oops");
}

TEST_F(HttpTest, ASlowAnswerTimesOut) {
    server.Route("/slow", LoopbackHttpServer::Answer{200, "late", "text/plain", 1500});
    HttpOptions o = Short();
    // The answer is held back 1500 ms, which the 2 s of Short() would still accept, so the read
    // timeout is lowered to 200 ms here.
    o.readTimeoutSeconds = 0.2f;
    HttpResult r = Http::GetBlocking(server.Url("slow"), o);
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.error, "Receiving data failed or timed out");
}

namespace {

// A peer on 127.0.0.1 that answers one connection with a scripted text: `prompt` at once, then `trickle`
// one byte at a time, `pauseMs` apart. A read timeout restarts with every byte, so only a deadline on the
// whole answer stops it.
class TricklingPeer {
public:
    // The zeroed address asks for port 0, so the kernel picks a free port and getsockname reads it
    // back. Listening starts before the thread does, so a client can connect as soon as the
    // constructor returns. If a step fails, no thread is started and port_ stays 0.
    TricklingPeer(std::string prompt, std::string trickle, int pauseMs)
        : prompt_(std::move(prompt)), trickle_(std::move(trickle)), pauseMs_(pauseMs) {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof(addr);
        if (::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0 || ::listen(listener_, 4) != 0 ||
            ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
            return;
        }
        port_ = ntohs(addr.sin_port);
        thread_ = std::thread([this] { Serve(); });
    }
    ~TricklingPeer() {
        // The flag ends the loops in Serve early, and the join must precede the close because the
        // thread still polls listener_.
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        ::close(listener_);
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/slow"; }
    // Once the answer is over: true when the other end hung up before the whole script was sent.
    bool CutOff() {
        // The join waits for the script to finish and also makes the plain cutOff_ readable here.
        // The destructor then finds the thread no longer joinable.
        if (thread_.joinable()) thread_.join();
        return cutOff_;
    }

private:
    // A timeout (0) and a poll error (-1) both count as not readable. A hang-up does wake the
    // poll, and the recv after it then reports the end.
    static bool WaitReadable(int fd, int ms) {
        pollfd p{fd, POLLIN, 0};
        return ::poll(&p, 1, ms) > 0;
    }
    // Serves a single connection: wait for it, read the request head, send the prompt, then
    // trickle the rest and record whether the other end stayed.
    void Serve() {
        int fd = -1;
        // Polling in 20 ms slices, up to 5 s in all, lets stop_ be noticed. A plain blocking
        // accept would hang the destructor's join if no client ever came.
        for (int waited = 0; fd < 0 && !stop_ && waited < 5000; waited += 20)
            if (WaitReadable(listener_, 20)) fd = ::accept(listener_, nullptr, nullptr);
        if (fd < 0) return;
        std::string request;
        char buf[1024];
        // Reads up to the blank line that ends the request headers. The pieces are gathered in one
        // string because that terminator may be split across two reads.
        while (!stop_ && request.find("\r\n\r\n") == std::string::npos && WaitReadable(fd, 2000)) {
            const auto n = ::recv(fd, buf, sizeof buf, 0);
            if (n <= 0) break;
            request.append(buf, static_cast<size_t>(n));
        }
        // MSG_NOSIGNAL makes a send to a closed peer return an error; without it SIGPIPE would end
        // the whole test process.
        bool open = ::send(fd, prompt_.data(), prompt_.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(prompt_.size());
        // A send just after the peer hangs up may still succeed, since the kernel only learns of
        // it from the reply. A later byte then fails, so the script must have plenty left when the
        // client gives up.
        for (size_t i = 0; open && !stop_ && i < trickle_.size(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(pauseMs_));
            open = ::send(fd, trickle_.data() + i, 1, MSG_NOSIGNAL) == 1;
        }
        // Only a failed send counts as cut off; leaving the loop through stop_ keeps open true.
        cutOff_ = !open;
        ::close(fd);
    }

    std::string prompt_, trickle_;
    int pauseMs_;
    int listener_ = -1;
    int port_ = 0;
    // Atomic because the destructor writes it while Serve is reading it.
    std::atomic<bool> stop_{false};
    // Written by the thread and read only after joining it, so it needs no atomic.
    bool cutOff_ = false;
    std::thread thread_;
};

}  // namespace

TEST_F(HttpTest, AnAnswerThatTricklesInFailsAtItsDeadlineThoughEveryReadComesInTime) {
    // A hundred bytes 20 ms apart: two seconds in all, each read far inside the one-second read timeout.
    const std::string body(100, 'b');
    // Stops short of the blank line that ends the headers; only the body row adds it. The length
    // of 100 matches the body, so the answer is complete with its last byte.
    const std::string head = "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: 100\r\n";
    struct Case {
        const char* where;
        std::string prompt, trickle;
    };
    const Case cases[] = {
        // Headers that never end: no body ever arrives to notice the time.
        {"in the headers", head, "X-Padding: " + std::string(100, 'h')},
        {"in the body", head + "\r\n", body},
    };
    HttpOptions o = Short();
    o.readTimeoutSeconds = 1.0f;
    for (const auto& c : cases) {
        TricklingPeer peer(c.prompt, c.trickle, 20);
        // At 20 ms a byte, about 15 bytes have gone out by 0.3 s. Either script needs two seconds
        // or more, so the peer is still sending when the deadline strikes.
        o.deadlineSeconds = 0.3f;
        HttpResult late = Http::GetBlocking(peer.Url(), o);
        EXPECT_FALSE(late.ok()) << c.where;
        EXPECT_EQ(late.status, 0) << c.where;
        EXPECT_EQ(late.error, "no whole answer within 0.3 s") << c.where;
        // The bytes received before the deadline are not handed out as a partial body.
        EXPECT_TRUE(late.body.empty()) << c.where;
        // Stopped at the deadline, not found late once the trickle had ended.
        EXPECT_TRUE(peer.CutOff()) << c.where;
    }
    // Without a deadline the same trickle is a whole answer: the read timeout alone never ends it.
    TricklingPeer peer(cases[1].prompt, cases[1].trickle, 20);
    // Zero switches the deadline off. The body then takes about two seconds, while each single
    // read waits only some 20 ms.
    o.deadlineSeconds = 0.0f;
    HttpResult whole = Http::GetBlocking(peer.Url(), o);
    EXPECT_TRUE(whole.ok()) << whole.error;
    EXPECT_EQ(whole.body, body);
    EXPECT_FALSE(peer.CutOff());
}

TEST_F(HttpTest, TwoRequestsStartedInOneFrameEachGetTheirOwnBody) {
    server.Route("/getAnnouncement/1", "first");
    server.Route("/getAnnouncement/2", LoopbackHttpServer::Answer{200, "second", "text/plain", 50});
    std::vector<std::string> bodies;
    auto a = Http::Get(server.Url("getAnnouncement/1"), [&](const HttpResult& r) { bodies.push_back("1:" + r.body); },
                       Short());
    auto b = Http::Get(server.Url("getAnnouncement/2"), [&](const HttpResult& r) { bodies.push_back("2:" + r.body); },
                       Short());
    ASSERT_TRUE(FramesUntil([&] { return a->IsDone() && b->IsDone(); }));
    // The second answer is delayed by 50 ms, but neither order of arrival is promised, so the
    // bodies are sorted before comparing.
    std::sort(bodies.begin(), bodies.end());
    EXPECT_EQ(bodies, (std::vector<std::string>{"1:first", "2:second"}));
}

TEST_F(HttpTest, AnAbortedRequestNeverCallsBack) {
    server.Route("/x", LoopbackHttpServer::Answer{200, "x", "text/plain", 30});
    bool called = false;
    auto req = Http::Get(server.Url("x"), [&](const HttpResult&) { called = true; }, Short());
    // The answer is still held back 30 ms at this point. Aborting marks the request done at once,
    // without a drain.
    req->Abort();
    EXPECT_TRUE(req->IsDone());
    EXPECT_TRUE(req->aborted());
    // The worker has to finish before the drain; otherwise the check would pass merely because no
    // result had arrived yet.
    Http::WaitIdle();
    MainThread::Drain();
    EXPECT_FALSE(called);
}

TEST_F(HttpTest, AResultThatOutlivesAResetIsDropped) {
    server.Route("/x", LoopbackHttpServer::Answer{200, "x", "text/plain", 30});
    bool called = false;
    auto req = Http::Get(server.Url("x"), [&](const HttpResult&) { called = true; }, Short());
    MainThread::Reset();  // the world of this request is gone before its answer comes
    Http::WaitIdle();
    MainThread::Drain();
    EXPECT_FALSE(called);
    // Unlike an abort, a reset does not complete the request, so code polling IsDone across a
    // reset would wait forever.
    EXPECT_FALSE(req->IsDone());
}

TEST_F(HttpTest, TheRequestOutlivesItsCallersHandle) {
    server.Route("/x", "x");
    std::string body;
    // The returned handle is a temporary that dies at the end of this statement, so the client
    // itself must keep the request and its callback alive until delivery.
    Http::Get(server.Url("x"), [&](const HttpResult& r) { body = r.body; }, Short());
    ASSERT_TRUE(FramesUntil([&] { return !body.empty(); }));
    EXPECT_EQ(body, "x");
}

// The client sends the escaped slash and the query untouched and leaves out the fragment, which
// HTTP never transmits.
TEST_F(HttpTest, PathSegmentsAndQueryGoAsWritten) {
    server.Route("/setReview/p7/a%2Fb", "wrong: decoded");
    server.RouteFn("/setReview/p7/a/b", [](const LoopbackHttpServer::Request&) {
        return LoopbackHttpServer::Answer{200, "decoded path"};
    });
    HttpResult r = Http::GetBlocking(server.Url("setReview/p7/a%2Fb?page=2#frag"), Short());
    // Guards the calls to back() below, which are undefined on an empty vector.
    ASSERT_FALSE(server.Requests().empty());
    EXPECT_EQ(server.Requests().back().target, "/setReview/p7/a%2Fb?page=2");
    EXPECT_EQ(server.Requests().back().query, "page=2");
    EXPECT_EQ(r.body, "decoded path");  // one segment to the client; the server decodes it
}

TEST_F(HttpTest, RedirectsAreFollowed) {
    server.Route("/old", LoopbackHttpServer::Answer{302, "", "text/plain", 0, "/new"});
    server.Route("/new", "moved here");
    // The caller sees only the final answer: the 302 is neither returned nor treated as an error.
    HttpResult r = Http::GetBlocking(server.Url("old"), Short());
    EXPECT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.body, "moved here");
}

TEST_F(HttpTest, MalformedAddressesFailWithoutANetworkCall) {
    // The rows include a missing host, a port above 65535, port 0, a port with a letter, user
    // information, a raw space and an unclosed IPv6 bracket.
    for (const std::string url : {"", "nohost", "ftp://127.0.0.1/x", "http:///path", "http://127.0.0.1:99999/",
                                  "http://127.0.0.1:0/", "http://127.0.0.1:8x/", "http://user@127.0.0.1/",
                                  "http://127.0.0.1/a b", "http://[::1/"}) {
        HttpResult r = Http::GetBlocking(url, Short());
        EXPECT_EQ(r.status, 0) << url;
        EXPECT_TRUE(r.error == "Malformed URL" || r.error == "Unsupported protocol") << url << " -> " << r.error;
    }
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(HttpTest, LocalAddressesReadOnlyTheContentFolder) {
    // A writable array, because mkdtemp replaces the X characters in place.
    char tmpl[] = "/tmp/velmora-http-XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl), nullptr);
    const std::string root = tmpl;
    ASSERT_TRUE(Engine::Files::WriteText(root + "/content/Config.json", "{\"GameTypeStr\":\"Dev\"}"));
    ASSERT_TRUE(Engine::Files::WriteText(root + "/content/with space.txt", "s"));
    ASSERT_TRUE(Engine::Files::WriteText(root + "/secret.txt", "no"));
    Engine::Files::SetContentFolder(root + "/content/");
    struct Case {
        std::string url;
        int status;
        std::string body;
        std::string error;
    };
    // The folder itself is refused, and so is contentx, which shares its leading characters
    // without lying inside it. No contentx folder was created, yet the row expects the outside
    // error and not the cannot-open one, so the location is judged before the file is opened.
    const Case cases[] = {
        {root + "/content/Config.json", 200, "{\"GameTypeStr\":\"Dev\"}", ""},
        {"file://" + root + "/content/Config.json", 200, "{\"GameTypeStr\":\"Dev\"}", ""},
        {"file://" + root + "/content/with%20space.txt", 200, "s", ""},
        {root + "/content/missing.json", 0, "", "Cannot open the local file"},
        {root + "/content", 0, "", "Local address outside the content folder"},
        {root + "/content/../secret.txt", 0, "", "Local address outside the content folder"},
        {root + "/secret.txt", 0, "", "Local address outside the content folder"},
        {root + "/contentx/secret.txt", 0, "", "Local address outside the content folder"},
        {"file:///etc/hostname", 0, "", "Local address outside the content folder"},
    };
    for (const auto& c : cases) {
        HttpResult r = Http::GetBlocking(c.url, Short());
        EXPECT_EQ(r.status, c.status) << c.url;
        EXPECT_EQ(r.body, c.body) << c.url;
        EXPECT_EQ(r.error, c.error) << c.url;
    }
    // Over frames too.
    auto req = Http::Get(root + "/content/Config.json", {}, Short());
    // This request was given an empty callback, so its result is read from the handle.
    ASSERT_TRUE(FramesUntil([&] { return req->IsDone(); }));
    EXPECT_EQ(req->result().status, 200);
    // The content folder is a global setting; left alone, it would point later tests at a
    // directory that is about to be deleted.
    Engine::Files::Reset();
    std::filesystem::remove_all(root);
}

TEST_F(HttpTest, HttpsThatCannotBeVerifiedIsANetworkError) {
    ASSERT_TRUE(Http::HttpsSupported());
    // The loopback server speaks plain HTTP: no TLS handshake, no trusted certificate.
    HttpResult r = Http::GetBlocking("https://127.0.0.1:" + std::to_string(server.Port()) + "/x", Short());
    // The handshake fails before any HTTP is exchanged, so there is no status to report.
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(r.networkError());
    EXPECT_FALSE(r.error.empty());
}

// A routine waits on the request over frames; the frame loop's main-thread drain delivers it.
namespace {

class Fetcher : public Engine::Behaviour {
public:
    std::vector<std::string> trace;
    // The url is taken by value so that the coroutine frame owns a copy; a reference to the
    // caller's temporary would dangle once the routine is suspended.
    Engine::Routine Fetch(std::string url) {
        trace.push_back("start");
        auto req = Http::Get(url, {}, Short());
        // Suspends until the request is done. The handle lives in the coroutine frame, so the
        // result can still be read after resuming.
        co_await req;
        trace.push_back("done " + req->result().body);
    }
};

class HttpRoutineTest : public Velmora::Test::EngineFixture {
protected:
    void TearDown() override {
        // Requests must be finished before the engine goes down, so that no worker delivers into a
        // world being torn down.
        Http::WaitIdle();
        EngineFixture::TearDown();
    }
    LoopbackHttpServer server;
};

}  // namespace

TEST_F(HttpRoutineTest, ARoutineAwaitsARequestOverFrames) {
    server.Route("/getAnnouncement/5", "news");
    auto* f = Engine::GameObject::Create("fetcher")->AddComponent<Fetcher>();
    f->StartCoroutine(f->Fetch(server.Url("getAnnouncement/5")));
    // Starting the routine runs it at once up to its first wait, so the first entry is there
    // before any frame.
    EXPECT_EQ(f->trace, (std::vector<std::string>{"start"}));
    // The sleep inside the predicate gives the server real time to answer; simulated frames alone
    // could pass faster than the socket.
    ASSERT_TRUE(StepUntil([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return f->trace.size() == 2;
    }, 5000));
    EXPECT_EQ(f->trace.back(), "done news");
}

