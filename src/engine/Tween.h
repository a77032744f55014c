#pragma once
// Tweens: drive a value of a live target from its current value (taken when the tween starts, after its
// delay) to an end value. Time-normalised: elapsed time maps to t in [0, 1], then through the ease.
//
//   Tweens::LocalMoveZ(t, 5.0f, 1.0f).SetEase(Ease::Linear).SetId("fly").OnComplete([] { ... });
//   Tweens::Kill("fly", /*complete*/ true);
//
// Timing: a tween is advanced in the tween phase of each frame, starting with the frame it was created
// in (when created before that phase). It consumes the frame's time and passes what is left on, so one
// frame can finish a loop and start the next; completion lands on the frame whose time reaches the end.
// A tween whose target was destroyed is dropped without touching it and without callbacks.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/Math.h"

namespace Engine {

class Object;
class Transform;
class RectTransform;
class TweenFactory;

enum class Ease : int {
    Unset = 0,  // the default: OutQuad for tweens, Linear for sequences
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
};
// t in [0, 1] -> eased fraction (back eases overshoot).
float EvaluateEase(Ease ease, float t);

enum class LoopType : int { Restart = 0, Yoyo = 1, Incremental = 2 };

// Fast: shortest way to the end angles. FastBeyond360: the end angles as given (full turns allowed).
enum class RotateMode : int { Fast = 0, FastBeyond360 = 1 };

class TweenId {
public:
    TweenId() = default;
    TweenId(int v) : kind_(Kind::Int), number_(v) {}  // NOLINT
    TweenId(long long v) : kind_(Kind::Int), number_(v) {}  // NOLINT
    TweenId(std::string v) : kind_(Kind::Text), text_(std::move(v)) {}  // NOLINT
    TweenId(const char* v) : kind_(Kind::Text), text_(v ? v : "") {}  // NOLINT
    bool isSet() const { return kind_ != Kind::None; }
    bool operator==(const TweenId& o) const {
        return kind_ == o.kind_ && (kind_ == Kind::Int ? number_ == o.number_ : text_ == o.text_);
    }

private:
    enum class Kind : uint8_t { None, Int, Text };
    Kind kind_ = Kind::None;
    long long number_ = 0;
    std::string text_;
};

// Handle to a running tween or sequence; every call on a finished or killed tween does nothing.
class Tween {
public:
    Tween() = default;

    bool IsActive() const;   // not yet killed or completed
    bool IsPlaying() const;  // active and not paused
    float Duration(bool includeLoops = true) const;  // endless loops: one loop
    float Elapsed(bool includeLoops = true) const;
    int CompletedLoops() const;

    Tween& SetEase(Ease ease);
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);  // -1 = endless; 1 = play once
    Tween& SetDelay(float seconds);
    Tween& SetId(TweenId id);
    Tween& SetTarget(Object* target);  // kill-by-target key; a destroyed target ends the tween
    Tween& SetUpdate(bool ignoreTimeScale);  // true: real (unscaled) time
    Tween& SetRelative(bool relative = true);  // end value is an offset from the start value
    Tween& SetAutoKill(bool autoKill);  // false: a completed tween stays, can be restarted
    Tween& SetTimeScale(float scale);   // this tween's own speed

    Tween& OnStart(std::function<void()> fn);
    Tween& OnUpdate(std::function<void()> fn);
    Tween& OnStepComplete(std::function<void()> fn);  // end of each loop
    Tween& OnComplete(std::function<void()> fn);
    Tween& OnKill(std::function<void()> fn);

    void Kill(bool complete = false);
    void Complete();  // jumps to the end (no effect with endless loops), then kills unless autoKill is off
    void Pause();
    void Play();
    void Restart();
    // Moves to a time (seconds from the start, loops included) without callbacks.
    void Goto(float seconds, bool andPlay = false);

    bool operator==(const Tween& o) const { return slot_ == o.slot_ && generation_ == o.generation_; }
    bool valid() const { return slot_ != 0; }

protected:
    friend class Tweens;
    friend class Sequence;
    friend class TweenFactory;
    Tween(uint32_t slot, uint32_t generation) : slot_(slot), generation_(generation) {}
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

// A timeline of tweens, intervals and callbacks; the parts are driven by the sequence only.
class Sequence : public Tween {
public:
    Sequence() = default;
    Sequence& Append(Tween tween);
    Sequence& Join(Tween tween);  // starts with the last appended/joined/inserted part
    Sequence& Insert(float atSeconds, Tween tween);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> fn);
    Sequence& InsertCallback(float atSeconds, std::function<void()> fn);

private:
    friend class Tweens;
    friend class TweenFactory;
    Sequence(uint32_t slot, uint32_t generation) : Tween(slot, generation) {}
};

