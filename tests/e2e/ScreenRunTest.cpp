// A screen run as scripts/screens starts it (`--screen NAME --snapshot FILE`, no --server): the login
// screens it pictures take their server list from the run's own loopback server, never from the build's
// configured address, so the picture does not wait on (or race) the network.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/Files.h"
#include "support/ClientProcess.h"

namespace Velmora::Test {
namespace {

// The client's exit status for a screen run, its output in `log`.
int RunScreen(const std::string& dir, const std::string& name, const std::string& shot, const std::string& log) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(out, 1);
        ::dup2(out, 2);
        ::setenv("XDG_DATA_HOME", (dir + "/data").c_str(), 1);
        if (::chdir(dir.c_str()) != 0) ::_exit(126);
        ::execl(VELMORA_CLIENT_BIN, VELMORA_CLIENT_BIN, "--screen", name.c_str(), "--snapshot", shot.c_str(),
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(ScreenRun, TheServerListComesFromTheRunsOwnLoopbackServer) {
    const std::string dir = FreshFolder("screen-run");
    for (const char* name : {"server_list", "server_select"}) {
        SCOPED_TRACE(name);
        const std::string shot = dir + "/" + name + ".png", log = dir + "/" + name + ".log";
        ASSERT_EQ(RunScreen(dir, name, shot, log), 0) << "see " << log;
        EXPECT_GT(std::filesystem::file_size(shot), 0u);
        const std::string text = Engine::Files::ReadText(log).value_or("");
        // The list was asked of 127.0.0.1 and answered; nothing went to the configured host.
        EXPECT_EQ(text.find("velmora.example"), std::string::npos) << text;
        EXPECT_EQ(text.find("错误"), std::string::npos) << text;
    }
}

// The map screens ask a game server: the screen run plays against its own, in process, and leaves no
// account behind.
TEST(ScreenRun, TheMapScreensPlayAgainstTheRunsOwnGameServerAndLeaveNoAccount) {
    const std::string dir = FreshFolder("screen-run-map");
    for (const char* name : {"run_map_start", "run_map_event"}) {
        SCOPED_TRACE(name);
        const std::string shot = dir + "/" + name + ".png", log = dir + "/" + name + ".log";
        ASSERT_EQ(RunScreen(dir, name, shot, log), 0) << "see " << log;
        EXPECT_GT(std::filesystem::file_size(shot), 0u);
        const std::string text = Engine::Files::ReadText(log).value_or("");
        EXPECT_NE(text.find("logged in as sample"), std::string::npos) << text;
        EXPECT_EQ(text.find("连接服务器失败"), std::string::npos) << text;
        // The run's window stands on its area's scene map.
        EXPECT_EQ(text.find("no background map"), std::string::npos) << text;
        const std::string mark = "accounts in ";
        const auto at = text.find(mark);
        ASSERT_NE(at, std::string::npos) << text;
        const std::string folder = text.substr(at + mark.size(), text.find('\n', at) - at - mark.size());
        EXPECT_FALSE(folder.empty());
        EXPECT_FALSE(std::filesystem::exists(folder)) << folder;
    }
}

}  // namespace
}  // namespace Velmora::Test
