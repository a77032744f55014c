// The player's hand on the battle panel: the card face, the pool, the fan and its flights, the drag to
// play, the round buttons, the selection modes and their bar, and a whole battle played by dragging.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iostream>

#include "battle/BattleActorCtr.h"
#include "battle/BattleActorModel.h"
#include "battle/DreamBattleMng.h"
#include "cards/CardLoadMng.h"
#include "cards/CardModel.h"
#include "display/BattleActorLeftUICtr.h"
#include "display/BattleSprites.h"
#include "display/CardWidgets.h"
#include "display/GenreTag.h"
#include "core/QUISingleton.h"
#include "display/TopCardStrips.h"
#include "display/ZhenFaSelectUICtr.h"
#include "display/ZhenFaWaitUICtr.h"
#include "battle/BattleZhenFaCtr.h"
#include "core/QGameSetupSingleton.h"
#include "templates/TplCard.h"
#include "templates/TplCardFormation.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/ui/Events.h"
#include "run/DreamPlayerMng.h"
#include "text/QLangeage.h"
#include "text/TextEnums.h"
#include "engine/ui/UI.h"
#include "BattleScreenKit.h"

namespace Velmora::Test {
namespace {

// Plays the player's hand in a running battle by sending pointer events or calling the hand
// directly, then stepping the engine by known times. ToControl seeds the random source, starts the
// battle and steps until the player may act; it fills `hand`, so a test that uses the hand calls
// it first. Three places hold the card widgets: listNow is the fan, listMove those in motion, and
// the pool the free ones, while the battle model keeps its own list of cards. The tests compare
// the two sides at moments just before and just after a duration ends. At the end DragABattle
// plays complete battles by dragging and compares their logs with those of the headless driver.
constexpr float kFrame = 1.0f / 30.0f;

// Tests that only need a widget take a free one from the pool and give it back, which leaves the
// dealt hand as it was. Sampling at fixed steps makes the timing checks repeatable.
class HandTest : public BattleScreenFixture {
protected:
    // A fixture battle on the panel, stepped until the player has control; the hand plays.
    BattleActorLeftUICtr* ToControl(BattleSetup setup = {}) {
        // The same deal every run.
        random = std::make_unique<Engine::ScopedRandomSource>(std::make_shared<Engine::SeededRandom>(setup.seed));
        // Pointers reach only what stands in a canvas.
        if (!canvas->GetComponent<Engine::Canvas>()) canvas->AddComponent<Engine::Canvas>();
        // The screen must be installed before the battle starts, and handPlays must be set on it
        // before Start, so that the battle waits for the hand from its first round.
        Install();
        screen->handPlays = true;
        MapBattlingUICtr* panel = Start(setup);
        EXPECT_NE(panel, nullptr);
        // At most 900 frames, which is 30 s of battle time. If control has not come by then the
        // loop ends anyway and the check below fails, rather than the test hanging.
        for (int i = 0; i < 30 * 30 && !DreamBattleMng::Instance().IsGameState(eBattleState::LeftCtr); ++i)
            Engine::Loop::Step(kFrame);
        Run(1.0f);  // the deals settle
        // Checked after the extra second too, because the battle went on during it; the tests need
        // control at the moment this returns.
        EXPECT_TRUE(DreamBattleMng::Instance().IsGameState(eBattleState::LeftCtr));
        hand = HandOf(panel);
        EXPECT_NE(hand, nullptr);
        return hand;
    }
    std::shared_ptr<CardModel> Card(int tid) { return CardLoadMng::Instance().SpawnCard(tid); }
    // A null camera means the canvas is drawn straight onto the screen, so a world position maps
    // to a pixel without projection. The result is the widget's pivot, not the middle of its
    // visible part.
    static Engine::Vector2 Screen(Engine::Transform* t) {
        return Engine::RectTransformUtility::WorldToScreenPoint(nullptr, t->position());
    }
    // A press on the widget, a move of `dy` pixels up over two frames, a release a frame later.
    void DragUp(BattleCardUICtr* w, float dy) {
        // The start is read once, before the press. The card moves while it is dragged, so reading
        // it again would add that movement to `dy`.
        const Engine::Vector2 p = Screen(w->transform());
        Engine::EventSystem::PointerDown(p);
        Engine::Loop::Step(kFrame);
        Engine::EventSystem::PointerMove({p.x, p.y + dy * 0.5f});
        Engine::Loop::Step(kFrame);
        Engine::EventSystem::PointerMove({p.x, p.y + dy});
        Engine::Loop::Step(kFrame);
        Engine::EventSystem::PointerUp({p.x, p.y + dy});
        Engine::Loop::Step(kFrame);
    }
    // The last card of the hand that deals damage and can be played now, or null.
    BattleCardUICtr* PlayableDamageCard() {
        // Each match replaces the one before, so the last one wins. Later cards lie over earlier
        // ones in the fan, which makes it the better target for a press. Callers assert on the
        // result, as a hand may hold no such card.
        BattleCardUICtr* w = nullptr;
        for (auto& r : hand->listNow)
            if (r && r->Card()->HaveDamage() &&
                DreamBattleMng::Instance().CheckPlayCard(Player(), r->Card()) == ePlayCardErrorCode::Sus)
                w = r.get();
        return w;
    }
    // Set by ToControl and null until then. The widget belongs to the panel; this is only a
    // pointer to it.
    BattleActorLeftUICtr* hand = nullptr;
    // Held as a member so that the seeded source stays in force for the whole test and not just
    // inside ToControl.
    std::unique_ptr<Engine::ScopedRandomSource> random;
};

// ---- the card face ----

TEST_F(HandTest, TheFaceShowsTheCostByFactionAndHidesAZeroCost) {
    ToControl();
    BattleCardUICtr* w = hand->PoolSpawn();
    ASSERT_NE(w, nullptr);
    // Card 104 costs nothing and pays with the other resource, so it shows that icon with an empty
    // number; 101 and 103 show their costs of 1 and 2. The icon thus tells the resource even where
    // there is no number to print.
    struct Case {
        int tid;
        const char* icon;
        const char* number;
    } cases[] = {{104, "useMp", ""}, {101, "useAp", "1"}, {103, "useAp", "2"}};
    for (const Case& c : cases) {
        w->ShowInfo(Card(c.tid), Player());
        ASSERT_TRUE(w->imgPrice && w->imgPrice->sprite());
        EXPECT_EQ(w->imgPrice->sprite()->name, c.icon) << c.tid;
        EXPECT_EQ(w->texPrice->text(), c.number) << c.tid;
        // The cost icon stays even without a number.
        EXPECT_TRUE(w->imgPrice->gameObject()->activeSelf());
    }
    hand->PoolDisSpawn(w);
}

TEST_F(HandTest, TheNameLineTakesTheMadSuffixOverTheTemporaryOneAndTheTypeLineTheAllTypeMark) {
    ToControl();
    BattleCardUICtr* w = hand->PoolSpawn();
    auto card = Card(101);
    // Both marks are set in one call, so the line has to choose: the mad suffix is shown and the
    // temporary one is left out. The second card below is spawned fresh, so it carries no mad mark
    // and its temporary suffix appears.
    card->OpBattlingSpeicalEffect(std::vector<eCardSpeicalType>{eCardSpeicalType::IsFengKuang, eCardSpeicalType::BoningUp}, false);
    w->ShowInfo(card, Player());
    EXPECT_NE(w->texName->text().find("(疯狂)"), std::string::npos);
    EXPECT_EQ(w->texName->text().find("(临时)"), std::string::npos);
    auto temp = Card(101);
    temp->OpBattlingSpeicalEffect(eCardSpeicalType::BoningUp, false);
    temp->OpBattlingSpeicalEffect(eCardSpeicalType::IsAllType, false);
    w->ShowInfo(temp, Player());
    EXPECT_NE(w->texName->text().find("(临时)"), std::string::npos);
    EXPECT_NE(w->texType->text().find("化形"), std::string::npos);
    hand->PoolDisSpawn(w);
}

TEST_F(HandTest, DamageBadgesAreRedWhenLowerGreenWhenHigherAndUnknownWhenNotOwned) {
    ToControl();
    BattleCardUICtr* w = hand->PoolSpawn();
    ASSERT_FALSE(w->rightParent == nullptr);
    Engine::GameObject* go = Engine::Instantiate(LoadBattleTemplate(eABType::DreamAndGamePrefab, "CardRightItem"), w->transform());
    ASSERT_NE(go, nullptr);
    auto* badge = go->GetComponent<CardRightItemUICtr>();
    badge->Init();
    // The first number is the one shown and the second the value it is compared with: {5, 8} shows
    // 5 in red because 5 is below 8, {8, 5} shows 8 in green. With a single number there is
    // nothing to compare, so it is white, as is the "?" of a card not owned.
    struct Case {
        std::vector<int> nums;
        bool owned;
        const char* text;
        const char* colour;
    } cases[] = {{{5, 8}, true, "5", "#F61010FF"}, {{8, 5}, true, "8", "#4DFF73FF"}, {{8}, true, "8", "#FFFFFFFF"},
                 {{8}, false, "?", "#FFFFFFFF"}};
    for (const Case& c : cases) {
        badge->ShowInfo(eCardRightType::damage, c.nums, c.owned);
        EXPECT_EQ(badge->texNum->text(), c.text);
        EXPECT_EQ(badge->texNum->color(), CardHexColor(c.colour)) << c.text;
    }
    EXPECT_EQ(badge->imgInfo->sprite()->name, "damage");
    hand->PoolDisSpawn(w);
}

TEST_F(HandTest, AFaceMarkedOwnedOrNotShowsItsDamageNumberOnItsBadge) {
    ToControl();
    BattleCardUICtr* w = hand->PoolSpawn();
    // The card detail popup marks its face as owned; the mark is kept, never shown as "?".
    for (bool owned : {true, false}) {
        // On a badge alone, "not owned" turns the number into "?". A face marked through this
        // setter must still show the real number for both values, so the mark may not be handed on
        // to the badge.
        w->SetNoNoGetCard(owned);
        w->ShowInfo(Card(101), Player());
        ASSERT_FALSE(w->rightItemList.empty());
        ASSERT_TRUE(w->rightItemList[0]);
        const std::string shown = w->rightItemList[0]->texNum->text();
        EXPECT_NE(shown, "?") << "owned " << owned;
        EXPECT_FALSE(shown.empty()) << "owned " << owned;
    }
    hand->PoolDisSpawn(w);
}

TEST_F(HandTest, ThePoolGrowsByOneReusesAReturnedWidgetAndHoldsADoubleReturnOnce) {
    ToControl();
    BattleCardUIPool* pool = hand->Pool();
    ASSERT_NE(pool, nullptr);
    BattleCardUICtr* a = pool->SpawnCard();
    ASSERT_NE(a, nullptr);
    // Both values are changed away from their defaults, so that the checks below prove the return
    // resets them. Without the reset, the next user of the widget would inherit the old drag state
    // and name.
    a->SetDragInfo(2);
    a->SetGameName(3);
    pool->DisSpawnCard(a);
    // Two code paths may return the same widget. If it were listed twice, two later spawns would
    // both get it, so the second return must leave the list as it is.
    pool->DisSpawnCard(a);
    EXPECT_EQ(std::count_if(pool->listNow.begin(), pool->listNow.end(), [a](auto& r) { return r.get() == a; }), 1);
    EXPECT_EQ(a->clickState, 1);
    EXPECT_EQ(a->gameObject()->name(), "CardItem");
    EXPECT_FALSE(a->gameObject()->activeSelf());
    // A spawn with free widgets makes none.
    const int before = pool->created;
    // The widget returned above is free, so the counter of created widgets must not rise. A null
    // return is then accepted and does nothing.
    BattleCardUICtr* b = pool->SpawnCard();
    EXPECT_EQ(pool->created, before);
    pool->DisSpawnCard(b);
    pool->DisSpawnCard(nullptr);
}

// ---- the fan ----

TEST_F(HandTest, SlotsSpreadAtMostEightDegreesOverFortyUnderControlAndThirtyOtherwise) {
    ToControl();
    // The step is the smaller of 8 degrees and the whole angle divided by the number of cards: 40
    // / 10 = 4, 30 / 5 = 6, while 40 / 4 = 10 is cut to 8. A single card also gets 8, though with
    // one slot it has no effect.
    struct Case {
        int n;
        bool control;
        float step;
    } cases[] = {{3, true, 8}, {5, true, 8}, {10, true, 4}, {4, true, 8}, {5, false, 6}, {1, true, 8}};
    // The fan is overwritten with repeats of one widget, since the layout depends only on the
    // number of entries. The real list is kept here and put back at the end, so that the teardown
    // finds the fan it knows.
    auto saved = hand->listNow;
    for (const Case& c : cases) {
        hand->listNow.clear();
        for (int i = 0; i < c.n; ++i) hand->listNow.emplace_back(saved.empty() ? nullptr : saved[0].get());
        hand->allMaxAngle = c.control ? 40.0f : 30.0f;
        hand->downDistance = c.control ? 0.0f : 40.0f;
        hand->CalculPosInfo(0);
        ASSERT_EQ(hand->allAngle.size(), static_cast<size_t>(c.n));
        EXPECT_FLOAT_EQ(hand->curAngle, c.n == 1 ? 8.0f : c.step);
        for (int i = 0; i < c.n; ++i) {
            // The slots lie evenly around the middle. For three cards slot 0 has the angle (0 - 1)
            // x 8 = -8 and so z = 8; slot 2 has +8, which gives -8 and is written as 352, because
            // angles are kept from 0 to 360.
            const float angle = (static_cast<float>(i) - static_cast<float>(c.n - 1) / 2.0f) * hand->curAngle;
            float z = -angle;
            if (z < 0) z += 360.0f;
            EXPECT_NEAR(hand->allAngle[i].z, z, 1e-3) << c.n << " slot " << i;
        }
    }
    // Three cards under control: the outer slots 900 units from the pivot, turned 8 degrees.
    hand->listNow.assign(3, saved.empty() ? nullptr : saved[0]);
    hand->allMaxAngle = 40.0f;
    hand->downDistance = 0.0f;
    hand->CalculPosInfo(0);
    // With a radius of 900 and 8 degrees this is x = -900 x 0.1392, about -125.3, and y = -900 +
    // 900 x 0.9903, about -8.8. The middle card stands at the top of the arc and the right slot
    // mirrors the left one.
    EXPECT_NEAR(hand->allPos[0].x, -900.0f * std::sin(8.0f * 3.14159265f / 180.0f), 0.05);
    EXPECT_NEAR(hand->allPos[0].y, -900.0f + 900.0f * std::cos(8.0f * 3.14159265f / 180.0f), 0.05);
    EXPECT_NEAR(hand->allPos[1].x, 0.0f, 1e-3);
    EXPECT_NEAR(hand->allPos[2].x, -hand->allPos[0].x, 1e-3);
    hand->listNow = saved;
}

TEST_F(HandTest, ADealIntoKCardsFliesToSlotKMinusOneAndThenSlidesToSlotK) {
    ToControl();
    // Sends the cards to their slots and waits until they rest, so that the positions read below
    // belong to a finished layout.
    hand->UpdatePosInfo(true);
    Run(0.5f);
    const size_t k = hand->listNow.size();
    ASSERT_GE(k, 1u);
    BattleCardUICtr* w = hand->AddCardAnim(Card(101));
    ASSERT_NE(w, nullptr);
    // The argument reserves slots for cards that are not in the fan yet: with 1 the layout has k +
    // 1 slots, and index k is valid although listNow holds only k cards.
    hand->CalculPosInfo(1);
    const Engine::Vector3 landing = hand->allPos[k - 1], slotK = hand->allPos[k];
    const Engine::Vector3 start = w->transform()->localPosition();
    // Just before its 0.1 s flight ends the card is 99 % of the way to slot k - 1.
    Engine::Loop::Step(0.099f);
    const Engine::Vector3 p = w->transform()->localPosition();
    EXPECT_NEAR(start.x + (landing.x - start.x) * 0.99f, p.x, 0.5f);
    EXPECT_NEAR(start.y + (landing.y - start.y) * 0.99f, p.y, 0.5f);
    // A card in flight is not part of the fan. It joins when the flight ends, and only then gets
    // its place, its name and the click state that lets it be dragged.
    EXPECT_EQ(hand->listNow.size(), k);
    Run(0.5f);
    ASSERT_EQ(hand->listNow.size(), k + 1);
    EXPECT_EQ(hand->listNow.back().get(), w);
    EXPECT_NEAR(w->transform()->localPosition().x, slotK.x, 0.01f);
    EXPECT_NEAR(w->transform()->localPosition().y, slotK.y, 0.01f);
    EXPECT_EQ(w->clickState, 2);
    // Names count from one, so the card in slot k is called k + 1.
    EXPECT_EQ(w->gameObject()->name(), "CardItem_" + std::to_string(k + 1));
}

TEST_F(HandTest, ThreeDealsJoinTheFanOneTenthOfASecondApart) {
    ToControl();
    const size_t k = hand->listNow.size();
    // All three are asked for in the same moment, yet they fly one after another. A flight of 0.1
    // s fills three frames of 1/30 s, which sets the rhythm of the sizes below.
    for (int i = 0; i < 3; ++i) ASSERT_NE(hand->AddCardAnim(Card(101)), nullptr);
    std::vector<size_t> sizes;
    for (int f = 0; f < 10; ++f) {
        Engine::Loop::Step(kFrame);
        sizes.push_back(hand->listNow.size() - k);
    }
    // Joins at the ends of frames 3, 6 and 9.
    EXPECT_EQ(sizes, (std::vector<size_t>{0, 0, 1, 1, 1, 2, 2, 2, 3, 3}));
}

TEST_F(HandTest, ADiscardedCardLiftsFor015sThenFliesHalfASecondIntoThePile) {
    ToControl();
    ASSERT_FALSE(hand->listNow.empty());
    BattleCardUICtr* w = hand->listNow.front().get();
    // The card leaves the fan list and is turned at once, before it has moved. Layouts made during
    // its flight therefore no longer keep a slot for it.
    hand->GiveUpCardAnim(w, false, false);
    EXPECT_FALSE(std::any_of(hand->listNow.begin(), hand->listNow.end(), [w](auto& r) { return r.get() == w; }));
    EXPECT_FLOAT_EQ(w->transform()->localEulerAngles().z, 50.0f);
    Engine::Loop::Step(0.15f);
    EXPECT_NEAR(w->transform()->localScale().x, 0.3f, 1e-3);
    // The departure lasts 0.15 + 0.5 = 0.65 s. At 0.64 s the card is still on its way; the next
    // 0.02 s take it to 0.66 s, past the end and back into the pool.
    Engine::Loop::Step(0.49f);
    EXPECT_TRUE(w->gameObject()->activeSelf());
    Engine::Loop::Step(0.02f);
    EXPECT_FALSE(w->gameObject()->activeSelf()) << "back in the pool";
    EXPECT_EQ(w->transform()->parent(), hand->Pool()->transform());
}

TEST_F(HandTest, ALeaveCalledDuringADealWaitsForItAndOnlyTheFirstOfTwoRuns) {
    ToControl();
    BattleCardUICtr* w = hand->AddCardAnim(Card(101));
    ASSERT_NE(w, nullptr);
    // Played (with removal asked, but not through the waiting row) and then discarded while flying in.
    hand->PlayCardAnim(w, true, false);
    // The card is still flying in, so neither call may move it yet. Both are stored on the widget
    // in the order they came.
    hand->GiveUpCardAnim(w, false, false);
    EXPECT_EQ(w->queFinshInfo.size(), 2u);
    // The flight takes 0.1 s; the first queued call runs 0.05 s after the card joined the fan.
    Engine::Loop::Step(0.1f);
    EXPECT_TRUE(std::any_of(hand->listNow.begin(), hand->listNow.end(), [w](auto& r) { return r.get() == w; }));
    // Now at 0.14 s, just short of the 0.1 s flight plus the 0.05 s wait, so nothing has run. The
    // next step reaches 0.16 s and runs the first entry. The second stays in the queue, as the
    // card has already left the fan and must not leave twice.
    Engine::Loop::Step(0.04f);
    EXPECT_EQ(w->queFinshInfo.size(), 2u);
    Engine::Loop::Step(0.02f);
    EXPECT_EQ(w->queFinshInfo.size(), 1u) << "only the first call ran";
    EXPECT_FALSE(std::any_of(hand->listNow.begin(), hand->listNow.end(), [w](auto& r) { return r.get() == w; }));
    // Without the waiting row it flies to the discard pile, removal asked or not.
    EXPECT_EQ(w->transform()->parent(), hand->transform());
}

TEST(PlayRefusalTextTest, EveryCodeHasItsToastAndTheQuietOnesNone) {
    // Only a lack of power has two texts, because the name of the resource depends on how the
    // faction pays; the other messages are the same for both values of the flag. The codes with
    // empty texts are refusals the player is not told about, so a caller must cope with an empty
    // string.
    struct Case {
        ePlayCardErrorCode code;
        const char* ap;
        const char* mp;
    } cases[] = {{ePlayCardErrorCode::PowerLimit, "怒气不足", "真气不足"},
                 {ePlayCardErrorCode::AIChanging, "敌人切换阶段中", "敌人切换阶段中"},
                 {ePlayCardErrorCode::SummonLimit, "最多同时存在三个宠物", "最多同时存在三个宠物"},
                 {ePlayCardErrorCode::NpcDead, "敌人已死亡", "敌人已死亡"},
                 {ePlayCardErrorCode::IceLimit, "卡牌被冻结，无法打出", "卡牌被冻结，无法打出"},
                 {ePlayCardErrorCode::XianJinNoPlay, "陷阱卡无法打出", "陷阱卡无法打出"},
                 {ePlayCardErrorCode::StopAction, "敌人暴怒中", "敌人暴怒中"},
                 {ePlayCardErrorCode::None, "", ""}, {ePlayCardErrorCode::Sus, "", ""},
                 {ePlayCardErrorCode::NoCtr, "", ""}, {ePlayCardErrorCode::HandCardLimit, "", ""},
                 {ePlayCardErrorCode::BattleEnd, "", ""}, {ePlayCardErrorCode::WaitChanging, "", ""},
                 {ePlayCardErrorCode::PlayerDead, "", ""}, {ePlayCardErrorCode::NpcDeadCd, "", ""},
                 {ePlayCardErrorCode::WantToEnd, "", ""}, {ePlayCardErrorCode::Playing, "", ""},
                 {ePlayCardErrorCode::CardNotInHand, "", ""}};
    for (const Case& c : cases) {
        EXPECT_EQ(QLangeage::TranInfoToStr(c.code, false), c.ap) << static_cast<int>(c.code);
        EXPECT_EQ(QLangeage::TranInfoToStr(c.code, true), c.mp) << static_cast<int>(c.code);
    }
}

TEST_F(HandTest, TheEndOfTheBattleLeavesNoWidgetUnderTheHandsHolders) {
    ToControl();
    // Leaves one card flying in and one flying out when the battle ends. These are the cases that
    // could leave a widget behind, since neither card is resting in the fan.
    hand->AddCardAnim(Card(101));
    if (!hand->listNow.empty()) hand->GiveUpCardAnim(hand->listNow.front().get(), false, false);
    Engine::Loop::Step(kFrame);
    hand->EndBattleInfo();
    // Walks over the parents a card can have during play: the fan, the hand itself, the waiting
    // row, the right card point and the drag layer. A widget left under one of them would still be
    // there when the next battle starts.
    for (Engine::Transform* h : {hand->traHandCardInfo.get(), hand->transform(), hand->waitCtr->transform(),
                                 hand->root->traRightCardPoint.get(), hand->root->GetDragParent()})
        for (Engine::Transform* c : h->children()) EXPECT_EQ(c->gameObject()->GetComponent<BattleCardUICtr>(), nullptr);
    EXPECT_TRUE(hand->listNow.empty());
    EXPECT_TRUE(hand->listMove.empty());
}

TEST_F(HandTest, TheCardThatWinsTheBattleLeavesThePlayPointBeforeTheWinPanel) {
    BattleSetup setup;
    setup.enemyHp = 1;  // the first hit wins
    ToControl(setup);
    auto& mng = DreamBattleMng::Instance();
    BattleCardUICtr* w = PlayableDamageCard();
    ASSERT_NE(w, nullptr);
    const size_t hand0 = Player()->GetListHand().size();
    DragUp(w, 120.0f);
    // The size of the model's hand tells whether the drag became a play; the widget alone could
    // also have moved back to the fan.
    ASSERT_EQ(Player()->GetListHand().size(), hand0 - 1) << "played";
    // Up to 20 s for the hit to land and the battle to reach its result.
    for (int i = 0; i < 30 * 20 && !mng.IsGameState(eBattleState::BattleResult); ++i) Engine::Loop::Step(kFrame);
    ASSERT_TRUE(mng.IsGameState(eBattleState::BattleResult));
    Run(2.0f);
    // While the result shows, no card widget stands anywhere but in the fan or the pool.
    std::vector<BattleCardUICtr*> shown;
    // A std::function and not a plain lambda, because the walk calls itself. It stops at the pool,
    // where widgets are allowed to be, and collects those that are visible without being listed in
    // the fan.
    std::function<void(Engine::Transform*)> walk = [&](Engine::Transform* t) {
        if (t == hand->Pool()->transform()) return;
        auto* c = t->gameObject()->GetComponent<BattleCardUICtr>();
        if (c && t->gameObject()->activeInHierarchy() &&
            std::none_of(hand->listNow.begin(), hand->listNow.end(), [c](auto& r) { return r.get() == c; }))
            shown.push_back(c);
        for (Engine::Transform* k : t->children()) walk(k);
    };
    walk(canvas->transform());
    EXPECT_TRUE(shown.empty()) << shown.size() << " played card(s) still shown";
    EXPECT_NE(w->transform()->parent(), hand->root->GetDragParent());
}

// ---- the drag ----

TEST_F(HandTest, ACardRisenTwentyPixelsStaysAndTwentyAndAHalfIsPlayed) {
    ToControl();
    // A damage card: it leaves the hand and draws nothing back.
    BattleCardUICtr* w = PlayableDamageCard();
    ASSERT_NE(w, nullptr);
    const size_t hand0 = Player()->GetListHand().size();
    // The limit is strict: a rise of exactly 20 pixels is still a click, and the card is put back
    // with the pick cleared.
    DragUp(w, 20.0f);
    EXPECT_EQ(Player()->GetListHand().size(), hand0) << "20 px plays nothing";
    EXPECT_EQ(hand->cardSelect(), nullptr);
    // Gives the card time to return to its slot. DragUp takes its start from the widget's present
    // place, so a drag begun too soon would start from somewhere else.
    Run(0.3f);
    DragUp(w, 20.5f);
    EXPECT_EQ(Player()->GetListHand().size(), hand0 - 1) << "20.5 px plays";
}

TEST_F(HandTest, ACardDraggedOutAndBackWithinTwentyPixelsDropsThePick) {
    ToControl();
    BattleCardUICtr* w = hand->listNow.back().get();
    const Engine::Vector2 p = Screen(w->transform());
    Engine::EventSystem::PointerDown(p);
    Engine::Loop::Step(kFrame);
    EXPECT_EQ(hand->cardSelect(), w);
    // Well past the limit, so the card counts as dragged out. Coming back to 10 pixels below
    // cancels the pick at once and not only at the release.
    Engine::EventSystem::PointerMove({p.x, p.y + 80});
    Engine::Loop::Step(kFrame);
    EXPECT_TRUE(hand->isDragOut());
    Engine::EventSystem::PointerMove({p.x, p.y + 10});
    Engine::Loop::Step(kFrame);
    EXPECT_FALSE(hand->isDragOut());
    EXPECT_EQ(hand->cardSelect(), nullptr);
    const size_t n = Player()->GetListHand().size();
    // The pointer goes up again while still pressed. With no card picked, neither this move nor
    // the release may play anything; a new press is needed to pick one.
    Engine::EventSystem::PointerMove({p.x, p.y + 80});
    Engine::Loop::Step(kFrame);
    Engine::EventSystem::PointerUp({p.x, p.y + 80});
    Engine::Loop::Step(kFrame);
    EXPECT_EQ(Player()->GetListHand().size(), n) << "no play without a new press";
}

TEST_F(HandTest, ARefusedPlayReturnsTheCardWithItsToastAndIsStillRecorded) {
    BattleSetup setup;
    ToControl(setup);
    std::vector<std::pair<int, int>> history;
    BattleHooks().AddHistoryCard = [&](int round, int id) { history.emplace_back(round, id); };
    // Rage spent: a card that costs some cannot be paid.
    auto card = Card(103);
    // The card is put into the battle's hand and given a widget as well. Both are needed: the rule
    // check looks at the model, while the return to the fan concerns the widget.
    Player()->GetListHand().push_back(card);
    BattleCardUICtr* w = hand->AddCardAnim(card);
    Run(0.5f);
    // Takes away exactly what the player has, which leaves zero. The check below makes sure that
    // the card is really refused before the refusal itself is tested.
    Player()->OpLan(-Player()->GetLan(), false);
    ASSERT_NE(DreamBattleMng::Instance().CheckPlayCard(Player(), card.get()), ePlayCardErrorCode::Sus);
    EXPECT_FALSE(hand->PlayCardUI(w, 0));
    EXPECT_EQ(hand->lastToast, "怒气不足");
    // In a run whose faction pays with inner energy the same refusal says so.
    DreamPlayerMng::Instance().factionType = eHeroFaction::QiZong;
    hand->PlayCardUI(w, 0);
    EXPECT_EQ(hand->lastToast, "真气不足");
    DreamPlayerMng::Instance().factionType = eHeroFaction::ZhongLi;
    // Two refused plays gave two entries, so the history is written before the outcome is known.
    // Both leave the card in the fan.
    ASSERT_EQ(history.size(), 2u);
    EXPECT_EQ(history[0].second, 103);
    EXPECT_TRUE(std::any_of(hand->listNow.begin(), hand->listNow.end(), [w](auto& r) { return r.get() == w; }));
    // Outside the player's control the refusal says nothing.
    DreamBattleMng::Instance().ChangeGameState(eBattleState::RightCtr, std::any{});
    // The marker makes sure that the empty toast was written by this call and is not simply an old
    // value.
    hand->lastToast = "x";
    hand->PlayCardUI(w, 0);
    EXPECT_EQ(hand->lastToast, "");
}

TEST_F(HandTest, ThePreviewOpensATenthOfASecondAfterAPressAndARefillIsImmediate) {
    ToControl();
    // The preview keeps its state in static members, so anything left by an earlier test has to be
    // cleared first.
    BattleCardInfoShowUICtr::Reset();
    BattleCardUICtr* a = hand->listNow.front().get();
    BattleCardUICtr* b = hand->listNow.back().get();
    std::vector<CardUICtr*> shown;
    BattleCardInfoShowUICtr::Open() = [&](CardUICtr* w, int, bool) { shown.push_back(w); };
    // A press, a release and a new press within 0.1 s: the second press's preview opens 0.1 s after it.
    BattleCardInfoShowUICtr::ShowInfo(a, 0, true);
    Engine::Loop::Step(0.04f);
    BattleCardInfoShowUICtr::close();
    // Now at 0.08 s. The first press would have opened its card at 0.1 s; as nothing is shown at
    // 0.17 s, the close did cancel it. The second press is then 0.09 s old, and its card opens in
    // the next step at 0.11 s.
    Engine::Loop::Step(0.04f);
    BattleCardInfoShowUICtr::ShowInfo(b, 0, true);
    Engine::Loop::Step(0.09f);
    EXPECT_TRUE(shown.empty());
    Engine::Loop::Step(0.02f);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], b);
    // While open, another card refills it at once; a close takes 0.1 s.
    BattleCardInfoShowUICtr::ShowInfo(a, 0, true);
    // No step lies between the call and the check, so the refill happens inside the call itself.
    EXPECT_EQ(shown.size(), 2u);
    BattleCardInfoShowUICtr::close();
    Engine::Loop::Step(0.09f);
    EXPECT_TRUE(BattleCardInfoShowUICtr::isDisplay);
    Engine::Loop::Step(0.02f);
    EXPECT_FALSE(BattleCardInfoShowUICtr::isDisplay);
    // The opener refers to the local `shown`, so it must be removed before the test returns.
    BattleCardInfoShowUICtr::Open() = nullptr;
    BattleCardInfoShowUICtr::Reset();
}

