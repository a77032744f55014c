// The suit handler table, one case per row (and a few second cases where a row's condition matters), and the
// suit object's own rules: the per-round cap, once per chain, BattleStart once, the shared effects and the
// number hooks.
#include <functional>

#include "SuitsTestKit.h"
#include "battle/BattleScreen.h"
#include "core/QTool.h"
#include "battle/BattleSuitEffectCtr.h"
#include "battle/BattleSuitHandlers.h"
#include "battle/LeftBAC.h"
#include "battle/buffs/BuffModel.h"
#include "battle/buffs/BuffTool.h"
#include "cards/CardLoadMng.h"
#include "player/GamePlayerMng.h"
#include "player/PlayerRecords.h"
#include "templates/TplBuff.h"

namespace Velmora::Test {
namespace {

// Stands in for the battle screen and records each card pick asked of the player, so the suit 7
// case can check the request without any UI.
class PickScreen : public IMapBattlingUI {
public:
    std::vector<std::pair<eSelectCardType, int>> picks;
    void PlayerStartSelectCard(eSelectCardType kind, int cardType) override { picks.emplace_back(kind, cardType); }
};

// Builds one JSON template row. The name is "s" plus the id and the effect "e" plus the id, which
// later checks compare with the shown texts and the description. A maxValue of 0 leaves the suit
// without a cap on its shows; a positive one limits them until the player's round end.
std::string SuitRow(int id, float value, int maxValue) {
    return R"({"id":)" + std::to_string(id) + R"(,"name":"s)" + std::to_string(id) + R"(","effect":"e)" + std::to_string(id) +
           R"(","slot1":1,"value":)" + std::to_string(value) + R"(,"maxValue":)" + std::to_string(maxValue) + "}";
}

class SuitBase : public SuitsFixture {
protected:
    // Sets up the whole battle for one test: buff support, screen, suit rows, sides, then the
    // player's collection. It must run before a BattleSuitEffectCtr is built, because a suit whose
    // row is not loaded is invalid and does nothing.
    void Start(const std::string& suitRows, int enemies = 1, eHeroFaction faction = eHeroFaction::ZhongLi) {
        BuffTool::Install();
        screen = std::make_shared<PickScreen>();
        SetBattleScreen(screen);
        LoadRows(suitRows);
        auto& mng = DreamBattleMng::Instance();
        // The player starts with 100 HP and 5 power. Expected values in the table build on these,
        // such as 7 power after a gain of 2.
        player = MakeSide(true, MakeModel(100, 5, faction));
        mng.SetLeft(player);
        for (int i = 0; i < enemies; ++i) {
            TestSide* e = MakeSide(false);
            // Enemies are numbered from 1 while the vector counts from 0, so enemy[0] carries
            // index 1.
            e->actorIndex = static_cast<eActorIndex>(i + 1);
            enemy.push_back(e);
            mng.Right().push_back(SideRef(e));
        }
        // The first enemy is the default target. A test that needs another one selects it after
        // Start.
        if (!enemy.empty()) mng.SetCtrSelect(enemy[0]);
        // The player owns card 10 only: every found card of a random kind is a 10.
        GamePlayerMng::Instance().set_model(std::make_shared<JsonPlayerModel>());
        GamePlayerMng::Instance().AddCard(std::make_shared<JsonCardModel>(10, 1, 0));
        CardHooks().GetHeroFac = [] { return static_cast<eHeroFaction>(1); };
        // Called once the owned cards and the hero faction hook are in place, and again in
        // TearDown after the model is dropped, so the card loader is asked anew whenever the
        // collection changes.
        CardLoadMng::Instance().GetAllCardsByType(-100);
    }
    void TearDown() override {
        // The player model goes first, so the call below runs without this test's card 10 and the
        // next test does not inherit it.
        GamePlayerMng::Instance().set_model(nullptr);
        CardLoadMng::Instance().GetAllCardsByType(-100);
        SuitsFixture::TearDown();
    }

public:
    using BattleSideFixture::enemy;
    using BattleSideFixture::player;
    using BattleSideFixture::view;
    using SuitsFixture::flow;
    using SuitsFixture::Formation;
    using SuitsFixture::Holder;
    using SuitsFixture::RunCard;
    using SuitsFixture::suitsView;
    using BattleSideFixture::Ids;
    // These members are public because the payload, arrange and check functions of the table are
    // free functions that take a SuitBase reference.
    BattleActorModel& M() { return *player->Model(); }
    // Puts cards straight into the hand through the model, without drawing them. Each id makes its
    // own card, so {1, 1} gives two separate cards with the same id.
    void Hand(std::initializer_list<int> ids) {
        for (int id : ids) M().AddHandCard(RunCard(id));
    }
    void Pile(eCardPoolType pile, int count, int id = 1) {
        for (int i = 0; i < count; ++i) M().EnqueueCard(pile, RunCard(id));
    }
    // Builds a buff of the given type and stack without giving it to any side.
    std::shared_ptr<BuffModel> NewBuff(int type, int stack) {
        // Copies the template row before changing the stack. Writing to the shared row would alter
        // that buff for everything that reads it later.
        auto row = std::make_shared<TplBuff>(*TplBuff::GetTplById(type * 100));
        row->stack = stack;
        auto b = BuffTool::GetBuffInfo(type);
        b->SetBuff(row);
        return b;
    }
    // Counts the suit texts put on screen. The tests use it to tell whether a handler acted, since
    // an effect that applies usually shows the suit once.
    int Shows() const { return static_cast<int>(suitsView->huds.size()); }
    int Stack(BattleActorCtr* side, int type) const { return side->GetBuffStack(type); }
    void GiveDebuff(int buffId, int stack) { BuffTool::AddBuffPower(buffId, player, stack, nullptr); }

    std::shared_ptr<PickScreen> screen;
    std::unique_ptr<BattleSuitEffectCtr> suit;
    // Handed to the suit in the table test so that a check can read which trigger records the
    // handler left behind.
    TriggerInfoList chain;
    // Kept for the checks because several handlers change the buff or card inside the payload and
    // not the sides: suit 16 raises a buff's stack, suits 35, 37 and 46 alter the card.
    HookPayload lastPayload;
};

// ---- the table, one case per row ----

