/*
 * Keeps spawned objects for reuse instead of destroying them after each use. QPoolSingleton holds
 * the SpawnPools by key, each SpawnPool tracks its objects as shown or idle, and PoolGoCtr and
 * QParticle carry the pool's name so that an object can return itself through the table. Objects
 * are held as Refs, which test as null once the object is destroyed.
 */
#pragma once
// Named pools of reusable objects, the component that gives a pooled object back, and pooled particles.
#include <any>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Template.h"
#include "engine/Tween.h"

namespace Velmora {

class QPoolSingleton;

// Plain pool names, without the suffix that PoolKey adds.
struct QPoolName {
    static constexpr const char* particle_debuff1 = "Effect_hong1";
    static constexpr const char* particle_debuff2 = "Effect_hong2";
    static constexpr const char* particle_buff1 = "Effect_lan1";
    static constexpr const char* particle_buff2 = "Effect_lan2";
    static constexpr const char* dreamBulletCtr = "bulletCtr";
    static constexpr const char* robotBullet = "robotBulletCtr";
    static constexpr const char* hudText = "hudText";
};

// On every pooled object: its timed return and its leaving the pool when destroyed from outside.
class PoolGoCtr : public Engine::Behaviour {
public:
    std::string goName;
    // Delay in seconds given to the last StartAutoHide; -1 until there was one.
    float autoHideTimer = -1.0f;
    // Set when the application quits, so that OnDestroy no longer calls the table.
    bool quit = false;

    void Init(const std::string& name, QPoolSingleton* table);
    void StartAutoHide(float seconds);
    void EndAutoHide();
    bool AutoHidePending() const { return timer_.IsActive(); }

    void OnApplicationQuit() override { quit = true; }
    void OnDestroy() override;

private:
    void HideMySelf();
    Engine::Tween timer_;
    Engine::Ref<QPoolSingleton> table_;
};

class QPoolSingleton : public MonoSingleton<QPoolSingleton> {
public:
    // One pool: a template, a folder and two lists. An object is in trueListGo while shown and in
    // falseListGo while idle; ShowGo and HideGo move it between them.
    class SpawnPool {
    public:
        SpawnPool(std::string name, std::shared_ptr<Engine::ObjectTemplate> tpl, Engine::GameObject* folder,
                  bool isAutoHide = false, float seconds = -1.0f, QPoolSingleton* table = nullptr);
        std::string goName;
        // Template that new objects are instantiated from; ClearPool lets go of it.
        std::shared_ptr<Engine::ObjectTemplate> go;
        Engine::Ref<Engine::GameObject> parent;
        bool isAutoHide = false;
        float autoHideTimer = -1.0f;
        std::vector<Engine::Ref<Engine::GameObject>> trueListGo;
        std::vector<Engine::Ref<Engine::GameObject>> falseListGo;
        int FalseCount() const { return static_cast<int>(falseListGo.size()); }
        int TrueCount() const { return static_cast<int>(trueListGo.size()); }

        Engine::GameObject* SpawnGo();
        void DisSpawnGo(Engine::GameObject* obj, bool realRemove);
        void DisSpawnGo();
        void ClearPool();

    private:
        Engine::GameObject* InsGo();
        void ShowGo(Engine::GameObject* obj);
        void HideGo(Engine::GameObject* obj);
        Engine::Ref<QPoolSingleton> table_;
    };

    Engine::Ref<Engine::GameObject> go;
    // Absent until Init.
    std::optional<std::map<std::string, std::shared_ptr<SpawnPool>>> dicSpawn;

    // Gives both the key in dicSpawn and the name of the folder object: "hudText" becomes
    // "hudTextPool". Callers of the table pass the plain name, since its methods add the suffix
    // themselves.
    static std::string PoolKey(const std::string& name) { return name + "Pool"; }

    void Init();
    void End();
    bool HaveSpawnPool(const std::string& name) const;
    // A pool without a template is refused (logged): nothing could be spawned from it.
    void AddSpawnPool(const std::string& name, std::shared_ptr<Engine::ObjectTemplate> tpl);
    // The delay counts only with isAutoHide; without it the pool stores -1.
    void AddSpawnPool(const std::string& name, std::shared_ptr<Engine::ObjectTemplate> tpl, bool isAutoHide, float seconds);
    Engine::GameObject* SpawnGo(const std::string& name);
    void DisSpawnGo(const std::string& name, Engine::GameObject* obj, bool realRemove);
    void DisSpawnGo(const std::string& name);
    void RemoveSpawnPool(const std::string& name);
    // Number of shown objects, or -1 when there is no such pool, so 0 still means that the pool
    // exists.
    int GetPoolActiveCount(const std::string& name);
    // Null before Init and for an unknown name. The table keeps ownership, so the pointer must not
    // be used after RemoveSpawnPool or End.
    SpawnPool* GetPool(const std::string& name);

private:
    void LogMissing(const std::string& name) const;
};

// A pooled particle effect that sorts above the UI and gives itself back when done.
class QParticle : public Engine::Behaviour {
public:
    static constexpr int kNormalParticleOrder = 150;
    std::string poolName;
    std::any info;
    // Run by the next Hide and then cleared, so at most once per SetInfo.
    std::function<void(const std::any&)> delFisnh;

    void Init(const std::string& _PoolName);
    void SetInfo(std::any _Info, std::function<void(const std::any&)> _Del) {
        info = std::move(_Info);
        delFisnh = std::move(_Del);
    }
    void Show();
    void Hide();

    static QParticle* SpawnParticle(const std::string& name, Engine::Transform* parent, float seconds);
    static QParticle* SpawnParticle(const std::string& name, Engine::Vector3 start, Engine::Vector3 end, std::any info,
                                    std::function<void(const std::any&)> callback);
};

}  // namespace Velmora
