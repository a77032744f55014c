#pragma once
// Skeletal figures. Skeleton data is JSON:
//
// {"width": 200, "height": 300,
//  "bones": [{"name": "root", "x": 0, "y": 0}, {"name": "dandao", "parent": "root", "x": 10, "y": 50}],
//  "slots": [{"name": "weapon", "bone": "dandao", "attachment": "sword"}],
//  "skins": [{"name": "default", "attachments": {"weapon": ["sword", "axe"]}}],
//  "animations": [{"name": "attack", "duration": 1.2, "events": [{"name": "hit", "time": 0.4}],
//                  "timelines": [{"bone": "dandao", "rotate": [[0, 0], [0.4, -110]],
//                                 "translate": [[0, 0, 0], [0.4, 24, 0]], "scale": [[0, 1, 1]]}]}]}
//
// Timelines hold an animation's bone keys (time, then degrees, offset or scale); they are kept for the
// drawing of animations and are not played yet: a figure draws in its setup pose.
//
// A figure plays animations on tracks. Headless nothing is drawn and timing is exact: a track advances
// by the frame's game time times the figure's and the entry's time scale; an event fires in the frame
// whose time reaches it, and a complete fires in the frame that reaches the end of each loop (events
// before the complete). Times are kept in double so that 36 frames of 1/30 s reach 1.2 s exactly.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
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
    };
    struct Animation {
        std::string name;
        float duration = 0.0f;
        std::vector<Event> events;  // by time
        std::vector<BoneTimeline> timelines;
    };
    std::string name;
    float width = 0.0f, height = 0.0f;
    std::vector<Bone> bones;
    std::vector<Slot> slots;
    std::vector<Skin> skins;
    std::vector<Animation> animations;

    const Animation* FindAnimation(std::string_view name) const;
    const Bone* FindBone(std::string_view name) const;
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
    float mixDuration = 0.0f;
    std::function<void(TrackEntry*)> Complete;
    std::function<void(TrackEntry*, const SkeletonData::Event&)> Event;
    std::function<void(TrackEntry*)> End;
    const std::string& animationName() const;
    float animationEnd() const { return animation ? animation->duration : 0.0f; }
    bool isComplete() const { return trackTime >= animationEnd(); }
};

// The animation state of a figure: tracks of entries, each with a queue.
class AnimationState {
public:
    explicit AnimationState(std::shared_ptr<const SkeletonData> data = nullptr) : data_(std::move(data)) {}
    float timeScale = 1.0f;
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
    const SkeletonData* data() const { return data_.get(); }
    void SetData(std::shared_ptr<const SkeletonData> data);

private:
    struct Track {
        std::unique_ptr<TrackEntry> current;
        std::vector<std::unique_ptr<TrackEntry>> queue;
    };
    std::unique_ptr<TrackEntry> Make(int track, std::string_view name, bool loop);
    void Finish(Track& t);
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
    void SetBonesToSetupPose() {}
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
    Vector2 BonePosition(std::string_view bone) const;

private:
    std::shared_ptr<const SkeletonData> data_;
    std::string skin_ = "default";
    std::vector<std::pair<std::string, std::string>> attachments_;
    std::vector<std::pair<std::string, Region>> regions_;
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

// For the UI: a graphic (tint through its colour, raycast target, material).
class SkeletonGraphic : public MaskableGraphic, public FigureBase {
public:
    void Update() override;
    void SetColor(Color c) override;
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