struct SuitCase {
    int id;
    // Empty for the main case of a suit. A second case of the same suit needs its own tag, since
    // the test name is made from id and tag and must be unique.
    const char* tag;
    eTimingType timing;
    eActorType source;
    std::function<HookPayload(SuitBase&)> payload;
    std::function<void(SuitBase&)> arrange;
    std::function<void(SuitBase&)> check;
    // Stands last with a default, so a case names it only when 2 does not suit, such as the
    // fractions used for shares of HP or damage.
    float value = 2.0f;
};

HookPayload None(SuitBase&) { return {}; }
// Builds an attack payload. The captures are by value because the returned function outlives this
// call.
std::function<HookPayload(SuitBase&)> Hit(int damage, eActorType target = eActorType::Other, bool onEnemy = false) {
    return [=](SuitBase& t) {
        AttackInfo a;
        a.damage = damage;
        a.target = target;
        // The enemy is looked up when the case runs; none exists yet when the table is built. Suit
        // 24 uses this to have its buff land on the enemy that was hit.
        if (onEnemy) a.HurtTarget = t.enemy[0];
        return HookPayload(a);
    };
}
std::function<HookPayload(SuitBase&)> CardPayload(int id, eCardSpeicalType mark = eCardSpeicalType::None) {
    return [=](SuitBase&) {
        auto c = SuitBase::RunCard(id);
        // Without a mark the card is left untouched, so the default gives a plain card.
        if (mark != eCardSpeicalType::None) c->OpBattlingSpeicalEffect(mark, false);
        return HookPayload(c);
    };
}
std::function<HookPayload(SuitBase&)> BuffPayload(int type, int stack) {
    // The cast passes the buff as its base type Buff, the form in which the tests build every buff
    // payload.
    return [=](SuitBase& t) { return HookPayload(std::static_pointer_cast<Buff>(t.NewBuff(type, stack))); };
}
std::function<HookPayload(SuitBase&)> IntPayload(int v) {
    return [=](SuitBase&) { return HookPayload(v); };
}
void Nothing(SuitBase&) {}
// For cases where the number of shows is the whole result, above all 0 for a condition that is not
// met.
auto Shown(int n) {
    return [n](SuitBase& t) { EXPECT_EQ(t.Shows(), n); };
}
template <class F>
std::function<void(SuitBase&)> Then(int shows, F f) {
    return [shows, f](SuitBase& t) {
        EXPECT_EQ(t.Shows(), shows);
        f(t);
    };
}
// This helper and those below compare final values, not changes, so the expected number includes
// what the side started with or was given in arrange.
std::function<void(SuitBase&)> HandIs(int n, int shows = 1) {
    return Then(shows, [n](SuitBase& t) { EXPECT_EQ(t.player->GetListHandCount(), n); });
}
std::function<void(SuitBase&)> ArmourIs(int n, int shows = 1) {
    return Then(shows, [n](SuitBase& t) { EXPECT_EQ(t.player->GetExtraHp(), n); });
}
std::function<void(SuitBase&)> HpIs(int n, int shows = 1) {
    return Then(shows, [n](SuitBase& t) { EXPECT_EQ(t.player->GetCurHp(), n); });
}
// Most suits that set a flag also show themselves; suit 4 does not and passes 0 for the shows.
std::function<void(SuitBase&)> FlagSet(eBattleSpecialType f, int shows = 1) {
    return Then(shows, [f](SuitBase& t) { EXPECT_TRUE(t.player->HaveSpecialEffect(f)); });
}
std::function<void(SuitBase&)> OwnBuff(int type, int stack) {
    return Then(1, [=](SuitBase& t) { EXPECT_EQ(t.Stack(t.player, type), stack); });
}
std::function<void(SuitBase&)> EnemyBuff(int type, int stack) {
    return Then(1, [=](SuitBase& t) { EXPECT_EQ(t.Stack(t.enemy[0], type), stack); });
}
// The player starts with 5 power, so a gain of 2 is written as 7, and an unchanged 5 with 0 shows
// means the suit did not act.
std::function<void(SuitBase&)> ApIs(int n, int shows = 1) {
    return Then(shows, [n](SuitBase& t) { EXPECT_EQ(t.player->GetLan(), n); });
}
std::function<void(SuitBase&)> AtkIs(int n, int shows = 1) {
    return Then(shows, [n](SuitBase& t) { EXPECT_EQ(t.M().Atk, n); });
}
std::function<void(SuitBase&)> DefIs(int n, int shows = 1) {
    return Then(shows, [n](SuitBase& t) { EXPECT_EQ(t.M().Def, n); });
}
// Three cards leave one over after a draw of 2, so a hand of 2 comes from the suit's number and
// not from an emptied pile.
auto Pool3 = [](SuitBase& t) { t.Pile(eCardPoolType::Pool, 3); };
// Sets HP to 40 out of 100. That is below half and also leaves room for healing, so a gain is not
// hidden by the maximum.
auto HalfHp = [](SuitBase& t) { t.player->OpCurHp(40, true); };

using TT = eTimingType;
constexpr eActorType kSelf = eActorType::Self;
constexpr eActorType kOther = eActorType::Other;