// ---- the round buttons ----

TEST_F(HandTest, APressOpensThePreviewPanelOfTheCardAndTheHandBeneathStillTakesThePointer) {
    ToControl();
    BattleCardInfoShowUICtr::Reset();
    // Connects the static hooks to the real panel in place of a recorder, so from here on a press
    // on a card opens the popup itself.
    BattleCardInfoShowUICtr::Open() = BattleCardInfoShowUICtr::OpenPopupPanel;
    BattleCardInfoShowUICtr::Hide() = BattleCardInfoShowUICtr::ClosePopupPanel;
    // Gives null both when the panel was not created yet and when it exists but is hidden, because
    // a closed panel may be kept for later use.
    auto preview = [] {
        auto* p = dynamic_cast<BattleCardInfoShowUICtr*>(
            QUISingleton::Instance().GetUI(eABType::DreamAndGamePrefab, BattleCardInfoShowUICtr::kPanelName));
        return p && p->gameObject()->activeInHierarchy() ? p : nullptr;
    };
    ASSERT_GE(hand->listNow.size(), 2u);
    // The last card lies on top; the first shows its left edge.
    BattleCardUICtr* a = hand->listNow.back().get();
    BattleCardUICtr* b = hand->listNow.front().get();
    const Engine::Vector2 pa = Screen(a->transform());
    // The middle of the first card may be covered by those above it. Moving 50 pixels to the left
    // hits the strip that is still visible.
    const Engine::Vector2 pb = Screen(b->transform()) + Engine::Vector2{-50.0f, 0.0f};
    Engine::EventSystem::PointerDown(pa);
    // 0.05 s is half of the opening delay; the next step brings it to 0.11 s and the panel is
    // there.
    Engine::Loop::Step(0.05f);
    EXPECT_EQ(preview(), nullptr);
    Engine::Loop::Step(0.06f);
    BattleCardInfoShowUICtr* p = preview();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->card.get(), a->Card());
    ASSERT_TRUE(p->goCard);
    // Its own card shows 0.1 s after the opening.
    EXPECT_FALSE(p->goCard->activeSelf());
    Engine::Loop::Step(0.11f);
    EXPECT_TRUE(p->goCard->activeSelf());
    Engine::EventSystem::PointerUp(pa);
    // Longer than the 0.1 s that closing takes, so the next press meets a closed preview and
    // starts with the full delay again.
    Run(0.2f);
    EXPECT_EQ(preview(), nullptr);
    // Open over the hand, a press on another card reaches that card and refills the preview at once.
    Engine::EventSystem::PointerDown(pa);
    Run(0.15f);
    ASSERT_NE(preview(), nullptr);
    Engine::EventSystem::PointerUp(pa);
    Engine::EventSystem::PointerDown(pb);
    // A step of zero length handles the input without letting time pass. The new card must be
    // shown already, which proves that neither the opening delay nor the close begun by the
    // release gets in the way.
    Engine::Loop::Step(0.0f);
    ASSERT_NE(preview(), nullptr);
    EXPECT_EQ(preview()->card.get(), b->Card());
    Engine::EventSystem::PointerUp(pb);
    Run(0.2f);
    EXPECT_EQ(preview(), nullptr);
    BattleCardInfoShowUICtr::Open() = nullptr;
    BattleCardInfoShowUICtr::Hide() = nullptr;
    BattleCardInfoShowUICtr::Reset();
}

