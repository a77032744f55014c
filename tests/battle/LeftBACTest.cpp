#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "EffectTestKit.h"
#include "battle/BattleFanZhiCounter.h"
#include "battle/BattleScreen.h"
#include "battle/LeftBAC.h"
#include "battle/SkillHandlers.h"
#include "battle/SkillModel.h"
#include "battle/buffs/BuffTool.h"
#include "core/QEventSingleton.h"
#include "templates/TplBuff.h"
#include "templates/TplCard.h"

namespace Velmora::Test {
namespace {

// The run as the player's side reads it, with a log of every value asked for, in order.
struct RunDouble {
    std::map<int, float> rune1, affix, bless;
    std::map<int, int> rune2;
    std::vector<std::string> log;
    int dreamId = 0;
    int guide = 0, fights = 0, autoCard = 0;
    std::vector<std::pair<int, std::vector<int>>> suits;

    void Install() {
        auto& h = BattleHooks();
        h.getRuneWordValue1 = [this](int w) {
            log.push_back("r" + std::to_string(w));
            return rune1.count(w) ? rune1[w] : 0.0f;
        };
        h.getRuneWordValue2 = [this](int w) { return rune2.count(w) ? rune2[w] : 0; };
        h.GetMapAffixValue = [this](int t) {
            log.push_back("a" + std::to_string(t));
            return affix.count(t) ? affix[t] : 0.0f;
        };
        h.HaveMapAffixValue = [this](int t) { return affix.count(t) > 0; };
        h.getPeakBlessValue = [this](int b) {
            log.push_back("b" + std::to_string(b));
            return bless.count(b) ? bless[b] : 0.0f;
        };
        h.havePeakBless = [this](int b) { return bless.count(b) > 0; };
        h.GetDreamId = [this] { return dreamId; };
        h.GuideProgress = [this] { return guide; };
        h.GetFightingCount = [this] { return fights; };
        h.GetAutoCard = [this] { return autoCard; };
        h.SetAutoCard = [this](int id) { autoCard = id; };
        h.HeroEquipSuits = [this] { return suits; };
    }
    std::vector<std::string> Words() const {
        std::vector<std::string> out;
        for (const auto& s : log)
            if (out.empty() || out.back() != s) out.push_back(s);
        return out;
    }
};

// A skill whose rows are already looked up.
std::shared_ptr<SkillModel> FoundSkill(int id, int level) {
    auto s = std::make_shared<SkillModel>(id, level, 0);
    (void)s->TplPtr();
    (void)s->TplGenPtr();
    return s;
}

class LeftBACTest : public EffectFixture {
protected:
    void SetUp() override {
        BattleSideFixture::SetUp();
        LoadTplKinds({{eTplType::CardInfo, R"([
            {"id":1,"name":"blade","type":1,"subType":11,"faction":101,"quality":1,"ap":1},
            {"id":4,"name":"four","type":1,"subType":11,"faction":101,"quality":1,"ap":1},
            {"id":7,"name":"seven","type":1,"subType":11,"faction":101,"quality":1,"ap":1},
            {"id":10,"name":"ten","type":1,"subType":12,"faction":101,"quality":1,"ap":1},
            {"id":2001,"name":"turn","type":4,"subType":10,"faction":101,"quality":1,"ap":1},
            {"id":2006,"name":"draw","type":4,"subType":10,"faction":101,"quality":1,"ap":1},
            {"id":2009,"name":"cloud","type":4,"subType":10,"faction":101,"quality":1,"ap":1},
            {"id":3,"name":"charm","type":2,"subType":21,"faction":104,"quality":1,"ap":1}])"},
                      {eTplType::Buff, BuffRows()},
                      {eTplType::Suit, R"([
            {"id":5,"name":"four parts","slot1":1,"slot2":2,"slot3":3,"slot4":4},
            {"id":6,"name":"two parts","slot1":1,"slot2":2}])"},
                      {eTplType::CounterCard, R"([
            {"id":2001,"name":"turn","timing":9,"timingTarget":1,"timingValue":0},
            {"id":2006,"name":"draw","timing":11,"timingTarget":1,"timingValue":3},
            {"id":2009,"name":"cloud","timing":10,"timingTarget":1,"timingValue":1}])"},
                      {eTplType::Skill, R"([
            {"id":1,"hero":"cd","desc":"激活：本场战斗中，伤害awakening[damage]和[damage]","cd":[3,2,1],"cardId":901,"skillType":2},
            {"id":2,"hero":"none","desc":"x","cd":[],"cardId":901,"skillType":2},
            {"id":3,"hero":"quick","desc":"激活：本场战斗中，快","cd":[1],"cardId":901,"skillType":2},
            {"id":4,"hero":"slow","desc":"慢","cd":[2],"cardId":901,"skillType":2},
            {"id":5,"hero":"spend","desc":"花","cd":[0],"cardId":902,"skillType":3}])"},
                      {eTplType::GeneralCard, R"([
            {"id":901,"timing":10,"timingTarget":1,"timingValue":3,"effect1":4,"num1":2},
            {"id":902,"timing":22,"timingTarget":1,"effect1":4,"num1":1},
            {"id":1431,"timing":0,"effect1":4,"num1":1},
            {"id":5510,"timing":0,"effect1":4,"num1":1},
            {"id":4051,"timing":0,"effect1":4,"num1":1}])"}},
                     factory_);
        SetEffectBattleFlow(nullptr);
        ResetLeftBACFlow();
        run.Install();
        SkillHandlers::Install();
        BattleFanZhiCounter::Install();
    }
    void TearDown() override {
        ResetLeftBACFlow();
        LeftBAC::MakeSuit = nullptr;
        LeftBAC::SuitTrigger = nullptr;
        SkillModel::DealHandler = nullptr;
        BACTriggerCtr::FanZhiFactory = [] { return std::make_shared<BattleFanZhiCtr>(); };
        DreamBattleMng::Instance().ClearSides();
        DreamBattleMng::Instance().curRound = 0;
        EffectFixture::TearDown();
    }

    // The player's side (with one skill unless asked otherwise) against n enemies.
    LeftBAC* MakeLeft(int enemies = 1, bool withSkill = true, int hp = 300, int ap = 5) {
        auto m = MakeModel(hp, ap);
        if (withSkill) m->skills.push_back(std::make_shared<SkillModel>(4, 1, 0));
        auto* go = Engine::GameObject::Create("ActorCtr_left");
        left = go->AddComponent<LeftBAC>();
        left->Init(m, eActorIndex::First);
        auto& mng = DreamBattleMng::Instance();
        mng.SetLeft(left);
        for (int i = 0; i < enemies; ++i) {
            TestSide* e = MakeSide(false);
            e->actorIndex = static_cast<eActorIndex>(i + 1);
            enemy.push_back(e);
            mng.Right().push_back(SideRef(e));
        }
        if (!enemy.empty()) mng.SetCtrSelect(enemy[0]);
        return left;
    }
    void FillPile(const std::vector<int>& ids) {
        for (int id : ids) left->Model()->EnqueueCard(eCardPoolType::Pool, Card(id));
    }

    RunDouble run;
    LeftBAC* left = nullptr;
};

