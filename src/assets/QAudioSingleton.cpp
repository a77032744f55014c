/*
 * Loads the sound clips over many frames and plays them through two audio sources, one for music
 * and one for effects. A number leads to a name in SoundName, the name to a clip in dicAudio, and
 * the clip to its source. The LoadAudio overload with callbacks has to run first, because it
 * creates the sources and the clip map; until then play requests by number or name find nothing
 * and log a warning. Whether a source is enabled comes from the settings held by AssetHooks, which
 * UpdateAudioSet applies.
 */
#include "assets/QAudioSingleton.h"

#include "assets/AssetHooks.h"
#include "assets/QResourceMng.h"
#include "engine/Audio.h"
#include "engine/Log.h"
#include "templates/TplEnums.h"
#include "text/I18n.h"

namespace Velmora {

using Engine::AudioSource;

// Numbers run from 0 to 36 in this order. Inserting or removing a name in the middle would shift
// the later ones away from their constants, so a new name belongs at the end.
const std::vector<std::string>& QAudioPath::SoundName() {
    static const std::vector<std::string> names = {
        "comomn_Click",         "comomn_PanelOpen",      "comomn_PanelClose",      "game_heroUpdrade",
        "dream_get_Good",       "dream_remove_Good",     "dream_get_Gold",         "dream_remove_Gold",
        "dream_get_Food",       "dream_remove_Food",     "dream_people_run",       "dream_loser",
        "dream_win",            "dream_add_buff",        "dream_add_debuff",       "dream_damage_daojian",
        "dream_damage_quanzang", "dream_damage_gunbang", "dream_damage_anqi",      "dream_damage_zhenqi",
        "dream_damage_bing",    "dream_damage_huo",      "dream_damage_du",        "game_bgSound",
        "dream_map_bgsound",    "dream_battling_bgsound", "dream_btnskilleffect",  "dream_addhp",
        "dream_addextrahp",     "dream_addhandcard",     "dream_people_move",      "dream_yuan_atk",
        "game_drawCard",        "game_getCardItem",      "game_shibeiAnim",        "common_getHero",
        "cardBorn"};
    return names;
}

namespace {
// The numbers of the battle's buff kinds.
constexpr int kHuixue = 0;
constexpr int kHujia = 1;
constexpr int kJianyi = 3;
constexpr int kZengyi = 4;
// Volumes at or below this count as silent and start no playback.
constexpr float kSilent = 0.01f;
}  // namespace

// Puts both sources back to the base volume, dropping any factor the last music call applied, and
// enables each as its setting says; true asks for the music setting.
void QAudioSingleton::UpdateAudioSet() {
    AssetHooks& hooks = AssetHooks::Instance();
    if (musicSource) {
        musicSource->SetVolume(volume);
        musicSource->SetEnabled(hooks.GetAudioSetting(true));
    }
    if (effectSource) {
        effectSource->SetVolume(volume);
        effectSource->SetEnabled(hooks.GetAudioSetting(false));
    }
}

void QAudioSingleton::LoadAudio(std::function<void(float)> progress, std::function<void()> finish) {
    // The sources and the map are created once. Later calls keep the clips already loaded, replace
    // both callbacks and run the loading loop again.
    if (!dicAudio) {
        musicSource = gameObject()->AddComponent<AudioSource>();
        effectSource = gameObject()->AddComponent<AudioSource>();
        dicAudio.emplace();
        SetVolume(1.0f);
        UpdateAudioSet();
    }
    delProgress = std::move(progress);
    delFinsh = std::move(finish);
    // A loop still running is stopped first, so that two loops never report to the new callbacks
    // together.
    if (cor.IsRunning()) cor.Stop();
    cor = StartCoroutine(LoadRoutine());
}

Engine::Routine QAudioSingleton::LoadRoutine() {
    const std::vector<std::string> names = QAudioPath::SoundName();
    const float count = static_cast<float>(names.size());
    for (size_t i = 0; i < names.size(); ++i) {
        ClipPtr clip = QResourceMng::Instance().LoadSound(eABType::Sound, names[i]);
        // Giving up the frame after each clip spreads the loading over at least as many frames as
        // there are names.
        co_await Engine::NextFrame{};
        if (clip) {
            // A clip that is already stored under this name stays, so a repeated load does not
            // replace it.
            if (dicAudio && !dicAudio->count(names[i])) dicAudio->emplace(names[i], clip);
            if (delProgress) delProgress(static_cast<float>(i + 1) / count);
        } else {
            Engine::Log::Warning(I18n::GetText("加载声音: ") + names[i] + I18n::GetText("失败"));
        }
    }
    // The handle is cleared before the finish callback, so a callback that calls LoadAudio again
    // does not stop the routine it is running in.
    cor = Engine::RoutineHandle();
    if (delFinsh) delFinsh();
}

void QAudioSingleton::LoadAudio(const std::string& name) {
    // Without the map there is nowhere to keep a clip, so a call before the full load has started
    // does nothing.
    if (!dicAudio || dicAudio->count(name)) return;
    if (ClipPtr clip = QResourceMng::Instance().LoadSound(eABType::Sound, name)) dicAudio->emplace(name, clip);
}

AudioSource* QAudioSingleton::PlayEffectAudioByIndex(int index, float v) {
    const auto& names = QAudioPath::SoundName();
    if (index < 0 || index >= static_cast<int>(names.size())) {
        Engine::Log::Warning(I18n::GetText("找不到对应得声音: ") + std::to_string(index));
        // Failed lookups still return the effect source, which is null before the first load, so
        // callers have to test the pointer.
        return effectSource.get();
    }
    return PlayEffectAudioByName(names[static_cast<size_t>(index)], v);
}

AudioSource* QAudioSingleton::PlayEffectAudioByName(const std::string& name, float v) {
    if (dicAudio) {
        if (auto it = dicAudio->find(name); it != dicAudio->end()) return PlayEffectAudio(it->second, v);
    }
    Engine::Log::Warning(I18n::GetText("找不到对应得声音: ") + name);
    return effectSource.get();
}

AudioSource* QAudioSingleton::PlayEffectAudio(const ClipPtr& clip, float v) {
    if (!clip || !effectSource) return effectSource.get();
    // The caller's factor scales the base volume: 0.5 with v at 0.01 gives 0.005, which is below
    // kSilent and plays nothing.
    const float playing = volume * v;
    if (playing <= kSilent || !effectSource->enabled()) return effectSource.get();
    effectSource->PlayOneShot(clip, playing);
    return effectSource.get();
}

AudioSource* QAudioSingleton::PlayMusicAudio(int index, float v) {
    const auto& names = QAudioPath::SoundName();
    // A number outside the list is turned into text, so 99 looks up a clip named "99", which is
    // found only if it was loaded by that name.
    const std::string name = index >= 0 && index < static_cast<int>(names.size()) ? names[static_cast<size_t>(index)]
                                                                                  : std::to_string(index);
    if (dicAudio) {
        if (auto it = dicAudio->find(name); it != dicAudio->end()) return PlayMusicAudio(it->second, v);
    }
    Engine::Log::Warning(I18n::GetText("找不到对应得声音:") + name);
    return musicSource.get();
}

AudioSource* QAudioSingleton::PlayMusicAudio(const ClipPtr& clip, float v) {
    if (!musicSource) return nullptr;
    const float playing = volume * v;
    // A request this quiet leaves the music that is already playing as it was.
    if (playing <= kSilent) return musicSource.get();
    musicSource->loop = true;
    musicSource->clip = clip;
    musicSource->SetVolume(playing);
    // With the source disabled the clip is set but not started. A null clip stops the music.
    if (musicSource->enabled() && clip) musicSource->Play();
    else if (!clip) musicSource->Stop();
    return musicSource.get();
}

void QAudioSingleton::PlayBuff(eBuffType type) {
    // The enum is only declared in the header, so its value is compared as a number; kinds not
    // listed here make no sound.
    switch (static_cast<int>(type)) {
        case kHuixue: PlayEffectAudioByIndex(QAudioName::dream_addhp, 1.0f); break;
        case kHujia: PlayEffectAudioByIndex(QAudioName::dream_addextrahp, 1.0f); break;
        case kJianyi: PlayEffectAudioByIndex(QAudioName::dream_add_debuff, 1.0f); break;
        case kZengyi: PlayEffectAudioByIndex(QAudioName::dream_add_buff, 1.0f); break;
        default: break;
    }
}

AudioSource* QAudioSingleton::PlayDamage(eHeroSubFaction type) {
    int index = -1;
    switch (type) {
        case eHeroSubFaction::DaoJian: index = QAudioName::dream_damage_daojian; break;
        case eHeroSubFaction::QuanZang: index = QAudioName::dream_damage_quanzang; break;
        case eHeroSubFaction::GunBang: index = QAudioName::dream_damage_gunbang; break;
        case eHeroSubFaction::AnQi: index = QAudioName::dream_damage_anqi; break;
        case eHeroSubFaction::ZhenQi: index = QAudioName::dream_damage_zhenqi; break;
        case eHeroSubFaction::Bing: index = QAudioName::dream_damage_bing; break;
        case eHeroSubFaction::Huo: index = QAudioName::dream_damage_huo; break;
        case eHeroSubFaction::Du: index = QAudioName::dream_damage_du; break;
        default: break;
    }
    // Types without a sound of their own leave index at -1 and play nothing.
    if (index >= 0) PlayEffectAudioByIndex(index, 1.0f);
    return nullptr;
}

void QAudioSingleton::StopAudio(bool music) {
    AudioSource* s = music ? musicSource.get() : effectSource.get();
    // Disabling the source silences it without touching the saved setting, so UpdateAudioSet can
    // bring it back.
    if (s) s->SetEnabled(false);
}

void QAudioSingleton::StopAllAudio() {
    if (musicSource) musicSource->SetEnabled(false);
    if (effectSource) effectSource->SetEnabled(false);
}

void QAudioSingleton::ContinuAudio() {
    // Enables again only what the settings allow: music the player switched off stays off.
    if (musicSource && effectSource) UpdateAudioSet();
}

void QAudioSingleton::ChangeSetting(bool open, bool music) {
    // The setting has to be stored first, because UpdateAudioSet reads it back from AssetHooks.
    AssetHooks::Instance().ChangeAudioSetting(open, music);
    UpdateAudioSet();
}

}  // namespace Velmora
