#pragma once
// Delayed calls on game time, built on tweens so the time scale stretches them.
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/Ref.h"
#include "engine/Tween.h"

namespace Engine {
class GameObject;
}

namespace Velmora {

// Tweens a counter from 0 to 100 over the time, linear, and calls the routine on completion.
// The tween keeps the helper alive; stopping it (by handle or id) means the routine never runs.
class WaitTimeHelp {
public:
    static std::shared_ptr<WaitTimeHelp> Create(float _Time, std::function<void()> _Del, const std::string& _Id);
    static std::shared_ptr<WaitTimeHelp> Create(float _Time, std::any _Info, std::function<void(const std::any&)> _Del,
                                                const std::string& _Id);

    int num = 0;
    Engine::Tween tw;
    std::function<void()> del;
    std::function<void(const std::any&)> delInfo;
    std::any info;

private:
    static void Start(const std::shared_ptr<WaitTimeHelp>& help, float time, const std::string& id);
};

// Tweens the z position of a temporary empty object to 0 over the time, then calls the routine and
// destroys the object.
class Delay : public std::enable_shared_from_this<Delay> {
public:
    static std::shared_ptr<Delay> Create(float time, std::function<void()> func);

    // The completion: calls the routine once, forgets the tween and destroys the object.
    void end();
    // Stops it; with isComplete the completion runs at once, else the routine is never called.
    void kill(bool isComplete);

    bool IsRunning() const { return tween.IsActive(); }

    Engine::Tween tween;
    std::function<void()> onEnd;

    Engine::Ref<Engine::GameObject> go;

private:
    void Forget();
};

// A debugging stopwatch: counts calls and keeps the elapsed milliseconds of the last one.
class StopWatch {
public:
    static void Start();
    static void Log(const std::string& text);
    static int count;
    static std::int64_t lastMs;
    static bool IsRunning();
    static void Reset();  // test kit
};

}  // namespace Velmora
