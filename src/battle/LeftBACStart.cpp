// What the player's side gains or suffers from the run at its battle start and at every round start.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>

#include "battle/BattleScreen.h"
#include "battle/LeftBAC.h"
#include "battle/LeftBACRun.h"
#include "battle/SkillModel.h"
#include "battle/buffs/BuffTool.h"
#include "cards/CardLoadMng.h"
#include "cards/CardModel.h"
#include "core/QTool.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "templates/BattleEffectModel.h"
#include "templates/TplBuff.h"

namespace Velmora {

using namespace LeftRun;

namespace {
// Applies the run's dreamland rules, affixes, blessings and rune words when a battle and when a
// round begins. BattingStartAdd and StartRoundAdd extend the base class's steps and run those
// first; PlayAutoCard and SelfTriggerBattlingStartDeal are called by SkillTimming at the player's
// own BattleStart, in that order. Each value is read when its step comes up, and a word below its
// threshold is skipped. Steps share the hand, the card pools and the trigger counts, so a later
// one works on what the earlier ones left. StartRoundAdd closes by erasing the counts of the words
// limited per round.
constexpr int kBurnDreamland = 3;
constexpr int kIceDreamland = 2;

// A power record that acts on the player itself with value 1 and no variable.
std::shared_ptr<BattleEffectModel> SelfPower(int effect) {
    // Each call makes a new record, so cards given the same effect do not share one.
    auto p = std::make_shared<BattleEffectModel>(effect);
    p->SetOpActor(eActorType::Self).SetVariType(eVariType::None, 0).SetTriggerTime(eTriggerCondition::Now);
    p->SetEffectValueInfo(0, eActorType::Self, 1.0f);
    return p;
}

// n distinct random cards of a list.
std::vector<CardPtr> Pick(const std::vector<CardPtr>& from, int n) {
    // Callers cap n at the size of the list. The returned handles keep the cards alive, so a
    // caller may discard them from the hand while it walks the result.
    std::vector<CardPtr> out;
    for (int i : QTool::RangeIntMore(static_cast<int>(from.size()), n)) out.push_back(from[static_cast<size_t>(i)]);
    return out;
}

// A random owned card of the run faction's card faction and of a rarity; -1 for none.
int RunFactionCard(int rarity) {
    const eCardFaction fac = QTool::TranFaction(BattleHooks().GetHeroFac());
    return CardLoadMng::Instance().SpawnCardRangeByQua(static_cast<int>(fac), static_cast<eThreeQuationType>(rarity));
}
}  // namespace

// ---- battle start ----

void LeftBAC::BattingStartAdd() {
    BattleActorCtr::BattingStartAdd();
    auto& hooks = BattleHooks();
    // The choice is offered only if the hand can fill it: with burnCount at 2, a hand of one card
    // brings no prompt.
    if (hooks.GetDreamId() == kBurnDreamland && !hooks.IsChallengeEvent(0) && GetListHandCount() >= burnCount)
        BattleScreen().PlayerStartSelectCard(eSelectCardType::Burn2Cards, 0);
    // Both words raise max HP here but differ later: StartRoundAdd takes the bonus of 108 back,
    // while 122 costs HP at every round end.
    for (int word : {108, 122}) {
        const int n = N(word);
        if (n < 1) continue;
        addMaxHp(n);
        BattleScreen().updateTopUserHp();
    }
}

void LeftBAC::PlayAutoCard(TriggerInfoList* _Infos) {
    auto& hooks = BattleHooks();
    int id = hooks.GetAutoCard();
    // The teaching battle's card is asked for only when the run has set none; an id of 0 or less
    // means no card.
    if (id <= 0) id = hooks.TutorialAutoCard(true);
    if (id <= 0) return;
    if (const auto gen = TplGeneralCard::GetTpl(id)) {
        if (const auto powers = gen->GetBattleEffect(1, 0, 0)) LeftFlow().PlaySpecialBattleEffects(true, *powers, _Infos);
    } else {
        Engine::Log::Warning("the automatic card " + std::to_string(id) + " has no general-card row; nothing is played");
    }
    // Cleared once an id was found, even if its row was missing, so that the same card is not
    // played again at the next battle start.
    hooks.SetAutoCard(0);
}

void LeftBAC::SelfTriggerBattlingStartDeal(const HookPayload&, TriggerInfoList* _Infos) {
    // 1-3: every enemy present now; 4-5: the player.
    const struct {
        int affix, bless, buff;
    } onEnemies[] = {{103, 1501, TplBuff::Ice}, {104, 1502, TplBuff::Fire}, {105, 1503, TplBuff::Drug}};
    for (const auto& step : onEnemies) {
        const int v = AffixOrBless(step.affix, step.bless);
        if (v < 1) continue;
        // The enemies are listed anew for each buff, so one that ended during an earlier step is
        // left out.
        for (BattleActorCtr* e : Enemies()) BuffTool::AddBuffPower(step.buff, e, v, _Infos);
    }
    if (const int v = Bless(2003); v >= 1) BuffTool::AddBuffPower(TplBuff::Drug, this, v, _Infos);
    if (const int v = AffixOrBless(107, 1504); v >= 1) BuffTool::AddBuffPower(TplBuff::Dodge, this, v, _Infos);

    // 6: piercing damage of a share of max HP, returned as armour.
    if (const float f = V(57); f > 0.0f) {
        // Truncated: a share of 0.1 with 85 max HP gives 8. The armour is then taken from the hit
        // that comes back, not from this number, and abs makes its sign irrelevant.
        const int dmg = static_cast<int>(f * static_cast<float>(GetMaxHp()));
        const AttackInfo hit = GetHurtByConDamage(eHurtType::Ptr, dmg, eActorType::Other, nullptr);
        AddExtraHp(std::abs(hit.damage), false, nullptr);
    }
    // 7
    if (const int n = N(76); n >= 1) BuffTool::AddBuffRound(TplBuff::userGangQi, this, n, _Infos);
    // 8: always run; 0 stacks add nothing.
    {
        const int n = N(9);
        BuffTool::AddBuffPower(TplBuff::Drug, this, n, nullptr);
        for (BattleActorCtr* e : Enemies()) BuffTool::AddBuffPower(TplBuff::Drug, e, n, nullptr);
    }
    // 9
    {
        // The share becomes whole percent: 0.25 gives 25, met by the rolls 0 to 24. A chance of 0
        // can never be met, since the lowest roll is 0.
        const int chance = static_cast<int>(V(10) * 100.0f);
        if (Engine::Random::Range(0, 100) < chance) AddHandCardByCount(V2(10), true, eCardPoolType::Pool);
    }
    // 10
    if (const int n = N(55); n >= 1 && GetListHandCount() > 0) {
        for (const CardPtr& c : Pick(GetListHand(), std::min(n, GetListHandCount())))
            if (c) c->AddPower(CardModel::GetShiBeiEffect(eCardSpecialPower::XiXue), false);
    }
    // 11
    if (const int n = N(56); n >= 1) {
        // Value 1 switches the word on for both factions, but it is the gain only for AP; MP takes
        // value 2.
        if (GetIsMpFaction()) {
            const int mp = V2(56);
            OpLan(mp, false);
            ShowHudInfo(eBattleResoultType::Mp, mp, false);
        } else {
            OpLan(n, false);
            ShowHudInfo(eBattleResoultType::Ap, n, false);
        }
    }
    // 12
    if (const int n = N(67); n >= 1) {
        std::vector<int> ids;
        // Each draw is independent, so an id may come up twice; draws that find no card (-1) are
        // dropped. Value 2 less 2 is the rarity, as with value 1 of word 113.
        for (int i = 0; i < n; ++i)
            if (const int id = RunFactionCard(V2(67) - 2); id != -1) ids.push_back(id);
        if (!ids.empty()) FindHandCardByIds(ids, true);
    }
    // 13
    if (const int n = N(88); n >= 1) FindHandCardById(8, n);
    // 14
    if (const int n = N(101); n >= 1) OpAtk(n * static_cast<int>(GetAllCardsById(10).size()));
    // 15
    if (const int n = N(106); n >= 1) {
        const auto cards = GetAllCardsById(10);
        for (const CardPtr& c : Pick(cards, std::min(n, static_cast<int>(cards.size()))))
            if (c) c->OpEffectType(0, 1);
    }
    // 16
    if (const int n = N(97); n >= 1) {
        // The list is taken once, so every card gains the same amount, 5 for each card with id 10:
        // four of them gain 20 apiece.
        const auto cards = GetAllCardsById(10);
        for (const CardPtr& c : cards)
            if (c) c->extraBaseValue += 5 * static_cast<int>(cards.size());
    }
    // 17
    if (const float f = V(117); f > 0.0f && f * 100.0f > static_cast<float>(Engine::Random::Range(0, 100))) {
        // Collects the places of the skills still cooling, then picks one of them. Feature skills
        // are not looked at. Without a model the list stays empty, which also guards the access
        // below.
        std::vector<size_t> cooling;
        for (size_t i = 0; model && i < model->skills.size(); ++i)
            if (model->skills[i] && model->skills[i]->GetCurCd() > 0) cooling.push_back(i);
        if (!cooling.empty())
            model->skills[cooling[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(cooling.size())))]]->CutCurCd(100);
    }
    // 18
    if (const int n = N(119); n >= 1) {
        if (auto hand = GetHandsCardByTypeUnLess(0, -1, nullptr, true)) {
            for (const CardPtr& c : *hand) {
                RemoveHandCard(c, true, 0);
                // Every card taken here leaves the hand, but those with BoningUp or XuWu are not
                // put into the Giveup pool.
                if (!c->HaveBattleSpeicalEffect(eCardSpeicalType::BoningUp) && !c->HaveBattleEffect(eCardSpecialPower::XuWu))
                    MoveCardToPool(eCardPoolType::Giveup, c, true);
            }
        }
        FindHandCardById(17, n);
    }
    // 19
    if (const int n = N(125); n >= 1) {
        for (const CardPtr& c : FindHandCardById(15, n))
            if (c) c->AddPower(SelfPower(62), false);
    }
}