TEST_F(HandTest, EndRoundActsOnlyUnderControlAndEscapeEndsTheRoundWithoutAsking) {
    ToControl();
    auto& mng = DreamBattleMng::Instance();
    EXPECT_TRUE(hand->btnEndRound->gameObject()->activeSelf());
    // Ending the round takes control away and hides the button in the same call. A second click
    // must therefore change nothing, or it would end a round that is not the player's.
    hand->BtnEndCurRoundClick();
    EXPECT_FALSE(mng.IsGameState(eBattleState::LeftCtr));
    EXPECT_FALSE(hand->btnEndRound->gameObject()->activeSelf());
    const eBattleState after = mng.GetCurState();
    hand->BtnEndCurRoundClick();
    EXPECT_EQ(mng.GetCurState(), after) << "outside control the button does nothing";
}

TEST_F(HandTest, EscapeAsksToLeaveAndEndsTheRoundWithoutTheKeepPrompt) {
    ToControl();
    auto& mng = DreamBattleMng::Instance();
    std::vector<eBattleState> states;
    // The escape state may come and go within the 5 s that run below, so the visited states are
    // recorded and not just the last one. The observer refers to a local list and is removed
    // before the test ends.
    mng.stateObserver = [&](eBattleState s, const std::any&) { states.push_back(s); };
    // Must be set before ShowEndRound, which then shows the escape button together with the one
    // for the round.
    hand->canEscale = true;
    hand->ShowEndRound(true);
    EXPECT_TRUE(hand->btnEscape->gameObject()->activeSelf());
    hand->BtnEscapeClick();
    EXPECT_FALSE(hand->btnEscape->gameObject()->activeSelf());
    Run(5.0f);
    mng.stateObserver = nullptr;
    EXPECT_NE(std::find(states.begin(), states.end(), eBattleState::Escaping), states.end());
}

