#pragma once
// Loading template tables for a test through the real loader and row classes: inline JSON by kind
// (CoreTplFixture), hand-made files by name (RunTplFixture, SideTplFixture) or the shipped content/
// sample (RunTplLoading with a folder source).
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Log.h"
#include "engine/Random.h"
#include "templates/TplNpc.h"
#include "templates/TplRegister.h"
#include "templates/TplRunServices.h"
#include "templates/TplSect.h"
#include "templates/TplServices.h"
#include "templates/TplSideModes.h"
#include "templates/TplSideServices.h"
#include "templates/TplTool.h"

namespace Velmora::Test {

// Drops the registry, every hook set, the row indexes built on first use and a scripted random source.
inline void FreshTplState() {
    TplTool::ResetInstance();
    ResetTplServices();
    ResetTplRunServices();
    ResetTplSideServices();
    TplNpcModel::ResetIndex();
    TplNpcSkillDesc::ResetIndex();
    TplNpcCardsDesc::ResetIndex();
    TplSectTreasure1::ResetIndex();
    TplSectTreasure2::ResetIndex();
    TplSectLevel::ResetIndex();
    ::TplConquest::ResetIndex();
    Engine::Random::Reset();
}

// Runs a loading of every registered kind from `source` (rows from `factory`; nullptr: the default
// rows) for at most `maxUpdates` frames; true when it finished. With `lines`, the log lines written
// meanwhile are captured there.
inline bool RunTplLoading(std::shared_ptr<ITplTextSource> source, const TplRowFactory* factory, int maxUpdates,
                          std::function<void(float)> progress = nullptr,
                          std::vector<Engine::LogLine>* lines = nullptr) {
    std::optional<Engine::LogCapture> capture;
    if (lines) capture.emplace();
    TplTool& tool = TplTool::Instance();
    tool.SetTextSource(std::move(source));
    if (factory) tool.SetFactory(factory);
    bool done = false;
    tool.StartLoading(std::move(progress), [&done] { done = true; });
    for (int i = 0; i < maxUpdates && !done; ++i) tool.Update();
    if (lines) *lines = capture->Lines();
    return done;
}

// The shipped content/ sample.
inline std::shared_ptr<ITplTextSource> ContentTplSource() {
    return std::make_shared<TplFolderTextSource>(std::string(VELMORA_CONTENT_DIR) + "/bundles/unlesslogin/tpl");
}

// Loads exactly these kinds (file texts by kind), each with its default row class, into a fresh registry and
// runs the loading to its end. The factory must outlive the loaded rows' use, so the caller keeps it.
inline void LoadTplKinds(const std::map<eTplType, std::string>& files, std::unique_ptr<TplRowFactory>& factory) {
    TplTool::ResetInstance();
    factory = std::make_unique<TplRowFactory>();
    auto source = std::make_shared<TplMemoryTextSource>();
    for (const auto& [kind, text] : files) {
        ASSERT_TRUE(factory->Take(TplRowFactory::Default(), kind)) << TplKindName(kind);
        source->Set(TplTool::GetTplPath(kind), text);
    }
    ASSERT_TRUE(RunTplLoading(source, factory.get(), 1000));
}

// Loads a few kinds from inline JSON: exactly these kinds, each with its default row class.
class CoreTplFixture : public ::testing::Test {
protected:
    void SetUp() override { FreshTplState(); }
    void TearDown() override { FreshTplState(); }

    // Loads exactly these kinds (file texts by kind) into a fresh registry and runs the loading to its end.
    void Load(const std::map<eTplType, std::string>& files) {
        LoadTplKinds(files, factory_);
    }
    // Loads again (rows of the first loading stay alive where held).
    void Reload(const std::map<eTplType, std::string>& files) { Load(files); }

    TplServices& Hooks() { return TplHooks(); }

private:
    std::unique_ptr<TplRowFactory> factory_;
};

// Loads hand-made files by name through `factory`; kinds without a file stay empty (their missing-file
// lines are captured), any other error line fails the test.
class TplFilesFixture : public ::testing::Test {
protected:
    void SetUp() override { FreshTplState(); }
    void TearDown() override { FreshTplState(); }

    // files: file name after "tpl_" -> JSON text.
    void Load(const std::map<std::string, std::string>& files) {
        auto source = std::make_shared<TplMemoryTextSource>();
        for (const auto& [name, text] : files) source->Set("tpl_" + name, text);
        std::vector<Engine::LogLine> lines;
        ASSERT_TRUE(RunTplLoading(source, &factory, 500, nullptr, &lines));
        for (const auto& line : lines)
            if (line.level == Engine::LogLevel::Error && line.text.find("tpl_") == std::string::npos)
                ADD_FAILURE() << "load error: " << line.text;
    }

    TplRowFactory factory;
};

// The enemy, map, item, weapon and run tables (with the hero and card tables they read), with a
// scripted random source.
class RunTplFixture : public TplFilesFixture {
protected:
    void Load(const std::map<std::string, std::string>& files) {
        RegisterTplRowsCore(factory);
        RegisterTplRowsRun(factory);
        TplFilesFixture::Load(files);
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

    std::shared_ptr<Engine::ScriptedRandom> scripted;
};

// The side tables (only their row classes are registered).
class SideTplFixture : public TplFilesFixture {
protected:
    void SetUp() override {
        TplFilesFixture::SetUp();
        RegisterTplRowsSide(factory);
    }
};

}  // namespace Velmora::Test
