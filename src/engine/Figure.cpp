/*
 * Plays skeletal figures: JSON is parsed into shared SkeletonData, AnimationState moves tracks of
 * entries over it, and Skeleton holds the resulting pose. Each Tick calls Update, which advances
 * times, fires callbacks and starts queued entries, then Apply, which rebuilds the pose from the
 * setup values track by track and ends with the world transforms that bone queries and tap tests
 * read. Entries and keyed slots point into the SkeletonData, so it has to stay alive while they
 * are used. Replaced entries wait in a retired list until the next Update, because callbacks may
 * still be using them.
 */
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
// Of items sharing a name the first is found. The pointer goes into the vector, so it holds only
// while the vector is unchanged.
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
        // The size must match exactly: a one-value channel takes [0.5, 90] and leaves the second
        // value at 0, a two-value channel takes [0.5, 10, 20].
        if (!k.is_array() || k.size() != values + 1) continue;
        float v[3] = {0.0f, 0.0f, 0.0f};
        bool ok = true;
        for (size_t i = 0; i <= values; ++i) ok = ok && Json::ReadFloat(k[i], v[i]);
        if (ok) keys.push_back({std::max(0.0f, v[0]), v[1], v[2]});
    }
    // Sample searches by time, so the keys must be in order. Keys with the same time keep their
    // order in the data, which lets two of them make a jump.
    std::stable_sort(keys.begin(), keys.end(), [](const auto& x, const auto& y) { return x.time < y.time; });
    return keys;
}
}  // namespace

const SkeletonData::Animation* SkeletonData::FindAnimation(std::string_view n) const { return FindNamed(animations, n); }
const SkeletonData::Bone* SkeletonData::FindBone(std::string_view n) const { return FindNamed(bones, n); }
const SkeletonData::Slot* SkeletonData::FindSlot(std::string_view n) const { return FindNamed(slots, n); }
int SkeletonData::BoneIndex(std::string_view n) const {
    for (size_t i = 0; i < bones.size(); ++i) {
        if (bones[i].name == n) return static_cast<int>(i);
    }
    return -1;
}
int SkeletonData::SlotIndex(std::string_view n) const {
    for (size_t i = 0; i < slots.size(); ++i) {
        if (slots[i].name == n) return static_cast<int>(i);
    }
    return -1;
}
const SkeletonData::Skin* SkeletonData::FindSkin(std::string_view n) const { return FindNamed(skins, n); }

// Adds up the setup offsets along the parent chain, without rotation or scale: a bone at (5, 20)
// under a root at (0, 10) gives (5, 30). The animated position comes from Skeleton::BonePosition.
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

