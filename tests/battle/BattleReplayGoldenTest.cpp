// Seeded whole battles against a recorded replay: every battle's state log with its times, the log lines
// it wrote, the final HPs, the round count and the frames stepped must stay exactly as recorded. A change
// meant to alter battles rewrites the file with VELMORA_WRITE_SNAPSHOTS=1 and shows the difference in review.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "battle/BattleDriver.h"
#include "battle/BattleServices.h"
#include "battle/DreamBattleMng.h"
#include "battle/LeftBAC.h"
#include "player/CardServices.h"
#include "support/EngineFixture.h"
#include "templates/TplTool.h"

namespace Velmora::Test {
namespace {

uint64_t Fnv1a(std::string_view text, uint64_t h = 14695981039346656037ull) {
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

std::string Hex(uint64_t v) {
    char buf[20];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
    return buf;
}

class BattleReplayGoldenTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Reset();
        // The recorded first battle loads the built-in tables and logs it: a registry another test left
        // loaded would skip that line.
        TplTool::ResetInstance();
    }
    void TearDown() override {
        DreamBattleMng::Instance().End(true);
        Reset();
        EngineFixture::TearDown();
    }
    static void Reset() {
        ResetBattleServices();
        ResetCardServices();
        ResetLeftBACFlow();
    }

    // One line per battle: its setup, its result and the digests of its state log and its log lines.
    std::string Record(const BattleSetup& setup, const char* policy) {
        log.Clear();
        const BattleOutcome out = BattleDriver::Run(setup);
        std::string states;
        char buf[64];
        for (const BattleLogEntry& e : out.log) {
            std::snprintf(buf, sizeof buf, "%d/%d/%.17g;", static_cast<int>(e.state), e.value, e.time);
            states += buf;
        }
        uint64_t lines = Fnv1a("");
        for (const auto& line : log.Lines()) {
            lines = Fnv1a(std::to_string(static_cast<int>(line.level)), lines);
            lines = Fnv1a(line.text, lines);
            lines = Fnv1a("\n", lines);
        }
        std::ostringstream os;
        os << "seed=" << setup.seed << " enemies=" << setup.enemies << " policy=" << policy << " hp=" << setup.playerHp
           << "/" << setup.enemyHp << " | finished=" << out.finished << " won=" << out.playerWon
           << " rounds=" << out.rounds << " playerHp=" << out.playerHp << " enemyHp=";
        for (size_t i = 0; i < out.enemyHp.size(); ++i) os << (i ? "," : "") << out.enemyHp[i];
        os << " frames=" << out.frames << " states=" << out.log.size() << ":" << Hex(Fnv1a(states))
           << " lines=" << log.Lines().size() << ":" << Hex(lines) << "\n";
        return os.str();
    }
};

TEST_F(BattleReplayGoldenTest, SeededBattlesReplayAsRecorded) {
    std::string actual;
    for (uint32_t seed = 1; seed <= 200; ++seed) {
        BattleSetup setup;
        setup.enemies = 1 + static_cast<int>(seed % 3);
        setup.seed = seed;
        actual += Record(setup, "random");
    }
    // Longer fights: more rounds, reshuffled piles, several enemies dying one after another.
    for (uint32_t seed = 1; seed <= 30; ++seed) {
        BattleSetup setup;
        setup.enemies = 1 + static_cast<int>(seed % 3);
        setup.seed = 1000 + seed;
        setup.playerHp = 120;
        setup.enemyHp = 70;
        actual += Record(setup, "random");
    }
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        BattleSetup setup;
        setup.enemies = 1 + static_cast<int>(seed % 3);
        setup.seed = 2000 + seed;
        setup.policy = BattleSetup::Policy::First;
        actual += Record(setup, "first");
    }
    const std::string path = std::string(VELMORA_FIXTURES_DIR) + "/battle/replay_golden.txt";
    if (std::getenv("VELMORA_WRITE_SNAPSHOTS")) std::ofstream(path) << actual;
    std::ifstream in(path);
    std::stringstream golden;
    golden << in.rdbuf();
    ASSERT_FALSE(golden.str().empty()) << "no recorded replay at " << path;
    // Line by line, so a failure names the first battle that differs.
    std::istringstream want(golden.str()), got(actual);
    std::string w, g;
    int lineNo = 0;
    while (true) {
        const bool hw = static_cast<bool>(std::getline(want, w));
        const bool hg = static_cast<bool>(std::getline(got, g));
        if (!hw && !hg) break;
        ++lineNo;
        ASSERT_EQ(w, g) << "battle " << lineNo << " of " << path;
    }
}

}  // namespace
}  // namespace Velmora::Test