class Tweens {
public:
    // Any value through a getter and setter. With a target the tween is bound to it (killed with it).
    static Tween To(std::function<float()> get, std::function<void(float)> set, float end, float duration,
                    Object* target = nullptr);
    static Tween To(std::function<int()> get, std::function<void(int)> set, int end, float duration,
                    Object* target = nullptr);  // truncated toward zero on the way, exact at the end
    static Tween To(std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 end, float duration,
                    Object* target = nullptr);
    static Tween To(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 end, float duration,
                    Object* target = nullptr);
    static Tween To(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration,
                    Object* target = nullptr);
    // Only the alpha of a colour (images, texts, canvas groups through their getters and setters).
    static Tween Fade(std::function<float()> getAlpha, std::function<void(float)> setAlpha, float end,
                      float duration, Object* target);
    // A value from `from` to `to` handed to a function each frame.
    static Tween Virtual(float from, float to, float duration, std::function<void(float)> onValue);

    static Tween Move(Transform* t, Vector3 end, float duration);
    static Tween MoveX(Transform* t, float end, float duration);
    static Tween MoveY(Transform* t, float end, float duration);
    static Tween MoveZ(Transform* t, float end, float duration);
    static Tween LocalMove(Transform* t, Vector3 end, float duration);
    static Tween LocalMoveX(Transform* t, float end, float duration);
    static Tween LocalMoveY(Transform* t, float end, float duration);
    static Tween LocalMoveZ(Transform* t, float end, float duration);
    static Tween AnchorPos(RectTransform* t, Vector2 end, float duration);
    static Tween AnchorPosX(RectTransform* t, float end, float duration);
    static Tween AnchorPosY(RectTransform* t, float end, float duration);
    static Tween SizeDelta(RectTransform* t, Vector2 end, float duration);
    static Tween Scale(Transform* t, Vector3 end, float duration);
    static Tween Scale(Transform* t, float end, float duration);
    static Tween ScaleX(Transform* t, float end, float duration);
    static Tween ScaleY(Transform* t, float end, float duration);
    static Tween ScaleZ(Transform* t, float end, float duration);
    static Tween Rotate(Transform* t, Vector3 endEuler, float duration, RotateMode mode = RotateMode::Fast);
    static Tween LocalRotate(Transform* t, Vector3 endEuler, float duration, RotateMode mode = RotateMode::Fast);

    // Random offsets around the value at the start, back to it at the end. vibrato: shakes per second;
    // randomness: degrees of deviation from the opposite of the last direction (0..180); fadeOut: the
    // strength falls to 0 over the duration.
    static Tween ShakePosition(Transform* t, float duration, Vector3 strength, int vibrato = 10,
                               float randomness = 90.0f, bool fadeOut = true);
    static Tween ShakePosition(Transform* t, float duration, float strength = 1.0f, int vibrato = 10,
                               float randomness = 90.0f, bool fadeOut = true);
    static Tween ShakeScale(Transform* t, float duration, Vector3 strength, int vibrato = 10,
                            float randomness = 90.0f, bool fadeOut = true);
    static Tween ShakeScale(Transform* t, float duration, float strength = 1.0f, int vibrato = 10,
                            float randomness = 90.0f, bool fadeOut = true);

    static Tween DelayedCall(float seconds, std::function<void()> fn, bool ignoreTimeScale = false);
    static Sequence NewSequence();

    // Kill by id or target; complete=true first jumps to the end and runs OnComplete. Return how many.
    static int Kill(const TweenId& id, bool complete = false);
    static int KillTarget(const Object* target, bool complete = false);
    static int Complete(const TweenId& id);  // complete (and so kill, unless autoKill is off)
    static int KillAll(bool complete = false);
    static bool IsTweening(const TweenId& id);
    static bool IsTweeningTarget(const Object* target);
    static size_t ActiveCount();

    static Ease defaultEase();
    static void SetDefaultEase(Ease ease);  // Unset restores OutQuad
    // Kept for callers that switch it; targets are always checked.
    static void SetSafeMode(bool on);
    static bool safeMode();
    // Shake directions come from this generator; tests seed it.
    static void SeedShake(uint32_t seed);

    // Seconds of game time until the next one is due (0: the next frame; infinity: none).
    static double NextDueIn();
    static void RunFramePhase();  // loop use
    static void Reset();
};

}  // namespace Engine