// The table as a function-local static, built on first use and then shared by the parameter list
// and the coverage test. Worked numbers: suit 5 turns a hit of 4 into 4 x 2.5 = 10 armour, suit 10
// heals 0.25 x 100 on top of 50 HP to reach 75, and suit 14 gives 0.25 x 100 = 25 armour.
const std::vector<SuitCase>& Cases() {
    static const std::vector<SuitCase> cases = {
        {1, "", TT::RemoveCard, kSelf, CardPayload(1), Nothing, Then(1, [](SuitBase& t) {
             // Both cards are 10 because that is the one card the player owns, and two arrive for
             // the value 2. The mark is checked on the first of them.
             EXPECT_EQ(SuitBase::Ids(t.M().ListHand), (std::vector<int>{10, 10}));
             EXPECT_TRUE(t.M().ListHand[0]->HaveBattleSpeicalEffect(eCardSpeicalType::BoningUp));
         })},
        {2, "", TT::NoHandCard, kSelf, None, Pool3, HandIs(2)},
        {3, "", TT::GetDamage, kSelf, Hit(1), Pool3, HandIs(2)},
        {3, "NoDamage", TT::GetDamage, kSelf, Hit(0), Pool3, HandIs(0, 0)},
        {4, "", TT::AddHp, kOther, None, Nothing, FlagSet(eBattleSpecialType::SaveHandCard, 0)},
        {5, "", TT::GetDamage, kSelf, Hit(4), Nothing, ArmourIs(10), 2.5f},
        {6, "", TT::RoundStart, kSelf, [](SuitBase&) { return HookPayload(std::vector<int>{4, 1}); },
         [](SuitBase& t) { t.player->OpExtraHp(4, true); }, ArmourIs(6), 0.5f},
        {6, "NoDecay", TT::RoundStart, kSelf, [](SuitBase&) { return HookPayload(std::vector<int>{4, 0}); },
         [](SuitBase& t) { t.player->OpExtraHp(4, true); }, ArmourIs(4, 0), 0.5f},
        {7, "", TT::BattleStart, kSelf, None, Nothing, Then(1, [](SuitBase& t) {
             // Stops the check here if nothing was asked, since the lines below read the first
             // entry.
             ASSERT_EQ(t.screen->picks.size(), 1u);
             EXPECT_EQ(t.screen->picks[0].first, eSelectCardType::GiveUpAndAdd);
             EXPECT_EQ(t.screen->picks[0].second, 0);
         })},
        {8, "", TT::BattleStart, kSelf, None, Nothing, OwnBuff(3, 2)},
        {9, "", TT::BattleStart, kSelf, None, Pool3, HandIs(2)},
        {10, "", TT::BattleWin, kSelf, None, [](SuitBase& t) { t.player->OpCurHp(50, true); }, HpIs(75), 0.25f},
        {11, "", TT::BattleStart, kSelf, None, Nothing, EnemyBuff(10, 2)},
        {12, "", TT::GiveupCard, kSelf, CardPayload(1), Nothing, ArmourIs(2)},
        {13, "", TT::PlayCardEnd, kOther, CardPayload(1), [](SuitBase& t) { t.player->PlayCards(ePowerArea::Cur, false) = {1, 5}; },
         FlagSet(eBattleSpecialType::NextNoUse)},
        {13, "OtherCount", TT::PlayCardEnd, kSelf, CardPayload(1), [](SuitBase& t) { t.player->PlayCards(ePowerArea::Cur, false) = {1}; },
         Then(0, [](SuitBase& t) { EXPECT_FALSE(t.player->HaveSpecialEffect(eBattleSpecialType::NextNoUse)); })},
        {14, "", TT::BattleStart, kSelf, None, Nothing, ArmourIs(25), 0.25f},
        {15, "", TT::PlayDamage, kSelf, Hit(8), HalfHp, Then(1, [](SuitBase& t) {
             // Half of the 8 damage comes back as HP: 40 + 4 = 44. The SelfHit case sends the same
             // hit at the player itself and heals nothing.
             EXPECT_EQ(t.player->GetCurHp(), 44);
             // The handler leaves a record of type 1 keyed by its suit id, which stops the same
             // suit from acting again within this chain.
             EXPECT_TRUE(TriggerInfo::HaveTrigger(&t.chain, 1, 15));
         }), 0.5f},
        {15, "SelfHit", TT::PlayDamage, kSelf, Hit(8, eActorType::Self), HalfHp, HpIs(40, 0), 0.5f},
        {16, "", TT::GetBuff, kOther, BuffPayload(9, 3), Nothing, Then(1, [](SuitBase& t) {
             // The handler changes the very buff the payload carries, from 3 to 3 + 2 = 5. No side
             // holds this buff in the test.
             EXPECT_EQ(Hook::AsBuff(t.lastPayload)->GetStack(0), 5);
         })},
        {17, "", TT::RoundStart, kSelf, None, Pool3, HandIs(2)},
        {18, "", TT::RoundEndFont, kSelf, None, Nothing, AtkIs(2)},
        {18, "CardsInHand", TT::RoundEndFont, kSelf, None, [](SuitBase& t) { t.Hand({1}); }, AtkIs(0, 1)},
        {19, "", TT::GetBuff, kOther, BuffPayload(11, 3), Nothing, Shown(0)},
        {20, "", TT::BattleStart, kSelf, None, Nothing, Then(1, [](SuitBase& t) {
             EXPECT_EQ(SuitBase::Ids(t.M().ListHand), (std::vector<int>{10, 10}));
             EXPECT_TRUE(t.M().ListHand[0]->HaveBattleSpeicalEffect(eCardSpeicalType::BoningUp));
         })},
        {21, "", TT::GetBuff, kOther, BuffPayload(10, 3), Nothing, Shown(0)},
        {22, "", TT::PlayCardEnd, kSelf, CardPayload(1, eCardSpeicalType::BoningUp), Nothing, Then(1, [](SuitBase& t) {
             // The repeat goes through the flow as a played card carrying UseMark. In the next
             // case a card that already has that mark causes no show.
             ASSERT_EQ(t.flow->playedCards.size(), 1u);
             EXPECT_TRUE(t.flow->playedCards[0]->HaveBattleSpeicalEffect(eCardSpeicalType::UseMark));
         })},
        {22, "AlreadyRepeated", TT::PlayCardEnd, kSelf, CardPayload(1, eCardSpeicalType::UseMark), Nothing, Shown(0)},
        {23, "", TT::RoundStart, kSelf, None, [](SuitBase& t) { t.Hand({4}); }, OwnBuff(3, 2)},
        {24, "", TT::PlayDamage, kSelf, Hit(3, kOther, true), Nothing, EnemyBuff(9, 2)},
        {25, "", TT::BattleStart, kSelf, None, Nothing, OwnBuff(1, 2)},
        {26, "", TT::Shuffle, kSelf, None, Nothing, ApIs(7)},
        {27, "", TT::BattleStart, kSelf, None, Nothing, EnemyBuff(11, 2)},
        {28, "", TT::RoundEndFont, kSelf, None, [](SuitBase& t) { t.Hand({1, 5, 10}); }, ArmourIs(6)},
        {29, "", TT::GetBuff, kOther, BuffPayload(10, 3), Nothing, EnemyBuff(11, 3)},
        {30, "", TT::Shuffle, kSelf, None, [](SuitBase& t) { t.Pile(eCardPoolType::Giveup, 3); }, ArmourIs(6)},
        {32, "", TT::GetBuff, kOther, BuffPayload(11, 3), Nothing, EnemyBuff(10, 3)},
        {33, "", TT::RoundStart, kSelf, None, [](SuitBase& t) { t.Hand({1, 5, 10}); }, Then(1, [](SuitBase& t) {
             // Counts the marked cards without asking which they are: two of the three must carry
             // the effect, matching the value 2. An empty hand still shows the suit once.
             int with = 0;
             for (const auto& c : t.M().ListHand) with += c->HaveBattleEffect(eCardSpecialPower::TouZhi) ? 1 : 0;
             EXPECT_EQ(with, 2);
         })},
        {33, "EmptyHand", TT::RoundStart, kSelf, None, Nothing, Shown(1)},
        {34, "", TT::PlayCardEnd, kSelf, CardPayload(5), [](SuitBase& t) { t.player->PlayCards(ePowerArea::Cur, false) = {1, 5, 1}; },
         Then(1, [](SuitBase& t) { EXPECT_EQ(SuitBase::Ids(t.M().ListHand), (std::vector<int>{1, 1})); })},
        {34, "FirstPlayedOfTwo", TT::PlayCardEnd, kSelf, CardPayload(5),
         [](SuitBase& t) { t.player->PlayCards(ePowerArea::Cur, false) = {5, 1, 1, 5}; },
         Then(1, [](SuitBase& t) { EXPECT_EQ(SuitBase::Ids(t.M().ListHand), (std::vector<int>{5, 5})); })},
        {35, "", TT::PlayCardEnd, kSelf, [](SuitBase&) {
             // Gives the card an effect of kind 34 so that the suit accepts it. The plain card of
             // the next case lacks it and gets no show.
             auto c = SuitBase::RunCard(1);
             BattleEffectModel evolving(0);
             evolving.SetEffectValueInfo(34, eActorType::Self, 1.0f);
             c->AddPower(std::make_shared<const BattleEffectModel>(evolving), false);
             return HookPayload(c);
         }, Nothing, Then(1, [](SuitBase& t) { EXPECT_EQ(PayloadRunCard(t.lastPayload)->GetPlayCount(), 1); })},
        {35, "NoEvolvingRule", TT::PlayCardEnd, kSelf, CardPayload(1), Nothing, Shown(0)},
        {36, "", TT::PlayCardEnd, kOther, CardPayload(1), [](SuitBase& t) { t.player->drawCardNum = 2; },
         FlagSet(eBattleSpecialType::NextNoUse)},
        {37, "", TT::PlayCardStart, kSelf, CardPayload(3), Nothing, Then(1, [](SuitBase& t) {
             // The summon rounds are written on the card in the payload, before the play goes on.
             EXPECT_EQ(PayloadRunCard(t.lastPayload)->GetZhaoHuanRound(), 2);
         })},
        {38, "", TT::RoundStart, kSelf, None, HalfHp, ApIs(7)},
        {38, "Healthy", TT::RoundStart, kSelf, None, Nothing, ApIs(5, 0)},
        {39, "", TT::GiveupCard, kSelf, CardPayload(1), Pool3, HandIs(2)},
        {40, "", TT::BattleWin, kSelf, None, HalfHp, HpIs(65), 0.25f},
        {41, "", TT::BattleStart, kSelf, None, Nothing, FlagSet(eBattleSpecialType::NoIce)},
        {42, "", TT::PlayCardEnd, kSelf, CardPayload(3), Pool3, HandIs(2)},
        {43, "", TT::RoundStart, kSelf, None, [](SuitBase& t) { t.GiveDebuff(900, 5); }, Then(1, [](SuitBase& t) {
             // Takes the value 2 off the 5 stacks of poison. Without a debuff the suit stays
             // silent.
             EXPECT_EQ(t.Stack(t.player, 9), 3);
         })},
        {43, "NoDebuff", TT::RoundStart, kSelf, None, Nothing, Shown(0)},
        {44, "", TT::BattleStart, kSelf, None, Nothing, OwnBuff(8, 2)},
        {45, "", TT::BattleStart, kSelf, None, Nothing, FlagSet(eBattleSpecialType::NoFire)},
        {46, "", TT::FindOneCard, kSelf, CardPayload(1, eCardSpeicalType::BoningUp), Nothing, Then(1, [](SuitBase& t) {
             // Read from the card in the payload, since the found card itself is raised and no
             // copy is put in the hand.
             EXPECT_TRUE(PayloadRunCard(t.lastPayload)->GetHaveLevel());
         })},
        {47, "", TT::PlayCardEnd, kSelf, CardPayload(1), [](SuitBase& t) { t.GiveDebuff(900, 5); }, Then(1, [](SuitBase& t) {
             // The same 5 - 2 = 3 as suit 43, but answering a played card, and skipped when the
             // player has no poison.
             EXPECT_EQ(t.Stack(t.player, 9), 3);
         })},
        {47, "NoPoison", TT::PlayCardEnd, kSelf, CardPayload(1), Nothing, Shown(0)},
        {48, "", TT::BattleStart, kSelf, None, Nothing, FlagSet(eBattleSpecialType::NextNoUse)},
        {49, "", TT::PlayDamage, kSelf, Hit(3), Nothing, EnemyBuff(11, 2)},
        {50, "", TT::RoundStart, kSelf, None, [](SuitBase& t) {
             t.Hand({1});
             t.Pile(eCardPoolType::Pool, 3);
         }, Then(1, [](SuitBase& t) {
             // One card in hand plus two drawn. The value here is 5 and the pile holds three, so
             // drawing by the value would have ended at four.
             EXPECT_EQ(t.player->GetListHandCount(), 3);
             EXPECT_TRUE(t.M().ListHand[0]->HaveBattleSpeicalEffect(eCardSpeicalType::Ice));
         }), 5.0f},
        {51, "", TT::RoundEndFont, kSelf, None, [](SuitBase& t) {
             t.Hand({1, 5});
             // The first of the two cards is frozen beforehand, and it alone must be found in the
             // saved list at the round's end.
             t.M().ListHand[0]->IceInfo();
         }, Then(1, [](SuitBase& t) {
             ASSERT_EQ(t.player->listSave.size(), 1u);
             // The saved card has lost its ice, and its extra cost is the value 2 taken as a
             // reduction.
             EXPECT_FALSE(t.player->listSave[0]->HaveBattleSpeicalEffect(eCardSpeicalType::Ice));
             EXPECT_EQ(t.player->listSave[0]->GetExtraUse(), -2);
         })},
        {52, "", TT::RoundStart, kSelf, None, [](SuitBase& t) { t.Hand({1}); }, Then(1, [](SuitBase& t) {
             // One trigger does both, freezing a card and giving 2 armour, with a single show.
             EXPECT_TRUE(t.M().ListHand[0]->HaveBattleSpeicalEffect(eCardSpeicalType::Ice));
             EXPECT_EQ(t.player->GetExtraHp(), 2);
         })},
        {53, "", TT::IceCard, kSelf, IntPayload(2), Nothing, OwnBuff(3, 4)},
        {54, "", TT::IceCard, kSelf, IntPayload(2), Nothing, ApIs(9)},
        {55, "", TT::PlayDamage, kSelf, Hit(3), Nothing, EnemyBuff(10, 2)},
        {56, "", TT::RemoveCard, kSelf, CardPayload(1), Pool3, HandIs(2)},
        {57, "", TT::RemoveCard, kSelf, CardPayload(1), Nothing, Then(1, [](SuitBase& t) {
             // The removed card 1 turns up in the give-up pile. Card 4, the trap of the next case,
             // is left out and brings no show.
             EXPECT_EQ(SuitBase::Ids(t.player->GetPoolCard(eCardPoolType::Giveup)), std::vector<int>{1});
         })},
        {57, "Trap", TT::RemoveCard, kSelf, CardPayload(4), Nothing, Shown(0)},
        {58, "", TT::RemoveCard, kSelf, CardPayload(1), Nothing, ApIs(7)},
        {59, "", TT::RoundStart, kSelf, None, [](SuitBase& t) { t.Hand({1, 5, 10}); }, Then(1, [](SuitBase& t) {
             // Two of the three cards leave the hand and attack rises from 0 to 2.
             EXPECT_EQ(t.player->GetListHandCount(), 1);
             EXPECT_EQ(t.M().Atk, 2);
         })},
        {60, "", TT::GetDamage, kSelf, Hit(1), Nothing, HandIs(2)},
        {65, "", TT::AddMp, kSelf, None, Nothing, EnemyBuff(9, 2)},
        {66, "", TT::LanZero, kSelf, None, Nothing, ApIs(7)},
        {67, "", TT::PlayCardStart, kSelf, CardPayload(2), Pool3, HandIs(2)},
        {68, "", TT::GetBuff, kOther, BuffPayload(11, 3), Nothing, AtkIs(1)},
        {69, "", TT::RoundStart, kSelf, None, [](SuitBase& t) { t.Hand({1, 5, 10}); }, Then(1, [](SuitBase& t) {
             // Three different cards, two of which become free to play. In the Twins case the two
             // cards share an id and the suit does nothing.
             int free = 0;
             for (const auto& c : t.M().ListHand) free += c->HaveBattleSpeicalEffect(eCardSpeicalType::NoUse) ? 1 : 0;
             EXPECT_EQ(free, 2);
         })},
        {69, "Twins", TT::RoundStart, kSelf, None, [](SuitBase& t) { t.Hand({1, 1}); }, Shown(0)},
        {70, "", TT::GetBuff, kOther, BuffPayload(10, 3), Nothing, DefIs(1)},
        {71, "", TT::BattleStart, kSelf, None, Nothing, DefIs(40)},
        {71, "RoundEnd", TT::RoundEndFont, kSelf, None, [](SuitBase& t) { t.M().Def = 40; }, DefIs(30)},
        {72, "", TT::RoundEndFont, kSelf, None, Nothing, DefIs(1)},
        {73, "", TT::BattleStart, kSelf, None, Nothing, Then(1, [](SuitBase& t) {
             // Power goes from the starting 5 to 10, and the view must have been told of it as
             // well.
             EXPECT_EQ(t.player->GetLan(), 10);
             EXPECT_EQ(t.suitsView->powerInfo, 1);
         })},
        {74, "", TT::RoundEndFont, kSelf, None, [](SuitBase& t) { t.Pile(eCardPoolType::Giveup, 3); }, ArmourIs(3)},
        {75, "", TT::BattleStart, kSelf, None, [](SuitBase& t) {
             t.player->OpCurHp(50, true);
             t.Hand({1});
             t.Pile(eCardPoolType::Pool, 3);
         }, HpIs(54)},
        {76, "", TT::GetDamage, kSelf, Hit(0), [](SuitBase& t) { t.Hand({1}); }, Then(1, [](SuitBase& t) {
             // The hit deals 0 damage and still raises the card, unlike suit 3, which ignores a
             // hit without damage.
             EXPECT_TRUE(t.M().ListHand[0]->GetHaveLevel());
         })},
        {77, "", TT::BattleStart, kSelf, None, Nothing, AtkIs(40)},
        {77, "RoundEnd", TT::RoundEndFont, kSelf, None, [](SuitBase& t) { t.M().Atk = 40; }, AtkIs(30)},
        {78, "", TT::PlayCardEnd, kSelf, CardPayload(2), Nothing, Shown(1)},
        {79, "", TT::BattleStart, kSelf, None, [](SuitBase& t) { t.Pile(eCardPoolType::Pool, 4); }, ArmourIs(8)},
        {80, "", TT::RoundStart, kSelf, None, [](SuitBase& t) { t.Pile(eCardPoolType::Pool, 30); }, HandIs(10)},
        {81, "", TT::PlayCardEnd, kSelf, CardPayload(5), Nothing, Shown(1)},
        {81, "NotAnQi", TT::PlayCardEnd, kSelf, CardPayload(1), Nothing, Shown(0)},
        {82, "", TT::ZhenfaActive, kSelf, CardPayload(2), [](SuitBase& t) {
             // The formation starts with a count of 3, and one activation brings it to 2.
             t.Holder(t.player).AddZhenFa(SuitBase::RunCard(2), SuitBase::Formation(2), 3);
         }, Then(1, [](SuitBase& t) { EXPECT_EQ(t.Holder(t.player).ListZhenFa().at(0)->num, 2); })},
        {83, "", TT::LianXieActive, kSelf, CardPayload(1), Nothing, ArmourIs(2)},
        {84, "", TT::DealTriggerCondition, kSelf, IntPayload(5), Nothing, EnemyBuff(11, 2)},
        {84, "Revolt", TT::DealTriggerCondition, kSelf, IntPayload(3), Nothing, Shown(0)},
    };
    return cases;
}