// Gives null only when the text as a whole is unusable; array elements of the wrong kind are
// skipped. Bones and slots are read before the animations, whose timelines are resolved to indexes
// into them.
std::shared_ptr<SkeletonData> SkeletonData::Parse(std::string_view text, std::string name) {
    using J = nlohmann::ordered_json;
    // Checked on the raw text, so nesting that is too deep does not reach the parser.
    if (!CheckJsonDepth(text, "Skeleton data " + name)) return nullptr;
    // With exceptions turned off, malformed text comes back as a discarded value, tested next.
    J j = J::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Log::Error("Skeleton data " + name + ": not a JSON object");
        return nullptr;
    }
    auto d = std::make_shared<SkeletonData>();
    d->name = std::move(name);
    d->width = Json::GetFloat(j, "width", 0.0f);
    d->height = Json::GetFloat(j, "height", 0.0f);
    // A missing key gives a shared empty array, so the loops below need no test of their own; it
    // is static because a reference to it is returned.
    auto arr = [&](const char* key) -> const J& {
        static const J empty = J::array();
        auto it = j.find(key);
        return it != j.end() && it->is_array() ? *it : empty;
    };
    for (const auto& b : arr("bones")) {
        if (!b.is_object()) continue;
        Bone bone{Json::GetString(b, "name", ""), Json::GetString(b, "parent", ""), Json::GetFloat(b, "x", 0.0f),
                  Json::GetFloat(b, "y", 0.0f)};
        bone.rotation = Json::GetFloat(b, "rotation", 0.0f);
        bone.scaleX = Json::GetFloat(b, "scaleX", 1.0f);
        bone.scaleY = Json::GetFloat(b, "scaleY", 1.0f);
        d->bones.push_back(std::move(bone));
    }
    // Done after the whole list is read, since a parent may stand after its child. A parent name
    // that matches no bone gives -1, which makes the bone a root.
    for (auto& b : d->bones) b.parentIndex = b.parent.empty() ? -1 : d->BoneIndex(b.parent);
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
        Animation anim{Json::GetString(a, "name", ""), std::max(0.0f, Json::GetFloat(a, "duration", 0.0f)), {}, {}, {}};
        if (auto it = a.find("events"); it != a.end() && it->is_array()) {
            for (const auto& e : *it) {
                if (!e.is_object()) continue;
                anim.events.push_back({Json::GetString(e, "name", ""), Json::GetFloat(e, "time", 0.0f),
                                       Json::GetInt(e, "int", 0), Json::GetFloat(e, "float", 0.0f),
                                       Json::GetString(e, "string", "")});
            }
        }
        // Update walks the events in list order and relies on that being time order; events at the
        // same time keep their order in the data.
        std::stable_sort(anim.events.begin(), anim.events.end(),
                         [](const Event& x, const Event& y) { return x.time < y.time; });
        if (auto it = a.find("timelines"); it != a.end() && it->is_array()) {
            for (const auto& t : *it) {
                if (!t.is_object()) continue;
                BoneTimeline line{Json::GetString(t, "bone", ""), ReadKeys(t, "rotate", 1), ReadKeys(t, "translate", 2),
                                  ReadKeys(t, "scale", 2)};
                // Timelines of unknown bones are dropped, so a kept one has a valid index into the
                // bones.
                if (!d->FindBone(line.bone)) {
                    Log::Warning("Skeleton data " + d->name + ": animation " + QuoteInput(anim.name) +
                                 " moves no bone named " + QuoteInput(line.bone));
                    continue;
                }
                line.boneIndex = d->BoneIndex(line.bone);
                anim.timelines.push_back(std::move(line));
            }
        }
        if (auto it = a.find("attachments"); it != a.end() && it->is_array()) {
            for (const auto& t : *it) {
                if (!t.is_object()) continue;
                SlotTimeline line{Json::GetString(t, "slot", ""), {}, -1};
                line.slotIndex = d->SlotIndex(line.slot);
                if (line.slotIndex < 0) {
                    Log::Warning("Skeleton data " + d->name + ": animation " + QuoteInput(anim.name) +
                                 " keys no slot named " + QuoteInput(line.slot));
                    continue;
                }
                if (auto k = t.find("keys"); k != t.end() && k->is_array()) {
                    for (const auto& key : *k) {
                        float time = 0.0f;
                        if (!key.is_array() || key.size() != 2 || !Json::ReadFloat(key[0], time)) continue;
                        // A null attachment hides the slot. It is stored as an empty name, which
                        // SlotPicture reads as nothing to show.
                        if (!key[1].is_string() && !key[1].is_null()) continue;
                        line.keys.push_back({std::max(0.0f, time), key[1].is_string() ? key[1].get<std::string>() : ""});
                    }
                }
                std::stable_sort(line.keys.begin(), line.keys.end(),
                                 [](const auto& x, const auto& y) { return x.time < y.time; });
                anim.attachments.push_back(std::move(line));
            }
        }
        d->animations.push_back(std::move(anim));
    }
    return d;
}

const std::string& TrackEntry::animationName() const {
    // The result is a reference, so the case without an animation needs a string that outlives the
    // call.
    static const std::string none;
    return animation ? animation->name : none;
}

// Turns the track time, which runs on without wrapping, into a time within the animation. With a
// length of 2, a track time of 5 gives 1 when looping and 2 when not; a looping track time of 4
// gives 2.
double TrackEntry::animationTime() const {
    const double dur = static_cast<double>(animationEnd());
    if (dur <= 0.0) return 0.0;
    if (!loop) return std::min(trackTime, dur);
    const double t = std::fmod(trackTime, dur);
    // The frame that ends a loop shows the loop's last pose, not its first.
    return t == 0.0 && trackTime > 0.0 ? dur : t;
}

// ---- animation state ----

