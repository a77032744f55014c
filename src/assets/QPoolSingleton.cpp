/*
 * Recycles game objects through named pools and runs particle effects on top of them. A spawn
 * looks up the pool in dicSpawn, reuses an idle object or instantiates the template, and lists the
 * object in trueListGo; a return moves it to falseListGo and back under the pool's folder. Objects
 * come back by a direct call, by the timer in PoolGoCtr or through QParticle::Hide, and these
 * routes meet in SpawnPool::DisSpawnGo. A pool has to be added before its name can be spawned.
 */
#include "assets/QPoolSingleton.h"

#include <algorithm>

#include "assets/AssetHooks.h"
#include "assets/QResourceMng.h"
#include "core/CoreText.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Particles.h"
#include "engine/Random.h"

namespace Velmora {

using namespace Engine;

namespace {
using RefList = std::vector<Ref<GameObject>>;
bool Has(const RefList& l, const GameObject* g) {
    return std::any_of(l.begin(), l.end(), [g](const Ref<GameObject>& r) { return r.get() == g; });
}
bool Remove(RefList& l, const GameObject* g) {
    auto it = std::find_if(l.begin(), l.end(), [g](const Ref<GameObject>& r) { return r.get() == g; });
    if (it == l.end()) return false;
    l.erase(it);
    return true;
}
// Drops references whose object is gone, so that a spawn cannot pick one of them.
void DropDead(RefList& l) {
    l.erase(std::remove_if(l.begin(), l.end(), [](const Ref<GameObject>& r) { return !r; }), l.end());
}
}  // namespace

// ---- pooled object ----

void PoolGoCtr::Init(const std::string& name, QPoolSingleton* table) {
    goName = name;
    table_ = table;
}

void PoolGoCtr::StartAutoHide(float seconds) {
    // Ends a timer left from an earlier call, which would otherwise return the object before the
    // new delay is up.
    EndAutoHide();
    autoHideTimer = seconds;
    // The callback tests a Ref, since the object can be destroyed before the delay runs out.
    Ref<PoolGoCtr> self = this;
    timer_ = Tweens::DelayedCall(seconds, [self] {
        if (self) self->HideMySelf();
    });
    timer_.SetTarget(gameObject());
}

void PoolGoCtr::EndAutoHide() {
    if (timer_.IsActive()) timer_.Kill(false);
    timer_ = Tween();
}

void PoolGoCtr::HideMySelf() {
    if (table_) table_->DisSpawnGo(goName, gameObject(), false);
}

void PoolGoCtr::OnDestroy() {
    EndAutoHide();
    // Makes the pool forget an object that is being destroyed instead of filing it as idle. During
    // application quit the call is skipped.
    if (!quit && table_) table_->DisSpawnGo(goName, gameObject(), true);
}

// ---- one pool ----

QPoolSingleton::SpawnPool::SpawnPool(std::string name, std::shared_ptr<ObjectTemplate> tpl, GameObject* folder,
                                     bool autoHide, float seconds, QPoolSingleton* table)
    : goName(std::move(name)), go(std::move(tpl)), parent(folder), isAutoHide(autoHide),
      autoHideTimer(autoHide ? seconds : -1.0f), table_(table) {
    // One object is made up front, so a new pool starts with TrueCount 0 and FalseCount 1 if the
    // template can be instantiated. InsGo shows the object first; HideGo then undoes that, timer
    // included.
    if (GameObject* first = InsGo()) {
        first->transform()->SetLocalPosition({0, 0, 0});
        HideGo(first);
    }
}

GameObject* QPoolSingleton::SpawnPool::InsGo() {
    if (!go || go->empty()) return nullptr;
    GameObject* obj = Instantiate(*go, parent ? parent->transform() : nullptr);
    if (!obj) return nullptr;
    ShowGo(obj);
    return obj;
}

GameObject* QPoolSingleton::SpawnPool::SpawnGo() {
    DropDead(falseListGo);
    // The pool grows only when nothing is idle, and it has no upper limit. Otherwise one of the
    // idle objects is picked at random: with three of them, index 0, 1 or 2.
    if (falseListGo.empty()) return InsGo();
    const int pick = Random::Range(0, static_cast<int>(falseListGo.size()));
    GameObject* obj = falseListGo[static_cast<size_t>(pick)].get();
    ShowGo(obj);
    return obj;
}

void QPoolSingleton::SpawnPool::ShowGo(GameObject* obj) {
    auto* ctr = obj->GetComponent<PoolGoCtr>();
    if (!ctr) {
        ctr = obj->AddComponent<PoolGoCtr>();
        ctr->Init(goName, table_.get());
    }
    if (isAutoHide) ctr->StartAutoHide(autoHideTimer);
    obj->SetActive(true);
    if (!Has(trueListGo, obj)) trueListGo.push_back(obj);
    Remove(falseListGo, obj);
}

void QPoolSingleton::SpawnPool::HideGo(GameObject* obj) {
    if (isAutoHide) {
        if (auto* ctr = obj->GetComponent<PoolGoCtr>()) ctr->EndAutoHide();
    }
    obj->SetActive(false);
    falseListGo.push_back(obj);
    Remove(trueListGo, obj);
    if (parent) obj->transform()->SetParent(parent->transform(), true);
}

// With realRemove the reference is only taken out of the list that has it. Otherwise the object is
// hidden, but only if it is listed as shown, so returning it twice does not file it twice as idle.
void QPoolSingleton::SpawnPool::DisSpawnGo(GameObject* obj, bool realRemove) {
    if (!obj) return;
    if (realRemove) {
        if (!Remove(trueListGo, obj)) Remove(falseListGo, obj);
        return;
    }
    if (Has(trueListGo, obj)) HideGo(obj);
}

void QPoolSingleton::SpawnPool::DisSpawnGo() {
    // HideGo erases from trueListGo, so the walk needs a copy.
    const RefList copy = trueListGo;
    for (const auto& r : copy) {
        if (r) HideGo(r.get());
    }
}

// Destroys the objects and the folder and drops the template. The pool can create nothing after
// this, which is why End and RemoveSpawnPool take it out of the table next.
void QPoolSingleton::SpawnPool::ClearPool() {
    for (auto it = trueListGo.rbegin(); it != trueListGo.rend(); ++it) {
        if (*it) Destroy(it->get());
    }
    for (auto it = falseListGo.rbegin(); it != falseListGo.rend(); ++it) {
        if (*it) Destroy(it->get());
    }
    trueListGo.clear();
    falseListGo.clear();
    go.reset();
    if (parent) Destroy(parent.get());
}

// ---- the table ----

void QPoolSingleton::Init() {
    if (!dicSpawn) dicSpawn.emplace();
    else End();
    go = gameObject();
}

void QPoolSingleton::End() {
    if (!dicSpawn) return;
    std::vector<std::string> keys;
    for (auto& [k, p] : *dicSpawn) keys.push_back(k);
    for (const auto& k : keys) {
        auto it = dicSpawn->find(k);
        if (it != dicSpawn->end()) it->second->ClearPool();
    }
    dicSpawn->clear();
}

QPoolSingleton::SpawnPool* QPoolSingleton::GetPool(const std::string& name) {
    if (!dicSpawn) return nullptr;
    auto it = dicSpawn->find(PoolKey(name));
    return it == dicSpawn->end() ? nullptr : it->second.get();
}

bool QPoolSingleton::HaveSpawnPool(const std::string& name) const {
    return dicSpawn && dicSpawn->count(PoolKey(name)) != 0;
}

void QPoolSingleton::AddSpawnPool(const std::string& name, std::shared_ptr<ObjectTemplate> tpl) {
    AddSpawnPool(name, std::move(tpl), false, -1.0f);
}

void QPoolSingleton::AddSpawnPool(const std::string& name, std::shared_ptr<ObjectTemplate> tpl, bool isAutoHide,
                                  float seconds) {
    if (!dicSpawn) Init();
    // The first pool under a name wins: a later call with another template or delay changes
    // nothing.
    if (HaveSpawnPool(name)) return;
    if (!tpl || tpl->empty()) {
        Log::Error("QPoolSingleton: no template for the pool " + name);
        return;
    }
    GameObject* folder = GameObject::Create(PoolKey(name), gameObject()->transform());
    dicSpawn->emplace(PoolKey(name), std::make_shared<SpawnPool>(name, std::move(tpl), folder, isAutoHide, seconds, this));
}

void QPoolSingleton::LogMissing(const std::string& name) const {
    Log::Error(CoreText::GetText("没有叫:") + name + CoreText::GetText("的对象"));
}

GameObject* QPoolSingleton::SpawnGo(const std::string& name) {
    SpawnPool* pool = GetPool(name);
    if (!pool) {
        LogMissing(name);
        return nullptr;
    }
    return pool->SpawnGo();
}

// An unknown name is passed over without a log entry, because OnDestroy can still report objects
// after the table has been emptied.
void QPoolSingleton::DisSpawnGo(const std::string& name, GameObject* obj, bool realRemove) {
    if (!dicSpawn || dicSpawn->empty()) return;
    if (SpawnPool* pool = GetPool(name)) pool->DisSpawnGo(obj, realRemove);
}

void QPoolSingleton::DisSpawnGo(const std::string& name) {
    SpawnPool* pool = GetPool(name);
    if (!pool) {
        LogMissing(name);
        return;
    }
    pool->DisSpawnGo();
}

void QPoolSingleton::RemoveSpawnPool(const std::string& name) {
    SpawnPool* pool = GetPool(name);
    if (!pool) return;
    pool->ClearPool();
    dicSpawn->erase(PoolKey(name));
}

int QPoolSingleton::GetPoolActiveCount(const std::string& name) {
    SpawnPool* pool = GetPool(name);
    if (!pool) {
        LogMissing(name);
        return -1;
    }
    return pool->TrueCount();
}

// ---- particles ----

void QParticle::Init(const std::string& _PoolName) {
    poolName = _PoolName;
    for (Renderer* r : gameObject()->GetComponentsInChildren<Renderer>(false)) r->sortingOrder = kNormalParticleOrder;
    transform()->SetLocalPosition({0, 0, 0});
}

void QParticle::Show() { gameObject()->SetActive(true); }

void QParticle::Hide() {
    if (delFisnh) {
        // Callback and info are moved out and the members cleared before the call, so a nested
        // Hide from the callback cannot run it a second time.
        auto cb = std::move(delFisnh);
        std::any i = std::move(info);
        delFisnh = nullptr;
        info.reset();
        cb(i);
    }
    QPoolSingleton::Instance().DisSpawnGo(poolName, gameObject(), false);
}

namespace {
// Makes sure the pool exists, then spawns from it. A name keeps the autoHide and seconds of the
// call that created its pool. With neither a template nor an existing pool the result is nullptr.
QParticle* SpawnFrom(const std::string& name, bool autoHide, float seconds) {
    auto tpl = QResourceMng::LoadResource<ObjectTemplate>("FX/Prefab/Effect/" + name);
    QPoolSingleton& pools = QPoolSingleton::Instance();
    pools.AddSpawnPool(name, tpl, autoHide, seconds);
    GameObject* obj = pools.SpawnGo(name);
    if (!obj) return nullptr;
    auto* p = obj->GetComponent<QParticle>();
    if (!p) {
        p = obj->AddComponent<QParticle>();
        p->Init(name);
    }
    return p;
}
}  // namespace

QParticle* QParticle::SpawnParticle(const std::string& name, Transform* parent, float seconds) {
    QParticle* p = SpawnFrom(name, seconds != -1.0f, seconds);
    if (!p) return nullptr;
    p->transform()->SetParent(parent, true);
    p->transform()->SetLocalPosition({0, 0, 0});
    p->transform()->SetLocalScale(1.0f);
    p->Show();
    return p;
}

// Moves the effect from start to end in 0.8 seconds at constant speed. Hide then runs the callback
// with info and returns the object to its pool.
QParticle* QParticle::SpawnParticle(const std::string& name, Vector3 start, Vector3 end, std::any info,
                                    std::function<void(const std::any&)> callback) {
    QParticle* p = SpawnFrom(name, false, -1.0f);
    if (!p) return nullptr;
    p->SetInfo(std::move(info), std::move(callback));
    p->transform()->SetParent(AssetHooks::Instance().GetUIParent(), true);
    p->transform()->SetLocalScale(1.0f);
    p->transform()->SetLocalPosition({0, 0, 0});
    p->transform()->SetPosition(start);
    p->Show();
    Ref<QParticle> self = p;
    Tweens::Move(p->transform(), end, 0.8f).SetEase(Ease::Linear).SetTarget(p->gameObject()).OnComplete([self] {
        if (self) self->Hide();
    });
    return p;
}

}  // namespace Velmora
