#pragma once
// A battle run by the flow on the headless screen, with plain sides that stand in for the player's and the
// enemies' own sides: the first enemy starts the player's first round after its battle start, an enemy
// plays its hand in order and then ends its round, and a card play deals its damage and armour powers.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "BattleTestKit.h"
#include "battle/BattleDriver.h"
#include "battle/BattleInitData.h"
#include "battle/HeadlessBattleScreen.h"
#include "cards/DealPowerResultModel.h"
#include "engine/Loop.h"
#include "engine/Time.h"
#include "player/JsonCardModel.h"
#include "templates/BattleEffectModel.h"

namespace Velmora::Test {

class StandInEnemy : public BattleActorCtr {
public:
    bool IsUser() const override { return false; }
    bool changing = false;
    int summoned = 0;
    bool IsChangingState() override { return changing; }
    void SkillTimming(eTimingType t, eActorType s, const HookPayload&, TriggerInfoList*, DealPowerResultModel*) override {
        if (s != eActorType::Self) return;
        if (t == eTimingType::ZhaoHuan) ++summoned;
        auto& mng = DreamBattleMng::Instance();
        if (t == eTimingType::BattleStart && actorIndex == eActorIndex::First) {
            if (BattleActorCtr* left = mng.Left()) left->TriggerSelf(eTimingType::BattleStart);
            mng.ChangeGameState(eBattleState::LeftStartRound, true);
        }
        if (t == eTimingType::RoundStart) {
            const SideRef self(this);
            Engine::Delay::Call(0.0f, [self] {
                if (auto* e = dynamic_cast<StandInEnemy*>(self.get()); e && !e->IsEnded()) e->Step();
            });
        }
    }
    void NormalAttackEnd() override { Step(); }
    void Step() {
        auto& mng = DreamBattleMng::Instance();
        if (!mng.IsGameState(eBattleState::RightCtr) || isDead || !Model()) return;
        if (Model()->ListHand.empty()) {
            mng.ChangeCtr();
            return;
        }
        // Held here: the play takes the card out of the hand.
        const CardPtr card = Model()->ListHand.front();
        mng.PlayCard(this, card, 1, false, true, true);
    }
};

class StandInPlayer : public BattleActorCtr {
public:
    bool IsUser() const override { return true; }
    bool wantEscape = false;
    bool GetWantEscale() override { return wantEscape; }
    void WantEndRound(bool) override { DreamBattleMng::Instance().ChangeCtr(); }
};

// The side's card play as far as these tests need it: start hook, cost, the card leaves the hand,
// damage (16) to the opponent and armour (7) for itself, the discard pile, end hook.
inline void StandInPlayCard(BattleActorCtr& side, const CardPtr& card, int use, DealPowerResultModel& result) {
    side.TriggerSelf(eTimingType::PlayCardStart, HookPayload(card));
    if (use == 0) side.OpLan(-card->GetUseValueHaveActor(&side, false), false);
    side.RemoveHandCard(card, false, 0);
    card->isPlaying = true;
    if (auto powers = card->GetPowers())
        for (const auto& p : *powers) {
            const int n = static_cast<int>(p->NowEffectValue);
            if (p->EffectType == 16 && result.other) {
                const int lost = result.other->CutHp(eHurtType::Normal, n);
                result.OpInfo(eActorType::Other, eBattleResoultType::Hp, -lost);
            } else if (p->EffectType == 7) {
                side.AddExtraHp(n, false, nullptr);
            }
        }
    side.MoveCardToPool(eCardPoolType::Giveup, card, true);
    card->isPlaying = false;
    side.TriggerSelf(eTimingType::PlayCardEnd, HookPayload(card));
}

class FlowFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ResetBattleServices();
        ResetCardServices();
        InstallBattleCardHooks();
        auto& mng = DreamBattleMng::Instance();
        mng.sideFactory = [](Engine::GameObject& go, bool isLeft) -> BattleActorCtr* {
            if (isLeft) return go.AddComponent<StandInPlayer>();
            return go.AddComponent<StandInEnemy>();
        };
        mng.sidePlayCard = StandInPlayCard;
        mng.stateObserver = [this](eBattleState s, const std::any& v) {
            BattleLogEntry e;
            e.state = s;
            if (const bool* b = std::any_cast<bool>(&v)) e.value = *b ? 1 : 0;
            else if (const int* i = std::any_cast<int>(&v)) e.value = *i;
            e.time = Engine::Time::timeAsDouble();
            outcome.log.push_back(e);
        };
        mng.Init();
        BattleDriver::LoadFixtures();
        policy = std::make_shared<RecordingChoicePolicy>(std::make_shared<FirstChoicePolicy>());
        screen = HeadlessBattleScreen::Install(policy);
    }
    void TearDown() override {
        DreamBattleMng::Instance().End(true);
        ResetBattleServices();
        ResetCardServices();
        EngineFixture::TearDown();
    }

    // Starts a battle of the fixture input.
    void Start(int enemies, int playerHp = 60, int enemyHp = 24) {
        BattleSetup setup;
        setup.enemies = enemies;
        setup.playerHp = playerHp;
        setup.enemyHp = enemyHp;
        input = BattleDriver::MakeInput(setup);
        DreamBattleMng::Instance().ChangeGameState(eBattleState::InitBattle, input);
    }
    // Steps to each due time until the predicate holds (false when it never does within the game time).
    bool RunUntil(const std::function<bool()>& done, double seconds = 600.0) {
        BattleDriver::StepUntil(done, seconds);
        return done();
    }
    bool RunUntilState(eBattleState s, double seconds = 600.0) {
        return RunUntil([s] { return DreamBattleMng::Instance().IsGameState(s); }, seconds);
    }
    // Game seconds, stepped at the due times (never past the end).
    void RunFor(double seconds) {
        const double end = Engine::Time::timeAsDouble() + seconds;
        for (int i = 0; i < 100000; ++i) {
            const double left = end - Engine::Time::timeAsDouble();
            if (left <= 1e-9) break;
            const double due = Engine::Loop::NextDueIn();
            Engine::Loop::Step(static_cast<float>(std::min(due, left)));
        }
    }
    BattleActorCtr* Player() { return DreamBattleMng::Instance().Left(); }
    BattleActorCtr* Enemy(size_t i) {
        auto& r = DreamBattleMng::Instance().Right();
        return i < r.size() ? r[i].get() : nullptr;
    }
    std::string Log() const { return outcome.LogText(); }

    BattleOutcome outcome;
    std::shared_ptr<RecordingChoicePolicy> policy;
    std::shared_ptr<HeadlessBattleScreen> screen;
    std::shared_ptr<BattleInitData> input;
};

}  // namespace Velmora::Test
