#pragma once
// Test base of the asset layer: a fresh world over the shipped content tree on the Windows platform,
// with the UI components registered and the loading screen built.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "assets/AssetEnums.h"
#include "assets/LoadingMng.h"
#include "assets/QResourceMng.h"
#include "engine/App.h"
#include "engine/Assets.h"
#include "engine/EngineComponents.h"
#include "engine/Files.h"
#include "engine/ui/UI.h"
#include "support/EngineFixture.h"
#include "text/I18n.h"

namespace Velmora::Test {

class AssetsFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Engine::RegisterEngineComponents();
        Engine::RegisterUiComponents();
        Engine::Files::SetContentFolder(VELMORA_CONTENT_DIR);
        Engine::Resources::SetFolder(std::string(VELMORA_CONTENT_DIR) + "/Resources");
        Engine::Application::SetPlatform("Windows");
        I18n::SetRegion(eRegionType::CN);
    }

    static std::set<std::string> Loaded() {
        std::set<std::string> out;
        for (auto& [name, record] : LoadAssetBundleHelp::mLoadedAssetBundles()) out.insert(name);
        return out;
    }
    static std::vector<std::string> Paths(const std::vector<eABType>& types) {
        std::vector<std::string> out;
        for (eABType t : types) out.push_back(QResourceMng::Instance().TranAbToStr(t));
        return out;
    }
};

}  // namespace Velmora::Test