// ---- round start ----

void LeftBAC::StartRoundAdd() {
    BattleActorCtr::StartRoundAdd();
    auto& hooks = BattleHooks();
    // 1: temporary, unplayable copies of random hand cards.
    if (N(40) >= 1 && GetListHandCount() > 0) {
        // The smaller of value 1 and the hand size, truncated: 2.7 with five cards copies 2. The
        // picks are made before the first copy joins the hand, so no copy is copied.
        const int m = static_cast<int>(std::min(V(40), static_cast<float>(GetListHandCount())));
        for (const CardPtr& c : Pick(GetListHand(), m)) {
            auto* run = RunCardOf(c.get());
            if (!run) continue;
            auto copy = CardLoadMng::Instance().CopyOneCard(*run, true);
            if (!copy) continue;
            copy->OpBattlingSpeicalEffect({eCardSpeicalType::BoningUp, eCardSpeicalType::NoUse}, false);
            AddHandConCard(copy, eGetCardState::FindCard);
        }
    }
    // 2
    if (hooks.GetDreamId() == kIceDreamland && !hooks.IsChallengeEvent(0)) IceCard(iceCount);
    // 3: once per battle.
    if (const int n = N(54); n >= 1 && canTriggerRune(54)) {
        // Booked before the damage, and 54 is not among the words whose counts are erased below,
        // so the next round start does not open it again.
        opTriggerRuneCount(54, 0);
        GetHurtByConDamage(eHurtType::Normal, n, eActorType::Self, nullptr);
        if (BattleActorCtr* o = DreamBattleMng::Instance().GetAnotherCtr(this))
            o->GetHurtByConDamage(eHurtType::Normal, n, eActorType::Other, nullptr);
    }
    // 4
    if (const int n = N(78); n >= 1 && canTriggerRune(78)) {
        setTriggerMaxOrCut(78, 5);
        BuffTool::AddBuffPower(TplBuff::FanShang, this, n, nullptr);
    }
    // 5
    if (const int n = N(81); n >= 1) {
        const int c = static_cast<int>(GetListHandByType(static_cast<int>(eCardSubType::QuangZhang)).size());
        // The whole division comes first, so only full groups of n count: 7 cards with n = 3 give
        // 2 groups and 10 defence.
        if (c >= 1) OpDef(c / n * 5);
    }
    // 6
    if (const int n = N(82); n >= 1) {
        const auto fists = GetListHandByType(static_cast<int>(eCardSubType::QuangZhang));
        const int k = std::min(n, static_cast<int>(fists.size()));
        if (k >= 1)
            for (const CardPtr& c : Pick(fists, k))
                if (auto* run = RunCardOf(c.get())) run->OpSpecialPower(TplBuff::Fire, 3, eActorType::Other);
    }
    // 7
    if (const int n = N(96); n >= 1) FindHandCardById(10, n);
    // 8
    if (const int n = N(100); n >= 1) {
        // The candidates are gathered in full before the first discard, because discarding changes
        // the hand being walked. Cards of type 102 or with IsAllType stay out.
        std::vector<CardPtr> candidates;
        for (const CardPtr& c : GetListHand())
            if (c && !c->IsBelongType(102) && !c->HaveBattleSpeicalEffect(eCardSpeicalType::IsAllType)) candidates.push_back(c);
        if (!candidates.empty()) {
            const auto picked = Pick(candidates, std::min(n, static_cast<int>(candidates.size())));
            for (const CardPtr& c : picked) GiveUpCard(c, true, true);
            // As many cards with id 10 come in as were given up, which may be fewer than n when
            // the hand has few candidates.
            FindHandCardById(10, static_cast<int>(picked.size()));
        }
    }
    // 9: the bonus of the battle start lasts three rounds.
    setTriggerOrAdd(108);
    // The count is 1 at the first round start, so the bonus goes at the fourth. The test is for
    // exactly 4, as a test for 4 or more would take max HP away again every round.
    if (const int n = N(108); n >= 1 && getTriggerCount(108) == 4) addMaxHp(-n);
    // 10
    if (const int n = N(104); n >= 1 && canTriggerRune(104) && haveBuffOrDebuff(true)) {
        setTriggerMaxOrCut(104, 1);
        DrawHandCards(n, true, eCardPoolType::Pool);
    }
    // 11
    if (const int n = N(118); n >= 1 && GetPoolCardCount(eCardPoolType::Pool) > 0) {
        // Counts equal cards by Tid and keeps the highest count: a pool of 10, 10, 17, 10 gives 3,
        // enough for n = 3.
        std::map<int, int> counts;
        int most = 0;
        for (const CardPtr& c : GetPoolCard(eCardPoolType::Pool))
            if (c) most = std::max(most, ++counts[c->Tid]);
        if (most >= n)
            for (const CardPtr& c : AddHandCardByCount(V2(118), true, eCardPoolType::Pool))
                if (c) c->OpExtraUse(-99);
    }
    // 12
    if (const int n = N(85); n >= 1 && canTriggerRune(85) && haveBuffOrDebuff(true)) {
        // Starts true and falls with the first enemy that lacks an effect, so with no living enemy
        // the condition holds. The player must have one too, which is asked above.
        bool all = true;
        for (BattleActorCtr* e : Enemies())
            if (!e->haveBuffOrDebuff(true)) all = false;
        if (all) {
            setTriggerMaxOrCut(85, 1);
            if (GetIsMpFaction()) OpMp(V2(85), false);
            else OpCurAp(n, false);
        }
    }
    // 13
    if (const int n = N(111); n >= 1) {
        for (const CardPtr& c : Pick(GetListHand(), std::min(n, GetListHandCount()))) {
            if (!c) continue;
            c->AddPower(SelfPower(62), true);
            c->AddPower(SelfPower(15), true);
        }
    }
    // 14: the words limited per round. One walk over the counts between the first and the last word takes
    // out the words' counts in the list's ascending order, as erasing them word by word does; the map holds
    // few counts, where the words are ten lookups.
    static constexpr int kPerRound[] = {77, 103, 109, 110, 113, 114, 115, 116, 121, 124};
    auto& counts = dicRuneTriggerCount;
    // Words in the range but not in the list keep their counts: 107 counts hits and 108 counts
    // rounds across round starts. The list must stay ascending, because its ends bound the walk
    // and binary_search relies on the order. erase returns the next entry, so the iterator moves
    // on only in the other branch.
    for (auto it = counts.lower_bound(kPerRound[0]); it != counts.end() && it->first <= std::end(kPerRound)[-1];) {
        if (std::binary_search(std::begin(kPerRound), std::end(kPerRound), it->first)) it = counts.erase(it);
        else ++it;
    }
}

}  // namespace Velmora
