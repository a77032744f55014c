// HTTP requests against the loopback HTTP server, over engine frames.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/Object.h"
#include "net/NetSettings.h"
#include "net/QHttpMng.h"
#include "net/QHttpName.h"
#include "support/EngineFixture.h"
#include "support/LoopbackHttpServer.h"

namespace Velmora::Test {
namespace {


// Runs the HTTP manager against a local server. Requests start at once, but their answers are
// handed over while engine frames are stepped.
class QHttpMngTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        NetSettings::Reset();
        // Set before Init, because the manager takes its base address there; tests that change the
        // address call Init again.
        NetSettings::Get().httpUrl = [this] { return server.BaseUrl(); };
        QHttpMng::Instance().Init();
    }
    void TearDown() override {
        EngineFixture::TearDown();
        NetSettings::Reset();
    }
    // Frames until the predicate holds; the answers come from another thread, so real time passes too.
    template <class Pred>
    bool FramesUntil(Pred pred) {
        // A condition that already holds costs no frame. The ten-second limit turns an answer that
        // never comes into a failed assertion instead of a hang.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!pred()) {
            if (std::chrono::steady_clock::now() > end) return false;
            Step(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // Counts the helper components under the manager's object, so a test can see that a finished
    // request leaves none behind.
    size_t Helpers() { return QHttpMng::Instance().gameObject()->GetComponentsInChildren<QHttpHelp>(true).size(); }

    LoopbackHttpServer server;
};

TEST_F(QHttpMngTest, TheBodyReachesTheCallbackOnALaterFrameAndTheHelperGoes) {
    server.Route("/getAnnouncement/12", "notice text");
    std::optional<std::string> got;
    QHttpMng::Instance().RequreInfo(QHttpName::AnnouncementPath(12), [&](const std::string& body) { got = body; });
    // The callback must not run inside the call itself; by then just the helper exists.
    EXPECT_FALSE(got.has_value());
    EXPECT_EQ(Helpers(), 1u);
    ASSERT_TRUE(FramesUntil([&] { return got.has_value(); }));
    EXPECT_EQ(*got, "notice text");
    // The helper may outlast its callback within the frame, so one more frame passes before
    // counting.
    Step(1);
    EXPECT_EQ(Helpers(), 0u);
}

TEST_F(QHttpMngTest, ANotFoundAnswerGivesTheEmptyText) {
    // The error page has a body, so the empty text shows that a failed status discards it.
    server.Route("/ADPlay", LoopbackHttpServer::Answer{404, "error page"});
    std::optional<std::string> got;
    QHttpMng::Instance().RequreInfo(QHttpName::AdPlay, [&](const std::string& body) { got = body; });
    ASSERT_TRUE(FramesUntil([&] { return got.has_value(); }));
    EXPECT_EQ(*got, "");
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, server.Url("ADPlay") + "错误: "));
}

TEST_F(QHttpMngTest, ARefusedConnectionGivesTheEmptyText) {
    // Nothing listens on this port. The callback still has to come, or a caller waiting for the
    // answer would be stuck.
    NetSettings::Get().httpUrl = [] { return "http://127.0.0.1:" + std::to_string(LoopbackHttpServer::ClosedPort()) + "/"; };
    QHttpMng::Instance().Init();
    std::optional<std::string> got;
    QHttpMng::Instance().RequreInfo("getServerList", [&](const std::string& body) { got = body; });
    ASSERT_TRUE(FramesUntil([&] { return got.has_value(); }));
    EXPECT_EQ(*got, "");
}

TEST_F(QHttpMngTest, ACommentWithASlashStaysOneSegment) {
    std::optional<std::string> got;
    // No route is set up, since the test looks at the requested target and not at the answer. An
    // unescaped slash in "good/bad" would add a path segment.
    QHttpMng::Instance().RequreInfo(QHttpName::SetReviewPath("p7", "Li Bai", 1001, 5002, 5, "good/bad"),
                                    [&](const std::string& body) { got = body; });
    ASSERT_TRUE(FramesUntil([&] { return got.has_value(); }));
    auto reqs = server.Requests();
    ASSERT_EQ(reqs.size(), 1u);
    EXPECT_EQ(reqs[0].target, "/setReview/p7/Li%20Bai/1001/5002/5/good%2Fbad");
}

