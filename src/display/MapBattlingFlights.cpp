// The battle screen's cards in flight: trap cards shown one after another and sent into the player's
// draw pile, an enemy's lasting trigger card flying into its strip, and a formation's card leaving play.
#include <cmath>

#include "assets/QAudioSingleton.h"
#include "battle/BattleActorCtr.h"
#include "battle/BattleZhenFaCtr.h"
#include "battle/DreamBattleMng.h"
#include "cards/CardModel.h"
#include "core/QTool.h"
#include "display/BattleActorLeftUICtr.h"
#include "display/CardWidgets.h"
#include "display/MapBattlingUICtr.h"
#include "display/TopCardStrips.h"
#include "display/ZhenFaWaitUICtr.h"
#include "engine/Object.h"
#include "engine/Tween.h"

namespace Velmora {

namespace {
constexpr int kAddHandCardSound = 29;  // dream_addhandcard
// Names the pending wait of an enemy trigger card, so that the next card can find and end it.
constexpr const char* kWaitMoveCardId = "waitTimeMoveCardId";

float Distance(Engine::Vector3 a, Engine::Vector3 b) { return (a - b).magnitude(); }

// A widget from the pool at `start`, growing from nothing to full size in 0.2 s, showing the card.
BattleCardUICtr* Grow(MapBattlingUICtr& panel, const std::shared_ptr<JsonCardModel>& card, BattleActorCtr* side,
                      Engine::Vector3 start) {
    // The caller owns the returned widget and must give it back through PoolDisSpawn; null means
    // the pool had none to give.
    BattleCardUICtr* w = panel.PoolSpawn();
    if (!w) return nullptr;
    Engine::Transform* t = w->transform();
    t->SetParent(panel.transform(), true);
    t->SetPosition(start);
    // Pooled widgets can come back turned and shrunk, as a trap flight ends at 310 degrees and
    // scale 0, so rotation and scale are reset here.
    t->SetLocalEulerAngles({0, 0, 0});
    t->SetLocalScale(0.0f);
    Engine::Tweens::Scale(t, 1.0f, 0.2f).SetTarget(w->gameObject());
    w->ShowInfo(card, side);
    w->SetDragInfo(0);
    return w;
}
}  // namespace

// The panel has no card pool of its own and borrows the hand's, so without a hand there are no
// flights.
BattleCardUICtr* MapBattlingUICtr::PoolSpawn() {
    BattleActorLeftUICtr* hand = HandOf(this);
    return hand ? hand->PoolSpawn() : nullptr;
}

void MapBattlingUICtr::PoolDisSpawn(BattleCardUICtr* w) {
    if (BattleActorLeftUICtr* hand = HandOf(this); hand && w) hand->PoolDisSpawn(w);
}

Engine::Vector3 MapBattlingUICtr::GetTraTop(Engine::Transform* t, bool left) {
    BattleActorLeftUICtr* hand = HandOf(this);
    return hand ? hand->GetTraTop(t, left) : (t ? t->localPosition() : Engine::Vector3{});
}

void MapBattlingUICtr::RefreshTopBuffCard(bool isLeft) {
    BattleActorCtr* side = DreamBattleMng::Instance().GetActorCtr(isLeft);
    if (side) UpdateTopBuffCard(isLeft, side->GetTriggerIds());
}

void MapBattlingUICtr::AddZhenFaAnim(BattleZhenFaCtr& formation) {
    if (zhenFaWaitCtr) zhenFaWaitCtr->AddCard(&formation);
}

// ---- an enemy's trigger card ----

void MapBattlingUICtr::AddTopBuffCardAnim(bool isLeft, std::shared_ptr<JsonCardModel> card) {
    // Only the enemy's card flies; the player's strip is just refreshed.
    if (isLeft) {
        RefreshTopBuffCard(true);
        return;
    }
    if (!card || !rightTopCardInfo || !traRightCardPoint) return;
    const Engine::Vector3 end = rightTopCardInfo->GetNextPos();
    const Engine::Vector3 start = traRightCardPoint->position();
    // A card still waiting flies at once.
    Engine::Tweens::Kill(kWaitMoveCardId, true);
    BattleCardUICtr* w = Grow(*this, card, DreamBattleMng::Instance().GetActorCtr(false), start);
    if (!w) return;
    Engine::Ref<MapBattlingUICtr> self(this);
    Engine::Ref<BattleCardUICtr> ref(w);
    // The wait covers the 0.2 s of growing and leaves the card readable for another 0.5 s. Panel
    // or widget may be gone by then, hence the checked references.
    QTool::WaitTime(0.7f, [self, ref, start, end] {
        if (!self || !ref) return;
        Engine::Transform* t = ref->transform();
        // Time follows distance: 40 units take 0.5 s to cross, and the shrinking is given 1 s. The
        // card thus arrives before it has shrunk away.
        const float d = Distance(start, end) / 80.0f;
        Engine::Tweens::Scale(t, 0.0f, 2.0f * d).SetEase(Engine::Ease::OutCirc).SetTarget(ref->gameObject());
        Engine::Tweens::Move(t, end, d).SetEase(Engine::Ease::Linear).SetTarget(ref->gameObject()).OnComplete([self, ref] {
            if (!self) return;
            if (ref) {
                // The shrink tween outlasts the move, so it is ended before the widget returns to
                // the pool; otherwise it would go on scaling a widget already in use for another
                // card.
                Engine::Tweens::KillTarget(ref->gameObject());
                self->PoolDisSpawn(ref.get());
            }
            // The strip is refreshed on arrival, so the new card does not appear there while it is
            // still flying.
            self->RefreshTopBuffCard(false);
        });
    }, kWaitMoveCardId);
}

// ---- trap cards ----

void MapBattlingUICtr::AddTrapAnim(bool isLeft, std::shared_ptr<JsonCardModel> card) {
    if (isLeft && card) MoveTrapCard(std::move(card));
}

// Queues the card and starts the routine only if none is running. A single routine serves the
// whole queue, which keeps cards in order and spaced apart.
void MapBattlingUICtr::MoveTrapCard(std::shared_ptr<JsonCardModel> card) {
    if (!queTrapCard) queTrapCard = std::make_unique<std::deque<std::shared_ptr<JsonCardModel>>>();
    if (!queTrapCardInfo) {
        queTrapCardInfo = std::make_unique<std::deque<AddTrapCardHelp>>();
        curTrapCardId = 0;
    }
    queTrapCard->push_back(std::move(card));
    if (!trapRunning) {
        trapRunning = true;
        corTrap = Engine::Routines::Start(this, IeAnimTrapInfo());
    }
}

Engine::Routine MapBattlingUICtr::IeAnimTrapInfo() {
    // The first frame is skipped so that MoveTrapCard has stored the handle in corTrap before this
    // routine can reach its end and clear it.
    co_await Engine::NextFrame{};
    while (queTrapCard && !queTrapCard->empty()) {
        QAudioSingleton::Instance().PlayEffectAudioByIndex(kAddHandCardSound, 1.0f);
        std::shared_ptr<JsonCardModel> card = queTrapCard->front();
        queTrapCard->pop_front();
        const Engine::Vector3 start = traRightCardPoint ? traRightCardPoint->position() : transform()->position();
        BattleCardUICtr* w = Grow(*this, card, DreamBattleMng::Instance().Left(), start);
        // Ends this run; cards still queued wait for the next MoveTrapCard, which starts a new
        // one.
        if (!w) break;
        Engine::Ref<MapBattlingUICtr> self(this);
        // The record is made before the wait, so ClearFlights can also return a card that is shown
        // but not yet flying.
        queTrapCardInfo->emplace_back(curTrapCardId, [self](BattleCardUICtr* x) {
            if (self) self->PoolDisSpawn(x);
        });
        queTrapCardInfo->back().SetUICtr(w);
        const int id = curTrapCardId;
        // The loop waits here but not for the flight itself, so the next card appears while this
        // one is still on its way.
        co_await Engine::WaitForSeconds{0.7f};
        Engine::Ref<BattleCardUICtr> ref(w);
        if (ref && queTrapCardInfo) {
            Engine::Transform* t = ref->transform();
            const Engine::Vector3 end = texPool ? texPool->transform()->position() : start;
            // A distance of 480 units gives a flight of 2 s, with the turn finished after 1 s.
            // Without texPool the end equals the start and the duration is 0.
            const float d = Distance(start, end) / 240.0f;
            Engine::Sequence seq = Engine::Tweens::NewSequence();
            seq.Append(Engine::Tweens::Scale(t, 0.0f, d).SetEase(Engine::Ease::OutCirc));
            seq.Join(Engine::Tweens::LocalRotate(t, {0, 0, 310}, d / 2.0f).SetEase(Engine::Ease::Linear));
            seq.Join(Engine::Tweens::Move(t, end, d).SetEase(Engine::Ease::Linear));
            seq.SetTarget(ref->gameObject());
            seq.OnComplete([self, ref] {
                if (!self) return;
                if (self->queTrapCardInfo && !self->queTrapCardInfo->empty()) self->queTrapCardInfo->pop_front();
                if (ref) self->PoolDisSpawn(ref.get());
                self->RefreshTopBuffCard(true);
            });
            // Looked up by id, because earlier flights may have removed their records from the
            // front during the wait.
            for (AddTrapCardHelp& h : *queTrapCardInfo)
                if (h.id == id) h.SetSeq(seq);
        }
        ++curTrapCardId;
    }
    // Cleared at the end so that the next trap card starts a new routine.
    trapRunning = false;
    corTrap = {};
}

void MapBattlingUICtr::ClearFlights() {
    // The routine is stopped before the queues are emptied, so it cannot resume and launch another
    // card from them.
    if (trapRunning) Engine::Routines::Stop(corTrap);
    trapRunning = false;
    corTrap = {};
    if (corInfo) Engine::Routines::Stop(corInfo);
    corInfo = {};
    if (queTrapCardInfo) {
        // Each flight stops where it stands and its widget goes back to the pool.
        auto flying = std::move(*queTrapCardInfo);
        // A moved-from deque has unspecified content, so it is emptied explicitly. The loop runs
        // over the local copy, which a completion callback popping queTrapCardInfo cannot disturb.
        queTrapCardInfo->clear();
        for (AddTrapCardHelp& h : flying) h.Kill();
    }
    // Trap cards that have not been shown yet are dropped without an animation.
    if (queTrapCard) queTrapCard->clear();
    curTrapCardId = 0;
}

}  // namespace Velmora
