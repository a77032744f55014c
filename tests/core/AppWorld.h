/*
 * Fills the hooks returned by AppHooks() with recorders, so that a test can read back what the
 * core asked of its neighbours. SetUp fixes the screen, components, content folder, configuration
 * and clock before it sets the hooks; the scene itself appears when a test calls BuildMain. The
 * hook lambdas write into the one calls object that the doubles are also built with, so there is a
 * single place to look.
 */
#pragma once
// The app core's test world: the scene "main" built from the shipped content (without starting the
// client unless asked), a 1280 x 720 screen, and recording doubles of the neighbours the core calls.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/AppServices.h"
#include "core/Config.h"
#include "core/QApp.h"
#include "engine/App.h"
#include "engine/Assets.h"
#include "engine/Files.h"
#include "engine/Template.h"
#include "CoreWorld.h"
#include "support/AppDoubles.h"

namespace Velmora::CoreTest {

using Test::Calls;
using Test::RecordingDownload;
using Test::RecordingLoading;
using Test::RecordingSceneCtr;

class AppWorld : public CoreWorld {
protected:
    void SetUp() override {
        CoreWorld::SetUp();
        Engine::Screen::SetSize(1280, 720);
        RegisterCoreComponents();
        Engine::Files::SetContentFolder(VELMORA_CONTENT_DIR);
        Config::SetForTests(*Config::Parse(R"({"GameTypeStr": "ZhengShi", "RegionTypeStr": "CN"})"));
        QApp::ResetShared();
        QApp::deviceClock = [] { return std::int64_t{1700000000}; };
        auto& s = AppHooks();
        loading = std::make_shared<RecordingLoading>(calls);
        download = std::make_shared<RecordingDownload>(calls);
        s.loading = loading;
        s.downHelp = download;
        // A null body is stored as a JSON null, so bodies gains one entry per request. Other hooks
        // also write to lines, so the indexes of the two lists need not match.
        s.RequireInfo = [this](const std::string& name, const NetBody* body, bool wait) {
            calls.lines.push_back("RequireInfo " + name + (wait ? " wait" : ""));
            calls.bodies.push_back(body ? *body : nlohmann::ordered_json());
        };
        // The handler is kept and not run, so a test can deliver a body itself by calling it.
        s.OpEvent = [this](const std::string& name, std::function<void(const NetBody&)> h, bool) {
            calls.handlers.emplace_back(name, std::move(h));
        };
        s.RobotMngInit = [this] { calls.lines.push_back("RobotMng.Init"); };
        s.SdkInit = [this] { calls.lines.push_back("QSDKManager.Init"); };
        // Types 1 to 6 sit at index 0 to 5, so type 3 is ctrs[2]; the hook below answers null
        // outside that range.
        for (int i = 1; i <= 6; ++i)
            ctrs.push_back(std::make_unique<RecordingSceneCtr>(calls, std::string(SceneCtrName(static_cast<eSceneType>(i)))));
        s.SceneCtr = [this](eSceneType t) -> ISceneCtr* {
            const int i = static_cast<int>(t);
            return i >= 1 && i <= 6 ? ctrs[static_cast<size_t>(i - 1)].get() : nullptr;
        };
    }
    void TearDown() override {
        QApp::ResetShared();
        CoreWorld::TearDown();
    }

    // Builds the scene "main" from the shipped template; with start false QApp does not run the chain.
    void BuildMain(bool start = false) {
        QApp::startOnAwake = start;
        auto tpl = Engine::Resources::Load<Engine::ObjectTemplate>("Scenes/main");
        ASSERT_TRUE(tpl);
        Engine::Instantiate(*tpl, nullptr, false);
        QApp::startOnAwake = true;
    }
    QApp& app() { return QApp::Instance(); }
    // Requires a type from 1 to 6, as there is no range check here, unlike in the SceneCtr hook.
    RecordingSceneCtr& ctr(eSceneType t) { return *ctrs[static_cast<size_t>(static_cast<int>(t) - 1)]; }

    // Declared before ctrs, so it is destroyed after the scene doubles that were built with it.
    Calls calls;
    std::shared_ptr<RecordingLoading> loading;
    std::shared_ptr<RecordingDownload> download;
    std::vector<std::unique_ptr<RecordingSceneCtr>> ctrs;
};

}  // namespace Velmora::CoreTest
