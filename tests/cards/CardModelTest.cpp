/*
 * Checks run cards, charge cards, buff records and card badges against small JSON tables and hook
 * lambdas. A test usually loads rows, makes a card, writes to it and reads back its power list or
 * its cost, which is itself worked out from that list. Expected results are literal effect
 * numbers, or the answers of a second card that was given the same writes but has no earlier
 * reads. The hook tables reached through CardHooks and TplHooks are shared state, and their
 * lambdas often refer to a test's local variables. A card keeps the rows it has looked up, so the
 * order of loading, copying, first read and reset decides which rows it shows.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "CardsFixture.h"
#include "cards/CardModel.h"
#include "core/JsonRecord.h"
#include "templates/TplGeneralCard.h"
#include "templates/TplServices.h"

namespace Velmora::Test {
namespace {

using A = eActorType;
using K = eCardSpecialPower;
using F = eCardSpeicalType;

// Keeps list order and duplicates, so comparing the result with a literal vector checks the
// sequence of powers as well as which ones are there.
std::vector<int> Effects(const std::shared_ptr<const BattleEffectList>& list) {
    std::vector<int> out;
    for (const auto& r : *list) out.push_back(r->EffectType);
    return out;
}

// The BuffId variable is set even when vari is left at 0. HavePower on effect 10 depends on that
// value, which is why the tests can tell Power(10, 301) from Power(10, 302).
std::shared_ptr<const BattleEffectModel> Power(int effect, int vari = 0) {
    auto r = std::make_shared<BattleEffectModel>(effect);
    r->SetOpActor(A::Other).SetVariType(eVariType::BuffId, vari);
    return r;
}

// A power on the card's own side, as the cost powers are.
std::shared_ptr<BattleEffectModel> SelfPower(int effect) {
    auto r = std::make_shared<BattleEffectModel>(effect);
    r->SetOpActor(A::Self);
    return r;
}

// Each callback appends one string, with a bool written as a :1 or :0 suffix, so a single vector
// comparison covers which calls came, their arguments and their order. Tests hand the card a plain
// pointer to this object, so they declare it before the card and it outlives the card.
struct RecordingUI : IBattleCardUI {
    std::vector<std::string> calls;
    void UpdateAllType(bool all) override { calls.push_back(all ? "alltype:1" : "alltype:0"); }
    void UpdateCost() override { calls.push_back("cost"); }
    void StopIdleEffect() override { calls.push_back("idle"); }
    void ShowFrost(bool show) override { calls.push_back(show ? "frost:1" : "frost:0"); }
    void PlayPlayAnim() override { calls.push_back("play"); }
    void PlayUpgradeAnim() override { calls.push_back("upgrade"); }
    void UpdateLevel() override { calls.push_back("level"); }
};

class CardModelTest : public CardsFixture {
protected:
    // The summon-skill hook (1161 while `summonSkill` holds) and the effect-cost hook (5 for 34, else 4),
    // each noting in `asked` what it was asked.
    static void RecordSkillAndEffectCost(std::vector<std::string>& asked, const bool& summonSkill) {
        // Both lambdas hold references to the caller's vector and flag, so those must live for as
        // long as the hooks can be called. The flag is read at call time: flipping it later
        // changes the answer without installing the hook again.
        auto& h = CardHooks();
        h.LeftHaveSkill = [&asked, &summonSkill](int id) {
            // The question is noted before it is answered, so a skill the side does not have still
            // shows up in the log.
            asked.push_back("skill:" + std::to_string(id));
            return summonSkill && id == 1161;
        };
        h.EffectCost = [&asked](int effect, const JsonCardModel&, const BattleEffectModel&, BattleActorCtr*) {
            asked.push_back("cost:" + std::to_string(effect));
            return effect == 34 ? 5 : 4;
        };
    }

    void SetUp() override {
        // The base fixture is set up before the rows go in. Tests that need other values call Load
        // again in their own body.
        CardsFixture::SetUp();
        // Card 1 is the only one named by the Extra_Effetc rows (101 at level 1, 102 at level 2),
        // which is what makes it a five-element card in these tests. Cards 50 to 52 carry the
        // timing fields that the TimingCard test reads, and cards 8 and 10 hold the powers that
        // the skill hooks turn into others.
        Load({{eTplType::CardInfo, R"([
                 {"id":1,"name":"c1","type":1,"subType":11,"faction":101,"quality":1,"ap":2},
                 {"id":8,"name":"c8","type":1,"subType":11,"faction":101,"quality":1,"ap":1},
                 {"id":10,"name":"c10","type":1,"subType":11,"faction":101,"quality":1,"ap":1},
                 {"id":12,"name":"c12","type":1,"subType":11,"faction":101,"quality":1,"ap":1},
                 {"id":30,"name":"c30","type":1,"subType":11,"faction":101,"quality":1,"ap":1},
                 {"id":34,"name":"c34","type":1,"subType":11,"faction":101,"quality":1,"ap":3},
                 {"id":11,"name":"c11","type":1,"subType":11,"faction":101,"quality":1,"ap":2},
                 {"id":40,"name":"c40","type":1,"subType":11,"faction":101,"quality":1,"ap":1},
                 {"id":50,"name":"c50","type":1,"subType":11,"faction":101,"quality":1,"ap":1},
                 {"id":51,"name":"c51","type":1,"subType":11,"faction":101,"quality":1,"ap":1},
                 {"id":52,"name":"c52","type":1,"subType":11,"faction":101,"quality":1,"ap":1}])"},
              {eTplType::GeneralCard, R"([
                 {"id":1,"effect1":16,"target1":2,"num1":6,"effect2":7,"target2":1,"num2":5},
                 {"id":8,"effect1":59,"target1":2,"effect2":17,"target2":2,"num2":4,"effect3":7,"target3":1},
                 {"id":10,"effect1":16,"target1":2,"num1":4,"effect2":18,"target2":2,"num2":2},
                 {"id":30,"effect1":30,"target1":2,"num1":1},
                 {"id":34,"effect1":34,"target1":1,"num1":1},
                 {"id":11,"effect1":11,"target1":1,"num1":1},
                 {"id":40,"effect1":59,"target1":2,"effect2":27,"target2":1,"effect3":16,"target3":2,"effect4":62,"target4":1},
                 {"id":50,"timing":18,"timingValue":9,"effect1":7,"target1":1},
                 {"id":51,"timing":101,"timingValue2":4,"timingValue3":10,"effect1":7,"target1":1},
                 {"id":52,"timing":101,"timingValue2":3,"timingValue3":301,"effect1":7,"target1":1}])"},
              {eTplType::Extra_Effetc, R"([
                 {"id":101,"cardId":1,"level":1,"effect1":5,"target1":1,"num1":3},
                 {"id":102,"cardId":1,"level":2,"effect1":5,"target1":1,"num1":4,"effect2":6,"target2":1,"num2":1}])"}});
    }
};

// Sets nearly every field of a run card to something other than its default, then copies it. What
// was gained during the run must come along, while battle state must start over, so a default left
// in the source would let a wrong copy pass.
TEST_F(CardModelTest, FreshCardAndCopy) {
    // The scripted values are handed out in the order cards are constructed: 123 goes to run, 456
    // to copy. The copy therefore draws a seed of its own instead of taking the source's.
    ScriptRandom({123, 456});
    CardModel run(1);
    EXPECT_EQ(run.Tid, 1);
    EXPECT_EQ(run.Star, 1);
    EXPECT_EQ(run.GetSeed(), 123);
    EXPECT_EQ(run.GetHurtType(), eHurtType::None);
    EXPECT_EQ(run.GetExtraPowers(), nullptr);
    run.Star = 2;
    run.AwakenLv = 1;
    run.YinYang = 1;
    run.belongHero = 7;
    run.isStartCard = true;
    run.SetHaveLevel(true);
    run.Status = 2;
    run.extraBaseValue = 5;
    run.NotWuXie = true;
    // Stored as the entry 0 to 1 in dicEffectTypeTo, which the copy must hold as its own map.
    run.OpEffectType(0, 1);
    run.OpSpecialPower(K::XiXue);
    run.OpSpecialPower(301, 2, A::Other);
    run.OpWuXingPower(101);
    run.OpBattlingSpeicalEffect(F::NoUse, false);
    run.OpExtraUse(2);
    run.PlayCard(false, 3);
    run.RemovePowers();
    // From here on the checks fall into two groups. Template id, star, awakening, level flag,
    // status, effect mapping, keywords, buff records and five-element ids are carried over. The
    // base value bonus, NotWuXie, battle marks, extra cost, play count and removal flag are back
    // at their starting values.
    CardModel copy(run);
    EXPECT_EQ(copy.Tid, 1);
    EXPECT_EQ(copy.Star, 2);
    EXPECT_EQ(copy.AwakenLv, 1);
    EXPECT_EQ(copy.YinYang, 1);
    EXPECT_EQ(copy.belongHero, 7);
    EXPECT_TRUE(copy.isStartCard);
    EXPECT_TRUE(copy.GetHaveLevel());
    EXPECT_EQ(copy.Status, 2);
    EXPECT_EQ(copy.dicEffectTypeTo, (std::map<int, int>{{0, 1}}));
    EXPECT_EQ(copy.GetSpecialPower(), std::vector<K>{K::XiXue});
    EXPECT_EQ(copy.GetSpecialBuffPower(), (std::vector<CardExtraBuff>{{301, 2, A::Other}}));
    EXPECT_EQ(copy.GetWuXing(), std::vector<int>{101});
    EXPECT_EQ(copy.GetSeed(), 456);
    EXPECT_EQ(copy.extraBaseValue, 0);
    EXPECT_FALSE(copy.NotWuXie);
    EXPECT_TRUE(copy.GetBattleSpecialEffect()->empty());
    EXPECT_EQ(copy.GetExtraUse(), 0);
    EXPECT_EQ(copy.GetPlayCount(), 0);
    EXPECT_FALSE(copy.isRemovePower);
    copy.OpEffectType(3, 4);
    EXPECT_EQ(run.dicEffectTypeTo.size(), 1u);  // own table
}

// Gives source and copy the same starting additions, changes one of them and checks that the other
// still reads as before. Any list the two shared by pointer and edited in place would show up
// here.
TEST_F(CardModelTest, CopyAndSourceKeepTheirOwnRunAdditions) {
    // A change made to either side after the copy shows on that side alone.
    struct Change {
        const char* name;
        std::function<void(CardModel&)> apply;
    };
    const std::vector<Change> changes{
        {"keyword", [](CardModel& c) { c.OpSpecialPower(K::PoJia); }},
        {"buff record", [](CardModel& c) { c.OpSpecialPower(302, 1, A::Self); }},
        {"buff records",
         [](CardModel& c) {
             const std::vector<CardExtraBuff> more{{303, 1, A::Self}};
             c.OpSpecialPowers(&more);
         }},
        {"power", [](CardModel& c) { c.AddPower(Power(5), false); }},
        {"power removed", [](CardModel& c) { c.RemovePowerEx(7); }},
    };
    // Five changes on two sides make ten runs. Each run builds a new pair of cards, so no change
    // carries over into the next one.
    for (const Change& change : changes)
        for (const bool onCopy : {true, false}) {
            SCOPED_TRACE(std::string(change.name) + (onCopy ? " on the copy" : " on the source"));
            CardModel run(1);
            run.OpSpecialPower(K::XiXue);
            run.OpSpecialPower(301, 2, A::Other);
            // Card 1 already has a 7 in its template, yet this 7 still enters the extra list. That
            // gives both cards one extra power, which the removal case can take away from one side
            // only.
            run.AddPower(Power(7), false);
            CardModel copy(run);
            CardModel& changed = onCopy ? copy : run;
            const CardModel& kept = onCopy ? run : copy;
            // Read before the change, when both cards still have equal lists. The same value then
            // serves twice: the kept card must still match it, and the changed card must not,
            // which proves that the change had an effect at all.
            const std::vector<int> before = Effects(kept.GetPowers());
            change.apply(changed);
            EXPECT_EQ(kept.GetSpecialPower(), std::vector<K>{K::XiXue});
            EXPECT_EQ(kept.GetSpecialBuffPower(), (std::vector<CardExtraBuff>{{301, 2, A::Other}}));
            ASSERT_NE(kept.GetExtraPowers(), nullptr);
            ASSERT_EQ(kept.GetExtraPowers()->size(), 1u);
            EXPECT_EQ((*kept.GetExtraPowers())[0]->EffectType, 7);
            EXPECT_EQ(Effects(kept.GetPowers()), before);
            EXPECT_NE(Effects(changed.GetPowers()), before);
        }
}

// AsRunCard must agree with dynamic_cast for a run card, for a copy of one and for an owned card,
// through const and non-const pointers. For the owned card the answer is null, so callers have to
// check it before use.
TEST_F(CardModelTest, HeldCardTellsWhetherItIsARunCard) {
    const auto run = std::make_shared<CardModel>(1);
    const auto copy = std::make_shared<CardModel>(*run);
    const auto owned = std::make_shared<JsonCardModel>(1, 1, 0);
    const std::vector<std::shared_ptr<JsonCardModel>> cards{run, copy, owned};
    for (const auto& held : cards) {
        const JsonCardModel* seen = held.get();
        EXPECT_EQ(held->AsRunCard(), dynamic_cast<CardModel*>(held.get()));
        EXPECT_EQ(seen->AsRunCard(), dynamic_cast<const CardModel*>(seen));
        EXPECT_EQ(RunCardOf(held.get()), dynamic_cast<CardModel*>(held.get()));
    }
    // A null card is a valid argument and gives null back. The cast gives nullptr the card pointer
    // type that RunCardOf takes.
    EXPECT_EQ(RunCardOf(static_cast<JsonCardModel*>(nullptr)), nullptr);
    EXPECT_EQ(RunCardOf(static_cast<const JsonCardModel*>(run.get())), run.get());
    EXPECT_EQ(owned->AsRunCard(), nullptr);
}

// Fixes the order in which the sources of powers are joined. Here the template gives 16 and 7, the
// added power 3, the keywords 30 and 25, the two buff records 10 and 10, and the five-element rows
// 5 and 6. Row 102 also has an effect 5, but row 101 came first with that number, so only its 6 is
// added.
TEST_F(CardModelTest, PowerListBuildOrder) {
    CardModel c(1);
    c.AddPower(Power(3), false);
    c.OpSpecialPower(K::PoJia);
    c.OpSpecialPower(K::XiXue);
    c.OpSpecialPower(K::PoJia);  // once only
    c.OpSpecialPower(301, 2, A::Other);
    c.OpSpecialPower(301, 2, A::Other);  // extra buffs keep duplicates
    c.OpWuXingPower(101);
    c.OpWuXingPower(102);
    auto list = c.GetPowers();
    // template, extra powers, keywords, extra buffs, five-element (first of each effect number)
    EXPECT_EQ(Effects(list), (std::vector<int>{16, 7, 3, 30, 25, 10, 10, 5, 6}));
    // The indexes below follow the sequence just checked: 3 and 4 are the keywords, 5 is the first
    // buff record and 7 is the five-element power from row 101. The references stay valid through
    // the reordering at the end because list keeps that snapshot alive.
    const auto& poJia = *(*list)[3];
    EXPECT_EQ(poJia.OpActor, A::Other);
    EXPECT_EQ(poJia.EffectValueType, 8);
    EXPECT_EQ(poJia.EffectValueActor, A::Other);
    EXPECT_EQ(poJia.NowEffectValue, 0.5f);
    EXPECT_EQ(poJia.TriggerCon, eTriggerCondition::Now);
    const auto& xiXue = *(*list)[4];
    EXPECT_EQ(xiXue.OpActor, A::Self);
    EXPECT_EQ(xiXue.EffectValueActor, A::Self);
    EXPECT_EQ(xiXue.NowEffectValue, 0.5f);
    const auto& buff = *(*list)[5];
    EXPECT_EQ(buff.OpActor, A::Other);
    EXPECT_EQ(buff.EffectValueType, 0);
    EXPECT_EQ(buff.EffectValueActor, A::Self);
    // In a buff record's power the stack of 2 becomes the effect value, while the buff id 301 goes
    // into the variable.
    EXPECT_EQ(buff.NowEffectValue, 2.0f);
    EXPECT_EQ(buff.VariType, eVariType::BuffId);
    EXPECT_EQ(buff.VariValue, 301);
    EXPECT_EQ((*list)[7]->NowEffectValue, 3.0f);  // row 101's effect 5, not row 102's
    EXPECT_EQ(CardModel::GetShiBeiEffect(K::LuanWu)->OpActor, A::Other);
    EXPECT_EQ(CardModel::GetShiBeiEffect(K::GuYou)->EffectValueActor, A::None);
    // The resolution order puts the keyword-like powers last.
    c.DealCardFont1();
    EXPECT_EQ(Effects(c.GetPowers()), (std::vector<int>{16, 7, 3, 30, 10, 10, 5, 6, 25}));
}

// The list is sorted by falling rank, with equal ranks kept in their template order. In shown
// order 27 and 16 rank 7, and 59 and 62 rank 6, giving 27, 16, 59, 62. In resolution order the
// ranks are 16 at 7, 59 at 6, 27 at 5 and 62 at 4, giving 16, 59, 27, 62.
TEST_F(CardModelTest, DisplayAndResolutionRanks) {
    CardModel c(40);  // template 59, 27, 16, 62
    EXPECT_EQ(Effects(c.GetPowers()), (std::vector<int>{27, 16, 59, 62}));
    c.DealCardFont1();
    EXPECT_EQ(Effects(c.GetPowers()), (std::vector<int>{16, 59, 27, 62}));
    // A second call must not switch back to the shown order; the rank of 27 stays 5.
    c.DealCardFont1();  // once
    EXPECT_EQ(c.GetPowerRank(27), 5);
    EXPECT_EQ(c.GetPowerRank(1), 7);
    // Every effect number's rank in both orders; the ones not listed rank 7.
    const std::map<int, int> shown{{59, 6}, {47, 6}, {62, 6}, {15, 6}, {57, 6}, {40, 6}};
    const std::map<int, int> resolved{{25, 6}, {59, 6}, {47, 6}, {27, 5}, {62, 4}, {15, 4}, {57, 4}, {40, 4}};
    // A second card is needed because c has already switched to the resolution order. The loop
    // runs from -1 to 200, so numbers below zero and well past the listed ones are shown to get
    // the ordinary rank 7 too.
    CardModel fresh(40);
    for (int e = -1; e <= 200; ++e) {
        EXPECT_EQ(fresh.GetPowerRank(e), shown.count(e) ? shown.at(e) : 7) << e;
        EXPECT_EQ(c.GetPowerRank(e), resolved.count(e) ? resolved.at(e) : 7) << e;
    }
    CardModel copy(c);  // a copy starts in shown order
    EXPECT_EQ(copy.GetPowerRank(27), 7);
}

// Whether a repeated power is refused depends on its number and on the isDuplicate argument. With
// false, 7 goes in once but 16 goes in twice, which makes 3. With true, another 7 goes in, which
// makes 4. The first 59 makes 5 and the second is refused.
TEST_F(CardModelTest, AddPowerDuplicates) {
    CardModel c(1);
    c.AddPower(Power(7), false);
    c.AddPower(Power(7), false);
    c.AddPower(Power(16), false);
    c.AddPower(Power(16), false);
    ASSERT_NE(c.GetExtraPowers(), nullptr);
    EXPECT_EQ(c.GetExtraPowers()->size(), 3u);  // 7 once, 16 twice
    c.AddPower(Power(7), true);
    EXPECT_EQ(c.GetExtraPowers()->size(), 4u);
    c.AddPower(Power(59), false);
    c.AddPower(Power(59), true);  // a match blocks LuanWu even with isDuplicate
    EXPECT_EQ(c.GetExtraPowers()->size(), 5u);
    CardModel k(1);
    k.OpSpecialPower(K::LuanWu);
    // The keyword alone is enough of a match to refuse the 59, although no extra power has that
    // number. The refused call still leaves a list behind, which is empty and not null.
    k.AddPower(Power(59), true);
    EXPECT_TRUE(k.GetExtraPowers()->empty());
}

// HavePower is narrower than holding an effect number: 5 and 16 are both on the card and still
// answer false. For 10 the variable has to match as well, so 301 is found and 302 is not. 30
// answers true once the PoJia keyword puts it on the card.
TEST_F(CardModelTest, HavePowerAndRemovePowerEx) {
    CardModel c(1);  // template 16, 7
    c.AddPower(Power(10, 301), false);
    c.AddPower(Power(5), false);
    EXPECT_FALSE(c.HavePower(*Power(5)));
    EXPECT_FALSE(c.HavePower(*Power(16)));
    EXPECT_FALSE(c.HavePower(*Power(17)));
    EXPECT_TRUE(c.HavePower(*Power(10, 301)));
    EXPECT_FALSE(c.HavePower(*Power(10, 302)));
    EXPECT_FALSE(c.HavePower(*Power(30)));
    c.OpSpecialPower(K::PoJia);
    EXPECT_TRUE(c.HavePower(*Power(30)));
    for (int i = 0; i < 3; ++i) c.AddPower(Power(33), true);
    // The 10, the 5 and three times 33 make five. RemovePowerEx then takes out every 33 at once,
    // not just the first, and leaves two.
    EXPECT_EQ(c.GetExtraPowers()->size(), 5u);
    c.RemovePowerEx(33);
    EXPECT_EQ(c.GetExtraPowers()->size(), 2u);
    // Only the extra list is searched for removal. A number that comes from the template or from a
    // keyword is untouched, and calling with such a number does no harm.
    c.RemovePowerEx(16);  // template powers stay
    EXPECT_TRUE(c.HaveBattleEffect(16));
    EXPECT_TRUE(c.HaveBattleEffect(30));  // keywords stay
}

// Covers two rules. The template's 30 does not stop the PoJia keyword from adding its own 30, so
// the number appears twice. RemovePowers drops the template's 16 and 7 but keeps the added 3 and
// the keyword's 25.
TEST_F(CardModelTest, KeywordDuplicatesOnlyAmongThemselvesAndRemovedTemplate) {
    CardModel c(30);
    c.OpSpecialPower(K::PoJia);
    EXPECT_EQ(Effects(c.GetPowers()), (std::vector<int>{30, 30}));
    CardModel r(1);
    r.AddPower(Power(3), false);
    r.OpSpecialPower(K::XiXue);
    r.RemovePowers();
    EXPECT_EQ(Effects(r.GetPowers()), (std::vector<int>{3, 25}));
}

// Works through the cost one input at a time. A plain card costs its AP plus extra use, 2 + 3 = 5,
// and a NoUse mark or a free next card brings it to 0. Effect 11 adds what the hook returns, 2 + 2
// = 4. Effect 34 replaces the cost by the hook's 5, but only when the side has enough.
TEST_F(CardModelTest, CostRule) {
    int token = 0;
    BattleActorCtr* side = FakeSide(token);
    int lan = 0;
    bool nextNoUse = false;
    std::vector<int> asked;
    auto& h = CardHooks();
    // The hooks read the local variables each time they are called, so the test moves from one
    // situation to the next by assigning to lan and nextNoUse.
    h.GetLan = [&](BattleActorCtr*) { return lan; };
    h.NextNoUse = [&](BattleActorCtr*) { return nextNoUse; };
    h.EffectCost = [&](int effect, const JsonCardModel&, const BattleEffectModel&, BattleActorCtr*) {
        asked.push_back(effect);
        return effect == 34 ? 5 : 2;
    };
    CardModel plain(1);  // AP 2
    plain.OpExtraUse(3);
    EXPECT_EQ(plain.GetUseValueHaveActor(side, false), 5);
    plain.OpBattlingSpeicalEffect(F::NoUse, false);
    EXPECT_EQ(plain.GetUseValueHaveActor(side, false), 0);
    CardModel extra(11);  // effect 11 adds its own cost
    EXPECT_EQ(extra.GetUseValueHaveActor(side, false), 4);
    // The plain card's powers 16 and 7 asked for no effect cost; the only question so far came
    // from effect 11.
    EXPECT_EQ(asked, std::vector<int>{11});
    // Without a side the effect's own cost is left out and only the card's AP of 2 remains.
    EXPECT_EQ(extra.GetUseValueHaveActor(nullptr, false), 2);
    nextNoUse = true;
    EXPECT_EQ(extra.GetUseValueHaveActor(side, false), 0);
    nextNoUse = false;
    CardModel own(34);  // AP 3 with effect 34
    // Effect 34 compares the side's GetLan answer with the card's AP of 3. At 2 the card keeps its
    // cost of 3, and at exactly 3 it switches to the hook's 5, so equality counts as enough.
    lan = 2;
    EXPECT_EQ(own.GetUseValueHaveActor(side, false), 3);
    lan = 3;
    EXPECT_EQ(own.GetUseValueHaveActor(side, false), 5);
    own.OpBattlingSpeicalEffect(F::NoUse, false);
    lan = 0;  // a NoUse card always has enough
    EXPECT_EQ(own.GetUseValueHaveActor(side, false), 5);
}

// The query with the side's answers read beforehand answers as the plain query, asking the same effect
// hooks; a flag an effect's hook sets is seen by the card that asked it.
TEST_F(CardModelTest, CostWithTheSidesAnswersReadBeforeIsThePlainCost) {
    // Each card is asked twice from the same state, once in the plain way and once with SideCostOf
    // read first. Both the cost and the list of effect hooks asked must match, so neither route
    // may skip or repeat a hook.
    int token = 0;
    BattleActorCtr* side = FakeSide(token);
    struct State {
        bool mp = false, buff34 = false, nextNoUse = false;
        int lan = 0;
        bool hookFreesNext = false;
    } st;
    std::vector<int> asked;
    TplHooks().IsMpSide = [&](const BattleActorCtr* s) { return st.mp && s; };
    auto& h = CardHooks();
    h.HaveBuff = [&](BattleActorCtr* s, int type) { return st.buff34 && s && type == 34; };
    h.NextNoUse = [&](BattleActorCtr*) { return st.nextNoUse; };
    h.GetLan = [&](BattleActorCtr*) { return st.lan; };
    h.EffectCost = [&](int effect, const JsonCardModel&, const BattleEffectModel&, BattleActorCtr*) {
        asked.push_back(effect);
        // The hook writes to the very state that the next query will read. That is why st is set
        // again from the case before each of the two queries.
        if (st.hookFreesNext) st.nextNoUse = true;
        return effect == 34 ? 5 : 2;
    };
    CardModel plain(1);  // AP 2
    CardModel extra(11);  // effect 11 adds its own cost
    CardModel own(34);    // AP 3 with effect 34
    CardModel raised(1);  // AP 2 and 2 more
    raised.OpExtraUse(2);
    const CardModel* cards[] = {&plain, &extra, &own, &raised};
    struct Case {
        const char* what;
        State state;
        std::vector<int> costs;  // per card, as the plain query gives them
    };
    // On an Mp side the AP is multiplied by 4 before the additions: 2 becomes 8, effect 11 makes
    // it 8 + 2 = 10, AP 3 becomes 12, and the raised card gives 8 + 2 = 10. Buff 34 adds 1 to each
    // cost. In the last case the card with effect 11 drops to 0 because its own hook frees it,
    // while the plain card asks no effect hook and stays at 2.
    const Case cases[] = {
        {"an AP side", {}, {2, 4, 3, 4}},
        {"an Mp side", {.mp = true}, {8, 10, 12, 10}},
        {"buff 34", {.buff34 = true}, {3, 5, 4, 5}},
        {"the next card is free", {.nextNoUse = true, .lan = 9}, {0, 0, 5, 0}},
        {"enough for effect 34", {.lan = 3}, {2, 4, 5, 4}},
        {"the cost hook frees the next card", {.hookFreesNext = true}, {2, 0, 3, 4}},
    };
    for (const Case& k : cases) {
        for (size_t i = 0; i < std::size(cards); ++i) {
            st = k.state;
            asked.clear();
            const int cost = cards[i]->GetUseValueHaveActor(side, false);
            const std::vector<int> plainAsked = asked;
            st = k.state;
            asked.clear();
            // Must be read after the state is put back and before the cost query, since it takes
            // the side's answers at this moment and the query then uses them.
            const CardModel::SideCost read = CardModel::SideCostOf(side);
            EXPECT_EQ(cards[i]->GetUseValueFor(side, read), cost) << k.what << " card " << i;
            EXPECT_EQ(asked, plainAsked) << k.what << " card " << i;
            EXPECT_EQ(cost, k.costs[i]) << k.what << " card " << i;
        }
    }
}

// Fills all the battle state that ClearExtraInfo resets, and checks that the play count of 2 alone
// survives among the values tested. The card is made from row 50 so that the buff event is counted
// and there is a timing count to clear.
TEST_F(CardModelTest, ClearExtraInfoKeepsPlayCount) {
    RecordingUI ui;
    CardModel c(50);
    c.SetCardUICtr(&ui);
    c.PlayCard(true, 2);
    c.OpExtraUse(1);
    c.OpZhaoHuanRound(3);
    c.TimingCard(CardTimingInfo::Buff(9, 901, 4));
    c.SetHurtTypeNoIdle(eHurtType::Fire);
    c.IceInfo();
    c.OpBattlingSpeicalEffect(F::IsAllType, false);
    c.isPlaying = true;
    // The log is compared before the clearing, because ClearExtraInfo also detaches the UI pointer
    // from the card.
    EXPECT_EQ(ui.calls, (std::vector<std::string>{"play", "cost", "idle", "frost:1", "alltype:1"}));
    c.ClearExtraInfo();
    EXPECT_EQ(c.GetPlayCount(), 2);
    EXPECT_EQ(c.GetExtraUse(), 0);
    EXPECT_EQ(c.GetZhaoHuanRound(), 0);
    EXPECT_EQ(c.GetTimingCount(), 0);
    EXPECT_EQ(c.GetTimingRecoreInfo(), 0);
    EXPECT_EQ(c.GetHurtType(), eHurtType::None);
    EXPECT_TRUE(c.GetBattleSpecialEffect()->empty());
    EXPECT_FALSE(c.isPlaying);
    EXPECT_EQ(c.GetCardUICtr(), nullptr);
}

// Marks are kept without duplicates. Two IceInfo calls and then a list that holds Ice again still
// leave a single Ice, in its first place. SaveCardClearInfo takes away Ice only; UseMark stays
// until it is removed by a call with true.
TEST_F(CardModelTest, IceFlagClearsAtRoundEnd) {
    CardModel c(1);
    c.IceInfo();
    c.IceInfo();
    c.OpBattlingSpeicalEffect({F::UseMark, F::Ice}, false);
    EXPECT_EQ(*c.GetBattleSpecialEffect(), (std::vector<F>{F::Ice, F::UseMark}));
    c.SaveCardClearInfo();
    EXPECT_EQ(*c.GetBattleSpecialEffect(), std::vector<F>{F::UseMark});
    c.OpBattlingSpeicalEffect(F::UseMark, true);
    EXPECT_FALSE(c.HaveBattleSpeicalEffect(F::UseMark));
}

TEST_F(CardModelTest, MarkQueriesFollowTheMarkListThroughEveryChange) {
    // After each change, asking for a mark answers whether the card's list holds it, for every mark and
    // for a number outside the named ones.
    const F odd = static_cast<F>(40);
    // Compares two answers to the same question, HaveBattleSpeicalEffect and a search of the mark
    // list, so a change that updates one without the other is caught at the step that caused it.
    // The loop includes None itself, and odd is checked on its own because it lies outside that
    // range.
    CardModel c(1);
    const auto agrees = [&c, odd](const char* step) {
        const std::vector<F>& list = *c.GetBattleSpecialEffect();
        for (int i = 0; i <= static_cast<int>(F::None); ++i)
            EXPECT_EQ(c.HaveBattleSpeicalEffect(static_cast<F>(i)),
                      std::find(list.begin(), list.end(), static_cast<F>(i)) != list.end())
                << step << " mark " << i;
        EXPECT_EQ(c.HaveBattleSpeicalEffect(odd), std::find(list.begin(), list.end(), odd) != list.end()) << step;
    };
    agrees("new");
    // Three marks are added by one call, among them the number without a name, so the list form is
    // held to the same agreement as the single one.
    c.OpBattlingSpeicalEffect({F::NoUse, F::BoningUp, odd}, false);
    agrees("added");
    c.IceInfo();
    agrees("iced");
    c.OpBattlingSpeicalEffect(F::BoningUp, true);
    agrees("removed");
    c.SaveCardClearInfo();
    agrees("round end");
    c.OpBattlingSpeicalEffect(F::IsAllType, false);
    // A copy starts without marks, whether copied as the run card or as the owned card.
    CardModel copy(c);
    EXPECT_FALSE(copy.HaveBattleSpeicalEffect(F::IsAllType));
    // Copies only the owned-card part of the run card. That path is separate from the CardModel
    // copy constructor and must drop the marks as well.
    JsonCardModel owned(c);
    EXPECT_FALSE(owned.HaveBattleSpeicalEffect(F::IsAllType));
    EXPECT_FALSE(owned.HaveBattleSpeicalEffect(F::NoUse));
    c.ClearExtraInfo();
    agrees("cleared");
    EXPECT_FALSE(c.HaveBattleSpeicalEffect(F::NoUse));
}

// Row 50 asks for buff type 9, so only the first of the three events counts: the type 10 buff and
// the other event leave the count at 1 and the recorded value at 4.
TEST_F(CardModelTest, TimingCardCountsByTheRowsHook) {
    CardModel getBuff(50);  // GetBuff of buff type 9
    getBuff.TimingCard(CardTimingInfo::Buff(9, 901, 4));
    getBuff.TimingCard(CardTimingInfo::Buff(10, 1001, 4));
    getBuff.TimingCard(CardTimingInfo::Other(5));
    EXPECT_EQ(getBuff.GetTimingCount(), 1);
    EXPECT_EQ(getBuff.GetTimingRecoreInfo(), 4);
    // Both cards receive the same buff event, type 10 with id 301. Row 51 matches it by the type
    // 10 and row 52 by the id 301, so each counts one. The attack that follows matches neither.
    CardModel byType(51), byId(52);
    for (CardModel* c : {&byType, &byId}) {
        c->TimingCard(CardTimingInfo::Buff(10, 301, 2));
        c->TimingCard(CardTimingInfo::Attack(5));
    }
    EXPECT_EQ(byType.GetTimingCount(), 1);
    EXPECT_EQ(byId.GetTimingCount(), 1);
    CardModel other(1);  // no timing: any event counts
    other.TimingCard(CardTimingInfo::Attack(0));
    EXPECT_EQ(other.GetTimingCount(), 0);  // an attack of 0 is ignored
    // Three events count here. Their values add up as 6 for the attack, 3 for the other event and
    // 0 for the default event, which is counted although it adds nothing, so the record is 9.
    other.TimingCard(CardTimingInfo::Attack(6));
    other.TimingCard(CardTimingInfo::Other(3));
    other.TimingCard(CardTimingInfo{});
    EXPECT_EQ(other.GetTimingCount(), 3);
    EXPECT_EQ(other.GetTimingRecoreInfo(), 9);
}

// Contrasts the two ways of gaining levels. Card 8 has no extra rows, so a single upgrade sets its
// level flag and the next attempt only returns the refusal text. Card 1 takes its levels from
// five-element rows, and its level flag stays false even after UpgradeLevel reports success.
TEST_F(CardModelTest, LevelUpAndFiveElements) {
    RecordingUI ui;
    CardModel plain(8);
    plain.SetCardUICtr(&ui);
    EXPECT_TRUE(plain.CanDreamUpgrade());
    EXPECT_EQ(plain.UpgradeLevel(), "修炼武学: <color=#59E800FF>c8</color>成功");
    EXPECT_TRUE(plain.GetHaveLevel());
    EXPECT_EQ(plain.GetHaveConLevel(), 1);
    // The upgrade tells the UI once, and only about the level.
    EXPECT_EQ(ui.calls, std::vector<std::string>{"level"});
    EXPECT_EQ(plain.UpgradeLevel(), "武学已经满级，无法修炼");
    CardModel five(1);  // rows at levels 1 and 2
    EXPECT_TRUE(five.IsWuXing());
    // Giving the same row id twice counts as one level, so level 2 is still open. Once 102 is in
    // as well, both rows are used and no further upgrade is offered.
    five.OpWuXingPower(101);
    five.OpWuXingPower(101);
    EXPECT_EQ(five.GetHaveConLevel(), 1);
    EXPECT_TRUE(five.CanDreamUpgrade());
    EXPECT_EQ(five.UpgradeLevel(), "修炼武学: <color=#59E800FF>c1</color>成功");
    EXPECT_FALSE(five.GetHaveLevel());
    five.OpWuXingPower(102);
    EXPECT_FALSE(five.CanDreamUpgrade());
    plain.OpWuXingPower(101);  // not five-element: ignored
    EXPECT_TRUE(plain.GetWuXing().empty());
}

// Holding the power is not enough for HaveExtraInfo. Card 11's own power answers true, the 12
// added with a CardType variable answers false, and 13 is not on the card at all.
TEST_F(CardModelTest, ExtraInfoNeedsTheRealVariableToBeNone) {
    CardModel c(11);
    EXPECT_TRUE(c.HaveExtraInfo(11));
    auto r = std::make_shared<BattleEffectModel>(12);
    r->SetVariType(eVariType::CardType, 1);
    c.AddPower(r, false);
    EXPECT_FALSE(c.HaveExtraInfo(12));
    EXPECT_FALSE(c.HaveExtraInfo(13));
}

// With skill 1571 the 17 of card 8 is read as 20. The template's list is shared between cards, so
// the change has to be made on a copy of the record; writing to the shared one would turn 17 into
// 20 for later cards too.
TEST_F(CardModelTest, PiercingChangeNeverWritesIntoTheSharedTemplateRecords) {
    bool skill1571 = true;
    CardHooks().LeftHaveSkill = [&](int id) { return id == 1571 && skill1571; };
    // Taken before the card reads anything, so that the check after the read looks at the same
    // records the card started from.
    auto shared = TplGeneralCard::GetTpl(8)->GetBattleEffect(1, 0, 0);
    CardModel c(8);  // 59, 17, 7
    std::vector<int> changed = Effects(c.GetPowers());
    // Sorted because this test is about which numbers are present. The shown order of the card is
    // covered elsewhere.
    std::sort(changed.begin(), changed.end());
    EXPECT_EQ(changed, (std::vector<int>{7, 20, 59}));
    EXPECT_EQ(Effects(shared), (std::vector<int>{59, 17, 7}));
    skill1571 = false;
    CardModel later(8);
    std::vector<int> plain = Effects(later.GetPowers());
    std::sort(plain.begin(), plain.end());
    EXPECT_EQ(plain, (std::vector<int>{7, 17, 59}));
    // The older card had built its list while the skill held. Its next read has to notice that the
    // skill is gone and agree with a card made afterwards.
    EXPECT_EQ(Effects(c.GetPowers()), Effects(later.GetPowers()));  // rebuilt without the skill
}

// For card 10 skill 1121 changes both records, 16 and 18, into 20. Only the effect number is
// replaced, as the first record still has its value of 4. Card 1 keeps 16 and 7 under the same
// skill, so the template id matters and not just the effect numbers.
TEST_F(CardModelTest, PiercingOfCard10WithSkill1121WorksOnCopies) {
    CardHooks().LeftHaveSkill = [](int id) { return id == 1121; };
    CardModel c(10);  // 16, 18
    EXPECT_EQ(Effects(c.GetPowers()), (std::vector<int>{20, 20}));
    EXPECT_EQ(Effects(TplGeneralCard::GetTpl(10)->GetBattleEffect(1, 0, 0)), (std::vector<int>{16, 18}));
    EXPECT_EQ((*c.GetPowers())[0]->NowEffectValue, 4.0f);  // the copy keeps the rest of the record
    CardModel other(1);  // another template id
    EXPECT_EQ(Effects(other.GetPowers()), (std::vector<int>{16, 7}));
}

// Nothing on the card is written between the reads; only the hook's answer changes. A kept list
// may therefore be returned only after the skill it was built from has been asked about again.
TEST_F(CardModelTest, PowerListFollowsTheLeftSidesSkillsBetweenReads) {
    bool skill = true;
    CardHooks().LeftHaveSkill = [&](int id) { return skill && id == 1121; };
    CardModel c(10);  // 16, 18
    EXPECT_EQ(Effects(c.GetPowers()), (std::vector<int>{20, 20}));
    skill = false;
    EXPECT_EQ(Effects(c.GetPowers()), (std::vector<int>{16, 18}));
    skill = true;
    EXPECT_EQ(Effects(c.GetPowers()), (std::vector<int>{20, 20}));
}

// A card's first list read asks the left side's skills in a fixed order: the yin-yang card's 1121 at
// the check and again before it shares the template's list (and per record while piercing), 1571 for a
// list with a 59 record; a later read asks again only what the kept list was built from.
TEST_F(CardModelTest, ListReadsAskTheSkillsTheyNeedInOrder) {
    struct Case {
        const char* what;
        int id;
        bool skills;  // whether the left side has 1121 and 1571
        std::vector<int> first, second;
        bool shared;
    };
    // For card 10 with the skill the first read asks four times: once at the check, once before
    // sharing and once for each of its two records. Card 8 gets a list of its own even without the
    // skill, since its 59 ranks below 17 and 7 and has to move behind them.
    const Case cases[] = {
        {"a plain card", 1, true, {}, {}, true},
        {"a 59 record", 8, false, {1571, 1571}, {1571}, false},
        {"the yin-yang card without the skill", 10, false, {1121, 1121}, {1121}, true},
        {"the yin-yang card with the skill", 10, true, {1121, 1121, 1121, 1121}, {1121}, false},
    };
    for (const Case& k : cases) {
        std::vector<int> asked;
        CardHooks().LeftHaveSkill = [&](int id) {
            asked.push_back(id);
            return k.skills && (id == 1121 || id == 1571);
        };
        CardModel c(k.id);
        const auto list = c.GetPowers();
        // Checked before the template's list is read for comparison, and the log is cleared after
        // that, so questions raised by the comparison itself are not counted in either
        // expectation.
        EXPECT_EQ(asked, k.first) << k.what;
        EXPECT_EQ(list == c.JsonCardModel::GetPowers(), k.shared) << k.what;
        asked.clear();
        EXPECT_EQ(c.GetPowers(), list) << k.what;
        EXPECT_EQ(asked, k.second) << k.what;
    }
    // The last hook installed refers to a vector that belonged to the loop body, so it is replaced
    // before anything can call it again.
    CardHooks().LeftHaveSkill = [](int) { return false; };
}

// A battle card starts with the run card's extra powers but adds to its own list. After the copy
// battle grows from 1 to 3 while run stays at 1, and a later addition to run does not reach
// battle.
TEST_F(CardModelTest, BattleCopyOwnsItsExtraPowers) {
    CardModel run(1);
    run.AddPower(Power(3), false);
    CardModel battle(run);
    battle.AddPower(Power(46), false);
    battle.AddPower(Power(63), false);
    ASSERT_NE(run.GetExtraPowers(), nullptr);
    EXPECT_EQ(run.GetExtraPowers()->size(), 1u);
    EXPECT_EQ(battle.GetExtraPowers()->size(), 3u);
    run.AddPower(Power(5), false);
    EXPECT_EQ(battle.GetExtraPowers()->size(), 3u);
    EXPECT_EQ(Effects(run.GetPowers()), (std::vector<int>{16, 7, 3, 5}));
    // Five powers are on the card, 16, 7, 3, 46 and 63. The one left out is 63, which gives the
    // four.
    EXPECT_EQ(battle.GetAfterRemoveEffect().size(), 4u);  // 16, 7, 3, 46 without the fusion power
    // A source without a list gives a copy that makes its own on first use.
    CardModel bare(1);
    CardModel bareCopy(bare);
    bareCopy.AddPower(Power(3), false);
    // The source had no list to copy, so the list made by the copy's first addition must belong to
    // the copy alone and leave the source's pointer null.
    EXPECT_EQ(bare.GetExtraPowers(), nullptr);
}

// Goes through the inputs of the power list one after another and checks after each that the next
// read reflects it. Star, isRemovePower and the like are public fields written directly, so the
// card gets no call it could react to and must compare them when read.
TEST_F(CardModelTest, PowerListFollowsEveryInput) {
    Load({{eTplType::CardInfo, R"([{"id":1,"name":"c1","type":1,"subType":11,"faction":101,"quality":1,"ap":2}])"},
          {eTplType::GeneralCard, R"([{"id":1,"effect1":16,"target1":2,"num1":6,"star2":3,"starValue2":9}])"}});
    CardModel c(1);
    auto first = c.GetPowers();
    // This compares the pointers, not the contents: as long as nothing has changed, repeated reads
    // hand out the same list.
    EXPECT_EQ(c.GetPowers(), first);  // nothing changed: the same snapshot
    c.Star = 2;
    auto starred = c.GetPowers();
    EXPECT_NE(starred, first);
    // A change leads to a new list and does not edit the old one, so a caller may go on using a
    // list it took before the change.
    EXPECT_EQ((*first)[0]->NowEffectValue, 6.0f);  // an old snapshot stays as it was
    EXPECT_EQ((*starred)[0]->VariValue, 9);
    c.SetHaveLevel(true);
    EXPECT_NE(c.GetPowers(), starred);
    c.isRemovePower = true;
    // The card has no other powers yet, so removing the template's leaves a list that is empty but
    // still there to be dereferenced.
    EXPECT_TRUE(c.GetPowers()->empty());
    c.isRemovePower = false;
    c.OpSpecialPower(K::XuWu);
    EXPECT_EQ(Effects(c.GetPowers()), (std::vector<int>{16, 51}));
    c.OpSpecialPower(10, 1, A::Self);
    c.AddPower(Power(3), false);
    // The power added last still comes before the keyword's 51 and the buff's 10, since the order
    // follows the kind of source and not the time of adding.
    EXPECT_EQ(Effects(c.GetPowers()), (std::vector<int>{16, 3, 51, 10}));
    c.RemovePowerEx(3);
    EXPECT_EQ(Effects(c.GetPowers()), (std::vector<int>{16, 51, 10}));
}

// A card without additions returns the template's own list object. Because other cards read the
// same object, the first change must move the card to a new list and leave the shared one at 16
// and 7.
TEST_F(CardModelTest, APlainCardReadsItsTemplatesListAndAnyChangeGetsItsOwn) {
    CardModel c(1);  // template 16, 7: nothing added, pierced or reordered
    const auto own = c.JsonCardModel::GetPowers();
    EXPECT_EQ(c.GetPowers(), own);
    c.AddPower(Power(3), false);
    EXPECT_EQ(Effects(c.GetPowers()), (std::vector<int>{16, 7, 3}));
    EXPECT_EQ(Effects(own), (std::vector<int>{16, 7}));  // the template's list is left as it was
    EXPECT_EQ(Effects(CardModel(1).GetPowers()), (std::vector<int>{16, 7}));
    // A template out of the display order: the card's list is sorted, the template's is not.
    Load({{eTplType::CardInfo, R"([{"id":1,"name":"c1","type":1,"subType":11,"faction":101,"quality":1,"ap":2}])"},
          {eTplType::GeneralCard, R"([{"id":1,"effect1":62,"target1":1,"effect2":16,"target2":2,"num2":6}])"}});
    // 62 ranks 6 and 16 ranks 7 in shown order, so the row's sequence 62, 16 has to be turned
    // round. The base class call goes straight to the template's list and shows it in row order.
    CardModel unsorted(1);
    EXPECT_EQ(Effects(unsorted.GetPowers()), (std::vector<int>{16, 62}));
    EXPECT_EQ(Effects(unsorted.JsonCardModel::GetPowers()), (std::vector<int>{62, 16}));
}

// Loading new tables does not alter a card that has already looked up its row; it stays at 6 until
// ResetTpl makes it look again and find 11. A change of awakening needs no such call and is seen
// at the next read.
TEST_F(CardModelTest, PowerListFollowsTheRowAfterAResetAndTheAwakening) {
    Load({{eTplType::CardInfo, R"([{"id":1,"name":"c1","type":1,"subType":11,"faction":101,"quality":1,"ap":2}])"},
          {eTplType::GeneralCard, R"([{"id":1,"effect1":16,"target1":2,"num1":6}])"}});
    CardModel c(1);
    EXPECT_EQ((*c.GetPowers())[0]->NowEffectValue, 6.0f);
    // Another registry: the card keeps its row until it is told to look again.
    Load({{eTplType::CardInfo, R"([{"id":1,"name":"c1","type":1,"subType":11,"faction":101,"quality":1,"ap":2}])"},
          {eTplType::GeneralCard, R"([{"id":1,"effect1":16,"target1":2,"num1":11}])"}});
    EXPECT_EQ((*c.GetPowers())[0]->NowEffectValue, 6.0f);
    c.ResetTpl();
    EXPECT_EQ((*c.GetPowers())[0]->NowEffectValue, 11.0f);
    const auto before = c.GetPowers();
    c.AwakenLv = 1;
    const auto awakened = c.GetPowers();
    // The row has no awakening fields, so the effects are the same, but the list object is a
    // different one. Equal contents must not be taken to mean the same pointer.
    EXPECT_NE(awakened, before);  // another row of the template's table
    EXPECT_EQ(awakened, c.GetPowers());
    c.AwakenLv = 0;
    EXPECT_EQ(Effects(c.GetPowers()), Effects(before));
}

// The steps build on each other, so their order matters. With star 2 the cost is the row's 5, the
// level flag then takes it to 1, and the awakening gives 3 although the star is still 2. In the
// new registry the AP of 4 becomes 2 as a summon card, and the added cost power brings it to 2 + 4
// = 6.
TEST_F(CardModelTest, CostFollowsTheRowsStarLevelAwakeningAndPowersBetweenAsks) {
    Load({{eTplType::CardInfo, R"([{"id":1,"name":"c1","type":1,"subType":11,"faction":101,"quality":1,"ap":2}])"},
          {eTplType::GeneralCard, R"([{"id":1,"effect1":16,"target1":2,"num1":6,"star2":1,"starValue2":5,
                                       "upgrade":1,"upgradeValue":1,"awakening":1,"awakenValue":3}])"}});
    int token = 0;
    BattleActorCtr* side = FakeSide(token);
    bool summonSkill = false;
    auto& h = CardHooks();
    h.LeftHaveSkill = [&](int id) { return summonSkill && id == 1161; };
    // Only effect 11 costs anything here, so the HuaXing power can change the cost only through
    // the summon rule and not through an amount of its own.
    h.EffectCost = [](int effect, const JsonCardModel&, const BattleEffectModel&, BattleActorCtr*) {
        return effect == 11 ? 4 : 0;
    };
    // One card asked again after each change: every answer is the one of a fresh ask.
    CardModel c(1);
    struct Step {
        const char* what;
        std::function<void()> change;
        int cost;
    };
    const std::vector<Step> steps = {
        {"template ap", [] {}, 2},
        {"star 2 takes its cost", [&] { c.Star = 2; }, 5},
        {"the level flag", [&] { c.SetHaveLevel(true); }, 1},
        {"the awakening", [&] { c.SetHaveLevel(false); c.AwakenLv = 1; }, 3},
        {"back to star 1", [&] { c.AwakenLv = 0; c.Star = 1; }, 2},
        {"another registry, looked up again",
         [&] {
             Load({{eTplType::CardInfo, R"([{"id":1,"name":"c1","type":1,"subType":11,"faction":101,"quality":1,"ap":4}])"},
                   {eTplType::GeneralCard, R"([{"id":1,"effect1":16,"target1":2,"num1":6}])"}});
             c.ResetTpl();
         },
         4},
        {"a HuaXing power makes it a summon card", [&] { summonSkill = true; c.AddPower(SelfPower(26), false); }, 2},
        {"an added cost power", [&] { c.AddPower(SelfPower(11), false); }, 6},
        {"the cost power removed", [&] { c.RemovePowerEx(11); }, 2},
        {"the HuaXing power removed", [&] { c.RemovePowerEx(26); }, 4},
    };
    // The first step changes nothing and asks once, so whatever the card keeps after a cost query
    // is already in place when the first real change arrives.
    for (const Step& s : steps) {
        s.change();
        EXPECT_EQ(c.GetUseValueHaveActor(side, false), s.cost) << s.what;
    }
}

// A card asked again and again between writes answers each side as a fresh card given the same writes,
// asking the same hooks in the same order.
TEST_F(CardModelTest, ACostAskedAgainIsAFreshCardsCostAfterEveryWrite) {
    // Only card 1's AP varies, so a jump from 2 to 4 shows that a card really looked at the new
    // tables. Row 20001 with its AP of 7 is the one card 1 uses after SetStatus(2).
    const auto rows = [this](int ap) {
        Load({{eTplType::CardInfo,
               R"([{"id":1,"name":"c1","type":1,"subType":11,"faction":101,"quality":1,"ap":)" + std::to_string(ap) +
                   R"(},{"id":8,"name":"c8","type":1,"subType":11,"faction":101,"quality":1,"ap":1},
                     {"id":20001,"name":"c1b","type":1,"subType":11,"faction":101,"quality":1,"ap":7}])"},
              {eTplType::GeneralCard, R"([{"id":1,"effect1":16,"target1":2,"num1":6,"star2":1,"starValue2":5,
                                           "upgrade":1,"upgradeValue":1,"awakening":1,"awakenValue":3},
                                          {"id":8,"effect1":59,"target1":2,"effect2":17,"target2":2,"num2":4},
                                          {"id":20001,"effect1":16,"target1":2,"num1":8}])"}});
    };
    rows(2);
    int token = 0;
    BattleActorCtr* side = FakeSide(token);
    struct Side {
        bool mp, buff34, nextNoUse;
        int lan;
    };
    Side st{};
    bool summonSkill = false;
    std::vector<std::string> asked;
    TplHooks().IsMpSide = [&](const BattleActorCtr* s) { return st.mp && s; };
    auto& h = CardHooks();
    h.HaveBuff = [&](BattleActorCtr* s, int type) { return st.buff34 && s && type == 34; };
    // Both questions to the side are logged as well as the effect costs and skills, so the
    // comparison covers the order across different hooks and not only the amounts.
    h.NextNoUse = [&](BattleActorCtr*) {
        asked.push_back("next");
        return st.nextNoUse;
    };
    h.GetLan = [&](BattleActorCtr*) {
        asked.push_back("lan");
        return st.lan;
    };
    RecordSkillAndEffectCost(asked, summonSkill);
    // A plain side, an Mp side, one with buff 34, one whose next card is free, and one that
    // combines Mp and buff 34 with a GetLan answer of 9, which is enough for effect 34 where the
    // others have 0.
    const Side sides[] = {{false, false, false, 0}, {true, false, false, 0}, {false, true, false, 0},
                          {false, false, true, 0}, {true, true, false, 9}};
    // Per side the plain query's cost, then the query's with the side's answers read before; and the
    // hooks each asked.
    struct Answers {
        std::vector<int> costs;
        std::vector<std::string> hooks;
    };
    // Collects eleven costs, two for each of the five sides and one without a side. The bar after
    // each query keeps its hook calls apart, so a question that moves from one query to the next
    // makes a difference even when the overall sequence is the same.
    const auto ask = [&](const CardModel& c) {
        Answers out;
        asked.clear();
        for (const Side& s : sides) {
            st = s;
            out.costs.push_back(c.GetUseValueHaveActor(side, false));
            asked.push_back("|");
            out.costs.push_back(c.GetUseValueFor(side, CardModel::SideCostOf(side)));
            asked.push_back("|");
        }
        out.costs.push_back(c.GetUseValueHaveActor(nullptr, false));
        out.hooks = asked;
        return out;
    };
    struct Write {
        const char* what;
        std::function<void(CardModel&)> write;
        // Set to false for writes that also change the tables or the skill. Those are already in
        // force when the comparison card is made, so repeating them for it would be pointless.
        bool card = true;  // a write of the card alone, given to a fresh card too
    };
    // Applied in this order to one card, each on top of the earlier ones. Several entries undo the
    // one before, because a kept answer can be wrong after a value returns just as after it
    // changes.
    const std::vector<Write> writes = {
        {"nothing", [](CardModel&) {}},
        {"star 2", [](CardModel& c) { c.Star = 2; }},
        {"the level flag", [](CardModel& c) { c.SetHaveLevel(true); }},
        {"the awakening", [](CardModel& c) { c.SetHaveLevel(false); c.AwakenLv = 1; }},
        {"star 1 again, the list read between", [](CardModel& c) { c.AwakenLv = 0; c.Star = 1; c.GetPowers(); }},
        {"more cost", [](CardModel& c) { c.OpExtraUse(2); }},
        {"the NoUse mark", [](CardModel& c) { c.OpBattlingSpeicalEffect(F::NoUse, false); }},
        {"the NoUse mark cleared", [](CardModel& c) { c.OpBattlingSpeicalEffect(F::NoUse, true); }},
        {"the resolution order", [](CardModel& c) { c.DealCardFont1(); }},
        {"a HuaXing power", [](CardModel& c) { c.AddPower(SelfPower(26), false); }},
        {"the summon skill", [&](CardModel&) { summonSkill = true; }, false},
        {"the HuaXing power removed", [](CardModel& c) { c.RemovePowerEx(26); }},
        {"a cost power", [](CardModel& c) { c.AddPower(SelfPower(11), false); }},
        {"the cost power removed", [](CardModel& c) { c.RemovePowerEx(11); }},
        {"an own-cost power", [](CardModel& c) { c.AddPower(SelfPower(34), false); }},
        {"the own-cost power removed", [](CardModel& c) { c.RemovePowerEx(34); }},
        {"the template's powers removed", [](CardModel& c) { c.RemovePowers(); }},
        {"the removal undone", [](CardModel& c) { c.isRemovePower = false; }},
        {"the alternate form's rows", [](CardModel& c) { c.SetStatus(2); }},
        {"the first form's rows", [](CardModel& c) { c.SetStatus(0); }},
        {"another registry, looked up again", [&](CardModel& c) { rows(4); c.ResetTpl(); }, false},
        {"another card's rows", [](CardModel& c) { c.Tid = 8; c.ResetTpl(); }},
    };
    for (const int id : {1, 8}) {
        // The previous id ended with the tables at AP 4 and the summon skill on, so both are put
        // back before the next card starts.
        rows(2);
        summonSkill = false;
        CardModel warm(id);
        std::vector<size_t> done;
        for (size_t i = 0; i < writes.size(); ++i) {
            writes[i].write(warm);
            // The first round may have to rebuild after the write, and the second should find
            // everything kept. Comparing both catches a stale value as well as one that is rebuilt
            // correctly but stored wrongly.
            const Answers first = ask(warm);
            const Answers again = ask(warm);
            // A fresh card given every write of the card so far (the registry and skill as they are now):
            // its first answers cost the same; asked again, once both lists are built, it asks the same
            // hooks (a first ask may build the list, which asks what the card's history needs).
            CardModel fresh(id);
            // Replays the writes from the start up to and including the current one, so the new
            // card reaches the same state without having been read in between.
            for (size_t j = 0; j <= i; ++j)
                if (writes[j].card) writes[j].write(fresh);
            const Answers freshFirst = ask(fresh);
            const Answers freshAgain = ask(fresh);
            EXPECT_EQ(first.costs, freshFirst.costs) << id << " " << writes[i].what;
            EXPECT_EQ(again.costs, freshFirst.costs) << id << " " << writes[i].what;
            EXPECT_EQ(again.hooks, freshAgain.hooks) << id << " " << writes[i].what;
        }
    }
}

// Copies of one card share what the cost reads of their rows, only while a copy has those very rows
// and the same star, level and awakening: each answer is the one of a card that shares nothing.
TEST_F(CardModelTest, CopiesShareTheirRowCostOnlyForTheSameRowsAndInputs) {
    const auto rows = [this](int ap) {
        Load({{eTplType::CardInfo,
               R"([{"id":1,"name":"c1","type":1,"subType":11,"faction":101,"quality":1,"ap":)" + std::to_string(ap) +
                   R"(},{"id":20001,"name":"c1b","type":1,"subType":11,"faction":101,"quality":1,"ap":7}])"},
              {eTplType::GeneralCard, R"([{"id":1,"effect1":16,"target1":2,"num1":6,"star2":1,"starValue2":5,
                                           "upgrade":1,"upgradeValue":1,"awakening":1,"awakenValue":3},
                                          {"id":20001,"effect1":16,"target1":2,"num1":8}])"}});
    };
    rows(2);
    int token = 0;
    BattleActorCtr* side = FakeSide(token);
    struct Case {
        const char* what;
        std::function<void()> before;  // before the second copy is made
        std::function<void(CardModel&)> change;
        int cost;
    };
    // The expected costs come from different columns of the rows: 5 from star 2, 1 from the level
    // flag, 3 from the awakening, 7 from row 20001 and 4 from the reloaded row. All differ from
    // the first copy's 2, so wrongly sharing that value would be seen.
    const Case cases[] = {
        {"the same rows and inputs", nullptr, nullptr, 2},
        {"star 2", nullptr, [](CardModel& c) { c.Star = 2; }, 5},
        {"the level flag", nullptr, [](CardModel& c) { c.SetHaveLevel(true); }, 1},
        {"the awakening", nullptr, [](CardModel& c) { c.AwakenLv = 1; }, 3},
        {"the alternate form's rows", nullptr, [](CardModel& c) { c.SetStatus(2); }, 7},
        {"the rows of another registry", [&] { rows(4); }, nullptr, 4},
    };
    for (const Case& k : cases) {
        rows(2);
        CardModel source(1);
        CardModel first(source);
        // This read has to come first, since it is what leaves something for the second copy to
        // share. It is an ASSERT because the rest of the case means nothing without it.
        ASSERT_EQ(first.GetUseValueHaveActor(side, false), 2) << k.what;
        if (k.before) k.before();
        CardModel second(source);
        // Constructed from the id and not copied from source, so it has no connection to the other
        // two. It confirms the expected number independently of any sharing.
        CardModel alone(1);
        if (k.change) {
            k.change(second);
            k.change(alone);
        }
        EXPECT_EQ(alone.GetUseValueHaveActor(side, false), k.cost) << k.what;
        EXPECT_EQ(second.GetUseValueHaveActor(side, false), k.cost) << k.what;
        EXPECT_EQ(first.GetUseValueHaveActor(side, false), 2) << k.what;  // the first copy keeps its rows
    }
}

// The cost reads the card's list twice. A hook asked between the two reads may change the card: the
// second read sees the change (here the summon skill's hook adds a cost power to a HuaXing card).
TEST_F(CardModelTest, TheCostsSecondListReadSeesWhatAHookChangedSinceTheFirst) {
    // The extra cost has to come from the second read. The first query, without the special hook,
    // costs 2. Then the skill question adds a power 11 to the card in the middle of the next
    // query, and the result is 2 + 4 = 6.
    int token = 0;
    BattleActorCtr* side = FakeSide(token);
    auto& h = CardHooks();
    h.EffectCost = [](int effect, const JsonCardModel&, const BattleEffectModel&, BattleActorCtr*) {
        return effect == 11 ? 4 : 0;
    };
    struct Case {
        const char* what;
        bool huaXing;
        int cost;
    };
    const Case cases[] = {
        {"a HuaXing card asks the skill between the reads", true, 2 + 4},
        {"a plain card asks no hook between them", false, 2},
    };
    for (const Case& k : cases) {
        CardModel c(1);  // AP 2
        if (k.huaXing) c.AddPower(SelfPower(26), false);
        // Makes the card build and keep its list beforehand. The next query then starts from a
        // kept list, which is the situation in which a stale second read could go unnoticed.
        EXPECT_EQ(c.GetUseValueHaveActor(side, false), 2) << k.what;
        int asks = 0;
        h.LeftHaveSkill = [&](int id) {
            // The counter limits the addition to the first question, so the card gains just one
            // cost power. The hook returns false, which keeps the summon rule itself out of the
            // result.
            if (id == 1161 && asks++ == 0) c.AddPower(SelfPower(11), false);
            return false;
        };
        EXPECT_EQ(c.GetUseValueHaveActor(side, false), k.cost) << k.what;
        EXPECT_EQ(asks, k.huaXing ? 1 : 0) << k.what;
        // The hook refers to c and asks, which end with this pass of the loop, so it is replaced
        // before they go.
        h.LeftHaveSkill = [](int) { return false; };
    }
}

// A template list shared as it is stays the card's list in the resolution order only while its ranks
// never rise in that order too; else the card gets its own list, sorted.
TEST_F(CardModelTest, TheResolutionOrderKeepsASharedTemplateListOnlyWhileItIsInThatOrder) {
    Load({{eTplType::CardInfo, R"([{"id":1,"name":"c1","type":1,"subType":11,"faction":101,"quality":1,"ap":2},
                                  {"id":2,"name":"c2","type":1,"subType":11,"faction":101,"quality":1,"ap":1}])"},
          {eTplType::GeneralCard, R"([{"id":1,"effect1":16,"target1":2,"num1":6,"effect2":27,"target2":1},
                                      {"id":2,"effect1":27,"target1":1,"effect2":25,"target2":1}])"}});
    // In card 1 the ranks fall from 7 to 5 when resolving, so the template's list can stay. In
    // card 2 both powers rank 7 when shown, but 27 ranks 5 and 25 ranks 6 when resolving, so they
    // have to change places and the card needs a list of its own.
    struct Case {
        const char* what;
        int id;
        std::function<void(CardModel&)> before;
        std::vector<int> resolved;
        bool template_;
    };
    const Case cases[] = {
        {"ranks 7, 5 in both orders", 1, nullptr, {16, 27}, true},
        {"ranks 5, 6 once resolved", 2, nullptr, {25, 27}, false},
        {"a power added after a shared read", 1, [](CardModel& c) { c.AddPower(Power(25), false); }, {16, 25, 27}, false},
    };
    for (const Case& k : cases) {
        CardModel c(k.id);
        const auto own = c.JsonCardModel::GetPowers();
        // Before DealCardFont1 each of these cards reads the template's list itself, so the checks
        // below start from a shared list and not from one the card already owned.
        EXPECT_EQ(c.GetPowers(), own) << k.what;
        if (k.before) {
            k.before(c);
            EXPECT_NE(c.GetPowers(), own) << k.what;
        }
        c.DealCardFont1();
        const auto resolved = c.GetPowers();
        EXPECT_EQ(Effects(resolved), k.resolved) << k.what;
        EXPECT_EQ(resolved == own, k.template_) << k.what;
        // A later change gets the card a list of its own, in the resolution order.
        c.AddPower(Power(40), false);
        std::vector<int> more = k.resolved;
        more.push_back(40);  // rank 4, after every other
        EXPECT_EQ(Effects(c.GetPowers()), more) << k.what;
    }
}

// Copies of a card take the first copy's reading of a template list: each copy's list, in the shown and
// in the resolution order, is the one of a card that shares nothing, the template's own just as often.
TEST_F(CardModelTest, CopiesReadingATemplateListOnceBuildWhatALoneCardBuilds) {
    Load({{eTplType::CardInfo, R"([{"id":1,"name":"c1","type":1,"subType":11,"faction":101,"quality":1,"ap":2},
                                  {"id":2,"name":"c2","type":1,"subType":11,"faction":101,"quality":1,"ap":1},
                                  {"id":3,"name":"c3","type":1,"subType":11,"faction":101,"quality":1,"ap":1},
                                  {"id":4,"name":"c4","type":1,"subType":11,"faction":101,"quality":1,"ap":1}])"},
          {eTplType::GeneralCard, R"([{"id":1,"effect1":16,"target1":2,"num1":6,"effect2":7,"target2":1},
                                      {"id":2,"effect1":27,"target1":1,"effect2":25,"target2":1},
                                      {"id":3,"effect1":62,"target1":1,"effect2":16,"target2":2,"num2":6},
                                      {"id":4,"effect1":59,"target1":2,"effect2":17,"target2":2,"num2":4}])"}});
    struct Case {
        const char* what;
        int id;
    };
    const Case cases[] = {
        {"in order both ways", 1}, {"in the shown order only", 2}, {"out of the shown order", 3}, {"with a 59 power", 4}};
    // Returns the effect numbers together with whether the list is the template's own object, so a
    // copy that builds an equal but needless list fails just like one with the wrong order.
    const auto read = [](CardModel& card, bool resolved) {
        if (resolved) card.DealCardFont1();
        const auto list = card.GetPowers();
        return std::make_pair(Effects(list), list == card.JsonCardModel::GetPowers());
    };
    const auto alone = [&read](int id, bool resolved) {
        CardModel card(id);
        return read(card, resolved);
    };
    for (const Case& k : cases) {
        // The source is const and is not read itself, so the first lookup is done by the copy
        // called first and not by the card they all come from.
        const CardModel source(k.id);
        // The first copy reads in one order and the two after it in both. A result kept from the
        // first must not be applied to a copy that asks for the other order, whichever came first.
        for (const bool firstResolved : {false, true}) {
            CardModel first(source);
            EXPECT_EQ(read(first, firstResolved), alone(k.id, firstResolved)) << k.what;
            for (const bool resolved : {false, true}) {
                CardModel next(source);
                EXPECT_EQ(read(next, resolved), alone(k.id, resolved)) << k.what << " " << resolved;
            }
        }
    }
}

// A copy does not take over its source's rows as they are; it looks them up at its own first use.
// The effect value tells which row was found: 6 for the first form, 8 for row 20001 and 11 for the
// reloaded tables.
TEST_F(CardModelTest, CopiesLookUpTheRowsOfTheRegistryAndRowIdTheyHaveAtFirstUse) {
    Load({{eTplType::CardInfo, R"([{"id":1,"name":"c1","type":1,"subType":11,"faction":101,"quality":1,"ap":2},
                                   {"id":20001,"name":"c1b","type":1,"subType":11,"faction":101,"quality":1,"ap":3}])"},
          {eTplType::GeneralCard, R"([{"id":1,"effect1":16,"target1":2,"num1":6},
                                      {"id":20001,"effect1":16,"target1":2,"num1":8}])"}});
    CardModel source(1);
    CardModel first(source);
    EXPECT_EQ((*first.GetPowers())[0]->NowEffectValue, 6.0f);
    EXPECT_EQ(first.GetName(), "c1");
    CardModel second(source);  // takes the rows the first copy looked up
    EXPECT_EQ((*second.GetPowers())[0]->NowEffectValue, 6.0f);
    // The alternate form is another row id.
    source.SetStatus(2);
    CardModel alternate(source);
    EXPECT_EQ((*alternate.GetPowers())[0]->NowEffectValue, 8.0f);
    EXPECT_EQ(alternate.GetName(), "c1b");
    source.SetStatus(0);
    CardModel back(source);
    EXPECT_EQ((*back.GetPowers())[0]->NowEffectValue, 6.0f);
    // A copy made before the registry is loaded again looks up at its first use, in the new registry.
    CardModel early(source);
    Load({{eTplType::CardInfo, R"([{"id":1,"name":"c1 new","type":1,"subType":11,"faction":101,"quality":1,"ap":2}])"},
          {eTplType::GeneralCard, R"([{"id":1,"effect1":16,"target1":2,"num1":11}])"}});
    EXPECT_EQ((*early.GetPowers())[0]->NowEffectValue, 11.0f);
    EXPECT_EQ(early.GetName(), "c1 new");
    // The source of this copy still holds the old row and goes on showing 6. The copy finds 11 all
    // the same, so a source's rows are not passed on once the tables have been loaded again.
    CardModel late(first);
    EXPECT_EQ((*late.GetPowers())[0]->NowEffectValue, 11.0f);
    EXPECT_EQ((*first.GetPowers())[0]->NowEffectValue, 6.0f);  // a card keeps the rows it has
}

// A copy may start with its source's finished list, but only if building it anew would give the
// same result. The row's star 2 changes the value of 16 from 3 to 5, and the reload changes it to
// 7, so a list taken over wrongly shows in the damage.
TEST_F(CardModelTest, ACopyTakesTheSourcesListOnlyWhileItIsTheOneItWouldBuild) {
    Load({{eTplType::CardInfo, R"([{"id":12,"name":"c12","type":1,"subType":11,"faction":101,"quality":1,"ap":1}])"},
          {eTplType::GeneralCard, R"([{"id":12,"effect1":25,"target1":1,"effect2":16,"target2":2,"num2":3,
                                       "star2":7,"starValue2":5}])"}});
    CardModel source(12);
    source.OpSpecialPower(K::XuWu);
    const auto built = source.GetPowers();
    EXPECT_EQ(Effects(built), (std::vector<int>{25, 16, 51}));
    // Compares pointers, so the copy has to reuse the list and not merely build an equal one.
    EXPECT_EQ(CardModel(source).GetPowers(), built);  // nothing differs: the same list
    // The star is set between the copying and the first read. The decision to reuse the source's
    // list must therefore wait for that read, or the damage would still be 3.
    CardModel upgraded(source);  // set up before its first build, as a spawned card is
    upgraded.Star = 2;
    EXPECT_EQ((*upgraded.GetPowers())[1]->NowEffectValue, 5.0f);
    struct Case {
        const char* what;
        std::function<void(CardModel&)> change;  // on the source, its list not built again
        std::vector<int> effects;
        float damage;
    };
    // The removal flag and the resolution order belong to the battle state that a copy does not
    // take over. After either, the source's own list is wrong for the copy, which must show the
    // template's powers in shown order: 25, 16, 51.
    const std::vector<Case> cases = {
        {"an added power", [](CardModel& s) { s.AddPower(Power(3), false); }, {25, 16, 3, 51}, 3.0f},
        {"a star", [](CardModel& s) { s.Star = 2; }, {25, 16, 51}, 5.0f},
        // A copy does not carry the flag over: its list has the template's powers again.
        {"the removal flag", [](CardModel& s) { s.RemovePowers(); s.GetPowers(); }, {25, 16, 51}, 3.0f},
        {"the resolution order", [](CardModel& s) { s.DealCardFont1(); s.GetPowers(); }, {25, 16, 51}, 3.0f},
        {"the registry",
         [this](CardModel&) {
             Load({{eTplType::CardInfo, R"([{"id":12,"name":"c12","type":1,"subType":11,"faction":101,"quality":1,"ap":1}])"},
                   {eTplType::GeneralCard, R"([{"id":12,"effect1":25,"target1":1,"effect2":16,"target2":2,"num2":7}])"}});
         },
         {25, 16, 51},
         7.0f},
    };
    for (const Case& k : cases) {
        // A separate copy per case keeps the changes apart. The registry case has to stay last,
        // because cards made after it look up the reloaded row.
        CardModel s(source);
        s.GetPowers();
        k.change(s);
        CardModel copy(s);
        const auto list = copy.GetPowers();
        EXPECT_EQ(Effects(list), k.effects) << k.what;
        float damage = 0.0f;
        // The position of 16 can differ between cases, so its value is found by effect number and
        // not by index.
        for (const auto& r : *list)
            if (r->EffectType == 16) damage = r->NowEffectValue;
        EXPECT_EQ(damage, k.damage) << k.what;
    }
    // A copy made before the registry is loaded again builds from the new rows.
    CardModel s(source);
    s.GetPowers();
    CardModel early(s);
    Load({{eTplType::CardInfo, R"([{"id":12,"name":"c12","type":1,"subType":11,"faction":101,"quality":1,"ap":1}])"},
          {eTplType::GeneralCard, R"([{"id":12,"effect1":25,"target1":1,"effect2":16,"target2":2,"num2":9}])"}});
    EXPECT_EQ((*early.GetPowers())[1]->NowEffectValue, 9.0f);
}

// The general rows are looked up first and are the same in both loads, so only the five-element
// row can differ. Its value of 8 shows that it is read when the list is built, not when the card
// is copied and not from the source's list, where it was 3.
TEST_F(CardModelTest, ACopysFirstBuildReadsTheFiveElementRowsOfTheRegistryThen) {
    CardModel source(1);
    source.OpWuXingPower(101);
    EXPECT_EQ(Effects(source.GetPowers()), (std::vector<int>{16, 7, 5}));
    CardModel copy(source);
    ASSERT_NE(copy.GenPtr(), nullptr);  // its rows looked up before the registry is loaded again
    Load({{eTplType::CardInfo, R"([{"id":1,"name":"c1","type":1,"subType":11,"faction":101,"quality":1,"ap":2}])"},
          {eTplType::GeneralCard, R"([{"id":1,"effect1":16,"target1":2,"num1":6,"effect2":7,"target2":1,"num2":5}])"},
          {eTplType::Extra_Effetc, R"([{"id":101,"cardId":1,"level":1,"effect1":5,"target1":1,"num1":8}])"}});
    const auto list = copy.GetPowers();
    ASSERT_EQ(Effects(list), (std::vector<int>{16, 7, 5}));
    EXPECT_EQ((*list)[2]->NowEffectValue, 8.0f);
}

TEST_F(CardModelTest, HaveBattleEffectFollowsTheListBetweenAsks) {
    Load({{eTplType::CardInfo, R"([{"id":1,"name":"c1","type":1,"subType":11,"faction":101,"quality":1,"ap":2}])"},
          {eTplType::GeneralCard, R"([{"id":1,"effect1":16,"target1":2,"num1":6,"effect2":7,"target2":1,"num2":5,
                                       "star2":2,"starValue2":17}])"}});
    CardModel c(1);
    // Follows the same star change without any additions, which shows that HaveBattleEffect on an
    // owned card answers from the template's list and ignores what the run card gained.
    JsonCardModel owned(1, 1, 0);  // the template's list only
    struct Step {
        const char* what;
        std::function<void()> change;
        std::vector<int> present, absent;
    };
    // The steps add up on one card. Effects 200 and 201 lie beyond the numbers the card keeps
    // ready answers for and must still be found or refused correctly. At star 2 the row turns 16
    // into 17, so one number has to disappear as the other appears.
    const std::vector<Step> steps = {
        {"template", [] {}, {16, 7}, {3, 17, 51, 200}},
        {"an added power", [&] { c.AddPower(Power(3), false); }, {16, 7, 3}, {17}},
        {"a number past the kept ones", [&] { c.AddPower(Power(200), false); }, {3, 200}, {201}},
        {"a keyword", [&] { c.OpSpecialPower(K::XuWu); }, {51, 200}, {}},
        {"powers removed", [&] { c.RemovePowerEx(3); c.RemovePowerEx(200); }, {16, 51}, {3, 200}},
        {"star 2 changes the damage kind", [&] { c.Star = 2; owned.Star = 2; }, {17, 51}, {16}},
        {"the template's powers removed", [&] { c.RemovePowers(); }, {51}, {17, 7}},
    };
    for (const Step& s : steps) {
        s.change();
        for (int e : s.present) EXPECT_TRUE(c.HaveBattleEffect(e)) << s.what << ": " << e;
        for (int e : s.absent) EXPECT_FALSE(c.HaveBattleEffect(e)) << s.what << ": " << e;
    }
    // The last step removed the template's powers from c only. The owned card still has 17 at star
    // 2, and setting the star back to 1 brings 16 in its place.
    EXPECT_TRUE(owned.HaveBattleEffect(17));
    EXPECT_FALSE(owned.HaveBattleEffect(16));
    owned.Star = 1;
    EXPECT_TRUE(owned.HaveBattleEffect(16));
    EXPECT_FALSE(owned.HaveBattleEffect(17));
}

// Each record's effect number, value and variable, to compare lists built by different cards.
std::vector<std::string> Shape(const std::shared_ptr<const BattleEffectList>& list) {
    // The actor is not part of the string, so two lists that differ only in their target look
    // equal here. A test that depends on the target has to add it itself.
    std::vector<std::string> out;
    for (const auto& r : *list)
        out.push_back(std::to_string(r->EffectType) + ":" + std::to_string(r->NowEffectValue) + ":" +
                      std::to_string(r->VariValue));
    return out;
}

// Each case needs a row in which its write makes a visible difference. Card 2 has upgrade, star
// and awakening values, card 1 has the five-element row, and card 3 holds 27 and 25, which change
// places in resolution order.
TEST_F(CardModelTest, AWarmListFollowsEveryWriterOfTheCardAsAFreshCardBuildsIt) {
    Load({{eTplType::CardInfo, R"([{"id":1,"name":"c1","type":1,"subType":11,"faction":101,"quality":1,"ap":2},
                                   {"id":2,"name":"c2","type":1,"subType":11,"faction":101,"quality":1,"ap":1},
                                   {"id":3,"name":"c3","type":1,"subType":11,"faction":101,"quality":1,"ap":1},
                                   {"id":20002,"name":"c2b","type":1,"subType":11,"faction":101,"quality":1,"ap":1}])"},
          {eTplType::GeneralCard, R"([{"id":1,"effect1":16,"target1":2,"num1":6},
                                      {"id":2,"effect1":16,"target1":2,"num1":6,"upgrade":4,"upgradeValue":10,
                                       "star2":3,"starValue2":9,"awakening":4,"awakenValue":12},
                                      {"id":3,"effect1":27,"target1":1,"effect2":25,"target2":1},
                                      {"id":20002,"effect1":16,"target1":2,"num1":4}])"},
          {eTplType::Extra_Effetc, R"([{"id":101,"cardId":1,"level":1,"effect1":5,"target1":1,"num1":3}])"}});
    struct Case {
        const char* what;
        int id;
        std::function<void(CardModel&)> before;  // before the first read
        std::function<void(CardModel&)> write;
    };
    // These are handed over by pointer in the cases below, so they are declared outside the
    // lambdas and live through the whole loop.
    const std::vector<eCardSpecialPower> keywords{K::XuWu, K::XiXue};
    const std::vector<CardExtraBuff> buffs{{301, 2, A::Other}};
    const Case cases[] = {
        {"the level flag", 2, nullptr, [](CardModel& c) { c.SetHaveLevel(true); }},
        {"the level flag cleared", 2, [](CardModel& c) { c.SetHaveLevel(true); },
         [](CardModel& c) { c.SetHaveLevel(false); }},
        {"an upgrade", 2, nullptr, [](CardModel& c) { c.UpgradeLevel(); }},
        {"a keyword", 2, nullptr, [](CardModel& c) { c.OpSpecialPower(K::XuWu); }},
        {"keywords", 2, nullptr, [&](CardModel& c) { c.OpSpecialPowers(&keywords); }},
        {"an extra buff", 2, nullptr, [](CardModel& c) { c.OpSpecialPower(10, 1, A::Self); }},
        {"an extra buff record", 2, nullptr, [](CardModel& c) { c.OpSpecialPower(CardExtraBuff{302, 1, A::Self}); }},
        {"extra buffs", 2, nullptr, [&](CardModel& c) { c.OpSpecialPowers(&buffs); }},
        {"a five-element level", 1, nullptr, [](CardModel& c) { c.OpWuXingPower(101); }},
        {"an added power", 2, nullptr, [](CardModel& c) { c.AddPower(Power(3), false); }},
        {"a removed power", 2, [](CardModel& c) { c.AddPower(Power(3), false); },
         [](CardModel& c) { c.RemovePowerEx(3); }},
        {"the resolution order", 3, nullptr, [](CardModel& c) { c.DealCardFont1(); }},
        {"the template's powers removed", 2, nullptr, [](CardModel& c) { c.RemovePowers(); }},
        {"the removal undone", 2, [](CardModel& c) { c.RemovePowers(); },
         [](CardModel& c) { c.isRemovePower = false; }},
        {"the star", 2, nullptr, [](CardModel& c) { c.Star = 2; }},
        {"the awakening", 2, nullptr, [](CardModel& c) { c.AwakenLv = 1; }},
        {"the alternate form's rows (same id)", 2, nullptr, [](CardModel& c) { c.SetStatus(2); }},
        {"the rows looked up again", 2, nullptr, [](CardModel& c) {
             c.Tid = 3;
             c.ResetTpl();
         }},
    };
    for (const Case& k : cases) {
        CardModel warm(k.id), fresh(k.id);
        if (k.before) {
            k.before(warm);
            k.before(fresh);
        }
        // Only the warm card is read before the write. The other gets the same write before its
        // first read, so it cannot hold anything out of date.
        const auto first = warm.GetPowers();
        EXPECT_EQ(warm.GetPowers(), first) << k.what;  // read again from the kept list
        k.write(warm);
        k.write(fresh);
        const auto expected = Shape(fresh.GetPowers());
        // Guards the test itself: if a write left the list as it was, a card that ignored the
        // write would pass unnoticed.
        EXPECT_NE(Shape(first), expected) << k.what;  // the write changes the list
        EXPECT_EQ(Shape(warm.GetPowers()), expected) << k.what;
        // Read a second time because the first read after a write may build the list, and what it
        // then keeps must be right too.
        EXPECT_EQ(Shape(warm.GetPowers()), expected) << k.what;
    }
}

// The run card's kept list holds the keyword's 51, which an owned card does not have. Copying only
// the owned part must not bring that list along, or plain would show powers it cannot have.
TEST_F(CardModelTest, APlainCopyOfAWarmRunCardReadsTheTemplatesList) {
    Load({{eTplType::CardInfo, R"([{"id":2,"name":"c2","type":1,"subType":11,"faction":101,"quality":1,"ap":1}])"},
          {eTplType::GeneralCard, R"([{"id":2,"effect1":16,"target1":2,"num1":6}])"}});
    CardModel c(2);
    c.OpSpecialPower(K::XuWu);
    const auto own = c.GetPowers();
    EXPECT_EQ(c.PowersRef(), own);  // the kept list
    const auto tpl = Shape(c.JsonCardModel::GetPowers());
    ASSERT_NE(Shape(own), tpl);
    JsonCardModel plain = c;
    EXPECT_EQ(Shape(plain.PowersRef()), tpl);
    EXPECT_EQ(Shape(plain.GetPowers()), tpl);
    // Assigning to an existing card is a separate path from constructing one, and this one has
    // already read its list, so both are checked.
    plain = c;
    EXPECT_EQ(Shape(plain.PowersRef()), tpl);
}

TEST_F(CardModelTest, CopiesReadTheListAndEffectsALoneCardReadsForEveryRowAndInput) {
    // Star 2 raises the damage, the level flag turns it on the own side, awakening 1 changes its number.
    const auto rows = [this](float damage) {
        Load({{eTplType::CardInfo, R"([{"id":1,"name":"c1","type":1,"subType":11,"faction":101,"quality":1,"ap":2}])"},
              {eTplType::GeneralCard, R"([{"id":1,"effect1":16,"target1":2,"num1":)" + std::to_string(damage) +
                                          R"(,"effect2":7,"target2":1,"num2":5,"star2":4,"starValue2":17,
                                          "upgrade":18,"upgradeValue":1,"awakening":2,"awakenValue":9}])"}});
    };
    rows(6.0f);
    struct Input {
        int star;
        int awakenLv;
        bool level;
    };
    // Repeats and returns, and a star and an awakening out of range.
    const Input inputs[] = {{1, 0, false}, {2, 0, false}, {1, 1, false}, {1, 0, true}, {2, 1, true},
                            {1, 0, false}, {6, 0, false}, {1, 5, false}, {2, 0, false}, {1, 0, true}};
    // All three inputs are written each time, so the result does not depend on what the card held
    // before.
    const auto set = [](CardModel& c, const Input& in) {
        c.Star = in.star;
        c.AwakenLv = in.awakenLv;
        c.SetHaveLevel(in.level);
    };
    // Adds the target of each power, since the level flag changes only that in this row and the
    // Shape strings would not show it. Presence is asked for 7, 9 and 16 because the awakening
    // turns one number into another.
    const auto reading = [](const CardModel& c) {
        std::vector<std::string> out = Shape(c.GetPowers());
        for (const auto& r : *c.GetPowers()) out.push_back("actor:" + std::to_string(static_cast<int>(r->OpActor)));
        for (int e : {7, 9, 16}) out.push_back(std::to_string(e) + (c.HaveBattleEffect(e) ? ":has" : ":no"));
        out.push_back(c.HaveDamage() ? "damage" : "no damage");
        return out;
    };
    const auto alone = [&](const Input& in) {
        CardModel c(1);
        set(c, in);
        return reading(c);
    };
    CardModel source(1);
    // Held by pointer so that the cards themselves stay in place while the vector grows. They are
    // read again later with whatever they have kept since their first read.
    std::vector<std::unique_ptr<CardModel>> copies;
    for (const Input& in : inputs) {
        auto c = std::make_unique<CardModel>(source);
        set(*c, in);
        EXPECT_EQ(reading(*c), alone(in)) << in.star << " " << in.awakenLv << " " << in.level;
        copies.push_back(std::move(c));
    }
    // A copy changed after its first read, and the earlier copies read again.
    set(*copies[0], inputs[4]);
    EXPECT_EQ(reading(*copies[0]), alone(inputs[4]));
    set(*copies[0], inputs[0]);
    // The first copy has been changed and set back by now, so each copy should again match its own
    // entry in inputs. Reading them after all the others shows that later copies did not disturb
    // what earlier ones keep.
    for (size_t i = 0; i < copies.size(); ++i) EXPECT_EQ(reading(*copies[i]), alone(inputs[i])) << i;
    // After the rows are loaded again, a new copy reads the new row and an old one keeps the row it has.
    const auto before = alone(inputs[0]);
    rows(8.0f);
    CardModel fresh(source);
    set(fresh, inputs[0]);
    EXPECT_EQ(reading(fresh), alone(inputs[0]));
    // The damage went from 6 to 8, so the two readings must differ; otherwise the checks around it
    // could not tell the old row from the new one.
    EXPECT_NE(reading(fresh), before);
    EXPECT_EQ(reading(*copies[0]), before);
    CardModel late(*copies[0]);  // a copy of a card that keeps the old row still looks up the new one
    set(late, inputs[0]);
    EXPECT_EQ(reading(late), alone(inputs[0]));
}

// A copy whose first read finds its rows, template list and that list's walk in the lookups it shares
// with an earlier copy reads, asks and keeps what a card sharing nothing does, then and after each change.
TEST_F(CardModelTest, ACopysFirstReadFromTheSharedLookupsIsALoneCardsRead) {
    // The cards have different types, 2 for card 3 and 3 for row 20002, so the name and type in a
    // reading show which row was found even where the powers look alike.
    const auto rows = [this](int damage) {
        Load({{eTplType::CardInfo, R"([{"id":2,"name":"c2","type":1,"subType":11,"faction":101,"quality":1,"ap":1},
                                       {"id":3,"name":"c3","type":2,"subType":11,"faction":101,"quality":1,"ap":1},
                                       {"id":4,"name":"c4","type":1,"subType":11,"faction":101,"quality":1,"ap":1},
                                       {"id":8,"name":"c8","type":1,"subType":11,"faction":101,"quality":1,"ap":1},
                                       {"id":10,"name":"c10","type":1,"subType":11,"faction":101,"quality":1,"ap":1},
                                       {"id":20002,"name":"c2b","type":3,"subType":11,"faction":101,"quality":1,"ap":1}])"},
              {eTplType::GeneralCard, R"([{"id":2,"effect1":16,"target1":2,"num1":)" + std::to_string(damage) +
                                          R"(,"effect2":7,"target2":1,"num2":5,"upgrade":4,"upgradeValue":10,
                                           "star2":3,"starValue2":9,"awakening":4,"awakenValue":12},
                                          {"id":3,"effect1":27,"target1":1,"effect2":25,"target2":1},
                                          {"id":4,"effect1":62,"target1":1,"effect2":16,"target2":2,"num2":6},
                                          {"id":8,"effect1":59,"target1":2,"effect2":17,"target2":2,"num2":4},
                                          {"id":10,"effect1":16,"target1":2,"num1":4,"effect2":18,"target2":2,"num2":2},
                                          {"id":20002,"effect1":16,"target1":2,"num1":4}])"}});
    };
    rows(6);
    bool skills = false;
    std::vector<int> asked;
    CardHooks().LeftHaveSkill = [&](int id) {
        asked.push_back(id);
        return skills && (id == 1121 || id == 1571);
    };
    // The list, whether it is the template's own, the row's name and type, and the skills asked for it.
    const auto reading = [&](const CardModel& c) {
        asked.clear();
        const auto list = c.GetPowers();
        std::vector<std::string> out = Shape(list);
        out.push_back(list == c.JsonCardModel::GetPowers() ? "shared" : "own");
        out.push_back(c.GetName() + ":" + std::to_string(c.GetCardType()));
        for (int e : {7, 16, 20, 27}) out.push_back(std::to_string(e) + (c.HaveBattleEffect(e) ? ":has" : ":no"));
        for (int id : asked) out.push_back("asked:" + std::to_string(id));
        return out;
    };
    struct Case {
        const char* what;
        int id;
        bool skills;
        std::function<void(CardModel&)> before;  // before the first read
    };
    const Case cases[] = {
        {"a plain card", 2, false, nullptr},
        {"a star", 2, false, [](CardModel& c) { c.Star = 2; }},
        {"an awakening", 2, false, [](CardModel& c) { c.AwakenLv = 1; }},
        {"the level flag", 2, false, [](CardModel& c) { c.SetHaveLevel(true); }},
        {"the alternate form", 2, false, [](CardModel& c) { c.SetStatus(2); }},
        {"in the shown order only", 3, false, nullptr},
        {"resolved before the first read", 3, false, [](CardModel& c) { c.DealCardFont1(); }},
        {"out of the shown order", 4, false, nullptr},
        {"a 59 power", 8, true, nullptr},
        {"the yin-yang card without the skill", 10, false, nullptr},
        {"the yin-yang card with the skill", 10, true, nullptr},
        {"a keyword", 2, false, [](CardModel& c) { c.OpSpecialPower(K::XuWu); }},
        {"an added power", 2, false, [](CardModel& c) { c.AddPower(Power(3), false); }},
        {"the template's powers removed", 2, false, [](CardModel& c) { c.RemovePowers(); }},
    };
    using Readings = std::vector<std::vector<std::string>>;
    // What a card reads at its first read, and after later writes.
    const auto first = [&](CardModel& c, const Case& k) {
        // The case's writes come before any read, and then the card is read twice. The first
        // reading may come from a shared lookup and the second from what the card kept of it.
        if (k.before) k.before(c);
        return Readings{reading(c), reading(c)};
    };
    // The writes pile up: resolution order, then star 2, then an added 16. Each has to take effect
    // on a card whose first list it may not have built itself.
    const auto later = [&](CardModel& c) {
        Readings out;
        c.DealCardFont1();
        out.push_back(reading(c));
        c.Star = 2;
        out.push_back(reading(c));
        c.AddPower(Power(16), false);
        out.push_back(reading(c));
        return out;
    };
    // Copies of one source read first (the first one fills the shared lookups, the next ones find them
    // there), then each goes on with the later writes.
    const auto copies = [&](const CardModel& source, const Case& k, int count) {
        std::vector<std::unique_ptr<CardModel>> made;
        std::vector<Readings> out;
        // All copies do their first reads before any of them goes on to the later writes. The
        // second and third copy thus meet the lookups just as the first one left them.
        for (int i = 0; i < count; ++i) {
            made.push_back(std::make_unique<CardModel>(source));
            out.push_back(first(*made.back(), k));
        }
        for (int i = 0; i < count; ++i) {
            const Readings more = later(*made[static_cast<size_t>(i)]);
            out[static_cast<size_t>(i)].insert(out[static_cast<size_t>(i)].end(), more.begin(), more.end());
        }
        return out;
    };
    const auto alone = [&](const Case& k) {
        CardModel lone(k.id);
        Readings out = first(lone, k);
        const Readings more = later(lone);
        out.insert(out.end(), more.begin(), more.end());
        return out;
    };
    for (const Case& k : cases) {
        skills = k.skills;
        // Worked out after the skill answer for this case is set, since the lone card asks the
        // same hook as the copies.
        const auto expected = alone(k);
        const CardModel source(k.id);
        for (const Readings& r : copies(source, k, 3)) EXPECT_EQ(r, expected) << k.what;
        // After the rows are loaded again, copies read the new rows, the first of them included.
        rows(8);
        // The expected readings are taken anew because the damage is now 8. The source was made
        // before the reload, so its copies must not be tied to the rows of that time.
        const auto reloaded = alone(k);
        for (const Readings& r : copies(source, k, 2)) EXPECT_EQ(r, reloaded) << k.what;
        // The next case expects the damage of 6 again, so the first rows are put back at the end
        // of each pass.
        rows(6);
    }
    CardHooks().LeftHaveSkill = [](int) { return false; };
}

// A copy's first list read may take its rows and list from the shared lookups. Its costs are then a lone
// card's, with the same hooks asked, for every row, input and cost record, also when the copies before it
// read other inputs or the rows were loaded again.
TEST_F(CardModelTest, ACopysCostAfterASharedFirstReadIsALoneCardsCost) {
    // The rows cover the different cost rules: type 5 for a summon row, effect 26 for HuaXing, 11
    // and 12 for added costs, 34 for an own cost, and 20002 with AP 7 for the alternate form. Only
    // card 2's AP is a parameter, and the reload raises it from 2 to 5.
    const auto rows = [this](int ap) {
        Load({{eTplType::CardInfo,
               R"([{"id":2,"name":"c2","type":1,"subType":11,"faction":101,"quality":1,"ap":)" + std::to_string(ap) +
                   R"(},{"id":5,"name":"c5","type":5,"subType":11,"faction":101,"quality":1,"ap":4},
                     {"id":6,"name":"c6","type":1,"subType":11,"faction":101,"quality":1,"ap":3},
                     {"id":11,"name":"c11","type":1,"subType":11,"faction":101,"quality":1,"ap":2},
                     {"id":12,"name":"c12","type":1,"subType":11,"faction":101,"quality":1,"ap":2},
                     {"id":34,"name":"c34","type":1,"subType":11,"faction":101,"quality":1,"ap":3},
                     {"id":20002,"name":"c2b","type":1,"subType":11,"faction":101,"quality":1,"ap":7}])"},
              {eTplType::GeneralCard, R"([{"id":2,"effect1":16,"target1":2,"num1":6,"star2":1,"starValue2":5,
                                           "upgrade":1,"upgradeValue":1,"awakening":1,"awakenValue":3},
                                          {"id":5,"effect1":7,"target1":1,"num1":2},
                                          {"id":6,"effect1":26,"target1":1,"effect2":16,"target2":2,"num2":3},
                                          {"id":11,"effect1":11,"target1":1,"num1":1},
                                          {"id":12,"effect1":12,"target1":1,"num1":1},
                                          {"id":34,"effect1":34,"target1":1,"num1":1},
                                          {"id":20002,"effect1":16,"target1":2,"num1":8}])"}});
    };
    rows(2);
    int token = 0;
    BattleActorCtr* side = FakeSide(token);
    bool summonSkill = false;
    std::vector<std::string> asked;
    auto& h = CardHooks();
    h.NextNoUse = [&](BattleActorCtr*) {
        asked.push_back("next");
        return false;
    };
    // 9 is above every AP in these rows, so a card with effect 34 has enough and gets as far as
    // asking for its own cost.
    h.GetLan = [&](BattleActorCtr*) {
        asked.push_back("lan");
        return 9;
    };
    RecordSkillAndEffectCost(asked, summonSkill);
    // The costs after the first list read, then after later writes, and the hooks asked on the way.
    const auto costs = [&](CardModel& c) {
        std::vector<std::string> out;
        const auto ask = [&] {
            out.push_back(std::to_string(c.GetUseValueHaveActor(side, false)));
            out.push_back(std::to_string(c.GetUseValueFor(side, CardModel::SideCostOf(side))));
            out.push_back(std::to_string(c.GetUseValueHaveActor(nullptr, false)));
        };
        asked.clear();
        // Comes before any cost query on purpose: this makes the list read the card's first one,
        // so the cost that follows starts from a list it may have taken from a shared lookup.
        out.push_back(c.HaveBattleEffect(16) ? "16:has" : "16:no");
        ask();
        c.DealCardFont1();
        ask();
        c.OpExtraUse(1);
        ask();
        // Another star, then the first one again: the list read then is the one the next copy may share.
        const int star = c.Star;
        c.Star = star + 1;
        ask();
        c.Star = star;
        ask();
        out.insert(out.end(), asked.begin(), asked.end());
        return out;
    };
    struct Case {
        const char* what;
        int id;
        bool skill;
        // The rank lets copies of one case have different inputs. With stars alternating 1, 2, 1
        // the third copy has the first one's inputs again, after the second has put something else
        // in the lookups.
        std::function<void(CardModel&, int)> before;  // before the first read, of the copy of that rank
        std::function<void(CardModel&)> after;        // after a copy's costs, before the next copy
    };
    const Case cases[] = {
        {"a plain card", 2, false, nullptr, nullptr},
        {"a star", 2, false, [](CardModel& c, int) { c.Star = 2; }, nullptr},
        {"the level flag", 2, false, [](CardModel& c, int) { c.SetHaveLevel(true); }, nullptr},
        {"an awakening", 2, false, [](CardModel& c, int) { c.AwakenLv = 1; }, nullptr},
        {"the alternate form", 2, false, [](CardModel& c, int) { c.SetStatus(2); }, nullptr},
        {"copies of other stars in turn", 2, false, [](CardModel& c, int i) { c.Star = 1 + i % 2; }, nullptr},
        {"copies with and without the level flag", 2, false, [](CardModel& c, int i) { c.SetHaveLevel(i == 1); }, nullptr},
        {"a summon row without the skill", 5, false, nullptr, nullptr},
        {"a summon row with the skill", 5, true, nullptr, nullptr},
        {"a HuaXing power with the skill", 6, true, nullptr, nullptr},
        {"a cost power", 11, false, nullptr, nullptr},
        {"a cost power of the other kind", 12, false, nullptr, nullptr},
        {"an own-cost power", 34, false, nullptr, nullptr},
        {"more cost before the first read", 2, false, [](CardModel& c, int) { c.OpExtraUse(2); }, nullptr},
        {"the NoUse mark", 2, false, [](CardModel& c, int) { c.OpBattlingSpeicalEffect(F::NoUse, false); }, nullptr},
        // The list last found at the level flag, the rows' cost last read without it.
        {"a list found at other inputs than the rows' cost", 2, false,
         [](CardModel& c, int i) { c.SetHaveLevel(i > 0); },
         [](CardModel& c) {
             c.SetHaveLevel(true);
             c.HaveBattleEffect(16);
         }},
    };
    const auto alone = [&](const Case& k, int i) {
        CardModel lone(k.id);
        if (k.before) k.before(lone, i);
        return costs(lone);
    };
    // Copies of one source in turn: the first fills the shared lookups, the next ones find them there.
    const auto copies = [&](const CardModel& source, const Case& k, int count) {
        for (int i = 0; i < count; ++i) {
            // The lone card is asked between two copies. It is built from the id, so the expected
            // answers do not rely on the lookups the copies share.
            const auto expected = alone(k, i);
            CardModel copy(source);
            if (k.before) k.before(copy, i);
            EXPECT_EQ(costs(copy), expected) << k.what << " copy " << i;
            if (k.after) k.after(copy);
        }
    };
    for (const Case& k : cases) {
        summonSkill = k.skill;
        const CardModel source(k.id);
        copies(source, k, 3);
        // After the rows are loaded again, copies read the new rows.
        rows(5);
        copies(source, k, 2);
        rows(2);
    }
    h.LeftHaveSkill = [](int) { return false; };
}

TEST_F(CardModelTest, ADerivedCardsOwnLevelAnswerIsAskedAtEveryRead) {
    Load({{eTplType::CardInfo, R"([{"id":2,"name":"c2","type":1,"subType":11,"faction":101,"quality":1,"ap":1}])"},
          {eTplType::GeneralCard, R"([{"id":2,"effect1":16,"target1":2,"num1":6,"upgrade":4,"upgradeValue":10}])"}});
    // Replaces the level answer by a public field that can change without SetHaveLevel being
    // called. The card may not rely on its setter to learn about the level and has to ask this
    // function at every read.
    struct Answering : CardModel {
        bool level = false;
        using CardModel::CardModel;
        bool GetHaveLevel() const override { return level; }
    };
    Answering c(2);
    EXPECT_EQ((*c.GetPowers())[0]->NowEffectValue, 6.0f);
    // Same level again, so this read may come from the kept list. It shows that keeping the list
    // does not stop the following change from being seen.
    EXPECT_EQ((*c.GetPowers())[0]->NowEffectValue, 6.0f);
    c.level = true;  // no setter told the card
    EXPECT_EQ((*c.GetPowers())[0]->NowEffectValue, 10.0f);
    c.level = false;
    EXPECT_EQ((*c.GetPowers())[0]->NowEffectValue, 6.0f);
}

// A charge card is playable only when its rounds have run down and some value is left. Cutting 4
// from 5 leaves 1, which needs no clearing but must wait for the round; after CutRound it can be
// played. Cutting the last 1 brings the value to 0, which asks for clearing and ends playability.
TEST(ChargeCardTest, CutsAndRounds) {
    ChargeCard c;
    c.ChargeRound = 1;
    c.ChargeValue = c.ChargeMaxValue = 5;
    EXPECT_FALSE(c.NeedClearAfterCutValue(4));
    EXPECT_EQ(c.ChargeValue, 1);
    EXPECT_FALSE(c.CanPlay());
    c.CutRound();
    EXPECT_TRUE(c.CanPlay());
    EXPECT_TRUE(c.NeedClearAfterCutValue(1));
    EXPECT_FALSE(c.CanPlay());
    // Cutting the whole value in one go asks for clearing as well, here without a maximum or a
    // round count being set.
    ChargeCard d;
    d.ChargeValue = 5;
    EXPECT_TRUE(d.NeedClearAfterCutValue(5));
}

}  // namespace
}  // namespace Velmora::Test

namespace Velmora::Test {
namespace {

// The key names and the actor as a number are the saved form, 2 for Other and 1 for Self. Renaming
// a field or renumbering the actor enum would stop stored records from reading back the same.
TEST(CardExtraBuffTest, SavedWithItsFieldNames) {
    CardExtraBuff b(301, 2, eActorType::Other);
    EXPECT_EQ(Json::WriteRecord(b).dump(), R"({"buffId":301,"stack":2,"type":2})");
    CardExtraBuff back;
    ASSERT_TRUE(Json::ReadRecordText(R"({"buffId":5,"stack":3,"type":1})", back));
    EXPECT_EQ(back, CardExtraBuff(5, 3, eActorType::Self));
}

}  // namespace
}  // namespace Velmora::Test

namespace Velmora::Test {
namespace {

class CardBadgesTest : public CardsFixture {
protected:
    void SetUp() override {
        CardsFixture::SetUp();
        // Of the four effects 16 and 17 both give damage, so there is something to merge, 4 gives
        // AP, and 99 stands for a power the hook has no answer for.
        Load({{eTplType::CardInfo, R"([{"id":1,"name":"c1","type":1,"subType":11,"faction":101,"quality":1,"ap":1}])"},
              {eTplType::GeneralCard, R"([{"id":1,"effect1":16,"target1":2,"num1":6,"effect2":17,"target2":2,
                 "effect3":4,"target3":1,"effect4":99,"target4":1}])"}});
        auto& h = CardHooks();
        // The lambda refers to the fixture object, which holds the log and the tokens. The log
        // records which side was passed and whether a result record came with it.
        h.PowerBadges = [this](const JsonCardModel&, const BattleEffectModel& p, BattleActorCtr* side,
                               DealPowerResultModel* result) -> std::optional<std::array<std::vector<int>, 5>> {
            seen.push_back({side, result != nullptr});
            std::array<std::vector<int>, 5> lists;
            switch (p.EffectType) {
                // Index 2 of the array feeds the damage badge and index 0 the addAp badge. The -1
                // given here is there to meet the 2 from effect 4 in the same place.
                case 16: lists[2] = {20}; lists[0] = {-1}; break;
                case 17: lists[2] = {3, 5}; break;
                case 4: lists[0] = {2}; break;
                default: return std::nullopt;  // no effect class
            }
            return lists;
        };
        h.GetAnotherCtr = [this](BattleActorCtr*) { return FakeSide(enemyToken); };
    }
    std::vector<std::pair<BattleActorCtr*, bool>> seen;
    // Two separate variables, so that the player's and the enemy's pointers made from them can be
    // told apart.
    int playerToken = 0;
    int enemyToken = 0;
};

// Lists of the same kind are added position by position: 20 and 3 make 23, while the 5 has no
// partner and stays. In addAp the -1 and the 2 give 2 and not 1, so -1 counts as no value. A kind
// for which nothing was given has no entry at all.
TEST_F(CardBadgesTest, ListsMergeElementByElement) {
    CardModel c(1);
    auto badges = CardModel::GetLeftInfo(c, nullptr);
    EXPECT_EQ(badges[eCardRightType::damage], (std::vector<int>{23, 5}));
    EXPECT_EQ(badges[eCardRightType::addAp], std::vector<int>{2});
    EXPECT_EQ(badges.count(eCardRightType::addHp), 0u);
    // All four powers were asked about, including 99, whose empty answer adds nothing and does not
    // end the loop.
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_FALSE(seen[0].second);  // no side, no result record
    seen.clear();
    BattleActorCtr* player = FakeSide(playerToken);
    CardModel::GetLeftInfo(c, player);
    EXPECT_EQ(seen[0], (std::pair<BattleActorCtr*, bool>{player, true}));
}

// The shown damage of 23 is first set against the opponent's extra HP of 2, which leaves 21. The
// cap is 31 and 25 of it is already used this round, so only 6 more can count: 2 + 6 = 8. The
// second number of the badge stays at 5.
TEST_F(CardBadgesTest, DamageShownUnderTheOpponentsHpCap) {
    auto& h = CardHooks();
    BattleActorCtr* enemy = FakeSide(enemyToken);
    h.HaveBuff = [enemy](BattleActorCtr* s, int type) { return s == enemy && type == 35; };
    h.GetExtraHp = [](BattleActorCtr*) { return 2; };
    h.GetMaxHp = [](BattleActorCtr*) { return 100; };
    // The nearest float to 0.3 is slightly larger than 0.3, so the product lies just above 30 and
    // rounding up gives 31. With an exact 0.3 the cap would be 30 and the shown damage 7.
    h.GetBuffNowValue = [](BattleActorCtr*, int) { return 0.3f; };  // cap ceil(0.3f x 100) = 31
    h.GetRoundDamageUseGangTi = [](BattleActorCtr*) { return 25; };
    CardModel c(1);
    BattleActorCtr* player = FakeSide(playerToken);
    EXPECT_EQ(CardModel::GetLeftInfo(c, player)[eCardRightType::damage], (std::vector<int>{8, 5}));  // 2 + min(6, 21)
    EXPECT_EQ(CardModel::GetLeftInfo(c, nullptr)[eCardRightType::damage][0], 23);  // no side: no opponent
    // With the cap still in place, a fake-dead answer takes over and the damage shown becomes 1
    // instead of 8.
    h.IsFakeDead = [](BattleActorCtr*) { return true; };
    EXPECT_EQ(CardModel::GetLeftInfo(c, player)[eCardRightType::damage][0], 1);
}

}  // namespace
}  // namespace Velmora::Test