class SuitRowTest : public SuitBase, public ::testing::WithParamInterface<SuitCase> {};

// Runs one case in a fixed order. The rows must be loaded before the suit is built, arrange and
// payload need the sides that Start makes, and the payload is stored before the trigger so the
// check sees what the handler did to it.
TEST_P(SuitRowTest, Handles) {
    const SuitCase& c = GetParam();
    // The cap is 0, so no limit on shows can hide a handler's effect.
    Start("[" + SuitRow(c.id, c.value, 0) + "]");
    suit = std::make_unique<BattleSuitEffectCtr>(c.id, true, 0);
    ASSERT_TRUE(suit->IsValid());
    c.arrange(*this);
    lastPayload = c.payload(*this);
    // Passes the fixture's own chain. With a null one the suit would use a chain of its own and
    // the record checked for suit 15 could not be seen.
    suit->Trigger(c.timing, c.source, lastPayload, &chain);
    c.check(*this);
    // The show names the suit.
    for (const auto& text : suitsView->huds) EXPECT_EQ(text, "s" + std::to_string(c.id));
}

// Gives names such as Suit3 and Suit3NoDamage. GoogleTest accepts only letters, digits and
// underscores here and rejects duplicates.
std::string CaseName(const ::testing::TestParamInfo<SuitCase>& info) {
    return "Suit" + std::to_string(info.param.id) + info.param.tag;
}