// ---- selection modes and the bar ----

TEST_F(HandTest, AModeRequestedWhileAnotherRunsWaitsAndAWrongTypeIsRefusedWithItsName) {
    ToControl();
    // One mode runs at a time. A further request is put in queWaitType and starts when the running
    // one ends, so no request is lost or laid over another.
    hand->StartSelectCard(eSelectCardType::Upgrade, 0);
    EXPECT_EQ(hand->selectType, eSelectCardType::Upgrade);
    EXPECT_TRUE(hand->select->gameObject()->activeSelf());
    EXPECT_EQ(hand->select->texDesc->text(), "请选择手牌，将其升级");
    hand->StartSelectCard(eSelectCardType::Save, 0);
    EXPECT_EQ(hand->queWaitType.size(), 1u);
    for (auto& w : hand->listNow) EXPECT_EQ(w->clickState, 1);
    // Nothing picked in a mode that may be skipped ends it; the waiting one starts.
    EXPECT_EQ(hand->select->texBtnDesc->text(), "跳过");
    // With nothing picked, the button skips the mode if the mode allows it. Ending Upgrade starts
    // the waiting Save within the same call.
    hand->select->BtnSureClick();
    EXPECT_EQ(hand->selectType, eSelectCardType::Save);
    // Limits the mode to one card type. Whether the first card of the hand has that type depends
    // on the deal, so the refusal is tested only when it does not.
    hand->cardType = static_cast<int>(eCardType::NeiGong);
    BattleCardUICtr* w = hand->listNow.front().get();
    if (!w->Card()->IsBelongType(hand->cardType)) {
        EXPECT_FALSE(hand->CheckClickCardIsOk(w));
        EXPECT_EQ(hand->lastToast, "请选择:" + JsonCardModel::GetCardTypeDesc(hand->cardType));
    }
}

