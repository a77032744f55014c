// Audio sources over the recording mixer, particle systems and the frame animator.
#include <gtest/gtest.h>

#include "engine/Audio.h"
#include "engine/Particles.h"
#include "support/EngineFixture.h"

using namespace Engine;

namespace {

// The expected frame numbers below count from the start of each test, at 30 frames a second.
class AudioParticlesTest : public Velmora::Test::EngineFixture {};

// Makes a clip with a name and a length in seconds; the tests need no sound data, as playback is
// judged by its length and the recorded events.
std::shared_ptr<AudioClip> Clip(const char* name, float length) {
    auto c = std::make_shared<AudioClip>();
    c->name = name;
    c->length = length;
    return c;
}

TEST_F(AudioParticlesTest, MixerRecordsPlaysStopsAndVolumesWithTheirTimes) {
    GameObject* g = GameObject::Create("music");
    auto* src = g->AddComponent<AudioSource>();
    // Turned off so that the first recorded event is the explicit Play at frame 3.
    src->playOnAwake = false;
    src->clip = Clip("bgm", 1.0f);
    Step(3);
    src->Play();
    EXPECT_TRUE(src->isPlaying());
    Step(15);
    src->SetVolume(0.5f);
    src->SetVolume(0.5f);  // no change, nothing recorded
    // The one-shot's volume is multiplied by the source's: 0.5 * 0.5 = 0.25 in the record.
    src->PlayOneShot(Clip("click", 0.1f), 0.5f);
    EXPECT_TRUE(src->isPlaying());
    // With the 15 frames before, this makes 30 frames or 1 s, the whole length of the clip.
    Step(15);
    EXPECT_FALSE(src->isPlaying());  // the clip ran out after 1 s
    src->loop = true;
    src->Play();
    // Two lengths of the clip: a looping source goes round without recording another Play.
    Step(60);
    EXPECT_TRUE(src->isPlaying());
    src->Stop();

    const auto& ev = AudioMixer::Recording()->events;
    // A clip that runs out by itself records nothing, so the sole Stop is the explicit one at
    // frame 33 + 60 = 93.
    ASSERT_EQ(ev.size(), 5u);
    struct Want {
        AudioEventKind kind;
        const char* clip;
        float volume;
        int frame;
    } want[] = {{AudioEventKind::Play, "bgm", 1.0f, 3},
                {AudioEventKind::Volume, "bgm", 0.5f, 18},
                {AudioEventKind::PlayOneShot, "click", 0.25f, 18},
                {AudioEventKind::Play, "bgm", 0.5f, 33},
                {AudioEventKind::Stop, "bgm", 0.5f, 93}};
    for (size_t i = 0; i < ev.size(); ++i) {
        EXPECT_EQ(ev[i].kind, want[i].kind) << i;
        EXPECT_EQ(ev[i].clip, want[i].clip) << i;
        EXPECT_EQ(ev[i].volume, want[i].volume) << i;
        EXPECT_EQ(ev[i].source, "music");
        // Times are compared as frame count times frame length: the volume change at 3 + 15 = 18
        // is 0.6 s.
        EXPECT_FLOAT_EQ(ev[i].time, static_cast<float>(want[i].frame) * kFrame) << i;
    }
}

TEST_F(AudioParticlesTest, EnablingASourceReplaysItsClipAndDisablingStopsIt) {
    GameObject* g = GameObject::Create("fx");
    // Inactive before the source is added, so the clip can be set before the source is first
    // enabled and starts to play.
    g->SetActive(false);
    auto* src = g->AddComponent<AudioSource>();
    src->clip = Clip("hit", 0.5f);
    g->SetActive(true);
    EXPECT_TRUE(src->isPlaying());
    src->SetEnabled(false);
    EXPECT_FALSE(src->isPlaying());
    src->SetEnabled(true);
    const auto& ev = AudioMixer::Recording()->events;
    // Play on activation, Stop on disabling and Play again on enabling, with no call to Play in
    // this test.
    ASSERT_EQ(ev.size(), 3u);
    EXPECT_EQ(ev[1].kind, AudioEventKind::Stop);
    EXPECT_EQ(ev[2].kind, AudioEventKind::Play);
}

TEST_F(AudioParticlesTest, ParticleSystemsPlayStopShowHideAndSortingOrder) {
    GameObject* root = GameObject::Create("FX");
    auto* ps = root->AddComponent<ParticleSystem>();
    // The root is a one-shot of half a second while the child keeps the default looping, so the
    // two can be told apart.
    ps->loop = false;
    ps->duration = 0.5f;
    root->AddComponent<ParticleSystemRenderer>();
    GameObject* child = GameObject::Create("spark", root->transform());
    auto* childPs = child->AddComponent<ParticleSystem>();
    auto* childR = child->AddComponent<ParticleSystemRenderer>();
    EXPECT_TRUE(ps->isPlaying());  // plays on awake
    // 15 frames are 0.5 s, which is the root's duration.
    Step(15);
    EXPECT_TRUE(ps->isStopped());
    EXPECT_TRUE(childPs->isPlaying());  // loops
    // The root has already ended, yet Stop still has to reach the child system that is looping.
    ps->Stop();
    EXPECT_TRUE(childPs->isStopped());
    // Play starts from time 0 again and does not go on from where the system ended.
    ps->Play();
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_EQ(ps->time(), 0.0f);
    ps->SetSortingOrder(150);
    // The order was set through the root system, and the child's renderer takes it too.
    EXPECT_EQ(childR->sortingOrder, 150);
    ps->Hide();
    EXPECT_FALSE(child->activeInHierarchy());
    ps->Show();
    EXPECT_TRUE(child->activeInHierarchy());
}

TEST_F(AudioParticlesTest, FrameAnimatorShowsEachFrameAtItsInterval) {
    GameObject* g = GameObject::CreateUI("anim");
    auto* img = g->AddComponent<Image>();
    auto* anim = g->AddComponent<FrameAnimator>();
    for (int i = 0; i < 3; ++i) {
        auto s = std::make_shared<Sprite>();
        s->name = "f" + std::to_string(i);
        // Widths of 10, 20 and 30 let the final size tell which frame set it.
        s->width = 10 * (i + 1);
        s->height = 10;
        anim->frames.push_back(s);
    }
    anim->interval = 0.1f;
    anim->keepAfterEnd = false;
    anim->nativeSize = true;
    int ended = 0;
    anim->onEnd = [&] { ++ended; };
    anim->Play();
    // Play shows the first frame at once, so it is noted before any Step.
    std::vector<std::string> shown{img->sprite()->name};
    // An interval of 0.1 s is three frames: f1 comes at step 3, f2 at step 6 and the end at step
    // 9, so ten steps cover the run.
    for (int f = 0; f < 10; ++f) {
        Step();
        if (img->enabled() && shown.back() != img->sprite()->name) shown.push_back(img->sprite()->name);
        if (f == 2) {
            EXPECT_EQ(img->sprite()->name, "f1");  // 0.1 s after the start
        }
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"f0", "f1", "f2"}));
    EXPECT_EQ(ended, 1);
    // With keepAfterEnd off the image is disabled at the end, though its rect keeps the native
    // width of the last frame.
    EXPECT_FALSE(img->enabled());
    EXPECT_EQ(img->rectTransform()->rect().width, 30.0f);

    anim->loop = true;
    // Starts at index 2; one interval later the loop wraps to index 0.
    anim->Play(2);
    Step(3);
    EXPECT_EQ(img->sprite()->name, "f0");
    EXPECT_TRUE(anim->isPlaying());
}

}  // namespace
