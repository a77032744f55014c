// A first session as a person plays it: the client binary in a window on its own virtual display
// (offscreen where none starts), against the local game server with a fresh account state, driven only
// through what is on screen. Login, home, the run-areas page, a normal run of the first area to its first
// floor; the client and the server restarted mid-floor find the run as it was. Each step's picture goes to the folder named by
// VELMORA_SESSION_SHOTS (scripts/screens session sets docs/screens/session).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/Files.h"
#include "net/NetSettings.h"
#include "server/GameService.h"
#include "server/LocalServer.h"
#include "support/ClientProcess.h"
#include "support/VirtualDisplay.h"

namespace Velmora::Test {
namespace {

using Json = nlohmann::json;
const std::string kUi = "main/UICanvas/UIParent/";
using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

class FirstSessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = FreshFolder("first-session");
        const char* shots = std::getenv("VELMORA_SESSION_SHOTS");
        shotDir = shots && *shots ? shots : dir + "/shots";
        std::filesystem::create_directories(shotDir);
        // The server signs with the salt of the client's own build configuration.
        const auto config = Engine::Files::ReadText(std::string(VELMORA_CONTENT_DIR) + "/Config.json");
        ASSERT_TRUE(config);
        ASSERT_TRUE(NetSettings::LoadFromJsonText(*config));
        salt = NetSettings::Get().signSalt;
        StartServer();
    }
    void TearDown() override {
        client.reset();
        server.reset();
    }

    void StartServer() {
        Server::ServerOptions o;
        o.contentDir = VELMORA_CONTENT_DIR;
        o.stateDir = dir + "/accounts";
        o.signSalt = salt;
        o.passwordIterations = 1000;
        server = std::make_unique<Server::LocalServer>(o);
        ASSERT_TRUE(server->Start());
        server->Service().SetRequestObserver([this](const std::string& name, const Server::Json&) {
            std::lock_guard lock(mutex);
            requests.push_back(name);
        });
    }
    void StartClient() {
        std::vector<std::string> args = {"--server", server->BaseUrl()};
        std::map<std::string, std::string> env = {{"XDG_DATA_HOME", dir + "/data"}};
        if (!display) display = std::make_unique<VirtualDisplay>("1280x720x24");
        if (!display->display().empty()) {
            args.insert(args.begin(), "--window");
            env["DISPLAY"] = display->display();
            env["SDL_AUDIODRIVER"] = "dummy";
        } else {
            args.insert(args.begin(), "--offscreen");
        }
        const auto started = Clock::now();
        client = std::make_unique<ClientProcess>(VELMORA_CLIENT_BIN, args, dir, dir + "/client.log", env);
        ASSERT_TRUE(client->Started()) << Log();
        ASSERT_TRUE(Ok("waitactive " + kUi + "LoginUICtr 600")) << Log();
        timings.push_back("process start to the login screen: " + std::to_string(Seconds(started)) + " s");
    }

    // ---- what a person sees and does ----
    bool Ok(const std::string& line) { return client && client->Ok(line); }
    bool Active(const std::string& path) {
        auto a = client->Command("find " + kUi + path);
        return a && a->value("ok", false) && a->value("active", false);
    }
    std::string Text(const std::string& path) {
        auto a = client->Command("text " + kUi + path);
        return a && a->value("ok", false) ? a->value("text", "") : "?";
    }
    bool Click(const std::string& path) { return Ok("frames 6") && Ok("click " + kUi + path); }
    bool WaitActive(const std::string& path, int frames = 600) {
        return Ok("waitactive " + kUi + path + " " + std::to_string(frames));
    }
    // Frames until the predicate holds (at most about `frames` of the client's frames).
    template <class Pred>
    bool Until(Pred pred, int frames = 900) {
        for (int i = 0; i < frames / 3; ++i) {
            if (pred()) return true;
            if (!Ok("frames 3")) return false;
        }
        return pred();
    }
    void Shot(const std::string& step) {
        char name[16];
        std::snprintf(name, sizeof name, "%02d_", ++shots);
        EXPECT_TRUE(Ok("snapshot " + shotDir + "/" + name + step + ".png")) << step;
    }
    int ErrorLines() {
        auto a = client->Command("log");
        return a ? a->value("errors", -1) : -1;
    }
    std::string Log() const { return "see " + dir + "/client.log"; }
    std::vector<std::string> Requests() {
        std::lock_guard lock(mutex);
        return requests;
    }
    // The requests from `from` on, in the order the server received them, without the clock's.
    std::vector<std::string> RequestsSince(size_t from) {
        std::vector<std::string> out;
        const auto all = Requests();
        for (size_t i = from; i < all.size(); ++i)
            if (all[i] != "GetServerTimeReq" && all[i] != "HeartBeatReq") out.push_back(all[i]);
        return out;
    }


