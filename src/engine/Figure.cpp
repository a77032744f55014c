#include "engine/Figure.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/InputLimits.h"
#include "engine/JsonValues.h"
#include "engine/Log.h"
#include "engine/Time.h"

namespace Engine {

namespace {
template <class T>
const T* FindNamed(const std::vector<T>& items, std::string_view n) {
    for (const auto& item : items) {
        if (item.name == n) return &item;
    }
    return nullptr;
}
// Keys [time, v1(, v2)] of one channel, by time; a key that is not all numbers is skipped.
std::vector<SkeletonData::Key> ReadKeys(const nlohmann::ordered_json& timeline, const char* channel, size_t values) {
    std::vector<SkeletonData::Key> keys;
    auto it = timeline.find(channel);
    if (it == timeline.end() || !it->is_array()) return keys;
    for (const auto& k : *it) {
        if (!k.is_array() || k.size() != values + 1) continue;
        float v[3] = {0.0f, 0.0f, 0.0f};
        bool ok = true;
        for (size_t i = 0; i <= values; ++i) ok = ok && Json::ReadFloat(k[i], v[i]);
        if (ok) keys.push_back({std::max(0.0f, v[0]), v[1], v[2]});
    }
    std::stable_sort(keys.begin(), keys.end(), [](const auto& x, const auto& y) { return x.time < y.time; });
    return keys;
}
}  // namespace

const SkeletonData::Animation* SkeletonData::FindAnimation(std::string_view n) const { return FindNamed(animations, n); }
const SkeletonData::Bone* SkeletonData::FindBone(std::string_view n) const { return FindNamed(bones, n); }
const SkeletonData::Slot* SkeletonData::FindSlot(std::string_view n) const { return FindNamed(slots, n); }
const SkeletonData::Skin* SkeletonData::FindSkin(std::string_view n) const { return FindNamed(skins, n); }

Vector2 SkeletonData::BonePosition(std::string_view n) const {
    Vector2 p{};
    const Bone* b = FindBone(n);
    // Bounded by the bone count, so a parent loop in bad data ends.
    for (size_t guard = 0; b && guard <= bones.size(); ++guard) {
        p += Vector2{b->x, b->y};
        b = b->parent.empty() ? nullptr : FindBone(b->parent);
    }
    return p;
}

std::shared_ptr<SkeletonData> SkeletonData::Parse(std::string_view text, std::string name) {
    using J = nlohmann::ordered_json;
    if (!CheckJsonDepth(text, "Skeleton data " + name)) return nullptr;
    J j = J::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Log::Error("Skeleton data " + name + ": not a JSON object");
        return nullptr;
    }
    auto d = std::make_shared<SkeletonData>();
    d->name = std::move(name);
    d->width = Json::GetFloat(j, "width", 0.0f);
    d->height = Json::GetFloat(j, "height", 0.0f);
    auto arr = [&](const char* key) -> const J& {
        static const J empty = J::array();
        auto it = j.find(key);
        return it != j.end() && it->is_array() ? *it : empty;
    };
    for (const auto& b : arr("bones")) {
        if (!b.is_object()) continue;
        d->bones.push_back({Json::GetString(b, "name", ""), Json::GetString(b, "parent", ""),
                            Json::GetFloat(b, "x", 0.0f), Json::GetFloat(b, "y", 0.0f)});
    }
    for (const auto& s : arr("slots")) {
        if (!s.is_object()) continue;
        d->slots.push_back({Json::GetString(s, "name", ""), Json::GetString(s, "bone", ""),
                            Json::GetString(s, "attachment", ""), Json::GetString(s, "type", "region")});
    }
    for (const auto& s : arr("skins")) {
        if (!s.is_object()) continue;
        Skin skin{Json::GetString(s, "name", ""), {}};
        if (auto it = s.find("attachments"); it != s.end() && it->is_object()) {
            for (auto a = it->begin(); a != it->end(); ++a) {
                std::vector<std::string> names;
                if (a->is_array()) {
                    for (const auto& n : *a) {
                        if (n.is_string()) names.push_back(n.get<std::string>());
                    }
                }
                skin.attachments.push_back({a.key(), std::move(names)});
            }
        }
        d->skins.push_back(std::move(skin));
    }
    for (const auto& a : arr("animations")) {
        if (!a.is_object()) continue;
        Animation anim{Json::GetString(a, "name", ""), std::max(0.0f, Json::GetFloat(a, "duration", 0.0f)), {}, {}};
        if (auto it = a.find("events"); it != a.end() && it->is_array()) {
            for (const auto& e : *it) {
                if (!e.is_object()) continue;
                anim.events.push_back({Json::GetString(e, "name", ""), Json::GetFloat(e, "time", 0.0f),
                                       Json::GetInt(e, "int", 0), Json::GetFloat(e, "float", 0.0f),
                                       Json::GetString(e, "string", "")});
            }
        }
        std::stable_sort(anim.events.begin(), anim.events.end(),
                         [](const Event& x, const Event& y) { return x.time < y.time; });
        if (auto it = a.find("timelines"); it != a.end() && it->is_array()) {
            for (const auto& t : *it) {
                if (!t.is_object()) continue;
                BoneTimeline line{Json::GetString(t, "bone", ""), ReadKeys(t, "rotate", 1), ReadKeys(t, "translate", 2),
                                  ReadKeys(t, "scale", 2)};
                if (!d->FindBone(line.bone)) {
                    Log::Warning("Skeleton data " + d->name + ": animation " + QuoteInput(anim.name) +
                                 " moves no bone named " + QuoteInput(line.bone));
                    continue;
                }
                anim.timelines.push_back(std::move(line));
            }
        }
        d->animations.push_back(std::move(anim));
    }
    return d;
}

