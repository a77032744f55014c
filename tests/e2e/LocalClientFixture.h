#pragma once
// The client as main() starts it with --server, against the local game server in this process, driven
// through UI automation: the fixture of the whole-client tests that play the screens.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/EngineFixture.h"

namespace Engine {
class GameObject;
}

namespace Velmora {
class MapEventUICtr;
class MapItemData;
class QUIPanel;
enum class eMapEventType : int;
}

namespace Velmora::Server {
class LocalServer;
}

namespace Velmora::Test {

class LocalClientFixture : public EngineFixture {
protected:
    static constexpr const char* kSalt = "Lc4#sv";

    // A test that writes the server's state first (an account seeded before start-up) clears this in its
    // constructor and calls StartServer itself.
    explicit LocalClientFixture(bool serverAtSetUp = true) : serverAtSetUp_(serverAtSetUp) {}

    void SetUp() override;
    void TearDown() override;

    // The local server over the state folder, recording every request it is sent.
    void StartServer();

    // The app's scenes and providers, the server list fetched, up to the login window.
    void StartClient();
    // Enter, account and password, the server from the list, login.
    void LogInThroughTheScreens(const std::string& account, const std::string& password);
    // In the Game scene with the home screen opened.
    bool InGame() const;
    // The client started and logged in through its screens as the sample account, on the home screen.
    void StartAndEnterTheGame();
    // A normal run of the first area entered through the Game scene's gate with a fixed seed, the
    // companions' talk answered, up to the run's first floor on the map screen with nothing pending.
    void EnterRun(std::int64_t seed = 638000000000000000);
    // The open nodes of the floor whose event is of a kind, in the floor's order.
    static std::vector<std::shared_ptr<MapItemData>> OpenNodes(const std::function<bool(eMapEventType)>& kind);
    // Taps a node on the map screen: its icon, or its standing figure.
    void ClickNode(const std::shared_ptr<MapItemData>& node);
    static MapEventUICtr* TopEventPanel();
    // The last lines of the client's log (for failure messages).
    std::string LastLines() const;

    // Steps frames until `pred` holds; false after `seconds` (else `waitSeconds`) of wall time (replies come
    // over real sockets).
    template <class Pred>
    bool FramesUntil(Pred pred, int seconds = 0) {
        const auto end = Deadline(seconds > 0 ? seconds : waitSeconds);
        while (!pred()) {
            if (Past(end)) return false;
            StepAndYield();
        }
        return true;
    }

    static std::string Ui(const std::string& path) { return "main/UICanvas/UIParent/" + path; }
    // A press after the short pause a person takes, on a path under the UI root.
    bool Click(const std::string& path);
    bool Type(const std::string& path, const std::string& text);

    // The path of an object for UI automation.
    static std::string PathOf(const Engine::GameObject* go);
    // Presses the visible object of that name under a panel where a person sees it, as a person does; a
    // failure names what covers it.
    bool Press(QUIPanel* panel, const std::string& name);
    // A toast of that text queued or on screen.
    static bool Toasted(const std::string& text);

    // The account as the server keeps it (null when it has none).
    nlohmann::ordered_json Account(const std::string& name);

    // The first request of that name the server received since the last ClearRequests.
    std::optional<nlohmann::ordered_json> Received(const std::string& name);
    bool WaitReceived(const std::string& name) {
        return FramesUntil([&] { return Received(name).has_value(); });
    }
    std::size_t Count(const std::string& name);
    void ClearRequests();

    std::filesystem::path state;
    std::unique_ptr<Server::LocalServer> server;
    // A whole run takes longer to answer than a login.
    int waitSeconds = 20;

private:
    const bool serverAtSetUp_;
    std::mutex mutex_;
    std::vector<std::pair<std::string, nlohmann::ordered_json>> requests_;
    static long long Deadline(int seconds);
    static bool Past(long long deadline);
    void StepAndYield();
};

}  // namespace Velmora::Test
