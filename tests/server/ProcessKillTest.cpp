// The server executable killed (SIGKILL) at moments a client cannot foresee, then started again on the
// same state folder: every change it acknowledged is there, and nothing is torn.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "RawPeer.h"
#include "ServerTestKit.h"
#include "engine/Files.h"

namespace Velmora::Server::Test {
namespace {

// Runs the real server as a child process and talks to it over a socket. Start() launches it and
// waits for its url file, a thread kills it while the client is sending numbered changes, and the
// next Start() uses the same port and state folder. The HeadId serves as a counter, so one number
// read after a login tells how far the saved state got. The member pid must be -1 whenever no
// server is running, since it decides what gets killed.
class ProcessKillTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = MakeTempFolder("kill");
        ASSERT_FALSE(folder.empty());
        config = folder + "/Config.json";
        // The server gets the same salt that the test's RawPeer is built with.
        ASSERT_TRUE(Engine::Files::WriteText(
            config, std::string(R"({"GameTypeStr":"ZhengShi","RegionTypeStr":"CN","SignSalt":")") + kSalt + "\"}"));
        port = Velmora::Test::LoopbackGameServer::ClosedPort();
    }
    void TearDown() override {
        // The guard matters: kill() with -1 would signal every process the user may signal.
        if (pid > 0) Kill();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    // The server as its own process; true once it listens.
    bool Start() {
        const std::string urlFile = folder + "/url";
        // A url file left from the previous start would make the wait below succeed before the new
        // server listens.
        Engine::Files::Delete(urlFile);
        const std::string portText = std::to_string(port);
        pid = ::fork();
        if (pid == 0) {
            const int out = ::open((folder + "/server.log").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
            ::dup2(out, 1);
            ::dup2(out, 2);
            ::execl(VELMORA_SERVER_EXE, VELMORA_SERVER_EXE, "--content", VELMORA_CONTENT_DIR, "--state",
                    (folder + "/accounts").c_str(), "--config", config.c_str(), "--port", portText.c_str(),
                    "--url-file", urlFile.c_str(), "--password-iterations", "1000", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        // Polls every 5 ms, up to 2000 times, so a server that does not come up fails the start
        // after about ten seconds.
        for (int i = 0; i < 2000; ++i) {
            if (Engine::Files::Size(urlFile) > 0) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }
    void Kill() {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        pid = -1;
    }
    // Dials afresh, so the same peer can be used after a kill. Returns null when the connection or
    // the send fails.
    Json LogIn(RawPeer& peer) {
        if (!peer.Dial(port) || !peer.Send("LoginReq", {{"Account", "killed"}, {"Pwd", "pw"}, {"Version", nullptr}}))
            return nullptr;
        return peer.ReadUntil("LoginRes");
    }

    std::string folder, config;
    uint16_t port = 0;
    pid_t pid = -1;
};

TEST_F(ProcessKillTest, EveryAcknowledgedChangeOutlivesAKill) {
    ASSERT_TRUE(Start());
    RawPeer peer(kSalt);
    // A new account has no player yet, so the first reply holds just the result. CreatePlayerReq
    // is then answered by a second LoginRes that carries the player.
    ASSERT_EQ(LogIn(peer), (Json{{"Result", 1}}));
    ASSERT_TRUE(peer.Send("CreatePlayerReq", {{"Name", "燕"}, {"CreateMode", 0}, {"Pwd", "pw"}, {"Version", nullptr}}));
    Json player = peer.ReadUntil("LoginRes")["Player"];
    ASSERT_TRUE(player.is_object());
    const std::string id = player["Id"];

    int acked = 0;
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(round);
        if (round > 0) {
            ASSERT_TRUE(Start());
            player = LogIn(peer)["Player"];
            ASSERT_TRUE(player.is_object()) << "the account reads back after the kill";
            const int head = player["HeadId"];
            EXPECT_TRUE(head == acked || head == acked + 1) << head << " after " << acked << " was acknowledged";
            // Counting goes on from what is on disk. If 41 was acknowledged and 42 had been saved
            // without its reply arriving, the next change is 43.
            acked = head;
        }
        // Changes one after another, each answered only once it is on disk, until the kill cuts them off.
        std::thread killer([this, round] {
            // The delay grows from 5 ms in round 0 to 82 ms in round 11, so the kills fall at
            // different points of the exchange.
            std::this_thread::sleep_for(std::chrono::milliseconds(5 + 7 * round));
            ::kill(pid, SIGKILL);
        });
        // The loop has no limit of its own; it ends when the killed server breaks the send or the
        // read.
        for (int n = acked + 1;; ++n) {
            if (!peer.Send("SetHeadIdReq", {{"HeadId", n}, {"PlayerId", id}})) break;
            const Json reply = peer.ReadUntil("SetHeadIdRes");
            if (reply.is_null()) break;
            ASSERT_EQ(reply, (Json{{"Result", 1}}));
            acked = n;
        }
        // The thread still reads pid, so it has to finish before the process is reaped and pid
        // reset; otherwise its kill could hit another process or, with -1, far more than one.
        killer.join();
        ::waitpid(pid, nullptr, 0);
        pid = -1;
    }
    ASSERT_TRUE(Start());
    // The last kill may also have left one saved change without a reply, hence at least and not
    // equal.
    EXPECT_GE(LogIn(peer)["Player"]["HeadId"].get<int>(), acked);
    // Without this the test would pass even if no change had ever been acknowledged.
    EXPECT_GT(acked, 0);
}

}  // namespace
}  // namespace Velmora::Server::Test