    // ---- what is on screen, found as a person looks: by name, among what is shown ----
    std::vector<std::string> ShownChildren(const std::string& path) {
        std::vector<std::string> out;
        auto a = client->Command("children " + path);
        if (!a || !a->value("ok", false)) return out;
        const auto& names = (*a)["names"];
        const auto& active = (*a)["active"];
        for (size_t i = 0; i < names.size() && i < active.size(); ++i)
            if (active[i].get<bool>()) out.push_back(names[i].get<std::string>());
        return out;
    }
    // The first shown object called `name` under `root` (breadth first, a few levels down).
    std::optional<std::string> FindShown(const std::string& root, const std::string& name, int depth = 7) {
        std::vector<std::string> level = {root};
        for (int d = 0; d < depth && !level.empty(); ++d) {
            std::vector<std::string> next;
            for (const auto& p : level)
                for (const auto& c : ShownChildren(p)) {
                    if (c == name) return p + "/" + c;
                    if (next.size() < 400) next.push_back(p + "/" + c);
                }
            level = std::move(next);
        }
        return std::nullopt;
    }
    // The panel on top: the last shown panel under the UI root (flying icons and masks are not panels).
    std::string Top() {
        const auto shown = ShownChildren(kUi.substr(0, kUi.size() - 1));
        for (auto it = shown.rbegin(); it != shown.rend(); ++it)
            // The stat bar stands over the event it belongs to.
            if (it->size() > 5 && it->compare(it->size() - 5, 5, "UICtr") == 0 && *it != "MapCommonUICtr") return *it;
        return {};
    }
    bool ClickPath(const std::string& full) { return Ok("frames 6") && Ok("click " + full); }

    // ---- the session's steps ----
    void LogIn() {
        const auto started = Clock::now();
        // The list arrives behind the wait overlay; then the tap on the enter line goes through.
        ASSERT_TRUE(Until([&] {
            Ok("click " + kUi + "LoginUICtr/btnEnter");
            return Active("ServerSelectUICtr");
        })) << Log();
        ASSERT_TRUE(Ok("waittext " + kUi + "ServerSelectUICtr/panel/btnServerSelect/texNowServerName 本地江湖 300"));
        // The client remembers the last account and its password: a person types them only the first time.
        const std::string remembered = Text("ServerSelectUICtr/panel/InputUserName");
        if (remembered.find("sample") == std::string::npos) {
            ASSERT_TRUE(Ok("type " + kUi + "ServerSelectUICtr/panel/InputUserName sample"));
            ASSERT_TRUE(Ok("type " + kUi + "ServerSelectUICtr/panel/InputPwd sample-pw"));
        }
        Shot("login");
        ASSERT_TRUE(Click("ServerSelectUICtr/panel/btnServerSelect"));
        ASSERT_TRUE(Click("ServerSelectUICtr/goServerSelect/listBg/scroll/Viewport/Parent/ServerItem"));
        ASSERT_TRUE(Click("ServerSelectUICtr/panel/BtnLogin"));
        ASSERT_TRUE(WaitActive("MainMenuUICtr", 900)) << Log();
        ASSERT_TRUE(Until([&] { return !Active("LoadingUICtr") && !Active("QWaitSerUICtr"); })) << Log();
        timings.push_back("login to home: " + std::to_string(Seconds(started)) + " s");
    }
    void AtHome() {
        EXPECT_EQ(Text("MainMenuUICtr/userInfo/texName"), "少侠");
        EXPECT_TRUE(Active("MainMenuUICtr/right"));
        Shot("home");
    }
    // The run-areas page, the first area's panel, the easiest difficulty: the run's first floor.
    void StartNormalRun() {
        const size_t from = Requests().size();
        const auto started = Clock::now();
        ASSERT_TRUE(Click("MainMenuUICtr/right/shaolin"));
        ASSERT_TRUE(WaitActive("DreamModelSelectUICtr")) << Log();
        ASSERT_TRUE(Ok("frames 30"));
        EXPECT_EQ(Text("DreamModelSelectUICtr/bg/texDreamName"), "少林");
        Shot("area_panel");
        ASSERT_TRUE(Click("DreamModelSelectUICtr/bg/BtnServer"));
        const std::string row = "DreamlandProgressRewardUICtr/bg/scroll/Viewport/Parent/DreamProgressGetItem0";
        ASSERT_TRUE(WaitActive(row)) << Log();
        ASSERT_TRUE(Ok("frames 30"));
        Shot("difficulty");
        ASSERT_TRUE(Click(row));
        // The companion who meets the party at a new run's start speaks; the person answers.
        ASSERT_TRUE(WaitActive("MapGuideHuoBanUICtr/AllItem/btnOne", 1200)) << Log();
        timings.push_back("a floor's load: " + std::to_string(Seconds(started)) + " s");
        ASSERT_TRUE(Ok("frames 90"));
        Shot("run_start");
        ASSERT_TRUE(Click("MapGuideHuoBanUICtr/AllItem/btnOne"));
        ASSERT_TRUE(Until([&] { return !Active("MapGuideHuoBanUICtr"); }));
        const auto sent = RequestsSince(from);
        ASSERT_FALSE(sent.empty());
        EXPECT_NE(std::find(sent.begin(), sent.end(), "EnterDreamlandReq"), sent.end()) << ::testing::PrintToString(sent);
    }


