/*
 * Plays the timed movements between battle steps and reports their end through callbacks, which is
 * how the round flow waits for them. The slide and the shuffle take their transforms from the
 * battle panel passed to Init, while the intro works on its own texts and skeleton. Most callbacks
 * hold Refs to their panel or object, so a tween that outlives its owner finds an empty Ref
 * instead of a dangling pointer. Where a scene object or a skeleton is missing, a timed substitute
 * keeps the callback coming.
 */
#include "display/BattleFlowAnims.h"

#include <algorithm>

#include "display/BattleSprites.h"
#include "display/MapBattlingUICtr.h"
#include "engine/Log.h"
#include "engine/ui/UI.h"
#include "run/QSpineMng.h"
#include "run/RunFigures.h"

namespace Velmora {

// ---- the round slide ----

void RoundAnimCtr::Init(MapBattlingUICtr* panel) { root = panel; }

// The panel behind the battle may not exist yet, so a null answer leaves the earlier dreamTra
// untouched. ShowAnim and LeftReviving call this again for as long as dreamTra is empty.
void RoundAnimCtr::InitTra() {
    if (Engine::Transform* behind = MapBattlingUICtr::BehindPanel()) dreamTra = behind;
    if (root) {
        actorTra = root->GetActorParent();
        mapFont = root->GetMapFont();
    }
}

// Earlier slides are killed first, so that two sets of tweens never pull the same transforms in
// different directions. The finish callback rides on the first sequence; the figures and map texts
// move beside it in tweens of their own with the same duration. Without dreamTra an interval of
// animTimer takes the move's place, so finish still arrives after 0.5 s plus any wait.
void RoundAnimCtr::DoMoveInfo(float x, std::function<void()> finish, float wait) {
    for (Engine::Tween& t : tweens_) t.Kill(false);
    tweens_.clear();
    Engine::Sequence seq = Engine::Tweens::NewSequence();
    if (dreamTra) seq.Append(Engine::Tweens::LocalMoveX(dreamTra.get(), x, animTimer).SetEase(ease));
    else seq.AppendInterval(animTimer);
    if (wait > 0.0f) seq.AppendInterval(wait);
    if (finish) seq.AppendCallback(std::move(finish));
    tweens_.push_back(seq);
    for (Engine::Transform* t : {actorTra.get(), mapFont.get()})
        if (t) tweens_.push_back(Engine::Tweens::LocalMoveX(t, x, animTimer).SetEase(ease));
}

void RoundAnimCtr::BattleStart() {
    InitTra();
    if (dreamTra) DoMoveInfo(moveDistance, nullptr, 0.0f);
}

void RoundAnimCtr::ShowAnim(bool isLeft, std::function<void()> finish) {
    if (!dreamTra) InitTra();
    // Without a panel behind the battle the figures and map texts still slide, and the round goes on
    // when the slide's time is over.
    Engine::Ref<MapBattlingUICtr> panel = root;
    // The left side's turn moves the scene to +20, the other side's to -20. Only the left turn
    // calls ReadyStartRound, and it does so before finish, so the round is prepared by the time
    // the caller goes on.
    DoMoveInfo(isLeft ? moveDistance : -moveDistance,
               [panel, isLeft, finish = std::move(finish)] {
                   if (isLeft && panel) panel->ReadyStartRound(true, true);
                   if (finish) finish();
               },
               0.0f);
}

void RoundAnimCtr::LeftReviving() {
    if (!dreamTra) InitTra();
    if (dreamTra) DoMoveInfo(moveDistance, nullptr, 0.0f);
}

void RoundAnimCtr::BattleEnd() {
    for (Engine::Tween& t : tweens_) t.Kill(false);
    tweens_.clear();
    // The positions are set back to zero after the tweens are killed, so the next battle starts
    // from an unshifted scene even when this one ended in the middle of a slide.
    for (Engine::Transform* t : {dreamTra.get(), actorTra.get(), mapFont.get()})
        if (t) t->SetLocalPosition({0, 0, 0});
}

// ---- the shuffle ----

void ShuffleCardCtr::Init(MapBattlingUICtr* panel) {
    root = panel;
    goPrefab = LoadBattleTemplate(eABType::DreamPrefab, "ShufflePrefab");
    goInfo.clear();
}

void ShuffleCardCtr::BattleStart() {
    for (auto& g : goInfo)
        if (g) g->SetActive(false);
}

void ShuffleCardCtr::ShuffleCardAnim(bool normal, int count) {
    // Backs destroyed from outside are removed first, so the size counts living objects and the
    // hiding loop below can use each entry without a test. The pool grows but does not shrink:
    // with 5 backs, a count of 8 creates three more, and a count of 3 hides the last two.
    std::erase_if(goInfo, [](const Engine::Ref<Engine::GameObject>& g) { return !g; });
    count = std::clamp(count, 0, 200);
    if (static_cast<int>(goInfo.size()) < count) {
        while (static_cast<int>(goInfo.size()) < count) {
            Engine::GameObject* go = goPrefab.empty() ? Engine::GameObject::Create("ShufflePrefab") : Engine::Instantiate(goPrefab, transform());
            if (!go) break;
            if (goPrefab.empty()) go->transform()->SetParent(transform(), false);
            go->transform()->SetAsFirstSibling();
            go->SetActive(false);
            goInfo.emplace_back(go);
        }
    } else {
        for (size_t i = static_cast<size_t>(count); i < goInfo.size(); ++i) goInfo[i]->SetActive(false);
    }
    Engine::Routines::Stop(cor);
    cor = Engine::Routines::Start(this, Fly(normal, count));
}

Engine::Routine ShuffleCardCtr::Fly(bool normal, int count) {
    // Suspending here lets Start return and cor be assigned before the routine reaches its end,
    // where it clears cor.
    co_await Engine::NextFrame{};
    MapBattlingUICtr* panel = root.get();
    Engine::Transform* pool = panel ? panel->GetCardStartPoint() : nullptr;
    Engine::Transform* giveUp = panel ? panel->GetCardEndPoint() : nullptr;
    const Engine::Vector3 poolPos = pool ? pool->position() : Engine::Vector3{};
    const Engine::Vector3 giveUpPos = giveUp ? giveUp->position() : Engine::Vector3{};
    // A normal shuffle flies from the discard point to the draw point; the other kind runs the
    // opposite way and spins less.
    const Engine::Vector3 start = normal ? giveUpPos : poolPos;
    const Engine::Vector3 end = normal ? poolPos : giveUpPos;
    const float spin = normal ? 820.0f : 620.0f;
    const float a = pool ? pool->localPosition().x : 0.0f;
    const int n = std::min(count, static_cast<int>(goInfo.size()));
    for (int i = 0; i < n; ++i) {
        Engine::GameObject* go = goInfo[static_cast<size_t>(i)].get();
        if (!go) continue;
        go->transform()->SetPosition(start);
        // The backs start as a fan, 20 degrees apart: the first at -20, the second at 0, the third
        // at 20.
        go->transform()->SetLocalEulerAngles({0, 0, 20.0f * static_cast<float>(i - 1)});
        go->SetActive(true);
    }
    for (int i = 0; i < n; ++i) {
        Engine::GameObject* go = goInfo[static_cast<size_t>(i)].get();
        if (!go) continue;
        Engine::Transform* t = go->transform();
        // Each later back takes a tenth of timer longer, which pulls the group apart. With timer
        // 0.5 the first needs 0.5 s and the fourth 0.65 s. A quarter of that goes to the random
        // middle point and three quarters to the target pile, so the first back's legs last 0.125
        // s and 0.375 s.
        const float time = timer * (1.0f + 0.1f * static_cast<float>(i));
        const float r = random_.Range(0.65f, 0.85f);
        // rangeInfo may hold its bounds in either order; the defaults -100 and -250 become a range
        // from -250 to -100.
        const float lo = std::min(rangeInfo[0], rangeInfo[1]), hi = std::max(rangeInfo[0], rangeInfo[1]);
        const float y = random_.Range(lo, hi);
        Engine::Ref<Engine::GameObject> ref(go);
        Engine::Ref<MapBattlingUICtr> owner = root;
        Engine::Sequence seq = Engine::Tweens::NewSequence();
        seq.Append(Engine::Tweens::LocalMove(t, {a * r, y, 0}, 0.25f * time).SetEase(Engine::Ease::Linear));
        seq.Append(Engine::Tweens::Move(t, end, 0.75f * time).SetEase(Engine::Ease::Linear));
        // This runs once for each back that lands, not once for the shuffle, so a shuffle of 8
        // backs calls ShuffleFinshAnim eight times.
        seq.AppendCallback([ref, owner, normal] {
            if (ref) ref->SetActive(false);
            if (owner) owner->ShuffleFinshAnim(normal);
        });
        seq.SetTarget(go);
        Engine::Tweens::LocalRotate(t, {0, 0, spin}, 0.5f * time, Engine::RotateMode::FastBeyond360)
            .SetEase(Engine::Ease::Linear)
            .SetTarget(go);
    }
    cor = {};
}

// ---- the intro ----

void StartAnimCtr::Init() {
    const char* names[4] = {"texStartLeftAtk", "texStartLeftDef", "texStartRightAtk", "texStartRightDef"};
    for (int i = 0; i < 4; ++i) texValues[i] = GetTex(names[i]);
    QSpineNormalCtr* spine = QSpineMng::Instance().GetNormalAnimObj(eABType::DreamSpine, "atkdef_SkeletonData", transform());
    // A skeleton without the wanted animation would never report completion, so it is ended and
    // spineCtr stays empty. StartBattle reads that empty Ref as the sign to run the timed version.
    if (!spine || !spine->IsHaveAnim(strInfo)) {
        if (spine) spine->End();
        Engine::Log::Warning("battle intro: no skeleton \"atkdef_SkeletonData\" with \"" + strInfo + "\", the intro is timed");
        return;
    }
    spineCtr = spine;
    Engine::Ref<StartAnimCtr> self(this);
    spine->SetCompleteFinish([self](Engine::SkeletonGraphic*, Engine::TrackEntry*) {
        if (self) self->SpineAnimFinish();
    });
    spine->SetCustomEvent([self](Engine::SkeletonGraphic*, Engine::TrackEntry*, const Engine::SkeletonData::Event& ev) {
        if (self && ev.name == "whatever") self->UpdateInfo(self->after_);
    });
    // The texts become children of the skeleton so that Update can use bone positions directly as
    // their anchored positions.
    for (auto& t : texValues)
        if (t) t->transform()->SetParent(spine->transform(), false);
}

Engine::Sequence StartAnimCtr::DoChangeAnim(Engine::Transform* t, std::function<void()> peak) {
    Engine::Sequence seq = Engine::Tweens::NewSequence();
    seq.Append(Engine::Tweens::Scale(t, {2, 2, 2}, 0.15f).SetEase(Engine::Ease::OutQuint));
    seq.AppendCallback(std::move(peak));
    seq.Append(Engine::Tweens::Scale(t, {1, 1, 1}, 0.1f).SetEase(Engine::Ease::Linear));
    return seq;
}

void StartAnimCtr::UpdateInfo(const std::vector<int>& values) {
    for (int i = 0; i < 4; ++i) {
        Engine::Text* t = texValues[i].get();
        if (!t) continue;
        // A pop still running is killed first, otherwise its callback could write an old number
        // over a newer one. Numbers missing from the list are shown as 0.
        pops_[i].Kill(false);
        const int v = i < static_cast<int>(values.size()) ? values[static_cast<size_t>(i)] : 0;
        Engine::Ref<Engine::Text> ref(t);
        pops_[i] = DoChangeAnim(t->transform(), [ref, v] {
            if (ref) ref->SetText(std::to_string(v));
        });
    }
}

void StartAnimCtr::Update() {
    if (!spineCtr || !texValues[0]) return;
    for (int i = 0; i < 4; ++i) {
        if (!texValues[i]) continue;
        const Engine::Vector3 p = spineCtr->GetBonePos(kBones[i]);
        if (auto* rt = texValues[i]->gameObject()->rectTransform()) rt->SetAnchoredPosition({p.x, p.y});
    }
}

void StartAnimCtr::SpineAnimFinish() {
    ShowOrHide(false);
    // The callback is taken out of the member before it runs, so a finish that starts the intro
    // again can store a new one without having it cleared here.
    auto fin = std::move(delFinsh);
    delFinsh = nullptr;
    if (fin) fin();
}

void StartAnimCtr::StartBattle(std::function<void()> finish, const std::vector<int>& real, const std::vector<int>& after) {
    ShowOrHide(true);
    // Stored before the animation starts, because the skeleton's event reads after_ to show the
    // second set of numbers. In the timed version the lambda keeps its own copy; with showSeconds
    // 1.2 it appears at 0.6 s, and the intro hides and calls finish at 1.2 s.
    after_ = after;
    seq_.Kill(false);
    if (spineCtr) {
        delFinsh = std::move(finish);
        spineCtr->ShowOrHide(true);
        spineCtr->PlayAnim(strInfo, false);
        UpdateInfo(real);
        return;
    }
    auto show = [this](const std::vector<int>& v) {
        for (int i = 0; i < 4; ++i)
            if (texValues[i]) texValues[i]->SetText(i < static_cast<int>(v.size()) ? std::to_string(v[static_cast<size_t>(i)]) : "0");
    };
    show(real);
    Engine::Ref<StartAnimCtr> self(this);
    seq_ = Engine::Tweens::NewSequence();
    seq_.AppendInterval(showSeconds * 0.5f);
    seq_.AppendCallback([self, show, after] {
        if (self) show(after);
    });
    seq_.AppendInterval(showSeconds * 0.5f);
    seq_.AppendCallback([self, finish = std::move(finish)] {
        if (self) self->ShowOrHide(false);
        if (finish) finish();
    });
}

}  // namespace Velmora
