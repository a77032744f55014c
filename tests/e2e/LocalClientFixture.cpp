/*
 * Runs the whole client and a local server in one process and gives tests the steps a player
 * takes. SetUp makes a fresh state folder and normally starts the server, StartClient points the
 * client at it and loads the first scene, and the login and run helpers then press real widgets by
 * path or position. Waiting is done by stepping frames against a wall-clock deadline, since
 * replies come over sockets. The server's observer fills a request list that the query helpers
 * read under the same mutex. TearDown drops the client's connection before the server, and the
 * server before its folder.
 */
#include "LocalClientFixture.h"

#include <unistd.h>

#include <chrono>
#include <thread>

#include "ClientHooksReset.h"
#include "app/ClientWiring.h"
#include "core/QApp.h"
#include "core/QMoveInfoMng.h"
#include "core/QTool.h"
#include "core/QUIPanel.h"
#include "core/QUISingleton.h"
#include "engine/Automation.h"
#include "engine/Files.h"
#include "engine/Scene.h"
#include "engine/ui/UI.h"
#include "login/LoginMng.h"
#include "login/LoginUICtr.h"
#include "net/NetSettings.h"
#include "net/QNetMng.h"
#include "map/MapGenTool.h"
#include "map/MapItemData.h"
#include "map/events/MapEventMoreUICtr.h"
#include "map/events/MapEventUICtr.h"
#include "net/QWaitSerUIMng.h"
#include "player/GamePlayerMng.h"
#include "run/DreamInfo.h"
#include "run/DreamMapMng.h"
#include "run/GameMng.h"
#include "run/RunFigures.h"
#include "runui/MapItemUICtr.h"
#include "runui/MapSelectUICtr.h"
#include "server/GameService.h"
#include "server/LocalServer.h"

