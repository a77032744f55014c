/*
 * Drives one skeletal graphic on a game object: it loads the skeleton, plays animations on track
 * 0, passes on events and clicks, and places, tints and measures the figure. Init has to come
 * first, since it creates the graphic in anim that playback works on; until then PlayAnim starts
 * nothing and queries about animations, bones and sizes answer null, false or zero. Init leaves
 * the graphic disabled, and PlayAnim enables it. Bone lookups share the memo dic_, which Init
 * empties for each new skeleton.
 */
#include <charconv>
#include <cmath>

#include "core/QTool.h"
#include "engine/AssetTypes.h"
#include "engine/Log.h"
#include "run/RunFigures.h"

namespace Velmora {

// Can be called again on the same figure: the existing graphic is reused for the new skeleton.
// Null data deactivates the whole game object and leaves the rest as it was.
void QSpineNormalCtr::Init(std::shared_ptr<const Engine::SkeletonData> data, const std::string& startAnim, bool loop) {
    if (!data) {
        gameObject()->SetActive(false);
        return;
    }
    // A name given earlier, as NewNormalFigure does, wins over the data's own.
    if (skeletonName.empty()) skeletonName = data->name;
    if (!anim) anim = gameObject()->AddComponent<Engine::SkeletonGraphic>();
    Engine::SkeletonGraphic* g = anim.get();
    // Remembered bone answers belong to the previous skeleton and could be wrong for this one.
    dic_.clear();
    g->startingAnimation = startAnim;
    g->startingLoop = loop;
    g->Initialize(std::move(data));
    g->SetMaterial(Engine::Materials::Shared("SpineMaterial"));
    Engine::Ref<QSpineNormalCtr> self(this);
    Engine::AnimationState& st = g->animationState();
    st.Event = [self](Engine::TrackEntry* e, const Engine::SkeletonData::Event& ev) {
        if (self && self->delCustom) {
            // Runs a copy, so a callback that replaces or clears delCustom does not destroy the
            // function while it executes.
            auto fn = self->delCustom;
            fn(self->anim.get(), e, ev);
        }
    };
    st.Complete = [self](Engine::TrackEntry* e) {
        if (self && self->delFinsh) {
            auto fn = self->delFinsh;
            fn(self->anim.get(), e);
        }
    };
    g->raycastTarget = false;
    g->SetEnabled(false);
}

// Returns the started track entry, or null when there is no valid skeleton, when the requested
// loop is already playing, or when neither the animation nor a standby exists. curAnim and curLoop
// keep the request in each case, so they can differ from what is on the track.
Engine::TrackEntry* QSpineNormalCtr::PlayAnim(const std::string& name, bool loop, bool clear) {
    curAnim = name;
    curLoop = loop;
    Engine::SkeletonGraphic* g = anim.get();
    if (!g || !g->valid()) return nullptr;
    if (loop && PlayingAnim(name)) return nullptr;  // a running loop is never restarted
    if (clear) ClearPosInfo();
    g->SetEnabled(true);
    std::string play = name;
    const Engine::SkeletonData* d = g->skeletonData().get();
    if (!d->FindAnimation(play)) {
        play = d->FindAnimation("standby") ? "standby" : "standby1";
        if (!d->FindAnimation(play)) return nullptr;
        loop = true;
    }
    return g->animationState().SetAnimation(0, play, loop);
}

bool QSpineNormalCtr::PlayingAnim(const std::string& name) const {
    const Engine::TrackEntry* e = GetCurrent();
    return e && e->animationName() == name;
}

bool QSpineNormalCtr::IsHaveAnim(const std::string& name) const {
    return anim && anim->valid() && anim->skeletonData()->FindAnimation(name) != nullptr;
}

Engine::TrackEntry* QSpineNormalCtr::GetCurrent() const {
    return anim && anim->valid() ? anim->animationState().GetCurrent(0) : nullptr;
}

Engine::AnimationState* QSpineNormalCtr::GetCurState() const { return anim ? &anim->animationState() : nullptr; }

void QSpineNormalCtr::ClearPosInfo() {
    if (!anim || !anim->valid()) return;
    anim->animationState().ClearTracks();
    anim->skeleton().SetBonesToSetupPose();
    anim->skeleton().ClearKeyedAttachments();
}

void QSpineNormalCtr::SetTimeScale(float scale) {
    timeScale = scale;
    if (anim) anim->timeScale = scale;
}

void QSpineNormalCtr::ShowOrHide(bool show) {
    if (anim) anim->SetEnabled(show);
}

bool QSpineNormalCtr::GetShowOrHide() const { return anim && anim->enabled(); }

void QSpineNormalCtr::SetRaycastTarget(bool on) {
    if (anim) anim->raycastTarget = on;
}

// Call this after Init, which switches raycastTarget off again.
void QSpineNormalCtr::SetClick(std::function<void()> click) {
    delClick = std::move(click);
    SetRaycastTarget(true);
}

void QSpineNormalCtr::OnPointerUp() {
    if (delClick) {
        auto fn = delClick;
        fn();
    }
}

void QSpineNormalCtr::SetColor(Engine::Color c) {
    if (anim) anim->SetColor(c);
}

// Returns the half-second tween so the caller can build on it, or nothing when the alpha was
// applied at once or there is no graphic. The color is read anew at each step, so a tint set
// during the fade survives.
std::optional<Engine::Tween> QSpineNormalCtr::DoFade(float alpha, bool now) {
    if (!anim) return std::nullopt;
    Engine::Ref<Engine::SkeletonGraphic> g = anim;
    auto set = [g](float a) {
        if (!g) return;
        Engine::Color c = g->color();
        c.a = a;
        g->SetColor(c);
    };
    if (now) {
        set(alpha);
        return std::nullopt;
    }
    Engine::Tween t = Engine::Tweens::Fade([g] { return g ? g->color().a : 0.0f; }, set, alpha, 0.5f, anim.get());
    t.SetEase(Engine::Ease::Linear);
    return t;
}

QSpineNormalCtr* QSpineNormalCtr::SetParent(Engine::Transform* parent, bool first) {
    transform()->SetParent(parent, true);
    if (first) transform()->SetAsFirstSibling();
    else transform()->SetAsLastSibling();
    return this;
}

QSpineNormalCtr* QSpineNormalCtr::SetPos(Engine::Vector3 pos, bool world) {
    if (world) transform()->SetPosition(pos);
    else transform()->SetLocalPosition(pos);
    return this;
}

QSpineNormalCtr* QSpineNormalCtr::SetScale(Engine::Vector3 scale) {
    transform()->SetLocalScale(scale);
    return this;
}

Engine::Vector3 QSpineNormalCtr::GetSpinePos(bool world) const {
    return world ? transform()->position() : transform()->localPosition();
}

void QSpineNormalCtr::SetPivot(Engine::Vector2 pivot) {
    if (auto* r = gameObject()->rectTransform()) r->SetPivot(pivot);
}

// Facing right is a negative x scale. Taking the absolute value first keeps repeated calls from
// flipping the figure back: 2 becomes -2, stays -2 on a second call, and returns to 2 for left.
void QSpineNormalCtr::SetDir(bool right) {
    faceRight = right;
    Engine::Vector3 s = transform()->localScale();
    s.x = right ? -std::abs(s.x) : std::abs(s.x);
    transform()->SetLocalScale(s);
}

float QSpineNormalCtr::GetWidth() const { return anim && anim->valid() ? anim->skeletonData()->width : 0.0f; }
float QSpineNormalCtr::GetHeigth() const { return anim && anim->valid() ? anim->skeletonData()->height : 0.0f; }

bool QSpineNormalCtr::GetBone(const std::string& name) {
    if (!anim || !anim->valid()) return false;
    auto it = dic_.find(name);
    if (it != dic_.end()) return it->second;
    const bool found = anim->skeletonData()->FindBone(name) != nullptr;
    dic_.emplace(name, found);  // misses are remembered too
    return found;
}

// An unknown bone gives the zero vector, the same as a bone at the origin; GetBone tells the two
// apart.
Engine::Vector3 QSpineNormalCtr::GetBonePos(const std::string& name) {
    if (!GetBone(name)) return {};
    const Engine::Vector2 p = anim->skeleton().BonePosition(name);
    const float k = QTool::GetScaleInfo();
    return {p.x * k, p.y * k, 0.0f};
}

// The highest number attached to the strComob marker among the animation's events, and at least 1.
// Events numbered 1, 2 and 3 give 3; no events, or none with the marker, give 1.
int QSpineNormalCtr::ComboCountOf(const Engine::SkeletonData::Animation* animation) {
    if (!animation || animation->events.empty()) return 1;
    int best = 0;
    for (const auto& ev : animation->events) {
        const auto at = ev.name.find(strComob);
        if (at == std::string::npos) continue;
        std::string rest = ev.name;
        rest.erase(at, strComob.size());
        int n = 0;
        const auto r = std::from_chars(rest.data(), rest.data() + rest.size(), n);
        // What is left after removing the marker has to be a number to its last character: "3"
        // counts as 3, while "3x", an empty rest or an overflow counts as 0.
        if (r.ec != std::errc() || r.ptr != rest.data() + rest.size()) n = 0;
        best = std::max(best, n);
    }
    return std::max(best, 1);
}

int QSpineNormalCtr::GetComboCount() const {
    const Engine::TrackEntry* e = GetCurrent();
    return ComboCountOf(e ? e->animation : nullptr);
}

void QSpineNormalCtr::End() { Engine::Destroy(gameObject()); }

// Makes the object without a skeleton; Init has to follow before anything can play.
QSpineNormalCtr* NewNormalFigure(const std::string& name, Engine::Transform* parent) {
    auto* go = Engine::GameObject::CreateUI(name, parent);
    auto* f = go->AddComponent<QSpineNormalCtr>();
    f->skeletonName = name;
    return f;
}

}  // namespace Velmora