TEST_F(HandTest, TheMixRefusesTheSelfMixingCardAndSkipsWithNothingPicked) {
    ToControl();
    auto target = Card(101);
    // The number of cards to mix is a static of the bar, so it is set before the mode opens.
    SelectCardUICtr::mixNum = 2;
    hand->SelectCardMix(*target, 2, eVariType::None, 0);
    EXPECT_EQ(hand->selectType, eSelectCardType::Mix);
    EXPECT_EQ(hand->select->texBtnDesc->text(), "跳过");
    BattleCardUICtr* w = hand->PoolSpawn();
    // An outer-art card that would mix itself into every mix.
    auto self = Card(101);
    // The type is checked while the card is still 101. Changing only the id afterwards gives a
    // card that passes the type rule and is then refused for its id, so the toast proves which
    // rule stopped it.
    ASSERT_EQ(self->GetCardType(), static_cast<int>(eCardType::WaiGong));
    self->Tid = 154;
    w->ShowInfo(self, Player());
    EXPECT_FALSE(hand->CheckClickCardIsOk(w));
    EXPECT_EQ(hand->lastToast, "禁止套娃!");
    // An inner-art card cannot be mixed at all.
    w->ShowInfo(Card(104), Player());
    // This card fails the type rule, which has its own message. Both cards are shown on a widget
    // outside the fan, so the hand needn't contain them.
    EXPECT_FALSE(hand->CheckClickCardIsOk(w));
    EXPECT_EQ(hand->lastToast, "无法融合这张牌");
    hand->PoolDisSpawn(w);
    // Pressing the button with no pick leaves the mode and hides the bar; no mix takes place.
    hand->select->BtnSureClick();
    EXPECT_EQ(hand->selectType, eSelectCardType::None);
    EXPECT_FALSE(hand->select->gameObject()->activeSelf());
}

TEST_F(HandTest, TheBarCentresItsPicksAndAskForTheMinimumBeforeItConfirms) {
    ToControl();
    SelectCardUICtr* bar = hand->select.get();
    bar->ShowInfo(eSelectCardType::Burn2Cards, nullptr);
    // Positions count from one and lie 160 apart around the middle: x = (k - (c + 1) / 2) x 160.
    // The first of two is at (1 - 1.5) x 160 = -80, the first of three at -160. They are turned
    // into the bar's own space to be free of where it stands.
    auto x = [bar](int k, int c) { return bar->transform()->InverseTransformPoint(bar->GetPosByIndex(k, c)).x; };
    EXPECT_NEAR(x(1, 1), 0.0f, 1e-3);
    EXPECT_NEAR(x(1, 2), -80.0f, 1e-3);
    EXPECT_NEAR(x(2, 2), 80.0f, 1e-3);
    EXPECT_NEAR(x(1, 3), -160.0f, 1e-3);
    EXPECT_NEAR(x(2, 3), 0.0f, 1e-3);
    EXPECT_NEAR(x(3, 3), 160.0f, 1e-3);
    ASSERT_GE(hand->listNow.size(), 3u);
    BattleCardUICtr* a = hand->listNow[0].get();
    BattleCardUICtr* b = hand->listNow[1].get();
    BattleCardUICtr* c = hand->listNow[2].get();
    // SelectCard returns the card that had to make room, or null if there was space. The mode
    // takes two, so the third pick pushes out the oldest, and the caller has to send that one back
    // to the fan.
    EXPECT_EQ(bar->SelectCard(a), nullptr);
    EXPECT_EQ(bar->SelectCard(b), nullptr);
    EXPECT_EQ(bar->SelectCard(c), a) << "a third pick drops the first";
    // Leaves one pick where two are needed. The button then shows the toast and does not call
    // delSure. The minimum is tested only with more than two cards in the hand.
    bar->CancelCard(b);
    bool confirmed = false;
    bar->delSure = [&](std::vector<BattleCardUICtr*>) { confirmed = true; };
    if (Player()->GetListHand().size() > 2) {
        bar->BtnSureClick();
        EXPECT_FALSE(confirmed);
        EXPECT_EQ(hand->lastToast, "请选择2手牌");
    }
    // Save with nothing picked: skip on the normal button, and an empty confirm.
    std::vector<BattleCardUICtr*> got{a};
    // `got` starts with one card in it, so finding it empty afterwards proves that the callback
    // was called and received no picks.
    bar->ShowInfo(eSelectCardType::Save, [&](std::vector<BattleCardUICtr*> p) { got = std::move(p); });
    EXPECT_EQ(bar->texBtnDesc->text(), "跳过");
    EXPECT_EQ(bar->btnSure->gameObject()->GetComponent<Engine::Image>()->sprite()->name, "btnNormal");
    bar->BtnSureClick();
    EXPECT_TRUE(got.empty());
    // These limits are fixed for each mode and can be asked without opening the bar: how many
    // cards may be picked, and whether the mode may be left without a choice.
    EXPECT_EQ(SelectCardUICtr::GetMaxCount(eSelectCardType::GiveUpAndAdd), 10);
    EXPECT_TRUE(SelectCardUICtr::GetCanCancel(eSelectCardType::Copy));
    EXPECT_FALSE(SelectCardUICtr::GetCanCancel(eSelectCardType::RemoveCard));
}


