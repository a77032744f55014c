/*
 * Builds a fresh run-scene world for a test and records what the run controller sends out of it.
 * SetUp copies the shared JSON tables into a folder of this process, writes some over, loads them,
 * resets the hook sets and then installs recording hooks, so requests, reply handlers and scene
 * changes land in the fixture's vectors. Tests drive the controller through EnterNormalRun and
 * Reply and read the requests back with Last and Count. TearDown detaches the singletons and
 * resets the hooks, because both outlive the fixture the hooks point to.
 */
#pragma once
// A run-scene world per test: the map tables plus affix, bless and stage rows, a player record, the
// message layer and the loading screen recorded, and the run controller's neutral view.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/AppServices.h"
#include "map/MapTestKit.h"
#include "player/GamePlayerMng.h"
#include "player/PlayerJson.h"
#include "player/PlayerServices.h"
#include "run/DreamMapMng.h"
#include "run/DreamPlayerMng.h"
#include "run/GameMng.h"
#include "run/RunServices.h"

namespace Velmora::Test {

// Keeps the progress shown as a list in which neighbours differ: a start with reset followed by 0,
// 0.5, 0.5 and 1 leaves {0, 0.5, 1}. A start with reset appends 0 without that check.
class RecordingLoadingScreen : public ILoadingMng {
public:
    void Init() override {}
    void StartLoading(bool reset, int, int) override {
        if (reset) values.push_back(0.0f);
    }
    void UpdateProgress(float value, const std::string&) override {
        if (values.empty() || values.back() != value) values.push_back(value);
    }
    std::vector<float> values;
};

class RunCtlFixture : public MapFixture {
protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        // The process id keeps test processes running side by side out of each other's folder;
        // tests within one process share the path, which is why it is emptied first.
        folder_ = fs::path(::testing::TempDir()) / ("runctl_" + std::to_string(::getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        for (const auto& e : fs::directory_iterator(MapFixtureDir()))
            if (e.path().extension() == ".json") fs::copy_file(e.path(), folder_ / e.path().filename());
        Write("tpl_map_affix.json", R"([
            {"id": 3, "desc": "敌人攻击+X", "type": 1, "isBuff": 0, "value": 0.3},
            {"id": 7, "desc": "七X", "type": 1, "isBuff": 0, "value": 7},
            {"id": 9, "desc": "九X", "type": 1, "isBuff": 0, "value": 9},
            {"id": 25, "desc": "不回血", "type": 2, "isBuff": 0, "value": 1}])");
        Write("tpl_bless.json", R"([
            {"id": 1001, "desc": "a", "values": [5, 10, 15], "skillId1": 0},
            {"id": 1002, "desc": "b", "values": [8], "skillId1": 0},
            {"id": 3001, "desc": "c", "values": [1], "skillId1": 77, "skillId2": 78},
            {"id": 3002, "desc": "d", "values": [1], "skillId1": 79}])");
        Write("tpl_dreamland_progress.json", R"([
            {"id": 1, "dreamlandId": 1, "progress": 0, "name": "s0", "star": 1, "floor": 2, "ap": 3},
            {"id": 2, "dreamlandId": 1, "progress": 1, "name": "s1", "star": 1, "floor": 3, "ap": 4}])");
        // Runs after the default rows are written and before SetUpFrom reads the folder, so a
        // derived fixture's file of the same name wins.
        WriteTables();
        SetUpFrom(folder_.string());
        ResetAppServices();
        ResetRunServices();
        ResetDreamMapServices();
        ResetGameMngServices();
        loading = std::make_shared<RecordingLoadingScreen>();
        AppHooks().loading = loading;
        // A request without a body is recorded as an empty object. This hook and Send below share
        // one list, so the order across both routes is kept.
        AppHooks().RequireInfo = [this](const std::string& name, const NetBody* body, bool) {
            sent.emplace_back(name, body ? *body : NetBody::object());
        };
        RunHooks().Send = [this](const std::string& name, const Json::Value& body) { sent.emplace_back(name, body); };
        AppHooks().OpEvent = [this](const std::string& name, std::function<void(const NetBody&)> h, bool) {
            handlers.emplace_back(name, std::move(h));
        };
        RunHooks().GuideProgress = [] { return 5; };  // past the main guide
        // A fixed clock makes whatever is derived from the ticks repeat from run to run.
        DreamMapHooks().ClockTicks = [] { return std::int64_t{638000000000000000}; };
        DreamMapHooks().EnterScene = [this](eSceneType t, SceneDataPtr d) { scenes.emplace_back(t, std::move(d)); };
        GamePlayerMng::Instance().Init(Player(R"({"Id": "p1", "Name": "少侠", "Ap": {"Num": 10},
            "Teams": [{"Index": 0, "HeroIds": [], "WeaponIds": []}],
            "Dreamlands": {"1": {"Progress": 0}}, "ServerConfig": {}})"));
        // Comes after the OpEvent hook is in place, so handlers registered from here on are found
        // by Reply.
        Mng().Init();
    }
    void TearDown() override {
        Mng().SetView(nullptr);
        Mng().ClearInfo();
        DreamPlayerMng::Instance().SetMapRun(nullptr);
        ResetAppServices();
        ResetRunServices();
        ResetDreamMapServices();
        ResetGameMngServices();
        MapFixture::TearDown();
        std::filesystem::remove_all(folder_);
    }
    void Write(const std::string& name, const std::string& text) { std::ofstream(folder_ / name) << text; }
    // A fixture's own tables, written over the shared ones before they are loaded.
    virtual void WriteTables() {}
    static std::shared_ptr<JsonPlayerModel> Player(const std::string& json) {
        auto p = std::make_shared<JsonPlayerModel>();
        // EXPECT rather than ASSERT, because a function that returns a value cannot use ASSERT; on
        // bad JSON the test fails but still gets a record.
        EXPECT_TRUE(Json::ReadRecordText(json, *p)) << json;
        return p;
    }
    static DreamMapMng& Mng() { return DreamMapMng::Instance(); }
    static GamePlayerMng& Gp() { return GamePlayerMng::Instance(); }

    // The last request of a name.
    const Json::Value* Last(const std::string& name) const {
        // Searches from the newest request back. The pointer leads into sent, so it holds only
        // until another request is appended.
        for (auto it = sent.rbegin(); it != sent.rend(); ++it)
            if (it->first == name) return &it->second;
        return nullptr;
    }
    int Count(const std::string& name) const {
        int n = 0;
        for (const auto& [k, v] : sent) n += k == name;
        return n;
    }
    // Delivers a reply to the handlers registered for it.
    void Reply(const std::string& name, const Json::Value& body) {
        for (auto& [n, h] : handlers)
            if (n == name) h(body);
    }
    // A normal run of area 1 entered and answered: the server hands back the map half it was sent.
    void EnterNormalRun(int type = 1) {
        auto req = std::make_shared<IDreamData>(type, 1, 0, 1, nullptr, false, 1);
        Mng().Enter(req);
        const Json::Value* enter = Last("EnterDreamlandReq");
        // A failed ASSERT leaves this helper, not the test that called it.
        ASSERT_TRUE(enter);
        // DreamInfo is copied into the reply before a handler runs, so a request sent by a handler
        // cannot disturb it.
        Reply("InitDreamlandFloorRes", {{"DreamInfo", (*enter)["DreamInfo"]}});
        ASSERT_TRUE(Mng().OnDreaming());
        DreamPlayerMng::Instance().playerData->baseInfo.UserHp = 100;
    }

    std::filesystem::path folder_;
    std::shared_ptr<RecordingLoadingScreen> loading;
    std::vector<std::pair<std::string, Json::Value>> sent;
    std::vector<std::pair<std::string, std::function<void(const NetBody&)>>> handlers;
    std::vector<std::pair<eSceneType, SceneDataPtr>> scenes;
};

}  // namespace Velmora::Test
