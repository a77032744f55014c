#pragma once
// Screen shake: a position shake of the UI root on hits, boss roars and reveals.
#include <optional>

#include "core/Singleton.h"
#include "engine/Object.h"
#include "engine/Tween.h"

namespace Velmora {

class Shaker : public Engine::Behaviour {
public:
    std::optional<Engine::Tween> tween;
    int power = 100;       // vibration count
    float random = 90.0f;  // randomness in degrees
    float length = 10.0f;  // strength per unit of shake power
    // Power of the last shake started (0 before any).
    int lastPower = 0;
    void StartShake(int shakePower, float duration, Engine::Ease ease);
    // Ends a running shake at its rest position.
    void EndShake();
};

class ShakeMng : public Singleton<ShakeMng> {
public:
    bool isBeginLoop = false;
    // The UI root for 0.15 s, linear; a running shake ends first.
    void StartShake(int shakePower);
    void StartShake(Engine::Transform* target, int shakePower, float duration);
    // The boss roar's 5 s shake of power 6, on and off by turns.
    void StartLoopRoarShake();

private:
    friend class Singleton<ShakeMng>;
    ShakeMng() = default;
};

}  // namespace Velmora