void AnimationState::SetData(std::shared_ptr<const SkeletonData> data) {
    // The tracks go first, while the old data is still held: their entries point at its
    // animations, and the End callbacks may read them.
    ClearTracks();
    data_ = std::move(data);
}

// A mix has a direction: the time from "idle" to "run" says nothing about the way back. Setting a
// pair again replaces its time, and a negative time counts as 0, which means no fade.
void AnimationState::SetMix(std::string_view from, std::string_view to, float duration) {
    for (auto& [f, t, d] : mixes_) {
        if (f == from && t == to) {
            d = std::max(0.0f, duration);
            return;
        }
    }
    mixes_.emplace_back(std::string(from), std::string(to), std::max(0.0f, duration));
}

float AnimationState::GetMix(std::string_view from, std::string_view to) const {
    for (const auto& [f, t, d] : mixes_) {
        if (f == from && t == to) return d;
    }
    return std::max(0.0f, defaultMix);
}

// The entry points at the animation inside data_ and does not own it. An unknown name, or having
// no data, is logged and gives null before any track is touched.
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

// Makes the entry current. The old entry's own End fires first, then the state's End, and the
// state's Start once the new one is in place. During the End calls the track has no current entry,
// so GetCurrent gives null.
void AnimationState::Replace(Track& t, std::unique_ptr<TrackEntry> e) {
    if (t.current) {
        std::unique_ptr<TrackEntry> old = std::move(t.current);
        if (old->End) old->End(old.get());
        if (End) End(old.get());
        const float mix = GetMix(old->animationName(), e->animationName());
        if (mix > 0.0f) {
            // Only one level of mixing: the old entry's own fade is dropped.
            if (old->mixingFrom) retired_.push_back(std::move(old->mixingFrom));
            old->Complete = nullptr;
            old->Event = nullptr;
            old->End = nullptr;
            // The old entry now belongs to the new one and serves only for its pose. The fade runs
            // from 0 to this duration: with a mix of 0.2, Apply shows an even blend once mixTime
            // is 0.1.
            e->mixDuration = mix;
            e->mixTime = 0.0;
            e->mixingFrom = std::move(old);
        } else {
            // Retired, not destroyed: the change may come from one of this entry's own callbacks,
            // with Update still holding a pointer to it.
            retired_.push_back(std::move(old));
        }
    }
    t.current = std::move(e);
    if (Start) Start(t.current.get());
}

TrackEntry* AnimationState::SetAnimation(int track, std::string_view name, bool loop) {
    if (track < 0) return nullptr;
    // The name is looked up before anything changes, so an unknown one leaves the track and its
    // queue playing as they were.
    auto e = Make(track, name, loop);
    if (!e) return nullptr;
    // Tracks are made on demand. Setting track 2 first also makes tracks 0 and 1, which stay empty
    // and are skipped by Update and Apply.
    if (static_cast<int>(tracks_.size()) <= track) tracks_.resize(track + 1);
    Track& t = tracks_[track];
    // Queued entries have not started, so they go without Start or End.
    for (auto& q : t.queue) retired_.push_back(std::move(q));
    t.queue.clear();
    Replace(t, std::move(e));
    // The state keeps ownership. The pointer stays good while the entry is on the track and, once
    // it is retired, until the next Update.
    return t.current.get();
}

TrackEntry* AnimationState::AddAnimation(int track, std::string_view name, bool loop, float delay) {
    if (track < 0) return nullptr;
    // With nothing playing there is no end to wait for: the animation starts at once and the delay
    // is not used.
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

// Fires End for the current entry but not for queued ones. The skeleton keeps its last pose until
// the next Apply.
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
    // The size is read again on each pass, because an End callback may add a track.
    for (int i = 0; i < static_cast<int>(tracks_.size()); ++i) ClearTrack(i);
}

