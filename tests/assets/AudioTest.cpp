// Music and effects over the headless mixer.
#include "AssetsKit.h"
#include "assets/AssetHooks.h"
#include "assets/QAudioSingleton.h"
#include "core/QGameSetupSingleton.h"
#include "engine/Audio.h"
#include "templates/TplEnums.h"

namespace Velmora {
// Tests how QAudioSingleton loads clips, plays effects and music and follows the sound settings,
// by checking the events that the headless mixer records. Each test starts with new settings and
// the sound bundle loaded, but clips can be played only after LoadAudio has run over enough
// frames. The recording grows throughout a test, so event counts include earlier plays.
enum class eBuffType : int { huixue = 0, hujia = 1, pojia = 2, jianyi = 3, zengyi = 4 };
}

namespace Velmora::Test {
namespace {

using Engine::AudioEventKind;

class AudioTest : public AssetsFixture {
protected:
    // The base fixture sets the content folders and the platform first, which the bundle load
    // relies on. Loading the bundle does not yet fill dicAudio.
    void SetUp() override {
        AssetsFixture::SetUp();
        QGameSetupSingleton::Instance().Init();  // new settings: music and effects on
        QNormalAssetMng::Instance().Init(nullptr);
        QNormalAssetMng::Instance().LoadAssetBundles({"sound"}, nullptr, [] {});
    }
    QAudioSingleton& audio() { return QAudioSingleton::Instance(); }
    void LoadAll() {
        audio().LoadAudio([this](float p) { progress.push_back(p); }, [this] { ++finished; });
        // 40 frames are more than the 37 sounds need at one per frame.
        Step(40);
    }
    // Returns copies in the order of recording, so indexes into the result follow the order of the
    // plays.
    static std::vector<Engine::AudioEvent> Events(AudioEventKind kind) {
        std::vector<Engine::AudioEvent> out;
        for (const auto& e : Engine::AudioMixer::Recording()->events) {
            if (e.kind == kind) out.push_back(e);
        }
        return out;
    }
    // Collects every reported progress value; finished counts the completion calls, which shows a
    // callback that fires twice or not at all.
    std::vector<float> progress;
    int finished = 0;
};

TEST_F(AudioTest, NamesAndIndexes) {
    const auto& names = QAudioPath::SoundName();
    // The frame counts and progress fractions in the tests below rest on this number.
    ASSERT_EQ(names.size(), 37u);
    EXPECT_EQ(names[QAudioName::comomn_Click], "comomn_Click");
    // Here the constant and the clip name differ, so the name list cannot be derived from the
    // constants.
    EXPECT_EQ(names[QAudioName::common_addhero], "common_getHero");
    EXPECT_EQ(names[QAudioName::cardBorn], "cardBorn");
    EXPECT_EQ(names[QAudioName::dream_battling_bgsound], "dream_battling_bgsound");
}

TEST_F(AudioTest, LoadingTakesOneFramePerSound) {
    audio().LoadAudio([this](float p) { progress.push_back(p); }, [this] { ++finished; });
    // After 36 frames one of the 37 sounds is still to come; the next frame loads it and reports
    // completion.
    Step(36);
    EXPECT_EQ(finished, 0);
    Step(1);
    EXPECT_EQ(finished, 1);
    ASSERT_EQ(progress.size(), 37u);
    EXPECT_FLOAT_EQ(progress.back(), 1.0f);
    EXPECT_EQ(audio().dicAudio->size(), 37u);

    // Again while running: starts over from the first name, nothing added twice.
    progress.clear();
    audio().LoadAudio([this](float p) { progress.push_back(p); }, [this] { ++finished; });
    Step(10);
    audio().LoadAudio([this](float p) { progress.push_back(p); }, [this] { ++finished; });
    Step(40);
    // One completion comes from the first load and one from the restarted load. The load
    // interrupted after 10 frames never reports its own.
    EXPECT_EQ(finished, 2);
    EXPECT_EQ(audio().dicAudio->size(), 37u);
}

TEST_F(AudioTest, AMissingLastSoundStillFinishes) {
    // The sound bundle without its last clip.
    QNormalAssetMng::Instance().Unload("sound");
    const std::string dl = persistentFolder() + "/Windows/sound";
    ASSERT_TRUE(Engine::Files::WriteText(dl + "/index.json", R"({"assets": [{"name": "comomn_Click", "type": "audio"}]})"));
    QNormalAssetMng::Instance().LoadAssetBundles({"sound"}, nullptr, [] {});
    LoadAll();
    EXPECT_EQ(finished, 1);
    // Only the clip that was found reports progress, 1 of 37. The 36 missing ones report none, yet
    // completion is still called once.
    EXPECT_EQ(progress, (std::vector<float>{1.0f / 37.0f}));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "加载声音: cardBorn失败"));
}

