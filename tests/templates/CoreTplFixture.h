#pragma once
// Loads a few template tables from inline JSON through the real loader and row classes.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "engine/Log.h"
#include "templates/TplRegister.h"
#include "templates/TplServices.h"
#include "templates/TplTool.h"

namespace Velmora::Test {

class CoreTplFixture : public ::testing::Test {
protected:
    void SetUp() override {
        TplTool::ResetInstance();
        ResetTplServices();
    }
    void TearDown() override {
        TplTool::ResetInstance();
        ResetTplServices();
    }

    // Loads exactly these kinds (file texts by kind) into a fresh registry and runs the loading to its end.
    void Load(const std::map<eTplType, std::string>& files) {
        TplTool::ResetInstance();
        factory_ = std::make_unique<TplRowFactory>();
        auto source = std::make_shared<TplMemoryTextSource>();
        for (const auto& [kind, text] : files) {
            ASSERT_TRUE(factory_->Take(TplRowFactory::Default(), kind)) << TplKindName(kind);
            source->Set(TplTool::GetTplPath(kind), text);
        }
        TplTool& tool = TplTool::Instance();
        tool.SetTextSource(source);
        tool.SetFactory(factory_.get());
        bool done = false;
        tool.StartLoading(nullptr, [&] { done = true; });
        for (int i = 0; i < 1000 && !done; ++i) tool.Update();
        ASSERT_TRUE(done);
    }
    // Loads again (rows of the first loading stay alive where held).
    void Reload(const std::map<eTplType, std::string>& files) { Load(files); }

    TplServices& Hooks() { return TplHooks(); }

private:
    std::unique_ptr<TplRowFactory> factory_;
};

}  // namespace Velmora::Test