INSTANTIATE_TEST_SUITE_P(Table, SuitRowTest, ::testing::ValuesIn(Cases()), CaseName);

// Every row of the table has a case (the number hooks have theirs below).
TEST(SuitHandlerTable, EveryHandlerRowHasACase) {
    ASSERT_EQ(SuitHandlerTable().size(), 84u);
    for (const auto& row : SuitHandlerTable()) {
        // Comparing addresses shows that the lookup returns the table's own row. A duplicated id
        // would fail too, as one lookup cannot return two rows.
        EXPECT_EQ(FindSuitHandlerRow(row.id), &row);
        if (row.kind == eSuitRowKind::NumberHook) continue;
        const bool covered = std::any_of(Cases().begin(), Cases().end(), [&](const SuitCase& c) { return c.id == row.id; });
        EXPECT_TRUE(covered) << "suit " << row.id;
    }
    // The ids just outside 1 to 84 must give null, not a neighbouring row.
    EXPECT_EQ(FindSuitHandlerRow(0), nullptr);
    EXPECT_EQ(FindSuitHandlerRow(85), nullptr);
}


// ---- the suit object's own rules ----

class SuitEffectTest : public SuitBase {};

TEST_F(SuitEffectTest, OpLanGivesVTimesThePowerOrFourTimesThatInMp) {
    struct Case {
        eHeroFaction faction;
        int lanBefore;
        int lanAfter;
        eBattleResoultType kind;
        int shown;
    };
    // With a value of 2 and a count of 1, the first faction gains 2 x 1 = 2 power and the second 2
    // x 1 x 4 = 8 MP. The change is compared and not the total, so the side's real starting amount
    // does not matter.
    for (const Case c : {Case{eHeroFaction::ZhongLi, 5, 7, eBattleResoultType::Ap, 2},
                         Case{eHeroFaction::QiZong, 0, 8, eBattleResoultType::Mp, 8}}) {
        SCOPED_TRACE(static_cast<int>(c.faction));
        // Two battles are built within one test. The old sides and the enemy list must go first,
        // because Start appends to both.
        DreamBattleMng::Instance().ClearSides();
        enemy.clear();
        Start("[" + SuitRow(26, 2.0f, 0) + "]", 1, c.faction);
        // Set after Start and captured by value, so the hook answers for the faction of the
        // current pass.
        BattleHooks().RunIsMpFaction = [f = c.faction] { return f == eHeroFaction::QiZong; };
        BattleSuitEffectCtr s(26, true, 0);
        const int before = player->GetLan();
        s.OpLan(1);
        EXPECT_EQ(player->GetLan() - before, c.lanAfter - c.lanBefore);
        ASSERT_FALSE(view->icons.empty());
        // The icon must carry the amount after the factors, with the kind that fits the faction.
        EXPECT_EQ(view->icons.back(), std::make_pair(c.kind, c.shown));
        EXPECT_EQ(view->iconLifts.back(), 60.0f) << "a suit's gain floats above the side's own 50";
        // OpLanConNum adds exactly the number, no factor.
        const int mid = player->GetLan();
        s.OpLanConNum(2);
        EXPECT_EQ(player->GetLan() - mid, 2);
        EXPECT_EQ(view->icons.back(), std::make_pair(c.kind, 2));
        // Drops the rows loaded in this pass, so the next Start loads them into a fresh state.
        FreshTplState();
    }
}

