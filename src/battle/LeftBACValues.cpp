// The player's side's answers to the common side's value questions (HP loss, armour gain, healing,
// damage shares) and its reshuffle extras, from rune words, peak blessings, map affixes and one talent.
#include <cmath>

#include "battle/BattleScreen.h"
#include "battle/LeftBAC.h"
#include "battle/LeftBACRun.h"
#include "battle/buffs/BuffModel.h"
#include "battle/buffs/BuffTool.h"
#include "cards/CardModel.h"
#include "cards/DealPowerResultModel.h"
#include "core/QTool.h"
#include "templates/TplBuff.h"

namespace Velmora {

using namespace LeftRun;

namespace {
constexpr int kTalentHero = 67;
}

// Rune 84 turns a loss into healing, but only below half HP and at most N(84) times. The use is
// counted before the heal. The returned 0 cancels the loss; with the uses spent or HP at half or
// more, the loss comes back unchanged.
int LeftBAC::extraDealCutHp(int _value) {
    if (getCurHpScale() >= 0.5f) return _value;
    const int n = N(84);
    if (n >= 1 && getTriggerCount(84) < n) {
        setTriggerOrAdd(84);
        AddCurHp(_value, false, true, nullptr);
        return 0;
    }
    return _value;
}

int LeftBAC::CutHpTrigger(int _cutHpValue) {
    int loss = _cutHpValue;
    // 1: once per battle, every hand card costs less.
    if (canTriggerRune(80)) {
        const int n = N(80), v2 = V2(80);
        if (n >= 1 || v2 >= 1) {
            // The use is booked before any cost changes, and the hand is walked as a copy, so a
            // card that alters the hand while its cost changes cannot break the loop.
            opTriggerRuneCount(80, 0);
            const int change = RunIsMp() ? -v2 : -n;
            const std::vector<CardPtr> hand = GetListHand();
            for (const CardPtr& c : hand)
                if (c) c->OpExtraUse(change);
        }
    }
    // 2: the enemies' damage-over-time grows.
    if (const float v = V(70); v > 0.0f && canTriggerRune(70)) {
        // The rune's use is spent only if at least one enemy carried one of the three buffs, so a
        // hit without targets leaves it available.
        bool grew = false;
        for (BattleActorCtr* e : Enemies())
            for (int id : {TplBuff::Ice, TplBuff::Drug, TplBuff::Fire})
                if (auto b = std::dynamic_pointer_cast<BuffModel>(e->GetBuffById(id))) {
                    b->StackAddScale(v);
                    grew = true;
                }
        if (grew) setTriggerMaxOrCut(70, 4);
    }
    // 3: part of a heavy hit comes back as defence and HP.
    if (const float v = V(66); GetCurHp() > 0 && static_cast<float>(loss) >= 0.1f * static_cast<float>(GetMaxHp()) &&
                               v > 0.0f && canTriggerRune(66)) {
        setTriggerMaxOrCut(66, V2(66));
        // With v 0.3, max HP 200 and a loss of 25, the hit passes the tenth (20), b is floor(7.5)
        // = 7, and 18 is returned.
        const int b = QTool::FloatFloor(v * static_cast<float>(loss));
        OpDef(b);
        OpCurHp(b, false);
        ShowHudInfo(eBattleResoultType::Def, b, false);
        loss -= b;
    }
    // 4: per round, defence turns into attack.
    if (const int n = N(109); n >= 1 && canTriggerRune(109)) {
        setTriggerMaxOrCut(109, 3);
        // The defence given up rounds up: 50 percent of 15 costs 8. The gain rounds down and is a
        // percentage of the side's attack, not of the defence lost.
        OpRoundDef(-QTool::FloatCelling(static_cast<float>(n) / 100.0f * static_cast<float>(GetDef())));
        OpRoundAtk(QTool::FloatFloor(static_cast<float>(V2(109)) / 100.0f * static_cast<float>(GetAtk(false))));
    }
    return loss;
}

void LeftBAC::shuangShengTrigger(JsonCardModel*) {
    if (const int n = N(105); n >= 1 && canTriggerRune(105)) {
        setTriggerMaxOrCut(105, 10);
        OpAtk(n);
    }
}

void LeftBAC::ShuffleSpecialDeal() {
    BattleActorCtr::ShuffleSpecialDeal();
    BattleScreen().ShuffleCard(true, 5);
    dealPeak(2017, TplBuff::Drug, true);
    dealPeak(2018, TplBuff::NoDamge, false);
    dealPeak(2019, TplBuff::Fire, true);
    dealPeak(2020, TplBuff::Ice, true);
}

// A blessing value below 1 means the blessing is absent. The value itself is the buff's power, and
// a missing opponent just skips the buff.
void LeftBAC::dealPeak(int blessId, int buffId, bool onSelf) {
    const int b = Bless(blessId);
    if (b < 1) return;
    BattleActorCtr* to = onSelf ? this : DreamBattleMng::Instance().GetAnotherCtr(this);
    if (to) BuffTool::AddBuffPower(buffId, to, b, nullptr);
}

int LeftBAC::ExtraOpExtraHp(int _ExtraHp) {
    const int b = Bless(2007);
    // Integer division makes the cut-off land on round 2 * b: with b = 3, round 5 gives 2 and
    // keeps the extra HP, round 6 gives 3 and drops it.
    if (b >= 1 && DreamBattleMng::Instance().GetCurRound() / 2 >= b) return 0;
    return _ExtraHp;
}

int LeftBAC::ExtraOpCurHp(int _Hp) {
    auto& hooks = BattleHooks();
    if (!hooks.HaveHero(kTalentHero) || LeftFlow().isTutorialBattle()) return _Hp;
    // Halves go to the even neighbour (the default rounding mode).
    return _Hp + static_cast<int>(std::nearbyint(hooks.HeroTalentValue(kTalentHero)));
}

float LeftBAC::ExtraOpDamageAddScale(bool isCalcul, DealPowerResultModel* resultModel) {
    float share = V(63);
    // A pure calculation must not use up rune 124, so only a real hit takes its extra 1.0: a share
    // of 0.2 becomes 1.2.
    if (!isCalcul && N(124) >= 1 && canTriggerRune(124)) {
        setTriggerMaxOrCut(124, 1);
        if (resultModel) resultModel->SetNeedRemove();
        share += 1.0f;
    }
    return share;
}

// The affix is already a fraction while the blessing is in whole percent: 0.1 and 15 give 0.25.
float LeftBAC::ExtraOpDamageCutScale() { return Affix(18) + static_cast<float>(Bless(1018)) / 100.0f; }

int LeftBAC::ExtraDealHurtOther(int) { return 0; }

}  // namespace Velmora
