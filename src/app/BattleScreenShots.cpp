/*
 * Builds snapshot conditions: closures a caller polls until they return true, at which point the
 * wanted battle picture is on screen. Both public conditions wrap the same poller, which waits for
 * the Login scene, starts one sample battle and then counts how long a given state lasts. Starting
 * the battle replaces shared state: the service hooks, the random source and the battle manager's
 * observer.
 */
#include "app/BattleScreenShots.h"
#include "app/Screens.h"

#include <any>
#include <memory>

#include "assets/QResourceMng.h"
#include "battle/BattleActorModel.h"
#include "battle/BattleCardHooks.h"
#include "battle/LeftBAC.h"
#include "battle/buffs/BuffTool.h"
#include "battle/effects/EffectHooks.h"
#include "player/CardServices.h"
#include "battle/BattleDriver.h"
#include "battle/BattleInitData.h"
#include "battle/BattleRules.h"
#include "battle/BattleServices.h"
#include "battle/DreamBattleMng.h"
#include "core/AppServices.h"
#include "core/QApp.h"
#include "core/QTool.h"
#include "display/BattleScreenInstall.h"
#include "display/MapBattlingUICtr.h"
#include "engine/Assets.h"
#include "engine/Automation.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/ui/UI.h"

namespace Velmora {

namespace {

// The run scene's bundles, a backdrop where the run scene's window would stand, and the sample battle:
// two enemies against the fixture party.
bool StartSample(bool autoPlay) {
    for (eABType t : QResourceMng::GetSceneTypes(eSceneType::Dream))
        QNormalAssetMng::Instance().LoadAssetBundles({QResourceMng::AbPath(t)}, nullptr, nullptr);
    Engine::Transform* ui = QTool::GetUIParent();
    if (!ui) return false;
    Engine::GameObject* back = Engine::GameObject::CreateUI("battleBackdrop", ui);
    back->rectTransform()->SetAnchorMin({0, 0});
    back->rectTransform()->SetAnchorMax({1, 1});
    back->rectTransform()->SetSizeDelta({0, 0});
    auto* img = back->AddComponent<Engine::Image>();
    // Anchors 0 to 1 with a zero size delta make the backdrop fill its parent at any resolution.
    img->SetSprite(AppHooks().load->LoadSprite(eABType::DreamSprite, "battleSceneBg"));
    img->raycastTarget = false;
    InstallSampleBattleServices();
    // The battle's own seed, as the battle driver gives its battles: the same draws as headless.
    const BattleSetup setup = SampleBattleSetup();
    // Seeded before the input is built and the battle entered, so draws made in either step come
    // from this seed.
    Engine::Random::SetSource(std::make_shared<Engine::SeededRandom>(setup.seed));
    // The battle screen of run battles.
    InstallBattleScreen()->autoPlay = autoPlay;
    auto input = BattleDriver::MakeInput(setup);
    input->LeftActor->headIconId = 1;
    const int heads[] = {501, 502};
    // The two icons alternate by index: enemy 0 gets 501, enemy 1 gets 502, and a third would get
    // 501 again.
    for (size_t i = 0; i < input->RightActor->size(); ++i) (*input->RightActor)[i]->headIconId = heads[i % 2];
    input->titleName = "少林寺 · 外院";
    input->tips = "击败所有敌人";
    auto& mng = DreamBattleMng::Instance();
    // The observer is set before the first state change below, and its captured input is the one
    // the battle is started with.
    mng.Init();
    // Each state in the log, so a run of the client can be set against the same battle headless.
    mng.stateObserver = [input](eBattleState state, const std::any&) {
        Engine::Log::Info("sample battle: " + BattleDriver::StateLine(state, *input));
    };
    mng.ChangeGameState(eBattleState::InitBattle, input);
    return true;
}

// The progress lives in the returned closure, so a copy of it counts, and starts a battle, on its
// own.
std::function<bool()> Sample(bool autoPlay, std::function<bool()> there, int settle) {
    return [autoPlay, there = std::move(there), settle, started = false, held = 0]() mutable {
        if (!started) {
            if (!AtLoginScene()) return false;
            // A failed start leaves the flag false, so the next call tries again.
            started = StartSample(autoPlay);
            return false;
        }
        // Calls must hold in a row: with settle 20, 19 hits and one miss begin again at 0.
        held = there() ? held + 1 : 0;
        return held >= settle;
    };
}

}  // namespace

void InstallSampleBattleServices() {
    ResetBattleServices();
    ResetCardServices();
    ResetLeftBACFlow();
    InstallBattleRules();
}

BattleSetup SampleBattleSetup() {
    BattleSetup setup;
    setup.enemies = 2;
    setup.seed = 5;
    setup.policy = BattleSetup::Policy::First;
    setup.editInput = [](BattleInitData& input) {
        input.LeftActor->Atk = 3;
        input.LeftActor->ExtraHp = 4;
    };
    return setup;
}

std::function<bool()> BattleAtStart() {
    return Sample(false, [] { return DreamBattleMng::Instance().IsGameState(eBattleState::LeftCtr); }, 20);
}

// Round 3 or later also counts while the battle runs; once it is over the count drops to 0.
std::function<bool()> BattleMidRound() {
    return Sample(true, [] {
        auto& mng = DreamBattleMng::Instance();
        return mng.GetCurRound() >= 2 && !mng.BattleIsOver();
    }, 20);
}

}  // namespace Velmora