// ---- step tables in their order ----

TEST_F(LeftBACTest, BattleStartStepsRunInTheirOrder) {
    MakeLeft();
    left->SelfTriggerBattlingStartDeal({}, nullptr);
    EXPECT_EQ(run.Words(), (std::vector<std::string>{"a103", "b1501", "a104", "b1502", "a105", "b1503", "b2003", "a107",
                                                     "b1504", "r57", "r76", "r9", "r10", "r55", "r56", "r67", "r88",
                                                     "r101", "r106", "r97", "r117", "r119", "r125"}));
}

TEST_F(LeftBACTest, RoundStartStepsRunInTheirOrderAndClearThePerRoundWords) {
    MakeLeft();
    for (int w : {77, 103, 109, 110, 113, 114, 115, 116, 121, 124, 54}) left->opTriggerRuneCount(w, 0);
    left->StartRoundAdd();
    EXPECT_EQ(run.Words(), (std::vector<std::string>{"r40", "r54", "r78", "r81", "r82", "r96", "r100", "r108", "r104",
                                                     "r118", "r85", "r111"}));
    for (int w : {77, 103, 109, 110, 113, 114, 115, 116, 121, 124}) EXPECT_TRUE(left->canTriggerRune(w)) << w;
    EXPECT_FALSE(left->canTriggerRune(54));  // per battle
}

TEST_F(LeftBACTest, TheRoundStartKeepsTheCountsOfEveryOtherWord) {
    MakeLeft();
    // Per-round words among others below, between and above them, each with a count of its own.
    const std::map<int, int> before = {{5, 1},   {76, 2},  {77, 3},  {78, 4},   {103, 5},  {105, 6},
                                       {110, 7}, {112, 8}, {121, 9}, {123, 10}, {124, 11}, {125, 12}};
    for (const auto& [w, n] : before) left->opTriggerRuneCount(w, n);
    left->StartRoundAdd();
    // 108 is counted by every round start.
    EXPECT_EQ(left->dicRuneTriggerCount,
              (std::map<int, int>{{5, 1}, {76, 2}, {78, 4}, {105, 6}, {108, 1}, {112, 8}, {123, 10}, {125, 12}}));
}

TEST_F(LeftBACTest, EndRoundAndValueStepsRunInTheirOrder) {
    MakeLeft();
    left->SelfTriggerEndRoundDeal({}, nullptr);
    EXPECT_EQ(run.Words(), (std::vector<std::string>{"r58", "r59", "r83", "r94", "r123", "r120"}));
    run.log.clear();
    left->CutHpTrigger(5);
    EXPECT_EQ(run.Words(), (std::vector<std::string>{"r80", "r70", "r66", "r109"}));
}

// ---- the examples ----

TEST_F(LeftBACTest, Word66GivesBackPartOfAHeavyHit) {
    MakeLeft(1, true, 300);
    run.rune1[66] = 0.5f;
    run.rune2[66] = 2;
    left->Model()->Def = 0;
    EXPECT_EQ(left->CutHpTrigger(20), 20);  // below a tenth of max HP
    left->OpCurHp(-40, false);
    EXPECT_EQ(left->CutHpTrigger(40), 20);
    EXPECT_EQ(left->Model()->Def, 20);
    EXPECT_EQ(left->GetCurHp(), 280);
    EXPECT_EQ(left->CutHpTrigger(40), 20);
    EXPECT_EQ(left->CutHpTrigger(40), 40);  // its two uses are spent
}

TEST_F(LeftBACTest, Word107PoisonsEveryFourthHitFiveTimesABattle) {
    MakeLeft(2);
    run.rune1[107] = 2.0f;
    AttackInfo hit(eHurtType::Normal, 3, eActorType::Other);
    hit.HurtTarget = enemy[0];
    std::vector<int> poisonedAt;
    for (int i = 1; i <= 24; ++i) {
        const int before = enemy[1]->GetBuffStack(TplBuff::drugType);
        left->dealSelfPlayDamage(HookPayload(hit), nullptr);
        if (enemy[1]->GetBuffStack(TplBuff::drugType) > before) poisonedAt.push_back(i);
    }
    EXPECT_EQ(poisonedAt, (std::vector<int>{4, 8, 12, 16, 20}));
    // Every enemy each time: n 2 times the row's 5 stacks, five times.
    EXPECT_EQ(enemy[0]->GetBuffStack(TplBuff::drugType), 50);
}

TEST_F(LeftBACTest, Word121RefillsAnEmptyingApSideOncePerRoundWithN1) {
    MakeLeft(1, true, 300, 5);
    FillPile({1, 1, 1, 1, 1, 1});
    run.rune1[121] = 1.0f;
    left->Model()->CurAp = 3;
    left->OpCurAp(-2, false);
    EXPECT_EQ(left->Model()->CurAp, 5);
    EXPECT_EQ(left->GetListHandCount(), 2);
    left->OpCurAp(-4, false);
    EXPECT_EQ(left->Model()->CurAp, 1);  // spent for this round
    left->StartRoundAdd();
    left->OpCurAp(-1, false);
    EXPECT_EQ(left->Model()->CurAp, 4);
    EXPECT_EQ(left->GetListHandCount(), 4);
    EXPECT_EQ(view->icons, (std::vector<std::pair<eBattleResoultType, int>>{{eBattleResoultType::Ap, 4},
                                                                           {eBattleResoultType::Ap, 4}}));
}

