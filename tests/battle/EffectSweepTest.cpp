// Random whole battles with a deck whose cards use every card effect number: every battle reaches a
// result without an error line, and every effect number is resolved at least once over the sweep.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "DriverTestKit.h"
#include "battle/BACTriggerCtr.h"
#include "battle/BattleDriver.h"
#include "battle/BattleActorCtr.h"
#include "battle/BattleDriverFixtureDeck.h"
#include "battle/BattleFanZhiCounter.h"
#include "battle/BattlePetCtr.h"
#include "battle/BattleServices.h"
#include "battle/BattleSuitEffectCtr.h"
#include "battle/DreamBattleMng.h"
#include "battle/LeftBAC.h"
#include "battle/SkillModel.h"
#include "battle/effects/DealCardPower.h"
#include "engine/Sanitizer.h"
#include "player/CardServices.h"
#include "templates/TplGeneralCard.h"

namespace Velmora::Test {
namespace {

constexpr bool kSanitized = Engine::kAddressSanitizer;

std::array<long, 128> g_resolved{};
void CountResolve(int effect) {
    if (effect >= 0 && effect < static_cast<int>(g_resolved.size())) ++g_resolved[static_cast<size_t>(effect)];
}

// What must hold for a side whenever a round starts: no card in two places at once (hand, draw pile,
// discard pile), a hand within its limit, HP within the maximum. "" when it holds.
std::string SideFault(BattleActorCtr& side) {
    std::set<const JsonCardModel*> seen;
    auto place = [&seen](const std::vector<CardPtr>& cards) {
        for (const CardPtr& c : cards)
            if (c && !seen.insert(c.get()).second) return false;
        return true;
    };
    if (!place(side.GetListHand()) || !place(side.GetPoolCard(eCardPoolType::Pool)) ||
        !place(side.GetPoolCard(eCardPoolType::Giveup)))
        return "a card is in two places";
    if (side.GetListHand().size() > 10) return "hand of " + std::to_string(side.GetListHand().size());
    if (side.GetCurHp() > side.GetMaxHp())
        return "HP " + std::to_string(side.GetCurHp()) + " over " + std::to_string(side.GetMaxHp());
    return {};
}

// Every effect number that has a class.
std::vector<int> EffectNumbers() {
    std::vector<int> out;
    for (int e = 1; e <= 119; ++e)
        if (DealCardPowerFactroy::GetDeal(e)) out.push_back(e);
    return out;
}

class EffectSweepTest : public DriverFixture {
protected:
    void SetUp() override {
        DriverFixture::SetUp();
        g_resolved.fill(0);
        DealCardPower::onResolve = CountResolve;
    }
    void TearDown() override {
        DealCardPower::onResolve = nullptr;
        DriverFixture::TearDown();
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
    long checked = 0;
    for (uint32_t seed = 1; seed <= kBattles; ++seed) {
        BattleSetup setup;
        setup.fixtures = &EveryEffectFixtureSet();
        setup.enemies = 1 + static_cast<int>(seed % 3);
        setup.seed = seed;
        setup.playerHp = 80;
        setup.enemyHp = 40 + 20 * static_cast<int>((seed / 3) % 3);
        // Every fourth battle the player pays with inner energy; every fifth it plays and picks the first.
        if (seed % 4 == 0) setup.playerFaction = eHeroFaction::QiZong;
        if (seed % 5 == 0) setup.policy = BattleSetup::Policy::First;
        setup.onState = [&errors, &checked, seed](eBattleState state) {
            if (state != eBattleState::LeftStartRound && state != eBattleState::RightStartRound) return;
            auto& mng = DreamBattleMng::Instance();
            std::vector<BattleActorCtr*> sides{mng.Left()};
            for (const auto& ref : mng.Right()) sides.push_back(ref.get());
            for (BattleActorCtr* side : sides) {
                if (!side || side->IsEnded()) continue;
                ++checked;
                if (std::string fault = SideFault(*side); !fault.empty() && errors.size() < 8)
                    errors.push_back("seed " + std::to_string(seed) + ": " + fault);
            }
        };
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
    EXPECT_GT(checked, static_cast<long>(kBattles));
    std::string missing;
    for (int e : EffectNumbers())
        if (g_resolved[static_cast<size_t>(e)] == 0) missing += " " + std::to_string(e);
    EXPECT_TRUE(missing.empty()) << "effects never resolved:" << missing;
}

TEST_F(EffectSweepTest, CounterCardsSkillHandlersAndTheScreensShowsActInDrivenBattles) {
    int armed = 0, handled = 0, battles = 0, cleared = 0;
    std::map<std::string, int> shows;
    for (uint32_t seed = 1; seed <= 120; ++seed) {
        BattleSetup setup;
        setup.fixtures = &EveryEffectFixtureSet();
        setup.enemies = 1 + static_cast<int>(seed % 3);
        setup.seed = seed;
        setup.playerHp = 80;
        setup.enemyHp = 60;
        // The driver installs the battle's rules as the battle begins; they are counted from there.
        setup.onState = [&](eBattleState state) {
            if (state != eBattleState::InitBattle) return;
            auto factory = BACTriggerCtr::FanZhiFactory;
            BACTriggerCtr::FanZhiFactory = [&armed, factory] {
                auto counter = factory();
                armed += dynamic_cast<BattleFanZhiCounter*>(counter.get()) != nullptr;
                return counter;
            };
            auto handler = SkillModel::DealHandler;
            ASSERT_TRUE(handler);
            SkillModel::DealHandler = [&handled, handler](SkillModel& skill, BattleActorCtr* side,
                                                          DealPowerResultModel* result, const HookPayload& info) {
                handled += skill.id == 2;
                handler(skill, side, result, info);
            };
        };
        const BattleOutcome out = BattleDriver::Run(setup);
        ASSERT_TRUE(out.finished) << seed;
        ++battles;
        for (const std::string& s : out.shows) ++shows[s.substr(0, s.find(':'))];
        cleared += std::count(out.shows.begin(), out.shows.end(), "ClearGarbage") >= 1;
        log.Clear();
    }
    EXPECT_GT(armed, 0) << "the counter card was never armed";
    EXPECT_GT(handled, 0) << "the skill with a handler of its own never ran it";
    EXPECT_EQ(cleared, battles) << "every battle's end clears";
    // A stunned enemy shows its stun and has its round skipped with its attack cleared; a fleeing enemy turns.
    for (const char* kind : {"Stun", "ClearAnim", "SetDir"}) EXPECT_GT(shows[kind], 0) << kind;
}

}  // namespace
}  // namespace Velmora::Test
