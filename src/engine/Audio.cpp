/*
 * Turns playback calls on a source into events for the installed mixer, and works out from the
 * unscaled clock whether a clip is playing and how far in it is. Nothing is recorded when a clip
 * runs out: that is computed from the start time on each query. Sources share one mixer slot,
 * which starts with a recording mixer and returns to a fresh one on a world reset.
 */
#include "engine/Audio.h"

#include <algorithm>

#include "engine/Loop.h"
#include "engine/Time.h"

namespace Engine {

const char* AudioEventKindName(AudioEventKind kind) {
    switch (kind) {
        case AudioEventKind::Play: return "Play";
        case AudioEventKind::PlayOneShot: return "PlayOneShot";
        case AudioEventKind::Stop: return "Stop";
        case AudioEventKind::Pause: return "Pause";
        case AudioEventKind::UnPause: return "UnPause";
        case AudioEventKind::Volume: return "Volume";
    }
    return "?";
}

namespace {
struct MixerSlot {
    std::shared_ptr<IAudioMixer> mixer = std::make_shared<RecordingMixer>();
    bool hooked = false;
};
MixerSlot& M() {
    static MixerSlot m;
    if (!m.hooked) {
        // The flag registers the reset hook once, on first use of the slot.
        m.hooked = true;
        World::AddResetHook([] { AudioMixer::Reset(); });
    }
    return m;
}
}  // namespace

IAudioMixer& AudioMixer::Current() { return *M().mixer; }
RecordingMixer* AudioMixer::Recording() { return dynamic_cast<RecordingMixer*>(M().mixer.get()); }
void AudioMixer::Install(std::shared_ptr<IAudioMixer> mixer) {
    M().mixer = mixer ? std::move(mixer) : std::make_shared<RecordingMixer>();
}
void AudioMixer::Reset() { M().mixer = std::make_shared<RecordingMixer>(); }

void AudioSource::Emit(AudioEventKind kind, const AudioClip* played, float volume) {
    // A muted source still reports its events, at volume 0.
    AudioEvent e{kind, name(), played ? played->name : std::string(), mute_ ? 0.0f : volume, loop, Time::unscaledTime(),
                 played ? played->file : std::string()};
    AudioMixer::Current().OnEvent(e);
}

void AudioSource::SetVolume(float v) {
    v = std::clamp(v, 0.0f, 1.0f);
    // Compared after clamping: 1.5 on a source already at 1 records nothing.
    if (v == volume_) return;
    volume_ = v;
    Emit(AudioEventKind::Volume, clip.get(), volume_);
}

void AudioSource::Play() {
    if (!clip) return;
    playing_ = true;
    paused_ = false;
    startedAt_ = Time::unscaledTimeAsDouble();
    Emit(AudioEventKind::Play, clip.get(), volume_);
}

void AudioSource::Stop() {
    // A clip that ran out still has playing_ set, so stopping it then still emits Stop.
    if (!playing_ && !paused_) return;
    playing_ = false;
    paused_ = false;
    Emit(AudioEventKind::Stop, clip.get(), volume_);
}

void AudioSource::Pause() {
    if (!isPlaying()) return;
    paused_ = true;
    pausedAt_ = Time::unscaledTimeAsDouble();
    Emit(AudioEventKind::Pause, clip.get(), volume_);
}

void AudioSource::UnPause() {
    if (!paused_) return;
    paused_ = false;
    // Moves the start forward by the length of the pause: started at 10, paused at 12 and resumed
    // at 15 gives 13, so time() carries on from 2.
    startedAt_ += Time::unscaledTimeAsDouble() - pausedAt_;
    Emit(AudioEventKind::UnPause, clip.get(), volume_);
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> shot, float volumeScale) {
    if (!shot || !isActiveAndEnabled()) return;
    Emit(AudioEventKind::PlayOneShot, shot.get(), volume_ * volumeScale);
}

bool AudioSource::isPlaying() const {
    if (!playing_ || paused_ || !clip) return false;
    if (loop) return true;
    return Time::unscaledTimeAsDouble() - startedAt_ < static_cast<double>(clip->length);
}

float AudioSource::time() const {
    if (!playing_ || !clip) return 0.0f;
    double t = (paused_ ? pausedAt_ : Time::unscaledTimeAsDouble()) - startedAt_;
    // With a zero length the loop below would never end. 5 seconds into a looping 2-second clip
    // gives 1.
    if (loop && clip->length > 0.0f) {
        while (t >= clip->length) t -= clip->length;
    }
    return static_cast<float>(std::min(t, static_cast<double>(clip->length)));
}

void AudioSource::OnEnable() {
    // Switching a source on plays its clip again, as a source that plays on awake does.
    if (playOnAwake && clip) Play();
}

// Also clears a pause, so enabling again cannot resume mid-clip.
void AudioSource::OnDisable() { Stop(); }

}  // namespace Engine
