/*
 * Checks the Chinese sentences that describe card powers, from single effects up to whole cards.
 * Effect records are built by hand or read from small template rows, then handed to the
 * description factory or directly to the class for one effect, and the text is compared piece by
 * piece. Effect sentences are joined into lists, while a card's text combines its template
 * description, the keywords added during a run and separate explanation lines. Some tests install
 * global services, hooks or a battle flow, and those that replace the text services or the flow
 * clear them again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "EffectTestKit.h"
#include "battle/effects/EffectHooks.h"
#include "player/CardServices.h"
#include "battle/effects/DealCardPowers0to15.h"
#include "battle/effects/DealCardPowers21to29.h"
#include "battle/effects/DealCardPowers30to51.h"
#include "core/QExtend.h"
#include "templates/TplBuff.h"
#include "text/QLangeage.h"

namespace Velmora::Test {
namespace {

// Wraps a keyword in the highlight colour, so an expected text shows exactly which words are
// coloured and which are plain.
std::string Hi(const std::string& s) { return QExtend::ChangeStrColor(s, "#d38058FF"); }

class RuleTextsTest : public EffectFixture {
protected:
    // Builds an effect record without any card or template row. The defaults, rule 0 and the Now
    // condition, give a plain number and no prefix, so the text under test is the effect's own
    // sentence.
    std::shared_ptr<BattleEffectModel> Shared(int effect, eActorType op, float base, int rule = 0,
                                              eTriggerCondition con = eTriggerCondition::Now) {
        auto rec = std::make_shared<BattleEffectModel>(effect);
        rec->SetEffectValueInfo(rule, eActorType::Self, base);
        rec->SetOpActor(op);
        rec->TriggerCon = con;
        return rec;
    }
    // Goes through the factory, which also adds the condition prefix. The side is null by default,
    // so these sentences must come out without a battle.
    std::string Sentence(const BattleEffectModel& rec, BattleActorCtr* side = nullptr) {
        return DealCardPowerFactroy::GetBattleEffectModelDesc(side, &rec);
    }
};

TEST_F(RuleTextsTest, ConditionPrefixes) {
    // A keyword condition is highlighted with its colon; a round start is joined as it stands.
    auto chase = Shared(3, eActorType::Self, 2.0f, 0, eTriggerCondition::Chase);
    // who(true) leaves out the acting side itself.
    EXPECT_EQ(Sentence(*chase), Hi(QLangeage::TranTriggerConditionToStr(eTriggerCondition::Chase) + ":") + "获得2攻击");
    // The same effect and number as above, so the prefix is all that differs: no colour and no
    // colon this time.
    auto start = Shared(3, eActorType::Self, 2.0f, 0, eTriggerCondition::RoundStart);
    EXPECT_EQ(Sentence(*start), QLangeage::TranTriggerConditionToStr(eTriggerCondition::RoundStart) + "获得2攻击");
    // A power without a sentence writes nothing, not even its prefix.
    auto none = Shared(0, eActorType::Self, 2.0f, 0, eTriggerCondition::Chase);
    // Effect 0 has no sentence. Were the Chase prefix written first, a lone keyword with a colon
    // would be left over.
    EXPECT_EQ(Sentence(*none), "");
}

TEST_F(RuleTextsTest, HandPassivePrefixNamesTheTimingOfTheCardsRow) {
    // In this row timing 1 is the round start, timingTarget 2 is the enemy and trigger1 16 is the
    // hand-passive condition. The prefix needs all three, which is why the member is set up from
    // the card and not from a loose record.
    LoadTplKinds({{eTplType::CardInfo, R"([{"id":7,"name":"seven","type":1,"subType":11,"faction":101,"quality":1,"ap":1}])"},
                  {eTplType::GeneralCard, R"([{"id":7,"timing":1,"timingTarget":2,"effect1":3,"target1":1,"trigger1":16,"num1":2}])"}},
                 factory_);
    auto card = std::make_shared<CardModel>(7);
    auto powers = card->GetPowers();
    // The first power is dereferenced below, so an empty list has to stop the test here.
    ASSERT_TRUE(powers && !powers->empty());
    DealCardPower3 e;
    e.Init(card.get(), (*powers)[0].get(), nullptr);
    const std::string timing = QLangeage::TranInfoToStr(eTimingType::RoundStart, card->Gen().get());
    EXPECT_EQ(e.GetRealDescInfo(), "若此牌在手牌中，敌方" + timing + "时:" + "获得2攻击");
}

TEST_F(RuleTextsTest, NumberTextWithoutARuleIsAQuestionMark) {
    auto rec = Shared(3, eActorType::Self, 2.0f, 25);  // rule 25 has no class
    DealCardPower3 e;
    e.Init(rec.get(), nullptr);
    // The sentence still needs something in the number's place and gets a question mark, while the
    // current-value text stays empty.
    EXPECT_EQ(e.getNumDesc(), "?");
    EXPECT_EQ(e.GetCurNumInfo(), "");
}

TEST_F(RuleTextsTest, PowerListsJoinWithSemicolonsAndSkipEffectZero) {
    BattleEffectList list{Shared(0, eActorType::Self, 1.0f), Shared(3, eActorType::Self, 2.0f),
                          Shared(43, eActorType::Other, -1.0f)};
    // Effect 0 leaves neither text nor a stray semicolon. The negative number turns into the word
    // for losing, so -1 reads as a loss of 1 with no minus sign.
    EXPECT_EQ(DealCardPowerFactroy::GetDescInfoByPowers(list, nullptr), "获得2攻击；敌方失去1防御");
}

TEST_F(RuleTextsTest, CheckLanSwapsTheResourceWord) {
    // Both places are replaced, not just the first. With false the swap runs the other way, and a
    // text that already has the right word stays as it is.
    EXPECT_EQ(DealCardPowerFactroy::CheckLan("获得2怒气，怒气", true), "获得2真气，真气");
    EXPECT_EQ(DealCardPowerFactroy::CheckLan("获得2怒气", false), "获得2怒气");
    EXPECT_EQ(DealCardPowerFactroy::CheckLan("获得2真气", false), "获得2怒气");
    EXPECT_EQ(DealCardPowerFactroy::CheckLan("", true), "");
}

TEST_F(RuleTextsTest, PowerValueOfAMissingPowerIsEmpty) {
    LoadTplKinds({{eTplType::GeneralCard, R"([{"id":7,"timing":0,"effect1":3,"target1":1,"trigger1":1,"num1":4}])"}},
                 factory_);
    // The lookup is by card id and effect number: row 7 holds effect 3 with num1 4. A missing
    // effect and a missing row both give an empty text, not a zero.
    EXPECT_EQ(DealCardPowerFactroy::GePowerValue(7, 3, nullptr), "4");
    EXPECT_EQ(DealCardPowerFactroy::GePowerValue(7, 5, nullptr), "");
    EXPECT_EQ(DealCardPowerFactroy::GePowerValue(99, 3, nullptr), "");
}

TEST_F(RuleTextsTest, DamageBadgeTotalKeepsToTheRoundCap) {
    MakeBattle(1);
    TestSide* other = enemy[0];
    other->OpExtraHp(3, true);
    Give(other, 35, 3500, 1, 0.5f);  // cap: ceil(0.5 x 100) = 50
    // 45 of the 50 allowed this round is already used, so 5 more HP can be lost, and the 3 extra
    // HP add to that. The two hits sum to 10 and are held to 5 + 3 = 8.
    other->Model()->curRoundGetDamageUseGangTi = 45;
    BattleEffectList list{Shared(16, eActorType::Other, 6.0f), Shared(16, eActorType::Other, 4.0f)};
    EXPECT_EQ(DealCardPowerFactroy::GetCardLeftInfo(&list, player, eCardRightType::damage), 8);
    EXPECT_EQ(DealCardPowerFactroy::GetCardLeftInfo(nullptr, player, eCardRightType::damage), 0);
    // Powers that feed another badge add nothing.
    EXPECT_EQ(DealCardPowerFactroy::GetCardLeftInfo(&list, player, eCardRightType::addAp), 0);
}

TEST_F(RuleTextsTest, StackScalingShowsTheFactorAsAShortDecimal) {
    // The text shows one plus the base, so 0.5 reads x1.5, and trailing zeros are dropped. The
    // first entry spells out std::pair because the braced list has no element type to deduce
    // without it.
    for (auto [base, shown] : {std::pair{1.0f, "x2"}, {0.5f, "x1.5"}, {32.33333f, "x33.33333"}}) {
        auto rec = Shared(36, eActorType::Other, base);
        rec->SetVariType(eVariType::BuffType, 11);
        DealCardPower36 e;
        e.Init(rec.get(), nullptr);
        EXPECT_EQ(e.getRealDescInfo(), "使敌方当前的frost层数" + Hi(shown)) << base;
    }
}

TEST_F(RuleTextsTest, MemberSentences) {
    struct Case {
        int effect;
        eActorType op;
        float base;
        std::string text;
    };
    // The acting side is left out when it is the player's own, while the enemy is named. Keyword
    // effects such as 25 and 30 show just the highlighted word, so their base value does not
    // appear. Effect 48 mentions a count at 3 but not at 1.
    const std::vector<Case> cases = {
        {1, eActorType::Self, 2.0f, "抽2张牌"},
        {5, eActorType::Other, 6.0f, "敌方获得6气血"},
        {14, eActorType::Other, 1.0f, "敌方" + Hi("丢弃") + "1张手牌"},
        {21, eActorType::Other, 1.0f, "使敌方获得1张陷阱卡"},
        {25, eActorType::Self, 0.3f, Hi("虹吸")},
        {30, eActorType::Other, 0.5f, Hi("破甲")},
        {33, eActorType::Other, 2.0f, "吸取对手2真气和怒气"},
        {40, eActorType::Self, 0.0f, Hi("循环")},
        {42, eActorType::Self, 0.0f, "伤害翻倍"},
        {48, eActorType::Other, 1.0f, "触发敌方中毒效果"},
        {48, eActorType::Other, 3.0f, "触发敌方3次中毒效果"},
        {50, eActorType::Self, 0.0f, "清除己方身上所有减益效果"},
        {16, eActorType::Other, 6.0f, "对敌方造成6普通伤害"},
    };
    for (const auto& c : cases) EXPECT_EQ(Sentence(*Shared(c.effect, c.op, c.base)), c.text) << c.effect;
}

TEST_F(RuleTextsTest, KeywordExplanations) {
    EXPECT_EQ(DealCardPower15::GetExplainInfoH(), Hi("移除") + ":从本局战斗中移除卡牌");
    EXPECT_EQ(DealCardPower40::GetRealInfo(),
              Hi("循环") + ":此牌在进入" + Hi("弃牌堆") + "时，立即回到" + Hi("抽牌堆") + "顶");
    EXPECT_EQ(DealCardPower29::GetRealInfo(), Hi("共鸣") + ":每打出一张同职业卡牌，此牌消耗的怒气-1");
    auto rec = Shared(25, eActorType::Self, 0.3f);
    // The sentence for this effect shows the keyword alone; the number appears here, with a base
    // of 0.3 written as 30%.
    EXPECT_EQ(DealCardPowerFactroy::GetBattleEffectExplainInfo(nullptr, rec.get()),
              Hi("虹吸") + ":造成的伤害30%转化为己方气血");
    // Every keyword member answers the keyword text.
    for (int n : {25, 26, 27, 28, 29, 30, 40, 41, 42, 47, 51})
        EXPECT_FALSE(DealCardPowerFactroy::GetDeal(n)->KeywordRealInfo().empty()) << n;
}

TEST_F(RuleTextsTest, JoinedCardTextAndRepeatedExplanationLines) {
    EXPECT_EQ(DealCardPowerFactroy::TranConToDesc({}), "");
    // The list starts and ends with a line break, and the blank line between entries is set in a
    // small size. An empty list gives no text at all, not even those breaks.
    EXPECT_EQ(DealCardPowerFactroy::TranConToDesc({"a", "b"}), "\r\na" + QExtend::ChangeSize("\r\n\r\n", 10) + "b\r\n");

    // Effect 40 is given twice on purpose: the explanations list it once, while the card's own
    // lines keep both. Effect 51 stands last in the row but is shown first, so the order comes
    // from the display rule and not from the template.
    LoadTplKinds({{eTplType::CardInfo, R"([{"id":8,"name":"eight","type":1,"subType":11,"faction":101,"quality":1,"ap":1}])"},
                  {eTplType::GeneralCard,
                   R"([{"id":8,"timing":0,"effect1":40,"target1":1,"trigger1":1,"effect2":40,"target2":1,"trigger2":1,
                        "effect3":51,"target3":1,"trigger3":1}])"}},
                 factory_);
    auto card = std::make_shared<CardModel>(8);
    const auto lines = DealCardPowerFactroy::GetExplainInfo(card.get(), nullptr);
    // The card's powers come in their display order (ethereal before recycle).
    EXPECT_EQ(lines, (std::vector<std::string>{DealCardPower51::GetRealInfo(), DealCardPower40::GetRealInfo()}));
    EXPECT_EQ(DealCardPowerFactroy::GetDescInfo(card.get(), nullptr, nullptr),
              (std::vector<std::string>{Hi("虚无"), Hi("循环"), Hi("循环")}));
}

}  // namespace
}  // namespace Velmora::Test

namespace Velmora::Test {
namespace {

// Answers a single question, whether the run's player uses the other resource. That answer alone
// changes the words and amounts in the texts below.
class MpRunFlow : public IEffectBattleFlow {
public:
    bool RunPlayerIsMpFaction() const override { return true; }
};

class MemberTextsTest : public RuleTextsTest {
protected:
    // Asks the class for the record's effect directly, without the factory's description step that
    // Sentence uses. A card can be passed along for texts that need one.
    std::string Text(const std::shared_ptr<BattleEffectModel>& rec, JsonCardModel* card = nullptr) {
        auto deal = DealCardPowerFactroy::GetDeal(rec->EffectType);
        if (card) deal->Init(card, rec.get(), nullptr);
        else deal->Init(rec.get(), nullptr);
        return deal->getRealDescInfo();
    }
};

TEST_F(MemberTextsTest, ResourceWordsFollowTheSide) {
    auto ap = Shared(4, eActorType::Other, 2.0f);
    EXPECT_EQ(Text(ap), "敌方获得2怒气");
    auto loss = Shared(6, eActorType::Other, -3.0f);
    EXPECT_EQ(Text(loss), "敌方失去3怒气");
    // The record made above is read again after the switch, so the change comes from the flow
    // alone: 2 of one resource is shown as 8 of the other, four times as much.
    SetEffectBattleFlow(std::make_shared<MpRunFlow>());
    EXPECT_EQ(Text(ap), "敌方获得8真气");
    EXPECT_EQ(Text(Shared(37, eActorType::Self, 1.0f)), "抽1张牌并免真气打出");
    // The flow is set outside the fixture, so it is taken out again before later tests ask for
    // texts.
    SetEffectBattleFlow(nullptr);
}

TEST_F(MemberTextsTest, BuffSentenceByRule) {
    auto rec = Shared(10, eActorType::Other, 3.0f);
    rec->SetVariType(eVariType::BuffId, 900);
    const auto row = TplBuff::GetTplById(900);
    // The row is dereferenced for the expected name, so a missing row must stop the test here.
    ASSERT_NE(row, nullptr);
    // The base value 3 is passed on to the buff's name, and the whole name is highlighted.
    EXPECT_EQ(Text(rec), "使敌方获得" + Hi(row->GetName(3)));
    auto self = Shared(10, eActorType::Self, 3.0f);
    self->SetVariType(eVariType::BuffId, 900);
    EXPECT_EQ(Text(self), "获得" + Hi(row->GetName(3)));
    auto none = Shared(10, eActorType::Other, 3.0f);
    none->SetVariType(eVariType::BuffId, 4242);
    // An unknown buff id silences the whole sentence, so no half text such as a bare "gains" is
    // shown.
    EXPECT_EQ(Text(none), "");
}

TEST_F(MemberTextsTest, CostChangesShowTheirSign) {
    // A cost of -1 is written as "reduced by 1": the sign goes into the verb and the number stays
    // positive.
    auto cheaper = Shared(11, eActorType::Self, -1.0f);
    cheaper->SetVariType(eVariType::CardType, 0);
    EXPECT_EQ(Text(cheaper), "所有手牌消耗的怒气减1");
    auto signedText = Shared(12, eActorType::Self, -1.0f);
    signedText->SetVariType(eVariType::CardType, 0);
    // Rule 0 writes its number without a sign, so both read alike here.
    EXPECT_EQ(Text(signedText), "所有手牌消耗的怒气减1");
}

TEST_F(MemberTextsTest, MoreSentences) {
    struct Case {
        std::shared_ptr<BattleEffectModel> rec;
        std::string text;
    };
    // These two are built outside the table since they need more than an effect, a side and a
    // base: one names the card itself as its subject, the other uses rule 22, which reads as the
    // whole hand and not as a number.
    auto evolve = Shared(44, eActorType::Self, 2.0f);
    evolve->SetVariType(eVariType::SelfCard, 0);
    auto allHand = Shared(38, eActorType::Self, 0.0f, 22);
    const std::vector<Case> cases = {
        {Shared(3, eActorType::Other, -2.0f), "敌方失去2攻击"},
        {Shared(9, eActorType::Self, 0.0f), "选择并复制1张牌"},
        {Shared(13, eActorType::Other, 1.0f), "偷取对手1张手牌"},
        {Shared(22, eActorType::Other, 1.0f), "杀生：随机击杀1只敌方的召唤物"},
        {Shared(23, eActorType::Other, 2.0f), "破阵：随机摧毁2只敌方的阵法"},
        {Shared(24, eActorType::Other, 1.0f), "封印：随机封印1名敌方的武侠，被封印的武侠无法使用技能"},
        {Shared(31, eActorType::Other, 2.0f), "使敌方2张阵法卡计数减1"},
        {Shared(32, eActorType::Self, 0.0f), "使己方的所有召唤物持续回合加1"},
        {Shared(39, eActorType::Self, 0.0f), "进去额外一个回合，初始手牌数量减2"},
        {Shared(43, eActorType::Other, 2.0f), "敌方获得2防御"},
        {Shared(45, eActorType::Self, 1.0f), "使1张手牌升级"},
        {Shared(49, eActorType::Other, 0.0f), Hi("混乱")},
        {evolve, "额外" + Hi("进化2次")},
        {allHand, Hi("移除") + "所有手牌"},
    };
    // The effect number is printed on failure, because the loop gives no other sign of which
    // sentence is wrong.
    for (const auto& c : cases) EXPECT_EQ(Text(c.rec), c.text) << c.rec->EffectType;
}

TEST_F(MemberTextsTest, DrawingTexts) {
    auto full = Shared(1, eActorType::Self, 0.0f, 43);
    auto rule43 = Text(full);
    // Only part of the sentence is checked here, so the rest of the wording may change without
    // breaking the test.
    EXPECT_NE(rule43.find("抽满手牌"), std::string::npos);
    auto byType = Shared(1, eActorType::Self, 2.0f);
    byType->SetVariType(eVariType::CardType, 11);
    EXPECT_EQ(Text(byType), "抽2张" + Hi(JsonCardModel::GetCardTypeDesc(11)));
    auto discover = Shared(2, eActorType::Self, 2.0f);
    discover->SetVariType(eVariType::UnlessCardType, 11);
    // The "unless" variant puts the word for "not" inside the highlight, in front of the same type
    // name.
    EXPECT_EQ(Text(discover), "发现2张" + Hi("非" + JsonCardModel::GetCardTypeDesc(11)));
}

}  // namespace
}  // namespace Velmora::Test

namespace Velmora::Test {
namespace {

TEST_F(RuleTextsTest, ADescribedCardReadsItsTemplateTextThenWhatTheRunAdded) {
    LoadTplKinds({{eTplType::CardInfo,
                   R"([{"id":9,"name":"nine","type":1,"subType":11,"faction":101,"quality":1,"ap":1,"desc":"造成[num1]点伤害"}])"},
                  {eTplType::GeneralCard, R"([{"id":9,"timing":0,"effect1":16,"target1":2,"trigger1":1,"num1":5}])"}},
                 factory_);
    auto card = std::make_shared<CardModel>(9);
    // The keyword is given to this one card and is not in its template row, so it can reach the
    // text only as an addition made by the run.
    card->OpSpecialPower(eCardSpecialPower::XunHuan);
    const auto lines = DealCardPowerFactroy::GetDescInfo(card.get(), nullptr, nullptr);
    ASSERT_EQ(lines.size(), 2u);
    // The placeholder [num1] takes the 5 of the row's num1. The three texts passed are the own
    // side, the enemy and that number.
    EXPECT_EQ(lines[0], card->GetSpecialDesc({PowerDescTexts{"己方", "敌方", "5"}}));
    EXPECT_EQ(lines[1], Hi("循环"));
}

}  // namespace
}  // namespace Velmora::Test

namespace Velmora::Test {
namespace {

// Shares three card rows between the tests: card 8 has keywords but no description, while cards 9
// and 10 have a description and one damage power of 5.
class CardTextsTest : public RuleTextsTest {
protected:
    void SetUp() override {
        RuleTextsTest::SetUp();
        LoadTplKinds({{eTplType::CardInfo, R"([
            {"id":8,"name":"eight","type":1,"subType":11,"faction":101,"quality":1,"ap":1},
            {"id":9,"name":"nine","type":1,"subType":11,"faction":101,"quality":1,"ap":1,"desc":"造成[num1]点伤害"},
            {"id":10,"name":"ten","type":1,"subType":12,"faction":101,"quality":1,"ap":1,"desc":"deal [num1]"}])"},
                      {eTplType::GeneralCard, R"([
            {"id":8,"timing":0,"effect1":40,"target1":1,"trigger1":1,"effect2":51,"target2":1,"trigger2":1},
            {"id":9,"timing":0,"effect1":16,"target1":2,"trigger1":1,"num1":5},
            {"id":10,"timing":0,"effect1":16,"target1":2,"trigger1":1,"num1":5}])"}},
                     factory_);
        // Installed after the rows are loaded. The services behind the texts are cleared in
        // TearDown, ahead of the base fixture's own cleanup.
        InstallEffectHooks();
    }
    void TearDown() override {
        QLangeage::SetServices(nullptr);
        RuleTextsTest::TearDown();
    }
};

TEST_F(CardTextsTest, TheFlurryKeywordNamesItselfAndExplainsTheSecondHit) {
    auto rec = Shared(59, eActorType::Other, 3.0f);
    EXPECT_EQ(Sentence(*rec), Hi("乱舞"));
    // The sentence is the bare keyword, and the rule behind it, a hit of equal damage on one enemy
    // to the right, appears in the explanation alone.
    EXPECT_EQ(DealCardPowerFactroy::GetBattleEffectExplainInfo(nullptr, rec.get()),
              Hi("乱舞") + ":对目标敌人右方的1名敌人造成等额伤害");
    // A card given the keyword by the run lists it after its template text, with its explanation.
    auto card = std::make_shared<CardModel>(9);
    card->OpSpecialPower(eCardSpecialPower::LuanWu);
    const auto lines = DealCardPowerFactroy::GetDescInfo(card.get(), nullptr, nullptr);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1], Hi("乱舞"));
    const auto explained = DealCardPowerFactroy::GetExplainInfo(card.get(), nullptr);
    // Searched for and not compared by position, so the test does not depend on what else is
    // explained for this card.
    EXPECT_NE(std::find(explained.begin(), explained.end(), Hi("乱舞") + ":对目标敌人右方的1名敌人造成等额伤害"),
              explained.end());
}

TEST_F(CardTextsTest, APiercedTemplatePowerIsNotListedAgainAsARunAddition) {
    struct Case {
        const char* name;
        int card;
        int skill;
        bool flurry;
        size_t lines;
    };
    // The skill turns the card's damage effect from 16 into 20. Since the template text already
    // covers that power, the first case has one line, and the second has two because of the added
    // keyword.
    for (const Case& c : {Case{"card 10 with skill 1121", 10, 1121, false, 1u},
                          Case{"the flurry keyword with skill 1571", 9, 1571, true, 2u}}) {
        SCOPED_TRACE(c.name);
        // The skill id is copied into the hook, which stays installed after this pass of the loop.
        CardHooks().LeftHaveSkill = [skill = c.skill](int id) { return id == skill; };
        auto card = std::make_shared<CardModel>(c.card);
        if (c.flurry) card->OpSpecialPower(eCardSpecialPower::LuanWu);
        const auto powers = card->GetPowers();
        ASSERT_TRUE(powers);
        // The damage is pierced, and the template text still describes it alone.
        EXPECT_TRUE(std::any_of(powers->begin(), powers->end(), [](const auto& p) { return p->EffectType == 20; }));
        const auto lines = DealCardPowerFactroy::GetDescInfo(card.get(), nullptr, nullptr);
        EXPECT_EQ(lines.size(), c.lines);
        // The size check above does not stop the test when it fails, so this guards the access to
        // the first line.
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines[0], card->GetSpecialDesc({PowerDescTexts{"己方", "敌方", "5"}}));
    }
}

TEST_F(CardTextsTest, TheCardsOwnTextOperations) {
    auto card = std::make_shared<CardModel>(8);
    // The card's own method must give the same lines as the factory, which keeps the two entry
    // points in step.
    EXPECT_EQ(JsonCardModel::GetCardConDesc(*card, nullptr, nullptr), DealCardPowerFactroy::GetDescInfo(card.get(), nullptr, nullptr));
    EXPECT_EQ(JsonCardModel::GetCardDesc(*card, nullptr),
              "\r\n" + Hi("虚无") + QExtend::ChangeSize("\r\n\r\n", 10) + Hi("循环") + "\r\n");
    // Explanations joined by the small blank line, with nothing before the first or after the last.
    EXPECT_EQ(JsonCardModel::GetCardExploreDesc(*card, nullptr),
              DealCardPower51::GetRealInfo() + QExtend::ChangeSize("\r\n\r\n", 10) + DealCardPower40::GetRealInfo());
    auto plain = std::make_shared<CardModel>(9);
    // A card without keywords has nothing to explain, and the result is an empty text without line
    // breaks.
    EXPECT_EQ(JsonCardModel::GetCardExploreDesc(*plain, nullptr), "");
}

}  // namespace
}  // namespace Velmora::Test

namespace Velmora::Test {
namespace {

// Reads a whole template file from the content directory into a string. A file that cannot be
// opened gives an empty string and no error here.
std::string ShippedTpl(const std::string& file) {
    std::ifstream in(std::string(VELMORA_CONTENT_DIR) + "/bundles/unlesslogin/tpl/" + file);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The shipped cards' texts carry their numbers: each template text names the power whose number it shows.
TEST_F(RuleTextsTest, TheShippedCardTextsShowTheirPowersNumbers) {
    // The card tables are the shipped ones, while the buff rows are the test's own.
    LoadTplKinds({{eTplType::CardInfo, ShippedTpl("tpl_card.json")},
                  {eTplType::GeneralCard, ShippedTpl("tpl_card_general.json")},
                  {eTplType::Buff, BuffRows()}},
                 factory_);
    InstallEffectHooks();
    struct Case {
        int card;
        const char* number;  // the number the text shows
    };
    // Each case pairs a shipped card id with a number its text must contain. Changing that card's
    // value in the tables means changing it here too.
    for (const Case& c : {Case{1, "8"}, Case{2, "6"}, Case{3, "2"}, Case{11, "5"}, Case{12, "5"}, Case{5003, "4"},
                          Case{5006, "9"}, Case{20001, "3"}}) {
        SCOPED_TRACE(c.card);
        auto card = std::make_shared<CardModel>(c.card);
        const std::string text = JsonCardModel::GetCardDesc(*card, nullptr);
        // A leftover X or an unfilled [num marker would mean that a placeholder was not replaced
        // by the power's number.
        EXPECT_EQ(text.find('X'), std::string::npos) << text;
        EXPECT_EQ(text.find("[num"), std::string::npos) << text;
        EXPECT_NE(text.find(c.number), std::string::npos) << text;
    }
    // This test uses the plain fixture, whose shown code has no cleanup for the text services, so
    // they are cleared by hand.
    QLangeage::SetServices(nullptr);
}

}  // namespace
}  // namespace Velmora::Test
