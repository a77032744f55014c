#pragma once
// Test kit of the map folder: a fresh engine world with the map fixture tables loaded, the map
// managers set up, neutral run hooks, and a scripted seeded generator.
#include <gtest/gtest.h>

#include <deque>
#include <ostream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/SeededRandom.h"
#include "engine/Log.h"
#include "map/MapEventGenMng.h"
#include "map/MapGenTool.h"
#include "map/MapServices.h"
#include "support/EngineFixture.h"
#include "templates/TplFixtures.h"
#include "templates/TplRunServices.h"
#include "templates/TplServices.h"
#include "templates/TplSideModes.h"
#include "templates/TplTool.h"

namespace Velmora {
// Readable values in test failures.
inline void PrintTo(eMapEventType t, std::ostream* os) { *os << MapEventTypeText(t); }
inline void PrintTo(eMapEventState s, std::ostream* os) { *os << MapEventStateName(s); }
inline void PrintTo(eMapDir d, std::ostream* os) { *os << MapDirName(d); }
inline void PrintTo(const MapItemPos& p, std::ostream* os) { *os << p.ToString(); }
}  // namespace Velmora

namespace Velmora::Test {

// Loads tpl_*.json of a folder through the template loader.
inline bool LoadTemplateFolder(const std::string& folder) {
    TplTool::ResetInstance();
    return RunTplLoading(std::make_shared<TplFolderTextSource>(folder), nullptr, 1000);
}

inline std::string MapFixtureDir() { return std::string(VELMORA_FIXTURES_DIR) + "/map"; }

// A seeded generator whose integer and double draws come from queues; every call is recorded.
class ScriptedSeeded : public SeededRandom {
public:
    ScriptedSeeded() : SeededRandom(0) {}
    ScriptedSeeded& Ints(std::initializer_list<int> v) {
        ints.insert(ints.end(), v);
        return *this;
    }
    ScriptedSeeded& Ints(const std::vector<int>& v) {
        ints.insert(ints.end(), v.begin(), v.end());
        return *this;
    }
    ScriptedSeeded& Doubles(std::initializer_list<double> v) {
        doubles.insert(doubles.end(), v);
        return *this;
    }
    int Next(int a, int b) override {
        calls.push_back("Next(" + std::to_string(a) + "," + std::to_string(b) + ")");
        int v = a;
        if (!ints.empty()) {
            v = ints.front();
            ints.pop_front();
        }
        EXPECT_TRUE(v >= a && (v < b || a == b)) << "scripted " << v << " outside [" << a << "," << b << ")";
        return v;
    }
    int Next(int b) override { return Next(0, b); }
    double NextDouble() override {
        calls.push_back("NextDouble");
        double v = 0.0;
        if (!doubles.empty()) {
            v = doubles.front();
            doubles.pop_front();
        }
        return v;
    }
    std::deque<int> ints;
    std::deque<double> doubles;
    std::vector<std::string> calls;
};

class MapFixture : public EngineFixture {
protected:
    void SetUp() override { SetUpFrom(MapFixtureDir()); }
    // The map world over the tables of `folder`; with `quiet`, their loading must log no warning.
    void SetUpFrom(const std::string& folder, bool quiet = false) {
        EngineFixture::SetUp();
        ResetMapServices();
        ResetTplServices();
        ResetTplRunServices();
        ::TplConquest::ResetIndex();
        ASSERT_TRUE(LoadTemplateFolder(folder));
        if (quiet) {
            ASSERT_TRUE(log.Texts(Engine::LogLevel::Warning).empty());
        }
        MapEventLoadMng::Instance().Init();
        MapEventGenMng::Instance().Init();
        log.Clear();
    }
    void TearDown() override {
        ResetMapServices();
        ::TplConquest::ResetIndex();
        TplTool::ResetInstance();
        EngineFixture::TearDown();
    }

    static std::shared_ptr<MapRunInfo> Run(int dreamland, int floor, std::int64_t runSeed) {
        return std::make_shared<MapRunInfo>(dreamland, floor, runSeed);
    }
    // Makes the generator the run controller's current one, with the run's floor seed.
    static void Current(MapGenTool& tool, std::int64_t floorSeed) {
        MapHooks().CurrentMapTool = [&tool] { return &tool; };
        MapHooks().CurrentFloorSeed = [floorSeed] { return floorSeed; };
    }
    std::vector<std::string> Errors() const { return log.Texts(Engine::LogLevel::Error); }
};

}  // namespace Velmora::Test
