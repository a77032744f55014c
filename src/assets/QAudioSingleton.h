/*
 * Declares the sound numbers, the list that turns them into clip names, and the player that holds
 * the loaded clips. The player's state starts out empty and is filled by the LoadAudio overload
 * with callbacks, so that call comes before any playing.
 */
#pragma once
// Background music and sound effects: one looping music source and one effect source on which short
// clips play over each other, clips loaded by name from the sound bundle.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "assets/AssetEnums.h"
#include "core/Singleton.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace Engine {
class AudioSource;
struct AudioClip;
}  // namespace Engine

namespace Velmora {

// Declared with a fixed underlying type, which is enough to pass the values here without including
// their full definitions.
enum class eBuffType : int;
enum class eHeroSubFaction : int;

// Each number is a position in QAudioPath::SoundName(), so the two have to change together.
struct QAudioName {
    static constexpr int comomn_Click = 0;
    static constexpr int comomn_PanelOpen = 1;
    static constexpr int comomn_PanelClose = 2;
    static constexpr int game_heroUpdrade = 3;
    static constexpr int dream_get_Good = 4;
    static constexpr int dream_remove_Good = 5;
    static constexpr int dream_get_Gold = 6;
    static constexpr int dream_remove_Gold = 7;
    static constexpr int dream_get_Food = 8;
    static constexpr int dream_remove_Food = 9;
    static constexpr int dream_people_run = 10;
    static constexpr int dream_loser = 11;
    static constexpr int dream_win = 12;
    static constexpr int dream_add_buff = 13;
    static constexpr int dream_add_debuff = 14;
    static constexpr int dream_damage_daojian = 15;
    static constexpr int dream_damage_quanzang = 16;
    static constexpr int dream_damage_gunbang = 17;
    static constexpr int dream_damage_anqi = 18;
    static constexpr int dream_damage_zhenqi = 19;
    static constexpr int dream_damage_bing = 20;
    static constexpr int dream_damage_huo = 21;
    static constexpr int dream_damage_du = 22;
    static constexpr int game_bgSound = 23;
    static constexpr int dream_map_bgsound = 24;
    static constexpr int dream_battling_bgsound = 25;
    static constexpr int dream_btnskilleffect = 26;
    static constexpr int dream_addhp = 27;
    static constexpr int dream_addextrahp = 28;
    static constexpr int dream_addhandcard = 29;
    static constexpr int dream_people_move = 30;
    static constexpr int dream_yuan_atk = 31;
    static constexpr int game_drawCard = 32;
    static constexpr int game_getCardItem = 33;
    static constexpr int game_shibeiAnim = 34;
    static constexpr int common_addhero = 35;
    static constexpr int cardBorn = 36;
};

struct QAudioPath {
    // Indexed by the QAudioName fields; each is also the clip's asset name in the sound bundle.
    static const std::vector<std::string>& SoundName();
};

class QAudioSingleton : public MonoSingleton<QAudioSingleton> {
public:
    using ClipPtr = std::shared_ptr<Engine::AudioClip>;

    // Clips by asset name. No value means the sources have not been created yet, which differs
    // from a map that is merely empty.
    std::optional<std::map<std::string, ClipPtr>> dicAudio;
    Engine::Ref<Engine::AudioSource> musicSource;
    Engine::Ref<Engine::AudioSource> effectSource;
    // Base factor for both sources, multiplied by the factor given to each play call.
    float volume = 1.0f;
    // The running load loop; reset once the loop is through, so IsRunning tells whether a load is
    // under way.
    Engine::RoutineHandle cor;
    // Both callbacks may be empty and stay stored until the next full load replaces them.
    std::function<void(float)> delProgress;
    std::function<void()> delFinsh;

    static bool IsAndroid() { return false; }

    void LoadAudio(std::function<void(float)> progress, std::function<void()> finish);
    // Loads a single clip at once, without waiting a frame, and needs the other overload to have
    // run before.
    void LoadAudio(const std::string& name);
    // The effect calls return the shared effect source, not a handle for the one sound, so
    // changing it affects the other effects as well.
    Engine::AudioSource* PlayEffectAudioByIndex(int index, float volume = 1.0f);
    Engine::AudioSource* PlayEffectAudioByName(const std::string& name, float volume = 1.0f);
    Engine::AudioSource* PlayEffectAudio(const ClipPtr& clip, float volume = 1.0f);
    // Starting music replaces the clip of the single music source, so one track plays at a time.
    Engine::AudioSource* PlayMusicAudio(int index, float volume);
    Engine::AudioSource* PlayMusicAudio(const ClipPtr& clip, float volume);
    void PlayBuff(eBuffType type);
    Engine::AudioSource* PlayDamage(eHeroSubFaction type);
    void StopAudio(bool music);
    void StopAllAudio();
    void ContinuAudio();
    void ChangeSetting(bool open, bool music);
    void ClearScene(eSceneType) {}
    void SetVolume(float value) {
        // Negative values are ignored. The value is only stored here: the sources take it at the
        // next UpdateAudioSet, or for music at the next play call.
        if (value >= 0.0f) volume = value;
    }

private:
    void UpdateAudioSet();
    Engine::Routine LoadRoutine();
};

}  // namespace Velmora
