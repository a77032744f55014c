/*
 * Plays the engine's audio events through SDL_mixer. Start opens the device and installs one
 * DeviceMixer as the current mixer, and from then on each event enters OnEvent, which turns a
 * source name into a mixer channel and a file name into a cached chunk. The state lives in one
 * static SoundState, so a second Start changes nothing while the first is running. Stop takes the
 * mixer out before it closes the device.
 */
#include "engine/render/SoundOut.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/Audio.h"
#include "engine/Log.h"

namespace Engine {

namespace {
// The count is checked before a load, so 256 clips stay cached and the next new file empties the
// cache.
constexpr size_t kMaxChunks = 256;

class DeviceMixer final : public IAudioMixer {
public:
    ~DeviceMixer() override { Close(); }

    // Channels halt before their chunks are freed, because a playing channel still reads the
    // chunk's samples. The maps end up empty, so the destructor's second call frees nothing twice.
    void Close() {
        Mix_HaltChannel(-1);
        channels_.clear();
        for (auto& [f, c] : chunks_) Mix_FreeChunk(c);
        chunks_.clear();
    }

    void OnEvent(const AudioEvent& e) override {
        // Rounds to the nearest step and clamps: with a maximum of 128, a volume of 0.5 gives 64
        // and 3.0 gives 128.
        const int volume = std::clamp(static_cast<int>(e.volume * static_cast<float>(MIX_MAX_VOLUME) + 0.5f), 0, MIX_MAX_VOLUME);
        auto it = channels_.find(e.source);
        const int ch = it == channels_.end() ? -1 : it->second;
        switch (e.kind) {
            case AudioEventKind::Play: {
                if (ch >= 0) Mix_HaltChannel(ch);
                // The old channel is forgotten before the load, so a clip that can't be read
                // leaves the source with none.
                channels_.erase(e.source);
                Mix_Chunk* chunk = ChunkOf(e.file);
                if (!chunk) return;
                const int played = Mix_PlayChannel(-1, chunk, e.loop ? -1 : 0);
                if (played < 0) return;
                // A channel keeps its volume from one sound to the next, so it is set anew after
                // each play.
                Mix_Volume(played, volume);
                channels_[e.source] = played;
                return;
            }
            case AudioEventKind::PlayOneShot: {
                Mix_Chunk* chunk = ChunkOf(e.file);
                if (!chunk) return;
                // The channel isn't recorded, so one-shots can overlap each other and the source's
                // main sound.
                const int played = Mix_PlayChannel(-1, chunk, 0);
                if (played >= 0) Mix_Volume(played, volume);
                return;
            }
            case AudioEventKind::Stop:
                if (ch >= 0) Mix_HaltChannel(ch);
                channels_.erase(e.source);
                return;
            case AudioEventKind::Pause:
                if (ch >= 0) Mix_Pause(ch);
                return;
            case AudioEventKind::UnPause:
                if (ch >= 0) Mix_Resume(ch);
                return;
            case AudioEventKind::Volume:
                if (ch >= 0) Mix_Volume(ch, volume);
                return;
        }
    }

private:
    Mix_Chunk* ChunkOf(const std::string& file) {
        if (file.empty()) return nullptr;
        if (auto it = chunks_.find(file); it != chunks_.end()) return it->second;
        // A file that failed once is neither read nor logged again by this mixer.
        if (failed_.count(file)) return nullptr;
        if (chunks_.size() >= kMaxChunks) {
            // Many different clips: start the cache again rather than grow without end.
            Mix_HaltChannel(-1);
            channels_.clear();
            for (auto& [f, c] : chunks_) Mix_FreeChunk(c);
            chunks_.clear();
        }
        Mix_Chunk* c = Mix_LoadWAV(file.c_str());
        if (!c) {
            Log::Warning("Cannot read the sound " + file.substr(0, 300) + ": " + Mix_GetError());
            failed_.insert(file);
            return nullptr;
        }
        chunks_[file] = c;
        return c;
    }

    std::map<std::string, int> channels_;
    std::map<std::string, Mix_Chunk*> chunks_;
    std::set<std::string> failed_;
};

struct SoundState {
    std::shared_ptr<DeviceMixer> mixer;
    bool audioStarted = false;
};
SoundState& S() {
    static SoundState s;
    return s;
}
}  // namespace

bool SoundOut::Start() {
    auto& s = S();
    if (s.mixer) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("No sound device: ") + SDL_GetError());
        return false;
    }
    s.audioStarted = true;
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::Warning(std::string("No sound device: ") + Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        s.audioStarted = false;
        return false;
    }
    // At most 32 sounds play at once; with all channels busy a new one is dropped.
    Mix_AllocateChannels(32);
    s.mixer = std::make_shared<DeviceMixer>();
    AudioMixer::Install(s.mixer);
    return true;
}

void SoundOut::Stop() {
    auto& s = S();
    if (s.mixer) {
        // Another mixer may have been installed since Start, and that one is left in place.
        if (&AudioMixer::Current() == s.mixer.get()) AudioMixer::Install(nullptr);
        s.mixer->Close();
        s.mixer.reset();
        Mix_CloseAudio();
        Mix_Quit();
    }
    if (s.audioStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    s.audioStarted = false;
}

bool SoundOut::active() { return S().mixer != nullptr; }

int SoundOut::playingChannels() { return S().mixer ? Mix_Playing(-1) : 0; }

}  // namespace Engine
