#pragma once
// Engine scenes: one loaded at a time by name; objects marked with DontDestroyOnLoad survive every load.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class GameObject;

class Scene {
public:
    const std::string& name() const { return name_; }
    bool isLoaded() const { return loaded_; }
    const std::vector<GameObject*>& GetRootGameObjects() const { return roots_; }
    int rootCount() const { return static_cast<int>(roots_.size()); }

private:
    friend class SceneManager;
    friend struct WorldAccess;
    std::string name_;
    bool loaded_ = false;
    std::vector<GameObject*> roots_;
};

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    // What a scene holds when loaded: the builder makes its root objects. A scene without a builder
    // loads empty.
    static void RegisterScene(std::string name, Builder builder);

    // Inside a frame the load happens at the end of it; outside a frame at once. Every root of the old
    // scene is destroyed except DontDestroyOnLoad objects.
    static void LoadScene(std::string_view name);
    static Scene& GetActiveScene();
    static Scene& DontDestroyScene();
    static int loadCount();

    // Listener called after each load with the new scene. Returns an id.
    static int AddSceneLoaded(std::function<void(Scene&)> listener);
    static void RemoveSceneLoaded(int id);

    static void ProcessPendingLoad();  // loop use
    static void Reset();

private:
    static void RenameActive(const std::string& name);
    static void DoLoad(const std::string& name);
};

// Moves a root object (or the root of the given object, logged) into the surviving scene.
void DontDestroyOnLoad(GameObject* object);

}  // namespace Engine