TEST_F(AudioTest, EffectsAndVolumes) {
    EXPECT_EQ(audio().PlayEffectAudioByIndex(QAudioName::comomn_Click), nullptr);  // nothing loaded yet
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "找不到对应得声音: comomn_Click"));
    LoadAll();
    Engine::AudioSource* fx = audio().PlayEffectAudioByIndex(QAudioName::comomn_Click, 1.0f);
    ASSERT_EQ(fx, audio().effectSource.get());
    audio().PlayEffectAudioByName("dream_win", 0.5f);
    audio().PlayEffectAudioByName("dream_win", 0.01f);  // too quiet: nothing
    audio().PlayEffectAudio(nullptr, 1.0f);
    auto shots = Events(AudioEventKind::PlayOneShot);
    // Only the click and the dream_win at 0.5 count; the early call, the one at 0.01 and the null
    // clip left no event.
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_EQ(shots[0].clip, "comomn_Click");
    EXPECT_EQ(shots[1].clip, "dream_win");
    EXPECT_FLOAT_EQ(shots[1].volume, 0.5f);

    // Effects switched off: not played, not queued.
    audio().ChangeSetting(false, false);
    audio().PlayEffectAudioByName("dream_win", 1.0f);
    audio().ChangeSetting(true, false);
    EXPECT_EQ(Events(AudioEventKind::PlayOneShot).size(), 2u);

    audio().PlayBuff(eBuffType::huixue);
    audio().PlayBuff(eBuffType::zengyi);
    audio().PlayBuff(eBuffType::pojia);
    EXPECT_EQ(audio().PlayDamage(eHeroSubFaction::Huo), nullptr);
    audio().PlayDamage(eHeroSubFaction::None);
    shots = Events(AudioEventKind::PlayOneShot);
    // Two shots are left from above, so the five calls before this add three, found at entries 2
    // to 4.
    ASSERT_EQ(shots.size(), 5u);
    EXPECT_EQ(shots[2].clip, "dream_addhp");
    EXPECT_EQ(shots[3].clip, "dream_add_buff");
    EXPECT_EQ(shots[4].clip, "dream_damage_huo");
}

TEST_F(AudioTest, MusicFollowsItsSwitch) {
    LoadAll();
    Engine::AudioSource* music = audio().PlayMusicAudio(QAudioName::game_bgSound, 0.5f);
    // The returned pointer is the shared music source, so the checks below see every later change
    // through it.
    ASSERT_EQ(music, audio().musicSource.get());
    EXPECT_TRUE(music->isPlaying());
    EXPECT_TRUE(music->loop);
    EXPECT_FLOAT_EQ(music->volume(), 0.5f);

    audio().PlayMusicAudio(QAudioName::dream_map_bgsound, 0.005f);  // too quiet: unchanged
    EXPECT_EQ(music->clip->name, "game_bgSound");

    // Music off: only clip, loop and volume are set; switching it on plays that clip at master volume.
    audio().ChangeSetting(false, true);
    EXPECT_FALSE(music->isPlaying());
    // Counting first makes the next check relative: with music off, choosing a clip must add no
    // Play event.
    const size_t plays = Events(AudioEventKind::Play).size();
    audio().PlayMusicAudio(QAudioName::dream_map_bgsound, 0.5f);
    EXPECT_EQ(Events(AudioEventKind::Play).size(), plays);
    EXPECT_EQ(music->clip->name, "dream_map_bgsound");
    audio().ChangeSetting(true, true);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_EQ(Events(AudioEventKind::Play).back().clip, "dream_map_bgsound");
    EXPECT_FLOAT_EQ(music->volume(), 1.0f);

    // Stopped for an advert, back on with ContinuAudio.
    audio().StopAudio(true);
    EXPECT_FALSE(music->isPlaying());
    // Music resumes without a new clip being chosen, so the source must have kept the old one.
    audio().ContinuAudio();
    EXPECT_TRUE(music->isPlaying());
    // A null clip silences the music.
    audio().PlayMusicAudio(nullptr, 1.0f);
    EXPECT_FALSE(music->isPlaying());
    // 99 lies beyond the 37 names, so the call must end in a warning and not in an access outside
    // the list.
    audio().PlayMusicAudio(99, 1.0f);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "找不到对应得声音:99"));
    audio().StopAllAudio();
    EXPECT_FALSE(audio().effectSource->enabled());
}

}  // namespace
}  // namespace Velmora::Test