TEST_F(LeftBACTest, GuideHandsByStepFightsAndRound) {
    MakeLeft();
    struct Case {
        int p, f, r;
        std::vector<int> hand;
    };
    const Case cases[] = {{3, 1, 1, {1, 1, 17, 17, 17}}, {3, 2, 0, {}},         {3, 0, 2, {}},
                          {1, 1, 0, {17, 17, 17}},       {1, 1, 1, {}},         {1, 2, 5, {18, 1, 1}},
                          {2, 2, 0, {}}};
    for (const Case& c : cases) {
        run.guide = c.p;
        run.fights = c.f;
        DreamBattleMng::Instance().curRound = c.r;
        const std::vector<int>* hand = left->GuideUpdate();
        EXPECT_EQ(hand ? *hand : std::vector<int>{}, c.hand) << c.p << " " << c.f << " " << c.r;
    }
}

TEST_F(LeftBACTest, SuitsAreCompletePerHero) {
    std::map<const BattleSuitEffectCtr*, int> tags;
    std::vector<std::shared_ptr<int>> holders;
    LeftBAC::MakeSuit = [&](int suit, bool, int hero) {
        holders.push_back(std::make_shared<int>(hero * 100 + suit));
        // An opaque handle: the test never looks inside a suit.
        auto s = std::shared_ptr<BattleSuitEffectCtr>(holders.back(), reinterpret_cast<BattleSuitEffectCtr*>(holders.back().get()));
        tags[s.get()] = hero * 100 + suit;
        return s;
    };
    std::vector<int> reached;
    LeftBAC::SuitTrigger = [&](BattleSuitEffectCtr& s, eTimingType, eActorType, const HookPayload&, TriggerInfoList*) {
        reached.push_back(tags[&s]);
    };
    // Hero 0: four of suit 5 and two of suit 6; hero 1: three of suit 5; hero 2: two of 6 (5 split over heroes).
    run.suits = {{0, {6, 5, 5, 6, 5, 5}}, {1, {5, 5, 5}}, {2, {6, 5, 6}}};
    MakeLeft();
    EXPECT_EQ(left->GetSuit(5), nullptr);  // before the battle start
    left->InitBattingStart(nullptr, false);
    EXPECT_EQ(left->GetSuitIds(0), (std::vector<int>{6, 5}));
    EXPECT_TRUE(left->GetSuitIds(1).empty());
    EXPECT_EQ(left->GetSuitIds(2), (std::vector<int>{6}));
    EXPECT_EQ(tags[left->GetSuit(6)], 6);  // the lower hero first
    EXPECT_FALSE(left->HaveSuit(7));
    left->SuitEffectTrigger(eTimingType::RoundStart, eActorType::Self, {}, nullptr);
    EXPECT_EQ(reached, (std::vector<int>{6, 5, 206}));
    EXPECT_EQ(left->GetSuits(1), "");
}

// The suits' pass is reached through the side's dispatch while a suit and the rule to run it are held,
// at a point nothing else of the side hears.
TEST_F(LeftBACTest, TheSuitsAreHeardThroughTheSidesDispatchWhileARuleRunsThem) {
    std::vector<std::shared_ptr<int>> holders;
    LeftBAC::MakeSuit = [&](int suit, bool, int) {
        holders.push_back(std::make_shared<int>(suit));
        return std::shared_ptr<BattleSuitEffectCtr>(holders.back(), reinterpret_cast<BattleSuitEffectCtr*>(holders.back().get()));
    };
    std::vector<eTimingType> reached;
    const auto rule = [&](BattleSuitEffectCtr&, eTimingType t, eActorType, const HookPayload&, TriggerInfoList*) {
        reached.push_back(t);
    };
    run.suits = {{0, {6, 6}}};
    MakeLeft(1, false);
    left->InitBattingStart(nullptr, false);
    LeftBAC::SuitTrigger = rule;
    left->Trigger(eTimingType::AddHp, eActorType::Other, {}, false, nullptr, nullptr, true);
    EXPECT_EQ(reached, (std::vector<eTimingType>{eTimingType::AddHp}));
    LeftBAC::SuitTrigger = nullptr;
    left->Trigger(eTimingType::AddHp, eActorType::Other, {}, false, nullptr, nullptr, true);
    LeftBAC::SuitTrigger = rule;
    left->Trigger(eTimingType::GetBuff, eActorType::Self, {}, false, nullptr, nullptr, true);
    EXPECT_EQ(reached, (std::vector<eTimingType>{eTimingType::AddHp, eTimingType::GetBuff}));
}

// A class made from the player's side that replaces the hand's, the extra stacks' and the part cards'
// passes has each of them called at every point it hears, whatever the side holds.
TEST_F(LeftBACTest, AClassMadeFromThePlayersSideHasEveryPassCalled) {
    struct OwnPassesSide : LeftBAC {
        std::vector<std::string> passes;
        void HandListTiming(eTimingType, eActorType, const HookPayload&) override { passes.push_back("hand"); }
        void ExtraBuffTiming(eTimingType, eActorType, const HookPayload&, TriggerInfoList*) override { passes.push_back("extra"); }
        void PartCardTimming(eTimingType, eActorType, const HookPayload&, TriggerInfoList*) override { passes.push_back("part"); }
    };
    auto* go = Engine::GameObject::Create("ActorCtr_own");
    auto* side = go->AddComponent<OwnPassesSide>();
    side->Init(MakeModel(100, 3), eActorIndex::First);
    const struct {
        eTimingType t;
        eActorType s;
    } points[] = {{eTimingType::AddHp, eActorType::Other}, {eTimingType::GetBuff, eActorType::Self},
                  {eTimingType::RoundEndFont, eActorType::Self}, {eTimingType::PlayCardEnd, eActorType::Ally}};
    for (const auto& p : points) {
        side->passes.clear();
        side->Trigger(p.t, p.s, {}, false, nullptr, nullptr, true);
        EXPECT_EQ(side->passes, (std::vector<std::string>{"hand", "extra", "part"})) << static_cast<int>(p.t);
    }
}

