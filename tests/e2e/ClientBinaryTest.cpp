// The client binary as a player starts it, driven through its automation channel: it reaches the Login
// scene, answers what is on screen, draws a snapshot offscreen and quits cleanly.
#include <gtest/gtest.h>

#include <filesystem>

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

    const std::string shot = dir + "/login.png";
    EXPECT_TRUE(client.Ok("snapshot " + shot));
    EXPECT_GT(std::filesystem::file_size(shot), 0u);

    auto log = client.Command("log");
    ASSERT_TRUE(log);
    EXPECT_EQ((*log)["errors"], 0) << "see " << dir << "/client.log";
    EXPECT_EQ(client.Quit(), 0);
}

}  // namespace
}  // namespace Velmora::Test
