/*
 * Keeps one active scene and one lasting scene in a single process-wide state, and swaps what the
 * active one holds on a load. LoadScene runs DoLoad at once or, inside a frame, stores the name
 * until ProcessPendingLoad is called. DoLoad reuses the same Scene object: it destroys the roots,
 * renames it, runs the builder registered for the name and then the listeners. DontDestroyOnLoad
 * moves a root into the lasting scene, whose roots DoLoad does not walk.
 */
#include "engine/Scene.h"

#include <map>
#include <memory>
#include <utility>

#include "engine/Log.h"
#include "engine/Loop.h"
#include "engine/Object.h"
#include "engine/PhaseWork.h"
#include "engine/Time.h"
#include "engine/WorldState.h"

namespace Engine {

namespace {

struct SceneState {
    std::unique_ptr<Scene> active;
    std::unique_ptr<Scene> dontDestroy;
    std::map<std::string, SceneManager::Builder, std::less<>> builders;
    // A flag apart from the name, because an empty name is a valid request too.
    bool hasPending = false;
    std::string pending;
    int loads = 0;
    // Reset leaves this counter alone, so an id from before a Reset cannot remove a listener added
    // after it.
    int nextListener = 0;
    std::vector<std::pair<int, std::function<void(Scene&)>>> listeners;
};

// Never destroyed: the objects kept across loads stay reachable until the process ends, so exit frees
// nothing in a half-destroyed order and the leak checker does not take them for leaks.
SceneState& S() {
    static SceneState& s = *new SceneState;
    return s;
}

}  // namespace

// Scene's fields are private; this file is its friend through SceneManager.
void SceneManager::RegisterScene(std::string name, Builder builder) { S().builders[std::move(name)] = std::move(builder); }

Scene& SceneManager::GetActiveScene() {
    auto& s = S();
    if (!s.active) {
        s.active = std::make_unique<Scene>();
        s.active->name_ = "";
        s.active->loaded_ = true;
    }
    return *s.active;
}

Scene& SceneManager::DontDestroyScene() {
    auto& s = S();
    if (!s.dontDestroy) {
        s.dontDestroy = std::make_unique<Scene>();
        s.dontDestroy->name_ = "DontDestroyOnLoad";
        s.dontDestroy->loaded_ = true;
    }
    return *s.dontDestroy;
}

int SceneManager::loadCount() { return S().loads; }

void SceneManager::DoLoad(const std::string& name) {
    auto& s = S();
    Scene& old = SceneManager::GetActiveScene();
    // Roots of the old scene go, newest first, with their destroy callbacks.
    while (!old.GetRootGameObjects().empty()) {
        // The list is read afresh on each pass, so a root added to it by a destroy callback goes
        // too. The loop relies on DestroyNow taking the root off the list.
        WorldAccess::DestroyNow(old.GetRootGameObjects().back());
    }
    Scene& scene = SceneManager::GetActiveScene();
    SceneManager::RenameActive(name);
    ++s.loads;
    Time::MarkLevelLoaded();
    auto it = s.builders.find(name);
    if (it != s.builders.end() && it->second) {
        // A builder that throws leaves the roots it had already made; the load still counts and
        // the listeners still run.
        try {
            it->second(scene);
        } catch (...) {
            Detail::LogCallbackException("building scene '" + name + "'", std::current_exception());
        }
    }
    // Works on a copy, since a listener may add or remove listeners. One added now is first called
    // at the next load; one removed now still gets this call.
    const auto listeners = s.listeners;
    for (const auto& [id, fn] : listeners) {
        try {
            fn(scene);
        } catch (...) {
            Detail::LogCallbackException("scene-loaded listener", std::current_exception());
        }
    }
}

void SceneManager::RenameActive(const std::string& name) { GetActiveScene().name_ = name; }

void SceneManager::LoadScene(std::string_view name) {
    auto& s = S();
    if (Loop::InFrame()) {
        s.hasPending = true;
        // The last request wins: asking for A and then B in one frame loads only B.
        s.pending = std::string(name);
        Detail::NoteWork(Detail::kWorkSceneLoad);
        return;
    }
    DoLoad(std::string(name));
}

void SceneManager::ProcessPendingLoad() {
    auto& s = S();
    // A load asked for while this one builds sets the bit again.
    Detail::DoneWork(Detail::kWorkSceneLoad);
    if (!s.hasPending) return;
    s.hasPending = false;
    // Flag and name are cleared before the load, so a request made by a builder or listener is
    // kept for the next call.
    DoLoad(std::exchange(s.pending, {}));
}

int SceneManager::AddSceneLoaded(std::function<void(Scene&)> listener) {
    auto& s = S();
    // Ids start at 1, so 0 can stand for no listener.
    s.listeners.emplace_back(++s.nextListener, std::move(listener));
    return s.nextListener;
}

void SceneManager::RemoveSceneLoaded(int id) {
    auto& l = S().listeners;
    std::erase_if(l, [id](const auto& p) { return p.first == id; });
}

void SceneManager::Reset() {
    WorldAccess::ResetObjects();
    auto& s = S();
    s.active.reset();
    s.dontDestroy.reset();
    s.builders.clear();
    s.hasPending = false;
    s.pending.clear();
    s.loads = 0;
    s.listeners.clear();
}

void DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    // The whole tree is kept: for A/B/C, passing C moves A.
    Transform* root = object->transform()->root();
    if (root != object->transform()) {
        Log::Warning("DontDestroyOnLoad works on root objects; keeping the root of '" + object->name() + "'");
    }
    GameObject* g = root->gameObject();
    Scene& keep = SceneManager::DontDestroyScene();
    if (g->scene() == &keep) return;
    WorldAccess::RemoveRoot(g);
    WorldAccess::AddRoot(keep, g);
}

}  // namespace Engine
