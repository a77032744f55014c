#pragma once
// Renderers with a sorting order, particle systems (play, stop, show, hide) and the frame animator that
// shows a list of sprites on an image at an interval. Headless nothing is drawn; state and timing are
// exact on game time.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/AssetTypes.h"
#include "engine/Object.h"
#include "engine/ui/UI.h"

namespace Engine {

class Renderer : public Behaviour {
public:
    int sortingOrder = 0;
    std::string sortingLayerName = "Default";
    std::shared_ptr<Material> material;
    void ReadJson(const nlohmann::ordered_json& values, JsonReadContext& context) override;
    void WriteJson(nlohmann::ordered_json& values, JsonWriteContext& context) const override;
};
class ParticleSystemRenderer : public Renderer {};

class ParticleSystem : public Behaviour {
public:
    float duration = 1.0f;  // seconds of one cycle
    bool loop = true;
    bool playOnAwake = true;
    float simulationSpeed = 1.0f;

    // With children: the child systems too.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return paused_; }
    bool isStopped() const { return !playing_; }
    float time() const { return static_cast<float>(time_); }
    // Show and hide the object (and so every system and renderer under it).
    void Show() { gameObject()->SetActive(true); }
    void Hide() { gameObject()->SetActive(false); }
    // Every renderer under the object (itself included).
    void SetSortingOrder(int order);

    void OnEnable() override;
    void Update() override;
    void ReadJson(const nlohmann::ordered_json& values, JsonReadContext& context) override;
    void WriteJson(nlohmann::ordered_json& values, JsonWriteContext& context) const override;

    // How it looks when drawn: particles born `rate` a second (while the cycle runs, or always when it
    // loops) fly out from the system's origin at `startSpeed` units a second in turn-by-turn directions,
    // `startSize` units wide, fading out over `startLifetime` seconds. A textured quad each. Units are the
    // system's local ones: pixels under a canvas, world units elsewhere.
    std::shared_ptr<Sprite> sprite;  // null: a plain square
    Color startColor{1.0f, 1.0f, 1.0f, 1.0f};
    float startSize = 8.0f;
    float startSpeed = 40.0f;
    float startLifetime = 1.0f;
    float rate = 10.0f;
    int maxParticles = 200;
    struct Particle {
        Vector2 position;  // local to the system
        float size = 0.0f;
        Color color;
    };
    // The particles alive at the system's current time (none when stopped), at most maxParticles.
    std::vector<Particle> LiveParticles() const;

private:
    bool playing_ = false;
    bool paused_ = false;
    double time_ = 0.0;
};

// Shows frames[i] on the image at i * interval seconds of game time after Play.
class FrameAnimator : public Behaviour {
public:
    Ref<Image> image;  // null: the Image on this object
    std::vector<std::shared_ptr<Sprite>> frames;
    float interval = 0.1f;
    bool loop = false;
    bool keepAfterEnd = true;  // false: the image is hidden after the last frame
    bool nativeSize = false;   // resize the image to each frame's pixel size
    std::function<void()> onEnd;

    void Play(int fromFrame = 0);
    void Stop();
    bool isPlaying() const { return playing_; }
    int currentFrame() const { return frame_; }
    void Update() override;
    void ReadJson(const nlohmann::ordered_json& values, JsonReadContext& context) override;
    void WriteJson(nlohmann::ordered_json& values, JsonWriteContext& context) const override;

private:
    void Show(int index);
    Image* Target();
    bool playing_ = false;
    int frame_ = -1;
    int startFrame_ = 0;
    double elapsed_ = 0.0;
};

}  // namespace Engine
