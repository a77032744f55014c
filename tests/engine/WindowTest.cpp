// A real window on a virtual display (Xvfb, started here), and sound out through SDL's dummy device.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include "support/EngineFixture.h"
#include "support/VirtualDisplay.h"
#include "engine/App.h"
#include "engine/Audio.h"
#include "engine/Object.h"
#include "engine/render/Display.h"
#include "engine/render/SoundOut.h"
#include "engine/ui/UI.h"

namespace {

using namespace Engine;
using Velmora::Test::VirtualDisplay;

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied before setenv, because the pointer from getenv may not survive
        // the change.
        if (const char* old = std::getenv(name)) old_ = old, had_ = true;
        ::setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (had_) ::setenv(name_.c_str(), old_.c_str(), 1);
        else ::unsetenv(name_.c_str());
    }

private:
    std::string name_, old_;
    // Tells a variable that was set but empty from one that was not set; the destructor must
    // remove the latter, not set it to an empty string.
    bool had_ = false;
};

class WindowTest : public Velmora::Test::EngineFixture {};

TEST_F(WindowTest, WindowDeliversClicksResizesKeysAndClose) {
    VirtualDisplay xvfb;
    if (xvfb.display().empty()) GTEST_SKIP() << "no virtual display could be started (scripts/setup installs xvfb)";
    // The variables are set before Display::Start, since SDL chooses its drivers from the
    // environment when it initialises. Being declared after xvfb, they are put back before the
    // virtual display is destroyed.
    ScopedEnv display("DISPLAY", xvfb.display().c_str());
    ScopedEnv video("SDL_VIDEODRIVER", "x11");
    ScopedEnv render("SDL_RENDER_DRIVER", "software");
    ScopedEnv audio("SDL_AUDIODRIVER", "dummy");
    ASSERT_TRUE(Display::Start(DisplayMode::Window, 320, 240, "window test"));

    GameObject* canvas = GameObject::CreateUI("Canvas");
    canvas->AddComponent<Canvas>();
    auto* scaler = canvas->AddComponent<CanvasScaler>();
    // The same size as the window at the start; doubling both sides later must give a scale factor
    // of 2.
    scaler->referenceResolution = {320.0f, 240.0f};
    GameObject* button = GameObject::CreateUI("Button", canvas->transform());
    // Centred in the 320 by 240 window, the button covers x 110 to 210 and y 95 to 145, so (160,
    // 120) hits it and (10, 10) misses.
    button->rectTransform()->SetSizeDelta({100.0f, 50.0f});
    button->AddComponent<Image>();
    int clicks = 0;
    button->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    Step(1);
    Display::Present();

    ASSERT_TRUE(Display::QueueClick(160, 120));
    // The count is checked with no Step in between, so the click has to reach the listener while
    // events are pumped.
    Display::PumpEvents();
    EXPECT_EQ(clicks, 1);
    ASSERT_TRUE(Display::QueueClick(10, 10));  // outside the button
    Display::PumpEvents();
    EXPECT_EQ(clicks, 1);

    ASSERT_TRUE(Display::RequestWindowSize(640, 480));
    // The X server carries out the resize in its own time, so events are pumped until the new
    // width arrives, for at most 300 rounds of 10 ms. After that the checks below fail instead of
    // the test hanging.
    for (int i = 0; i < 300 && Screen::width() != 640; ++i) {
        Display::PumpEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(Screen::width(), 640);
    EXPECT_EQ(Screen::height(), 480);
    // The scaler needs a frame to take up the new size before its factor is read: 640 / 320 and
    // 480 / 240 both give 2.
    Step(1);
    EXPECT_FLOAT_EQ(canvas->GetComponent<Canvas>()->scaleFactor, 2.0f);
    Display::Present();
    EXPECT_EQ(Display::frame()->width(), 640);

    // Escape is the back key; the close button ends the client cleanly.
    ASSERT_TRUE(Display::QueueKey(KeyCode::Escape));
    Display::PumpEvents();
    Step(1);
    EXPECT_TRUE(Input::GetBackKeyDown());
    ASSERT_TRUE(Display::QueueClose());
    Display::PumpEvents();
    Step(1);
    EXPECT_TRUE(Application::quitRequested());
    Display::Stop();
    EXPECT_EQ(Display::mode(), DisplayMode::Headless);
}

// A short 8-bit mono WAV of silence.
std::string WriteWav(const std::string& folder) {
    const std::string file = folder + "/click.wav";
    std::ofstream out(file, std::ios::binary);
    const uint32_t samples = 8000;
    // Both helpers write the value's bytes in memory order, so they rely on a little-endian host,
    // as WAV fields are little-endian.
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The RIFF size counts what follows it: 4 bytes for WAVE, 24 for the format chunk, 8 for the
    // data header and then the samples, 8036 in all.
    u32(36 + samples);
    out.write("WAVEfmt ", 8);
    // The format chunk: 16 bytes long, PCM, one channel, 8000 samples and 8000 bytes a second, one
    // byte per frame, 8 bits per sample.
    u32(16);
    u16(1);
    u16(1);
    u32(8000);
    u32(8000);
    u16(1);
    u16(8);
    out.write("data", 4);
    u32(samples);
    // Unsigned 8-bit samples are centred on 128, so 0 would not be silence. 8000 of them last one
    // second, the length the test gives the clip.
    for (uint32_t i = 0; i < samples; ++i) out.put(static_cast<char>(128));
    return file;
}

TEST_F(WindowTest, SoundOutPlaysClipsOnADeviceAndFallsBackToTheRecorder) {
    {
        ScopedEnv audio("SDL_AUDIODRIVER", "dummy");
        ASSERT_TRUE(SoundOut::Start());
        // The recorder is the stand-by for a device: null while one is open, present again after
        // SoundOut::Stop.
        EXPECT_EQ(AudioMixer::Recording(), nullptr);
        auto clip = std::make_shared<AudioClip>();
        clip->name = "click";
        clip->length = 1.0f;
        clip->file = WriteWav(persistentFolder());
        GameObject* g = GameObject::Create("speaker");
        auto* src = g->AddComponent<AudioSource>();
        src->clip = clip;
        // Looping keeps the source's channel busy, so the counts below do not depend on timing.
        src->loop = true;
        src->Play();
        EXPECT_EQ(SoundOut::playingChannels(), 1);
        src->PlayOneShot(clip, 0.5f);
        EXPECT_EQ(SoundOut::playingChannels(), 2);
        src->Stop();
        EXPECT_EQ(SoundOut::playingChannels(), 1);
        SoundOut::Stop();
        EXPECT_NE(AudioMixer::Recording(), nullptr);
    }
    {
        // An unknown driver makes Start fail; Play must then show up as a recorded event, even for
        // a clip with no file.
        ScopedEnv audio("SDL_AUDIODRIVER", "no-such-driver");
        EXPECT_FALSE(SoundOut::Start());
        ASSERT_NE(AudioMixer::Recording(), nullptr);
        GameObject* g = GameObject::Create("speaker2");
        auto* src = g->AddComponent<AudioSource>();
        auto clip = std::make_shared<AudioClip>();
        clip->name = "click";
        src->clip = clip;
        src->Play();
        EXPECT_FALSE(AudioMixer::Recording()->events.empty());
    }
}

}  // namespace