TEST_F(LeftBACTest, CounterCardsAreSetOnceAndClearedAtTheOwnersRoundStart) {
    MakeLeft();
    auto card = Card(2001);
    left->TriggerCtr()->AddFanZhi(*card);
    left->TriggerCtr()->AddFanZhi(*card);
    EXPECT_EQ(left->TriggerCtr()->DicFanZhi().Count(), 1);
    // Every hit on the player is reflected, not only the first.
    for (int i = 0; i < 2; ++i) {
        AttackInfo hit(eHurtType::Normal, 7, eActorType::Self);
        left->TriggerCtr()->FanZhiTrigger(eTimingType::GetDamage, eActorType::Self, HookPayload(hit), nullptr);
    }
    EXPECT_EQ(enemy[0]->GetCurHp(), 86);
    left->StartRound(false);
    EXPECT_EQ(left->TriggerCtr()->DicFanZhi().Count(), 0);
    left->TriggerCtr()->AddFanZhi(*card);
    EXPECT_EQ(left->TriggerCtr()->DicFanZhi().Count(), 1);
}

// The holder's note of what it holds takes counter cards too: one armed (with its table never handed out)
// makes the holder heard, so a hit dispatched through the side reaches it; cleared, the holder is quiet.
TEST_F(LeftBACTest, AnArmedCounterCardIsHeardThroughTheSidesDispatch) {
    MakeLeft();
    const BACTriggerCtr& h = *left->TriggerCtr();
    auto card = Card(2001);
    const auto hit = [&] {
        AttackInfo a(eHurtType::Normal, 7, eActorType::Self);
        left->TriggerSelf(eTimingType::GetDamage, HookPayload(a));
    };
    EXPECT_TRUE(h.OthersQuiet());
    left->TriggerCtr()->AddFanZhi(*card);
    EXPECT_FALSE(h.OthersQuiet());
    EXPECT_FALSE(h.CounterCardsEmpty());
    const int before = enemy[0]->GetCurHp();
    hit();
    EXPECT_EQ(enemy[0]->GetCurHp(), before - 7);
    left->TriggerCtr()->RemoveFanZhi();
    EXPECT_TRUE(h.OthersQuiet());
    hit();
    EXPECT_EQ(enemy[0]->GetCurHp(), before - 7);
    left->TriggerCtr()->AddFanZhi(*card);
    EXPECT_FALSE(h.OthersQuiet());
}

TEST_F(LeftBACTest, CooldownEntryByAwakeningAndAnEmptyList) {
    SkillModel s(1, 3, 1);
    EXPECT_EQ(s.GetMaxCd(true), 3);
    s.awakeLevel = 0;
    EXPECT_EQ(s.GetMaxCd(true), 1);
    SkillModel empty(2, 1, 0);
    EXPECT_EQ(empty.GetMaxCd(true), 0);
    EXPECT_EQ(empty.GetMaxCd(false), 0);
}

TEST_F(LeftBACTest, Skill4051And5510KeepOneOfEachCardInTheDrawPile) {
    for (int id : {4051, 5510}) {
        MakeLeft();
        left->Model()->Def = 0;
        FillPile({4, 7, 4, 4, 7});
        SkillModel skill(id, 1, 0);
        skill.SkillDeal(left, nullptr, {});
        EXPECT_EQ(Ids(left->Model()->GetPoolCard(eCardPoolType::Pool)), (std::vector<int>{4, 7})) << id;
        EXPECT_EQ(left->Model()->Def, id == 5510 ? 30 : 0) << id;
        enemy.clear();
    }
}

TEST_F(LeftBACTest, Skill1431GainsHalfTheMaxAp) {
    MakeLeft(1, true, 300, 5);
    left->Model()->CurAp = 0;
    SkillModel(1431, 1, 0).SkillDeal(left, nullptr, {});
    EXPECT_EQ(left->Model()->CurAp, 2);
}

TEST_F(LeftBACTest, ASkillOnEveryThirdPlayIsUsedByTheSide) {
    MakeLeft();
    left->Model()->skills = {std::make_shared<SkillModel>(4, 1, 0)};
    left->Model()->skills[0]->use = true;
    std::vector<int> usedAt;
    int play = 0;
    LeftFlow().PlaySkillNoAnim = [&](BattleActorCtr&, SkillModel& s, int index, const HookPayload&, bool, TriggerInfoList*) {
        EXPECT_EQ(index, 0);
        EXPECT_EQ(left->skillTemp, &s);
        usedAt.push_back(play);
        return true;
    };
    const HookPayload card(Card(1));
    for (play = 1; play <= 7; ++play) left->SkillTimming(eTimingType::PlayCardEnd, eActorType::Self, card, nullptr, nullptr);
    EXPECT_EQ(usedAt, (std::vector<int>{3, 6}));
    EXPECT_EQ(left->Model()->skills[0]->GetTimingRecord(), 0);
}

// ---- the skills' look ----