const std::string& TrackEntry::animationName() const {
    static const std::string none;
    return animation ? animation->name : none;
}

// ---- animation state ----

void AnimationState::SetData(std::shared_ptr<const SkeletonData> data) {
    ClearTracks();
    data_ = std::move(data);
}

std::unique_ptr<TrackEntry> AnimationState::Make(int track, std::string_view name, bool loop) {
    const SkeletonData::Animation* a = data_ ? data_->FindAnimation(name) : nullptr;
    if (!a) {
        Log::Error("Animation not found: " + std::string(name));
        return nullptr;
    }
    auto e = std::make_unique<TrackEntry>();
    e->animation = a;
    e->trackIndex = track;
    e->loop = loop;
    return e;
}

TrackEntry* AnimationState::SetAnimation(int track, std::string_view name, bool loop) {
    if (track < 0) return nullptr;
    auto e = Make(track, name, loop);
    if (!e) return nullptr;
    if (static_cast<int>(tracks_.size()) <= track) tracks_.resize(track + 1);
    ClearTrack(track);
    Track& t = tracks_[track];
    t.current = std::move(e);
    if (Start) Start(t.current.get());
    return t.current.get();
}

TrackEntry* AnimationState::AddAnimation(int track, std::string_view name, bool loop, float delay) {
    if (track < 0) return nullptr;
    if (static_cast<int>(tracks_.size()) <= track || !tracks_[track].current) return SetAnimation(track, name, loop);
    auto e = Make(track, name, loop);
    if (!e) return nullptr;
    e->delay = delay;
    TrackEntry* raw = e.get();
    tracks_[track].queue.push_back(std::move(e));
    return raw;
}

TrackEntry* AnimationState::GetCurrent(int track) const {
    if (track < 0 || track >= static_cast<int>(tracks_.size())) return nullptr;
    return tracks_[track].current.get();
}

void AnimationState::ClearTrack(int track) {
    if (track < 0 || track >= static_cast<int>(tracks_.size())) return;
    Track& t = tracks_[track];
    for (auto& q : t.queue) retired_.push_back(std::move(q));
    t.queue.clear();
    if (t.current) {
        std::unique_ptr<TrackEntry> old = std::move(t.current);
        if (old->End) old->End(old.get());
        if (End) End(old.get());
        retired_.push_back(std::move(old));
    }
}

void AnimationState::ClearTracks() {
    for (int i = 0; i < static_cast<int>(tracks_.size()); ++i) ClearTrack(i);
}

