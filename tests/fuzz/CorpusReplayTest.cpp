// Every kept input of every fuzz target, run through the target (under the sanitizers in the asan build).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "FuzzTargets.h"
#include "engine/Log.h"
#include "engine/Loop.h"

namespace Velmora::Fuzz {
namespace {

namespace fs = std::filesystem;

TEST(FuzzCorpusReplay, EveryKeptInputOfEveryTargetRunsClean) {
    Engine::LogCapture mute;  // the targets log on bad input, by design
    Fuzz::Setup();
    const fs::path root = fs::path(VELMORA_SOURCE_DIR) / "tests" / "fuzz" / "corpus";
    for (const Entry& target : Targets()) {
        SCOPED_TRACE(target.name);
        const fs::path dir = root / target.name;
        ASSERT_TRUE(fs::is_directory(dir)) << dir;
        std::vector<fs::path> files;
        for (const auto& e : fs::directory_iterator(dir))
            if (e.is_regular_file()) files.push_back(e.path());
        std::sort(files.begin(), files.end());
        EXPECT_FALSE(files.empty());
        for (const auto& file : files) {
            SCOPED_TRACE(file.filename().string());
            std::ifstream in(file, std::ios::binary);
            std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            target.run(bytes.data(), bytes.size());
            mute.Clear();
        }
    }
    // The targets' singletons (the downloader among them) live in the world; it goes with the test.
    Engine::World::Reset();
}

}  // namespace
}  // namespace Velmora::Fuzz