TEST_F(SuitEffectTest, NumberHooksAskTheRunAndShowOverThePlayer) {
    Start("[" + SuitRow(31, 1, 0) + "," + SuitRow(61, 1, 0) + "," + SuitRow(62, 1, 0) + "," + SuitRow(63, 1, 0) + "," +
          SuitRow(64, 1, 0) + "]");
    // Not worn: every hook leaves the number (62 adds nothing).
    EXPECT_EQ(BattleSuitEffectCtr::suit31Deal(true, 7), 7);
    EXPECT_EQ(BattleSuitEffectCtr::suit62Deal(true, 7), 0);
    EXPECT_EQ(BattleSuitEffectCtr::suit61Deal(false, 3), 3);
    EXPECT_EQ(Shows(), 0);
    BattleHooks().HaveEquipSuit = [](int) { return true; };
    // Once worn, suit 31 turns 7 into 3 and suit 62 gives 4, which fit half of 7 rounded down and
    // rounded up. Suits 61, 63 and 64 bring their number down to 0.
    EXPECT_EQ(BattleSuitEffectCtr::suit31Deal(true, 7), 3);
    EXPECT_EQ(BattleSuitEffectCtr::suit62Deal(true, 7), 4);
    EXPECT_EQ(BattleSuitEffectCtr::suit61Deal(false, 3), 0);
    EXPECT_EQ(BattleSuitEffectCtr::suit63Deal(false, 3), 0);
    EXPECT_EQ(BattleSuitEffectCtr::suit64Deal(false, 3), 0);
    // One show for each of the five calls, in call order. The earlier calls without the suits left
    // no trace.
    EXPECT_EQ(suitsView->huds, (std::vector<std::string>{"s31", "s62", "s61", "s63", "s64"}));
    // The wrong side keeps its number.
    EXPECT_EQ(BattleSuitEffectCtr::suit31Deal(false, 7), 7);
    EXPECT_EQ(BattleSuitEffectCtr::suit62Deal(false, 7), 0);
    EXPECT_EQ(BattleSuitEffectCtr::suit61Deal(true, 3), 3);
    EXPECT_EQ(BattleSuitEffectCtr::suit63Deal(true, 3), 3);
    EXPECT_EQ(BattleSuitEffectCtr::suit64Deal(true, 3), 3);
    // A number-hook id has no handler: triggering it does nothing.
    BattleSuitEffectCtr hook(62, true, 0);
    hook.Trigger(eTimingType::RoundStart, eActorType::Self, {}, nullptr);
    // Still five, which covers both the wrong-side calls above and the trigger.
    EXPECT_EQ(suitsView->huds.size(), 5u);
}

