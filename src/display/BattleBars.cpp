/*
 * Keeps an enemy's HP bar in step with the HP shown on screen, which can run ahead of or behind
 * the battle's own value. A hit or heal enters through OpUserHp, which changes the shown number
 * and passes it to UpdateUserHpProgress; that either sets both layers at once or lets HpBarAnim
 * jump one and slide the other. When the shown value reaches zero the battle's real HP decides
 * between reporting a death and restoring the display. SetActor must come before any HP call,
 * since without a side OpUserHp returns at once.
 */
#include "display/BattleBars.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "battle/BattleActorCtr.h"
#include "battle/BattleActorModel.h"
#include "battle/BattleServices.h"
#include "battle/DreamBattleMng.h"
#include "display/BattleSprites.h"
#include "display/BuffStrips.h"
#include "engine/Delay.h"
#include "engine/Log.h"
#include "engine/ui/UI.h"

namespace Velmora {

namespace {
// A maximum of zero or less gives an empty bar instead of a division by zero. The result isn't
// clamped here.
float Ratio(int cur, int max) { return max > 0 ? static_cast<float>(cur) / static_cast<float>(max) : 0.0f; }
}  // namespace

// ---- the two-layer animation ----

void HpBarAnim::SetNow(int cur, int max) {
    const float v = Ratio(cur, max);
    if (front) front->SetFillAmount(v);
    if (trail) trail->SetFillAmount(v);
}

// Time grows with the distance from the lower layer, with minTimer as the floor. With layers at
// 1.0 and 0.8 and a target of 30/100, the distance is 0.5, so 0.5 s at one second per bar; a
// distance of 0.05 is raised to 0.1 s.
float HpBarAnim::MoveTime(int cur, int max) const {
    const float f = front ? front->fillAmount() : 0.0f;
    const float t = trail ? trail->fillAmount() : 0.0f;
    const float from = std::min(f, t);
    return std::max(std::fabs(Ratio(cur, max) - from) * hpAnimTimer, minTimer);
}

void HpBarAnim::Start(int cur, int max) {
    Stop();
    const float f = front ? front->fillAmount() : 0.0f;
    const float t = trail ? trail->fillAmount() : 0.0f;
    const float from = std::min(f, t);
    const float target = Ratio(cur, max);
    // Must be read before the jump below. After a loss has dropped the front to the target, the
    // lower layer would equal the target and the time would shrink to minTimer.
    const float duration = MoveTime(cur, max);
    // A gain fills the trailing layer first and the front follows; a loss the other way round.
    Engine::Ref<Engine::Image> jump = from < target ? trail : front;
    Engine::Ref<Engine::Image> move = from < target ? front : trail;
    if (jump) jump->SetFillAmount(target);
    seq = Engine::Tweens::NewSequence();
    seq.AppendInterval(waitHpTimr);
    if (move) {
        Engine::Tween fill = Engine::Tweens::To([move] { return move ? move->fillAmount() : 0.0f; },
                                                [move](float v) {
                                                    if (move) move->SetFillAmount(v);
                                                },
                                                target, duration, move.get());
        fill.SetEase(Engine::Ease::Linear);
        seq.Append(fill);
    } else {
        // With no layer to move, the sequence keeps the same length, so Running() reports the same
        // span.
        seq.AppendInterval(duration);
    }
}

// ---- the enemy bar ----

void DisplayTopBar::init() {
    imgRightHead = GetImg("imgRightHead");
    imgRightHeadBg = GetImg("imgHeadBg");
    imgHpBg = GetImg("imgRightHpBg");
    hp.front = GetImg("imgRightHp");
    hp.trail = GetImg("imgRightHp2");
    imgRightExtraHp = GetImg("imgRightExtraHp");
    texRightHp = GetTex("texRightHp");
    texRightExtraHp = GetTex("texRightExtraHp");
    if (Engine::GameObject* go = GetGo("RightBuffInfo")) {
        // A strip component already on the object is reused, so running this again adds no second
        // one.
        rightBUff = go->GetComponent<BuffUICtr>();
        if (!rightBUff) rightBUff = go->AddComponent<BuffUICtr>();
        rightBUff->Init();
    }
    if (imgRightHead) {
        auto* trigger = imgRightHead->gameObject()->GetComponent<Engine::EventTrigger>();
        if (!trigger) trigger = imgRightHead->gameObject()->AddComponent<Engine::EventTrigger>();
        // The handlers hold a Ref and test it, as they may fire after the bar has gone. Holding
        // the head opens the buff panel and releasing it closes it.
        Engine::Ref<DisplayTopBar> self(this);
        AddEventOnTrigger(trigger, Engine::EventTriggerType::PointerDown, [self](Engine::PointerEventData&) {
            if (self) self->BtnRightBuffDownClick();
        });
        AddEventOnTrigger(trigger, Engine::EventTriggerType::PointerUp, [self](Engine::PointerEventData&) {
            if (self) self->BtnBuffUpClick();
        });
    }
}

bool DisplayTopBar::Shown() const { return gameObject()->activeSelf(); }

// Changes the side and its pictures, not the HP text or layers; those follow with UpdateCurHp and
// UpdateExtraHp.
void DisplayTopBar::SetActor(BattleActorCtr* side) {
    ctr = side;
    updateIcon();
}

void DisplayTopBar::updateIcon() {
    BattleActorCtr* side = ctr.get();
    if (side && side->Model() && imgRightHead) {
        if (auto icon = LoadBattleSprite(eABType::DreamAndGameSpriteHeroFang, std::to_string(side->Model()->headIconId)))
            imgRightHead->SetSprite(icon);
        imgRightHead->SetNativeSize();
    }
    // Shows the bar again even if the previous side had hidden it, which UpdateUserHpProgress
    // needs in order to run.
    gameObject()->SetActive(true);
    if (side && imgRightExtraHp) {
        // Type 0 keeps the present picture; type 2, for example, loads "dun2".
        const int kind = static_cast<int>(side->GetExtraHpType());
        if (kind != 0)
            if (auto dun = LoadBattleSprite(eABType::DreamSprite, "dun" + std::to_string(kind))) imgRightExtraHp->SetSprite(dun);
    }
}

// Takes the battle's real HP as the shown value, then uses a change of zero to refresh text and
// layers.
void DisplayTopBar::UpdateCurHp(bool now) {
    if (BattleActorCtr* side = ctr.get()) rightCurHp = side->GetCurHp();
    OpUserHp(0, false, now);
}

// The change is applied to the shown HP, not the battle's: 30 shown with a change of -50 gives 0,
// not -20. The inner maximum keeps the upper bound from falling below the lower one, which clamp
// requires.
void DisplayTopBar::OpUserHp(int amount, bool left, bool now) {
    BattleActorCtr* side = ctr.get();
    if (!side) return;
    const int max = side->GetMaxHp();
    const int shown = std::clamp(rightCurHp + amount, 0, std::max(max, 0));
    rightCurHp = shown;
    if (texRightHp) texRightHp->SetText(std::to_string(shown) + "/" + std::to_string(max));
    side->UpdateFakeDeadUI(shown);
    UpdateUserHpProgress(shown, max, left, now);
}

void DisplayTopBar::UpdateExtraHp() {
    BattleActorCtr* side = ctr.get();
    const int armour = side ? side->GetExtraHp() : 0;
    if (texRightExtraHp) {
        texRightExtraHp->SetText(std::to_string(armour));
        texRightExtraHp->gameObject()->SetActive(armour > 0);
    }
    if (imgRightExtraHp) imgRightExtraHp->gameObject()->SetActive(armour > 0);
}

void DisplayTopBar::UpdateUserHpNow(int cur, int max, bool) {
    hp.SetNow(cur, max);
    if (texRightHp) texRightHp->SetText(std::to_string(cur) + "/" + std::to_string(max));
    if (BattleActorCtr* side = ctr.get()) side->UpdateFakeDeadUI(cur);
}

void DisplayTopBar::UpdateUserHpProgress(int cur, int max, bool isLeft, bool now) {
    // A dead enemy's bar is hidden by its side: its hits neither animate nor report the death again.
    if (!Shown()) return;
    // A sequence left running would go on moving a layer after UpdateUserHpNow had set it.
    hp.Stop();
    if (now) UpdateUserHpNow(cur, max, isLeft);
    else hp.Start(cur, max);
    if (cur > 0) return;
    BattleActorCtr* side = ctr.get();
    if (!side) return;
    if (side->GetCurHp() < 1) {
        // The death is handed over a frame later, as every callback of the battle screen comes.
        Engine::Ref<BattleActorCtr> ref(side);
        // The state is tested again inside the callback, because the side may have been healed,
        // ended or already reported dead in between.
        Engine::Delay::Call(0.0f, [ref] {
            BattleActorCtr* s = ref.get();
            if (s && !s->IsEnded() && !s->isDead && s->GetCurHp() < 1) s->Dead();
        }, gameObject());
        return;
    }
    // The shown value ran ahead of the battle (a fake-dead boss restored, say): show the real HP.
    if (side->IsFakeDead()) hp.Stop();
    // The next change starts from this value, so it must match the battle again.
    rightCurHp = side->GetCurHp();
    UpdateUserHpNow(rightCurHp, side->GetMaxHp(), isLeft);
}

void DisplayTopBar::AnimToBig() { AnimTo(true); }
void DisplayTopBar::AnimToSmall() { AnimTo(false); }

// Both forms share one sequence whose parts run side by side for seTime.
void DisplayTopBar::AnimTo(bool toBig) {
    // A size change still running jumps to its end first.
    if (se.IsActive()) se.Complete();
    big = toBig;
    const float s = toBig ? 1.0f : 0.5f;
    const Engine::Vector2 barSize = toBig ? Engine::Vector2{321, 21} : Engine::Vector2{150, 21};
    se = Engine::Tweens::NewSequence();
    auto join = [this](Engine::Tween t) {
        t.SetEase(Engine::Ease::OutCubic);
        se.Join(t);
    };
    // The negative x scale mirrors the head and its background in both sizes.
    for (Engine::Image* img : {imgRightHead.get(), imgRightHeadBg.get()})
        if (img) join(Engine::Tweens::Scale(img->transform(), Engine::Vector3{-s, s, 1.0f}, seTime));
    for (Engine::Image* img : {hp.front.get(), hp.trail.get(), imgHpBg.get()})
        if (img && RectOf(img)) join(Engine::Tweens::SizeDelta(RectOf(img), barSize, seTime));
    // These parameters hide the member of the same name inside the lambda; toBig picks the
    // position.
    auto x = [&](Engine::Component* c, float big, float small) {
        if (RectOf(c))
            join(Engine::Tweens::AnchorPosX(RectOf(c), toBig ? big : small, seTime));
    };
    x(texRightHp.get(), -250, -190);
    x(texRightExtraHp.get(), -369, -240);
    x(imgRightExtraHp.get(), -370, -241);
    se.SetTarget(gameObject());
}

void DisplayTopBar::EndUIInfo() {
    if (rightBUff) rightBUff->Hide();
}

void DisplayTopBar::BtnRightBuffDownClick() {
    if (BattleActorCtr* side = ctr.get()) BuffConUICtr::Open(side);
}

void DisplayTopBar::BtnBuffUpClick() { BuffConUICtr::Close(); }

}  // namespace Velmora