// Every point the look calls quiet is one where the skill pass would change nothing: none of the points
// the pass answers itself, and a point where its walk is quiet. Where the walk is quiet each skill, asked
// on a copy, neither answers nor moves a counter or its use mark. Asked for every point and source, over skill lists that hear different points, with the
// pass run between asks.
TEST_F(LeftBACTest, AtAPointTheSkillsLookCallsQuietNoSkillAnswersOrChanges) {
    struct Setup {
        std::vector<std::pair<int, int>> skills;  // id, level
        bool used;
    };
    const Setup setups[] = {
        {{{4, 1}}, false},          // PlayCardEnd on the side itself
        {{{5, 1}, {4, 1}}, true},   // and UseAp
        {{{1, 3}, {3, 1}}, false},  // always ready: marked at the first point
        {{{1, 1}, {2, 1}}, false},  // a cool-down of 3, and none at all
    };
    using T = eTimingType;
    const auto passAnswers = [](T t, eActorType s) {
        if (t == T::RoundStart) return true;
        if (s == eActorType::Other) return t == T::SomeOneDie;
        if (s != eActorType::Self) return false;
        for (T own : {T::RoundEndFont, T::LianXieActive, T::BattleStart, T::GetDamage, T::PlayCardEnd, T::GiveupCard,
                      T::RemoveCard, T::PlayDamage, T::CutAp})
            if (t == own) return true;
        return false;
    };
    const auto fields = [](const SkillModel& sk) {
        return std::vector<int>{sk.use ? 1 : 0, sk.dealCount, sk.passiveUseCount, sk.timingInfoRecord,
                                sk.timingInfoRecord2, sk.curCdCool};
    };
    std::vector<T> points;
    for (int t = 1; t <= 35; ++t) points.push_back(static_cast<T>(t));
    for (int t : {101, 102, 103, 104, 106, 107, 150}) points.push_back(static_cast<T>(t));
    const HookPayload card(Card(1));
    for (size_t n = 0; n < std::size(setups); ++n) {
        MakeLeft(1, false);
        for (const auto& [id, level] : setups[n].skills) {
            left->Model()->skills.push_back(std::make_shared<SkillModel>(id, level, 0));
            left->Model()->skills.back()->use = setups[n].used;
        }
        LeftFlow().PlaySkillNoAnim = [](BattleActorCtr&, SkillModel&, int, const HookPayload&, bool, TriggerInfoList*) {
            return true;
        };
        int quiet = 0, walksQuiet = 0;
        for (int round = 0; round < 2; ++round)
            for (T t : points)
                for (int src = 0; src <= 12; ++src) {
                    const auto s = static_cast<eActorType>(src);
                    const bool walkQuiet = left->SkillWalkQuiet(t, s);
                    if (left->SkillsQuiet(t, s)) {
                        ++quiet;
                        EXPECT_FALSE(passAnswers(t, s)) << n << ": " << static_cast<int>(t) << "/" << src;
                        EXPECT_TRUE(walkQuiet) << n << ": " << static_cast<int>(t) << "/" << src;
                    }
                    if (walkQuiet) {
                        ++walksQuiet;
                        for (const SkillPtr& sk : left->Model()->skills) {
                            SkillModel asked(*sk);
                            EXPECT_FALSE(asked.AutoDeal(t, s, card)) << n << ": " << sk->id << " at " << static_cast<int>(t) << "/" << src;
                            EXPECT_EQ(fields(asked), fields(*sk)) << n << ": " << sk->id << " at " << static_cast<int>(t) << "/" << src;
                        }
                    }
                    left->SkillTimming(t, s, card, nullptr, nullptr);
                }
        // The look does answer: most points no skill of these takes, and the walk is also skipped at some
        // of the points the pass answers itself.
        EXPECT_GT(quiet, static_cast<int>(points.size()) * 13) << n;
        EXPECT_GT(walksQuiet, quiet) << n;
        enemy.clear();
    }
}