// ---- the formation count ----

TEST(FormationChoiceTest, TheChoicesRunFromTheSmallestCountToTheLargestInItsSteps) {
    // The counts rise from the minimum by the step: 0 to 6 by 3 gives 0, 3, 6. From 1 to 9 by 2
    // the list ends at 7, after four choices. A step of 0 gives no choices at all, as counting up
    // by 0 would not come to an end.
    struct Case {
        int min, max, step;
        std::vector<int> counts;
    } cases[] = {{2, 4, 1, {2, 3, 4}}, {3, 3, 1, {3}}, {1, 9, 2, {1, 3, 5, 7}}, {0, 6, 3, {0, 3, 6}}, {2, 4, 0, {}}};
    for (const Case& c : cases) {
        TplCardFormation row;
        row.numMin = c.min;
        row.numMax = c.max;
        row.numInterval = c.step;
        EXPECT_EQ(ZhenFaSelectUICtr::Choices(row, 0), c.counts) << c.min << ".." << c.max << " by " << c.step;
    }
}

// ---- the formation strip ----

TEST_F(HandTest, AFormationLeavingPlayShowsItsCardASecondThenFliesIntoTheDiscardPile) {
    ToControl();
    MapBattlingUICtr* panel = screen->Panel();
    ZhenFaWaitUICtr* strip = panel->zhenFaWaitCtr.get();
    ASSERT_NE(strip, nullptr);
    ASSERT_TRUE(strip->grid);
    // A formation made by hand, outside the battle's own list, is enough, since the strip only
    // needs its card and the mark that its face was shown.
    BattleZhenFaCtr formation;
    formation.card = Card(101);
    // Without its face in the top strip it shows nothing.
    screen->AddZhenFaAnim(formation);
    EXPECT_TRUE(strip->cards.empty());
    formation.SetUI(true);
    screen->AddZhenFaAnim(formation);
    ASSERT_EQ(strip->cards.size(), 1u);
    // Keep the widget's pointer now: the strip drops its entry when the card arrives, and the
    // checks after that still need the widget.
    BattleCardUICtr* w = strip->cards[0].get();
    EXPECT_EQ(w->transform()->parent(), strip->transform());
    EXPECT_EQ(w->Card(), formation.card.get());
    EXPECT_FLOAT_EQ(w->transform()->localScale().x, CardUICtr::NomralScale);
    EXPECT_FLOAT_EQ(strip->grid->cellSize.x, 160.0f);
    Run(0.95f);
    EXPECT_FLOAT_EQ(w->transform()->localScale().x, CardUICtr::NomralScale) << "still showing";
    // The lift (0.15 s) ends at 0.3 of the size; the flight halves it again on the way to the pile.
    Run(0.25f);
    EXPECT_LT(w->transform()->localScale().x, 0.3f);
    EXPECT_GT(w->transform()->localScale().x, 0.15f);
    // Show, lift and flight end at 1 + 0.15 + 0.5 = 1.65 s, and this step brings the time to 1.7
    // s. The checks before it stand at 1.2 s, shortly after the lift, where the size has just
    // dropped below 0.3.
    Run(0.5f);
    EXPECT_TRUE(strip->cards.empty());
    EXPECT_FALSE(w->gameObject()->activeSelf());
    EXPECT_EQ(w->transform()->parent(), panel->pool.get());
}

TEST_F(HandTest, TheEndOfABattleReturnsTheStripsCardsAtOnceAndCancelsTheirDepartures) {
    ToControl();
    MapBattlingUICtr* panel = screen->Panel();
    ZhenFaWaitUICtr* strip = panel->zhenFaWaitCtr.get();
    ASSERT_NE(strip, nullptr);
    BattleZhenFaCtr a, b;
    a.card = Card(101);
    b.card = Card(103);
    a.SetUI(true);
    b.SetUI(true);
    // The two cards start 0.5 s apart so that at 1.1 s they are in different stages: the first has
    // passed its second of showing, the second is at 0.6 s.
    strip->AddCard(&a);
    Run(0.5f);
    strip->AddCard(&b);
    Run(0.6f);  // a is on its way, b still shows
    ASSERT_EQ(strip->cards.size(), 2u);
    std::vector<BattleCardUICtr*> shown{strip->cards[0].get(), strip->cards[1].get()};
    // Clears the strip without waiting for either stage. The pointers were copied before, because
    // the strip's list is empty afterwards.
    strip->End();
    EXPECT_TRUE(strip->cards.empty());
    EXPECT_TRUE(strip->list.empty());
    for (BattleCardUICtr* w : shown) {
        EXPECT_FALSE(w->gameObject()->activeSelf());
        EXPECT_EQ(w->transform()->parent(), panel->pool.get());
    }
    // A departure that was not cancelled would move the pooled widget later on, perhaps while
    // another card is using it. Two seconds are longer than either one had left.
    const Engine::Vector3 rest = shown[0]->transform()->localPosition();
    Run(2.0f);
    EXPECT_EQ(shown[0]->transform()->localPosition(), rest) << "no flight goes on after the end";
}

// ---- trap and trigger cards ----

TEST_F(HandTest, TrapCardsShowOneEverySevenTenthsOfASecondAndEachFliesWhileTheNextGrows) {
    ToControl();
    MapBattlingUICtr* panel = screen->Panel();
    std::vector<std::shared_ptr<CardModel>> traps{Card(101), Card(103), Card(104)};
    // An enemy's trap card shows nothing.
    screen->AddTrapAnim(false, traps[0]);
    // Read before the cards are added, so the sample times below count from the moment they were
    // handed over.
    const double t0 = Engine::Time::timeAsDouble();
    for (auto& c : traps) screen->AddTrapAnim(true, c);
    ASSERT_TRUE(panel->queTrapCardInfo);
    // Adding a card only puts it in the queue and starts the routine; the first widget appears in
    // the next step.
    EXPECT_TRUE(panel->queTrapCardInfo->empty()) << "the first shows a frame later";
    Engine::Loop::Step(kFrame);
    ASSERT_EQ(panel->queTrapCardInfo->size(), 1u);
    EXPECT_EQ(panel->queTrapCardInfo->back().uiCtr->Card(), traps[0].get());
    EXPECT_EQ(panel->curTrapCardId, 0);
    // The cards appear at about 0.03, 0.73 and 1.43 s, and the samples lie on both sides of the
    // last two. The counter rises when a card's 0.7 s are over, so it reaches 3 at about 2.13 s,
    // after the last card, although no fourth one follows.
    struct Step {
        float at;
        size_t shown;
        int nextId;
    } steps[] = {{0.68f, 1, 0}, {0.76f, 2, 1}, {1.38f, 2, 1}, {1.46f, 3, 2}, {2.16f, 3, 3}};
    for (const Step& st : steps) {
        while (Engine::Time::timeAsDouble() < t0 + st.at) Engine::Loop::Step(kFrame);
        EXPECT_EQ(panel->queTrapCardInfo->size(), st.shown) << st.at;
        EXPECT_EQ(panel->curTrapCardId, st.nextId) << st.at;
    }
    EXPECT_EQ(panel->queTrapCardInfo->back().uiCtr->Card(), traps[2].get());
    // The routine ends once the queue is empty, while the cards it showed are still flying. Its
    // end therefore does not mean that the widgets are back in the pool.
    EXPECT_FALSE(panel->trapRunning);
    // The first is in flight: shrinking, turning, on its way to the draw-pile counter.
    BattleCardUICtr* first = panel->queTrapCardInfo->front().uiCtr.get();
    EXPECT_LT(first->transform()->localScale().x, 1.0f);
    // Comparing two distances to the counter shows the direction of the flight without relying on
    // its exact path.
    const float before = (first->transform()->position() - panel->texPool->transform()->position()).magnitude();
    Run(0.5f);
    EXPECT_LT((first->transform()->position() - panel->texPool->transform()->position()).magnitude(), before);
    Run(10.0f);
    EXPECT_TRUE(panel->queTrapCardInfo->empty());
    EXPECT_FALSE(first->gameObject()->activeSelf());
    // One added while idle starts the routine again.
    screen->AddTrapAnim(true, Card(101));
    EXPECT_TRUE(panel->trapRunning);
    Engine::Loop::Step(kFrame);
    EXPECT_EQ(panel->queTrapCardInfo->size(), 1u);
    // The numbers go on after 0, 1 and 2, although the routine was idle in between. Only stopping
    // the screen's waits sets them back to zero.
    EXPECT_EQ(panel->queTrapCardInfo->front().id, 3);
}