    // ---- the floor ----
    std::string Map() { return kUi + "MapSelectUICtr"; }
    std::string MapText(const std::string& name) {
        auto p = FindShown(Map(), name);
        if (!p) return "?";
        auto a = client->Command("text " + *p);
        return a && a->value("ok", false) ? a->value("text", "") : "?";
    }
    // What a person sees of the floor: its title, readouts, and each node's tile, icon and level.
    std::string Floor() {
        std::string out = MapText("texDreamName") + " food " + MapText("texFood1") + " gold " + MapText("texGold1") +
                          " hp " + MapText("texHp") + "\n";
        const std::string nodes = Map() + "/traMapParent";
        for (const auto& n : ShownChildren(nodes)) {
            out += n + ":";
            for (const auto& part : ShownChildren(nodes + "/" + n)) out += " " + part;
            out += "\n";
        }
        return out;
    }
    void OnTheFloor() {
        ASSERT_TRUE(WaitActive("MapSelectUICtr", 900)) << Log();
        ASSERT_TRUE(Until([&] { return Top() == "MapSelectUICtr"; })) << "top " << Top();
        ASSERT_TRUE(Ok("frames 30"));
        EXPECT_EQ(MapText("texDreamName"), "少林·一层");
        Shot("floor_start");
    }
    // The client and the server stop mid-floor and start again: the run resumes on the same floor.
    void RestartMidFloor() {
        const std::string before = Floor();
        EXPECT_EQ(client->Quit(), 0) << Log();
        client.reset();
        server.reset();
        StartServer();
        StartClient();
        LogIn();
        ASSERT_TRUE(Click("MainMenuUICtr/right/shaolin"));
        std::optional<std::string> cont;
        ASSERT_TRUE(Until([&] { return (cont = FindShown("main/UICanvas", "CommonSureUICtr", 3)).has_value(); })) << Log();
        auto button = FindShown(*cont, "BtnOne");
        ASSERT_TRUE(button);
        Shot("resume_dialog");
        ASSERT_TRUE(ClickPath(*button));
        ASSERT_TRUE(WaitActive("MapSelectUICtr", 900)) << Log();
        ASSERT_TRUE(Until([&] { return Top() == "MapSelectUICtr"; })) << "top " << Top();
        ASSERT_TRUE(Ok("frames 30"));
        EXPECT_EQ(Floor(), before);
        Shot("floor_resumed");
    }

    std::string dir, shotDir, salt;
    int shots = 0;
    std::unique_ptr<VirtualDisplay> display;
    std::unique_ptr<Server::LocalServer> server;
    std::unique_ptr<ClientProcess> client;
    std::mutex mutex;
    std::vector<std::string> requests;
    std::vector<std::string> timings;
};

TEST_F(FirstSessionTest, FromLoginToARunsFloorThroughARestart) {
    StartClient();
    if (HasFatalFailure()) return;
    LogIn();
    if (HasFatalFailure()) return;
    AtHome();
    StartNormalRun();
    if (HasFatalFailure()) return;
    OnTheFloor();
    if (HasFatalFailure()) return;
    RestartMidFloor();
    if (HasFatalFailure()) return;
    EXPECT_EQ(ErrorLines(), 0) << Log();
    for (const auto& t : timings) std::printf("timing: %s\n", t.c_str());
}

}  // namespace
}  // namespace Velmora::Test