void AnimationState::Update(float dt) {
    // Entries retired since the last Update are freed here, so a pointer to one must not be kept
    // beyond this point.
    retired_.clear();
    // Tracks are reached by index and looked up again after callbacks, since a callback that sets
    // a new track can resize the vector and leave references dangling.
    for (size_t ti = 0; ti < tracks_.size(); ++ti) {
        TrackEntry* e = tracks_[ti].current.get();
        if (!e) continue;
        const double delta = static_cast<double>(dt) * static_cast<double>(timeScale) * static_cast<double>(e->timeScale);
        // A paused track is skipped whole: its fade and its queue stand still too.
        if (delta <= 0.0) continue;
        if (e->mixingFrom) {
            // The entry fading out keeps moving at the new entry's speed, but fires no events.
            // When the fade is over it is retired and the new entry alone makes the pose.
            e->mixingFrom->trackTime += delta;
            e->mixTime += delta;
            if (e->mixTime >= static_cast<double>(e->mixDuration)) retired_.push_back(std::move(e->mixingFrom));
        }
        const double dur = static_cast<double>(e->animationEnd());
        const double before = e->trackTime;
        const double after = before + delta;
        e->trackTime = after;
        if (dur <= 0.0) {
            // An empty animation: its events and complete at once, every update while it loops.
            if (before == 0.0 || e->loop) {
                for (const auto& ev : e->animation->events) {
                    if (e->Event) e->Event(e, ev);
                    if (Event) Event(e, ev);
                    // A callback may have replaced the entry. The old one is still alive in the
                    // retired list or as the fading entry, but its remaining events no longer
                    // count.
                    if (tracks_[ti].current.get() != e) break;
                }
                if (tracks_[ti].current.get() != e) continue;
                if (e->Complete) e->Complete(e);
                if (Complete) Complete(e);
                if (tracks_[ti].current.get() != e) continue;
            }
        } else {
            // Events and completes of the loops the step passed through, in time order: of a loop far
            // shorter than the step only the last passes fire, so one update stays bounded.
            double lastLoop = e->loop ? std::floor(after / dur) : 0.0;
            // With a length of 1, a step from 0.9 to 2.3 goes from loop 0 to loop 2: three passes
            // with bases 0, 1 and 2, and completes at 1 and 2. An entry that does not loop stays
            // in loop 0.
            double firstLoop = e->loop ? std::floor(before / dur) : 0.0;
            // The loop numbers end up in an int cast, which is undefined for a value that is not
            // finite.
            if (!std::isfinite(lastLoop)) lastLoop = 0.0;
            if (!std::isfinite(firstLoop)) firstLoop = lastLoop;
            firstLoop = std::clamp(firstLoop, lastLoop - static_cast<double>(kMaxLoopsPerUpdate - 1), lastLoop);
            const int passes = static_cast<int>(lastLoop - firstLoop);
            for (int n = 0; n <= passes; ++n) {
                const double base = (firstLoop + n) * dur;
                for (const auto& ev : e->animation->events) {
                    const double t = base + static_cast<double>(ev.time);
                    // A step covers the time after `before` up to and including `after`, so an
                    // event on the border of two steps fires once. An event at time 0 would fall
                    // outside the first step, hence the extra case for it.
                    const bool reached = (t > before || (before == 0.0 && t == 0.0)) && t <= after;
                    if (!reached || ev.time > e->animation->duration) continue;
                    if (e->Event) e->Event(e, ev);
                    if (Event) Event(e, ev);
                    if (tracks_[ti].current.get() != e) break;
                }
                if (tracks_[ti].current.get() != e) break;
                const double end = base + dur;
                // The same half-open test as for events: an entry that does not loop completes
                // once, though its track time runs on. Events at the very end fire before
                // Complete.
                if (end > before && end <= after) {
                    if (e->Complete) e->Complete(e);
                    if (Complete) Complete(e);
                    if (tracks_[ti].current.get() != e) break;
                }
            }
            // A replaced entry must not start the queue as well: the length and time held here are
            // the old entry's.
            if (tracks_[ti].current.get() != e) continue;
        }
        // A queued entry starts when the current one has played to its end plus the delay.
        Track& t = tracks_[ti];
        if (!t.queue.empty()) {
            // With a length of 1 and a delay of 0.5 the next entry starts at track time 1.5. The
            // track time does not wrap, so a looping entry gives way after its first pass, or at
            // once if it has already played longer.
            const double startAt = std::max(dur, 0.0) + std::max(0.0, static_cast<double>(t.queue.front()->delay));
            if (e->trackTime >= startAt) {
                std::unique_ptr<TrackEntry> next = std::move(t.queue.front());
                // The slot is removed before Replace, whose callbacks may themselves queue or
                // clear entries on this track.
                t.queue.erase(t.queue.begin());
                // The time left over this frame is played on the new entry next frame.
                next->trackTime = 0.0;
                Replace(t, std::move(next));
            }
        }
    }
}

