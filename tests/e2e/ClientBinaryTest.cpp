// The client binary as a player starts it, driven through its automation channel: it reaches the Login
// scene, answers what is on screen, draws a snapshot offscreen and quits cleanly.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/AutomationChannel.h"
#include "support/ClientProcess.h"

namespace Velmora::Test {
namespace {

TEST(ClientBinary, ReachesLoginAndAnswersItsAutomationChannel) {
    const std::string dir = FreshFolder("client-binary");
    ClientProcess client(VELMORA_CLIENT_BIN, {"--offscreen"}, dir, dir + "/client.log",
                         {{"XDG_DATA_HOME", dir + "/data"}});
    ASSERT_TRUE(client.Started()) << "see " << dir << "/client.log";

    int scene = 0;
    for (int i = 0; i < 60 && scene != 1; ++i) {
        ASSERT_TRUE(client.Ok("frames 5"));
        auto a = client.Command("scene");
        ASSERT_TRUE(a);
        scene = a->value("scene", 0);
    }
    EXPECT_EQ(scene, 1);  // Login

    EXPECT_FALSE(client.Ok("find NoSuchRoot/child"));
    EXPECT_FALSE(client.Ok("click NoSuchRoot/child"));
    EXPECT_FALSE(client.Ok("waitactive NoSuchRoot 3"));
    EXPECT_FALSE(client.Ok("no-such-command"));
    EXPECT_FALSE(client.Ok("buttons NoSuchRoot"));
    EXPECT_FALSE(client.Ok("image NoSuchRoot/child"));

    const std::string shot = dir + "/login.png";
    EXPECT_TRUE(client.Ok("snapshot " + shot));
    EXPECT_GT(std::filesystem::file_size(shot), 0u);

    // The frame loop's figures.
    auto stats = client.Command("stats");
    ASSERT_TRUE(stats && (*stats)["ok"] == true);
    EXPECT_GT((*stats)["frames"].get<long long>(), 5);
    EXPECT_GT((*stats)["longestFrameMs"].get<double>(), 0.0);
    EXPECT_GE((*stats)["longestFrame"].get<long long>(), 0);

    auto log = client.Command("log");
    ASSERT_TRUE(log);
    EXPECT_EQ((*log)["errors"], 0) << "see " << dir << "/client.log";
    EXPECT_EQ(client.Quit(), 0);
}

// The longest step is kept with its index; shorter ones after it change neither.
TEST(ClientBinary, StatsKeepTheLongestFrameAndItsIndex) {
    int waited = 0;
    const auto before = nlohmann::json::parse(AutomationChannel::Execute("stats", waited));
    const long long base = before["frames"].get<long long>();
    const double longest = before["longestFrameMs"].get<double>();
    for (double s : {0.010, longest / 1000.0 + 0.5, 0.020, 0.3}) AutomationChannel::RecordFrame(s);
    const auto after = nlohmann::json::parse(AutomationChannel::Execute("stats", waited));
    EXPECT_EQ(after["frames"].get<long long>(), base + 4);
    EXPECT_DOUBLE_EQ(after["longestFrameMs"].get<double>(), longest + 500.0);
    EXPECT_EQ(after["longestFrame"].get<long long>(), base + 1);
}

}  // namespace
}  // namespace Velmora::Test