TEST_F(QHttpMngTest, ServerListPathsByEdition) {
    struct Case {
        std::string edition, target;
    };
    // The first edition adds the version 3.12 to its path; the second ignores it although the same
    // version is available.
    const Case cases[] = {{"ZhengShi", "/getServerList/test2/3.12"}, {"Inside", "/getServerList"}};
    NetSettings::Get().versionInfo = [] { return std::optional<std::pair<int, int>>(std::pair{3, 12}); };
    for (const auto& c : cases) {
        NetSettings::Get().gameType = [c] { return c.edition; };
        bool done = false;
        QHttpMng::Instance().RequreInfo(QHttpName::GetServerInfo(), [&](const std::string&) { done = true; });
        ASSERT_TRUE(FramesUntil([&] { return done; }));
        // The server keeps the requests of earlier rounds, so the last one belongs to this case.
        EXPECT_EQ(server.Requests().back().target, c.target);
    }
}

TEST_F(QHttpMngTest, TwoRequestsInOneFrameBothCallBackWithTheirOwnBodies) {
    server.Route("/getAnnouncement/1", "first");
    server.Route("/getAnnouncement/2", LoopbackHttpServer::Answer{200, "second", "text/plain", 30});
    std::vector<std::string> got;
    // The prefix ties a body to the request that asked for it; swapped answers would give
    // "1:second".
    QHttpMng::Instance().RequreInfo(QHttpName::AnnouncementPath(2), [&](const std::string& b) { got.push_back("2:" + b); });
    QHttpMng::Instance().RequreInfo(QHttpName::AnnouncementPath(1), [&](const std::string& b) { got.push_back("1:" + b); });
    ASSERT_TRUE(FramesUntil([&] { return got.size() == 2; }));
    // Either answer may arrive first, so the order is removed before comparing.
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, (std::vector<std::string>{"1:first", "2:second"}));
    Step(1);
    EXPECT_EQ(Helpers(), 0u);
}

TEST_F(QHttpMngTest, AFailedRedemptionLogsNeitherTheCodeNorItsSignature) {
    NetSettings::Get().giftCodeSalt = "gS4lt!";
    // No route matches, so the request fails and its address is logged. The expected line goes
    // straight from the player id to the error text: code, signature and query are all cut.
    std::string path = QHttpName::RedeemCDKeyPath(3, "p77", "SECRETCODE") + "?x=1";
    std::string sig = QHttpName::GiftCodeSignature(3, "p77", "SECRETCODE");
    bool done = false;
    QHttpMng::Instance().RequreInfo(path, [&](const std::string&) { done = true; });
    ASSERT_TRUE(FramesUntil([&] { return done; }));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, server.BaseUrl() + "redeemCDKey/3/p77错误: "));
    // Looks through the lines of all levels, not just the errors.
    for (const auto& line : log.Texts()) {
        EXPECT_EQ(line.find("SECRETCODE"), std::string::npos) << line;
        EXPECT_EQ(line.find(sig), std::string::npos) << line;
    }
}

TEST_F(QHttpMngTest, TheGiftCodeStaysOutOfTheLogWithAnEmptyOrSlashLessBaseAddress) {
    NetSettings::Get().giftCodeSalt = "gS4lt!";
    const std::string sig = QHttpName::GiftCodeSignature(3, "p77", "SECRETCODE");
    std::string slashLess = server.BaseUrl();
    slashLess.pop_back();
    for (const std::string& base : {std::string(), slashLess}) {
        SCOPED_TRACE("base '" + base + "'");
        // Otherwise a line from the first base address could satisfy the check for the second.
        log.Clear();
        NetSettings::Get().httpUrl = [base] { return base; };
        QHttpMng::Instance().Init();
        bool done = false;
        QHttpMng::Instance().RequreInfo(QHttpName::RedeemCDKeyPath(3, "p77", "SECRETCODE"),
                                        [&](const std::string&) { done = true; });
        ASSERT_TRUE(FramesUntil([&] { return done; }));
        // Shows that the address was logged at all; without this the searches below could pass on
        // an empty log.
        EXPECT_TRUE(log.Contains("redeemCDKey/3/p77"));
        for (const auto& line : log.Texts()) {
            EXPECT_EQ(line.find("SECRETCODE"), std::string::npos) << line;
            EXPECT_EQ(line.find(sig), std::string::npos) << line;
        }
    }
}


}  // namespace
}  // namespace Velmora::Test
