/*
 * Runs the card effects 52 to 73 and 101 to 119, mostly one at a time, against real side models.
 * Effect prepares an effect for a side and a card, Deal runs it, and hands, piles, buffs and HP
 * then show what it did. Requests that leave the effect, such as playing a card, spawning an enemy
 * or opening a pick screen, land in RecordingFlow and RecordingScreen, which note them and mostly
 * do nothing more. Steps that wait are driven by advancing the time by hand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <tuple>

#include "battle/BattleZhenFaCtr.h"
#include "EffectTestKit.h"
#include "battle/BattleScreen.h"
#include "battle/RightBAC.h"
#include "battle/DreamBattleMng.h"
#include "battle/SkillHandlers.h"
#include "battle/SkillModel.h"
#include "battle/LeftBAC.h"
#include "battle/BattleServices.h"
#include "battle/buffs/BuffTool.h"
#include "battle/BattleZhenFaCtr.h"
#include "battle/effects/DealCardPowers101to119.h"
#include "battle/effects/DealCardPowers52to73.h"
#include "battle/effects/EffectHooks.h"
#include "text/QLangeage.h"
#include "cards/CardLoadMng.h"
#include "core/QExtend.h"
#include "engine/Delay.h"
#include "templates/TplBuff.h"
#include "templates/TplSideModes.h"

namespace Velmora::Test {
namespace {

// Texts are compared whole, so this has to equal the colour the effects put around keywords.
const char* const kHl = "#d38058FF";
std::string Hl(const std::string& s) { return QExtend::ChangeStrColor(s, kHl); }

// The player's picks and the figures' presentation, as the effects ask for them.
class RecordingScreen : public IMapBattlingUI {
public:
    std::vector<std::pair<eSelectCardType, int>> picks;
    std::vector<int> mixes;  // pick counts of the fusion screen
    std::vector<std::string> toasts;
    std::vector<std::pair<float, float>> walks;
    std::vector<int> shuffles;
    // Counts the refreshes of the pile display, so a test can tell one refresh per effect from one
    // per card.
    int poolCounts = 0;
    int cameraAnims = 0;
    // Set by a test to make an effect believe that an attack is still running.
    bool attacking = false;
    void PlayerStartSelectCard(eSelectCardType kind, int cardType) override { picks.emplace_back(kind, cardType); }
    void PlayerSelectCardMix(JsonCardModel&, int count, eVariType, int) override { mixes.push_back(count); }
    void ShowInfo(const std::string& text) override { toasts.push_back(text); }
    void MoveFigureBy(BattleActorCtr&, float dx, float seconds) override { walks.emplace_back(dx, seconds); }
    void ShuffleCard(bool, int count) override { shuffles.push_back(count); }
    void UpdatePoolCount() override { ++poolCounts; }
    bool IsAttacking(BattleActorCtr&) const override { return attacking; }
    void PlayConquestChangeBossCameraAnim(std::function<void()> done) override {
        ++cameraAnims;
        // Carries on at once, as nothing is animated here; without this call the rest of a boss
        // swap would never run.
        if (done) done();
    }
};

// The battle's card play as the effects drive it: records the free plays.
class RecordingFlow : public IEffectBattleFlow {
public:
    // Shared ownership keeps the played copies alive after the effect that made them is gone.
    std::vector<std::shared_ptr<CardModel>> played;
    std::vector<BattleActorCtr*> playedBy;
    int madness = 0;
    int copyAll = 0;
    std::vector<int> rangeCopies;
    std::vector<BattleZhenFaCtr*> fired;
    eBattleState state = eBattleState::None;
    std::vector<BattleActorCtr*> phaseChanges;
    std::vector<BattleActorCtr*> changing;
    // Only notes the play: the card stays where it is and its powers don't resolve. The counts in
    // the free play and madness tests rest on that.
    void PlayCard(BattleActorCtr& side, std::shared_ptr<CardModel> card) override {
        playedBy.push_back(&side);
        played.push_back(std::move(card));
    }
    void SelfTriggerFengKuang(BattleActorCtr&, TriggerInfoList*) override { ++madness; }
    void CopyAllZhenFa(BattleActorCtr&) override { ++copyAll; }
    void RangeCopyZhenFa(BattleActorCtr&, int count) override { rangeCopies.push_back(count); }
    void ExecuteZhenFa(BattleActorCtr&, BattleZhenFaCtr& f) override { fired.push_back(&f); }
    eBattleState GameState() const override { return state; }
    void RealChangeState(BattleActorCtr& e) override { phaseChanges.push_back(&e); }
    void SetChangingTrigger(BattleActorCtr& e) override { changing.push_back(&e); }

    bool conquest = false;
    // Serves both as the counter and as the answer of EntourageIndex, so each summon moves the
    // index on by one.
    int summons = 0;
    std::vector<int> passed;
    std::vector<std::tuple<int, int, int, int, bool>> spawns;  // id, atk, def, slot, visible
    // When left empty, spawning yields null; a test that needs the new sides has to set it.
    std::function<BattleActorCtr*(int)> spawn;
    std::vector<BattleActorCtr*> copied;
    bool IsConquest() const override { return conquest; }
    // Matches the type of the one conquest row that SetUp loads.
    int ConquestTypeId() const override { return 1; }
    int ConquestMaxLevel() const override { return 0; }
    int EntourageIndex(BattleActorCtr&) const override { return summons; }
    void ZhaoHuanEntourage(BattleActorCtr&) override { ++summons; }
    void PassNpcGroupIndex(int index) override { passed.push_back(index); }
    BattleActorCtr* SpawnBossNpc(int id, int atk, int def, int slot, bool visible) override {
        spawns.emplace_back(id, atk, def, slot, visible);
        return spawn ? spawn(id) : nullptr;
    }
    void AddEntourageNpcs(const std::vector<BattleActorCtr*>& npcs) override {
        for (auto* n : npcs) DreamBattleMng::Instance().Right().push_back(SideRef(n));
    }
    void ChangeNpcTeam(const std::vector<BattleActorCtr*>& npcs) override {
        auto& right = DreamBattleMng::Instance().Right();
        // The former enemies leave the list but are not destroyed here; ending them is left to the
        // effect.
        right.clear();
        for (auto* n : npcs) right.push_back(SideRef(n));
    }
    void CopyBoss(BattleActorCtr& boss) override { copied.push_back(&boss); }
};

// A plain formation that listens to its own side.
class Formation : public BattleZhenFaCtr {
public:
    // Listens to its own side, and has no behaviour of its own that could disturb the firing test.
    Formation() { timingTarge = eActorType::Self; }
};

class EffectsHighTest : public EffectFixture {
protected:
    void SetUp() override {
        EffectFixture::SetUp();
        // The card cache is a singleton, so cards kept from an earlier test are cleared before and
        // after.
        CardLoadMng::Instance().dicAllCard.clear();
        // The frost seal row on top of the kit's buff rows.
        std::string rows = BuffRows();
        // The last character is the closing bracket, so the rows go in just before it, and their
        // leading comma joins them to the kit's list.
        rows.insert(rows.size() - 1, R"(,{"id":2800,"name":"seal","type":28,"isDebuff":1,"round":1,"stack":1},
            {"id":1300,"name":"guard","type":13,"round":-1,"stack":2})");
        // Card 1 carries effect 16 and card 2 effect 5, which lets the fusion tests see whose
        // powers ended up on a card. Cards 1, 2 and 258 repeat the kit's rows, so the ids mean the
        // same in both fixtures.
        LoadTplKinds({{eTplType::CardInfo, R"([
            {"id":1,"name":"blade","type":1,"subType":11,"faction":101,"quality":1,"ap":1},
            {"id":2,"name":"fist","type":1,"subType":12,"faction":102,"quality":1,"ap":1},
            {"id":3,"name":"circle","type":3,"subType":10,"faction":104,"quality":1,"ap":1},
            {"id":258,"name":"echo","type":2,"subType":21,"faction":104,"quality":1,"ap":1},
            {"id":5255,"name":"heaven","type":1,"subType":11,"faction":101,"quality":2,"ap":1},
            {"id":3002,"name":"g1","type":1,"subType":11,"faction":101,"quality":1,"ap":1},
            {"id":3007,"name":"g2","type":1,"subType":11,"faction":101,"quality":1,"ap":1},
            {"id":3008,"name":"g3","type":1,"subType":11,"faction":101,"quality":1,"ap":1},
            {"id":3009,"name":"g4","type":1,"subType":11,"faction":101,"quality":1,"ap":1},
            {"id":3013,"name":"g5","type":1,"subType":11,"faction":101,"quality":1,"ap":1},
            {"id":3018,"name":"g6","type":1,"subType":11,"faction":101,"quality":1,"ap":1}])"},
                      {eTplType::Buff, rows},
                      {eTplType::GeneralCard, R"([
            {"id":1,"timing":0,"effect1":16,"target1":2,"trigger1":1,"num1":3},
            {"id":2,"timing":0,"effect1":5,"target1":1,"trigger1":1,"num1":2}])"},
                      {eTplType::Conquest, R"([
            {"id":1,"type":1,"level":1,"bossTeam":10,"bossOtherTeam":[11,12],"bossSummons":[[301,302],[303]]}])"},
                      {eTplType::EventBattle, R"([{"id":10,"npc1":1},{"id":11,"npc1":0,"npc2":-1,"npc3":110}])"},
                      {eTplType::Skill, R"([{"id":1131,"hero":"poison","desc":"x","cd":[],"cardId":0,"skillType":2}])"}},
                     factory_);
        ::TplConquest::ResetIndex();
        flow = std::make_shared<RecordingFlow>();
        // Set after the base SetUp, which clears the flow.
        SetEffectBattleFlow(flow);
        screen = std::make_shared<RecordingScreen>();
        SetBattleScreen(screen);
    }
    void TearDown() override {
        SetBattleScreen(nullptr);
        ::TplConquest::ResetIndex();
        CardLoadMng::Instance().dicAllCard.clear();
        EffectFixture::TearDown();
    }

    // An effect prepared for a card of the acting side with a power of value rule 0 and base n.
    template <class E>
    std::unique_ptr<E> Effect(BattleActorCtr* side, JsonCardModel* card, float n, eActorType at = eActorType::Self,
                              eVariType v = eVariType::None, int value = 0, int rule = 0) {
        // The record lives in the fixture, so it outlasts the returned effect. Nothing has run
        // yet: the caller either deals or just asks for the texts. An effect made in a single
        // statement keeps a temporary card alive until that statement ends, which is why some
        // tests pass one straight in.
        auto& rec = Record(rule, n);
        rec.SetOpActor(at).SetVariType(v, value).SetTriggerTime(eTriggerCondition::Now);
        auto e = std::make_unique<E>();
        e->SetReturnResoultModel(&result());
        e->Init(card, &rec, side);
        return e;
    }
    DealPowerResultModel& result() {
        // Built at the first use, because the player it refers to exists only once the test has
        // made its battle. All effects of one test share it, so their results add up.
        if (!result_) result_ = std::make_unique<DealPowerResultModel>(player);
        return *result_;
    }
    // Each call makes a separate object, so two cards of one id can be told apart by pointer.
    static std::shared_ptr<CardModel> Run(int id) { return std::make_shared<CardModel>(id); }
    static std::vector<int> HandIds(BattleActorCtr* side) { return Ids(side->GetListHand()); }

    std::shared_ptr<RecordingFlow> flow;
    std::shared_ptr<RecordingScreen> screen;
    std::unique_ptr<DealPowerResultModel> result_;
};

TEST_F(EffectsHighTest, FactoryKnowsEveryNumberOfTheFamily) {
    // 67 is the one gap in the lower range, and it yields null.
    for (int n = 52; n <= 73; ++n) EXPECT_EQ(DealCardPowerFactroy::GetDeal(n) != nullptr, n != 67) << n;
    for (int n = 101; n <= 119; ++n) EXPECT_NE(DealCardPowerFactroy::GetDeal(n), nullptr) << n;
    EXPECT_NE(dynamic_cast<DealCardPower62*>(DealCardPowerFactroy::GetDeal(62).get()), nullptr);
    EXPECT_NE(dynamic_cast<DealCardPower119*>(DealCardPowerFactroy::GetDeal(119).get()), nullptr);
}

// ---------------------------------------------------------------- 53, 54, 56

TEST_F(EffectsHighTest, FreePlaysStopAtTheRealHandCards) {
    MakeBattle(1);
    auto played = Run(2);
    auto a = Run(1), b = Run(1);
    for (const auto& c : {CardPtr(played), CardPtr(a), CardPtr(b)}) player->Model()->AddHandCard(c);
    auto e = Effect<DealCardPower53>(player, played.get(), 5, eActorType::Self, eVariType::CardId, 1);
    // Five plays are asked for, limited to cards of id 1.
    e->Deal();
    // The fake play leaves the cards in hand: each pass plays the first card not being played.
    EXPECT_EQ(flow->played.size(), 3u);
    EXPECT_EQ(played->FreePlayDaoJianCount, 3);
    // The current count in the text is the number of matching cards, a and b, and leaves out the
    // card being played.
    EXPECT_EQ(e->GetCurNumInfo(), QExtend::ChangeStrColor("【当前:2】", "#d0c140FF"));

    // Two real cards in hand: at most two passes.
    flow->played.clear();
    // Takes out the card being played, so the cap falls from three passes to two.
    player->GetListHand().erase(player->GetListHand().begin());
    Effect<DealCardPower53>(player, played.get(), 3, eActorType::Self, eVariType::CardId, 1)->Deal();
    EXPECT_EQ(flow->played.size(), 2u);

    flow->played.clear();
    // Cards already being played don't qualify, so the effect ends without a play instead of
    // waiting for one.
    a->isPlaying = b->isPlaying = true;
    auto busy = Effect<DealCardPower53>(player, played.get(), 3, eActorType::Self, eVariType::CardId, 1);
    busy->Deal();
    EXPECT_TRUE(flow->played.empty());
}

TEST_F(EffectsHighTest, FormationCopiesAndFiringInListOrder) {
    MakeBattle(1);
    // With value rule 0 the base is the number of formations to copy; rule 40 in the next call
    // copies them all and ignores the base of 1.
    Effect<DealCardPower54>(player, nullptr, 2)->Deal();
    EXPECT_EQ(flow->rangeCopies, (std::vector<int>{2}));
    Effect<DealCardPower54>(player, nullptr, 1, eActorType::Self, eVariType::None, 0, 40)->Deal();
    EXPECT_EQ(flow->copyAll, 1);

    std::vector<std::shared_ptr<Formation>> fs;
    for (int i = 0; i < 5; ++i) {
        fs.push_back(std::make_shared<Formation>());
        player->TriggerCtr()->ListZhenFa().push_back(fs.back());
    }
    random->QueueInts({4, 1});  // positions 4, then 1
    UseScriptedRandom();
    Effect<DealCardPower56>(player, nullptr, 2)->Deal();
    ASSERT_EQ(flow->fired.size(), 2u);
    // Position 4 was drawn first, yet position 1 fires first: the draw picks the formations and
    // their list order decides the sequence.
    EXPECT_LT(std::find_if(fs.begin(), fs.end(), [&](auto& f) { return f.get() == flow->fired[0]; }),
              std::find_if(fs.begin(), fs.end(), [&](auto& f) { return f.get() == flow->fired[1]; }));
}

// ---------------------------------------------------------------- 58

TEST_F(EffectsHighTest, DuplicatesKeepThePlayedThenTheUpgradedThenTheFirst) {
    MakeBattle(1);
    auto a1 = Run(1), a2 = Run(1), b = Run(2), played = Run(1);
    // a2 is upgraded but still loses to the card being played, which is last in the hand.
    a2->SetHaveLevel(true);
    for (const auto& c : {a1, a2, b, played}) player->Model()->AddHandCard(c);
    Effect<DealCardPower58>(player, played.get(), 0)->Deal();
    // The survivors keep their hand order, and card 2 is untouched because it has no double.
    EXPECT_EQ(player->GetListHand(), (std::vector<CardPtr>{b, played}));

    player->GetListHand().clear();
    auto c1 = Run(1), c2 = Run(1), d = Run(2);
    c2->SetHaveLevel(true);
    for (const auto& c : {c1, c2, d}) player->Model()->AddHandCard(c);
    // The played card is not in this hand, so the upgraded c2 outlasts c1 although c1 comes first.
    Effect<DealCardPower58>(player, Run(258).get(), 0)->Deal();
    EXPECT_EQ(player->GetListHand(), (std::vector<CardPtr>{c2, d}));
    // Removed cards enter no pile.
    EXPECT_EQ(player->GetPoolCardCount(eCardPoolType::Giveup), 0);
}

// ---------------------------------------------------------------- 62

TEST_F(EffectsHighTest, MadnessExtraPlays) {
    MakeBattle(1);
    auto card = Run(1);
    card->SetHaveLevel(true);
    // A base of 0 still gives one extra play.
    Effect<DealCardPower62>(player, card.get(), 0)->Deal();
    ASSERT_EQ(flow->played.size(), 1u);
    const auto& copy = flow->played[0];
    EXPECT_NE(copy.get(), card.get());
    // The copy takes over the upgrade, and its marks make it a temporary card that can be
    // recognised as a product of madness.
    EXPECT_TRUE(copy->GetHaveLevel());
    for (auto mark : {eCardSpeicalType::NeedRemove, eCardSpeicalType::IsFengKuang, eCardSpeicalType::BoningUp})
        EXPECT_TRUE(copy->HaveBattleSpeicalEffect(mark)) << static_cast<int>(mark);
    EXPECT_EQ(flow->madness, 1);

    flow->played.clear();
    player->Model()->addSkillInfo(60);
    player->Model()->addSkillInfo(1600);
    player->Model()->GetSkillInfo(60)->use = true;
    player->Model()->GetSkillInfo(1600)->use = true;
    Effect<DealCardPower62>(player, card.get(), 2)->Deal();
    // With skills 60 and 1600 in use, a base of 2 comes to five plays.
    EXPECT_EQ(flow->played.size(), 5u);

    flow->played.clear();
    auto madCopy = Run(1);
    // A card with this mark is itself such a copy. It has to do nothing, or every copy would play
    // further copies without end.
    madCopy->OpBattlingSpeicalEffect(eCardSpeicalType::IsFengKuang, false);
    Effect<DealCardPower62>(player, madCopy.get(), 3)->Deal();
    EXPECT_TRUE(flow->played.empty());

    // The text shows 1 for a base of 0, in line with the single play seen above.
    EXPECT_EQ(Effect<DealCardPower62>(player, card.get(), 0)->getRealDescInfo(),
              Hl("疯狂") + QExtend::ChangeStrColor(1, kHl));
    EXPECT_EQ(DealCardPower62::GetRealInfo(), Hl("疯狂X") + ":此牌会额外打出X次");
}

// ---------------------------------------------------------------- 63

TEST_F(EffectsHighTest, FusionOpensThePickScreenOrToastsOrFusesAll) {
    MakeBattle(1);
    auto played = Run(2);
    player->Model()->AddHandCard(played);
    for (int i = 0; i < 3; ++i) player->Model()->AddHandCard(Run(1));
    // For the player the effect stops at opening the pick screen: the hand is still whole and no
    // card is played until the choice is made.
    Effect<DealCardPower63>(player, played.get(), 2)->Deal();
    EXPECT_EQ(screen->mixes, (std::vector<int>{2}));
    EXPECT_EQ(player->GetListHandCount(), 4);
    EXPECT_TRUE(flow->played.empty());

    TestSide* e = enemy[0];
    auto enemyCard = Run(2);
    auto only = Run(1);
    e->Model()->AddHandCard(enemyCard);
    e->Model()->AddHandCard(only);
    // An enemy has no pick screen, so the fusion happens at once: the other card leaves the hand,
    // the played one stays, and a temporary copy is played.
    Effect<DealCardPower63>(e, enemyCard.get(), 2)->Deal();
    EXPECT_EQ(HandIds(e), (std::vector<int>{2}));
    ASSERT_EQ(flow->played.size(), 1u);
    EXPECT_TRUE(flow->played[0]->HaveBattleSpeicalEffect(eCardSpeicalType::BoningUp));

    // A temporary card leaves the fused cards in the hand.
    auto temp = Run(2);
    // BoningUp is the mark of a temporary card.
    temp->OpBattlingSpeicalEffect(eCardSpeicalType::BoningUp, false);
    e->Model()->AddHandCard(Run(1));
    Effect<DealCardPower63>(e, temp.get(), 2)->Deal();
    // The hand still held the 2 from before, and the added 1 was fused but not taken out.
    EXPECT_EQ(HandIds(e), (std::vector<int>{2, 1}));

    player->GetListHand().clear();
    // With nothing to fuse the player gets a message, and neither a screen nor a play follows.
    Effect<DealCardPower63>(player, played.get(), 2)->Deal();
    EXPECT_EQ(screen->toasts, (std::vector<std::string>{"没有可融合的卡牌!"}));
}

// The battle's play of a fusion's copy, resolving the copy's own fusion powers (at most 20 plays).
class FusingFlow : public RecordingFlow {
public:
    void PlayCard(BattleActorCtr& side, std::shared_ptr<CardModel> card) override {
        RecordingFlow::PlayCard(side, card);
        // The limit turns an endless chain of fusions into a wrong count, so a failure ends the
        // test instead of hanging it.
        if (played.size() >= 20 || !card->GetPowers()) return;
        DealPowerResultModel result(&side);
        // Walks a copy of the list, because a fusion adds powers to the card and could change the
        // list during the loop.
        const BattleEffectList powers = *card->GetPowers();
        for (const auto& p : powers)
            if (p->EffectType == 63) DealCardPowerFactroy::GetDeal(63)->Deal(&side, card.get(), p.get(), &result);
    }
};

TEST_F(EffectsHighTest, AFusedInFusionDoesNotFuseTheSameHandAgain) {
    auto fusing = std::make_shared<FusingFlow>();
    SetEffectBattleFlow(fusing);
    MakeBattle(1);
    TestSide* e = enemy[0];
    auto fusion = std::make_shared<BattleEffectModel>(63);
    fusion->SetOpActor(eActorType::Self).SetTriggerTime(eTriggerCondition::Now).SetEffectValueInfo(0, eActorType::Self, 2.0f);
    // A temporary fusion card and two hand cards that carry a fusion of their own.
    auto played = Run(2);
    played->OpBattlingSpeicalEffect(eCardSpeicalType::BoningUp, false);
    auto a = Run(1), b = Run(1);
    // Both hand cards share one record, and fusing them hands that record on to the copy that gets
    // played.
    a->AddPower(fusion, true);
    b->AddPower(fusion, true);
    e->Model()->AddHandCard(a);
    e->Model()->AddHandCard(b);
    Effect<DealCardPower63>(e, played.get(), 2)->Deal();
    // One copy is played; its fused-in fusions do nothing, and the fused cards stay in the hand.
    EXPECT_EQ(fusing->played.size(), 1u);
    // The hand is unchanged since the played card was temporary, and that same hand is what a
    // nested fusion would find again.
    EXPECT_EQ(HandIds(e), (std::vector<int>{1, 1}));
    // Once that play is over a fusion works again.
    e->Model()->AddHandCard(Run(1));
    Effect<DealCardPower63>(e, Run(2).get(), 2)->Deal();
    // The count runs on from the first part, so 2 means exactly one further play.
    EXPECT_EQ(fusing->played.size(), 2u);
    SetEffectBattleFlow(flow);
}

// ---------------------------------------------------------------- 64, 65, 66

TEST_F(EffectsHighTest, SkillRefreshOfTheSkillsHero) {
    MakeBattle(1);
    auto* m = player->Model();
    m->addSkillInfo(11);
    m->addSkillInfo(12);
    m->addSkillInfo(13);
    m->GetSkillInfo(11)->heroId = 7;
    m->GetSkillInfo(12)->heroId = 7;
    m->GetSkillInfo(13)->heroId = 8;
    // Skill 12 gets a far longer cooldown, which shows that the refresh sets it to zero rather
    // than lowering it by a step.
    for (int id : {11, 12, 13}) m->GetSkillInfo(id)->SetCurCd(id == 12 ? 100 : 3);
    auto e = Effect<DealCardPower64>(player, nullptr, 0);
    // The hero comes from this skill: 11 and 12 belong to hero 7 and are reset, while 13 belongs
    // to hero 8 and keeps its 3.
    e->SetSkillModel(m->GetSkillInfo(11));
    e->Deal();
    EXPECT_EQ(m->GetSkillInfo(11)->GetCurCd(), 0);
    EXPECT_EQ(m->GetSkillInfo(12)->GetCurCd(), 0);
    EXPECT_EQ(m->GetSkillInfo(13)->GetCurCd(), 3);
    EXPECT_EQ(e->getRealDescInfo(), "刷新技能冷却时间");
}

TEST_F(EffectsHighTest, MillingWithNoCountMovesTheWholePile) {
    MakeBattle(1);
    for (int id : {1, 2, 1}) player->Model()->EnqueueCard(eCardPoolType::Pool, Run(id));
    // A base of 0 stands for the whole draw pile, here three cards.
    Effect<DealCardPower65>(player, nullptr, 0)->Deal();
    EXPECT_EQ(player->GetPoolCardCount(eCardPoolType::Pool), 0);
    EXPECT_EQ(player->GetPoolCardCount(eCardPoolType::Giveup), 3);
    // The screen is told the base count of 0, not the three cards that moved.
    EXPECT_EQ(screen->shuffles, (std::vector<int>{0}));
    EXPECT_EQ(Effect<DealCardPower65>(player, nullptr, 2)->getRealDescInfo(), "将牌堆顶的2张牌移至废牌堆");
}

TEST_F(EffectsHighTest, DrawFromDiscardTexts) {
    MakeBattle(1);
    auto card = Run(1);
    // Rule 43 changes the sentence to filling the hand, so the base of 2 doesn't appear in it.
    EXPECT_EQ(Effect<DealCardPower66>(player, card.get(), 2, eActorType::Self, eVariType::None, 0, 43)->getRealDescInfo(),
              "从废牌堆抽满手牌");
    const std::string any = Effect<DealCardPower66>(player, card.get(), 2, eActorType::Self, eVariType::CardId, -1)
                                ->getRealDescInfo();
    // Only the end of the sentence is compared: the value -1 selects cards with a name other than
    // this card's.
    EXPECT_EQ(any.substr(any.size() - Hl("与此牌不同名的牌").size()), Hl("与此牌不同名的牌"));
}

// ---------------------------------------------------------------- 68

TEST_F(EffectsHighTest, FrostSealAtExactlyTenStacks) {
    MakeBattle(1);
    TestSide* e = enemy[0];
    // Nine stacks are one short of the threshold, so neither the seal nor the frost changes.
    auto frost = Give(e, TplBuff::iceType, TplBuff::Ice, 9);
    Effect<DealCardPower68>(player, nullptr, 0, eActorType::Other)->Deal();
    EXPECT_FALSE(e->IsHaveBuff(TplBuff::BingType));
    EXPECT_EQ(frost->GetStack(0), 9);

    frost->SetStack(10);
    EXPECT_TRUE(DealCardPower68::HaveEffect(player, nullptr) == false);
    Effect<DealCardPower68>(player, nullptr, 0, eActorType::Other)->Deal();
    EXPECT_TRUE(e->IsHaveBuff(TplBuff::BingType));
    // The seal uses up exactly ten stacks, which leaves none of the ten.
    EXPECT_EQ(frost->GetStack(0), 0);

    // Twelve stacks would be enough, but a side that is already sealed keeps its frost.
    frost->SetStack(12);
    Effect<DealCardPower68>(player, nullptr, 0, eActorType::Other)->Deal();
    EXPECT_EQ(frost->GetStack(0), 12);  // already sealed
}

// ---------------------------------------------------------------- 72, 73

TEST_F(EffectsHighTest, MaxHpFallBringsCurrentHpDown) {
    auto m = MakeModel(40);
    // The side is built by hand to start at exactly 40 of 40 HP, where a lower maximum has to pull
    // the current HP along.
    player = MakeSide(true, m);
    DreamBattleMng::Instance().SetLeft(player);
    auto e = Effect<DealCardPower72>(player, nullptr, -5);
    e->Deal();
    EXPECT_EQ(player->GetMaxHp(), 35);
    EXPECT_EQ(player->GetCurHp(), 35);
    // The fall from 40 to 35 is booked in the result as an HP change of -5.
    EXPECT_EQ(result().GetInfo(eActorType::Self, eBattleResoultType::Hp), -5);
    EXPECT_EQ(e->getRealDescInfo(), "减少5气血上限");
    // Here -5 is a real value, while the -1 under addAp in the next line means that no such badge
    // exists.
    EXPECT_EQ(e->GetLeftValueInfo(eCardRightType::addHp), (std::vector<int>{-5}));
    EXPECT_EQ(e->GetLeftValueInfo(eCardRightType::addAp), (std::vector<int>{-1}));
}

TEST_F(EffectsHighTest, CopiesIntoTheDrawPile) {
    MakeBattle(1);
    auto played = Run(258);
    auto a1 = Run(1), a2 = Run(1);
    for (const auto& c : {CardPtr(played), CardPtr(a1), CardPtr(a2)}) player->Model()->AddHandCard(c);
    Effect<DealCardPower73>(player, played.get(), 2, eActorType::Self, eVariType::CardId, 1)->Deal();
    // Two copies of card 1 go into the pile, and the hand keeps its originals.
    EXPECT_EQ(Ids(player->GetPoolCard(eCardPoolType::Pool)), (std::vector<int>{1, 1}));
    // The pile display is refreshed once for the effect, not once per copy.
    EXPECT_EQ(screen->poolCounts, 1);

    player->Model()->GetPoolCard(eCardPoolType::Pool).clear();
    player->Model()->AddHandCard(Run(2));
    // Five copies are asked for without a filter, but just three cards besides the played one are
    // in the hand, so each is copied once.
    Effect<DealCardPower73>(player, played.get(), 5)->Deal();
    auto ids = Ids(player->GetPoolCard(eCardPoolType::Pool));
    // Sorted because the order of the copies in the pile is not what is being checked.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<int>{1, 1, 2}));
    EXPECT_EQ(player->GetListHandCount(), 4);
}

// ---------------------------------------------------------------- keyword texts

TEST_F(EffectsHighTest, KeywordSentencesAndExplanations) {
    struct Row {
        std::unique_ptr<DealCardPower> e;
        std::string sentence;
        std::string explain;
    };
    // Rows are pushed one by one, since the unique_ptr in a row can't be copied out of an
    // initializer list.
    std::vector<Row> rows;
    rows.push_back({std::make_unique<DealCardPower52>(), Hl("透支"), Hl("透支") + ":当怒气不足时，可透支使用怒气"});
    rows.push_back({std::make_unique<DealCardPower55>(), Hl("聚气"), Hl("聚气") + ":每消耗X真气，此牌消耗的真气减少X/2"});
    rows.push_back({std::make_unique<DealCardPower57>(), Hl("双生"),
                    Hl("双生") + ":此牌在打出后，复制此牌并进入弃牌堆(非临时牌)"});
    rows.push_back({std::make_unique<DealCardPower58>(), Hl("移除") + "重复手牌，只保留其中一张",
                    Hl("移除") + ":从本局战斗中移除卡牌"});
    rows.push_back({std::make_unique<DealCardPower60>(), Hl("回返"), Hl("回返") + ":洗牌时，此牌直接回到手牌"});
    rows.push_back({std::make_unique<DealCardPower61>(), Hl("洗牌"), Hl("洗牌") + ":将弃牌堆重新洗入牌库"});
    rows.push_back({std::make_unique<DealCardPower68>(), Hl("冰封"),
                    Hl("冰封") + ":若敌方至少有10层冰冻，移除其10层冰冻，使其获得冰封：1回合无法行动，受到伤害时破冰（解除冰封），破冰伤害翻倍"});
    // Effects 107, 108, 110 and 112 put a line break before their explanation, while 106 and 111
    // don't; the exact comparison covers that as well.
    rows.push_back({std::make_unique<DealCardPower107>(), "丢弃少年重复的手牌，只保留其中一张",
                    "\r\n" + Hl("丢弃") + ":将卡牌移至弃牌堆"});
    rows.push_back({std::make_unique<DealCardPower108>(), "复活友方", "\r\n" + Hl("复活") + ":满血重生"});
    rows.push_back({std::make_unique<DealCardPower110>(), "切换状态", "\r\n切换状态"});
    rows.push_back({std::make_unique<DealCardPower111>(), "召唤随从", "召唤随从"});
    rows.push_back({std::make_unique<DealCardPower112>(), "清除随从", "\r\n清除随从"});
    rows.push_back({std::make_unique<DealCardPower106>(), Hl("伤害混乱"), Hl("伤害混乱") + ":所有手牌的伤害类型随机发生变化"});
    for (auto& r : rows) {
        // There is no card and no side, so these texts also have to work outside a battle.
        r.e->Init(&Record(0, 1), nullptr);
        EXPECT_EQ(r.e->getRealDescInfo(), r.sentence);
        EXPECT_EQ(r.e->GetExplainInfo(""), r.explain);
    }
    EXPECT_EQ(DealCardPower55().GetEffectName(), Hl("聚气"));
}

TEST_F(EffectsHighTest, SentencesOfTheEnemyMechanics) {
    MakeBattle(1);
    // A factor of 2 has a wording of its own; other factors, such as 1.5, are written as numbers.
    EXPECT_EQ(Effect<DealCardPower114>(player, nullptr, 2)->getRealDescInfo(), "伤害翻倍");
    EXPECT_EQ(Effect<DealCardPower114>(player, nullptr, 1.5f)->getRealDescInfo(), "伤害1.5倍");
    EXPECT_EQ(Effect<DealCardPower116>(player, nullptr, 50)->getRealDescInfo(), "本场战斗:保留己方50%护甲");
    // The value 100002 stands for the whole group of harmful buffs. A plain type such as 9, used
    // next, takes its name from the buff row.
    EXPECT_EQ(Effect<DealCardPower113>(player, nullptr, 0, eActorType::Other, eVariType::BuffType, 100002)->getRealDescInfo(),
              "清除敌方所有" + Hl("减益效果"));
    EXPECT_EQ(Effect<DealCardPower113>(player, nullptr, 0, eActorType::Self, eVariType::BuffType, 9)->getRealDescInfo(),
              "清除己方所有" + Hl("poison"));
    EXPECT_EQ(Effect<DealCardPower115>(player, nullptr, 0, eActorType::Other)->getRealDescInfo(), "将获得的减益效果复制给敌方");
    // The enemy acts, so its other side is the player, and the sentence names the player's
    // character instead of an enemy.
    EXPECT_EQ(Effect<DealCardPower109>(enemy[0], nullptr, 1, eActorType::Other)->getRealDescInfo(), "使少年丢弃并发现同类型卡");
    EXPECT_EQ(Effect<DealCardPower119>(player, nullptr, 0)->getRealDescInfo(), "进行充能");
}

// ---------------------------------------------------------------- 101 to 119

TEST_F(EffectsHighTest, DiscardDuplicatesInHandOrder) {
    MakeBattle(1);
    TestSide* e = enemy[0];
    std::vector<std::shared_ptr<CardModel>> hand;
    for (int id : {1, 2, 1, 258, 2}) {
        hand.push_back(Run(id));
        e->Model()->AddHandCard(hand.back());
    }
    Effect<DealCardPower107>(player, nullptr, 0, eActorType::Other)->Deal();
    // Of the hand 1, 2, 1, 258, 2 the first card of each id stays, so the third and fifth are
    // discarded, in that order.
    EXPECT_EQ(HandIds(e), (std::vector<int>{1, 2, 258}));
    const auto& pile = e->GetPoolCard(eCardPoolType::Giveup);
    ASSERT_EQ(pile.size(), 2u);
    EXPECT_EQ(pile[0], hand[2]);
    EXPECT_EQ(pile[1], hand[4]);

    e->GetListHand().clear();
    e->Model()->AddHandCard(Run(1));
    Effect<DealCardPower107>(player, nullptr, 0, eActorType::Other)->Deal();
    // A hand without doubles is left alone.
    EXPECT_EQ(e->GetListHandCount(), 1);
}

TEST_F(EffectsHighTest, ChargeTakesAFifthOfMaxHpAndRoundsByConquestLevel) {
    // One fifth of 1234 is 246.8, and the fraction is dropped, which gives the 246 expected below.
    auto m = MakeModel(1234);
    TestSide* boss = MakeSide(false, m);
    player = MakeSide(true);
    auto& mng = DreamBattleMng::Instance();
    mng.SetLeft(player);
    mng.Right().push_back(SideRef(boss));
    boss->Model()->AddHandCard(Run(2));
    for (const auto& [lv, rounds] : std::vector<std::pair<int, int>>{{6, 3}, {7, 2}}) {
        // The hook keeps its own copy of the level, since it is still installed after this pass of
        // the loop has ended.
        BattleHooks().ConquestCurLv = [lv = lv] { return lv; };
        Effect<DealCardPower119>(boss, nullptr, 0, eActorType::Self, eVariType::CardId, 1)->Deal();
        // Read anew in each pass, because every effect run sets a charge of its own. Level 6 gives
        // three rounds and level 7 two.
        const auto& charge = boss->GetChargeCard();
        ASSERT_TRUE(charge);
        EXPECT_EQ(charge->ChargeRound, rounds) << lv;
        EXPECT_EQ(charge->ChargeValue, 246);
        EXPECT_EQ(charge->ChargeMaxValue, 246);
        EXPECT_EQ(charge->Card->Tid, 1);
        EXPECT_EQ(charge->Card->Star, 1);
    }
    // Charging also empties the hand, which had held one card.
    EXPECT_EQ(boss->GetListHandCount(), 0);

    // Cleared first, so that the check below can't be met by the charge of the loop.
    boss->ClearChargeCard();
    // The charge needs a card id; with a card type as selector nothing is charged.
    Effect<DealCardPower119>(boss, nullptr, 0, eActorType::Self, eVariType::CardType, 1)->Deal();
    EXPECT_FALSE(boss->GetChargeCard());
}

TEST_F(EffectsHighTest, DiscardAndDiscover) {
    MakeBattle(1);
    for (int id : {1, 2, 1, 2}) player->Model()->AddHandCard(Run(id));
    // One number for each of the two discards.
    random->QueueInts({3, 0});
    UseScriptedRandom();
    Effect<DealCardPower109>(enemy[0], nullptr, 2, eActorType::Other)->Deal();
    EXPECT_EQ(player->GetPoolCardCount(eCardPoolType::Giveup), 2);
    // The enemy is the one acting, so the player is not asked and the cards go at random.
    EXPECT_TRUE(screen->picks.empty());

    // More than the candidates: every candidate goes.
    player->GetListHand().clear();
    player->Model()->GetPoolCard(eCardPoolType::Giveup).clear();
    for (int id : {1, 2, 258}) player->Model()->AddHandCard(Run(id));
    random->QueueInts({2, 0, 1});
    // Five are asked for but three cards are there, so three draws empty the hand.
    Effect<DealCardPower109>(enemy[0], nullptr, 5, eActorType::Other)->Deal();
    EXPECT_EQ(player->GetPoolCardCount(eCardPoolType::Giveup), 3);

    player->GetListHand().clear();
    player->Model()->GetPoolCard(eCardPoolType::Giveup).clear();
    auto played = Run(258);
    for (const auto& c : {CardPtr(played), CardPtr(Run(1)), CardPtr(Run(2)), CardPtr(Run(1))}) player->Model()->AddHandCard(c);
    // When the player acts on itself, the choice is the player's: the screen opens and nothing is
    // discarded yet.
    Effect<DealCardPower109>(player, played.get(), 1)->Deal();
    EXPECT_EQ(screen->picks, (std::vector<std::pair<eSelectCardType, int>>{{eSelectCardType::GiveUp, 0}}));
    EXPECT_EQ(player->GetPoolCardCount(eCardPoolType::Giveup), 0);
}

TEST_F(EffectsHighTest, StunWithHandLossOutsideTheRoundEnd) {
    MakeBattle(1);
    TestSide* e = enemy[0];
    e->Model()->AddHandCard(Run(1));
    // During the enemy's round end the effect does nothing at all, so the hand survives too.
    flow->state = eBattleState::RightEndRound;
    Effect<DealCardPower105>(player, nullptr, 0, eActorType::Other)->Deal();
    EXPECT_FALSE(e->HaveSpecialEffect(eBattleSpecialType::EndRoundNow));
    EXPECT_EQ(e->GetListHandCount(), 1);
    flow->state = eBattleState::LeftCtr;
    Effect<DealCardPower105>(player, nullptr, 0, eActorType::Other)->Deal();
    // In any phase but the round end tested above, such as the player's control phase here, the
    // round is cut short and the hand is lost.
    EXPECT_TRUE(e->HaveSpecialEffect(eBattleSpecialType::EndRoundNow));
    EXPECT_EQ(e->GetListHandCount(), 0);
}

TEST_F(EffectsHighTest, ClearBanesKeepsBoons) {
    MakeBattle(1);
    auto boon = Give(player, 1, 100, 2);
    auto bane = Give(player, 9, 900, 3);
    // Set by hand because the buff was given directly; this flag is what the clearing goes by.
    bane->debuff = true;
    Effect<DealCardPower113>(player, nullptr, 0, eActorType::Self, eVariType::BuffType, 100002)->Deal();
    EXPECT_EQ(player->GetBuffs(-1), (std::vector<BuffPtr>{boon}));
    // This call leaves the helpful buff in place as well, so the count stays at one.
    Effect<DealCardPower113>(player, nullptr, 0, eActorType::Self, eVariType::BuffId, 100003)->Deal();
    EXPECT_EQ(player->GetBuffs(-1).size(), 1u);
}

TEST_F(EffectsHighTest, InstantDeathAndEscapeAndKeptArmour) {
    MakeBattle(1);
    TestSide* e = enemy[0];
    Effect<DealCardPower103>(player, nullptr, 0, eActorType::Other)->Deal();
    EXPECT_EQ(e->GetCurHp(), 0);
    // The HP is set to 0 without firing a hook, so nothing that listens for damage reacts.
    EXPECT_TRUE(e->hooks.empty());
    Effect<DealCardPower102>(e, nullptr, 0)->Deal();
    EXPECT_TRUE(e->HaveSpecialEffect(eBattleSpecialType::NpcReadRun));
    Effect<DealCardPower116>(player, nullptr, 40)->Deal();
    // The 40 is a percentage of armour to keep, as the effect's sentence says.
    EXPECT_EQ(player->GetRetainExtraHpScale(), 40);
}

TEST_F(EffectsHighTest, PhaseChangeWaitsForAnAttackInFlight) {
    MakeBattle(1);
    TestSide* e = enemy[0];
    auto& mng = DreamBattleMng::Instance();
    // It is the player's turn with an attack still running, so the enemy is marked as changing at
    // once and the change itself waits.
    mng.SetCurrentActor(player);
    screen->attacking = true;
    Effect<DealCardPower110>(e, nullptr, 0)->Deal();
    EXPECT_EQ(flow->changing, (std::vector<BattleActorCtr*>{e}));
    EXPECT_TRUE(flow->phaseChanges.empty());
    // Long enough for the delay to pass. The attacking flag is still set, so time alone lets the
    // change through.
    AdvanceSeconds(0.7f);
    EXPECT_EQ(flow->phaseChanges, (std::vector<BattleActorCtr*>{e}));

    screen->attacking = false;
    mng.SetCurrentActor(e);
    Effect<DealCardPower110>(e, nullptr, 0)->Deal();
    EXPECT_EQ(flow->phaseChanges.size(), 1u);  // the enemy itself acts: nothing more here
    Effect<DealCardPower110>(player, nullptr, 0)->Deal();
    // Three effects ran in this test, and two of them marked a side.
    EXPECT_EQ(flow->changing.size(), 2u);
}

TEST_F(EffectsHighTest, EntourageWalksOffAndEnds) {
    MakeBattle(3);
    TestSide* boss = enemy[0];
    Effect<DealCardPower112>(boss, nullptr, 0)->Deal();
    auto& mng = DreamBattleMng::Instance();
    // The followers leave the enemy list at once, before they have walked off.
    ASSERT_EQ(mng.Right().size(), 1u);
    EXPECT_EQ(mng.Right()[0].get(), boss);
    EXPECT_TRUE(boss->entourage);
    // Both followers get the same walk, 150 units over 4 seconds.
    EXPECT_EQ(screen->walks, (std::vector<std::pair<float, float>>(2, {150.0f, 4.0f})));
    // These references read as null once a side is destroyed, whereas the plain pointers in enemy
    // would dangle.
    const SideRef first(enemy[1]), second(enemy[2]);
    EXPECT_FALSE(enemy[1]->IsEnded());
    // Shorter than the 4 second walk: the sides are destroyed while their figures are still
    // moving.
    AdvanceSeconds(3.1f);
    EXPECT_EQ(first.get(), nullptr);
    EXPECT_EQ(second.get(), nullptr);
    EXPECT_EQ(mng.CtrSelect(), boss);
}

TEST_F(EffectsHighTest, ReviveAndFakeDeath) {
    MakeBattle(2);
    auto& mng = DreamBattleMng::Instance();
    TestSide* dead = enemy[1];
    dead->OpCurHp(0, true);
    // Moves the side from the standing enemies to the dead ones, which is where the revival looks
    // for its target.
    dead->Dead();
    ASSERT_EQ(mng.DeadRight().size(), 1u);
    Effect<DealCardPower108>(enemy[0], nullptr, 0, eActorType::DeadAlly)->Deal();
    EXPECT_TRUE(mng.DeadRight().empty());
    EXPECT_EQ(dead->GetCurHp(), dead->GetMaxHp());
    // The revived enemy is back among the standing ones with full HP, and the list of the dead is
    // empty.
    EXPECT_EQ(mng.Right().size(), 2u);
    TestSide* e = enemy[0];
    // Armour, a card and a buff are given first, so that each has something to lose in the fake
    // death.
    e->AddExtraHp(5, false, nullptr);
    e->Model()->AddHandCard(Run(1));
    Give(e, 1, 100, 2);
    Effect<DealCardPower117>(e, nullptr, 0)->Deal();
    EXPECT_TRUE(e->IsFakeDead());
    EXPECT_EQ(e->GetExtraHp(), 0);
    EXPECT_TRUE(e->GetBuffs(-1).empty());
    EXPECT_EQ(e->GetListHandCount(), 0);
}

TEST_F(EffectsHighTest, AFakeDeathHandsItsPoisonOnThroughTheInstalledSkill1131) {
    MakeBattle(2);
    // The battle's own flow for the effects and the skill rules, as the client installs them.
    InstallBattleFlow();
    SkillHandlers::Install();
    struct Restore {
        ~Restore() {
            // Runs even when the assertion below leaves the test early, so the installed rules
            // don't reach the next test.
            SkillModel::DealHandler = nullptr;
            ResetLeftBACFlow();
        }
    } restore;
    // The player's skill, not the enemy's, is what passes the poison on.
    player->Model()->skills.push_back(std::make_shared<SkillModel>(1131, 1, 0));
    TestSide* faking = enemy[1];
    Give(faking, 9, 900, 4);
    ASSERT_EQ(faking->GetBuffStack(TplBuff::drugType), 4);
    Effect<DealCardPower117>(faking, nullptr, 0)->Deal();
    EXPECT_TRUE(faking->IsFakeDead());
    EXPECT_EQ(faking->GetBuffStack(TplBuff::drugType), 0);
    // The first living enemy takes the poison, four powers of the poison row.
    EXPECT_EQ(enemy[0]->GetBuffStack(TplBuff::drugType), 4 * 5);
}

TEST_F(EffectsHighTest, FreeDiscoveriesCostNothing) {
    MakeBattle(1);
    auto card = Run(1);
    // With a card id as selector, both discoveries are that card and no random number is needed.
    Effect<DealCardPower69>(player, card.get(), 2, eActorType::Self, eVariType::CardId, 2)->Deal();
    ASSERT_EQ(HandIds(player), (std::vector<int>{2, 2}));
    for (const auto& c : player->GetListHand()) {
        EXPECT_TRUE(c->HaveBattleSpeicalEffect(eCardSpeicalType::NoUse));
        // NoUse is the mark that makes the card free, and BoningUp makes it temporary.
        EXPECT_TRUE(c->HaveBattleSpeicalEffect(eCardSpeicalType::BoningUp));
    }

    player->GetListHand().clear();
    auto heaven = Run(5255);
    // Three numbers are queued for two discoveries, and the hand ends up with two different cards,
    // 3018 and then 3008.
    random->QueueInts({4, 4, 1});
    UseScriptedRandom();
    auto e = Effect<DealCardPower69>(player, heaven.get(), 2, eActorType::Self, eVariType::CardType, 1);
    // Card 5255 takes a special route in this effect, with its own set of cards to discover from.
    EXPECT_TRUE(e->isTianJiang());
    e->Deal();
    EXPECT_EQ(HandIds(player), (std::vector<int>{3018, 3008}));
    for (const auto& c : player->GetListHand()) EXPECT_TRUE(c->HaveBattleSpeicalEffect(eCardSpeicalType::NoUse));
    EXPECT_EQ(Effect<DealCardPower69>(player, card.get(), 2, eActorType::Self, eVariType::CardId, 2)->getRealDescInfo(),
              "获得武学:" + Hl("fist") + "x2并使其变为0费");
}

TEST_F(EffectsHighTest, FusionByDrawingTakesFromThePile) {
    MakeBattle(1);
    auto played = Run(2);
    auto drawn = Run(1);
    drawn->AddPower(std::make_shared<BattleEffectModel>(16), false);
    player->Model()->EnqueueCard(eCardPoolType::Pool, drawn);
    player->Model()->EnqueueCard(eCardPoolType::Pool, Run(258));
    // Three cards of type 1 are asked for, but the pile has one; the 258 is of type 2 and stays.
    Effect<DealCardPower70>(player, played.get(), 3, eActorType::Self, eVariType::CardType, 1)->Deal();
    EXPECT_EQ(Ids(player->GetPoolCard(eCardPoolType::Pool)), (std::vector<int>{258}));
    // The drawn card is used up by the fusion and never enters the hand.
    EXPECT_EQ(player->GetListHandCount(), 0);
    // The power ends up both on the original card and on the copy that is played.
    EXPECT_TRUE(played->HaveBattleEffect(16));
    ASSERT_EQ(flow->played.size(), 1u);
    EXPECT_TRUE(flow->played[0]->HaveBattleEffect(16));

    // Nothing taken: nothing changes.
    auto other = Run(2);
    // The pile holds just the 258, so no card of id 1 is found, and the effect leaves the card
    // alone and plays nothing.
    Effect<DealCardPower70>(player, other.get(), 3, eActorType::Self, eVariType::CardId, 1)->Deal();
    EXPECT_FALSE(other->HaveBattleEffect(16));
    EXPECT_EQ(flow->played.size(), 1u);
}

TEST_F(EffectsHighTest, CopyTheTriggeringCardAndTheLatestBane) {
    MakeBattle(1);
    auto source = Run(1);
    auto& rec = Record(0, 1);
    rec.SetOpActor(eActorType::Self);
    DealCardPower104 copyCard;
    // The card to copy comes in through the payload of the hook that fired, not through the
    // effect's own card.
    copyCard.DealSkill(player, nullptr, &rec, &result(), std::any(HookPayload(source)));
    ASSERT_EQ(HandIds(player), (std::vector<int>{1}));
    // The hand gets a new temporary card, so changing it can't affect the one that fired the hook.
    EXPECT_NE(player->GetListHand()[0].get(), source.get());
    EXPECT_TRUE(player->GetListHand()[0]->HaveBattleSpeicalEffect(eCardSpeicalType::BoningUp));

    Effect<DealCardPower115>(player, nullptr, 0, eActorType::Other)->Deal();  // nothing recorded
    EXPECT_TRUE(enemy[0]->GetBuffs(-1).empty());
    BuffTool::AddBuff(900, player, nullptr);
    ASSERT_EQ(player->GetBuffs(9).size(), 1u);
    // The effect copies the buff noted here; without one, the earlier call gave the enemy nothing.
    player->SetPreDeBuff(player->GetBuffs(9)[0]);
    // Copying to its own side would double the buff, so the count has to stay at one.
    Effect<DealCardPower115>(player, nullptr, 0, eActorType::Self)->Deal();
    EXPECT_EQ(player->GetBuffs(9).size(), 1u);
    Effect<DealCardPower115>(player, nullptr, 0, eActorType::Other)->Deal();
    EXPECT_EQ(enemy[0]->GetBuffs(9).size(), 1u);
}

TEST_F(EffectsHighTest, DamageChaosChangesOnlyDamagingCards) {
    MakeBattle(1);
    auto hit = Run(1), calm = Run(2);
    hit->AddPower(std::make_shared<BattleEffectModel>(16), false);
    player->Model()->AddHandCard(hit);
    player->Model()->AddHandCard(calm);
    // One number is enough, because only the card with a damage power draws a new type.
    random->QueueInts({3});
    UseScriptedRandom();
    Effect<DealCardPower106>(player, nullptr, 0)->Deal();
    EXPECT_EQ(hit->GetHurtType(), eHurtType::Ptr);
    // A card without damage keeps its type and uses up no random number.
    EXPECT_EQ(calm->GetHurtType(), eHurtType::None);
}

TEST_F(EffectsHighTest, EntourageSummonInAConquestRun) {
    MakeBattle(1);
    TestSide* boss = enemy[0];
    boss->Model()->Atk = 7;
    boss->Model()->Def = 3;
    std::vector<TestSide*> made;
    // Creates a side when the effect asks for one, so the enemy list can really grow.
    flow->spawn = [&](int) {
        made.push_back(MakeSide(false));
        return made.back();
    };
    Effect<DealCardPower111>(boss, nullptr, 0)->Deal();  // not a conquest run
    EXPECT_TRUE(flow->spawns.empty());

    flow->conquest = true;
    Effect<DealCardPower111>(boss, nullptr, 0)->Deal();
    using S = std::tuple<int, int, int, int, bool>;
    // The first group of the conquest row is 301 and 302. They take over the boss's attack of 7
    // and defence of 3, fill slots 0 and 1, and start hidden.
    EXPECT_EQ(flow->spawns, (std::vector<S>{{301, 7, 3, 0, false}, {302, 7, 3, 1, false}}));
    EXPECT_EQ(DreamBattleMng::Instance().Right().size(), 3u);
    // The boss moves to the third place, since the followers take the first two.
    EXPECT_EQ(boss->actorIndex, eActorIndex::Third);
    EXPECT_TRUE(result().DontPlayAnim);
    // Group 0 has been used, so the index passed on points to the next group.
    EXPECT_EQ(flow->passed, (std::vector<int>{1}));

    // With three enemies standing it summons no more.
    Effect<DealCardPower111>(boss, nullptr, 0)->Deal();
    // The count still comes from the first summon: the boss and two followers already make three.
    EXPECT_EQ(flow->spawns.size(), 2u);
}

TEST_F(EffectsHighTest, ConquestBossSwap) {
    MakeBattle(2);
    TestSide* oldBoss = enemy[0];
    // Taken before the swap, because both old sides are destroyed by its end.
    const SideRef oldRef(oldBoss), guardRef(enemy[1]);
    TestSide* fresh = nullptr;
    flow->spawn = [&](int) { return fresh = MakeSide(false); };
    Effect<DealCardPower118>(oldBoss, nullptr, 0)->Deal();  // not a conquest run
    EXPECT_EQ(DreamBattleMng::Instance().Right().size(), 2u);

    flow->conquest = true;
    Effect<DealCardPower118>(oldBoss, nullptr, 0)->Deal();
    using S = std::tuple<int, int, int, int, bool>;
    // The first other team is row 11. Its entries 0 and -1 spawn nothing, so only 110 in the third
    // place does, as slot 2, and it is visible from the start.
    EXPECT_EQ(flow->spawns, (std::vector<S>{{110, 0, 0, 2, true}}));
    auto& mng = DreamBattleMng::Instance();
    ASSERT_EQ(mng.Right().size(), 1u);
    EXPECT_EQ(mng.Right()[0].get(), fresh);
    EXPECT_EQ(mng.CtrSelect(), fresh);
    // The new boss is listed, selected and marked as changing at once, while copying waits for the
    // camera.
    EXPECT_EQ(flow->changing, (std::vector<BattleActorCtr*>{fresh}));
    EXPECT_TRUE(flow->copied.empty());
    AdvanceSeconds(2.6f);
    EXPECT_EQ(screen->cameraAnims, 1);
    EXPECT_EQ(flow->copied, (std::vector<BattleActorCtr*>{fresh}));
    // The old sides are gone only after the delay, so code running within it may still meet them.
    EXPECT_EQ(oldRef.get(), nullptr);
    EXPECT_EQ(guardRef.get(), nullptr);
}

TEST_F(EffectsHighTest, TheDefaultFlowAsksTheEnemySideItself) {
    auto* go = Engine::GameObject::Create("ActorCtr_right");
    // A real enemy side is needed here, since the plain flow does nothing for a side of another
    // class such as TestSide.
    auto* boss = go->AddComponent<RightBAC>();
    boss->Init(MakeModel(), eActorIndex::First);
    IEffectBattleFlow plain;
    plain.SetChangingTrigger(*boss);
    EXPECT_EQ(boss->State(), RightBAC::eNpcState::ChangingTrigger);
    plain.ZhaoHuanEntourage(*boss);
    // One summon has moved the side's own index from 0 to 1.
    EXPECT_EQ(plain.EntourageIndex(*boss), 1);
    TestSide* other = MakeSide(false);
    plain.SetChangingTrigger(*other);  // not an enemy side class: nothing
    // A side of another class has no index to ask for and reads as 0.
    EXPECT_EQ(plain.EntourageIndex(*other), 0);
}

TEST_F(EffectsHighTest, MarkerPowersAreReadFromTheCard) {
    MakeBattle(1);
    auto card = Run(1);
    // A card without power 114 reads 0, which is not a factor, so a caller has to tell it from a
    // real scale.
    EXPECT_EQ(DealCardPower114::DamageScale(card.get(), player), 0.0f);
    auto scale = std::make_shared<BattleEffectModel>(114);
    // The markers are read from this field, not worked out by a value rule.
    scale->NowEffectValue = 1.5f;
    card->AddPower(scale, false);
    auto mark = std::make_shared<BattleEffectModel>(101);
    mark->NowEffectValue = 4.0f;
    card->AddPower(mark, false);
    EXPECT_EQ(DealCardPower114::DamageScale(card.get(), player), 1.5f);
    // The card does carry the power; the missing side alone makes this 0.
    EXPECT_EQ(DealCardPower114::DamageScale(card.get(), nullptr), 0.0f);
    EXPECT_EQ(IEffectBattleFlow().DamageScale(*card, *player), 1.5f);
    EXPECT_EQ(DealCardPower101::GetNum(card.get()), 4);
    EXPECT_EQ(DealCardPower101::GetNum(nullptr), 0);
}

// The record read in place is the one the card's shared lookup hands out, for numbers the card has, has
// twice, lacks, and past the kept effect bits, as the card's powers change between asks.
TEST_F(EffectsHighTest, FirstRecordInPlaceIsTheCardsLookup) {
    MakeBattle(1);
    // The steps all change this one card and build on each other, so their order matters.
    auto card = Run(1);
    const auto record = [](int number, float value) {
        auto r = std::make_shared<BattleEffectModel>(number);
        r->NowEffectValue = value;
        return r;
    };
    const struct Step {
        const char* name;
        std::function<void(CardModel&)> change;
        float scale;  // the damage scale the card then reads
    } steps[] = {
        {"template powers", [](CardModel&) {}, 0.0f},
        {"a damage scale added", [&](CardModel& c) { c.AddPower(record(114, 1.5f), false); }, 1.5f},
        {"a second record of the number", [&](CardModel& c) { c.AddPower(record(114, 3.0f), false); }, 1.5f},
        {"a number past the kept bits", [&](CardModel& c) { c.AddPower(record(130, 2.0f), false); }, 1.5f},
        {"the keyword double added", [&](CardModel& c) { c.AddPower(record(42, 0.0f), false); }, 1.5f},
        {"the scale taken out", [](CardModel& c) { c.RemovePowerEx(114); }, 0.0f},
        {"every power taken out", [](CardModel& c) { c.RemovePowers(); }, 0.0f},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.change(*card);
        // Compares addresses, not values, so both lookups have to find the very same record, or
        // both find none, as for -1.
        for (int number : {0, 16, 42, 101, 114, 127, 128, 130, -1})
            EXPECT_EQ(card->BattleEffectRef(number), card->GetBattleEffect(number).get()) << number;
        EXPECT_EQ(DealCardPower114::DamageScale(card.get(), player), step.scale);
    }
}

TEST_F(EffectsHighTest, KeywordTextsOfTheDisplayTables) {
    InstallEffectHooks();
    EXPECT_EQ(QLangeage::TranInfoToStr(eCardSpecialPower::TouZhi), DealCardPower52::GetRealInfo());
    EXPECT_EQ(QLangeage::TranInfoToStr(eCardSpecialPower::JuQi), DealCardPower55::GetRealInfo());
    EXPECT_EQ(QLangeage::TranInfoToStr(eCardSpecialPower::ShuangSheng), DealCardPower57::GetRealInfo());
    EXPECT_EQ(QLangeage::TranInfoToStr(eCardSpecialPower::HuiFan), DealCardPower60::GetRealInfo());
    // This fixture's TearDown doesn't clear the text services, so the test does it itself.
    QLangeage::SetServices(nullptr);
}

TEST_F(EffectsHighTest, FusedPowersTheOthersFirstThenTheCardsOwn) {
    MakeBattle(1);
    TestSide* e = enemy[0];
    auto played = Run(2), other = Run(1);
    e->Model()->AddHandCard(played);
    e->Model()->AddHandCard(other);
    // An enemy fuses without a screen, so the powers can be read right after the effect.
    Effect<DealCardPower63>(e, played.get(), 2)->Deal();
    std::vector<int> kinds;
    for (const auto& p : *played->GetPowers()) kinds.push_back(p->EffectType);
    // The 16 comes from the other card and stands before the played card's own 5. Powers resolve
    // from a list, so this order is part of the result.
    EXPECT_EQ(kinds, (std::vector<int>{16, 5}));

    // Fusion by drawing keeps none of the card's own powers.
    auto drawer = Run(2);
    player->Model()->EnqueueCard(eCardPoolType::Pool, Run(1));
    Effect<DealCardPower70>(player, drawer.get(), 1, eActorType::Self, eVariType::CardId, 1)->Deal();
    kinds.clear();
    for (const auto& p : *drawer->GetPowers()) kinds.push_back(p->EffectType);
    // The drawer's own 5 is gone and just the drawn card's 16 remains, unlike the fusion above.
    EXPECT_EQ(kinds, (std::vector<int>{16}));
}

TEST_F(EffectsHighTest, ChargingADamagingCardFiresItsHook) {
    MakeBattle(1);
    TestSide* boss = enemy[0];
    Effect<DealCardPower119>(boss, nullptr, 0, eActorType::Self, eVariType::CardId, 2)->Deal();
    // Card 2 carries effect 5, which deals no damage, so it is charged without firing the hook.
    EXPECT_EQ(boss->Count(eTimingType::ChargeCard), 0);
    Effect<DealCardPower119>(boss, nullptr, 0, eActorType::Self, eVariType::CardId, 1)->Deal();
    // Card 1 carries effect 16 and fires the hook once.
    EXPECT_EQ(boss->Count(eTimingType::ChargeCard), 1);
}

TEST_F(EffectsHighTest, CardTextsNameTypesAndTemplates) {
    MakeBattle(1);
    auto card = Run(258);
    // The type's name is asked for rather than written out, so a change of the wording doesn't
    // break this test.
    const std::string formation = JsonCardModel::GetCardTypeDesc(3);
    // A formation as selector adds the note about the highest count, while a card id in the next
    // call doesn't.
    EXPECT_EQ(Effect<DealCardPower53>(player, card.get(), 2, eActorType::Self, eVariType::CardType, 3)->getRealDescInfo(),
              "免消耗打出手牌中的2张" + Hl(formation) + Hl("(默认选择最高计数)"));
    EXPECT_EQ(Effect<DealCardPower53>(player, card.get(), 1, eActorType::Self, eVariType::CardId, 1)->getRealDescInfo(),
              "免消耗打出手牌中的1张" + Hl("blade"));
    EXPECT_EQ(Effect<DealCardPower54>(player, card.get(), 2)->getRealDescInfo(),
              Hl("复制阵法") + ":随机复制2个当前激活的阵法(被复制的阵法卡不能再被复制)");
    EXPECT_EQ(Effect<DealCardPower56>(player, card.get(), 2)->getRealDescInfo(), Hl("激活") + "己方2张阵法卡");
    EXPECT_EQ(Effect<DealCardPower63>(player, card.get(), 2)->getRealDescInfo(), Hl("融合") + "2张手牌");
    // Fusion writes the card's name without the highlight that effects 53 and 73 put around it.
    EXPECT_EQ(Effect<DealCardPower63>(player, card.get(), 2, eActorType::Self, eVariType::CardId, 1)->getRealDescInfo(),
              Hl("融合") + "2张blade");
    EXPECT_EQ(Effect<DealCardPower71>(player, card.get(), 1)->getRealDescInfo(), "发现1张" + Hl("传说"));
    EXPECT_EQ(Effect<DealCardPower73>(player, card.get(), 2, eActorType::Self, eVariType::CardId, 1)->getRealDescInfo(),
              "复制2张" + Hl("blade") + "进牌库");
    EXPECT_EQ(Effect<DealCardPower73>(player, card.get(), 2)->getRealDescInfo(), "复制2张牌进牌库");
    EXPECT_EQ(Effect<DealCardPower70>(player, card.get(), 1)->getRealDescInfo(), "抽1张牌" + Hl("融合"));
}

}  // namespace
}  // namespace Velmora::Test
