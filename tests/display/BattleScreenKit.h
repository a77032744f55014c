#pragma once
// Battles on the battle panel built from the shipped templates: the fixture battle of the battle driver,
// the panel under a canvas of its own, sprites by name.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>

#include "battle/BattleActorCtr.h"
#include "battle/BattleDriver.h"
#include "battle/BattleInitData.h"
#include "battle/BattleRules.h"
#include "battle/BattleServices.h"
#include "battle/DreamBattleMng.h"
#include "battle/LeftBAC.h"
#include "battle/buffs/BuffTool.h"
#include "battle/BattleCardHooks.h"
#include "battle/effects/EffectHooks.h"
#include "core/AppServices.h"
#include "display/BattleScreenInstall.h"
#include "display/MapBattlingUICtr.h"
#include "display/QHudTextMng.h"
#include "engine/AssetTypes.h"
#include "engine/EngineComponents.h"
#include "engine/Loop.h"
#include "engine/Random.h"
#include "engine/Template.h"
#include "engine/Time.h"
#include "engine/ui/UI.h"
#include "player/CardServices.h"
#include "support/EngineFixture.h"

namespace Velmora::Test {

// Templates from the shipped bundles; every sprite name resolves unless listed as missing.
class ContentLoad : public IQLoad {
public:
    std::set<std::string> missing;
    Engine::ObjectTemplate LoadGo(eABType group, const std::string& name) override {
        std::ifstream in(std::string(VELMORA_CONTENT_DIR) + "/bundles/" + std::string(AbTypePath(group)) + "/" + name + ".json");
        if (!in) return {};
        std::stringstream ss;
        ss << in.rdbuf();
        return Engine::ObjectTemplate::Parse(ss.str(), name);
    }
    std::shared_ptr<Engine::Sprite> LoadSprite(eABType, const std::string& name) override {
        if (missing.count(name)) return nullptr;
        auto s = std::make_shared<Engine::Sprite>();
        s->name = name;
        return s;
    }
};

class BattleScreenFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ResetHooks();
        Engine::RegisterEngineComponents();
        Engine::RegisterUiComponents();
        RegisterBattleScreenComponents();
        load = std::make_shared<ContentLoad>();
        AppHooks().load = load;
        canvas = Engine::GameObject::CreateUI("canvas");
        canvas->rectTransform()->SetSizeDelta({1280, 720});
        BattleDriver::LoadFixtures();
    }
    void TearDown() override {
        DreamBattleMng::Instance().End(true);
        Engine::Loop::Step(0.0f);
        QHudTextMng::Instance().Clear();
        ResetHooks();
        EngineFixture::TearDown();
    }
    static void ResetHooks() {
        ResetBattleServices();
        ResetCardServices();
        ResetLeftBACFlow();
    }

    // The panel screen installed, as the client's start-up does, with the first-playable policy.
    std::shared_ptr<MapBattlingScreen> Install(std::shared_ptr<IChoicePolicy> policy = nullptr) {
        InstallBattleRules();
        screen = InstallBattleScreen(policy ? policy : std::make_shared<FirstChoicePolicy>());
        Engine::Ref<Engine::GameObject> root(canvas);
        screen->panelParent = [root] { return root ? root->transform() : nullptr; };
        // The tests play the player's side themselves.
        screen->autoPlay = false;
        // The hand does not answer the picks unless a test lets it.
        screen->handPlays = false;
        DreamBattleMng::Instance().Init();
        return screen;
    }

    // A fixture battle entered on the panel; `edit` may change the input first. Nothing is stepped.
    MapBattlingUICtr* Start(const BattleSetup& setup, const std::function<void(BattleInitData&)>& edit = nullptr) {
        if (!screen) Install();
        input = BattleDriver::MakeInput(setup);
        if (edit) edit(*input);
        DreamBattleMng::Instance().ChangeGameState(eBattleState::InitBattle, input);
        return screen->Panel();
    }

    // Game seconds in frames of 1/30 s.
    void Run(float seconds) { AdvanceSeconds(seconds); }

    BattleActorCtr* Player() { return DreamBattleMng::Instance().Left(); }
    BattleActorCtr* Enemy(size_t i) {
        auto& r = DreamBattleMng::Instance().Right();
        return i < r.size() ? r[i].get() : nullptr;
    }

    std::shared_ptr<ContentLoad> load;
    Engine::GameObject* canvas = nullptr;
    std::shared_ptr<MapBattlingScreen> screen;
    std::shared_ptr<BattleInitData> input;
};

}  // namespace Velmora::Test
