// The account files: a writer killed at any moment leaves the last state it acknowledged (or the one
// after it), never a torn file; a restart reads it back; an unreadable file is kept and refused.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "ServerTestKit.h"
#include "engine/Files.h"
#include "server/AccountStore.h"

namespace Velmora::Server::Test {
namespace {

// The kill test works on AccountStore directly, with a forked child as the writer and the test
// process as the one that restarts and checks. The other tests go through the server of the base
// fixture and compare the account file before and after a refusal. State() ties the writer and the
// checker together: it depends on n alone, so the checker can rebuild any state from its counter
// and compare the whole text.
class AccountStoreTest : public ServiceFixture {};

// An account state of some size, numbered n.
std::string State(int n) {
    // The filler runs from 20000 to 26000 characters, for example 21000 for n = 8, so neighbouring
    // states differ in length and a mix of two would not compare equal.
    Json player = {{"Id", "p1"}, {"Name", "n"}, {"Counter", n}, {"Filler", std::string(20000 + n % 7 * 1000, 'x')}};
    return Json{{"Account", "killed"}, {"Player", player}}.dump();
}

TEST_F(AccountStoreTest, AKillAtAnyMomentLeavesTheLastAcknowledgedStateOrTheNext) {
    const std::string dir = folder + "/kill";
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        // The pipe outlives the writer: numbers written before the kill can still be read after
        // it.
        int acks[2];
        ASSERT_EQ(::pipe(acks), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The writer: saves state after state and tells which ones reached the disk.
            ::close(acks[0]);
            // The store is created after the fork, so the folder's lock belongs to the child and
            // ends with it.
            AccountStore store(dir, 1u << 20);
            // _exit leaves without running the test program's own exit handlers in the child. An
            // early exit also fails the WIFSIGNALED check in the parent.
            if (!store.Open()) ::_exit(3);
            for (int n = 1;; ++n) {
                if (!store.Save("killed", State(n))) ::_exit(4);
                // The number goes out only after Save has returned true, so a number in the pipe
                // stands for a finished save.
                if (::write(acks[1], &n, sizeof n) != sizeof n) ::_exit(5);
            }
        }
        ::close(acks[1]);
        // Let it run a little longer each round, so the kill lands at different points of a write.
        int first = 0;
        // Waits for the first save, so there is a state to load even in round 0, where the sleep
        // is zero. The last round sleeps 39 * 137 = 5343 microseconds.
        ASSERT_EQ(::read(acks[0], &first, sizeof first), static_cast<ssize_t>(sizeof first));
        std::this_thread::sleep_for(std::chrono::microseconds(137 * round));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));
        int acked = first, n = 0;
        while (::read(acks[0], &n, sizeof n) == static_cast<ssize_t>(sizeof n)) acked = n;
        ::close(acks[0]);

        AccountStore restarted(dir, 1u << 20);
        ASSERT_TRUE(restarted.Open()) << "the lock died with the writer";
        auto loaded = restarted.Load("killed");
        ASSERT_EQ(loaded.status, AccountStore::Status::Ok);
        const int counter = loaded.state["Player"]["Counter"];
        // If 12 was the last number read, the kill may have come before 13 was in place, or after
        // that but before its number was sent. 14 is impossible, because the writer reports 13
        // before starting on it.
        EXPECT_TRUE(counter == acked || counter == acked + 1) << counter << " after " << acked;
        EXPECT_EQ(loaded.state.dump(), State(counter)) << "whole, byte for byte";
        for (const std::string& name : Engine::Files::List(dir))
            EXPECT_NE(name.rfind(".tmp-", 0), 0u) << "a killed writer's temporary file is cleared: " << name;
    }
}

TEST_F(AccountStoreTest, AnUnreadableFileIsKeptAndItsAccountCannotLogIn) {
    LogInAs("sample");
    const std::string path = options.stateDir + "/" + AccountStore::FileName("sample");
    // Three ways to be unusable: text cut off in the middle, well-formed brackets nested 300 deep,
    // and sound JSON that names another account.
    for (const std::string& bad : {std::string("{\"Account\":\"sample\",\"Player\":"), std::string(300, '[') + std::string(300, ']'),
                                   std::string("{\"Account\":\"other\",\"Player\":{}}")}) {
        SCOPED_TRACE(bad.substr(0, 40));
        ASSERT_TRUE(Engine::Files::WriteText(path, bad));
        // The file was changed behind the server's back, so a restart is needed to make it read
        // the account from disk.
        Restart();
        EXPECT_EQ(Body(Call("LoginReq", {{"Account", "sample"}, {"Pwd", "pw"}, {"Version", nullptr}}), "WarningRes"),
                  (Json{{"Msg", "账号存档损坏，无法登录"}}));
        EXPECT_EQ(Engine::Files::ReadText(path), bad) << "never overwritten";
    }
    EXPECT_TRUE(log.Contains("is unreadable; it is kept as it is"));
}

TEST_F(AccountStoreTest, OneServerAtATimeOnAStateFolder) {
    // The fixture's server already holds this folder, so the second store must fail to open.
    AccountStore second(options.stateDir, options.maxAccountBytes);
    EXPECT_FALSE(second.Open());
    EXPECT_TRUE(log.Contains("is in use by another server"));
}

TEST_F(AccountStoreTest, AChangeTooLargeForOneLoginReplyIsRefusedAndTheFileStays) {
    LogInAs("sample");
    // Puts a small, accepted run into the account first; this is the state that must survive the
    // refusal.
    Call("EnterDreamlandReq", {{"DreamlandType", 1}, {"Tid", 1}, {"MapIndex", 0}, {"TeamIndex", 0},
                               {"DreamInfo", "{\"dreamlandType\":1}"}, {"PlayerInfo", "{\"hp\":1}"}, {"Floor", 1}});
    const std::string path = options.stateDir + "/" + AccountStore::FileName("sample");
    const auto before = Engine::Files::ReadText(path);
    // Text that gzip cannot shrink below one frame.
    std::string noise;
    // The fixed seed gives the same noise on each run. One of 36 characters carries about 5.2
    // bits, so 200000 of them stay near 129000 bytes however well they are packed. The upper bits
    // are used because the low bits of such a generator repeat quickly.
    uint32_t x = 12345;
    for (int i = 0; i < 200000; ++i) {
        x = x * 1103515245u + 12345u;
        noise.push_back("abcdefghijklmnopqrstuvwxyz0123456789"[(x >> 16) % 36]);
    }
    const auto r = Call("SetDreamlandPlayerInfoReq", {{"PlayerInfo", Json{{"n", noise}}.dump()}, {"DreamlandType", 1}});
    EXPECT_EQ(Body(r, "WarningRes"), (Json{{"Msg", "存档已满，未能保存"}}));
    EXPECT_TRUE(log.Contains("would grow past what one login reply carries"));
    EXPECT_EQ(Engine::Files::ReadText(path), before);
    // Logging in again shows that the refused text did not stay in the server's memory either.
    EXPECT_EQ(LogInAs("sample")["Player"]["NormalDreamland"]["DreamlandData"][1], "{\"hp\":1}");
}

}  // namespace
}  // namespace Velmora::Server::Test
