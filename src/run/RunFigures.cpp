#include "run/RunFigures.h"

#include <cmath>
#include <iterator>

#include "engine/Figure.h"
#include "engine/Log.h"

namespace Velmora {

namespace {

struct StateInfo {
    const char* name;
    bool loop;
};
constexpr StateInfo kStates[] = {
    {"standby", true},  {"attack", false}, {"attacked", false}, {"skill", false},   {"skill1", false},
    {"move", true},     {"dead", false},   {"stun", true},      {"buff", false},    {"assassin", false},
    {"roar", false},    {"reborn", false}, {"debut", true},     {"called", false},  {"call", false},
    {"charge", true},   {"superattack", false},
};

}  // namespace

std::string QSpinePeopleCtr::TranInfo(eAnimState state) {
    const int i = static_cast<int>(state);
    if (i < 0 || i >= static_cast<int>(std::size(kStates))) return {};
    return kStates[i].name;
}

bool QSpinePeopleCtr::GetLoop(eAnimState state) {
    const int i = static_cast<int>(state);
    return i >= 0 && i < static_cast<int>(std::size(kStates)) && kStates[i].loop;
}

void QSpinePeopleCtr::Init(std::shared_ptr<const TplHero> hero, const std::string& model) {
    tpl = std::move(hero);
    modelName = model;
}

Engine::SkeletonGraphic* QSpinePeopleCtr::Skeleton() const {
    auto* s = gameObject()->GetComponentInChildren<Engine::SkeletonGraphic>(true);
    return s && s->valid() ? s : nullptr;
}

void QSpinePeopleCtr::PlayAnim(eAnimState state, std::function<void(int)> onEvent, std::function<void()> onFinish) {
    curState = state;
    played.push_back(state);
    const std::string name = TranInfo(state);
    Engine::SkeletonGraphic* s = Skeleton();
    if (!s || name.empty() || !s->skeletonData()->FindAnimation(name)) {
        // Nothing to play: the request is over at once.
        if (onFinish) onFinish();
        if (onEvent) onEvent(1);
        return;
    }
    dicFinsh_[static_cast<int>(state)] = std::move(onFinish);
    s->timeScale = animSpeed;
    Engine::TrackEntry* entry = s->animationState().SetAnimation(0, name, GetLoop(state));
    if (!entry) return;
    Engine::Ref<QSpinePeopleCtr> self(this);
    const int key = static_cast<int>(state);
    entry->Complete = [self, key](Engine::TrackEntry*) {
        if (!self) return;
        auto it = self->dicFinsh_.find(key);
        if (it != self->dicFinsh_.end() && it->second) {
            auto fn = it->second;
            fn();
        }
    };
}

void QSpinePeopleCtr::SetDir(bool right) {
    faceRight = right;
    if (Engine::Transform* people = transform()->Find("People")) {
        Engine::Vector3 s = people->localScale();
        s.x = right ? std::abs(s.x) : -std::abs(s.x);
        people->SetLocalScale(s);
    }
}

void QSpinePeopleCtr::ShowOrHide(bool value) { gameObject()->SetActive(value); }

void QSpinePeopleCtr::ChangePeopleScale(float scale) {
    peopleScale = scale;
    transform()->SetLocalScale(scale);
}

void QSpinePeopleCtr::SetStandOldPos() { standOldPos = transform()->localPosition(); }

void QSpinePeopleCtr::End() { Engine::Destroy(gameObject()); }

void QSpineNormalCtr::PlayAnim(const std::string& name, bool loop) {
    curAnim = name;
    curLoop = loop;
    auto* s = gameObject()->GetComponentInChildren<Engine::SkeletonGraphic>(true);
    if (!s || !s->valid()) return;
    s->timeScale = timeScale;
    s->animationState().SetAnimation(0, name, loop);
}

void QSpineNormalCtr::SetDir(bool right) {
    faceRight = right;
    Engine::Vector3 s = transform()->localScale();
    s.x = right ? std::abs(s.x) : -std::abs(s.x);
    transform()->SetLocalScale(s);
}

void QSpineNormalCtr::SetParent(Engine::Transform* parent, bool worldPositionStays) {
    transform()->SetParent(parent, worldPositionStays);
}

void QSpineNormalCtr::SetPivot(Engine::Vector2 pivot) {
    if (auto* r = gameObject()->rectTransform()) r->SetPivot(pivot);
}

void QSpineNormalCtr::End() { Engine::Destroy(gameObject()); }

QSpinePeopleCtr* NewPeopleFigure(std::shared_ptr<const TplHero> hero, const std::string& model, Engine::Transform* parent) {
    auto* go = Engine::GameObject::CreateUI(model.empty() ? "People" : model, parent);
    auto* f = go->AddComponent<QSpinePeopleCtr>();
    f->Init(std::move(hero), model);
    return f;
}

QSpineNormalCtr* NewNormalFigure(const std::string& name, Engine::Transform* parent) {
    auto* go = Engine::GameObject::CreateUI(name, parent);
    auto* f = go->AddComponent<QSpineNormalCtr>();
    f->skeletonName = name;
    return f;
}

}  // namespace Velmora