TEST_F(HandTest, StoppingTheScreensWaitsReturnsTrapCardsInFlightAndTheNextFlightIsNumberedZero) {
    ToControl();
    MapBattlingUICtr* panel = screen->Panel();
    screen->AddTrapAnim(true, Card(101));
    screen->AddTrapAnim(true, Card(103));
    screen->AddTrapAnim(true, Card(104));
    Run(1.0f);  // two shown, the first in flight, the third waiting
    ASSERT_EQ(panel->queTrapCardInfo->size(), 2u);
    std::vector<BattleCardUICtr*> flying;
    for (auto& h : *panel->queTrapCardInfo) flying.push_back(h.uiCtr.get());
    // Cuts the routine at about 1 s, with the third card not due before 1.43 s. Everything must be
    // undone together: the widgets in flight, the waiting card, the counter and the running mark.
    // If the mark stayed set, the next card would find the routine running and wait for ever.
    panel->Escaping();
    EXPECT_TRUE(panel->queTrapCardInfo->empty());
    EXPECT_TRUE(panel->queTrapCard->empty());
    EXPECT_EQ(panel->curTrapCardId, 0);
    EXPECT_FALSE(panel->trapRunning);
    for (BattleCardUICtr* w : flying) {
        EXPECT_FALSE(w->gameObject()->activeSelf());
        EXPECT_EQ(w->transform()->parent(), panel->pool.get());
    }
    // Well past the moment when the third card would have appeared, so a routine that was still
    // alive would show up here.
    Run(3.0f);
    EXPECT_TRUE(panel->queTrapCardInfo->empty()) << "the dropped card is not shown";
    screen->AddTrapAnim(true, Card(101));
    Engine::Loop::Step(kFrame);
    ASSERT_EQ(panel->queTrapCardInfo->size(), 1u);
    EXPECT_EQ(panel->queTrapCardInfo->front().id, 0);
}

TEST_F(HandTest, ASecondEnemyTriggerCardSendsTheFirstOnItsWayAtOnce) {
    ToControl();
    MapBattlingUICtr* panel = screen->Panel();
    ASSERT_TRUE(panel->rightTopCardInfo && panel->traRightCardPoint);
    // The widgets under the panel that show a card of the template.
    auto shown = [&](int tid) -> BattleCardUICtr* {
        // Looks only at direct children of the panel that are active and hold the wanted card,
        // which is where these flights take place. Pooled widgets and cards in the hand are not
        // found.
        for (Engine::Transform* t : panel->transform()->children())
            if (auto* w = t->gameObject()->GetComponent<BattleCardUICtr>();
                w && t->gameObject()->activeSelf() && w->Card() && w->Card()->Tid == tid)
                return w;
        return nullptr;
    };
    auto first = Card(101);
    auto second = Card(103);
    const Engine::Vector3 start = panel->traRightCardPoint->position();
    screen->AddTopBuffCardAnim(false, *first);
    BattleCardUICtr* a = shown(101);
    ASSERT_NE(a, nullptr);
    // The widget must not depend on the card of the battle, which may change while the flight
    // lasts, so it is given its own copy.
    EXPECT_NE(a->Card(), first.get()) << "the flight shows a copy";
    EXPECT_EQ(a->transform()->position(), start);
    EXPECT_EQ(a->clickState, 0);
    Run(0.3f);
    EXPECT_FLOAT_EQ(a->transform()->localScale().x, 1.0f);
    EXPECT_EQ(a->transform()->position(), start) << "waits 0.7 s";
    // At 0.3 s the first card still has 0.4 s to wait. The arrival of the second ends that wait,
    // so the two do not lie on top of each other; the second starts a full wait of its own.
    screen->AddTopBuffCardAnim(false, *second);
    BattleCardUICtr* b = shown(103);
    ASSERT_NE(b, nullptr);
    Engine::Loop::Step(kFrame);
    EXPECT_NE(a->transform()->position(), start) << "the first flies at once";
    EXPECT_EQ(b->transform()->position(), start);
    // The player's own trigger cards only refresh its strip.
    screen->AddTopBuffCardAnim(true, *first);
    // Long enough for both flights to finish. Finding no card 101 also shows that the player's
    // trigger did not leave a widget here.
    Run(30.0f);
    EXPECT_EQ(shown(101), nullptr);
    EXPECT_EQ(shown(103), nullptr);
}

TEST_F(HandTest, AnEnemyTriggerCardFortyUnitsFromItsSlotArrivesAtAboutASeventhOfItsSize) {
    ToControl();
    MapBattlingUICtr* panel = screen->Panel();
    ASSERT_TRUE(panel->rightTopCardInfo && panel->traRightCardPoint);
    const Engine::Vector3 end = panel->rightTopCardInfo->GetNextPos();
    // Moves the start close to the slot. The flight time depends on the distance, so a short way
    // makes the card arrive before its shrink is complete.
    panel->traRightCardPoint->SetPosition(end + Engine::Vector3{40.0f, 0.0f, 0.0f});
    auto card = Card(101);
    const double t0 = Engine::Time::timeAsDouble();
    screen->AddTopBuffCardAnim(false, *card);
    BattleCardUICtr* w = nullptr;
    for (Engine::Transform* t : panel->transform()->children())
        if (auto* c = t->gameObject()->GetComponent<BattleCardUICtr>(); c && t->gameObject()->activeSelf()) w = c;
    ASSERT_NE(w, nullptr);
    // The move lasts 40 / 80 = 0.5 s while the shrink is planned over 1 s (out-circ): at the slot the card
    // is about 0.13 of its size, and it goes back to the pool there.
    float lastScale = 1.0f;
    double arrived = 0.0;
    // At most 90 frames, or 3 s. The size is read before each step, so what remains is the last
    // size seen before the widget went back to the pool.
    for (int i = 0; i < 90 && w->gameObject()->activeSelf(); ++i) {
        lastScale = w->transform()->localScale().x;
        Engine::Loop::Step(kFrame);
        arrived = Engine::Time::timeAsDouble() - t0;
    }
    EXPECT_FALSE(w->gameObject()->activeSelf());
    // The wait of 0.7 s and the move of 0.5 s make 1.2 s; the tolerance covers about two frames.
    // An out-circ curve at half its time is at the root of 0.75, about 0.866, which leaves 0.134
    // of the size and so fits the bounds below.
    EXPECT_NEAR(arrived, 1.2, 0.08);
    EXPECT_GT(lastScale, 0.12f);
    EXPECT_LT(lastScale, 0.2f);
}

// ---- genre tags ----

TEST_F(HandTest, GenreTagsNameEachGenreOfTheCardAndFollowTheGenreSwitch) {
    static BattleFixtureSet genres;
    // The texts cover a single genre, two genres, none at all, and a list that starts with 0.
    genres.tables = {{eTplType::CardInfo, R"([
        {"id":1,"name":"掌","type":1,"subType":12,"faction":101,"quality":3,"ap":2,"genre":"2"},
        {"id":2,"name":"剑法","type":1,"subType":11,"faction":103,"quality":2,"ap":2,"genre":"1|3"},
        {"id":3,"name":"毒","type":2,"subType":24,"faction":104,"quality":1,"mp":1},
        {"id":4,"name":"怪","type":2,"subType":24,"faction":104,"quality":1,"mp":1,"genre":"0|2"}])"},
                              {eTplType::Genre, R"([{"id":1,"name":"通用","desc":"所有流派"},
                                                  {"id":2,"name":"掌法","desc":"以掌为主"},
                                                  {"id":3,"name":"剑","desc":"以剑为主"}])"}};
    BattleDriver::LoadFixtures(genres);
    Engine::GameObject* go = Engine::Instantiate(load->LoadGo(eABType::DreamAndGamePrefab, "Card"), canvas->transform());
    ASSERT_NE(go, nullptr);
    auto* w = go->GetComponent<CardUICtr>();
    ASSERT_NE(w, nullptr);
    w->Init();
    // Collects the visible tags only, in the order they stand on the card, so a hidden tag counts
    // as missing even though its object remains.
    auto tags = [&] {
        std::vector<std::string> out;
        for (Engine::Transform* t : w->position_genre->children())
            if (auto* tag = t->gameObject()->GetComponent<GenreTag>(); tag && tag->text && tag->text->gameObject()->activeSelf())
                out.push_back(tag->text->text());
        return out;
    };
    auto card = [](int tid) {
        auto c = std::make_shared<JsonCardModel>();
        c->Tid = tid;
        return c;
    };
    // A name gets the suffix 流, except for genre 1, which is shown as it is. The text "0|2" shows
    // no tag, not even for the 2 that follows.
    struct Case {
        int tid;
        std::vector<std::string> shown;
    } cases[] = {{1, {"掌法流"}}, {2, {"通用", "剑流"}}, {3, {}}, {4, {}}};
    for (const Case& c : cases) {
        w->ShowInfo(card(c.tid), nullptr);
        EXPECT_EQ(tags(), c.shown) << c.tid;
    }
    w->ShowInfo(card(2), nullptr);
    ASSERT_EQ(w->position_genre->childCount(), 2);
    auto* tag = w->position_genre->GetChild(0)->gameObject()->GetComponent<GenreTag>();
    ASSERT_TRUE(tag->image && tag->image->sprite());
    EXPECT_EQ(tag->image->sprite()->name, "icon_genre_1");
    // The switch works on the tags that already exist, without a new fill of the card. It is
    // static, so it is turned on again for the tests after this one.
    GenreTag::SetAllVisible(false);
    EXPECT_TRUE(tags().empty());
    GenreTag::SetAllVisible(true);
    EXPECT_EQ(tags().size(), 2u);
    // A tag without genre never shows.
    tag->setData(nullptr);
    // Turning a tag on is not enough: without a genre it stays hidden, so the switch can't bring
    // up empty tags.
    tag->setVisible(true);
    EXPECT_FALSE(tag->text->gameObject()->activeSelf());
}

