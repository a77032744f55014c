#pragma once
// Engine-internal: the object world's lists and the hooks the loop, scenes and templates use.
// Game code includes Object.h, not this.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/Object.h"

namespace Engine {

struct WorldAccess {
    // Life cycle.
    static void CallAwake(Behaviour* b);
    static void CallEnable(Behaviour* b);
    static void CallDisable(Behaviour* b);
    static void Propagate(GameObject* g, bool becomingActive);
    static void DestroyComponentNow(Component* c);
    static void RunStarts();
    static void RunUpdates();
    static void RunLateUpdates();
    template <uint8_t Own, void (Behaviour::*Step)()>
    static void RunOwnPass();  // Update or LateUpdate (Object.cpp)
    static void ListStepping(Behaviour* b);
    static void FlushDestroys();
    [[gnu::noinline]] static void FlushPendingDestroys();
    static void CompactLists();
    static void ResetObjects();

    // Scenes.
    static void AddRoot(Scene& scene, GameObject* g);
    static void RemoveRoot(GameObject* g);
    static void SetScene(GameObject* g, Scene* s) { g->scene_ = s; }
    static void DestroyNowSilently(GameObject* g);  // no callbacks (world reset)
    static void DestroyNow(GameObject* g);

    // Templates: while held, new components and objects skip Awake/OnEnable until ActivateTree.
    static void BeginBuild();
    static void EndBuild();
    static void ActivateTree(GameObject* root);
    static void SetActiveSelfRaw(GameObject* g, bool v) { g->activeSelf_ = v; }
    static void RecomputeActiveRaw(GameObject* g);
    static void SetEnabledRaw(Component* c, bool v) { c->enabled_ = v; }
    static GameObject* NewObject(std::string name, bool ui, Transform* parent);

    // Application events to every behaviour of active objects.
    static void Broadcast(void (*fn)(Behaviour*, bool), bool value);
    static bool IsEnableCalled(const Behaviour* b) { return b->enableCalled_; }
    static const std::vector<Behaviour*>& Behaviours();
    static void MarkPending(Object* o) { o->destroyPending_ = true; }
    static size_t LiveObjects();
};

namespace Detail {
bool InBuild();
}

}  // namespace Engine
