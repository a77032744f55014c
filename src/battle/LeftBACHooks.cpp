// The player's side's reactions to the battle's hooks: its skills' automatic use and the rune words,
// peak blessings and one skill that answer the player's own hooks.
#include <algorithm>
#include <any>
#include <cmath>

#include "battle/BattleScreen.h"
#include "battle/LeftBAC.h"
#include "battle/LeftBACRun.h"
#include "battle/SkillModel.h"
#include "battle/buffs/BuffTool.h"
#include "battle/effects/EffectQueries.h"
#include "cards/CardLoadMng.h"
#include "cards/CardModel.h"
#include "cards/DealPowerResultModel.h"
#include "core/QTool.h"
#include "templates/TplBuff.h"

namespace Velmora {

using namespace LeftRun;

namespace {
// Answers the battle's hooks for the player's side. SkillTimming is the way in: it leaves at once
// where SkillsQuiet finds nothing to do, runs the handlers that come before the skills, walks the
// skill list, and then runs the remaining handlers for the point. The quiet test rests on a kept
// look at the skill list, which ReadSkillsLook rebuilds once the list differs. The handlers read
// rune words and blessings at the moment of use. Limited words ask canTriggerRune first and book
// the use with setTriggerMaxOrCut; StartRoundAdd erases some of these counts at every round start.
constexpr int kTriggerRune = 11;  // a rune word's record in a trigger chain

// A hit may carry no HurtTarget, so the pointer is tested before its side is asked.
bool HitOnEnemy(const AttackInfo& hit) { return hit.HurtTarget && !hit.HurtTarget->IsUser(); }

// Creates the result's chain on first need. The result owns the list, so the returned pointer must
// not outlive the result.
TriggerInfoList* ChainOf(DealPowerResultModel& r) {
    if (!r.triggers) r.triggers = std::make_shared<TriggerInfoList>();
    return r.triggers.get();
}
}  // namespace

// Rebuilds the look from the model, which must be there. The look is invalid from the first step
// until the rows are stored, so leaving halfway makes the next ask read again instead of trusting
// a partly filled list.
bool LeftBAC::ReadSkillsLook() const {
    SkillsLook& look = skillsLook_;
    look.valid = false;
    look.held.clear();
    look.actives.clear();
    look.featureCount = model->featureSkills.size();
    look.ownCount = model->skills.size();
    std::array<uint64_t, TimingListen::kWords> rows{};
    // A source without a word of its own (negative index) marks the point in every word, so an ask
    // from whichever source finds it. Hears mirrors this by answering yes when the asking source
    // has no word.
    const auto take = [&rows](eTimingType t, eActorType s) {
        const int w = TimingListen::Word(s);
        if (w < 0)
            for (uint64_t& word : rows) word |= TimingListen::Bit(t);
        else
            rows[static_cast<size_t>(w)] |= TimingListen::Bit(t);
    };
    for (size_t i = 0; i < model->allSkillCount(); ++i) {
        const SkillPtr& sp = model->allSkillAt(i);
        if (const SkillModel* skill = sp.get()) {
            // A skill whose rows are not found yet takes the whole test, which finds them: no look till then.
            const TplSkill* tpl = skill->FoundTpl();
            const TplGeneralCard* gen = skill->FoundTplGen();
            if (!tpl || !gen) return false;
            // Always ready is a real cool-down of 1, one of the row's: a row without a 1 never is.
            if (tpl->skillType == eSkillType::Active && std::find(tpl->cd.begin(), tpl->cd.end(), 1) != tpl->cd.end())
                look.actives.push_back(skill);
            // The row's own point is marked for its target source. A DamgeMore row is marked under
            // GetDamage as well, or the walk would be skipped there as quiet.
            take(gen->timing, gen->timingTarget);
            if (gen->timing == eTimingType::DamgeMore) take(eTimingType::GetDamage, gen->timingTarget);
        }
        // Empty slots are kept too: HeldAre compares slot by slot, so leaving one out would shift
        // all the handles after it. Holding the handles also keeps the raw pointers in actives
        // valid.
        look.held.push_back(sp);
    }
    look.rows = rows;
    look.valid = true;
    return true;
}

// A failed read answers "not quiet": the walk then runs in full and asks each skill itself, which
// costs time but misses nothing.
bool LeftBAC::SkillsLookQuietAfterRead(eTimingType _TimeType, eActorType _Source) const {
    if (!ReadSkillsLook() || SkillsLook::Hears(skillsLook_.rows, _TimeType, _Source)) return false;
    return ActivesQuiet();
}

// An unused skill whose real cool-down is 1 still needs the walk, which marks it used. Both values
// are read now, since they can change while the list stays the same.
bool LeftBAC::ActivesQuiet() const {
    for (const SkillModel* s : skillsLook_.actives)
        if (!s->use && s->RealMaxCd() == 1) return false;
    return true;
}

// Runs one point in a fixed order: own handlers that precede the skills, the skill walk, then the
// own reactions that follow it. _model may be null; the two damage handlers that receive it then
// make a result of their own.
void LeftBAC::SkillTimming(eTimingType _TimeType, eActorType _Source, const HookPayload& _Info, TriggerInfoList* _Infos,
                           DealPowerResultModel* _model) {
    // Also where the side has no skills (HasSkills(), asked at every point).
    if (SkillsQuiet(_TimeType, _Source)) return;
    // Only a round start from another source takes back the wish to end; the player's own leaves
    // the flag as it is.
    if (_TimeType == eTimingType::RoundStart && _Source != eActorType::Self) iswantToEnd = false;
    else if (_TimeType == eTimingType::Normal) return;

    const bool self = _Source == eActorType::Self;
    if (self) {
        if (_TimeType == eTimingType::RoundEndFont) SelfTriggerEndRoundDeal(_Info, _Infos);
        else if (_TimeType == eTimingType::LianXieActive) SelfTriggerLianXieActive(_Info, _Infos);
        else if (_TimeType == eTimingType::BattleStart) {
            // The automatic card goes first, so the start effects meet the board it leaves: an
            // enemy it has ended is no longer in Enemies().
            PlayAutoCard(_Infos);
            SelfTriggerBattlingStartDeal(_Info, _Infos);
        }
    }
    // The skill list is read again at every step: a use may change it. Whether the walk does anything is
    // asked after the steps above, which may change it too.
    if (!SkillWalkQuiet(_TimeType, _Source))
        for (size_t i = 0; model && i < model->allSkillCount(); ++i) {
            SkillModel* const asked = model->allSkillAt(i).get();
            skillTemp = asked;
            // Most skills do not answer the point: the skill is held only for one that plays.
            if (!asked || !asked->AutoDeal(_TimeType, _Source, _Info)) continue;
            // A copy of the handle, not a reference into the list: the use may change the list,
            // and the skill must stay alive until the call returns.
            const SkillPtr skill = model->allSkillAt(i);
            LeftFlow().PlaySkillNoAnim(*this, *skill, static_cast<int>(i), _Info, false, _Infos);
            if (!model) break;
            // The slot is looked up again, so the record cleared belongs to the skill now at i,
            // which need not be the one that played. If the list has shrunk past i, nothing is
            // cleared.
            if (i < model->allSkillCount())
                if (const SkillPtr& now = model->allSkillAt(i)) now->ClearTimingRecord();
        }
    skillTemp = nullptr;
    // A skill's use may have ended the side; the reactions below then no longer run.
    if (ended_) return;

    // Stands before the self check because the dead actor is the other side; behind it this case
    // would never be reached.
    if (_TimeType == eTimingType::SomeOneDie && _Source == eActorType::Other) dealOtherActorDead();
    if (!self) return;
    switch (_TimeType) {
        case eTimingType::GetDamage: dealSelfGetDamage(_Info, _model); break;
        case eTimingType::PlayCardEnd: dealSelfPlayCardEnd(); break;
        case eTimingType::GiveupCard: dealSelfGiveup(); break;
        case eTimingType::RemoveCard: dealSelfRemoveCard(_Info, _Infos); break;
        case eTimingType::PlayDamage: dealSelfPlayDamage(_Info, _model); break;
        case eTimingType::CutAp: SelfTriggerCutAp(_Info, _Infos); break;
        default: break;
    }
}

// Word 58 strikes the other side for a share of the player's armour: 0.5 with 21 armour gives 10,
// truncated. The later steps see what the earlier ones leave, so their order matters.
void LeftBAC::SelfTriggerEndRoundDeal(const HookPayload&, TriggerInfoList*) {
    auto& mng = DreamBattleMng::Instance();
    if (const float v = V(58); v > 0.0f && v * static_cast<float>(GetExtraHp()) > 0.0f && canTriggerRune(58)) {
        setTriggerMaxOrCut(58, 2);
        if (BattleActorCtr* o = mng.GetAnotherCtr(this))
            o->GetHurtByConDamage(eHurtType::Normal, static_cast<int>(v * static_cast<float>(GetExtraHp())), eActorType::Other,
                                  nullptr);
    }
    // The other half of word 122: value 1 raises max HP in BattingStartAdd, value 2 is lost as HP
    // at every round end.
    if (const int v2 = V2(122); v2 >= 1) OpCurHp(-v2, false);
    if (const float v = V(59);
        v > 0.0f && getCurHpScale() < 0.8f && v * static_cast<float>(GetExtraHp()) > 0.0f && canTriggerRune(59)) {
        setTriggerMaxOrCut(59, 2);
        // The amount is fixed before the armour is cut, since the share would come out smaller
        // afterwards. With 0.5 and 21 armour, 10 armour turns into 10 HP.
        const int f = static_cast<int>(v * static_cast<float>(GetExtraHp()));
        CutExtraHp(f, false);
        AddCurHp(f, false, true, nullptr);
    }
    // Asked after word 59, which may just have used up the last armour and so opened the way for
    // this one.
    if (const float v = V(83); v > 0.0f && GetExtraHp() < 1) OpDef(static_cast<int>(v));
    if (const float v = V(94); v > 0.0f && EffectQueries::GetPlayCountByType(*this, ePowerArea::Cur, 0) <= 1 &&
                                canTriggerRune(94)) {
        setTriggerMaxOrCut(94, 3);
        for (BattleActorCtr* e : Enemies()) BuffTool::AddBuffPower(TplBuff::Drug, e, static_cast<int>(v), nullptr);
    }
    // Value 1 is the highest number of cards played this round that still counts: with 3, a third
    // card qualifies and a fourth does not.
    if (const float v = V(123); v > 0.0f && v >= static_cast<float>(GetRoundPlayCardCount()) && canTriggerRune(123)) {
        setTriggerMaxOrCut(123, 2);
        AddExtraHp(V2(123), false, nullptr);
        OpAtk(15);
        ShowHudInfo(eBattleResoultType::Atk, 15, false);
    }
    if (const float v = V(120); v > 0.0f) {
        if (const BuffPtr poison = GetBuffById(TplBuff::Drug)) {
            // Value 1 is a percentage, rounded up: 50 with 5 stacks removes 3. The whole step
            // needs poison on the player; without it the enemies get nothing either.
            poison->CutStackCount(QTool::FloatCelling(v * static_cast<float>(poison->GetStack(0)) * 0.01f));
            // Whole division, with 16 MP weighing as much as 4 AP: 10 AP used gives 2, and a value
            // 2 of 3 then puts 6 stacks on each living enemy.
            const int p = GetRoundUsePower() / (GetIsMpFaction() ? 16 : 4);
            const int stacks = p * V2(120);
            for (BattleActorCtr* e : Enemies()) BuffTool::AddBuffPower(TplBuff::Drug, e, stacks, nullptr);
        }
    }
}

void LeftBAC::SelfTriggerLianXieActive(const HookPayload&, TriggerInfoList*) {
    if (const int n = N(90); n >= 1 && canTriggerRune(90)) {
        setTriggerMaxOrCut(90, 5);
        OpAtk(n);
    }
}

void LeftBAC::SelfTriggerCutAp(const HookPayload&, TriggerInfoList*) {
    const int n = N(121);
    if (n < 1 || !model) return;
    const bool mp = GetIsMpFaction();
    // Fires only when the resource has run low: below 8 MP or below 2 AP. With 1 AP left it goes
    // on to ask for 4 more; with 2 it stops here.
    if ((mp ? model->Mp >= 8 : model->CurAp >= 2) || !canTriggerRune(121)) return;
    setTriggerMaxOrCut(121, n);
    if (mp) {
        OpMp(16, false);
        ShowHudInfo(eBattleResoultType::Mp, 16, false);
    } else {
        OpCurAp(4, false);
        ShowHudInfo(eBattleResoultType::Ap, 4, false);
    }
    DrawHandCards(2, true, eCardPoolType::Pool);
}

void LeftBAC::dealSelfRemoveCard(const HookPayload&, TriggerInfoList*) {
    if (const int n = N(113); n >= 1 && canTriggerRune(113)) {
        setTriggerMaxOrCut(113, V2(113));
        const eCardFaction fac = QTool::TranFaction(BattleHooks().GetHeroFac());
        // Value 1 less 2 is the rarity asked for, so 3 asks for rarity 1. The result is -1 when no
        // card is found, and the use is booked even then.
        const int id = CardLoadMng::Instance().SpawnCardRangeByQua(static_cast<int>(fac), static_cast<eThreeQuationType>(n - 2));
        if (id != -1) FindHandCardById(id, 1);
    }
    if (const int n = N(114); n >= 1 && canTriggerRune(114)) {
        setTriggerMaxOrCut(114, 1);
        // The hand is copied, so the drawn indices keep pointing at the same cards whatever
        // happens to the hand during the loop.
        const std::vector<CardPtr> hand = GetListHand();
        for (int i : QTool::RangeIntMore(static_cast<int>(hand.size()), n)) {
            auto* run = RunCardOf(hand[static_cast<size_t>(i)].get());
            if (!run) continue;
            if (auto copy = CardLoadMng::Instance().CopyOneCard(*run, false)) moveCardToPool(copy);
        }
    }
}

void LeftBAC::dealOtherActorDead() {
    auto& mng = DreamBattleMng::Instance();
    if (model)
        if (SkillModel* s = model->GetSkillInfo(5161)) s->CutCurCd(100);
    if (const int n = N(69); n >= 1 && canTriggerRune(69)) {
        setTriggerMaxOrCut(69, 2);
        OpAtk(n);
        ShowHudInfo(eBattleResoultType::Atk, n, false);
    }
    // The new stacks go on before DealDrugBuff runs, with the enemy side as the result's owner.
    // The stacks of blessing 2013 follow only after that call.
    if (const int b = Bless(2011); b > 0) {
        BuffTool::AddBuffPower(TplBuff::Drug, this, b, nullptr);
        DealPowerResultModel r(mng.GetActorCtr(false));
        DealDrugBuff(1, &r);
    }
    if (const int b = Bless(2013); b > 0) BuffTool::AddBuffPower(TplBuff::Drug, this, b, nullptr);
}

void LeftBAC::dealSelfPlayDamage(const HookPayload& _Info, DealPowerResultModel* _model) {
    const AttackInfo* hitPtr = Hook::AsAttack(_Info);
    if (!hitPtr) return;
    // Works on a copy, so the effects below keep the original values even if the payload changes
    // under them.
    const AttackInfo hit = *hitPtr;
    std::unique_ptr<DealPowerResultModel> own;
    // Without a result from the caller a local one stands in, so that the words below still share
    // one chain. It lives only until this method returns.
    if (!_model) {
        own = std::make_unique<DealPowerResultModel>(this);
        _model = own.get();
    }
    TriggerInfoList* chain = ChainOf(*_model);
    // Null when the hit did not land on an enemy. Words 77 and 107 work without a target; the
    // others here need one.
    BattleActorCtr* target = HitOnEnemy(hit) ? hit.HurtTarget : nullptr;

    if (const int n = N(77); n >= 1 && canTriggerRune(77)) {
        setTriggerMaxOrCut(77, n);
        AddHandCard(true, eCardPoolType::Pool);
    }
    // Needs ice, fire and poison on the target at once. No trigger count is asked, so the number
    // of hits in a round does not limit it.
    if (const int n = N(91); n >= 1 && target && target->IsHaveBuff(TplBuff::iceType) &&
                             target->IsHaveBuff(TplBuff::fireType) && target->IsHaveBuff(TplBuff::drugType))
        target->GetHurtByConDamage(eHurtType::Ptr, n, hit.target, _model);
    if (const float v = V(98); v > 0.0f && target && getCurHpScale() < 0.4f && _model->isPlayCard && _model->conCard &&
                               _model->conCard->Tid == 10 && hit.damage > 0 && canTriggerRune(98)) {
        setTriggerMaxOrCut(98, 5);
        // The record is appended before the heal, which receives the chain and so already carries
        // word 98. The heal is rounded down: 0.5 of 7 damage is 3.
        chain->emplace_back(kTriggerRune, 98);
        AddCurHp(QTool::FloatFloor(v * static_cast<float>(hit.damage)), true, true, chain);
    }
    if (const int n = N(103); n >= 1 && target && target->GetBuffStack(TplBuff::drugType) > 0 && canTriggerRune(103)) {
        setTriggerMaxOrCut(103, 4);
        chain->emplace_back(kTriggerRune, 103);
        AddCurHp(n, true, true, chain);
    }
    // Hits are counted even without the word, and StartRoundAdd does not erase this count, so it
    // runs on across rounds. Hits 4, 8, 12 and so on fire; the limit is kept apart under 10107,
    // since sharing one number would spoil the count.
    setTriggerOrAdd(107);
    if (const int n = N(107); n >= 1 && getTriggerCount(107) % 4 == 0 && canTriggerRune(10107)) {
        setTriggerMaxOrCut(10107, 5);
        for (BattleActorCtr* e : Enemies()) BuffTool::AddBuffPower(TplBuff::Drug, e, n, chain);
    }
    // Deals the damage the player has taken this round back to the target, in the type of the
    // present hit; with none taken, nothing happens and no use is booked.
    if (const int n = N(110); n >= 1 && target && model && model->curRoundGetDamage > 0 && canTriggerRune(110)) {
        setTriggerMaxOrCut(110, 1);
        target->GetHurtByConDamage(hit.type, model->curRoundGetDamage, hit.target, _model);
    }
}

void LeftBAC::dealSelfPlayCardEnd() {
    if (const int n = N(68); n >= 1 && canTriggerRune(68)) {
        const int c = EffectQueries::GetPlayCountByType(*this, ePowerArea::All, 100);
        // The first test is needed because 0 % 5 is 0 as well. The use is booked only when a fifth
        // card is reached, not on the cards between.
        if (c > 0 && c % 5 == 0) {
            OpAtk(n);
            ShowHudInfo(eBattleResoultType::Atk, n, false);
            setTriggerMaxOrCut(68, 3);
        }
    }
    if (const int n = N(75); n >= 1 && canTriggerRune(75) &&
                             EffectQueries::GetPlayCountByType(*this, ePowerArea::Cur, 0) % 5 == 0) {
        // Value 1 must be at least 1 in both cases, but it is the gain only for AP; for MP the
        // gain is value 2.
        if (RunIsMp()) {
            OpMp(V2(75), false);
            ShowHudInfo(eBattleResoultType::Mp, V2(75), false);
        } else {
            OpCurAp(n, false);
            ShowHudInfo(eBattleResoultType::Ap, n, false);
        }
        setTriggerMaxOrCut(75, 2);
    }
}

void LeftBAC::dealSelfGetDamage(const HookPayload& _Info, DealPowerResultModel* _model) {
    const AttackInfo* hitPtr = Hook::AsAttack(_Info);
    if (!hitPtr || N(95) < 1 || hitPtr->damage < 1) return;
    const AttackInfo hit = *hitPtr;
    std::unique_ptr<DealPowerResultModel> own;
    if (!_model) {
        own = std::make_unique<DealPowerResultModel>(this);
        _model = own.get();
    }
    TriggerInfoList* chain = ChainOf(*_model);
    bool poisonTick = false;
    if (_model->GetState("haveDrugBuffValue")) {
        const std::any extra = _model->GetExtraInfo("drugBuffInfo");
        // The pointer form of any_cast gives null instead of throwing when the entry is missing or
        // of another type. The damage must match as well: the poison state alone does not make
        // this hit the tick.
        if (const auto* tick = std::any_cast<AttackInfo>(&extra)) poisonTick = tick->damage == _model->damage;
    }
    if (!poisonTick) {
        if (!TriggerInfo::HaveTrigger(chain, kTriggerRune, 95)) return;
        chain->emplace_back(kTriggerRune, 95);
    }
    // Every living enemy gets the same copied hit, in the type and amount the player took.
    for (BattleActorCtr* e : Enemies()) e->GetHurtByConDamage(hit, _model);
}

void LeftBAC::dealSelfGiveup() {
    if (const int n = N(99); n >= 1 && canTriggerRune(99)) {
        setTriggerMaxOrCut(99, 5);
        OpAtk(n);
        ShowHudInfo(eBattleResoultType::Atk, n, false);
        BattleScreen().UpdateAtkInfo();
    }
}

void LeftBAC::SelfTriggerFengKuang(TriggerInfoList* _Infos) {
    if (const int n = N(112); n >= 1) AddCurHp(n, true, gameObject() != nullptr && !ended_, _Infos);
}

// Shared by the fire and the ice word: puts value 1 copies of the card into the hand. The use is
// booked once for the whole batch, and only after the card has proved usable, so a card without a
// run model costs no use.
void LeftBAC::GiveOther(int runeWord, JsonCardModel* card) {
    const int n = N(runeWord);
    if (n < 1 || !canTriggerRune(runeWord)) return;
    auto* run = RunCardOf(card);
    if (!run) return;
    setTriggerMaxOrCut(runeWord, 1);
    for (int i = 0; i < n; ++i)
        if (auto copy = CardLoadMng::Instance().CopyOneCard(*run, false)) AddHandConCard(copy, eGetCardState::None);
}

void LeftBAC::SelfTriggerGiveOtherFire(JsonCardModel* _Card, TriggerInfoList*) { GiveOther(116, _Card); }
void LeftBAC::SelfTriggerGiveOtherIce(JsonCardModel* _Card, TriggerInfoList*) { GiveOther(115, _Card); }

}  // namespace Velmora
