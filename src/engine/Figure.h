#pragma once
// Skeletal figures. Skeleton data is JSON:
//
// {"width": 200, "height": 300,
//  "bones": [{"name": "root", "x": 0, "y": 0}, {"name": "dandao", "parent": "root", "x": 10, "y": 50}],
//  "slots": [{"name": "weapon", "bone": "dandao", "attachment": "sword"}],
//  "skins": [{"name": "default", "attachments": {"weapon": ["sword", "axe"]}}],
//  "animations": [{"name": "attack", "duration": 1.2, "events": [{"name": "hit", "time": 0.4}],
//                  "timelines": [{"bone": "dandao", "rotate": [[0, 0], [0.4, -110]],
//                                 "translate": [[0, 0, 0], [0.4, 24, 0]], "scale": [[0, 1, 1]]}],
//                  "attachments": [{"slot": "weapon", "keys": [[0, "axe"], [0.8, null]]}]}]}
//
// Bones may carry a setup "rotation" (degrees) and "scaleX"/"scaleY". Timelines key a bone's rotation
// (degrees added to the setup), offset (added) and scale (multiplied) and are interpolated linearly
// between keys; attachment keys switch a slot's attachment (null hides it) from their time on.
//
// A figure plays animations on tracks. Headless nothing is drawn and timing is exact: a track advances
// by the frame's game time times the figure's and the entry's time scale; an event fires in the frame
// whose time reaches it, and a complete fires in the frame that reaches the end of each loop (events
// before the complete). Times are kept in double so that 36 frames of 1/30 s reach 1.2 s exactly.
// After each update the pose is applied: tracks in order, each over the ones below; an entry that
// replaced another with a mix duration fades the old pose into its own over that time.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/AssetTypes.h"
#include "engine/Object.h"
#include "engine/ui/UI.h"

namespace Engine {

struct SkeletonData {
    struct Bone {
        std::string name;
        std::string parent;
        float x = 0.0f, y = 0.0f;
        float rotation = 0.0f, scaleX = 1.0f, scaleY = 1.0f;
        int parentIndex = -1;  // resolved on parse; -1 for a root or an unknown parent
    };
    struct Slot {
        std::string name;
        std::string bone;
        std::string attachment;  // setup-pose attachment ("" = none)
        std::string attachmentType = "region";  // "region" or "mesh"
    };
    struct Skin {
        std::string name;
        std::vector<std::pair<std::string, std::vector<std::string>>> attachments;  // slot -> names
    };
    struct Event {
        std::string name;
        float time = 0.0f;
        int intValue = 0;
        float floatValue = 0.0f;
        std::string stringValue;
    };
    // One key of a bone timeline: rotate keys use x (degrees); translate and scale keys x and y.
    struct Key {
        float time = 0.0f;
        float x = 0.0f, y = 0.0f;
    };
    struct BoneTimeline {
        std::string bone;
        std::vector<Key> rotate, translate, scale;  // each by time
        int boneIndex = -1;
    };
    struct AttachmentKey {
        float time = 0.0f;
        std::string attachment;  // "" hides the slot
    };
    struct SlotTimeline {
        std::string slot;
        std::vector<AttachmentKey> keys;  // by time
        int slotIndex = -1;
    };
    struct Animation {
        std::string name;
        float duration = 0.0f;
        std::vector<Event> events;  // by time
        std::vector<BoneTimeline> timelines;
        std::vector<SlotTimeline> attachments;
    };
    std::string name;
    float width = 0.0f, height = 0.0f;
    std::vector<Bone> bones;
    std::vector<Slot> slots;
    std::vector<Skin> skins;
    std::vector<Animation> animations;

    const Animation* FindAnimation(std::string_view name) const;
    const Bone* FindBone(std::string_view name) const;
    int BoneIndex(std::string_view name) const;  // -1 when unknown
    int SlotIndex(std::string_view name) const;
    const Slot* FindSlot(std::string_view name) const;
    const Skin* FindSkin(std::string_view name) const;
    // Skeleton-space position of a bone (its offsets summed up its parents).
    Vector2 BonePosition(std::string_view name) const;

