// The client and the local server as scripts/run starts them (the server on its ports with a URL file,
// the client with --server), the client played through its automation channel as a person would: the
// sample account logs in through the screens and enters the Game scene; the server is killed mid-session
// and the reconnect dialog shows; the server starts again on its state folder and the dialog's button
// resumes the session.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "engine/Files.h"
#include "support/ClientProcess.h"
#include "support/LoopbackGameServer.h"

namespace Velmora::Test {
namespace {

const std::string kUi = "main/UICanvas/UIParent/";

class LoginClientBinaryTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = FreshFolder("login-binary");
        tcpPort = LoopbackGameServer::ClosedPort();
        do httpPort = LoopbackGameServer::ClosedPort();
        while (httpPort == tcpPort);
    }
    void TearDown() override {
        if (server > 0) KillServer();
    }
    // The server executable on fixed ports, so that a restart is found where the list said; its URL.
    std::string StartServer() {
        const std::string urlFile = dir + "/url";
        Engine::Files::Delete(urlFile);
        const std::string tcp = std::to_string(tcpPort), http = std::to_string(httpPort);
        server = ::fork();
        if (server == 0) {
            const int out = ::open((dir + "/server.log").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
            ::dup2(out, 1);
            ::dup2(out, 2);
            ::execl(VELMORA_SERVER_EXE, VELMORA_SERVER_EXE, "--content", VELMORA_CONTENT_DIR, "--state",
                    (dir + "/accounts").c_str(), "--port", tcp.c_str(), "--http-port", http.c_str(), "--url-file",
                    urlFile.c_str(), "--password-iterations", "1000", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        for (int i = 0; i < 2000; ++i) {
            if (Engine::Files::Size(urlFile) > 0) return Engine::Files::ReadText(urlFile).value_or("");
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return "";
    }
    void KillServer() {
        ::kill(server, SIGKILL);
        ::waitpid(server, nullptr, 0);
        server = -1;
    }
    static bool Active(ClientProcess& c, const std::string& path) {
        auto a = c.Command("find " + kUi + path);
        return a && a->value("ok", false) && a->value("active", false);
    }
    static int Scene(ClientProcess& c) {
        auto a = c.Command("scene");
        return a ? a->value("scene", 0) : -1;
    }
    // Frames until the predicate holds (at most about 20 s of the client's frames).
    template <class Pred>
    static bool Until(ClientProcess& c, Pred pred) {
        for (int i = 0; i < 200; ++i) {
            if (pred()) return true;
            if (!c.Ok("frames 3")) return false;
        }
        return pred();
    }
    size_t ServerLogins() const {
        const std::string text = Engine::Files::ReadText(dir + "/server.log").value_or("");
        size_t n = 0;
        for (size_t at = text.find("logged in as sample"); at != std::string::npos; at = text.find("logged in as sample", at + 1)) ++n;
        return n;
    }

    std::string dir;
    uint16_t tcpPort = 0, httpPort = 0;
    pid_t server = -1;
};

TEST_F(LoginClientBinaryTest, TheSampleAccountPlaysThroughAServerKillAndRestart) {
    const std::string url = StartServer();
    ASSERT_FALSE(url.empty()) << "see " << dir << "/server.log";
    ClientProcess client(VELMORA_CLIENT_BIN, {"--offscreen", "--server", url}, dir, dir + "/client.log",
                         {{"XDG_DATA_HOME", dir + "/data"}});
    ASSERT_TRUE(client.Started()) << "see " << dir << "/client.log";

    ASSERT_TRUE(client.Ok("waitactive " + kUi + "LoginUICtr 300"));
    // The list arrives behind the wait overlay; then the tap on the enter line goes through.
    ASSERT_TRUE(Until(client, [&] {
        client.Ok("click " + kUi + "LoginUICtr/btnEnter");
        return Active(client, "ServerSelectUICtr");
    }));
    ASSERT_TRUE(client.Ok("waittext " + kUi + "ServerSelectUICtr/panel/btnServerSelect/texNowServerName 本地江湖 300"));
    ASSERT_TRUE(client.Ok("type " + kUi + "ServerSelectUICtr/panel/InputUserName sample"));
    ASSERT_TRUE(client.Ok("type " + kUi + "ServerSelectUICtr/panel/InputPwd sample-pw"));
    ASSERT_TRUE(client.Ok("frames 10"));
    ASSERT_TRUE(client.Ok("click " + kUi + "ServerSelectUICtr/panel/btnServerSelect"));
    ASSERT_TRUE(client.Ok("frames 10"));
    ASSERT_TRUE(client.Ok("click " + kUi + "ServerSelectUICtr/goServerSelect/listBg/scroll/Viewport/Parent/ServerItem"));
    ASSERT_TRUE(client.Ok("frames 10"));
    ASSERT_TRUE(client.Ok("click " + kUi + "ServerSelectUICtr/panel/BtnLogin"));
    ASSERT_TRUE(Until(client, [&] { return Scene(client) == 2; })) << "see " << dir << "/client.log";
    EXPECT_EQ(ServerLogins(), 1u);
    // The Game scene has loaded: its loading screen is gone.
    ASSERT_TRUE(Until(client, [&] { return !Active(client, "LoadingUICtr"); }));

    // The server dies: the reconnect dialog.
    KillServer();
    ASSERT_TRUE(client.Ok("waitactive " + kUi + "CommonSureUICtr 300")) << "see " << dir << "/client.log";
    auto button = client.Command("text " + kUi + "CommonSureUICtr/BtnOne");
    ASSERT_TRUE(button);
    EXPECT_EQ((*button)["text"], "重连");

    // It starts again on its accounts; the dialog's button reconnects and logs in again.
    ASSERT_EQ(StartServer(), url);
    ASSERT_TRUE(client.Ok("frames 15"));
    ASSERT_TRUE(client.Ok("click " + kUi + "CommonSureUICtr/BtnOne"));
    ASSERT_TRUE(Until(client, [&] { return ServerLogins() >= 2 && !Active(client, "CommonSureUICtr"); }))
        << "see " << dir << "/client.log";
    EXPECT_EQ(Scene(client), 2);
    EXPECT_EQ(client.Quit(), 0);
    const std::string clientLog = Engine::Files::ReadText(dir + "/client.log").value_or("");
    EXPECT_EQ(clientLog.find("sample-pw"), std::string::npos);
}

}  // namespace
}  // namespace Velmora::Test