namespace Velmora::Test {

void LocalClientFixture::SetUp() {
    EngineFixture::SetUp();
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id keeps test processes running side by side out of each other's folders; tests
    // of one suite in one process share the path, so it is emptied before use.
    state = std::filesystem::path(::testing::TempDir()) /
            (std::string(test ? test->test_suite_name() : "client") + "_" + std::to_string(::getpid()));
    std::filesystem::remove_all(state);
    std::filesystem::create_directories(state);
    if (serverAtSetUp_) {
        StartServer();
        // A failed ASSERT inside StartServer returns only from StartServer, so the failure has to
        // be checked here to stop the set-up.
        if (HasFatalFailure()) return;
    }
    Engine::Files::SetContentFolder(VELMORA_CONTENT_DIR);
    ResetClientHooks();
}

// Needs the state folder that SetUp creates. Afterwards server is non-null, which StartClient and
// Account rely on.
void LocalClientFixture::StartServer() {
    Server::ServerOptions options;
    options.contentDir = VELMORA_CONTENT_DIR;
    options.stateDir = state.string();
    // The client must sign with the same salt; StartClient copies this constant into NetSettings.
    options.signSalt = kSalt;
    options.passwordIterations = 1000;
    server = std::make_unique<Server::LocalServer>(options);
    ASSERT_TRUE(server->Start());
    // The callback holds this and writes requests_, so it takes the mutex that Received, Count and
    // ClearRequests also take.
    server->Service().SetRequestObserver([this](const std::string& name, const nlohmann::ordered_json& body) {
        std::lock_guard lock(mutex_);
        requests_.emplace_back(name, body);
    });
}

// The server is destroyed here rather than with the members: requests_ and mutex_ are declared
// after it, so they would be destroyed first while its observer could still use them.
void LocalClientFixture::TearDown() {
    QNetMng::Instance().ClearInfo();
    server.reset();
    ResetClientHooks();
    EngineFixture::TearDown();
    std::filesystem::remove_all(state);
}

// The address override, providers and salt are set before the first scene loads, so the start-up
// code already finds them. The server must be running, because its URL is read here.
void LocalClientFixture::StartClient() {
    QApp::SetHttpUrlOverride(server->BaseUrl());
    RegisterAppScenes();
    InstallProviders();
    NetSettings::Get().signSalt = kSalt;
    Engine::SceneManager::LoadScene("logo");
    AdvanceSeconds(1.6f);
    // The highest server id becomes 1 once the list with the local server has arrived.
    ASSERT_TRUE(FramesUntil([] { return LoginMng::Instance().GetMaxNewServerId() == 1; }));
}

void LocalClientFixture::LogInThroughTheScreens(const std::string& account, const std::string& password) {
    ASSERT_TRUE(Click("LoginUICtr/btnEnter"));
    ASSERT_TRUE(Type("ServerSelectUICtr/panel/InputUserName", account));
    ASSERT_TRUE(Type("ServerSelectUICtr/panel/InputPwd", password));
    ASSERT_TRUE(Click("ServerSelectUICtr/panel/btnServerSelect"));
    auto* select = dynamic_cast<ServerSelectUICtr*>(QUISingleton::Instance().GetUI(eABType::LoginPrefab, "ServerSelectUICtr"));
    // The first cell is indexed below, so an empty list has to stop the login here.
    ASSERT_TRUE(select && !select->listUI.empty());
    AdvanceSeconds(0.3f);
    // The cell is clicked by position, at the centre of its world rectangle: x 100 with width 200
    // gives 200.
    const Engine::Rect cell = Engine::WorldRect(select->listUI[0]->gameObject()->rectTransform());
    Engine::UiAutomation::ClickAt({cell.x + cell.width / 2.0f, cell.y + cell.height / 2.0f});
    EXPECT_EQ(Engine::UiAutomation::ReadText(Ui("ServerSelectUICtr/panel/btnServerSelect/texNowServerName")), "本地江湖");
    ASSERT_TRUE(Click("ServerSelectUICtr/panel/BtnLogin"));
}

// Gives false while no QApp object exists. The scene type alone is not enough, as homeOpen must
// also be set.
bool LocalClientFixture::InGame() const {
    auto* root = Engine::FindObjectOfType<QApp>();
    return root && root->GetCurSceneType() == eSceneType::Game && GameMng::Instance().homeOpen;
}

void LocalClientFixture::StartAndEnterTheGame() {
    StartClient();
    // Fatal failures in a called helper do not end the caller, so each step is checked before the
    // next one runs.
    ASSERT_FALSE(HasFatalFailure());
    LogInThroughTheScreens("sample", "sample-pw");
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(FramesUntil([this] { return InGame(); }));
}

// Works in stages, each waiting for what the next one needs: the Dream scene with floor data, then
// the map screen or the talk, then the map screen with no wait overlay. Expects the client to be
// in the Game scene already.
void LocalClientFixture::EnterRun(std::int64_t seed) {
    auto& mng = DreamMapMng::Instance();
    // The run's seed comes from the clock; a fixed one gives the same floors every time.
    DreamMapHooks().ClockTicks = [seed] { return seed; };
    // The area's stage the player stands at: no floor to pick (the Game view has no floor picker).
    auto request = std::make_shared<IDreamData>(1, 1, 0, 1, nullptr, false, 1);
    request->progress = GamePlayerMng::Instance().GetDreamlandProgress(1);
    GameMng::Instance().WantStartDream(request);
    ASSERT_TRUE(FramesUntil([&mng] {
        auto* root = Engine::FindObjectOfType<QApp>();
        // The tool is tested for null before its map is read, since early frames may come before
        // it exists.
        return root && root->GetCurSceneType() == eSceneType::Dream && mng.OnDreaming() && mng.GenTool() &&
               !mng.GenTool()->DicMapInfo().Empty() && !mng.playingNode;
    })) << "the run's first floor; dreaming " << mng.OnDreaming() << " tool " << (mng.GenTool() != nullptr) << " playing "
        << mng.playingNode << "\n" << LastLines();
    // The server's answers to the entry come in over the wire in their own time: the floor reply rebuilds
    // the floor's nodes, and only then does the map screen open. A new run starts with the companions'
    // talk: the person reads it and goes along.
    ASSERT_TRUE(FramesUntil([] {
        return MapSelectUICtr::IsShowing() || dynamic_cast<MapGuideHuoBanUICtr*>(TopEventPanel()) != nullptr;
    }, 60)) << "the map screen or the companions' talk\n" << LastLines();
    // The talk is optional: when the map screen came up directly with no such panel on top, this
    // block is skipped.
    if (auto* talk = dynamic_cast<MapGuideHuoBanUICtr*>(TopEventPanel())) {
        AdvanceSeconds(3.0f);
        ASSERT_TRUE(Engine::UiAutomation::Click(PathOf(talk->GetGo("btnOne"))));
    }
    ASSERT_TRUE(FramesUntil([] { return MapSelectUICtr::IsShowing() && !QWaitSerUIMng::Instance().IsShown(); }, 60))
        << "the map screen\n" << LastLines();
    AdvanceSeconds(1.0f);
    // The second just played may have started another request or node, so both conditions are
    // checked again before the test takes over.
    ASSERT_TRUE(FramesUntil([&mng] { return !QWaitSerUIMng::Instance().IsShown() && !mng.playingNode; }));
}

// Gives an empty list when there is no generator tool. The kind test runs last, only on valid
// nodes that have event data in the Opened state.
std::vector<std::shared_ptr<MapItemData>> LocalClientFixture::OpenNodes(const std::function<bool(eMapEventType)>& kind) {
    std::vector<std::shared_ptr<MapItemData>> out;
    MapGenTool* tool = DreamMapMng::Instance().GenTool();
    if (!tool) return out;
    for (const auto& [pos, node] : tool->DicMapInfo())
        if (node->Valid && node->EventData && node->EventData->State == eMapEventState::Opened && kind(node->EventData->Type))
            out.push_back(node);
    return out;
}

void LocalClientFixture::ClickNode(const std::shared_ptr<MapItemData>& node) {
    MapSelectUICtr* map = MapSelectUICtr::Get();
    ASSERT_TRUE(map && MapSelectUICtr::IsShowing());
    MapItemUICtr* view = map->GetItemUIByPos(node->Pos);
    ASSERT_TRUE(view);
    // Compares pointers, not contents: a view still holding a node from before a floor rebuild
    // fails here.
    ASSERT_EQ(view->data, node) << "the map screen shows the floor's own node";
    AdvanceSeconds(0.3f);
    // The event icon is preferred when it is visible; otherwise the figure's object is used, and
    // with neither the target is null and the next check fails.
    Engine::GameObject* target = view->btnEventIcon && view->btnEventIcon->gameObject()->activeInHierarchy()
                                     ? view->btnEventIcon->gameObject()
                                     : view->ctr ? view->ctr->gameObject() : nullptr;
    ASSERT_TRUE(target) << "node " << node->Pos.ToString() << " shows nothing to tap";
    ASSERT_TRUE(Engine::UiAutomation::Click(PathOf(target)));
}

MapEventUICtr* LocalClientFixture::TopEventPanel() {
    return dynamic_cast<MapEventUICtr*>(QUISingleton::Instance().GetCurTopPanel());
}

std::string LocalClientFixture::LastLines() const {
    const auto lines = log.Texts();
    std::string out;
    // Starts 40 lines from the end: 100 lines begin at index 60, while 12 lines begin at 0. The
    // size comparison keeps the unsigned subtraction from wrapping.
    for (size_t i = lines.size() > 40 ? lines.size() - 40 : 0; i < lines.size(); ++i) out += lines[i] + "\n";
    return out;
}

bool LocalClientFixture::Click(const std::string& path) {
    AdvanceSeconds(0.3f);
    return Engine::UiAutomation::Click(Ui(path));
}

bool LocalClientFixture::Type(const std::string& path, const std::string& text) {
    AdvanceSeconds(0.3f);
    return Engine::UiAutomation::Type(Ui(path), text);
}

// Walks from the object up to the root, putting each parent's name in front, so a button under
// panel under main gives main/panel/button. Null gives an empty string.
std::string LocalClientFixture::PathOf(const Engine::GameObject* go) {
    std::string path;
    for (const Engine::Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
        path = t->gameObject()->name() + (path.empty() ? "" : "/" + path);
    return path;
}

// Returns false without clicking when the panel is null or the object is absent or inactive. When
// something covers it, a failure is recorded and the click is still sent, but the result is false.
bool LocalClientFixture::Press(QUIPanel* panel, const std::string& name) {
    Engine::GameObject* go = panel ? panel->GetGo(name) : nullptr;
    if (!go || !go->activeInHierarchy()) return false;
    AdvanceSeconds(0.3f);
    const Engine::Rect r = Engine::WorldRect(go->rectTransform());
    const Engine::Vector2 at{r.x + r.width / 2.0f, r.y + r.height / 2.0f};
    Engine::GameObject* top = Engine::EventSystem::RaycastTop(at);
    // A hit on a child, such as the button's label, counts as a hit on the button.
    const bool hit = top && top->transform()->IsChildOf(go->transform());
    if (!hit) ADD_FAILURE() << name << " is covered by " << PathOf(top);
    Engine::UiAutomation::ClickAt(at);
    return hit;
}

// Looks first at messages still queued, then at active toast items under the guide root, so a
// toast is found in either state.
bool LocalClientFixture::Toasted(const std::string& text) {
    for (const auto& t : QMoveInfoMng::Instance().queNomralInfo)
        if (t == text) return true;
    if (auto* guide = QTool::GetGuideUIRoot())
        for (auto* child : guide->children())
            if (child->name() == "normalMoveItem" && child->gameObject()->activeSelf())
                if (auto* t = child->Find("TexInfo"))
                    if (t->gameObject()->GetComponent<Engine::Text>()->text() == text) return true;
    return false;
}

// Returns a copy, so the caller can use the body after the lock is released.
std::optional<nlohmann::ordered_json> LocalClientFixture::Received(const std::string& name) {
    std::lock_guard lock(mutex_);
    for (const auto& [n, b] : requests_)
        if (n == name) return b;
    return std::nullopt;
}

std::size_t LocalClientFixture::Count(const std::string& name) {
    std::lock_guard lock(mutex_);
    std::size_t n = 0;
    for (const auto& r : requests_) n += r.first == name ? 1 : 0;
    return n;
}

// Makes later Received and Count calls see only requests that arrive from now on.
void LocalClientFixture::ClearRequests() {
    std::lock_guard lock(mutex_);
    requests_.clear();
}

nlohmann::ordered_json LocalClientFixture::Account(const std::string& name) {
    auto opened = server->Service().OpenAccount(name);
    // An account without state becomes a default JSON value, which is null.
    return opened.state ? *opened.state : nlohmann::ordered_json();
}

// Milliseconds on the steady clock, so changes to the system time do not shorten or stretch a
// wait. Past reads the same clock in the same unit.
long long LocalClientFixture::Deadline(int seconds) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               (std::chrono::steady_clock::now() + std::chrono::seconds(seconds)).time_since_epoch())
        .count();
}

bool LocalClientFixture::Past(long long deadline) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
               .count() > deadline;
}

// The short sleep gives other threads time to move socket data; without it the loop would spin
// through frames while a reply is on its way.
void LocalClientFixture::StepAndYield() {
    Step(1);
    std::this_thread::sleep_for(std::chrono::microseconds(200));
}

}  // namespace Velmora::Test
