#pragma once
// Audio sources over a mixer. Headless the mixer only records: every play, one-shot, stop, pause and
// volume change with the real (unscaled) time it happened at; the window build installs one that plays.
#include <memory>
#include <string>
#include <vector>

#include "engine/AssetTypes.h"
#include "engine/Object.h"

namespace Engine {

class AudioSource;

enum class AudioEventKind { Play, PlayOneShot, Stop, Pause, UnPause, Volume };
const char* AudioEventKindName(AudioEventKind kind);

struct AudioEvent {
    AudioEventKind kind;
    std::string source;  // the source object's name
    std::string clip;    // "" without a clip
    float volume = 1.0f;  // the volume that applies (one-shot: source volume times the shot's scale)
    bool loop = false;
    float time = 0.0f;   // unscaled seconds
    std::string file;    // the clip's sound file a device plays ("" without)
};

class IAudioMixer {
public:
    virtual ~IAudioMixer() = default;
    virtual void OnEvent(const AudioEvent& event) = 0;
};

// The default mixer: a record of events.
class RecordingMixer final : public IAudioMixer {
public:
    void OnEvent(const AudioEvent& event) override { events.push_back(event); }
    std::vector<AudioEvent> events;
};

class AudioMixer {
public:
    static IAudioMixer& Current();
    // The recording mixer while no other is installed (null when one is).
    static RecordingMixer* Recording();
    static void Install(std::shared_ptr<IAudioMixer> mixer);  // null: a fresh recording mixer
    static void Reset();
};

class AudioSource : public Behaviour {
public:
    std::shared_ptr<AudioClip> clip;
    bool loop = false;
    bool playOnAwake = true;
    float pitch = 1.0f;
    float volume() const { return volume_; }
    void SetVolume(float v);  // clamped to 0..1, recorded when it changes
    bool mute() const { return mute_; }
    void SetMute(bool m) { mute_ = m; }

    // From the start of the clip (nothing without a clip).
    void Play();
    void Stop();
    void Pause();
    void UnPause();
    // Overlapping plays of a clip at volume * volumeScale; they do not change isPlaying.
    void PlayOneShot(std::shared_ptr<AudioClip> shot, float volumeScale = 1.0f);
    // Playing: started and not stopped or paused; a clip without loop ends after its length.
    bool isPlaying() const;
    float time() const;  // seconds into the clip

    void OnEnable() override;
    void OnDisable() override;

private:
    void Emit(AudioEventKind kind, const AudioClip* played, float volume);
    float volume_ = 1.0f;
    bool mute_ = false;
    bool playing_ = false;
    bool paused_ = false;
    double startedAt_ = 0.0;
    double pausedAt_ = 0.0;
};

}  // namespace Engine