namespace {
// Value of a channel at time t: linear between keys, held before the first and after the last.
SkeletonData::Key Sample(const std::vector<SkeletonData::Key>& keys, float t) {
    // Needs at least one key, which the callers check. The two returns also ensure that the search
    // below finds a key after t with another before it.
    if (t <= keys.front().time) return keys.front();
    if (t >= keys.back().time) return keys.back();
    auto it = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const auto& k) { return v < k.time; });
    const auto& b = *it;
    const auto& a = *(it - 1);
    const float span = b.time - a.time;
    const float f = span > 0.0f ? (t - a.time) / span : 1.0f;
    // With x going from 0 at time 0 to 10 at time 2, t = 0.5 gives f = 0.25 and x = 2.5.
    return {t, a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f};
}

// Moves the pose toward this entry's values by alpha; bones without a timeline keep what the
// tracks before left. `data` must be what the entry was made from, since the bone indexes refer to
// it.
void ApplyEntry(const TrackEntry& e, float alpha, bool attachments, const SkeletonData& data, Skeleton& sk) {
    if (!e.animation) return;
    const float time = static_cast<float>(e.animationTime());
    auto& pose = sk.bonePoses();
    for (const auto& line : e.animation->timelines) {
        if (line.boneIndex < 0 || line.boneIndex >= static_cast<int>(pose.size())) continue;
        const SkeletonData::Bone& setup = data.bones[line.boneIndex];
        Skeleton::BonePose& p = pose[line.boneIndex];
        if (!line.rotate.empty()) {
            // Keys are relative to the setup pose: a setup rotation of 30 with a key of 15 aims at
            // 45. Translation is added in the same way, while scale is multiplied.
            const float r = setup.rotation + Sample(line.rotate, time).x;
            p.rotation += (r - p.rotation) * alpha;
        }
        if (!line.translate.empty()) {
            const auto k = Sample(line.translate, time);
            p.x += (setup.x + k.x - p.x) * alpha;
            p.y += (setup.y + k.y - p.y) * alpha;
        }
        if (!line.scale.empty()) {
            const auto k = Sample(line.scale, time);
            p.scaleX += (setup.scaleX * k.x - p.scaleX) * alpha;
            p.scaleY += (setup.scaleY * k.y - p.scaleY) * alpha;
        }
    }
    // Pictures switch and do not blend. During a fade only the new entry keys them, so the old one
    // passes false.
    if (!attachments) return;
    for (const auto& line : e.animation->attachments) {
        // Before its first key a slot keeps what it shows.
        const SkeletonData::AttachmentKey* at = nullptr;
        // Takes the last key at or before the time: with keys at 0 and 1, the first holds at 0.9
        // and the second from 1 on.
        for (const auto& k : line.keys) {
            if (k.time > time) break;
            at = &k;
        }
        if (at) sk.KeyAttachment(line.slotIndex, at->attachment);
    }
}
}  // namespace

void AnimationState::Apply(Skeleton& skeleton) const {
    const SkeletonData* data = skeleton.data();
    if (!data) return;
    // Starting from the setup pose makes the result depend only on the current track times, not on
    // the pose before. Later tracks then write over earlier ones where they have timelines.
    skeleton.ResetBones();
    // A slot that no animation keys this time falls back to the attachment last set on it.
    skeleton.ClearKeyedAttachments();
    for (const auto& t : tracks_) {
        const TrackEntry* e = t.current.get();
        if (!e) continue;
        if (e->mixingFrom && e->mixDuration > 0.0f) {
            // Both poses over what the lower tracks left, then the one blended into the other.
            const float alpha = static_cast<float>(std::min(1.0, e->mixTime / static_cast<double>(e->mixDuration)));
            auto& pose = skeleton.bonePoses();
            const std::vector<Skeleton::BonePose> base = pose;
            ApplyEntry(*e->mixingFrom, 1.0f, false, *data, skeleton);
            const std::vector<Skeleton::BonePose> from = pose;
            // The new entry starts from the same base as the old one; otherwise bones moved only
            // by the old animation would not fade back.
            pose = base;
            ApplyEntry(*e, 1.0f, true, *data, skeleton);
            for (size_t i = 0; i < pose.size(); ++i) {
                auto& p = pose[i];
                const auto& f = from[i];
                // With x at 10 in the old pose and 20 in the new, alpha 0.25 gives 12.5.
                p = {f.x + (p.x - f.x) * alpha, f.y + (p.y - f.y) * alpha, f.rotation + (p.rotation - f.rotation) * alpha,
                     f.scaleX + (p.scaleX - f.scaleX) * alpha, f.scaleY + (p.scaleY - f.scaleY) * alpha};
            }
        } else {
            ApplyEntry(*e, 1.0f, true, *data, skeleton);
        }
    }
    skeleton.UpdateWorldTransform();
}

