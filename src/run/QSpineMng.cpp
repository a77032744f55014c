/*
 * Loads skeleton bundles with a use count per name and builds the figures, plain animations and
 * bullets of a run. Bundle requests go through one table, where a null entry remembers a failed
 * load until ClearScene empties it. Figures come from a template, or from a bare object when the
 * template is absent, and are handed to the caller through a callback, a return value or both.
 * Bullets come from a spawn pool when there is one and otherwise from a spare list kept here.
 * InstallFigureProviders connects these services to the hooks through which other subsystems reach
 * them.
 */
#include "run/QSpineMng.h"

#include "run/DreamMapMng.h"

#include "assets/AssetHooks.h"
#include "assets/QPoolSingleton.h"
#include "assets/QLoad.h"
#include "assets/QResourceMng.h"
#include "core/QTool.h"
#include "engine/Assets.h"
#include "engine/Log.h"
#include "engine/Template.h"
#include "run/DreamlandUICtr.h"
#include "run/FigureAttacks.h"
#include "run/RunFigures.h"
#include "templates/TplHero.h"
#include "templates/TplRunServices.h"

namespace Velmora {

// Each successful call takes one use, whether the bundle was already in the table or has just been
// read, so each needs its own Unload if the bundle is to go before the scene is cleared.
std::shared_ptr<SpineLoadedAssetBundle> QSpineMng::LoadAssetBundle(const std::string& name) {
    if (auto it = dicInfo.find(name); it != dicInfo.end()) {
        if (it->second) it->second->Enter();
        return it->second;  // null: absent, no new attempt until the scene is cleared
    }
    // The null entry is written before the load, so a failure is remembered and later calls return
    // at once without touching the file again. The counter therefore counts attempts, failed ones
    // included.
    dicInfo[name] = nullptr;
    ++fileLoads;
    // The engine resolves the name to the downloaded copy before the shipped one.
    auto bundle = Engine::AssetBundles::Load(name);
    if (!bundle) return nullptr;
    auto record = std::make_shared<SpineLoadedAssetBundle>(std::move(bundle));
    record->Enter();
    dicInfo[name] = record;
    return record;
}

// A remembered failure has an entry but no record, so finding the name is not enough.
bool QSpineMng::HaveAB(const std::string& name) const {
    auto it = dicInfo.find(name);
    return it != dicInfo.end() && it->second != nullptr;
}

// Takes no use, unlike LoadAssetBundle, so a caller of this must not pair it with Unload. Null
// means either never requested or failed.
std::shared_ptr<SpineLoadedAssetBundle> QSpineMng::GetAB(const std::string& name) const {
    auto it = dicInfo.find(name);
    return it != dicInfo.end() ? it->second : nullptr;
}

void QSpineMng::Unload(const std::string& name) {
    auto it = dicInfo.find(name);
    // A failed entry is left in place, so Unload does not open the way for a new attempt.
    if (it == dicInfo.end() || !it->second) return;
    // The entry goes only when Exit returns true; the next LoadAssetBundle of that name then reads
    // the file again.
    if (it->second->Exit()) dicInfo.erase(it);
}

// Loads one after the other within the call, taking a use of each bundle. Progress counts names
// tried, not names found: four names report 0.25, 0.5, 0.75 and 1 even if one is missing. An empty
// list reports no progress but still runs finish.
void QSpineMng::LoadAbs(const std::vector<std::string>& names, const std::function<void(float)>& progress,
                        const std::function<void()>& finish) {
    const size_t n = names.size();
    for (size_t i = 0; i < n; ++i) {
        LoadAssetBundle(names[i]);
        if (progress) progress(static_cast<float>(i + 1) / static_cast<float>(n));
    }
    if (finish) finish();
}

// Unloads each record whatever uses are still out, and forgets the failures too, so the next scene
// tries those names afresh.
void QSpineMng::ClearScene() {
    for (auto& [name, record] : dicInfo) {
        if (record) record->Unload();
    }
    dicInfo.clear();
}

// The callback runs before this returns, with null when the bundle or the asset is missing. The
// use taken here is not given back by this method, so the bundle stays in the table.
void QSpineMng::LoadSpineByName(eSceneType, const std::string& bundle, const std::string& asset,
                                const std::function<void(std::shared_ptr<const Engine::SkeletonData>)>& callback) {
    auto record = LoadAssetBundle(bundle);
    std::shared_ptr<const Engine::SkeletonData> data = record ? record->GetAsset<Engine::SkeletonData>(asset) : nullptr;
    if (callback) callback(std::move(data));
}

QSpinePeopleCtr* QSpineMng::GetPeopleAnimObj(std::shared_ptr<const TplHero> hero, const std::string& skin,
                                             bool haveAttacked, bool needShader, bool needBuff) {
    if (!hero) return nullptr;
    return InsOneAnim(std::move(hero), skin, haveAttacked, needShader, needBuff, nullptr);
}

void QSpineMng::GetPeopleAnimObjSys(std::shared_ptr<const TplHero> hero, const std::string& skin, bool haveAttacked,
                                    bool needShader, bool needBuff, std::function<void(QSpinePeopleCtr*)> finish) {
    InsOneAnim(std::move(hero), skin, haveAttacked, needShader, needBuff, std::move(finish));
}

namespace {
// The figure object without its template (content missing): the children the figure finds by name.
Engine::GameObject* BareFigure(Engine::Transform* parent) {
    auto* go = Engine::GameObject::CreateUI("SpineAnim", parent);
    for (const char* child : {"People", "other", "Effect", "Buff", "otherSkillHit", "otherNormalHit"})
        Engine::GameObject::CreateUI(child, go->transform());
    // Added after the children, so they already exist whenever the component looks them up.
    go->AddComponent<QSpinePeopleCtr>();
    return go;
}
}  // namespace

// The shared path behind both figure requests. The figure gets its component if the template lacks
// one, and finish is called from inside Init's own callback, not from here.
QSpinePeopleCtr* QSpineMng::InsOneAnim(std::shared_ptr<const TplHero> hero, const std::string& model, bool haveAttacked,
                                       bool needShader, bool needBuff, std::function<void(QSpinePeopleCtr*)> finish) {
    Engine::Transform* root = QTool::GetUIParent();
    Engine::GameObject* go = nullptr;
    if (auto tpl = QLoad::LoadGo(eABType::DreamAndGamePrefab, "SpineAnim")) {
        go = Engine::Instantiate(*tpl, root);
    } else {
        Engine::Log::Warning("QSpineMng: no figure template SpineAnim, the figure is built bare");
        go = BareFigure(root);
    }
    if (!go) return nullptr;
    QSpinePeopleCtr* figure = go->GetComponent<QSpinePeopleCtr>();
    if (!figure) figure = go->AddComponent<QSpinePeopleCtr>();
    // The finish callback is the caller's code and may destroy the figure. A raw pointer would
    // then dangle, while the reference is tested before each later use and makes the method return
    // null.
    Engine::Ref<QSpinePeopleCtr> ref(figure);
    figure->Init(std::move(hero), model, needShader, needBuff, [ref, finish] {
        if (ref && finish) finish(ref.get());
    });
    // The hit flashes by weapon kind, after the caller had the figure.
    if (haveAttacked && ref) ref->SetAttackedEffect(DreamMapMng::Instance().LoadBulletInfo());
    return ref.get();
}

QSpineNormalCtr* QSpineMng::GetNormalAnimObj(std::shared_ptr<const Engine::SkeletonData> data, Engine::Transform* parent,
                                             float scale) {
    auto* go = Engine::GameObject::CreateUI("spinePeople");
    go->SetLayer(5);  // UI
    go->transform()->SetParent(parent ? parent : QTool::GetUIParent(), true);
    // Local scale and position are set after parenting, so they replace whatever placement the
    // change of parent had preserved.
    go->transform()->SetLocalScale({scale, scale, scale});
    go->transform()->SetLocalPosition({});
    go->transform()->SetAsLastSibling();
    auto* ctr = go->AddComponent<QSpineNormalCtr>();
    ctr->Init(std::move(data), "", true);
    return ctr;
}

QSpineNormalCtr* QSpineMng::GetNormalAnimObj(const std::shared_ptr<const TplHero>& hero, const std::string& skin,
                                             bool isPeople, Engine::Transform* parent) {
    if (!hero) return nullptr;
    // The flag chooses between the hero's two skeleton assets, both read from the same bundle.
    // Null comes back when the asset is missing, before an object is made.
    const std::string asset = isPeople ? TplHero::GetAsset1Name(skin) : TplHero::GetAsset2Name(hero.get(), skin);
    auto data = QLoad::LoadSDA(hero->GetABName(), asset);
    if (!data) return nullptr;
    return GetNormalAnimObj(data, parent, 1.0f);
}

QSpineNormalCtr* QSpineMng::GetNormalAnimObj(eABType type, const std::string& asset, Engine::Transform* parent) {
    auto data = QLoad::LoadSDA(type, asset);
    if (!data) return nullptr;
    auto* ctr = GetNormalAnimObj(data, parent, 1.0f);
    // The overload above receives only the data, so the asset's name is recorded here.
    ctr->skeletonName = asset;
    return ctr;
}

// The bullet's source decides where it returns: giveBack is chosen together with the object, so a
// pooled bullet goes back to the pool and a spare one to the spare list. A pool that yields
// nothing falls through to the spares.
void QSpineMng::SpawnBullet(QSpinePeopleCtr* attacker, const ActorAttackInfo& attack, int comboCount, int comboIndex,
                            std::function<void(const ActorAttackInfo&, int, int)> hit) {
    const char* pool = QPoolName::dreamBulletCtr;
    QPoolSingleton& pools = QPoolSingleton::Instance();
    Engine::GameObject* go = nullptr;
    std::function<void(Engine::GameObject*)> giveBack;
    if (pools.HaveSpawnPool(pool)) go = pools.SpawnGo(pool);
    if (go) {
        giveBack = [](Engine::GameObject* g) { QPoolSingleton::Instance().DisSpawnGo(QPoolName::dreamBulletCtr, g, false); };
    } else {
        // Spares are taken from the end, and those whose object has since been destroyed are
        // dropped on the way. A new object is made only when no live one is left.
        while (!spareBullets_.empty() && !go) {
            go = spareBullets_.back().get();
            spareBullets_.pop_back();
        }
        if (!go) go = Engine::GameObject::CreateUI(pool);
        go->SetActive(true);
        // The bullet may outlive this manager, so the lambda holds a reference it can test. With
        // the manager gone the bullet is only switched off.
        Engine::Ref<QSpineMng> self(this);
        giveBack = [self](Engine::GameObject* g) {
            g->SetActive(false);
            if (self) self->spareBullets_.emplace_back(g);
        };
    }
    if (attacker) go->transform()->SetParent(attacker->transform(), true);
    // A reused bullet may carry a scale from its last use or from the change of parent, so it is
    // reset each time.
    go->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
    BulletCtr* bullet = go->GetComponent<BulletCtr>();
    if (!bullet) bullet = go->AddComponent<BulletCtr>();
    // Replaced on each spawn, as a reused component still has the one from before, and set ahead
    // of Init so that it is in place however soon the bullet ends.
    bullet->giveBack = std::move(giveBack);
    bullet->Init(attacker, attack, comboCount, comboIndex, std::move(hit));
}

// Must run before a scene asks these hooks for figures. The lambdas look the manager up when
// called, not when installed, and running this again merely sets the same hooks anew.
void InstallFigureProviders() {
    RunSceneHooks().GetPeopleAnimObj = [](std::shared_ptr<const TplHero> hero, const std::string& model, bool hit,
                                          bool shader, bool buff) {
        return QSpineMng::Instance().GetPeopleAnimObj(std::move(hero), model, hit, shader, buff);
    };
    RunSceneHooks().GetNormalAnimObj = [](eABType group, const std::string& name, Engine::Transform* parent) {
        return QSpineMng::Instance().GetNormalAnimObj(group, name, parent);
    };
    AssetHooks::Instance().ClearSpineScene = [] { QSpineMng::Instance().ClearScene(); };
    // A multi-part boss's model rows are named after the animation it plays for a state.
    TplRunHooks().TranInfo = [](int state, int heroId, const BattleActorCtr* side) {
        return QSpinePeopleCtr::TranInfo(static_cast<eAnimState>(state), heroId, side);
    };
}

}  // namespace Velmora