    // Null (logged) for malformed data.
    static std::shared_ptr<SkeletonData> Parse(std::string_view json, std::string name = {});
};

class TrackEntry {
public:
    const SkeletonData::Animation* animation = nullptr;
    int trackIndex = 0;
    bool loop = false;
    float timeScale = 1.0f;
    float delay = 0.0f;           // for queued entries: seconds after the previous one ends
    double trackTime = 0.0;       // seconds played (scaled)
    float mixDuration = 0.0f;     // seconds over which this entry fades in over the one it replaced
    double mixTime = 0.0;
    std::unique_ptr<TrackEntry> mixingFrom;  // the replaced entry, posed (no callbacks) until the mix ends
    std::function<void(TrackEntry*)> Complete;
    std::function<void(TrackEntry*, const SkeletonData::Event&)> Event;
    std::function<void(TrackEntry*)> End;
    const std::string& animationName() const;
    float animationEnd() const { return animation ? animation->duration : 0.0f; }
    bool isComplete() const { return trackTime >= animationEnd(); }
    // Time within the animation: wrapped for a loop, held at the end for a one-shot.
    double animationTime() const;
};

class Skeleton;

// The animation state of a figure: tracks of entries, each with a queue.
class AnimationState {
public:
    explicit AnimationState(std::shared_ptr<const SkeletonData> data = nullptr) : data_(std::move(data)) {}
    // The one bound on the work of an update: however short a looping animation and however long the
    // step, one update raises the events and completes of at most the last this many loops of an entry
    // that the step passed through; the loops before them are skipped.
    static constexpr int kMaxLoopsPerUpdate = 8;
    float timeScale = 1.0f;
    // Mix duration for an entry replacing another: SetMix pairs first, then defaultMix.
    float defaultMix = 0.0f;
    void SetMix(std::string_view from, std::string_view to, float duration);
    float GetMix(std::string_view from, std::string_view to) const;
    std::function<void(TrackEntry*)> Complete;
    std::function<void(TrackEntry*, const SkeletonData::Event&)> Event;
    std::function<void(TrackEntry*)> Start;
    std::function<void(TrackEntry*)> End;

    // Null (logged) for an unknown animation.
    TrackEntry* SetAnimation(int track, std::string_view name, bool loop);
    // Plays after the current entry ends (delay <= 0: right at its end); with nothing playing, now.
    TrackEntry* AddAnimation(int track, std::string_view name, bool loop, float delay);
    TrackEntry* GetCurrent(int track) const;
    void ClearTrack(int track);
    void ClearTracks();
    void Update(float dt);
    // Poses the skeleton: bones to the setup pose, then every track's entry (mixed with the one it
    // replaced) over it; attachments keyed by the animations over the skeleton's own.
    void Apply(Skeleton& skeleton) const;
    const SkeletonData* data() const { return data_.get(); }
    void SetData(std::shared_ptr<const SkeletonData> data);

private:
    struct Track {
        std::unique_ptr<TrackEntry> current;
        std::vector<std::unique_ptr<TrackEntry>> queue;
    };
    std::unique_ptr<TrackEntry> Make(int track, std::string_view name, bool loop);
    // Makes e current on t, mixing from the entry it replaces when a mix duration applies.
    void Replace(Track& t, std::unique_ptr<TrackEntry> e);
    std::vector<std::tuple<std::string, std::string, float>> mixes_;
    std::shared_ptr<const SkeletonData> data_;
    std::vector<Track> tracks_;
    // Entries replaced while their callbacks may still run are kept until the next update.
    std::vector<std::unique_ptr<TrackEntry>> retired_;
};

// Skin, slot attachments, tint and bones of a live figure.
class Skeleton {
public:
    explicit Skeleton(std::shared_ptr<const SkeletonData> data = nullptr);
    const SkeletonData* data() const { return data_.get(); }
    const std::string& skinName() const { return skin_; }
    // False (logged) for an unknown skin.
    bool SetSkin(std::string_view name);
    // Attachments back to the setup pose.
    void SetToSetupPose();
    void SetSlotsToSetupPose() { SetToSetupPose(); }
    void SetBonesToSetupPose() { ResetBones(); UpdateWorldTransform(); }
    // What the slot shows now: the animation's keyed attachment, else the slot's own.
    std::string GetAttachment(std::string_view slot) const;  // "" when none or unknown
    // False (logged) for an unknown slot.
    bool SetAttachment(std::string_view slot, std::string_view attachment);
    // Swaps a slot's attachment for a new picture (texture region) and material, as avatar parts do.
    struct Region {
        std::shared_ptr<Sprite> region;
        std::shared_ptr<Material> material;
    };
    bool SetAttachmentRegion(std::string_view slot, std::string_view attachment, std::shared_ptr<Sprite> region,
                             std::shared_ptr<Material> material);
    const Region* GetAttachmentRegion(std::string_view slot) const;  // null when the slot has its own
    std::string GetAttachmentType(std::string_view slot) const;
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    float scaleX = 1.0f, scaleY = 1.0f;
    // Posed position of a bone in skeleton space (the skeleton's scale applied); zero when unknown.
    Vector2 BonePosition(std::string_view bone) const;
    // Posed rotation of a bone in degrees (in skeleton space before the skeleton's scale).
    float BoneRotation(std::string_view bone) const;