// ---- skeleton ----

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
    // The world transforms come last, as they are worked out from the bones. Bone queries
    // therefore answer before the first Apply; without data the lists stay empty.
    SetToSetupPose();
    ResetBones();
    UpdateWorldTransform();
}

// Resets the slots only, dropping custom regions and keyed attachments; bones are reset by
// ResetBones. attachments_ and keyed_ follow the order of the data's slots, so one index serves
// for the three.
void Skeleton::SetToSetupPose() {
    attachments_.clear();
    regions_.clear();
    keyed_.clear();
    if (!data_) return;
    for (const auto& s : data_->slots) attachments_.push_back({s.name, s.attachment});
    keyed_.assign(data_->slots.size(), nullptr);
}

// Sets the local values only. The world transforms stay as they were until UpdateWorldTransform
// runs.
void Skeleton::ResetBones() {
    if (!data_) {
        pose_.clear();
        return;
    }
    pose_.resize(data_->bones.size());
    for (size_t i = 0; i < pose_.size(); ++i) {
        const auto& b = data_->bones[i];
        pose_[i] = {b.x, b.y, b.rotation, b.scaleX, b.scaleY};
    }
}

void Skeleton::UpdateWorldTransform() {
    const size_t n = pose_.size();
    world_.assign(n, {});
    if (!data_ || n == 0) return;
    // 0 not done, 1 in progress, 2 done: a parent loop in bad data is cut where it closes.
    std::vector<unsigned char> done(n, 0);
    std::vector<size_t> chain;
    // A parent must be finished before its child, yet the data may list them in any order. The
    // chain is gathered upward and worked off backward: for hand, arm, root in that order it is
    // computed as root, arm, hand, and the later starts find them done.
    for (size_t start = 0; start < n; ++start) {
        chain.clear();
        for (size_t i = start; done[i] == 0;) {
            done[i] = 1;
            chain.push_back(i);
            const int p = data_->bones[i].parentIndex;
            if (p < 0 || done[p] != 0) break;
            i = static_cast<size_t>(p);
        }
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
            const size_t i = *it;
            const BonePose& l = pose_[i];
            // The local matrix scales, then rotates; (la, lc) is where the bone's x axis goes and
            // (lb, ld) its y axis. A turn of 90 degrees with scaleX 2 makes the x axis about (0,
            // 2).
            const float rad = l.rotation * Mathf::Deg2Rad;
            const float la = std::cos(rad) * l.scaleX, lb = -std::sin(rad) * l.scaleY;
            const float lc = std::sin(rad) * l.scaleX, ld = std::cos(rad) * l.scaleY;
            const int p = data_->bones[i].parentIndex;
            BoneWorld& w = world_[i];
            // A parent that is still unfinished here closes a loop, so this bone is placed as a
            // root. With A and B naming each other, starting at A puts B down as the root and A
            // under it.
            if (p < 0 || done[p] != 2) {
                w = {la, lb, lc, ld, l.x, l.y};
            } else {
                const BoneWorld& pw = world_[p];
                w.a = pw.a * la + pw.b * lc;
                w.b = pw.a * lb + pw.b * ld;
                w.c = pw.c * la + pw.d * lc;
                w.d = pw.c * lb + pw.d * ld;
                // The parent's matrix acts on the child's offset as well: under an unrotated
                // parent at (10, 0) with scale 2, a child at (5, 0) lands at (20, 0).
                w.x = pw.a * l.x + pw.b * l.y + pw.x;
                w.y = pw.c * l.x + pw.d * l.y + pw.y;
            }
            done[i] = 2;
        }
    }
}

