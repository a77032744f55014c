/*
 * Gives each test a clean world: SetUp and TearDown both reset the engine and game state through
 * ResetWorld, and SetUp makes a folder for the test that TearDown deletes. The stepping methods
 * run the engine loop frame by frame from the test itself.
 */
#include "support/EngineFixture.h"

#include <atomic>
#include <cmath>
#include <filesystem>
#include <system_error>

#include <unistd.h>

#include "engine/CrashReporter.h"
#include "engine/Files.h"
#include "engine/HostBridge.h"
#include "engine/Loop.h"
#include "engine/MainThread.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#if __has_include("core/Singleton.h")
#include "core/Singleton.h"
// Lets the fixture build where the core's singletons are not present; ResetWorld then resets the
// engine alone.
#define VELMORA_HAS_SINGLETON_RESET 1
#endif

namespace Velmora::Test {

namespace {
std::string NewTempFolder() {
    static std::atomic<int> counter{0};
    std::error_code ec;
    std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec) base = "/tmp";
    const auto dir = base / ("velmora-test-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    std::filesystem::remove_all(dir, ec);
    std::filesystem::create_directories(dir, ec);
    return dir.string();
}
}  // namespace

void EngineFixture::ResetWorld() {
#ifdef VELMORA_HAS_SINGLETON_RESET
    Velmora::Detail::ResetAllSingletons();
#endif
    Engine::World::Reset();
    Engine::Random::Reset();
    Engine::HostBridge::Reset();
    Engine::CrashReporter::Reset();
    Engine::Prefs::Reset();
}

void EngineFixture::SetUp() {
    log.Clear();
    ResetWorld();
    persistentFolder_ = NewTempFolder();
    // Files is reset here and not in ResetWorld, so a test that calls ResetWorld midway keeps its
    // folder.
    Engine::Files::Reset();
    Engine::Files::SetPersistentFolder(persistentFolder_);
}

void EngineFixture::TearDown() {
    ResetWorld();
    Engine::Files::Reset();
    std::error_code ec;
    if (!persistentFolder_.empty()) std::filesystem::remove_all(persistentFolder_, ec);
}

void EngineFixture::Step(int frames) {
    for (int i = 0; i < frames; ++i) Engine::Loop::Step(kFrame);
}

void EngineFixture::StepFrame(float dt) { Engine::Loop::Step(dt); }

void EngineFixture::AdvanceSeconds(float seconds) {
    if (seconds <= 0.0f) return;
    // A hair under a whole frame still counts as one, so 1.0 s is exactly 30 frames.
    const int frames = static_cast<int>(std::ceil(static_cast<double>(seconds) * 30.0 - 1e-4));
    Step(frames);
}

}  // namespace Velmora::Test