TEST_F(SuitEffectTest, CapOfShowsResetsAtThePlayersRoundEnd) {
    // The second number is the cap: one show, then silence until it resets. The pile of five cards
    // is larger than the test needs, so a missing draw is due to the cap.
    Start("[" + SuitRow(17, 1, 1) + "]");
    Pile(eCardPoolType::Pool, 5);
    BattleSuitEffectCtr s(17, true, 0);
    s.Trigger(eTimingType::RoundStart, eActorType::Self, {}, nullptr);
    // A null chain gives each trigger a chain of its own, so the cap alone holds this one back.
    s.Trigger(eTimingType::RoundStart, eActorType::Self, {}, nullptr);
    EXPECT_EQ(player->GetListHandCount(), 1);
    // An enemy's round end does not reset the count; the player's does, before the handler.
    s.Trigger(eTimingType::RoundEndFont, eActorType::Other, {}, nullptr);
    s.Trigger(eTimingType::RoundStart, eActorType::Self, {}, nullptr);
    EXPECT_EQ(player->GetListHandCount(), 1);
    s.Trigger(eTimingType::RoundEndFont, eActorType::Self, {}, nullptr);
    s.Trigger(eTimingType::RoundStart, eActorType::Self, {}, nullptr);
    EXPECT_EQ(player->GetListHandCount(), 2);
}

TEST_F(SuitEffectTest, OncePerChainAndTwoCopiesOfASuit) {
    Start("[" + SuitRow(17, 1, 0) + "]");
    Pile(eCardPoolType::Pool, 5);
    // Two separate objects for the same suit, which differ in their last argument alone.
    BattleSuitEffectCtr first(17, true, 0), second(17, true, 1);
    // With a chain the first copy's record stops the second.
    TriggerInfoList chain;
    first.Trigger(eTimingType::RoundStart, eActorType::Self, {}, &chain);
    second.Trigger(eTimingType::RoundStart, eActorType::Self, {}, &chain);
    EXPECT_EQ(player->GetListHandCount(), 1);
    ASSERT_EQ(chain.size(), 1u);
    EXPECT_EQ(chain[0].triggerType, 1);
    // The record is keyed by the suit id and says nothing of the copy, which is why the second
    // object finds it and stops.
    EXPECT_EQ(chain[0].keyId, 17);
    // Without one each starts its own and both act.
    first.Trigger(eTimingType::RoundStart, eActorType::Self, {}, nullptr);
    second.Trigger(eTimingType::RoundStart, eActorType::Self, {}, nullptr);
    // One card from the shared chain plus one from each copy acting alone, 1 + 1 + 1 = 3.
    EXPECT_EQ(player->GetListHandCount(), 3);
}

TEST_F(SuitEffectTest, BattleStartReachesASuitOnce) {
    Start("[" + SuitRow(9, 1, 0) + "]");
    Pile(eCardPoolType::Pool, 5);
    BattleSuitEffectCtr s(9, true, 0);
    s.Trigger(eTimingType::BattleStart, eActorType::Self, {}, nullptr);
    // No chain is shared and the cap is 0, so neither of those rules can stop this second call.
    // The suit's own battleStartCount does, and it stays at 1.
    s.Trigger(eTimingType::BattleStart, eActorType::Self, {}, nullptr);
    EXPECT_EQ(player->GetListHandCount(), 1);
    EXPECT_EQ(s.battleStartCount, 1);
}

TEST_F(SuitEffectTest, SuitFourSetsItsFlagOnAnyPointWithoutAShow) {
    Start("[" + SuitRow(4, 1, 1) + "]");
    BattleSuitEffectCtr s(4, true, 0);
    // A timing and source with no tie to the suit, to show that it sets the flag whatever happens
    // in the battle.
    s.Trigger(eTimingType::SomeOneDie, eActorType::Other, {}, nullptr);
    s.Trigger(eTimingType::SomeOneDie, eActorType::Other, {}, nullptr);
    EXPECT_TRUE(player->HaveSpecialEffect(eBattleSpecialType::SaveHandCard));
    EXPECT_EQ(Shows(), 0);
    // The cap is 1 and the suit was triggered twice, yet nothing was counted against it, because
    // setting the flag is not a show.
    EXPECT_EQ(s.curTrigger, 0);
}