// The pointer goes into the world array, which UpdateWorldTransform refills, so read it before the
// next update.
const Skeleton::BoneWorld* Skeleton::BoneWorldOf(std::string_view bone) const {
    if (!data_) return nullptr;
    const int i = data_->BoneIndex(bone);
    return i >= 0 && i < static_cast<int>(world_.size()) ? &world_[i] : nullptr;
}

void Skeleton::ClearKeyedAttachments() { std::fill(keyed_.begin(), keyed_.end(), nullptr); }

// Keeps a pointer, not a copy: the string must live until the keys are cleared. Apply passes
// strings that belong to the skeleton data.
void Skeleton::KeyAttachment(int slotIndex, const std::string& attachment) {
    if (slotIndex >= 0 && slotIndex < static_cast<int>(keyed_.size())) keyed_[slotIndex] = &attachment;
}

// An unknown skin is logged and changes nothing. A known one touches only slots it lists, and
// hidden slots stay hidden.
bool Skeleton::SetSkin(std::string_view name) {
    const SkeletonData::Skin* skin = data_ ? data_->FindSkin(name) : nullptr;
    if (!skin) {
        Log::Error("Skin not found: " + std::string(name));
        return false;
    }
    skin_ = std::string(name);
    // A slot showing something the new skin does not list for it shows the skin's first one instead.
    for (const auto& [slot, names] : skin->attachments) {
        if (names.empty()) continue;
        for (auto& [s, a] : attachments_) {
            if (s != slot || a.empty()) continue;
            if (std::find(names.begin(), names.end(), a) == names.end()) {
                a = names.front();
                const std::string& shown = slot;  // a lambda may not capture a structured binding in clang 14
                // The custom picture was given for the attachment just replaced, so it goes with
                // it.
                std::erase_if(regions_, [&shown](const auto& r) { return r.first == shown; });
            }
        }
    }
    return true;
}

std::string Skeleton::GetAttachment(std::string_view slot) const {
    for (size_t i = 0; i < attachments_.size(); ++i) {
        if (attachments_[i].first != slot) continue;
        // An animation's key wins over the attachment set by code, even when the key is empty and
        // hides the slot.
        if (i < keyed_.size() && keyed_[i]) return *keyed_[i];
        return attachments_[i].second;
    }
    return {};
}

// A custom region belongs to the attachment it was set with, so a new attachment drops it. An
// empty name hides the slot.
bool Skeleton::SetAttachment(std::string_view slot, std::string_view attachment) {
    for (size_t i = 0; i < attachments_.size(); ++i) {
        auto& [s, a] = attachments_[i];
        if (s == slot) {
            a = std::string(attachment);
            if (i < keyed_.size()) keyed_[i] = nullptr;  // until an animation keys the slot again
            std::erase_if(regions_, [slot](const auto& r) { return r.first == slot; });
            return true;
        }
    }
    Log::Error("Slot not found: " + std::string(slot));
    return false;
}

bool Skeleton::SetAttachmentRegion(std::string_view slot, std::string_view attachment, std::shared_ptr<Sprite> region,
                                   std::shared_ptr<Material> material) {
    // This comes first because it clears the slot's former region; the new one is stored after it.
    // For an unknown slot nothing is stored.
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
    const BoneWorld* w = BoneWorldOf(bone);
    if (!w) return {};
    // The skeleton's own scale is applied only here, outside the world transforms, so a scaleX of
    // -1 mirrors (20, 5) to (-20, 5). An unknown bone gives the origin.
    return {w->x * scaleX, w->y * scaleY};
}

float Skeleton::BoneRotation(std::string_view bone) const {
    const BoneWorld* w = BoneWorldOf(bone);
    // The direction of the bone's x axis, parents included; the skeleton's own scale does not
    // enter into it.
    return w ? std::atan2(w->c, w->a) * Mathf::Rad2Deg : 0.0f;
}

// ---- figures ----

