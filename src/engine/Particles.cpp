/*
 * Advances particle systems and sprite animations on game time, and maps their settings and a
 * renderer's to and from JSON. A particle system stores no particles: Update only moves a clock,
 * and LiveParticles works out from that clock which particles exist and where. FrameAnimator
 * likewise derives its frame from the time since Play instead of counting ticks. The readers pass
 * a field's present value as the fallback for its key.
 */
#include "engine/Particles.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/JsonValues.h"
#include "engine/Template.h"
#include "engine/Time.h"

namespace Engine {

void Renderer::ReadJson(const nlohmann::ordered_json& v, JsonReadContext&) {
    sortingOrder = Json::GetInt(v, "sortingOrder", sortingOrder);
    sortingLayerName = Json::GetString(v, "sortingLayerName", sortingLayerName);
    const std::string mat = Json::GetString(v, "material", "");
    // An absent or empty name leaves the present material in place.
    if (!mat.empty()) material = Materials::Shared(mat);
}

void Renderer::WriteJson(nlohmann::ordered_json& v, JsonWriteContext&) const {
    v["sortingOrder"] = sortingOrder;
    v["sortingLayerName"] = sortingLayerName;
    // ReadJson finds a material by name, so a nameless one is left out.
    if (material && !material->name().empty()) v["material"] = material->name();
}

namespace {
template <class Fn>
void ForSystems(ParticleSystem* self, bool withChildren, Fn fn) {
    if (!withChildren) {
        fn(self);
        return;
    }
    // fn is not called on self separately here, so this relies on the list holding self too.
    for (ParticleSystem* p : self->GetComponentsInChildren<ParticleSystem>(true)) fn(p);
}
}  // namespace

void ParticleSystem::Play(bool withChildren) {
    ForSystems(this, withChildren, [](ParticleSystem* p) {
        // A running system is left alone. Paused at 0.4 s it continues from 0.4 s; stopped at 0.4
        // s it restarts from 0, which is why paused_ is tested before it is cleared.
        if (!p->playing_ || p->paused_) {
            if (!p->paused_) p->time_ = 0.0;
            p->playing_ = true;
            p->paused_ = false;
        }
    });
}
void ParticleSystem::Stop(bool withChildren) {
    ForSystems(this, withChildren, [](ParticleSystem* p) {
        // time_ is kept, so time() still tells where the system stopped.
        p->playing_ = false;
        p->paused_ = false;
    });
}
void ParticleSystem::Pause(bool withChildren) {
    ForSystems(this, withChildren, [](ParticleSystem* p) {
        // playing_ stays true, so LiveParticles goes on returning the frozen particles. A stopped
        // system cannot become paused.
        if (p->playing_) p->paused_ = true;
    });
}
void ParticleSystem::Clear(bool withChildren) {
    ForSystems(this, withChildren, [](ParticleSystem* p) { p->time_ = 0.0; });
}
void ParticleSystem::SetSortingOrder(int order) {
    for (Renderer* r : GetComponentsInChildren<Renderer>(true)) r->sortingOrder = order;
}
void ParticleSystem::OnEnable() {
    if (playOnAwake) Play(false);
}
void ParticleSystem::Update() {
    if (!playing_ || paused_) return;
    // The clock of a looping system is not wrapped at duration: birth numbers keep rising and no
    // particle jumps when a cycle ends.
    time_ += static_cast<double>(Time::deltaTime()) * simulationSpeed;
    if (!loop && time_ >= duration) {
        // A step from 0.98 to 1.03 with a duration of 1 ends at exactly 1.
        time_ = duration;
        playing_ = false;
    }
}
std::vector<ParticleSystem::Particle> ParticleSystem::LiveParticles() const {
    std::vector<Particle> out;
    // rate and startLifetime are divisors below, so neither may be zero.
    if (!playing_ || rate <= 0.0f || startLifetime <= 0.0f || maxParticles <= 0) return out;
    const double t = time_;
    // Particle i is born at i / rate. With rate 10, lifetime 1 and t = 2.55, last is floor(25.5) =
    // 25 and first is ceil(15.5) = 16: ten particles.
    const double last = std::floor(t * static_cast<double>(rate));
    double first = std::ceil((t - static_cast<double>(startLifetime)) * static_cast<double>(rate));
    if (first < 0.0) first = 0.0;
    // Without loop nothing is born after the cycle's end.
    const double lastBorn = loop ? last : std::min(last, std::floor(static_cast<double>(duration) * rate));
    // Over the cap the oldest are dropped: 16 to 25 with maxParticles 4 becomes 22 to 25.
    if (lastBorn - first + 1.0 > static_cast<double>(maxParticles)) first = lastBorn - static_cast<double>(maxParticles) + 1.0;
    for (double i = first; i <= lastBorn; i += 1.0) {
        const float age = static_cast<float>(t - i / static_cast<double>(rate));
        // The window's edge can hold a particle whose life is just over: at t = 2.5 in the example
        // above, number 15 has age 1.
        if (age < 0.0f || age >= startLifetime) continue;
        // The golden angle: each particle turns on from the one before.
        const float angle = static_cast<float>(std::fmod(i * 137.50776405, 360.0)) * Mathf::Deg2Rad;
        const float dist = startSpeed * age;
        Color c = startColor;
        // Alpha falls in a straight line, to half at half the lifetime.
        c.a *= 1.0f - age / startLifetime;
        out.push_back({{std::cos(angle) * dist, std::sin(angle) * dist}, startSize, c});
    }
    return out;
}

void ParticleSystem::ReadJson(const nlohmann::ordered_json& v, JsonReadContext&) {
    startColor = Json::GetColor(v, "startColor", startColor);
    startSize = Json::GetFloat(v, "startSize", startSize);
    startSpeed = Json::GetFloat(v, "startSpeed", startSpeed);
    startLifetime = Json::GetFloat(v, "startLifetime", startLifetime);
    rate = Json::GetFloat(v, "rate", rate);
    // The upper bound limits the work of one LiveParticles call; a negative count becomes 0, which
    // gives no particles.
    maxParticles = std::clamp(Json::GetInt(v, "maxParticles", maxParticles), 0, 10000);
    if (const std::string name = Json::GetString(v, "sprite", ""); !name.empty()) sprite = Image::FindSprite(name);
    duration = Json::GetFloat(v, "duration", duration);
    loop = Json::GetBool(v, "loop", loop);
    playOnAwake = Json::GetBool(v, "playOnAwake", playOnAwake);
    simulationSpeed = Json::GetFloat(v, "simulationSpeed", simulationSpeed);
}

void ParticleSystem::WriteJson(nlohmann::ordered_json& v, JsonWriteContext&) const {
    v["duration"] = duration;
    v["loop"] = loop;
    v["playOnAwake"] = playOnAwake;
    v["simulationSpeed"] = simulationSpeed;
    v["startColor"] = Json::Write(startColor);
    v["startSize"] = startSize;
    v["startSpeed"] = startSpeed;
    v["startLifetime"] = startLifetime;
    v["rate"] = rate;
    v["maxParticles"] = maxParticles;
    if (sprite) v["sprite"] = sprite->name;
}

// frames and onEnd are neither read nor written here, so they have to be set from code.
void FrameAnimator::ReadJson(const nlohmann::ordered_json& v, JsonReadContext& c) {
    if (v.contains("image")) image = c.Read<Image>(v["image"]);
    interval = Json::GetFloat(v, "interval", interval);
    loop = Json::GetBool(v, "loop", loop);
    keepAfterEnd = Json::GetBool(v, "keepAfterEnd", keepAfterEnd);
    nativeSize = Json::GetBool(v, "nativeSize", nativeSize);
}
void FrameAnimator::WriteJson(nlohmann::ordered_json& v, JsonWriteContext& c) const {
    if (image) v["image"] = c.WriteRef(image.get());
    v["interval"] = interval;
    v["loop"] = loop;
    v["keepAfterEnd"] = keepAfterEnd;
    v["nativeSize"] = nativeSize;
}

Image* FrameAnimator::Target() {
    // The Image found is kept in the field, so later calls skip the search and WriteJson writes it
    // like an assigned one.
    if (!image) image = GetComponent<Image>();
    return image.get();
}

void FrameAnimator::Show(int index) {
    // Recorded even without an image, so currentFrame() and the change test in Update still work.
    frame_ = index;
    Image* img = Target();
    if (!img || index < 0 || index >= static_cast<int>(frames.size())) return;
    img->SetSprite(frames[index]);
    // An earlier run with keepAfterEnd off may have hidden the image.
    img->SetEnabled(true);
    if (nativeSize) img->SetNativeSize();
}

void FrameAnimator::Play(int fromFrame) {
    if (frames.empty()) return;
    // With five frames, Play(9) starts at frame 4. Calling it during a run starts over.
    startFrame_ = std::clamp(fromFrame, 0, static_cast<int>(frames.size()) - 1);
    elapsed_ = 0.0;
    playing_ = true;
    Show(startFrame_);
}

// The present frame stays on the image and onEnd is not called.
void FrameAnimator::Stop() { playing_ = false; }

void FrameAnimator::Update() {
    if (!playing_ || frames.empty()) return;
    elapsed_ += Time::deltaTime();
    const int count = static_cast<int>(frames.size());
    // A hair of slack so that n frames of 1/30 s reach n/30 s.
    const double steps = interval > 0.0f ? std::floor(elapsed_ / interval + 1e-6) : static_cast<double>(count);
    // Taken from the total time, so a slow tick skips frames instead of lagging: 0.35 s at
    // interval 0.1 is 3 steps. An interval of zero or less counts as a full pass, which ends a
    // single run at once and leaves a loop on its start frame.
    long long index = startFrame_ + static_cast<long long>(steps);
    if (index >= count) {
        if (loop) {
            // Four frames, start 2 and 3 steps give 5, which wraps to 1.
            index %= count;
        } else {
            // The last frame is shown for one interval, then the animation ends.
            playing_ = false;
            if (!keepAfterEnd) {
                if (Image* img = Target()) img->SetEnabled(false);
            }
            // Called last, with playing_ already false, so the callback may call Play and nothing
            // here disturbs the new run.
            if (onEnd) onEnd();
            return;
        }
    }
    if (static_cast<int>(index) != frame_) Show(static_cast<int>(index));
}

}  // namespace Engine
