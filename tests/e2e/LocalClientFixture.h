#pragma once
// The client as main() starts it with --server, against the local game server in this process, driven
// through UI automation: the fixture of the whole-client tests that play the screens.
#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "support/EngineFixture.h"

namespace Velmora::Server {
class LocalServer;
}

namespace Velmora::Test {

class LocalClientFixture : public EngineFixture {
protected:
    static constexpr const char* kSalt = "Lc4#sv";

    void SetUp() override;
    void TearDown() override;

    // The app's scenes and providers, the server list fetched, up to the login window.
    void StartClient();
    // Enter, account and password, the server from the list, login.
    void LogInThroughTheScreens(const std::string& account, const std::string& password);
    // In the Game scene with the home screen opened.
    bool InGame() const;

    // Steps frames until `pred` holds; false after `seconds` of wall time (replies come over real sockets).
    template <class Pred>
    bool FramesUntil(Pred pred, int seconds = 20) {
        const auto end = Deadline(seconds);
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

    // The account as the server keeps it (null when it has none).
    nlohmann::ordered_json Account(const std::string& name);

    std::filesystem::path state;
    std::unique_ptr<Server::LocalServer> server;

private:
    static long long Deadline(int seconds);
    static bool Past(long long deadline);
    void StepAndYield();
};

}  // namespace Velmora::Test