void FigureBase::Initialize(std::shared_ptr<const SkeletonData> data) {
    data_ = std::move(data);
    state_.SetData(data_);
    // A new skeleton replaces the former one, so a skin, attachments or scale set on that one must
    // be set again.
    skeleton_ = Skeleton(data_);
    if (data_ && !startingAnimation.empty()) {
        state_.SetAnimation(0, startingAnimation, startingLoop);
        // Applied at once, so the figure shows the animation's first pose and not the setup pose
        // before its first Tick.
        state_.Apply(skeleton_);
    }
}

void FigureBase::Tick(float dt) {
    // A frozen figure keeps its last pose, and its events and queue wait too.
    if (!data_ || freeze) return;
    state_.Update(dt * timeScale);
    state_.Apply(skeleton_);
}

void SkeletonGraphic::Update() { Tick(Time::deltaTime()); }
void SkeletonGraphic::SetColor(Color c) {
    MaskableGraphic::SetColor(c);
    // The skeleton carries its own copy of the colour, so both are set together.
    skeleton_.color = c;
}
Vector3 SkeletonGraphic::BoneWorldPosition(std::string_view bone) const {
    return transform()->TransformPoint(Vector3(skeleton_.BonePosition(bone)));
}

std::shared_ptr<Sprite> SlotPicture(const Skeleton& skeleton, const std::string& slot) {
    const std::string att = skeleton.GetAttachment(slot);
    if (att.empty()) return nullptr;
    std::shared_ptr<Sprite> sprite;
    if (const auto* region = skeleton.GetAttachmentRegion(slot)) sprite = region->region;
    // A picture set for the slot comes first; without one the attachment's name is looked up as a
    // sprite.
    if (!sprite) sprite = Image::FindSprite(att);
    return sprite && sprite->width > 0 && sprite->height > 0 ? sprite : nullptr;
}

// The figure takes a tap where one of its pictures is drawn, as it draws them (each centred on its bone,
// turned and scaled with it), not anywhere in its rect: the empty room about a standing figure leaves the
// node icons under it to their own taps.
bool SkeletonGraphic::IsRaycastLocationValid(Vector2 screen) const {
    const SkeletonData* data = skeleton_.data();
    if (!data) return true;
    // A scale of 0 leaves nothing to hit and would divide by zero below.
    if (skeleton_.scaleX == 0.0f || skeleton_.scaleY == 0.0f) return false;
    const Vector3 local = transform()->InverseTransformPoint({screen.x, screen.y, 0.0f});
    const float px = local.x / skeleton_.scaleX, py = local.y / skeleton_.scaleY;
    for (const auto& slot : data->slots) {
        const std::shared_ptr<Sprite> sprite = SlotPicture(skeleton_, slot.name);
        if (!sprite) continue;
        const Skeleton::BoneWorld* w = skeleton_.BoneWorldOf(slot.bone);
        if (!w) continue;
        const float det = w->a * w->d - w->b * w->c;
        // A bone scaled flat covers no area and its matrix has no inverse.
        if (std::abs(det) < 1e-6f) continue;
        const float dx = px - w->x, dy = py - w->y;
        // Takes the point back through the bone's matrix, to be measured from the picture's centre
        // along its own axes. For a bone turned by 90 degrees, a tap 10 above it (dx 0, dy 10)
        // gives cx 10 and cy 0.
        const float cx = (w->d * dx - w->b * dy) / det, cy = (w->a * dy - w->c * dx) / det;
        const float hw = static_cast<float>(sprite->width) * 0.5f, hh = static_cast<float>(sprite->height) * 0.5f;
        if (std::abs(cx) > hw || std::abs(cy) > hh) continue;
        // The position is turned into a share of the picture from 0 to 1: on a width of 100, cx 25
        // gives 0.75. A picture without alpha data counts as solid; in others a nearly clear spot
        // lets the search go on to the next slot.
        if (sprite->alpha.empty() || sprite->AlphaAt((cx + hw) / (2.0f * hw), (cy + hh) / (2.0f * hh)) > 0.05f) return true;
    }
    return false;
}

void SkeletonAnimation::Update() { Tick(Time::deltaTime()); }
Vector3 SkeletonAnimation::BoneWorldPosition(std::string_view bone) const {
    // BonePosition is in the figure's local space, so the object's transform takes it on to world
    // space.
    return transform()->TransformPoint(Vector3(skeleton_.BonePosition(bone)));
}

}  // namespace Engine