void AnimationState::Update(float dt) {
    retired_.clear();
    for (size_t ti = 0; ti < tracks_.size(); ++ti) {
        TrackEntry* e = tracks_[ti].current.get();
        if (!e) continue;
        const double delta = static_cast<double>(dt) * static_cast<double>(timeScale) * static_cast<double>(e->timeScale);
        if (delta <= 0.0) continue;
        const double dur = static_cast<double>(e->animationEnd());
        const double before = e->trackTime;
        const double after = before + delta;
        e->trackTime = after;
        // Events and completes of every loop the step passed through, in time order.
        // A loop far shorter than the step is not walked pass by pass: only its last passes fire, so
        // one update stays bounded whatever the duration.
        constexpr double kMaxPasses = 8.0;
        const bool looping = dur > 0.0 && e->loop;
        double lastLoop = looping ? std::floor(after / dur) : 0.0;
        double firstLoop = looping ? std::floor(before / dur) : 0.0;
        if (!std::isfinite(lastLoop)) lastLoop = 0.0;
        if (!std::isfinite(firstLoop)) firstLoop = lastLoop;
        firstLoop = std::clamp(firstLoop, lastLoop - kMaxPasses, lastLoop);
        const int passes = static_cast<int>(lastLoop - firstLoop);
        for (int pass = 0; pass <= passes; ++pass) {
            const double base = (firstLoop + pass) * dur;
            for (const auto& ev : e->animation->events) {
                const double t = base + static_cast<double>(ev.time);
                const bool reached = (t > before || (before == 0.0 && t == 0.0)) && t <= after;
                if (!reached || (!e->loop && ev.time > e->animation->duration)) continue;
                if (e->Event) e->Event(e, ev);
                if (Event) Event(e, ev);
                if (tracks_[ti].current.get() != e) break;
            }
            if (tracks_[ti].current.get() != e) break;
            const double end = base + dur;
            if (end > before && end <= after) {
                if (e->Complete) e->Complete(e);
                if (Complete) Complete(e);
                if (tracks_[ti].current.get() != e) break;
            }
            if (dur <= 0.0) break;
        }
        if (tracks_[ti].current.get() != e) continue;
        // A queued entry starts when the current one has played to its end plus the delay.
        Track& t = tracks_[ti];
        if (!t.queue.empty()) {
            const double startAt = (e->loop ? std::max(dur, 0.0) : dur) + std::max(0.0, static_cast<double>(t.queue.front()->delay));
            if (e->trackTime >= startAt) {
                const double left = e->trackTime - startAt;
                std::unique_ptr<TrackEntry> next = std::move(t.queue.front());
                t.queue.erase(t.queue.begin());
                std::unique_ptr<TrackEntry> old = std::move(t.current);
                if (old->End) old->End(old.get());
                if (End) End(old.get());
                retired_.push_back(std::move(old));
                t.current = std::move(next);
                if (Start) Start(t.current.get());
                // The time left over this frame is played on the new entry next frame.
                t.current->trackTime = 0.0;
                (void)left;
            }
        }
    }
}

// ---- skeleton ----

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) { SetToSetupPose(); }

void Skeleton::SetToSetupPose() {
    attachments_.clear();
    regions_.clear();
    if (!data_) return;
    for (const auto& s : data_->slots) attachments_.push_back({s.name, s.attachment});
}

bool Skeleton::SetSkin(std::string_view name) {
    if (!data_ || !data_->FindSkin(name)) {
        Log::Error("Skin not found: " + std::string(name));
        return false;
    }
    skin_ = std::string(name);
    return true;
}

std::string Skeleton::GetAttachment(std::string_view slot) const {
    for (const auto& [s, a] : attachments_) {
        if (s == slot) return a;
    }
    return {};
}

bool Skeleton::SetAttachment(std::string_view slot, std::string_view attachment) {
    for (auto& [s, a] : attachments_) {
        if (s == slot) {
            a = std::string(attachment);
            std::erase_if(regions_, [slot](const auto& r) { return r.first == slot; });
            return true;
        }
    }
    Log::Error("Slot not found: " + std::string(slot));
    return false;
}

bool Skeleton::SetAttachmentRegion(std::string_view slot, std::string_view attachment, std::shared_ptr<Sprite> region,
                                   std::shared_ptr<Material> material) {
    if (!SetAttachment(slot, attachment)) return false;
    for (auto& [s, r] : regions_) {
        if (s == slot) {
            r = {std::move(region), std::move(material)};
            return true;
        }
    }
    regions_.push_back({std::string(slot), {std::move(region), std::move(material)}});
    return true;
}

const Skeleton::Region* Skeleton::GetAttachmentRegion(std::string_view slot) const {
    for (const auto& [s, r] : regions_) {
        if (s == slot) return &r;
    }
    return nullptr;
}

std::string Skeleton::GetAttachmentType(std::string_view slot) const {
    const SkeletonData::Slot* s = data_ ? data_->FindSlot(slot) : nullptr;
    return s ? s->attachmentType : std::string();
}

Vector2 Skeleton::BonePosition(std::string_view bone) const {
    if (!data_) return {};
    const Vector2 p = data_->BonePosition(bone);
    return {p.x * scaleX, p.y * scaleY};
}

// ---- figures ----

void FigureBase::Initialize(std::shared_ptr<const SkeletonData> data) {
    data_ = std::move(data);
    state_.SetData(data_);
    skeleton_ = Skeleton(data_);
    if (data_ && !startingAnimation.empty()) state_.SetAnimation(0, startingAnimation, startingLoop);
}

void FigureBase::Tick(float dt) {
    if (!data_ || freeze) return;
    state_.Update(dt * timeScale);
}

void SkeletonGraphic::Update() { Tick(Time::deltaTime()); }
void SkeletonGraphic::SetColor(Color c) {
    MaskableGraphic::SetColor(c);
    skeleton_.color = c;
}
Vector3 SkeletonGraphic::BoneWorldPosition(std::string_view bone) const {
    return transform()->TransformPoint(Vector3(skeleton_.BonePosition(bone)));
}

void SkeletonAnimation::Update() { Tick(Time::deltaTime()); }
Vector3 SkeletonAnimation::BoneWorldPosition(std::string_view bone) const {
    return transform()->TransformPoint(Vector3(skeleton_.BonePosition(bone)));
}

}  // namespace Engine
