// A first session as a person plays it: the client binary in a window on its own virtual display
// (offscreen where none starts), against the local game server with a fresh account state, driven only
// through what is on screen. Login, home, the run-areas page, a normal run of the first area: an event's
// choice, battles played by dragging cards and ending rounds, a shop looked for and a purchase in it; the
// client and the server restarted mid-floor find the run as it was; then the way the map's lines draw
// straight to the floor's boss, its fight, the end of the run (by the last floor or a loss), the end-of-run
// screen and home. The run's requests reach the server once each. The run's seed comes from the clock, so
// each panel a node opens is answered by what it shows (a table from the panel to a person's action), and
// nodes are picked by the icons and lines drawn on them. The walk's log (walk.log beside the client's)
// names the run's seed: tools/map_print draws its floor.
// The client runs fast-forwarded (`clock`, exact frames closer together; VELMORA_SESSION_CLOCK, 1 for the
// normal pace when measuring). Each step's picture goes to the folder named by VELMORA_SESSION_SHOTS
// (docs/screens/session holds them).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <map>
#include <set>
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

// The fast-forward the session runs at: game time frame by frame as always, only with less wall time between
// frames.
int SessionClock() {
    const char* v = std::getenv("VELMORA_SESSION_CLOCK");
    const int n = v && *v ? std::atoi(v) : 4;
    return n >= 1 && n <= 32 ? n : 4;
}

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
        // The run's seed is the server's time when it starts: a time given here (seconds since 1970, held
        // still) plays a floor seen before again, near enough.
        if (const char* at = std::getenv("VELMORA_SESSION_SERVER_TIME"); at && *at) {
            const int64_t fixed = std::atoll(at);
            o.clock = [fixed] { return fixed; };
        }
        server = std::make_unique<Server::LocalServer>(o);
        ASSERT_TRUE(server->Start());
        server->Service().SetRequestObserver([this](const std::string& name, const Server::Json& body) {
            if (name == "EnterDreamlandReq") SayTheSeed(body);
            std::lock_guard lock(mutex);
            requests.push_back(name);
        });
    }
    // The seed the run entered with, for the walk's log (a failed floor is printed again by tools/map_print).
    void SayTheSeed(const Server::Json& body) {
        auto it = body.find("DreamInfo");
        if (it == body.end() || !it->is_string()) return;
        const auto map = Server::Json::parse(it->get<std::string>(), nullptr, false);
        if (map.is_object() && map.contains("seed") && map["seed"].is_number_integer())
            Say("run seed " + std::to_string(map["seed"].get<int64_t>()) + " at server time " +
                std::to_string(server ? server->Service().Now() : 0));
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
        if (fastForward > 1) {
            ASSERT_TRUE(Ok("clock " + std::to_string(fastForward))) << Log();
        }
        ASSERT_TRUE(Ok("waitactive " + kUi + "LoginUICtr 600")) << Log();
        timings.push_back("process start to the login screen: " + std::to_string(Seconds(started)) + " s" + AtClock());
        // What a person can press there, and the picture of the enter line.
        ASSERT_TRUE(Until([&] { return ButtonEnding(kUi + "LoginUICtr", "/btnEnter").has_value(); }, 300));
        auto image = client->Command("image " + kUi + "LoginUICtr/btnEnter");
        EXPECT_TRUE(image && image->value("ok", false) && (*image)["sprite"].is_string());
        EXPECT_FALSE(Ok("image " + kUi + "LoginUICtr/NoSuchChild"));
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
    // What an option row says, as a person reads it: its description, or the name on the card it offers.
    std::string RowText(const std::string& row) {
        for (const char* name : {"texDesc", "TexName"}) {
            if (auto at = FindShown(kUi + row, name)) {
                const std::string text = Text(at->substr(kUi.size()));
                if (!text.empty() && text != "?") return text;
            }
        }
        return "";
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
    std::string Log() const { return "see " + dir + "/client.log and walk.log"; }
    std::string AtClock() const { return fastForward > 1 ? " (fast-forward x" + std::to_string(fastForward) + ")" : ""; }
    // What the walk does: on stderr, and in walk.log beside the client's log, which stays when a run is stopped.
    void Say(const std::string& line) {
        std::fprintf(stderr, "session: %s\n", line.c_str());
        if (FILE* f = std::fopen((dir + "/walk.log").c_str(), "a")) {
            std::fprintf(f, "%s\n", line.c_str());
            std::fclose(f);
        }
    }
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
            // The stat bar stands over the event it belongs to; the wait overlay over whatever waits for the server.
            if (it->size() > 5 && it->compare(it->size() - 5, 5, "UICtr") == 0 && *it != "MapCommonUICtr" && *it != "WaitSerUICtr")
                return *it;
        return {};
    }
    bool ClickPath(const std::string& full) { return Ok("frames 6") && Ok("click " + full); }


    // ---- what a person can press, and the pictures drawn ----
    struct Pressable {
        std::string path, text;
    };
    std::vector<Pressable> Buttons(const std::string& root) {
        std::vector<Pressable> out;
        auto a = client->Command("buttons " + root + " 200");
        if (!a || !a->value("ok", false)) return out;
        const auto& paths = (*a)["paths"];
        const auto& texts = (*a)["texts"];
        for (size_t i = 0; i < paths.size() && i < texts.size(); ++i)
            out.push_back({paths[i].get<std::string>(), texts[i].get<std::string>()});
        return out;
    }
    std::optional<std::string> ButtonEnding(const std::string& root, const std::string& tail) {
        for (const auto& b : Buttons(root))
            if (b.path.size() >= tail.size() && b.path.compare(b.path.size() - tail.size(), tail.size(), tail) == 0)
                return b.path;
        return std::nullopt;
    }
    std::string Sprite(const std::string& path) {
        auto a = client->Command("image " + path);
        return a && a->value("ok", false) ? a->value("sprite", "") : "";
    }
    // The first whole number in a shown text (-1 without one).
    static int Number(const std::string& text) {
        int n = 0;
        bool any = false;
        for (char ch : text) {
            if (ch >= '0' && ch <= '9') n = n * 10 + (ch - '0'), any = true;
            else if (any) break;
        }
        return any ? n : -1;
    }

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
        ASSERT_TRUE(Until([&] { return !Active("LoadingUICtr") && !Active("WaitSerUICtr"); })) << Log();
        timings.push_back("login to home: " + std::to_string(Seconds(started)) + " s" + AtClock());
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
        timings.push_back("a floor's load: " + std::to_string(Seconds(started)) + " s" + AtClock());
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
    // The map's texts are found by name once; their paths stay (the restarted client builds the same).
    std::string MapText(const std::string& name) {
        auto& p = mapTexts[name];
        if (p.empty()) p = FindShown(Map(), name).value_or("");
        if (p.empty()) return "?";
        auto a = client->Command("text " + p);
        return a && a->value("ok", false) ? a->value("text", "") : "?";
    }
    // What a person sees of the floor: its title, readouts, and each node's tile, icon and level.
    std::string Floor() {
        std::string out = MapText("texDreamName") + " food " + MapText("texFood1") + " gold " + MapText("texGold1") +
                          " hp " + MapText("texHp") + "\n";
        const std::string nodes = Map() + "/traMapParent";
        for (const auto& n : ShownChildren(nodes)) {
            out += n + ":";
            // A standing figure's shadow lies under its feet whether it hangs on the node or on the figure (one
            // that opened in sight took it along): where it hangs is not what a person sees.
            for (const auto& part : ShownChildren(nodes + "/" + n))
                if (part != "imgShader") out += " " + part;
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
        const std::string before = Floor() + Deck();
        if (auto stats = client->Command("stats")) longestBefore = (*stats)["longestFrameMs"].get<double>();
        EXPECT_EQ(client->Quit(), 0) << Log();
        client.reset();
        server.reset();
        StartServer();
        StartClient();
        LogIn();
        ASSERT_TRUE(Click("MainMenuUICtr/right/shaolin"));
        std::optional<std::string> cont;
        ASSERT_TRUE(Until([&] { return (cont = Dialog()).has_value(); })) << Log();
        // Its buttons take taps once it has grown in.
        std::optional<std::string> button;
        ASSERT_TRUE(Until([&] { return (button = ButtonEnding(*cont, "/BtnOne")).has_value(); }, 300));
        Shot("resume_dialog");
        ASSERT_TRUE(ClickPath(*button));
        ASSERT_TRUE(WaitActive("MapSelectUICtr", 900)) << Log();
        ASSERT_TRUE(Until([&] { return Top() == "MapSelectUICtr"; })) << "top " << Top();
        ASSERT_TRUE(Ok("frames 30"));
        EXPECT_EQ(Floor() + Deck(), before);
        Shot("floor_resumed");
    }


    // Home again after the run's end: the home screen, the name, and the area's panel with no run to
    // continue (its yes-or-no dialog does not come). A run left by its loss comes home with the area's panel
    // already open over the home screen.
    void HomeAfterTheRun() {
        ASSERT_TRUE(Until([&] {
            const std::string t = Top();
            return (t == "MainMenuUICtr" || t == "DreamModelSelectUICtr") && Active("MainMenuUICtr") && !Active("LoadingUICtr") &&
                   !Active("WaitSerUICtr");
        }, 1800)) << "top " << Top();
        ASSERT_TRUE(Ok("frames 30"));
        EXPECT_EQ(Text("MainMenuUICtr/userInfo/texName"), "少侠");
        Shot("home_after_run");
        if (Top() != "DreamModelSelectUICtr") {
            ASSERT_TRUE(Click("MainMenuUICtr/right/shaolin"));
        }
        ASSERT_TRUE(WaitActive("DreamModelSelectUICtr")) << Log();
        ASSERT_TRUE(Ok("frames 30"));
        EXPECT_FALSE(Dialog().has_value()) << "a run to continue after its end";
        EXPECT_EQ(Text("DreamModelSelectUICtr/bg/texDreamName"), "少林");
    }

    // ---- the run, node by node ----
    // The node views with what is drawn on them: the icon's picture (the event's kind; " (2)" once done),
    // "figure" for a standing figure (the floor's boss), "figure open" for an opened boss, "exit" for the way on,
    // "blank" for a tile alone: a node not open yet, or an opened figure (a master's or the boss's) that wears
    // its shade and title, so its node shows none of its own parts; the walk tells them apart by the lines.
    std::map<std::string, std::string> Nodes() {
        std::map<std::string, std::string> out;
        const std::string nodes = Map() + "/traMapParent";
        for (const auto& n : ShownChildren(nodes)) {
            if (!IsNode(n)) continue;  // the start point's marker lies among them
            const auto parts = ShownChildren(nodes + "/" + n);
            auto has = [&](const char* part) { return std::find(parts.begin(), parts.end(), part) != parts.end(); };
            if (has("traNext")) out[n] = "exit";
            else if (has("btnEventIcon")) out[n] = Sprite(nodes + "/" + n + "/btnEventIcon");
            else if (has("imgShader")) out[n] = "figure", figures.insert(n);
            else if (figures.contains(n)) out[n] = "figure open";
            else out[n] = "blank";
        }
        return out;
    }
    // Which nodes the floor links, as a person reads its lines: a line drawn from a node in one of the four
    // directions joins it to the nearest node that way on screen.
    std::map<std::string, std::set<std::string>> Links() {
        const std::string root = Map() + "/traMapParent";
        std::map<std::string, std::pair<double, double>> at;
        for (const auto& n : ShownChildren(root))
            if (auto c = IsNode(n) ? client->Command("center " + root + "/" + n) : std::nullopt; c && c->value("ok", false))
                at[n] = {(*c)["x"].get<double>(), (*c)["y"].get<double>()};
        struct Way {
            const char* name;
            int dx, dy;  // screen y up
        };
        static constexpr Way kWays[] = {{"TopLeft", -1, 1}, {"TopRight", 1, 1}, {"BottomLeft", -1, -1}, {"BottomRight", 1, -1}};
        std::map<std::string, std::set<std::string>> out;
        for (const auto& [n, from] : at) {
            const std::string lines = root + "/" + n + "/traNeighboursParent";
            for (const auto& variant : ShownChildren(lines))
                for (const auto& way : kWays) {
                    auto d = client->Command("drawn " + lines + "/" + variant + "/" + way.name);
                    if (!d || !d->value("ok", false) || !d->value("drawn", false)) continue;
                    std::string best;
                    double bestD = 1e18;
                    for (const auto& [m, to] : at) {
                        const double dx = to.first - from.first, dy = to.second - from.second;
                        // A node of the same row lies level with it, not that way.
                        if (m == n || dx * way.dx <= 0 || dy * way.dy <= 0.25 * std::abs(dx)) continue;
                        if (dx * dx + dy * dy < bestD) bestD = dx * dx + dy * dy, best = m;
                    }
                    if (best.empty()) continue;
                    out[n].insert(best);
                    out[best].insert(n);
                }
        }
        std::string drawn;
        for (const auto& [n, around] : out) drawn += " " + n + ":" + std::to_string(around.size());
        std::fprintf(stderr, "session: links of %zu nodes:%s\n", at.size(), drawn.c_str());
        return out;
    }
    // How many links each node lies from `from` along the lines read (none without them).
    std::map<std::string, int> Distances(const std::string& from) {
        std::map<std::string, int> far;
        if (from.empty() || links.empty()) return far;
        far[from] = 0;
        for (std::vector<std::string> front = {from}; !front.empty();) {
            std::vector<std::string> next;
            for (const auto& n : front)
                for (const auto& m : links[n])
                    if (far.emplace(m, far[n] + 1).second) next.push_back(m);
            front = std::move(next);
        }
        return far;
    }
    static int Row(const std::string& node) { return Number(node); }
    // Nodes are named row_column.
    static bool IsNode(const std::string& name) {
        const size_t bar = name.find('_');
        return bar != std::string::npos && bar > 0 && bar + 1 < name.size() &&
               std::all_of(name.begin(), name.end(), [](char c) { return c == '_' || (c >= '0' && c <= '9'); });
    }
    static int Column(const std::string& node) {
        const size_t bar = node.find('_');
        return bar == std::string::npos ? -1 : Number(node.substr(bar + 1));
    }
    static bool Done(const std::string& icon) { return icon.find(" (2)") != std::string::npos; }
    static bool Fight(const std::string& icon) { return icon == "Fighting" || icon == "RangeHero" || icon == "MainHero"; }
    bool TapNode(const std::string& node, const std::string& icon) {
        const std::string at = Map() + "/traMapParent/" + node;
        // A figure stands on its node and carries its own button; every figure's object has the same name, so
        // no path tells them apart: it is found by what a tap reaches above the node's middle.
        const bool figure = icon.starts_with("figure");
        const std::string target = icon == "exit" ? at + "/traNext/texNext" : figure ? at : at + "/btnEventIcon";
        auto c = client->Command("center " + target);
        if (!c || !c->value("ok", false) || !Ok("frames 6")) return false;
        double x = (*c)["x"].get<double>(), y = (*c)["y"].get<double>();
        // Off the window the map is dragged first, as a person brings the node into view.
        if (x < 60 || x > 1220 || y < 60 || y > 620) {
            const double tx = std::clamp(x, 200.0, 1080.0), ty = std::clamp(y, 150.0, 520.0);
            Ok("dragxy 640 360 " + std::to_string(640 - (x - tx)) + " " + std::to_string(360 - (y - ty)) + " 8");
            Ok("frames 20");
            c = client->Command("center " + target);
            if (!c || !c->value("ok", false)) return false;
            x = (*c)["x"].get<double>(), y = (*c)["y"].get<double>();
        }
        if (figure) {
            // A figure stands on its node, feet on the node's middle: the tap goes on the first part of its
            // body above that, as a person taps the figure they see.
            for (double dy = 6.0; dy <= 150.0; dy += 6.0)
                for (const double dx : {0.0, -10.0, 10.0}) {
                    const std::string point = std::to_string(x + dx) + " " + std::to_string(y + dy);
                    auto top = client->Command("top " + point);
                    if (top && top->value("path", "").find("/peopleParent/spinePeople") != std::string::npos)
                        return Ok("clickat " + point);
                }
            Say("  no figure drawn above " + node);
            return false;
        }
        return ClickPath(target);
    }
    // The black cover of a floor change takes every tap while the old floor still shows under it: a person waits
    // for it to clear.
    bool Covered() {
        auto top = client->Command("top 640 360");
        return top && top->value("path", "").find("/imgBlack") != std::string::npos;
    }
    bool OnMap() { return Top() == "MapSelectUICtr" && !Active("WaitSerUICtr") && !Active("LoadingUICtr") && !Covered(); }

    // The deck as its page lists it: the count and each card's name.
    std::string Deck() {
        if (!Click("MapSelectUICtr/traBottomRight/btnCard") || !WaitActive("MapCardsPageUICtr/bg/btnClose")) return "?";
        Ok("frames 20");
        const std::string list = "MapCardsPageUICtr/bg/scroll/Viewport/Parent";
        std::string out = Text("MapCardsPageUICtr/bg/texCount") + ":";
        for (const auto& card : ShownChildren(kUi + list)) out += " " + Text(list + "/" + card + "/texName");
        Click("MapCardsPageUICtr/bg/btnClose");
        Until([&] { return OnMap(); }, 300);
        return out;
    }

    // A battle as a person plays it: each card in the hand dragged up into the play area while one
    // goes, then the round ended, until the battle's end panel stands.
    std::string PlayBattle() {
        const std::string b = kUi + "MapBattlingUICtr/";
        const std::string hand = b + "Left/HandCardInfo";
        auto over = [&] {
            const std::string t = Top();
            return !t.empty() && t != "MapBattlingUICtr" ? t : std::string();
        };
        for (int round = 0; round < 40; ++round) {
            // The player's turn: the end button can be pressed and cards are in the hand.
            const bool turn = Until([&] { return !over().empty() || (ButtonEnding(b + "BtnEndRound", "BtnEndRound") && !ShownChildren(hand).empty()); }, 3000);
            if (!turn) return "no turn";
            if (!over().empty()) return over();
            if (round == 0 && battles == 0) Shot("battle_hand");
            // A person in a hurry sets the battle to double speed.
            if (auto fast = ButtonEnding(b + "BtnSpeed1", "BtnSpeed1")) ClickPath(*fast);
            for (bool played = true; played;) {
                played = false;
                const auto cards = ShownChildren(hand);
                for (const auto& card : cards) {
                    if (!Ok("drag " + hand + "/" + card + " " + b + "Left/Position_CardOutUp 4")) continue;
                    ++drags;
                    Ok("frames 12");
                    if (!over().empty()) return over();
                    if (ShownChildren(hand).size() < cards.size()) {
                        played = true;
                        break;
                    }
                }
            }
            if (round == 0 && battles == 0) Shot("battle_played");
            ClickPath(b + "BtnEndRound");
            ++rounds;
            Ok("frames 30");
        }
        return "too many rounds";
    }

    // The shop: the first good the gold pays for, then leaving. The good, its price and the gold before and
    // after (as the map shows it) are kept for the checks.
    void Shop() {
        const std::string shop = kUi + "MapEventShopUICtr";
        const std::string rows = shop + "/goMove/goInfo/AllItem";
        ++shopVisits;
        // The goods move in before they can be taken.
        if (!Until([&] { return ButtonEnding(rows, "/btnBottom").has_value(); }, 600)) return;
        Ok("frames 20");
        const int gold = Number(MapText("texGold1"));
        bool bought = false;
        for (const auto& row : ShownChildren(rows)) {
            const auto priceAt = FindShown(rows + "/" + row, "texPrice");
            const int price = priceAt ? Number(Text(priceAt->substr(kUi.size()))) : -1;
            if (price > 0 && (cheapest < 0 || price < cheapest)) cheapest = price;
            if (price <= 0 || price > gold) continue;
            const std::string good = RowText("MapEventShopUICtr/goMove/goInfo/AllItem/" + row);
            Shot("shop");
            shopShot = true;
            if (!ClickPath(rows + "/" + row + "/btnBottom")) continue;
            Ok("frames 40");
            boughtGood = good, boughtPrice = price, goldBeforeBuying = gold, bought = true;
            break;
        }
        if (!shopShot) Shot("shop"), shopShot = true;
        ClickPath(shop + "/BtnNo");
        if (bought && Until([&] { return OnMap(); }, 600)) goldAfterBuying = Number(MapText("texGold1"));
    }

    // The yes-or-no dialog, which stands on its own layer of the canvas.
    std::optional<std::string> Dialog() {
        for (const auto& layer : ShownChildren("main/UICanvas"))
            for (const auto& c : ShownChildren("main/UICanvas/" + layer))
                if (c == "CommonSureUICtr") return "main/UICanvas/" + layer + "/" + c;
        return std::nullopt;
    }

    // Answers whatever the node opened, panel by panel, until the map stands again (or the run has ended
    // and home is shown). Each panel's answer is the one a person gives; an unknown panel fails the step.
    bool PlayNode(std::string& trace) {
        std::string last;
        int same = 0, idle = 0;
        std::map<std::string, int> seen;
        for (int step = 0; step < 600; ++step) {
            // The boss's level warning stands over the map on its own layer.
            auto dialog = Dialog();
            if ((OnMap() && !dialog) || Active("MainMenuUICtr")) return true;
            if (dialog) {
                if (auto yes = ButtonEnding(*dialog, "/BtnOne")) {
                    trace += " CommonSureUICtr";
                    ClickPath(*yes);
                }
                Ok("frames 10");
                continue;
            }
            const std::string t = Top();
            same = t == last ? same + 1 : 0;
            if (t != last) {
                trace += " " + t;
                Say("  " + t);
            }
            last = t;
            const std::string at = kUi + t;
            bool pressed = false;
            if (t == "MapGuideHuoBanUICtr") {
                if (auto b = ButtonEnding(at, "/btnOne")) pressed = ClickPath(*b);
            } else if (t == "GetNormalRewardUICtr") {
                // A tap beside the goods closes it (a tap on a good shows the good).
                Ok("frames 20");
                pressed = Ok("clickat 20 360");
            } else if (t == "DreamlandBattlePreviewUICtr") {
                if (auto b = ButtonEnding(at, "/BtnEnter")) {
                    const auto started = Clock::now();
                    pressed = ClickPath(*b);
                    if (Until([&] { return !ShownChildren(kUi + "MapBattlingUICtr/Left/HandCardInfo").empty(); }, 3000) &&
                        battleLoad < 0)
                        battleLoad = Seconds(started);
                }
            } else if (t == "MapBattlingUICtr") {
                const std::string end = PlayBattle();
                ++battles;
                trace += " (" + end + ")";
                // A battle's end is reported once, won or lost.
                if (end == "MapBattleWinUICtr" || end == "MapBattleLoserUICtr") expected.push_back("DreamlandBattleReq");
                if (end == "MapBattleLoserUICtr") lost = true;
                else if (end == "MapBattleWinUICtr") ++wins;
                continue;
            } else if (t == "MapBattleWinUICtr") {
                if (auto b = ButtonEnding(at, "/BtnSure")) {
                    if (!winShot) {
                        Shot("battle_won");
                        winShot = true;
                        if (auto desc = FindShown(at, "texDesc")) {
                            auto a = client->Command("text " + *desc);
                            winText = a && a->value("ok", false) ? a->value("text", "") : "";
                        }
                    }
                    pressed = ClickPath(*b);
                }
            } else if (t == "MapBattleLoserUICtr") {
                if (auto b = ButtonEnding(at, "/BtnTwo")) {
                    Shot("battle_lost");
                    pressed = ClickPath(*b);
                }
            } else if (t == "LoserSelectUICtr") {
                for (const char* leave : {"/btnExit", "/btnTwo"})
                    if (auto b = ButtonEnding(at, leave)) {
                        pressed = ClickPath(*b);
                        break;
                    }
            } else if (t == "EndDreamlandUICtr") {
                // Its button shows once a page's rows have come in.
                if (auto b = ButtonEnding(at, "/btnSure")) {
                    EndPage();
                    pressed = ClickPath(*b);
                }
            } else if (t == "MapEventShopUICtr") {
                Shop();
                continue;
            } else if (t == "MapCardsPageUICtr" && !Text("MapCardsPageUICtr/bg/texTitle").empty()) {
                // The deck as a chooser (its title asks for a card): the first card, as a person picks one.
                const std::string list = at + "/bg/scroll/Viewport/Parent";
                const auto cards = ShownChildren(list);
                if (!cards.empty()) pressed = ClickPath(list + "/" + cards.front());
            } else if (t == "SelectEquipUICtr") {
                // The run's equipment to choose from (an event asks for a piece): the first, as a person picks one.
                if (auto b = ButtonEnding(at, "/cell1")) pressed = ClickPath(*b);
            } else if (t == "EquipItemUICtr" || t == "EquipItemCommonUICtr") {
                // The piece's detail: its action button carries the choice out; an upgrade offer (the
                // popup's own name) shows only its upgrade button, which confirms and closes.
                if (auto b = ButtonEnding(at, "/BtnOne")) pressed = ClickPath(*b);
                else if (auto up = ButtonEnding(at, "/BtnUp")) pressed = ClickPath(*up);
                else pressed = Ok("key escape");
            } else if (t == "BattleCardInfoUICtr") {
                // The card's detail: its action button carries the chooser's action out.
                if (auto b = ButtonEnding(at, "/btnExtra")) pressed = ClickPath(*b);
                else pressed = Ok("key escape");
            } else if (!t.empty() && t != "MapSelectUICtr" && t != "DreamlandUICtr") {
                // An event or a chooser (a card, a level's gain, an equipment): its first choice; a panel
                // that stays after it is left.
                // A choice refused (its price not met) leaves the panel standing: the next one is tried.
                std::vector<std::string> rows;
                for (const auto& c : Buttons(at))
                    if (c.path.find("MapSelectItemUICtr") != std::string::npos && c.path.ends_with("/btnBottom"))
                        rows.push_back(c.path);
                std::optional<std::string> pick;
                // Counted over the node's whole play: a choice that leads to a page which is closed brings the
                // panel back, and the next choice is taken then.
                const int tries = seen[t]++;
                if (!rows.empty()) pick = rows[static_cast<size_t>(std::max(same, tries) / 6) % rows.size()];
                if (same > 6 * static_cast<int>(rows.size()) + 6 || !pick)
                    for (const char* leave : {"/btnLeave", "/BtnNo", "/btnClose", "/btnBack", "/btnOne", "/BtnSure", "/btnSure"})
                        if (auto b = ButtonEnding(at, leave)) {
                            pick = b;
                            break;
                        }
                if (pick) pressed = ClickPath(*pick);
            }
            idle = pressed ? 0 : idle + 1;
            // Between two panels none may stand for a while (slower under the sanitizers).
            if ((idle > 60 && !t.empty()) || idle > 400 || same > 150) {
                std::string shown;
                for (const auto& b : Buttons(at)) shown += " " + b.path;
                Shot("no_answer");
                ADD_FAILURE() << "no answer for " << t << ":" << shown;
                return false;
            }
            Ok("frames 10");
        }
        return false;
    }


    // A page of the end-of-run screen as shown: the scores (each row's name and points), the goals, or the
    // goods under the win or loss title; and what its button says.
    struct EndPageSeen {
        std::string kind, button, title;
        std::vector<std::pair<std::string, std::string>> rows;
        bool winner = false;
    };
    void EndPage() {
        const std::string e = "EndDreamlandUICtr/bg/";
        EndPageSeen page;
        page.button = Text(e + "btnSure/texBtnInfo");
        if (Active(e + "scoreUI")) {
            page.kind = "scores";
            page.title = Text(e + "scoreUI/texScoreTitle");
            // Every row, in view or scrolled past: the rows share one name, so they are read in their order.
            auto a = client->Command("texts " + kUi + e + "scoreUI/scroll/Viewport/Content/goScoreParent 100");
            std::vector<std::string> names, scores;
            if (a && a->value("ok", false))
                for (size_t i = 0; i < (*a)["names"].size() && i < (*a)["texts"].size(); ++i) {
                    const std::string name = (*a)["names"][i].get<std::string>();
                    if (name == "texName") names.push_back((*a)["texts"][i].get<std::string>());
                    else if (name == "texScore") scores.push_back((*a)["texts"][i].get<std::string>());
                }
            EXPECT_EQ(names.size(), scores.size());
            for (size_t i = 0; i < names.size() && i < scores.size(); ++i) page.rows.emplace_back(names[i], scores[i]);
        } else if (Active(e + "eventUI")) {
            page.kind = "goals";
            page.title = Text(e + "eventUI/texEventTitle");
        } else if (Active(e + "goodUI")) {
            page.kind = "goods";
            page.winner = Active(e + "goodUI/titleWinner");
            page.title = Text(e + (page.winner ? "goodUI/titleWinner" : "goodUI/titleLoser"));
        }
        if (endPages.empty()) expected.push_back("EndDreamlandReq");
        if (std::none_of(endPages.begin(), endPages.end(), [&](const auto& p) { return p.kind == page.kind; }))
            Shot("run_end_" + (page.kind.empty() ? std::string("page") : page.kind));
        Say("  end page " + page.kind + " \"" + page.title + "\" button \"" + page.button + "\" (" +
            std::to_string(page.rows.size()) + " rows)");
        endPages.push_back(std::move(page));
    }

    // The event every first floor opens with (the only node open at the start): its rows read, the first
    // one chosen.
    void EventWithAChoice() {
        const auto nodes = Nodes();
        auto it = std::find_if(nodes.begin(), nodes.end(), [](const auto& n) {
            return !Done(n.second) && n.second != "figure" && n.second != "blank";
        });
        ASSERT_NE(it, nodes.end()) << "an open event on the floor";
        ASSERT_TRUE(TapNode(it->first, it->second));
        // The run's own panel stands under the event's for a moment.
        ASSERT_TRUE(Until([&] {
            const std::string t = Top();
            return !t.empty() && t != "MapSelectUICtr" && t != "DreamlandUICtr";
        })) << "the event's panel";
        const std::string panel = Top();
        const std::string rows = panel + "/goInfo/AllItem";
        ASSERT_TRUE(Until([&] { return ButtonEnding(kUi + rows, "/btnBottom").has_value(); })) << "top " << Top();
        Ok("frames 30");
        for (const auto& row : ShownChildren(kUi + rows)) {
            const std::string text = RowText(rows + "/" + row);
            EXPECT_FALSE(text.empty() || text == "?") << row;
            choices.push_back(text);
        }
        EXPECT_GE(choices.size(), 2u) << "an event with a choice";
        Shot("event_choice");
        ASSERT_TRUE(Click(rows + "/MapSelectItemUICtr1/btnBottom"));
        std::string trace;
        ASSERT_TRUE(PlayNode(trace)) << trace;
        visited.insert(MapText("texDreamName") + it->first);
        floorStart = it->first;
    }

    // The run node by node: the shop while its goods are affordable, fights until two are played, then the
    // restart mid-floor; after it the search for a shop while none was met, then the way to the floor's boss
    // and the next floor, to the run's end and home.
    void Walk() {
        std::string trace;
        std::set<std::string> tried;
        // Set where the floor leaves nothing to tap before the restart (see below).
        bool restartNow = false;
        for (int step = 0; step < 160; ++step) {
            ASSERT_TRUE(Until([&] { return OnMap() || Active("MainMenuUICtr"); }, 900)) << "top " << Top() << trace;
            if (Active("MainMenuUICtr")) return;
            if ((battles >= 2 || restartNow) && !restarted) {
                RestartMidFloor();
                restarted = true;
                links.clear();
                if (HasFatalFailure()) return;
                continue;
            }
            const std::string floor = MapText("texDreamName");
            if (floors.empty() || floors.back() != floor) {
                floors.push_back(floor);
                tried.clear();
                figures.clear();
                links.clear();
                if (floors.size() > 1) floorStart.clear();
                if (floors.size() > 1) {
                    expected.push_back("EnterNextFloorReq");
                    ASSERT_TRUE(Ok("frames 30"));
                    Shot("floor_" + std::to_string(floors.size()));
                }
            }
            const int gold = Number(MapText("texGold1"));
            auto nodes = Nodes();
            if (links.empty()) links = Links();
            std::string pick, icon;
            // What a person can reach: a node a line joins to one already played (without lines read, any).
            auto played = [&](const std::string& n) {
                auto it = nodes.find(n);
                return visited.contains(floor + n) || (it != nodes.end() && Done(it->second));
            };
            auto reachable = [&](const std::string& n) {
                if (links.empty()) return true;
                const auto& around = links[n];
                return std::any_of(around.begin(), around.end(), played);
            };
            // A bare tile a line joins to a played node is open (playing a node opens the nodes it is joined
            // to): a figure stands on it. The others are not open yet.
            for (auto it = nodes.begin(); it != nodes.end();) {
                if (it->second != "blank") {
                    ++it;
                } else if (!links.empty() && reachable(it->first)) {
                    it->second = "figure open";
                    figures.insert(it->first);
                    ++it;
                } else {
                    it = nodes.erase(it);
                }
            }
            auto want = [&](auto pred) {
                for (const auto& [n, i] : nodes)
                    // A figure is tapped even where its lines were not read: a closed one opens nothing.
                    if (!Done(i) && pred(i) && !tried.contains(n) && (i.starts_with("figure") || reachable(n)) &&
                        (i.starts_with("figure") || i == "exit" || i == "BusinessPeople" || !visited.contains(floor + n))) {
                        pick = n, icon = i;
                        return true;
                    }
                return false;
            };
            // The shop again only once the gold has grown past what it asked.
            const bool shopWorth = boughtPrice < 0 && gold > shopGold && gold >= (cheapest > 0 ? cheapest : 1);
            const auto shop = [](const std::string& i) { return i == "BusinessPeople"; };
            const auto figure = [](const std::string& i) { return i.starts_with("figure"); };
            const auto openBoss = [](const std::string& i) { return i == "figure open"; };
            const auto event = [](const std::string& i) { return !i.starts_with("figure") && i != "exit" && i != "BusinessPeople" && !Fight(i); };
            // The way to a node as the lines draw it: of the reachable nodes, the one fewest links from it.
            // Before the restart the way leads to the shop while nothing is bought, and fights are taken while
            // two are still to be played; after it the way leads to the floor's boss (its standing figure).
            std::string boss, shopAt;
            // The floor's boss stands at its far end: of the figures (a master's stands too, and one beaten
            // looks closed again), the one most links from where the floor began; without the lines, a closed one.
            const auto fromStart = Distances(floorStart);
            auto farther = [&](const std::string& a, const std::string& b) {
                const auto da = fromStart.find(a), db = fromStart.find(b);
                if (da != fromStart.end() && db != fromStart.end() && da->second != db->second) return da->second > db->second;
                return nodes.at(a) == "figure" && nodes.at(b) != "figure";
            };
            for (const auto& [n, i] : nodes) {
                if (i.starts_with("figure") && (boss.empty() || farther(n, boss))) boss = n;
                if (i == "BusinessPeople") shopAt = n;
            }
            // An open figure that is not the boss: a master, whose fight opens the nodes behind it.
            const auto master = [&] {
                for (const auto& [n, i] : nodes)
                    if (i == "figure open" && n != boss && !tried.contains(n) && !visited.contains(floor + n)) {
                        pick = n, icon = i;
                        return true;
                    }
                return false;
            };
            auto toward = [&](const std::string& target, bool fightsOnly) {
                if (target.empty() || links.empty()) return false;
                const auto far = Distances(target);
                int best = 1 << 20;
                for (const auto& [n, i] : nodes) {
                    if (Done(i) || tried.contains(n) || !reachable(n)) continue;
                    // The boss ends the run: not before the restart, which the session still has to show.
                    if (n == boss && !restarted) continue;
                    // A figure next to a played node is open by the floor's rule, whatever it looks like yet.
                    if (!i.starts_with("figure") && visited.contains(floor + n) && n != target) continue;
                    if (fightsOnly && !Fight(i)) continue;
                    const auto d = far.find(n);
                    if (d != far.end() && d->second < best) best = d->second, pick = n, icon = i;
                }
                return best < (1 << 20);
            };
            // Without the lines: the open node nearest to the boss on the grid (nodes are named row_column).
            auto nearBoss = [&] {
                if (boss.empty()) return false;
                int best = 1 << 20;
                for (const auto& [n, i] : nodes) {
                    if (Done(i) || i.starts_with("figure") || tried.contains(n) || visited.contains(floor + n)) continue;
                    const int d = 2 * std::abs(Column(n) - Column(boss)) + std::abs(Row(n) - Row(boss));
                    if (d < best) best = d, pick = n, icon = i;
                }
                return best < (1 << 20);
            };
            // With every new node played, the open nodes are tapped again: those never played first (a shop passed
            // by while the gold was short opens the way on once it is left), then the played ones (a shop, a spring
            // may still serve). What opens nothing is not tried twice.
            auto again = [&] {
                for (const bool played : {false, true})
                    for (const auto& [n, i] : nodes)
                        if (!Done(i) && !tried.contains(n) && !i.starts_with("figure") && visited.contains(floor + n) == played) {
                            pick = n, icon = i;
                            return true;
                        }
                return false;
            };
            // Until a shop is met the walk looks for one: the way to it once its icon shows, else (after the
            // restart) the open nodes not played yet, before the boss.
            const bool hunting = boughtPrice < 0 && shopVisits == 0;
            const std::string goal = hunting && !shopAt.empty() ? shopAt : boss;
            const bool chosen = want([](const std::string& i) { return i == "exit"; }) || (shopWorth && want(shop)) ||
                                (restarted && hunting && shopAt.empty() && (want(event) || want(Fight) || master())) ||
                                (restarted && want(openBoss)) || (!restarted && battles < 2 && toward(goal, true)) ||
                                toward(goal, false) || (restarted && nearBoss()) || (battles < 2 && want(Fight)) || want(event) ||
                                want(Fight) || want(figure) || again();
            // The floor comes from the server's clock: one may leave nothing to tap before the restart but a boss
            // that opens nothing yet. The restart, which the session has to show, comes then, and the floor goes
            // on after it.
            if (!chosen && !restarted) {
                Say("nothing left to tap before the restart: the restart comes now");
                tried.clear();
                restartNow = true;
                continue;
            }
            if (!chosen) Shot("nothing_left");
            ASSERT_TRUE(chosen) << "nothing left to tap on " << floor << trace;
            kinds.insert(icon);
            trace += "\n" + floor + " " + pick + " " + icon + ":";
            Say(floor + " " + pick + " " + icon + " (battles " + std::to_string(battles) + ", gold " + std::to_string(gold) +
                ", bought " + std::to_string(boughtPrice) + ")");
            if (icon == "BusinessPeople") shopGold = gold;
            if (icon == "exit") exits.push_back(floor);
            if (!TapNode(pick, icon)) {
                Shot("tap_refused");
                FAIL() << "the tap on " << pick << " was refused (the client's log names what took it); top " << Top() << trace;
            }
            // A grey boss or an out-of-reach node opens nothing: it is tried again once another node is played.
            if (!Until([&] { return !OnMap() || (icon == "figure open" && Dialog()); }, 90)) {
                tried.insert(pick);
                trace += " nothing";
                if (icon == "exit") exits.pop_back();
                continue;
            }
            // Playing a node again opens nothing new: it waits, with what opened nothing, until something new
            // is played.
            const bool replay = visited.contains(floor + pick) && !icon.starts_with("figure") && icon != "exit";
            if (replay) tried.insert(pick);
            else tried.clear();
            visited.insert(floor + pick);
            if (floorStart.empty()) floorStart = pick;
            ASSERT_TRUE(PlayNode(trace)) << trace << "\n" << Log();
        }
        FAIL() << "the run did not end within the steps" << trace;
    }

    void EndOfRunAsShown();
    void Figures();

    const int fastForward = SessionClock();
    bool restarted = false;
    std::string floorStart;  // the floor's first node played
    // The floor's links as its lines draw them (read once a floor is shown).
    std::map<std::string, std::set<std::string>> links;
    std::vector<std::string> floors, choices;
    std::set<std::string> visited, kinds, figures;

    int drags = 0, rounds = 0, battles = 0, boughtPrice = -1, cheapest = -1, shopGold = -1, shopVisits = 0;
    int goldBeforeBuying = -1, goldAfterBuying = -1, wins = 0;
    bool shopShot = false;
    std::vector<std::string> exits;
    bool lost = false, winShot = false;
    double battleLoad = -1, longestBefore = 0;
    std::string boughtGood, winText;
    std::vector<EndPageSeen> endPages;
    std::vector<std::string> expected;

    std::map<std::string, std::string> mapTexts;
    std::string dir, shotDir, salt;
    int shots = 0;
    std::unique_ptr<VirtualDisplay> display;
    std::unique_ptr<Server::LocalServer> server;
    std::unique_ptr<ClientProcess> client;
    std::mutex mutex;
    std::vector<std::string> requests;
    std::vector<std::string> timings;
};

TEST_F(FirstSessionTest, FromLoginThroughAnEventBattlesAShopAndARestartToTheRunsEndAndHome) {
    StartClient();
    if (HasFatalFailure()) return;
    LogIn();
    if (HasFatalFailure()) return;
    AtHome();
    const size_t runFrom = Requests().size();
    StartNormalRun();
    if (HasFatalFailure()) return;
    expected.push_back("EnterDreamlandReq");
    OnTheFloor();
    if (HasFatalFailure()) return;
    EventWithAChoice();
    if (HasFatalFailure()) return;
    Walk();
    if (HasFatalFailure()) return;
    HomeAfterTheRun();
    if (HasFatalFailure()) return;
    // The floor comes from the clock, and the party can fall before a floor has shown it a shop or before
    // it could buy: as a person would, the walk starts another run and looks for one there.
    for (int again = 0; again < 2 && lost && boughtPrice < 0; ++again) {
        Say("another run: the last one ended before a purchase");
        ASSERT_TRUE(Click("DreamModelSelectUICtr/bg/btnClose"));
        ASSERT_TRUE(Until([&] { return !Active("DreamModelSelectUICtr"); })) << "top " << Top();
        StartNormalRun();
        if (HasFatalFailure()) return;
        expected.push_back("EnterDreamlandReq");
        OnTheFloor();
        if (HasFatalFailure()) return;
        // A new run's floor: nothing of it played yet, its lines and end pages still to come.
        floors.clear(), visited.clear(), figures.clear(), links.clear(), floorStart.clear(), endPages.clear();
        lost = false;
        Walk();
        if (HasFatalFailure()) return;
        HomeAfterTheRun();
        if (HasFatalFailure()) return;
    }

    EXPECT_TRUE(restarted) << "the restart mid-floor";
    EXPECT_GE(battles, 2);
    EXPECT_GT(drags, 0) << "cards were dragged";
    EXPECT_EQ(floors.front(), "少林·一层");
    if (wins > 0) {
        EXPECT_NE(winText.find("胜利"), std::string::npos) << "the win panel's text: " << winText;
    }
    // The purchase: the good is named, the map's gold drops by its price.
    EXPECT_GT(shopVisits, 0) << "a shop on the way";
    EXPECT_GT(boughtPrice, 0) << "a purchase in the shop";
    if (boughtPrice > 0) {
        EXPECT_FALSE(boughtGood.empty() || boughtGood == "?");
        EXPECT_EQ(goldAfterBuying, goldBeforeBuying - boughtPrice) << boughtGood;
    }
    EndOfRunAsShown();
    // The requests that change the run, as the server received them: entered, each battle reported once, each
    // next floor, the end.
    std::vector<std::string> runRequests;
    for (const auto& r : RequestsSince(runFrom))
        if (r == "EnterDreamlandReq" || r == "DreamlandBattleReq" || r == "EnterNextFloorReq" || r == "EndDreamlandReq")
            runRequests.push_back(r);
    EXPECT_EQ(runRequests, expected);
    EXPECT_EQ(ErrorLines(), 0) << Log();
    Figures();
}

// The end-of-run screen: the scores first (every row in points, the total, 总分, last and the sum of the
// others), the button's last word the run's outcome.
void FirstSessionTest::EndOfRunAsShown() {
    ASSERT_FALSE(endPages.empty()) << "the end-of-run screen";
    const auto& scores = endPages.front();
    EXPECT_EQ(scores.kind, "scores");
    EXPECT_FALSE(scores.title.empty() || scores.title == "?");
    ASSERT_GE(scores.rows.size(), 2u);
    const auto total = std::find_if(scores.rows.begin(), scores.rows.end(), [](const auto& r) { return r.first == "总分"; });
    ASSERT_NE(total, scores.rows.end()) << "the total row";
    EXPECT_EQ(total - scores.rows.begin() + 1, static_cast<std::ptrdiff_t>(scores.rows.size())) << "the total comes last";
    int sum = 0;
    std::string shown;
    for (const auto& [name, points] : scores.rows) {
        shown += " " + name + " " + points;
        EXPECT_FALSE(name.empty() || name == "?");
        EXPECT_TRUE(points.ends_with("分")) << name << " " << points;
        EXPECT_GE(Number(points), 0) << name << " " << points;
        if (&name != &total->first) sum += Number(points);
    }
    EXPECT_EQ(Number(total->second), sum) << shown;
    const auto& last = endPages.back();
    if (last.kind == "goods") {
        EXPECT_EQ(last.winner, !lost);
        EXPECT_EQ(last.button, lost ? "重生" : "确定");
    } else {
        EXPECT_EQ(last.button, "确定");
    }
}

// The session's figures and timings, printed for the notes.
void FirstSessionTest::Figures() {
    auto stats = client->Command("stats");
    ASSERT_TRUE(stats);
    std::string kindsSeen;
    for (const auto& k : kinds) kindsSeen += " " + k;
    std::printf("session: floors %zu, battles %d (%d rounds, %d drags), bought %s for %d, kinds%s\n", floors.size(),
                battles, rounds, drags, boughtGood.c_str(), boughtPrice, kindsSeen.c_str());
    if (battleLoad >= 0) timings.push_back("a battle's load: " + std::to_string(battleLoad) + " s");
    timings.push_back("the longest frame: " + std::to_string((*stats)["longestFrameMs"].get<double>()) + " ms (frame " +
                      std::to_string((*stats)["longestFrame"].get<long long>()) + " of " +
                      std::to_string((*stats)["frames"].get<long long>()) + " after the restart; " +
                      std::to_string(longestBefore) + " ms before it)");
    for (const auto& t : timings) std::printf("timing: %s\n", t.c_str());
}

}  // namespace
}  // namespace Velmora::Test