// An enemy's own point reaches the player's side as the opponent's, and its passes answer it where they
// hear it: a buff that listens to the point, and one that listens to another point only.
TEST_F(LeftBACTest, AnEnemysPointReachesThePlayersPassesThatHearIt) {
    // A buff that listens to one point from one source.
    class ListeningBuff : public FakeBuff {
    public:
        ListeningBuff(eTimingType t, eActorType s) : FakeBuff(2, 200), t_(t), s_(s) {}
        TimingListen Listens() const override { return TimingListen{}.Add(t_, s_); }

    private:
        eTimingType t_;
        eActorType s_;
    };
    struct Case {
        const char* name;
        eTimingType listensTo;
        eActorType from;
        size_t seen;
    };
    const Case cases[] = {{"the point from the opponent", eTimingType::Shuffle, eActorType::Other, 1},
                          {"the point from itself", eTimingType::Shuffle, eActorType::Self, 0},
                          {"another point", eTimingType::RoundEndFont, eActorType::Other, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeLeft(2, false);
        auto buff = std::make_shared<ListeningBuff>(c.listensTo, c.from);
        left->AddBuffToHolder(buff, nullptr, false);
        enemy[1]->TriggerSelf(eTimingType::Shuffle);
        EXPECT_EQ(enemy[0]->Count(eTimingType::Shuffle), 1);
        ASSERT_EQ(buff->seen.size(), c.seen);
        if (c.seen) {
            EXPECT_EQ(buff->seen[0], std::make_pair(eTimingType::Shuffle, eActorType::Other));
        }
        // With the buff gone the player's side has nothing that hears the point: the buff is told nothing
        // more, and the other enemy still hears the point as an ally.
        left->TriggerCtr()->RemoveBuff(buff);
        enemy[1]->TriggerSelf(eTimingType::Shuffle);
        EXPECT_EQ(buff->seen.size(), c.seen);
        EXPECT_EQ(enemy[0]->Count(eTimingType::Shuffle), 2);
        for (TestSide* e : enemy) e->End();
        left->End();
        enemy.clear();
        DreamBattleMng::Instance().ClearSides();
        Step();
    }
}

// The look follows what it is read from: a skill put in another's place, one added, the level, the
// awakening and the use mark of an always-ready skill, and rows not found yet.
TEST_F(LeftBACTest, TheSkillsLookFollowsTheListTheLevelAndTheUseMark) {
    MakeLeft();
    auto& m = *left->Model();
    const HookPayload none;
    const eTimingType useAp = eTimingType::UseAp;  // skill 5's point; skills 1 and 4 take PlayCardEnd
    struct Step {
        const char* what;
        std::function<void()> change;
        bool quietElsewhere, quietAtUseAp;
    };
    const Step steps[] = {
        {"rows not found yet", [] {}, false, false},
        {"rows found by a pass", [&] { left->SkillTimming(eTimingType::AddHp, eActorType::Other, none, nullptr, nullptr); }, true, true},
        {"another skill in its place", [&] { m.skills[0] = FoundSkill(5, 1); }, true, false},
        {"the first one back", [&] { m.skills[0] = FoundSkill(4, 1); }, true, true},
        {"a cool-down 3 skill added", [&] { m.featureSkills.push_back(FoundSkill(1, 1)); }, true, true},
        {"its level makes it always ready", [&] { m.featureSkills[0]->SetLevel(3); }, false, false},
        {"a pass marks it used", [&] { left->SkillTimming(eTimingType::AddHp, eActorType::Other, none, nullptr, nullptr); }, true, true},
        {"its use mark cleared", [&] { m.featureSkills[0]->use = false; }, false, false},
        {"awakening 1 reads the first cool-down", [&] { m.featureSkills[0]->awakeLevel = 1; }, true, true},
        {"the list emptied", [&] { m.featureSkills.clear(); m.skills.clear(); }, true, true},
    };
    for (const Step& st : steps) {
        st.change();
        // A point none of these skills takes first: a look still of the list before is read again there.
        EXPECT_EQ(left->SkillsQuiet(eTimingType::AddHp, eActorType::Other), st.quietElsewhere) << st.what;
        EXPECT_EQ(left->SkillsQuiet(useAp, eActorType::Self), st.quietAtUseAp) << st.what;
        EXPECT_FALSE(left->SkillsQuiet(eTimingType::RoundStart, eActorType::Other) && m.allSkillCount() > 0) << st.what;
    }
}

// The look stands while every place of both lists holds the same skill, whatever handle holds it there, and
// is read again where any one place, first, middle or last, of either list holds another skill.
TEST_F(LeftBACTest, TheSkillsLookTellsAnotherSkillInAnyPlaceOfEitherList) {
    MakeLeft(1, false);
    auto& m = *left->Model();
    const eTimingType useAp = eTimingType::UseAp;  // skill 5's point, not skill 4's
    for (size_t n = 1; n <= 3; ++n)
        for (const bool feature : {false, true})
            for (size_t at = 0; at < n; ++at) {
                m.featureSkills.clear();
                m.skills.clear();
                auto& list = feature ? m.featureSkills : m.skills;
                (feature ? m.skills : m.featureSkills).push_back(FoundSkill(4, 1));
                for (size_t i = 0; i < n; ++i) list.push_back(FoundSkill(4, 1));
                const std::string where = std::to_string(n) + (feature ? " feature, at " : " own, at ") + std::to_string(at);
                // A look of the case before that hears the point answers no unread: a point nobody takes
                // reads it first.
                EXPECT_TRUE(left->SkillsQuiet(eTimingType::AddHp, eActorType::Other)) << where;
                EXPECT_TRUE(left->SkillsQuiet(useAp, eActorType::Self)) << where;
                // The same skill through a handle of another owner.
                const SkillPtr same = list[at];
                list[at] = SkillPtr(std::make_shared<int>(0), same.get());
                EXPECT_TRUE(left->SkillsQuiet(useAp, eActorType::Self)) << where;
                list[at] = FoundSkill(5, 1);
                EXPECT_FALSE(left->SkillsQuiet(useAp, eActorType::Self)) << where;
            }
}

// ---- pinned behaviours ----

TEST_F(LeftBACTest, APlayerWithoutSkillsGetsNoGrantsNoHandlersAndNoAutomaticCard) {
    MakeLeft(1, false);
    run.autoCard = 901;
    run.rune1[9] = 3.0f;
    run.rune1[121] = 1.0f;
    int batches = 0;
    LeftFlow().PlaySpecialBattleEffects = [&](bool, const BattleEffectList&, TriggerInfoList*) { ++batches; };
    left->SkillTimming(eTimingType::BattleStart, eActorType::Self, {}, nullptr, nullptr);
    left->Model()->CurAp = 3;
    left->OpCurAp(-2, false);
    EXPECT_EQ(batches, 0);
    EXPECT_EQ(run.autoCard, 901);
    EXPECT_EQ(left->GetBuffStack(TplBuff::drugType), 0);
    EXPECT_EQ(left->Model()->CurAp, 1);
    EXPECT_FALSE(left->GetNeedShuffle());
}

TEST_F(LeftBACTest, TheAutomaticCardIsPlayedOnceAndCleared) {
    MakeLeft();
    run.autoCard = 901;
    std::vector<int> effects;
    LeftFlow().PlaySpecialBattleEffects = [&](bool isLeft, const BattleEffectList& powers, TriggerInfoList*) {
        EXPECT_TRUE(isLeft);
        for (const auto& p : powers) effects.push_back(p->EffectType);
    };
    left->SkillTimming(eTimingType::BattleStart, eActorType::Self, {}, nullptr, nullptr);
    EXPECT_EQ(effects, (std::vector<int>{4}));
    EXPECT_EQ(run.autoCard, 0);
    EXPECT_TRUE(left->GetNeedShuffle());
}

TEST_F(LeftBACTest, EndingTheRoundWaitsForTheAttackAndAsksAboutSavedCards) {
    MakeLeft();
    bool busy = true;
    int asks = 0;
    LeftFlow().ChangeCtr = [&] {
        ++asks;
        return !busy;
    };
    left->WantEndRound(true);
    EXPECT_TRUE(left->IsWantToEnd());
    busy = false;
    left->NormalAttackEnd();
    EXPECT_FALSE(left->IsWantToEnd());
    EXPECT_EQ(asks, 2);

    std::vector<int> raised;
    const auto pick = EventObjAction::Make(this, "pick", [&](const std::any& v) { raised.push_back(std::any_cast<int>(v)); });
    QEventSingleton::Instance().AddEvent("endRoundSelectEquip", pick);
    left->GetListHand().push_back(Card(1));
    left->OpSpecialEffect(eBattleSpecialType::SaveHandCard, 1, false);
    left->WantEndRound(true);
    EXPECT_EQ(raised, (std::vector<int>{1}));
    EXPECT_EQ(asks, 2);
    left->WantEscape();
    left->WantEndRound(false);  // the escape button skips the prompt
    EXPECT_EQ(asks, 3);
    EXPECT_TRUE(left->GetWantEscale());
    left->InitBattingStart(nullptr, false);
    EXPECT_FALSE(left->GetWantEscale());
    QEventSingleton::Instance().RemoveEvent("endRoundSelectEquip", pick);
}

TEST_F(LeftBACTest, DefenceDodgeAndRoundLimits) {
    MakeLeft(3);
    left->Model()->Def = 4;
    run.rune1[93] = 1.0f;
    EXPECT_EQ(left->GetDef(), 8);
    DreamBattleMng::Instance().Right().pop_back();
    EXPECT_EQ(left->GetDef(), 4);

    Give(left, 1, 100, 3, 1.0f);
    run.affix[12] = 1.0f;
    EXPECT_FALSE(left->CheckDodge());

    // Word 54 hurts both sides in the first round only.
    run.rune1[54] = 3.0f;
    left->StartRoundAdd();
    left->StartRoundAdd();
    EXPECT_EQ(left->GetCurHp(), 297);
    EXPECT_EQ(enemy[0]->GetCurHp(), 97);
}

TEST_F(LeftBACTest, ValueOverrides) {
    MakeLeft(1, true, 300);
    // A preview never spends word 124.
    run.rune1[63] = 0.25f;
    run.rune1[124] = 1.0f;
    DealPowerResultModel r(left);
    EXPECT_FLOAT_EQ(left->ExtraOpDamageAddScale(true, &r), 0.25f);
    EXPECT_FALSE(r.isNeedRemove);
    EXPECT_FLOAT_EQ(left->ExtraOpDamageAddScale(false, &r), 1.25f);
    EXPECT_TRUE(r.isNeedRemove);
    EXPECT_FLOAT_EQ(left->ExtraOpDamageAddScale(false, &r), 0.25f);

    // Peak blessing 2007 at 2: armour works in rounds 0 to 3.
    run.bless[2007] = 2.0f;
    DreamBattleMng::Instance().curRound = 3;
    EXPECT_EQ(left->ExtraOpExtraHp(5), 5);
    DreamBattleMng::Instance().curRound = 4;
    EXPECT_EQ(left->ExtraOpExtraHp(5), 0);

    // Word 84 at n 2 below half HP: two hits heal instead.
    run.rune1[84] = 2.0f;
    left->OpCurHp(-200, false);
    EXPECT_EQ(left->extraDealCutHp(10), 0);
    EXPECT_EQ(left->extraDealCutHp(10), 0);
    EXPECT_EQ(left->extraDealCutHp(10), 10);
    EXPECT_EQ(left->GetCurHp(), 120);

    // Word 105: ten twin copies a battle.
    run.rune1[105] = 3.0f;
    const int atk = left->Model()->Atk;
    for (int i = 0; i < 11; ++i) left->shuangShengTrigger(nullptr);
    EXPECT_EQ(left->Model()->Atk, atk + 30);
}

TEST_F(LeftBACTest, SkillTextsFillTheBadgeAndTheCooldown) {
    // No damage power: both placeholders read 0, the longer one replaced first.
    SkillModel s(1, 1, 0);
    EXPECT_EQ(s.GetNormalSkillDesc(false), "激活：本场战斗中，伤害0和0");
    SkillModel quick(3, 1, 0);
    EXPECT_EQ(quick.GetNormalSkillDesc(false), "<color=#59E800FF>被动：</color>快");
    EXPECT_EQ(quick.GetNormalSkillDescHaveCd(false, true), quick.GetNormalSkillDesc(false));
    SkillModel slow(4, 1, 0);
    slow.SetCurCd(1);
    EXPECT_EQ(slow.GetNormalSkillDescHaveCd(false, false),
              "慢(2场战斗冷却)\r\n<color=#FFFFFFFF>冷却时间:</color><color=#59E800FF>1</color><color=#FFFFFFFF>场战斗</color>");
    EXPECT_EQ(SkillModel(99, 1, 0).GetNormalSkillDesc(false), "");
}


TEST_F(LeftBACTest, CounterCardTests) {
    MakeLeft();
    FillPile({1, 1, 1});
    auto* holder = left->TriggerCtr();
    holder->AddFanZhi(*Card(2006));
    holder->AddFanZhi(*Card(2009));
    for (int count : {2, 3, 4}) holder->FanZhiTrigger(eTimingType::UseHandCount, eActorType::Self, HookPayload(count), nullptr);
    EXPECT_EQ(left->GetListHandCount(), 1);  // only the exact count draws
    const int hand = left->GetListHandCount();
    // The play counter answers cards of its type only, and never under IsRemoveType.
    holder->FanZhiTrigger(eTimingType::PlayCardEnd, eActorType::Self, HookPayload(Card(3)), nullptr);
    EXPECT_EQ(left->GetListHandCount(), hand);
    holder->FanZhiTrigger(eTimingType::PlayCardEnd, eActorType::Self, HookPayload(Card(1)), nullptr);
    EXPECT_EQ(left->GetListHandCount(), hand + 1);
    left->OpSpecialEffect(eBattleSpecialType::IsRemoveType, 1, false);
    holder->FanZhiTrigger(eTimingType::PlayCardEnd, eActorType::Self, HookPayload(Card(1)), nullptr);
    EXPECT_EQ(left->GetListHandCount(), hand + 1);
    // A hook from the other source does not reach them.
    holder->FanZhiTrigger(eTimingType::UseHandCount, eActorType::Other, HookPayload(3), nullptr);
    EXPECT_EQ(left->GetListHandCount(), hand + 1);
}

TEST_F(LeftBACTest, BattleStartGrantsOfTheEdgeCases) {
    MakeLeft(2);
    for (int i = 0; i < 3; ++i) left->GetListHand().push_back(Card(10));
    // Affix 103 at 1.5 reads 1; 0.5 reads 0 and the blessing is asked.
    run.affix[103] = 1.5f;
    run.affix[104] = 0.5f;
    run.bless[1502] = 1.0f;
    run.rune1[55] = 5.0f;
    run.rune1[97] = 1.0f;
    left->SelfTriggerBattlingStartDeal({}, nullptr);
    for (TestSide* e : enemy) {
        EXPECT_EQ(e->GetBuffStack(TplBuff::iceType), 7);   // one row of frost
        EXPECT_EQ(e->GetBuffStack(TplBuff::fireType), 7);  // one row of burn, from the blessing
    }
    for (const CardPtr& c : left->GetListHand()) {
        EXPECT_TRUE(c->HaveBattleEffect(eCardSpecialPower::XiXue));
        EXPECT_EQ(c->extraBaseValue, 15);
    }
}

TEST_F(LeftBACTest, RoundStartEdgeCases) {
    MakeLeft(2);
    // Word 81 at n 2 with five fist cards: +10 defence.
    for (int i = 0; i < 5; ++i) left->GetListHand().push_back(Card(10));
    run.rune1[81] = 2.0f;
    left->Model()->Def = 0;
    left->StartRoundAdd();
    EXPECT_EQ(left->Model()->Def, 10);
    run.rune1.erase(81);
    // Word 40 at 2.7 copies two cards.
    run.rune1[40] = 2.7f;
    left->StartRoundAdd();
    EXPECT_EQ(left->GetListHandCount(), 7);
    run.rune1.erase(40);
    // Word 85 waits while an enemy has no debuff.
    run.rune1[85] = 2.0f;
    auto mine = Give(left, 9, 900, 1);
    mine->debuff = true;
    Give(enemy[0], 9, 900, 1)->debuff = true;
    left->Model()->CurAp = 0;
    left->StartRoundAdd();
    EXPECT_EQ(left->Model()->CurAp, 0);
    Give(enemy[1], 9, 900, 1)->debuff = true;
    left->StartRoundAdd();
    EXPECT_EQ(left->Model()->CurAp, 2);
    left->StartRoundAdd();
    EXPECT_EQ(left->Model()->CurAp, 2);  // once per battle
}

TEST_F(LeftBACTest, Word108LastsThreeRounds) {
    MakeLeft(1, true, 300);
    run.rune1[108] = 20.0f;
    left->BattingStartAdd();
    EXPECT_EQ(left->GetMaxHp(), 320);
    for (int round = 1; round <= 3; ++round) {
        left->StartRoundAdd();
        EXPECT_EQ(left->GetMaxHp(), 320) << round;
    }
    left->StartRoundAdd();
    EXPECT_EQ(left->GetMaxHp(), 300);
    left->StartRoundAdd();
    EXPECT_EQ(left->GetMaxHp(), 300);
}

TEST_F(LeftBACTest, BurnChoiceNeedsTwoCardsInDreamland3) {
    struct Screen : IMapBattlingUI {
        std::vector<eSelectCardType> picks;
        void PlayerStartSelectCard(eSelectCardType kind, int) override { picks.push_back(kind); }
    };
    auto screen = std::make_shared<Screen>();
    SetBattleScreen(screen);
    MakeLeft();
    run.dreamId = 3;
    left->GetListHand().push_back(Card(1));
    left->BattingStartAdd();
    EXPECT_TRUE(screen->picks.empty());
    left->GetListHand().push_back(Card(1));
    left->BattingStartAdd();
    EXPECT_EQ(screen->picks, (std::vector<eSelectCardType>{eSelectCardType::Burn2Cards}));
}

TEST_F(LeftBACTest, SkillHandlersWithLimits) {
    MakeLeft(1, true, 300, 5);
    // 51: nothing while two hand cards share a template; then at most three draws a round.
    FillPile({1, 4, 7, 10, 4});
    left->GetListHand() = {Card(3), Card(3)};
    SkillModel s51(51, 1, 0);
    s51.SkillDeal(left, nullptr, {});
    EXPECT_EQ(left->GetListHandCount(), 2);
    left->GetListHand() = {Card(3)};
    for (int i = 0; i < 5; ++i) s51.SkillDeal(left, nullptr, {});
    EXPECT_EQ(s51.passiveUseCount, 3);

    // 44: fills the hand to ten, counting only real cards.
    left->GetListHand().clear();
    for (int i = 0; i < 7; ++i) left->GetListHand().push_back(Card(1));
    left->GetListHand().push_back(Card(0));
    left->GetListHand().push_back(Card(0));
    SkillModel(44, 1, 0).SkillDeal(left, nullptr, {});
    EXPECT_EQ(left->GetListHandCount(), 10);

    // 1751: one chance a round, spent even on an odd roll when the opponent has a damage-over-time buff.
    UseScriptedRandom();
    random->QueueInts({0, 1, 0});
    SkillModel s1751(1751, 1, 0);
    DealPowerResultModel r(left);
    s1751.SkillDeal(left, &r, {});
    EXPECT_EQ(s1751.passiveUseCount, 0);  // nothing to grow
    BuffTool::AddBuffPower(TplBuff::Drug, enemy[0], 1, nullptr);
    s1751.SkillDeal(left, &r, {});
    EXPECT_EQ(s1751.passiveUseCount, 1);
    EXPECT_EQ(enemy[0]->GetBuffStack(TplBuff::drugType), 5);  // odd roll: unchanged
    s1751.SkillDeal(left, &r, {});
    EXPECT_EQ(enemy[0]->GetBuffStack(TplBuff::drugType), 5);

    // 1131: the stacks of the side given pass to the first living enemy; nothing without stacks.
    SkillModel(1131, 1, 0).SkillDeal(left, nullptr, HookPayload(static_cast<BattleActorCtr*>(left)));
    EXPECT_EQ(enemy[0]->GetBuffStack(TplBuff::drugType), 5);
    SkillModel(1131, 1, 0).SkillDeal(left, nullptr, HookPayload(static_cast<BattleActorCtr*>(enemy[0])));
    EXPECT_EQ(enemy[0]->GetBuffStack(TplBuff::drugType), 5 + 5 * 5);  // 5 stacks of the 5-stack row
}


TEST_F(LeftBACTest, AUseApSkillFiresTwiceForOnePaidPlay) {
    MakeLeft(1, true, 300, 5);
    left->Model()->skills = {std::make_shared<SkillModel>(5, 1, 0)};
    std::vector<int> costs;
    LeftFlow().PlaySkillNoAnim = [&](BattleActorCtr&, SkillModel&, int, const HookPayload& info, bool, TriggerInfoList*) {
        costs.push_back(Hook::ToInt(info));
        return true;
    };
    auto blade = Card(1);
    left->GetListHand().push_back(blade);
    blade->isPlaying = true;
    DealPowerResultModel result(left);
    result.isPlayCard = true;
    left->PlayCard(blade, 0, &result);
    // Once from the play's payment and once from the spent count.
    EXPECT_EQ(costs, (std::vector<int>{1, 1}));
}


TEST_F(LeftBACTest, BurningAnEnemyWithACardCopiesItOnceARound) {
    MakeLeft();
    run.rune1[116] = 2.0f;
    auto blade = std::make_shared<CardModel>(1);
    EffectBattleFlow().SelfTriggerGiveOther(*left, blade.get(), TplBuff::fireType, nullptr);
    EffectBattleFlow().SelfTriggerGiveOther(*left, blade.get(), TplBuff::fireType, nullptr);
    EXPECT_EQ(Ids(left->GetListHand()), (std::vector<int>{1, 1}));
    EffectBattleFlow().SelfTriggerGiveOther(*left, blade.get(), TplBuff::iceType, nullptr);  // word 115 absent
    EXPECT_EQ(left->GetListHandCount(), 2);
    left->StartRoundAdd();
    EffectBattleFlow().SelfTriggerGiveOther(*left, blade.get(), TplBuff::fireType, nullptr);
    EXPECT_EQ(left->GetListHandCount(), 4);
}

}  // namespace
}  // namespace Velmora::Test