TEST_F(SuitEffectTest, SuitThirtySixOncePerTurnClearedByAnyRoundStart) {
    Start("[" + SuitRow(36, 2, 0) + "]");
    BattleSuitEffectCtr s(36, true, 0);
    // Matches the value 2 of the row; the handler looks at how many cards were drawn.
    player->drawCardNum = 2;
    const HookPayload card = HookPayload(RunCard(1));
    s.Trigger(eTimingType::PlayCardEnd, eActorType::Other, card, nullptr);
    // Clears the flag set by the first play. Otherwise the next check could not tell an old flag
    // from one set again.
    player->OpSpecialEffect(eBattleSpecialType::NextNoUse, 0, true);
    s.Trigger(eTimingType::PlayCardEnd, eActorType::Self, card, nullptr);
    EXPECT_FALSE(player->HaveSpecialEffect(eBattleSpecialType::NextNoUse));
    // The enemy's round start is enough to free the suit for another use.
    s.Trigger(eTimingType::RoundStart, eActorType::Other, {}, nullptr);
    s.Trigger(eTimingType::PlayCardEnd, eActorType::Self, card, nullptr);
    EXPECT_TRUE(player->HaveSpecialEffect(eBattleSpecialType::NextNoUse));
    // The first and the last play showed the suit; the one in between did not.
    EXPECT_EQ(Shows(), 2);
}

TEST_F(SuitEffectTest, EvolutionStepsDoubleWithSuit35) {
    Start("[]");
    // Answers that it wears suit 35 without any suit being built, since the evolution step asks
    // the side and needs no suit row.
    struct Wearer : TestSide {
        bool HaveSuit(int id) override { return id == 35; }
    };
    auto card = RunCard(1);
    BattleSuitEffectCtr::CardJinHua(player, card.get(), false);
    EXPECT_EQ(card->GetPlayCount(), 1);
    auto* go = Engine::GameObject::Create("wearer");
    auto* wearer = go->AddComponent<Wearer>();
    wearer->Init(MakeModel(), eActorIndex::None);
    BattleSuitEffectCtr::CardJinHua(wearer, card.get(), false);
    // The plain side added 1 and the wearer 2 to the same card, so the count ends at 1 + 2 = 3.
    EXPECT_EQ(card->GetPlayCount(), 3);
    // With neither a side nor a card the call must return without touching anything.
    BattleSuitEffectCtr::CardJinHua(nullptr, nullptr, false);
}

TEST_F(SuitEffectTest, DescriptionAndMissingRows) {
    Start("[" + SuitRow(12, 2.9f, 0) + "]");
    BattleSuitEffectCtr s(12, true, 0);
    EXPECT_EQ(s.GetSuitDesc(), QTool::ChangeStrColor("s12", "#F475BCFF") + ":e12");
    // The fraction is cut off, not rounded: 2.9 gives 2, while the float keeps the full value.
    EXPECT_EQ(s.GetValueInt(), 2);
    EXPECT_FLOAT_EQ(s.GetValueFloat(), 2.9f);
    // A suit without a row is not built into anything and does nothing.
    BattleSuitEffectCtr missing(77, true, 0);
    EXPECT_FALSE(missing.IsValid());
    missing.Trigger(eTimingType::BattleStart, eActorType::Self, {}, nullptr);
    EXPECT_EQ(player->Model()->Atk, 0);
    EXPECT_EQ(missing.GetSuitDesc(), "");
}

TEST_F(SuitEffectTest, BuffsAnsweringABuffGoToTheTargetedEnemy) {
    Start("[" + SuitRow(29, 1, 0) + "]", 2);
    // Moves the target away from the default first enemy, so the two possible receivers can be
    // told apart.
    DreamBattleMng::Instance().SetCtrSelect(enemy[1]);
    BattleSuitEffectCtr s(29, true, 0);
    // The burn went to the first enemy; the frost goes to the targeted second one.
    s.Trigger(eTimingType::GetBuff, eActorType::Other, HookPayload(std::static_pointer_cast<Buff>(NewBuff(10, 3))), nullptr);
    // The frost takes the stack of the burn, 3, and not the row's value of 1.
    EXPECT_EQ(Stack(enemy[1], 11), 3);
    EXPECT_EQ(Stack(enemy[0], 11), 0);
}

// ---- the player's side builds and feeds its suits with these objects ----

TEST_F(SuitEffectTest, ThePlayersSideBuildsFeedsAndAsksItsSuits) {
    Start("[" + SuitRow(17, 1, 0) + "," + SuitRow(62, 1, 0) + "]");
    // Connects the player's side to the suit objects through static functions on LeftBAC. It must
    // come before InitSuitInfo, which builds the suits.
    InstallSuitRules();
    auto* go = Engine::GameObject::Create("ActorCtr_left");
    auto* left = go->AddComponent<LeftBAC>();
    left->Init(MakeModel(), eActorIndex::First);
    // Takes the place of the side made by Start, so the suits draw into this side's hand and the
    // checks below can see it.
    DreamBattleMng::Instance().SetLeft(left);
    // Heroes 0 and 1 each wear suit 17 (one piece); suit 99 has no row and builds nothing.
    BattleHooks().HeroEquipSuits = [] {
        return std::vector<std::pair<int, std::vector<int>>>{{0, {17, 99}}, {1, {17}}};
    };
    left->InitSuitInfo();
    // Stops on failure because the suit is dereferenced two lines further down.
    ASSERT_TRUE(left->HaveSuit(17));
    EXPECT_FALSE(left->HaveSuit(99));
    EXPECT_EQ(left->GetSuit(17)->GetValueInt(), 1);
    for (int i = 0; i < 5; ++i) left->Model()->EnqueueCard(eCardPoolType::Pool, RunCard(1));
    // Without a chain both heroes' suits act.
    left->TriggerSelf(eTimingType::RoundStart, HookPayload(std::vector<int>{0, 1}));
    // One card for each of the two heroes wearing suit 17. Had they shared a chain, the first
    // record would have stopped the second suit.
    EXPECT_EQ(left->GetListHandCount(), 2);
    // The carry-over of suit 62 asks the run.
    EXPECT_EQ(left->suit62Deal(7), 0);
    BattleHooks().HaveEquipSuit = [](int id) { return id == 62; };
    // The same 4 out of 7 as in the direct call, now reached through the side.
    EXPECT_EQ(left->suit62Deal(7), 4);
    // The three functions are static and would outlive this test, so they are emptied before
    // another one builds a side.
    LeftBAC::MakeSuit = nullptr;
    LeftBAC::SuitTrigger = nullptr;
    LeftBAC::SuitDesc = nullptr;
}

}  // namespace
}  // namespace Velmora::Test