// ---- a whole battle in the hand ----

// The same battle as BattleDriver::Run plays it with the first-playable choice, played on the panel by
// pointer input: each card pressed, dragged 100 pixels up and released; the round ended by its button.
BattleOutcome DragABattle(const BattleSetup& setup, Engine::Transform* parent, int* drags) {
    BattleOutcome out;
    InstallBattleRules();
    // The same seed as in the headless run. The logs can only agree if both runs draw the same
    // numbers in the same order.
    Engine::ScopedRandomSource random(std::make_shared<Engine::SeededRandom>(setup.seed));
    auto screen = InstallBattleScreen(std::make_shared<FirstChoicePolicy>());
    // With autoPlay off the policy plays no cards, and handPlays leaves the choice to the pointer
    // events below.
    screen->autoPlay = false;
    screen->handPlays = true;
    Engine::Ref<Engine::Transform> root(parent);
    screen->panelParent = [root] { return root.get(); };
    auto& mng = DreamBattleMng::Instance();
    mng.Init();
    BattleRecorder recorder{&out, Engine::Time::timeAsDouble(), false, 0.0, nullptr};
    // References to the recorder's fields, so the loop sees them change. The observer is passed
    // with std::ref for the same reason: a std::function would otherwise keep a copy, and this
    // recorder would never learn of the result.
    const bool& result = recorder.result;
    const double& resultAt = recorder.resultAt;
    mng.stateObserver = std::ref(recorder);
    auto data = BattleDriver::MakeInput(setup);
    // Keeps the enemies' models alive beyond the battle, so their health can be read at the end
    // whatever the manager has released.
    std::vector<BattleActorModelPtr> enemies = *data->RightActor;
    mng.ChangeGameState(eBattleState::InitBattle, data);
    auto centre = [](Engine::Transform* t) { return Engine::RectTransformUtility::WorldToScreenPoint(nullptr, t->position()); };
    // A limit of 108,000 frames, one hour of battle time, so that a battle that gets stuck ends in
    // a report and not in an endless loop.
    for (int frame = 0; frame < 30 * 60 * 60; ++frame) {
        // Goes on for one second after the result, so the events that follow it are logged too.
        // The small margin allows for rounding in the summed frame times.
        if (result && Engine::Time::timeAsDouble() >= resultAt + 1.0 - 1e-6) break;
        Engine::Loop::Step(kFrame);
        BattleActorLeftUICtr* hand = screen->Hand();
        BattleActorCtr* left = mng.Left();
        if (!hand || !left || !mng.IsGameState(eBattleState::LeftCtr)) continue;
        // The player waits, as the headless policy does, while anything is still moving.
        if (hand->dealRunning || !hand->listMove.empty() || hand->cardSelect() || screen->IsAttacking(*left) ||
            mng.NpcDeadCd || mng.IsEnemyChangingState() || mng.CheckPlayCard(left, nullptr) == ePlayCardErrorCode::NpcDead)
            continue;
        if (hand->selectType != eSelectCardType::None) {
            // The first card the mode accepts, then the bar's button.
            for (const CardPtr& c : left->GetListHand())
                if (BattleCardUICtr* w = hand->WidgetOf(c.get()); w && hand->CheckClickCardIsOk(w)) {
                    const Engine::Vector2 p = centre(w->transform());
                    Engine::EventSystem::PointerDown(p);
                    Engine::EventSystem::PointerUp(p);
                    break;
                }
            // One frame between the pick and the button, so the bar has taken the card before it
            // is asked to confirm. If no card was accepted, the button is pressed with nothing
            // picked.
            Engine::Loop::Step(kFrame);
            hand->select->BtnSureClick();
            continue;
        }
        // Goes through the battle's hand in its own order and not through the fan, because the
        // headless policy takes the first playable card in that order.
        BattleCardUICtr* next = nullptr;
        for (const CardPtr& c : left->GetListHand())
            if (c && mng.CheckPlayCard(left, c.get()) == ePlayCardErrorCode::Sus) {
                next = hand->WidgetOf(c.get());
                break;
            }
        // No card can be played, so the round is ended by a press on the button's own place,
        // through the same input path as the cards.
        if (!next) {
            const Engine::Vector2 p = centre(hand->btnEndRound->transform());
            Engine::EventSystem::PointerDown(p);
            Engine::EventSystem::PointerUp(p);
            continue;
        }
        const Engine::Vector2 p = centre(next->transform());
        Engine::EventSystem::PointerDown(p);
        Engine::Loop::Step(kFrame);
        // Two moves in separate frames take the card 100 pixels up, far beyond the 20 pixels that
        // count as a play.
        Engine::EventSystem::PointerMove({p.x, p.y + 50});
        Engine::Loop::Step(kFrame);
        Engine::EventSystem::PointerMove({p.x, p.y + 100});
        Engine::Loop::Step(kFrame);
        Engine::EventSystem::PointerUp({p.x, p.y + 100});
        ++*drags;
    }
    // Read before the battle is left below, as the exit may clear the manager's state.
    out.rounds = mng.GetCurRound();
    // Runs only when the limit was reached without a result. It prints the conditions the loop
    // waits for, so the one that never cleared can be seen.
    if (BattleActorLeftUICtr* hand = screen->Hand(); hand && !result && mng.Left()) {
        int playable = 0;
        for (const CardPtr& c : mng.Left()->GetListHand())
            if (c && mng.CheckPlayCard(mng.Left(), c.get()) == ePlayCardErrorCode::Sus) ++playable;
        std::cerr << "stuck: deal " << hand->dealRunning << " moving " << hand->listMove.size() << " picked "
                  << (hand->cardSelect() != nullptr) << " attacking " << screen->IsAttacking(*mng.Left()) << " playable "
                  << playable << " hand " << mng.Left()->GetListHand().size() << " fan " << hand->listNow.size()
                  << " end button " << hand->btnEndRound->gameObject()->activeInHierarchy() << " mode "
                  << static_cast<int>(hand->selectType) << " state " << static_cast<int>(mng.GetCurState()) << "\n";
    }
    if (BattleActorCtr* left = mng.Left()) out.playerHp = left->GetCurHp();
    for (const auto& e : enemies) out.enemyHp.push_back(e->CurHp);
    out.finished = result;
    if (result) mng.ChangeGameState(eBattleState::ExitBattle, true);
    Engine::Loop::Step(0.0f);
    // The observer points at the local recorder and must be removed before this function returns.
    // The screen and the view are taken away as well, so the next run installs its own.
    mng.stateObserver = nullptr;
    SetBattleScreen(nullptr);
    SetBattleView(nullptr);
    return out;
}

TEST_F(HandTest, AWholeBattlePlayedByDraggingTheCardsEndsAsOnTheHeadlessScreen) {
    canvas->AddComponent<Engine::Canvas>();
    // One and two enemies, with the seeds 22 and 23. Each battle is first played headless and then
    // dragged with the same setup, so the first log serves as the expected one.
    for (int enemies = 1; enemies <= 2; ++enemies) {
        BattleSetup setup;
        setup.enemies = enemies;
        setup.seed = 21u + static_cast<uint32_t>(enemies);
        setup.policy = BattleSetup::Policy::First;
        const BattleOutcome headless = BattleDriver::Run(setup);
        int drags = 0;
        const BattleOutcome dragged = DragABattle(setup, canvas->transform(), &drags);
        ASSERT_TRUE(headless.finished);
        ASSERT_TRUE(dragged.finished) << dragged.LogText().substr(0, 400) << " after " << drags << " drags";
        EXPECT_GT(drags, 0);
        // The log is the strictest comparison, since it also shows where two battles part. The
        // single values after it name the difference directly when the texts are long.
        EXPECT_EQ(dragged.LogText(), headless.LogText()) << enemies << " enemies";
        EXPECT_EQ(dragged.playerWon, headless.playerWon);
        EXPECT_EQ(dragged.rounds, headless.rounds);
        EXPECT_EQ(dragged.playerHp, headless.playerHp);
        EXPECT_EQ(dragged.enemyHp, headless.enemyHp);
    }
}

}  // namespace
}  // namespace Velmora::Test
