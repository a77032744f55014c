#include "app/FigureScreenShots.h"
#include "app/Screens.h"

#include <memory>

#include "assets/QResourceMng.h"
#include "battle/BattleActorCtr.h"
#include "battle/BattleActorModel.h"
#include "battle/BattleCardHooks.h"
#include "battle/BattleDriver.h"
#include "battle/BattleInitData.h"
#include "battle/BattleRules.h"
#include "battle/BattleServices.h"
#include "battle/DreamBattleMng.h"
#include "battle/LeftBAC.h"
#include "cards/CardModel.h"
#include "core/AppServices.h"
#include "core/QApp.h"
#include "core/QTool.h"
#include "display/BattleScreenInstall.h"
#include "display/MapBattlingUICtr.h"
#include "engine/Automation.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/ui/UI.h"
#include "player/CardServices.h"
#include "player/JsonCardModel.h"
#include "run/QSpineMng.h"
#include "run/RunFigures.h"
#include "templates/TplHero.h"
#include "text/TextEnums.h"

namespace Velmora {

namespace {

// A sample hero of the shipped skeletons; the sample rows' ranges are a few units, here the attacker stops
// a step in front of its target.
std::shared_ptr<const TplHero> Sample(int id, const char* model) {
    auto h = std::make_shared<TplHero>();
    h->id = id;
    h->model = model;
    h->range = 170;
    h->skillRange = 170;
    return h;
}

// A figure standing in the battle panel's figure layer at x, as the run scene hands its figures over.
QSpinePeopleCtr* Stand(Engine::Transform* layer, int id, const char* model, float x, bool faceRight) {
    auto hero = Sample(id, model);
    QSpinePeopleCtr* f = QSpineMng::Instance().GetPeopleAnimObj(hero, hero->GetModelName(), true, true, true);
    if (!f) return nullptr;
    f->transform()->SetParent(layer, false);
    f->transform()->SetLocalPosition({x, -150.0f, 0.0f});
    f->SetDir(faceRight);
    return f;
}

// The sample battle of the battle screen's snapshots, with figures: the party against two enemies, the
// first of which falls to one hit.
bool StartBattle() {
    for (eABType t : QResourceMng::GetSceneTypes(eSceneType::Dream))
        QNormalAssetMng::Instance().LoadAssetBundles({QResourceMng::AbPath(t)}, nullptr, nullptr);
    Engine::Transform* ui = QTool::GetUIParent();
    if (!ui) {
        Engine::Log::Error("--screen: the figure attack has no UI root");
        return false;
    }
    Engine::GameObject* back = Engine::GameObject::CreateUI("battleBackdrop", ui);
    back->rectTransform()->SetAnchorMin({0, 0});
    back->rectTransform()->SetAnchorMax({1, 1});
    back->rectTransform()->SetSizeDelta({0, 0});
    auto* img = back->AddComponent<Engine::Image>();
    img->SetSprite(AppHooks().load->LoadSprite(eABType::DreamSprite, "battleSceneBg"));
    img->raycastTarget = false;
    ResetBattleServices();
    ResetCardServices();
    ResetLeftBACFlow();
    InstallBattleRules();
    auto screen = InstallBattleScreen();
    screen->autoPlay = false;
    MapBattlingUICtr* panel = screen->Panel();
    Engine::Transform* layer = panel ? panel->GetActorParent() : nullptr;
    if (!layer) {
        Engine::Log::Error("--screen: the battle panel has no figure layer");
        return false;
    }
    BattleSetup setup;
    setup.enemies = 2;
    setup.seed = 5;
    auto input = BattleDriver::MakeInput(setup);
    // The first enemy is down to its last point: one hit fells it, its bar still reads its full size.
    (*input->RightActor)[0]->SetHpInfo(1, 24);
    // Each side's head is its figure's hero.
    input->LeftActor->headIconId = 3;
    const int heads[] = {1, 2};
    for (size_t i = 0; i < input->RightActor->size(); ++i) (*input->RightActor)[i]->headIconId = heads[i % 2];
    input->titleName = "少林寺 · 外院";
    input->tips = "击败所有敌人";
    input->SetLeftAnim({Stand(layer, 3, "chenglingsu", -360.0f, true)});
    input->SetRightAnim(Stand(layer, 1, "xuanci", 300.0f, false));
    input->SetRightAnim(Stand(layer, 2, "yangguo", 470.0f, false));
    auto& mng = DreamBattleMng::Instance();
    mng.Init();
    mng.ChangeGameState(eBattleState::InitBattle, input);
    return true;
}

// The player's first damaging card, played as the hand plays it.
bool PlayFirstDamage() {
    auto& mng = DreamBattleMng::Instance();
    BattleActorCtr* left = mng.Left();
    if (!left) return false;
    for (const CardPtr& c : left->GetListHand()) {
        if (!c || !c->HaveDamage() || mng.CheckPlayCard(left, c.get()) != ePlayCardErrorCode::Sus) continue;
        BattleHooks().AddHistoryCard(mng.GetCurRound(), c->Tid);
        // Held here: the play takes the card out of the hand this walks.
        const CardPtr card = c;
        mng.PlayCard(left, card, 0, true, true, true);
        return true;
    }
    Engine::Log::Error("--screen: the sample party has no damaging card to play");
    return false;
}

}  // namespace

std::function<bool()> FigureAttackAt(float seconds) {
    // The figures stand for half a second of the player's turn, then the card is played.
    return [seconds, stage = 0, mark = 0.0]() mutable {
        const double now = Engine::Time::timeAsDouble();
        switch (stage) {
            case 0:
                if (!AtLoginScene()) return false;
                stage = StartBattle() ? 1 : 9;
                return false;
            case 1:
                if (!DreamBattleMng::Instance().IsGameState(eBattleState::LeftCtr)) return false;
                mark = now;
                stage = 2;
                return false;
            case 2:
                if (now - mark < 0.5) return false;
                if (seconds < 0.0f) return true;
                stage = PlayFirstDamage() ? 3 : 9;
                mark = now;
                return false;
            case 3:
                return now - mark >= seconds;
            default:
                return true;
        }
    };
}

}  // namespace Velmora
