#pragma once
// Loads hand-made files of the side tables (only their row classes are registered) for one test.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "engine/Log.h"
#include "templates/TplRegister.h"
#include "templates/TplServices.h"
#include "templates/TplSideServices.h"
#include "templates/TplTool.h"

namespace Velmora::Test {

class SideTplFixture : public ::testing::Test {
protected:
    void SetUp() override {
        TplTool::ResetInstance();
        ResetTplServices();
        ResetTplSideServices();
        RegisterTplRowsSide(factory);
    }
    void TearDown() override {
        TplTool::ResetInstance();
        ResetTplServices();
        ResetTplSideServices();
    }

    // files: file name after "tpl_" -> JSON text. Kinds without a file stay empty (their missing-file
    // lines go to the capture).
    void Load(const std::map<std::string, std::string>& files) {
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

    TplRowFactory factory;
};

}  // namespace Velmora::Test
