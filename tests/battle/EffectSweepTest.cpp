// Random whole battles with a deck whose cards use every card effect number: every battle reaches a
// result without an error line, and every effect number is resolved at least once over the sweep.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>
#include <vector>

#include "battle/BattleDriver.h"
#include "battle/BattleDriverFixtureDeck.h"
#include "battle/BattlePetCtr.h"
#include "battle/BattleServices.h"
#include "battle/BattleSuitEffectCtr.h"
#include "battle/DreamBattleMng.h"
#include "battle/LeftBAC.h"
#include "battle/effects/DealCardPower.h"
#include "battle/effects/EffectHooks.h"
#include "player/CardServices.h"
#include "support/EngineFixture.h"
#include "templates/TplGeneralCard.h"

namespace Velmora::Test {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

std::array<long, 128> g_resolved{};
void CountResolve(int effect) {
    if (effect >= 0 && effect < static_cast<int>(g_resolved.size())) ++g_resolved[static_cast<size_t>(effect)];
}

// Every effect number that has a class.
std::vector<int> EffectNumbers() {
    std::vector<int> out;
    for (int e = 1; e <= 119; ++e)
        if (DealCardPowerFactroy::GetDeal(e)) out.push_back(e);
    return out;
}

class EffectSweepTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ResetBattleServices();
        ResetCardServices();
        ResetLeftBACFlow();
        // What the client's start-up installs for battles beyond the driver's own.
        InstallSuitRules();
        InstallPetRules();
        InstallEffectHooks();
        g_resolved.fill(0);
        DealCardPower::onResolve = CountResolve;
    }
    void TearDown() override {
        DealCardPower::onResolve = nullptr;
        DreamBattleMng::Instance().End(true);
        ResetBattleServices();
        ResetCardServices();
        ResetLeftBACFlow();
        EngineFixture::TearDown();
    }
};

TEST_F(EffectSweepTest, TheDeckHoldsEveryEffectNumber) {
    const std::vector<int> numbers = EffectNumbers();
    // 1-73 but 67, and 101-119.
    ASSERT_EQ(numbers.size(), 72u + 19u);
    BattleSetup setup;
    setup.fixtures = &EveryEffectFixtureSet();
    (void)BattleDriver::MakeInput(setup);
    std::map<int, int> onCards;
    for (const auto& deck : setup.fixtures->heroDecks)
        for (int id : deck)
            if (const auto row = TplGeneralCard::GetTpl(id))
                for (int g = 1; g <= 4; ++g) ++onCards[row->Effect(g)];
    for (const auto& deck : setup.fixtures->enemyDecks)
        for (int id : deck)
            if (const auto row = TplGeneralCard::GetTpl(id))
                for (int g = 1; g <= 4; ++g) ++onCards[row->Effect(g)];
    for (int e : numbers) EXPECT_GT(onCards[e], 0) << "no dealt card carries effect " << e;
}

TEST_F(EffectSweepTest, RandomBattlesReachAResultWithoutAnErrorLine) {
    // The sanitizer build runs the battles several times slower; a fraction of them keeps it to seconds.
    const uint32_t kBattles = kSanitized ? 200u : 1000u;
    std::vector<std::string> errors;
    int wins = 0, losses = 0;
    for (uint32_t seed = 1; seed <= kBattles; ++seed) {
        BattleSetup setup;
        setup.fixtures = &EveryEffectFixtureSet();
        setup.enemies = 1 + static_cast<int>(seed % 3);
        setup.seed = seed;
        setup.playerHp = 80;
        setup.enemyHp = 40;
        // Every fourth battle the player pays with inner energy.
        if (seed % 4 == 0) setup.playerFaction = eHeroFaction::QiZong;
        const BattleOutcome out = BattleDriver::Run(setup);
        ASSERT_TRUE(out.finished) << seed << ": " << out.LogText().substr(0, 400);
        (out.playerWon ? wins : losses)++;
        for (const auto& line : log.Lines())
            if (line.level >= Engine::LogLevel::Error && errors.size() < 8)
                errors.push_back("seed " + std::to_string(seed) + ": " + line.text.substr(0, 300));
        log.Clear();
    }
    for (const std::string& e : errors) ADD_FAILURE() << e;
    EXPECT_GT(wins, 0);
    EXPECT_GT(losses, 0);
    std::string missing;
    for (int e : EffectNumbers())
        if (g_resolved[static_cast<size_t>(e)] == 0) missing += " " + std::to_string(e);
    EXPECT_TRUE(missing.empty()) << "effects never resolved:" << missing;
}

}  // namespace
}  // namespace Velmora::Test
