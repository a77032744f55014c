#pragma once
// Loads hand-made files of the enemy, map, item, weapon and run tables (with the hero and card tables
// they read) for one test, with fresh hooks and a scripted random source.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Log.h"
#include "engine/Random.h"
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
        Engine::Random::Reset();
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

    // Scripted draws of the engine's random source (int draws only).
    void ScriptRandom(const std::vector<int>& values) {
        scripted = std::make_shared<Engine::ScriptedRandom>();
        for (int v : values) scripted->QueueInt(v);
        Engine::Random::SetSource(scripted);
    }
    // The [a, b) of every int draw so far.
    std::vector<std::pair<int, int>> Asked() const {
        std::vector<std::pair<int, int>> out;
        for (const auto& c : scripted->Calls())
            if (c.kind == Engine::ScriptedRandom::Call::Kind::Int)
                out.emplace_back(static_cast<int>(c.a), static_cast<int>(c.b));
        return out;
    }

    // A run with that difficulty (and floor) is loaded.
    static void SetRun(float diff, int floor = 1) {
        TplRunHooks().Info = [diff, floor] { return std::optional<TplRunInfo>(TplRunInfo{diff, floor}); };
    }

    TplRowFactory factory;
    std::shared_ptr<Engine::ScriptedRandom> scripted;
};

}  // namespace Velmora::Test
