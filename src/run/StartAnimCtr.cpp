/*
 * Plays the skeleton that opens a battle and keeps four number texts on its bones. Init builds the
 * skeleton and must run before StartBattle, which shows the starting numbers and stores the
 * callback. The skeleton's event then swaps in the second set of numbers, its completion hides the
 * panel and calls the callback, and Update moves the texts along meanwhile.
 */
#include "run/StartAnimCtr.h"

#include <algorithm>

#include "battle/DreamBattleMng.h"
#include "engine/Tween.h"
#include "engine/ui/UI.h"
#include "run/QSpineMng.h"
#include "run/RunFigures.h"

namespace Velmora {

// r is read as player attack, player defence, enemy attack, enemy defence: {10, 4, 7, 3} gives {7,
// 0, 3, 0}. A list shorter than four gives four zeros.
std::vector<int> StartAnimCtr::CalAtkDef(const std::vector<int>& r) {
    if (r.size() < 4) return {0, 0, 0, 0};
    return {std::max(0, r[0] - r[3]), std::max(0, r[1] - r[2]), std::max(0, r[2] - r[1]), std::max(0, r[3] - r[0])};
}

void StartAnimCtr::Init() {
    spineCtr = QSpineMng::Instance().GetNormalAnimObj(eABType::DreamSpine, "atkdef_SkeletonData", transform());
    Engine::Ref<StartAnimCtr> self(this);
    if (spineCtr) {
        spineCtr->SetCompleteFinish([self](Engine::SkeletonGraphic*, Engine::TrackEntry*) {
            if (!self) return;
            self->ShowOrHide(false);
            if (self->delFinsh) {
                // Called through a copy, so a callback that assigns delFinsh again does not
                // destroy the function while it runs.
                auto fn = self->delFinsh;
                fn();
            }
        });
        spineCtr->SetCustomEvent([self](Engine::SkeletonGraphic*, Engine::TrackEntry*, const Engine::SkeletonData::Event& ev) {
            if (self && ev.name == "whatever") self->UpdateInfo(self->calInfo ? self->calInfo() : std::vector<int>{});
        });
    }
    Engine::Ref<Engine::Text>* texts[] = {&texLeftAtk, &texLeftDef, &texRightAtk, &texRightDef};
    const char* names[] = {"tex5", "tex6", "tex7", "tex8"};
    for (int i = 0; i < 4; ++i) {
        Engine::Text* t = GetTex(names[i]);
        *texts[i] = t;
        if (t && spineCtr) t->transform()->SetParent(spineCtr->transform(), false);
    }
    // Sources set before Init are kept.
    if (!realInfo) realInfo = [] { return DreamBattleMng::Instance().GetRealAtkDefInfo(); };
    if (!calInfo) calInfo = [] { return DreamBattleMng::Instance().GetCalAtkDefInfo(); };
}

void StartAnimCtr::StartBattle(std::function<void()> finish) {
    ShowOrHide(true);
    delFinsh = std::move(finish);
    if (spineCtr) spineCtr->PlayAnim(strInfo, false, false);
    UpdateInfo(realInfo ? realInfo() : std::vector<int>{});
    // Without the skeleton nothing would ever end the opening: the battle goes on at once.
    if (!spineCtr || !spineCtr->GetCurrent()) {
        ShowOrHide(false);
        if (delFinsh) delFinsh();
    }
}

void StartAnimCtr::UpdateInfo(std::vector<int> list) {
    Engine::Ref<Engine::Text>* texts[] = {&texLeftAtk, &texLeftDef, &texRightAtk, &texRightDef};
    // The callbacks run after this method has returned, so they share ownership of the list; a
    // missing entry shows as 0.
    auto shared = std::make_shared<std::vector<int>>(std::move(list));
    for (int i = 0; i < 4; ++i) {
        Engine::Ref<Engine::Text> t = *texts[i];
        if (!t) continue;
        DoChangeAnim(t->transform(), [t, shared, i] {
            if (t) t->SetText(i < static_cast<int>(shared->size()) ? std::to_string((*shared)[i]) : "0");
        });
    }
}

void StartAnimCtr::DoChangeAnim(Engine::Transform* t, std::function<void()> atPeak) {
    Engine::Sequence s = Engine::Tweens::NewSequence();
    s.Append(Engine::Tweens::Scale(t, 2.0f, 0.15f).SetEase(Engine::Ease::OutQuint));
    // The text changes at double size, 0.15 s in, and shrinks back over the next 0.1 s.
    s.AppendCallback(std::move(atPeak));
    s.Append(Engine::Tweens::Scale(t, 1.0f, 0.1f).SetEase(Engine::Ease::Linear));
}

void StartAnimCtr::Update() {
    if (!spineCtr || !texLeftAtk) return;
    // Bone names differ from the text names: tex6 follows bone 7, tex7 bone 8 and tex8 bone 6.
    const std::pair<Engine::Ref<Engine::Text>*, const char*> follow[] = {
        {&texLeftAtk, "5"}, {&texLeftDef, "7"}, {&texRightAtk, "8"}, {&texRightDef, "6"}};
    for (const auto& [t, bone] : follow) {
        if (!*t) continue;
        const Engine::Vector3 p = spineCtr->GetBonePos(bone);
        if (auto* rt = (*t)->rectTransform()) rt->SetAnchoredPosition({p.x, p.y});
    }
}

}  // namespace Velmora
