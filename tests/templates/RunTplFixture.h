#pragma once
// Loads hand-made files of the enemy, map, item, weapon and run tables (with the hero and card tables
// they read) for one test, with fresh hooks and a scripted random source.
#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Log.h"
#include "templates/TplNpc.h"
#include "templates/TplRegister.h"
#include "templates/TplRunServices.h"
#include "templates/TplServices.h"
#include "templates/TplTool.h"

namespace Velmora::Test {

class RunTplFixture : public ::testing::Test {
protected:
    void SetUp() override { Fresh(); }
    void TearDown() override { Fresh(); }

    static void Fresh() {
        TplTool::ResetInstance();
        ResetTplServices();
        ResetTplRunServices();
        TplNpcModel::ResetIndex();
        TplNpcSkillDesc::ResetIndex();
        TplNpcCardsDesc::ResetIndex();
    }

    // files: file name after "tpl_" -> JSON text; kinds without a file stay empty.
    void Load(const std::map<std::string, std::string>& files) {
        RegisterTplRowsCore(factory);
        RegisterTplRowsRun(factory);
        auto source = std::make_shared<TplMemoryTextSource>();
        for (const auto& [name, text] : files) source->Set("tpl_" + name, text);
        TplTool& tool = TplTool::Instance();
        tool.SetTextSource(source);
        tool.SetFactory(&factory);
        bool done = false;
        Engine::LogCapture capture;
        tool.StartLoading(nullptr, [&done] { done = true; });
        for (int i = 0; i < 500 && !done; ++i) tool.Update();
        ASSERT_TRUE(done);
        for (const auto& line : capture.Lines())
            if (line.level == Engine::LogLevel::Error && line.text.find("tpl_") == std::string::npos)
                ADD_FAILURE() << "load error: " << line.text;
    }

    // Scripted draws: each RandomRange(a, b) takes the next value and records (a, b).
    void ScriptRandom(std::vector<int> values) {
        draws = std::make_shared<std::deque<int>>(values.begin(), values.end());
        asked = std::make_shared<std::vector<std::pair<int, int>>>();
        auto d = draws;
        auto a = asked;
        TplRunHooks().RandomRange = [d, a](int lo, int hi) {
            a->emplace_back(lo, hi);
            if (d->empty()) {
                ADD_FAILURE() << "unscripted draw";
                return lo;
            }
            int v = d->front();
            d->pop_front();
            return v;
        };
    }

    // A run with that difficulty (and floor) is loaded.
    static void SetRun(float diff, int floor = 1) {
        TplRunHooks().Info = [diff, floor] { return std::optional<TplRunInfo>(TplRunInfo{diff, floor}); };
    }

    TplRowFactory factory;
    std::shared_ptr<std::deque<int>> draws;
    std::shared_ptr<std::vector<std::pair<int, int>>> asked;
};

}  // namespace Velmora::Test
