#pragma once
// Recording doubles of the app core's neighbours: the loading screen, the downloader and the scene
// controllers, with one log of what the core asked, in order ("LoadingMng.Init", "RequireInfo ...").
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/AppServices.h"
#include "core/QApp.h"

namespace Velmora::Test {

// What the core asked of its neighbours, in order ("RequireInfo GetServerTimeReq", "StartLoading", ...).
struct Calls {
    std::vector<std::string> lines;
    std::vector<nlohmann::ordered_json> bodies;  // the request bodies, null for none
    std::vector<std::pair<std::string, std::function<void(const NetBody&)>>> handlers;
    int count(const std::string& line) const {
        int n = 0;
        for (const auto& l : lines) n += l == line;
        return n;
    }
    // Delivers a reply to every handler registered under its name.
    void Deliver(const std::string& name, const nlohmann::ordered_json& reply) const {
        for (const auto& [n, h] : handlers)
            if (n == name) h(reply);
    }
};

class RecordingLoading : public ILoadingMng {
public:
    explicit RecordingLoading(Calls& c) : calls(c) {}
    void Init() override { calls.lines.push_back("LoadingMng.Init"); }
    void StartLoading(bool reset, int kind, int id) override {
        calls.lines.push_back("LoadingMng.StartLoading " + std::to_string(reset) + " " + std::to_string(kind) + " " +
                              std::to_string(id));
    }
    void UpdateProgress(float, const std::string&) override {}
    Calls& calls;
};

// Records StartDown; finishes at once unless held, then by Finish().
class RecordingDownload : public IQDownHelp {
public:
    explicit RecordingDownload(Calls& c) : calls(c) {}
    void StartDown(std::function<void()> onDone) override {
        calls.lines.push_back("QDownHelp.StartDown");
        pending = std::move(onDone);
        if (!hold) Finish();
    }
    void Finish() {
        auto done = std::move(pending);
        pending = nullptr;
        if (done) done();
    }
    bool hold = false;
    std::function<void()> pending;
    Calls& calls;
};

class RecordingSceneCtr : public ISceneCtr {
public:
    RecordingSceneCtr(Calls& c, std::string n) : calls(c), name(std::move(n)) {}
    void Enter(SceneDataPtr data) override {
        calls.lines.push_back(name + ".Enter " + EnumText(QApp::Instance().GetCurSceneType()));
        lastData = std::move(data);
    }
    void Exit() override { calls.lines.push_back(name + ".Exit"); }
    Calls& calls;
    std::string name;
    SceneDataPtr lastData;
};

}  // namespace Velmora::Test
