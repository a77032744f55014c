#include "app/FigureScreenShots.h"

#include <memory>

#include "assets/QResourceMng.h"
#include "battle/BattleScreen.h"
#include "battle/LeftBAC.h"
#include "battle/RightBAC.h"
#include "cards/DealPowerResultModel.h"
#include "core/QApp.h"
#include "core/QTool.h"
#include "engine/Automation.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/ui/UI.h"
#include "run/FigureAttacks.h"
#include "run/QSpineMng.h"
#include "run/RunFigures.h"
#include "templates/TplHero.h"

namespace Velmora {

namespace {

constexpr int kStandFrames = 15;

bool AtLogin() {
    const auto* app = Engine::FindObjectOfType<QApp>();
    Engine::GameObject* loading = Engine::UiAutomation::FindByName("LoadingUICtr");
    return app && app->GetCurSceneType() == eSceneType::Login && !(loading && loading->activeInHierarchy());
}

// Two sample fighters on a dark ground; the left one is returned, the right one is its target.
QSpinePeopleCtr* PlaceFighters() {
    for (eABType t : QResourceMng::GetSceneTypes(eSceneType::Dream))
        QNormalAssetMng::Instance().LoadAssetBundles({QResourceMng::AbPath(t)}, nullptr, nullptr);
    Engine::Transform* ui = QTool::GetUIParent();
    // Two sample heroes of the shipped skeletons, as their rows give them.
    auto sample = [](int id, const char* model, int range) {
        auto h = std::make_shared<TplHero>();
        h->id = id;
        h->model = model;
        h->range = range;
        h->skillRange = range;
        return std::shared_ptr<const TplHero>(h);
    };
    // The sample rows' ranges are a few units; here the attacker stops a step in front of its target.
    auto attackerHero = sample(3, "chenglingsu", 170);
    auto targetHero = sample(1, "xuanci", 170);
    if (!ui) {
        Engine::Log::Error("--screen: the figure attack has no UI root");
        return nullptr;
    }
    Engine::GameObject* ground = Engine::GameObject::CreateUI("figureGround", ui);
    ground->rectTransform()->SetAnchorMin({0, 0});
    ground->rectTransform()->SetAnchorMax({1, 1});
    ground->rectTransform()->SetSizeDelta({0, 0});
    auto* img = ground->AddComponent<Engine::Image>();
    img->SetColor({0.16f, 0.15f, 0.14f, 1.0f});
    img->raycastTarget = false;
    auto* left = Engine::GameObject::Create("ActorCtr_left")->AddComponent<LeftBAC>();
    auto* right = Engine::GameObject::Create("ActorCtr_right")->AddComponent<RightBAC>();
    auto place = [&](const std::shared_ptr<const TplHero>& hero, BattleActorCtr* side, float x, bool faceRight) {
        QSpinePeopleCtr* f = QSpineMng::Instance().GetPeopleAnimObj(hero, hero->GetModelName(), true, true, true);
        if (!f) return f;
        f->transform()->SetParent(ui, false);
        f->transform()->SetLocalPosition({x, -300.0f, 0.0f});
        f->SetDir(faceRight);
        f->SetStandOldPos();
        f->BattlingStart(0, side);
        return f;
    };
    QSpinePeopleCtr* attacker = place(attackerHero, left, -300.0f, true);
    place(targetHero, right, 300.0f, false);
    return attacker;
}

void StartAttack(QSpinePeopleCtr* attacker) {
    if (!attacker || !attacker->selfActor) return;
    BattleActorCtr* left = attacker->selfActor;
    QSpinePeopleCtr* target = nullptr;
    for (QSpinePeopleCtr* f : Engine::FindObjectsOfType<QSpinePeopleCtr>()) {
        if (f != attacker) target = f;
    }
    auto result = std::make_shared<DealPowerResultModel>(nullptr);
    result->attacker = left;
    result->other = target ? target->selfActor : nullptr;
    result->state = eAnimState::Attack;
    ActorAttackInfo attack;
    attack.result = result.get();
    // The record lives as long as the attack's callbacks.
    attack.finish = [result](DealPowerResultModel*) {};
    PlayFigureAttack(attacker, attack);
}

}  // namespace

std::function<bool()> FigureAttackAt(int frames) {
    // The figures stand for half a second, then the attack starts.
    return [frames, attacker = Engine::Ref<QSpinePeopleCtr>(), started = false, at = 0]() mutable {
        if (!started) {
            if (!AtLogin()) return false;
            attacker = PlaceFighters();
            started = attacker != nullptr;
            return false;
        }
        if (++at == kStandFrames) StartAttack(attacker.get());
        return at >= frames;
    };
}

}  // namespace Velmora
