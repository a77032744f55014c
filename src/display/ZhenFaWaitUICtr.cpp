/*
 * Shows a formation's card in a strip for a while, then flies it to the end point and returns its
 * widget to the screen's pool. AddCard takes a widget from the pool and starts a timed wait, which
 * leads to MoveToPool and, when the flight completes, to RemoveCard. The running waits and flights
 * are kept in list so that End can stop them. Init must supply the screen first, as both the pool
 * and the end point come from it.
 */
#include "display/ZhenFaWaitUICtr.h"

#include <algorithm>
#include <cmath>

#include "battle/BattleZhenFaCtr.h"
#include "battle/DreamBattleMng.h"
#include "core/QTool.h"
#include "display/CardWidgets.h"
#include "display/MapBattlingUICtr.h"
#include "engine/Object.h"
#include "engine/ui/UI.h"

namespace Velmora {

namespace {
float AngleBetween(Engine::Vector3 a, Engine::Vector3 b) {
    const float la = a.magnitude(), lb = b.magnitude();
    // A zero-length vector has no direction, and dividing by its length would fail, so the angle
    // counts as 0.
    if (la <= 0.0f || lb <= 0.0f) return 0.0f;
    // Rounding can push the cosine slightly past 1, where acos gives NaN. For (1,0,0) and (0,1,0)
    // the cosine is 0 and the result 90 degrees.
    const float c = std::clamp((a.x * b.x + a.y * b.y + a.z * b.z) / (la * lb), -1.0f, 1.0f);
    return std::acos(c) * 180.0f / 3.14159265f;
}
}  // namespace

void ZhenFaWaitUICtr::Init(MapBattlingUICtr* screen) {
    root = screen;
    grid = gameObject()->GetComponent<Engine::GridLayoutGroup>();
    cards.clear();
    list.clear();
}

void ZhenFaWaitUICtr::UpdateSize() {
    if (!grid || cards.empty()) return;
    grid->cellSize.x = static_cast<float>(normalSize);
    // The layout is rebuilt at once, so the cards have their new places before the next step reads
    // them.
    if (auto* rect = gameObject()->rectTransform()) Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
}

void ZhenFaWaitUICtr::AddCard(BattleZhenFaCtr* formation) {
    if (!formation || !formation->GetCard() || !formation->GetUI() || !root) return;
    BattleCardUICtr* w = root->PoolSpawn();
    if (!w) return;
    w->ShowInfo(formation->GetCard(), DreamBattleMng::Instance().Left());
    w->SetDragInfo(0);
    Engine::Transform* t = w->transform();
    t->SetParent(transform(), false);
    t->SetLocalEulerAngles({0, 0, 0});
    t->SetLocalScale(CardUICtr::NomralScale);
    cards.emplace_back(w);
    UpdateSize();
    Engine::Ref<ZhenFaWaitUICtr> self(this);
    Engine::Ref<BattleCardUICtr> ref(w);
    // The wait holds Refs, because the strip or the widget may be gone when showTime has passed.
    list.push_back(QTool::WaitTime(showTime, [self, ref] {
        if (self && ref) self->MoveToPool(ref.get());
    }));
}

void ZhenFaWaitUICtr::MoveToPool(BattleCardUICtr* w) {
    if (!w || !root) return;
    Engine::Transform* t = w->transform();
    t->SetLocalEulerAngles({0, 0, 50});
    const Engine::Vector3 top = root->GetTraTop(t, true);
    Engine::Transform* endT = root->GetCardEndPoint();
    const Engine::Vector3 endLocal = endT ? endT->localPosition() : Engine::Vector3{};
    const Engine::Vector3 endWorld = endT ? endT->position() : t->position();
    const float angle = AngleBetween(top - Engine::Vector3{endLocal.y, top.x, 0}, top - endLocal);
    // Append starts a new leg and Join runs alongside it. The first leg takes 0.15 s to move, turn
    // and shrink to 0.3; the second takes 0.5 s to reach the end point at 0.15 scale.
    Engine::Sequence seq = Engine::Tweens::NewSequence();
    seq.Append(Engine::Tweens::LocalMove(t, top, adjustTime).SetEase(Engine::Ease::Linear));
    seq.Join(Engine::Tweens::LocalRotate(t, {0, 0, 90.0f - angle}, adjustTime, Engine::RotateMode::FastBeyond360)
                 .SetEase(Engine::Ease::Linear));
    seq.Join(Engine::Tweens::Scale(t, 0.3f, adjustTime).SetEase(Engine::Ease::Linear));
    seq.Append(Engine::Tweens::Scale(t, 0.15f, shortTime2).SetEase(Engine::Ease::Linear));
    // This leg uses world coordinates, since the end point need not share the card's parent.
    seq.Join(Engine::Tweens::Move(t, endWorld, shortTime2).SetEase(Engine::Ease::Linear));
    seq.SetTarget(w->gameObject());
    Engine::Ref<ZhenFaWaitUICtr> self(this);
    Engine::Ref<BattleCardUICtr> ref(w);
    seq.OnComplete([self, ref] {
        if (self && ref) self->RemoveCard(ref.get());
    });
    list.push_back(seq);
}

void ZhenFaWaitUICtr::RemoveCard(BattleCardUICtr* w) {
    if (!w) return;
    auto it = std::find_if(cards.begin(), cards.end(), [w](const Engine::Ref<BattleCardUICtr>& c) { return c.get() == w; });
    if (it != cards.end()) cards.erase(it);
    if (root) root->PoolDisSpawn(w);
    UpdateSize();
    // Forget the finished waits and flights.
    std::erase_if(list, [](const Engine::Tween& tw) { return !tw.IsActive(); });
}

void ZhenFaWaitUICtr::End() {
    // Works on a copy with the member already emptied, so returning widgets cannot disturb the
    // loop.
    auto all = cards;
    cards.clear();
    for (auto& w : all)
        if (w && root) root->PoolDisSpawn(w.get());
    // Stopping these keeps a late RemoveCard from handing a widget to the pool twice.
    for (auto& tw : list) tw.Kill(false);
    list.clear();
}

}  // namespace Velmora