    // The pose: local values per bone (by the data's bone index) and their world transform.
    struct BonePose {
        float x = 0.0f, y = 0.0f, rotation = 0.0f, scaleX = 1.0f, scaleY = 1.0f;
    };
    struct BoneWorld {
        float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, x = 0.0f, y = 0.0f;
    };
    void ResetBones();
    void UpdateWorldTransform();
    std::vector<BonePose>& bonePoses() { return pose_; }
    const std::vector<BoneWorld>& boneWorlds() const { return world_; }
    const BoneWorld* BoneWorldOf(std::string_view bone) const;
    // Keyed attachments of the current pose, by slot index (absent: the slot's own shows).
    void ClearKeyedAttachments();
    void KeyAttachment(int slotIndex, const std::string& attachment);

private:
    std::shared_ptr<const SkeletonData> data_;
    std::string skin_ = "default";
    std::vector<std::pair<std::string, std::string>> attachments_;
    std::vector<std::pair<std::string, Region>> regions_;
    std::vector<BonePose> pose_;
    std::vector<BoneWorld> world_;
    std::vector<const std::string*> keyed_;  // by slot index; null: not keyed
};

// A figure: skeleton plus animation state, advanced every frame on game time while enabled.
class FigureBase {
public:
    std::shared_ptr<const SkeletonData> skeletonData() const { return data_; }
    // (Re)builds the skeleton and state for the data; null clears them.
    void Initialize(std::shared_ptr<const SkeletonData> data);
    bool valid() const { return data_ != nullptr; }
    class AnimationState& animationState() { return state_; }
    Skeleton& skeleton() { return skeleton_; }
    float timeScale = 1.0f;
    bool freeze = false;
    std::string startingAnimation;
    bool startingLoop = false;
    void Tick(float dt);

protected:
    std::shared_ptr<const SkeletonData> data_;
    class AnimationState state_;
    Skeleton skeleton_;
};

// The picture a slot shows now (its swapped region, else its attachment's sprite); null when it shows none.
std::shared_ptr<Sprite> SlotPicture(const Skeleton& skeleton, const std::string& slot);

// For the UI: a graphic (tint through its colour, raycast target, material).
class SkeletonGraphic : public MaskableGraphic, public FigureBase {
public:
    void Update() override;
    void SetColor(Color c) override;
    // Only where a picture of the figure is drawn (without skeleton data, anywhere in its rect).
    bool IsRaycastLocationValid(Vector2 screenPoint) const override;
    // World position of a bone: the figure's transform applied to the skeleton-space position.
    Vector3 BoneWorldPosition(std::string_view bone) const;
};

// For the scene: a renderer with a sorting order.
class SkeletonAnimation : public Behaviour, public FigureBase {
public:
    int sortingOrder = 0;
    std::shared_ptr<Material> material;
    void Update() override;
    Vector3 BoneWorldPosition(std::string_view bone) const;
};

}  // namespace Engine
