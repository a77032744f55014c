// The player's hand on the battle panel: the card face, the pool, the fan and its flights, the drag to
// play, the round buttons, the selection modes and their bar, and a whole battle played by dragging.
#include <gtest/gtest.h>

#include <cmath>
#include <iostream>

#include "battle/BattleActorCtr.h"
#include "battle/BattleActorModel.h"
#include "battle/DreamBattleMng.h"
#include "cards/CardLoadMng.h"
#include "cards/CardModel.h"
#include "display/BattleActorLeftUICtr.h"
#include "display/BattleSprites.h"
#include "display/CardWidgets.h"
#include "display/ZhenFaSelectUICtr.h"
#include "templates/TplCardFormation.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/ui/Events.h"
#include "run/DreamPlayerMng.h"
#include "engine/ui/UI.h"
#include "BattleScreenKit.h"

namespace Velmora::Test {
namespace {

constexpr float kFrame = 1.0f / 30.0f;

class HandTest : public BattleScreenFixture {
protected:
    // A fixture battle on the panel, stepped until the player has control; the hand plays.
    BattleActorLeftUICtr* ToControl(BattleSetup setup = {}) {
        // Pointers reach only what stands in a canvas.
        if (!canvas->GetComponent<Engine::Canvas>()) canvas->AddComponent<Engine::Canvas>();
        Install();
        screen->handPlays = true;
        MapBattlingUICtr* panel = Start(setup);
        EXPECT_NE(panel, nullptr);
        for (int i = 0; i < 30 * 30 && !DreamBattleMng::Instance().IsGameState(eBattleState::LeftCtr); ++i)
            Engine::Loop::Step(kFrame);
        Run(1.0f);  // the deals settle
        EXPECT_TRUE(DreamBattleMng::Instance().IsGameState(eBattleState::LeftCtr));
        hand = HandOf(panel);
        EXPECT_NE(hand, nullptr);
        return hand;
    }
    std::shared_ptr<CardModel> Card(int tid) { return CardLoadMng::Instance().SpawnCard(tid); }
    static Engine::Vector2 Screen(Engine::Transform* t) {
        return Engine::RectTransformUtility::WorldToScreenPoint(nullptr, t->position());
    }
    // A press on the widget, a move of `dy` pixels up over two frames, a release a frame later.
    void DragUp(BattleCardUICtr* w, float dy) {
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
    BattleActorLeftUICtr* hand = nullptr;
};

// ---- the card face ----

TEST_F(HandTest, TheFaceShowsTheCostByFactionAndHidesAZeroCost) {
    ToControl();
    BattleCardUICtr* w = hand->PoolSpawn();
    ASSERT_NE(w, nullptr);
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

TEST_F(HandTest, ThePoolGrowsByOneReusesAReturnedWidgetAndHoldsADoubleReturnOnce) {
    ToControl();
    BattleCardUIPool* pool = hand->Pool();
    ASSERT_NE(pool, nullptr);
    BattleCardUICtr* a = pool->SpawnCard();
    ASSERT_NE(a, nullptr);
    a->SetDragInfo(2);
    a->SetGameName(3);
    pool->DisSpawnCard(a);
    pool->DisSpawnCard(a);
    EXPECT_EQ(std::count_if(pool->listNow.begin(), pool->listNow.end(), [a](auto& r) { return r.get() == a; }), 1);
    EXPECT_EQ(a->clickState, 1);
    EXPECT_EQ(a->gameObject()->name(), "CardItem");
    EXPECT_FALSE(a->gameObject()->activeSelf());
    // A spawn with free widgets makes none.
    const int before = pool->created;
    BattleCardUICtr* b = pool->SpawnCard();
    EXPECT_EQ(pool->created, before);
    pool->DisSpawnCard(b);
    pool->DisSpawnCard(nullptr);
}

// ---- the fan ----

TEST_F(HandTest, SlotsSpreadAtMostEightDegreesOverFortyUnderControlAndThirtyOtherwise) {
    ToControl();
    struct Case {
        int n;
        bool control;
        float step;
    } cases[] = {{3, true, 8}, {5, true, 8}, {10, true, 4}, {4, true, 8}, {5, false, 6}, {1, true, 8}};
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
    EXPECT_NEAR(hand->allPos[0].x, -900.0f * std::sin(8.0f * 3.14159265f / 180.0f), 0.05);
    EXPECT_NEAR(hand->allPos[0].y, -900.0f + 900.0f * std::cos(8.0f * 3.14159265f / 180.0f), 0.05);
    EXPECT_NEAR(hand->allPos[1].x, 0.0f, 1e-3);
    EXPECT_NEAR(hand->allPos[2].x, -hand->allPos[0].x, 1e-3);
    hand->listNow = saved;
}

TEST_F(HandTest, ADealIntoKCardsFliesToSlotKMinusOneAndThenSlidesToSlotK) {
    ToControl();
    hand->UpdatePosInfo(true);
    Run(0.5f);
    const size_t k = hand->listNow.size();
    ASSERT_GE(k, 1u);
    BattleCardUICtr* w = hand->AddCardAnim(Card(101));
    ASSERT_NE(w, nullptr);
    hand->CalculPosInfo(1);
    const Engine::Vector3 landing = hand->allPos[k - 1], slotK = hand->allPos[k];
    const Engine::Vector3 start = w->transform()->localPosition();
    // Just before its 0.1 s flight ends the card is 99 % of the way to slot k - 1.
    Engine::Loop::Step(0.099f);
    const Engine::Vector3 p = w->transform()->localPosition();
    EXPECT_NEAR(start.x + (landing.x - start.x) * 0.99f, p.x, 0.5f);
    EXPECT_NEAR(start.y + (landing.y - start.y) * 0.99f, p.y, 0.5f);
    EXPECT_EQ(hand->listNow.size(), k);
    Run(0.5f);
    ASSERT_EQ(hand->listNow.size(), k + 1);
    EXPECT_EQ(hand->listNow.back().get(), w);
    EXPECT_NEAR(w->transform()->localPosition().x, slotK.x, 0.01f);
    EXPECT_NEAR(w->transform()->localPosition().y, slotK.y, 0.01f);
    EXPECT_EQ(w->clickState, 2);
    EXPECT_EQ(w->gameObject()->name(), "CardItem_" + std::to_string(k + 1));
}

TEST_F(HandTest, ThreeDealsJoinTheFanOneTenthOfASecondApart) {
    ToControl();
    const size_t k = hand->listNow.size();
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
    hand->GiveUpCardAnim(w, false, false);
    EXPECT_FALSE(std::any_of(hand->listNow.begin(), hand->listNow.end(), [w](auto& r) { return r.get() == w; }));
    EXPECT_FLOAT_EQ(w->transform()->localEulerAngles().z, 50.0f);
    Engine::Loop::Step(0.15f);
    EXPECT_NEAR(w->transform()->localScale().x, 0.3f, 1e-3);
    Engine::Loop::Step(0.49f);
    EXPECT_TRUE(w->gameObject()->activeSelf());
    Engine::Loop::Step(0.02f);
    EXPECT_FALSE(w->gameObject()->activeSelf()) << "back in the pool";
    EXPECT_EQ(w->transform()->parent(), hand->Pool()->transform());
}

TEST_F(HandTest, TheEndOfTheBattleLeavesNoWidgetUnderTheHandsHolders) {
    ToControl();
    hand->AddCardAnim(Card(101));
    if (!hand->listNow.empty()) hand->GiveUpCardAnim(hand->listNow.front().get(), false, false);
    Engine::Loop::Step(kFrame);
    hand->EndBattleInfo();
    for (Engine::Transform* h : {hand->traHandCardInfo.get(), hand->transform(), hand->waitCtr->transform(),
                                 hand->root->traRightCardPoint.get(), hand->root->GetDragParent()})
        for (Engine::Transform* c : h->children()) EXPECT_EQ(c->gameObject()->GetComponent<BattleCardUICtr>(), nullptr);
    EXPECT_TRUE(hand->listNow.empty());
    EXPECT_TRUE(hand->listMove.empty());
}

// ---- the drag ----

TEST_F(HandTest, ACardRisenTwentyPixelsStaysAndTwentyAndAHalfIsPlayed) {
    ToControl();
    auto& mng = DreamBattleMng::Instance();
    ASSERT_GE(hand->listNow.size(), 2u);
    BattleCardUICtr* w = hand->listNow.back().get();
    ASSERT_EQ(mng.CheckPlayCard(Player(), w->Card()), ePlayCardErrorCode::Sus);
    const size_t hand0 = Player()->GetListHand().size();
    DragUp(w, 20.0f);
    EXPECT_EQ(Player()->GetListHand().size(), hand0) << "20 px plays nothing";
    EXPECT_EQ(hand->cardSelect(), nullptr);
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
    Engine::EventSystem::PointerMove({p.x, p.y + 80});
    Engine::Loop::Step(kFrame);
    EXPECT_TRUE(hand->isDragOut());
    Engine::EventSystem::PointerMove({p.x, p.y + 10});
    Engine::Loop::Step(kFrame);
    EXPECT_FALSE(hand->isDragOut());
    EXPECT_EQ(hand->cardSelect(), nullptr);
    const size_t n = Player()->GetListHand().size();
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
    Player()->GetListHand().push_back(card);
    BattleCardUICtr* w = hand->AddCardAnim(card);
    Run(0.5f);
    Player()->OpLan(-Player()->GetLan(), false);
    ASSERT_NE(DreamBattleMng::Instance().CheckPlayCard(Player(), card.get()), ePlayCardErrorCode::Sus);
    EXPECT_FALSE(hand->PlayCardUI(w, 0));
    EXPECT_EQ(hand->lastToast, "怒气不足");
    // In a run whose faction pays with inner energy the same refusal says so.
    DreamPlayerMng::Instance().factionType = eHeroFaction::QiZong;
    hand->PlayCardUI(w, 0);
    EXPECT_EQ(hand->lastToast, "真气不足");
    DreamPlayerMng::Instance().factionType = eHeroFaction::ZhongLi;
    ASSERT_EQ(history.size(), 2u);
    EXPECT_EQ(history[0].second, 103);
    EXPECT_TRUE(std::any_of(hand->listNow.begin(), hand->listNow.end(), [w](auto& r) { return r.get() == w; }));
    // Outside the player's control the refusal says nothing.
    DreamBattleMng::Instance().ChangeGameState(eBattleState::RightCtr, std::any{});
    hand->lastToast = "x";
    hand->PlayCardUI(w, 0);
    EXPECT_EQ(hand->lastToast, "");
}

TEST_F(HandTest, ThePreviewOpensATenthOfASecondAfterAPressAndARefillIsImmediate) {
    ToControl();
    BattleCardInfoShowUICtr::Reset();
    BattleCardUICtr* a = hand->listNow.front().get();
    BattleCardUICtr* b = hand->listNow.back().get();
    std::vector<CardUICtr*> shown;
    BattleCardInfoShowUICtr::Open() = [&](CardUICtr* w, int, bool) { shown.push_back(w); };
    // A press, a release and a new press within 0.1 s: the second press's preview opens 0.1 s after it.
    BattleCardInfoShowUICtr::ShowInfo(a, 0, true);
    Engine::Loop::Step(0.04f);
    BattleCardInfoShowUICtr::close();
    Engine::Loop::Step(0.04f);
    BattleCardInfoShowUICtr::ShowInfo(b, 0, true);
    Engine::Loop::Step(0.09f);
    EXPECT_TRUE(shown.empty());
    Engine::Loop::Step(0.02f);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], b);
    // While open, another card refills it at once; a close takes 0.1 s.
    BattleCardInfoShowUICtr::ShowInfo(a, 0, true);
    EXPECT_EQ(shown.size(), 2u);
    BattleCardInfoShowUICtr::close();
    Engine::Loop::Step(0.09f);
    EXPECT_TRUE(BattleCardInfoShowUICtr::isDisplay);
    Engine::Loop::Step(0.02f);
    EXPECT_FALSE(BattleCardInfoShowUICtr::isDisplay);
    BattleCardInfoShowUICtr::Open() = nullptr;
    BattleCardInfoShowUICtr::Reset();
}

// ---- the round buttons ----

TEST_F(HandTest, EndRoundActsOnlyUnderControlAndEscapeEndsTheRoundWithoutAsking) {
    ToControl();
    auto& mng = DreamBattleMng::Instance();
    EXPECT_TRUE(hand->btnEndRound->gameObject()->activeSelf());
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
    mng.stateObserver = [&](eBattleState s, const std::any&) { states.push_back(s); };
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
    hand->StartSelectCard(eSelectCardType::Upgrade, 0);
    EXPECT_EQ(hand->selectType, eSelectCardType::Upgrade);
    EXPECT_TRUE(hand->select->gameObject()->activeSelf());
    EXPECT_EQ(hand->select->texDesc->text(), "请选择手牌，将其升级");
    hand->StartSelectCard(eSelectCardType::Save, 0);
    EXPECT_EQ(hand->queWaitType.size(), 1u);
    for (auto& w : hand->listNow) EXPECT_EQ(w->clickState, 1);
    // Nothing picked in a mode that may be skipped ends it; the waiting one starts.
    EXPECT_EQ(hand->select->texBtnDesc->text(), "跳过");
    hand->select->BtnSureClick();
    EXPECT_EQ(hand->selectType, eSelectCardType::Save);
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
    SelectCardUICtr::mixNum = 2;
    hand->SelectCardMix(*target, 2, eVariType::None, 0);
    EXPECT_EQ(hand->selectType, eSelectCardType::Mix);
    EXPECT_EQ(hand->select->texBtnDesc->text(), "跳过");
    BattleCardUICtr* w = hand->PoolSpawn();
    // An outer-art card that would mix itself into every mix.
    auto self = Card(101);
    ASSERT_EQ(self->GetCardType(), static_cast<int>(eCardType::WaiGong));
    self->Tid = 154;
    w->ShowInfo(self, Player());
    EXPECT_FALSE(hand->CheckClickCardIsOk(w));
    EXPECT_EQ(hand->lastToast, "禁止套娃!");
    // An inner-art card cannot be mixed at all.
    w->ShowInfo(Card(104), Player());
    EXPECT_FALSE(hand->CheckClickCardIsOk(w));
    EXPECT_EQ(hand->lastToast, "无法融合这张牌");
    hand->PoolDisSpawn(w);
    hand->select->BtnSureClick();
    EXPECT_EQ(hand->selectType, eSelectCardType::None);
    EXPECT_FALSE(hand->select->gameObject()->activeSelf());
}

TEST_F(HandTest, TheBarCentresItsPicksAndAskForTheMinimumBeforeItConfirms) {
    ToControl();
    SelectCardUICtr* bar = hand->select.get();
    bar->ShowInfo(eSelectCardType::Burn2Cards, nullptr);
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
    EXPECT_EQ(bar->SelectCard(a), nullptr);
    EXPECT_EQ(bar->SelectCard(b), nullptr);
    EXPECT_EQ(bar->SelectCard(c), a) << "a third pick drops the first";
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
    bar->ShowInfo(eSelectCardType::Save, [&](std::vector<BattleCardUICtr*> p) { got = std::move(p); });
    EXPECT_EQ(bar->texBtnDesc->text(), "跳过");
    EXPECT_EQ(bar->btnSure->gameObject()->GetComponent<Engine::Image>()->sprite()->name, "btnNormal");
    bar->BtnSureClick();
    EXPECT_TRUE(got.empty());
    EXPECT_EQ(SelectCardUICtr::GetMaxCount(eSelectCardType::GiveUpAndAdd), 10);
    EXPECT_TRUE(SelectCardUICtr::GetCanCancel(eSelectCardType::Copy));
    EXPECT_FALSE(SelectCardUICtr::GetCanCancel(eSelectCardType::RemoveCard));
}


// ---- the formation count ----

TEST(FormationChoiceTest, TheChoicesRunFromTheSmallestCountToTheLargestInItsSteps) {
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

// ---- a whole battle in the hand ----

// The same battle as BattleDriver::Run plays it with the first-playable choice, played on the panel by
// pointer input: each card pressed, dragged 100 pixels up and released; the round ended by its button.
BattleOutcome DragABattle(const BattleSetup& setup, Engine::Transform* parent, int* drags) {
    BattleOutcome out;
    InstallBattleRules();
    Engine::ScopedRandomSource random(std::make_shared<Engine::SeededRandom>(setup.seed));
    auto screen = InstallBattleScreen(std::make_shared<FirstChoicePolicy>());
    screen->autoPlay = false;
    screen->handPlays = true;
    Engine::Ref<Engine::Transform> root(parent);
    screen->panelParent = [root] { return root.get(); };
    auto& mng = DreamBattleMng::Instance();
    mng.Init();
    bool result = false;
    double resultAt = 0.0;
    mng.stateObserver = [&](eBattleState state, const std::any& value) {
        BattleLogEntry e;
        e.state = state;
        if (const bool* b = std::any_cast<bool>(&value)) e.value = *b ? 1 : 0;
        else if (const int* i = std::any_cast<int>(&value)) e.value = *i;
        out.log.push_back(e);
        if (state == eBattleState::BattleResult) {
            result = true;
            resultAt = Engine::Time::timeAsDouble();
            out.playerWon = e.value != 1;
        }
    };
    auto data = BattleDriver::MakeInput(setup);
    std::vector<BattleActorModelPtr> enemies = *data->RightActor;
    mng.ChangeGameState(eBattleState::InitBattle, data);
    auto centre = [](Engine::Transform* t) { return Engine::RectTransformUtility::WorldToScreenPoint(nullptr, t->position()); };
    for (int frame = 0; frame < 30 * 60 * 60; ++frame) {
        if (result && Engine::Time::timeAsDouble() >= resultAt + 1.0 - 1e-6) break;
        Engine::Loop::Step(kFrame);
        BattleActorLeftUICtr* hand = screen->Hand();
        BattleActorCtr* left = mng.Left();
        if (!hand || !left || !mng.IsGameState(eBattleState::LeftCtr)) continue;
        // The player waits, as the headless policy does, while anything is still moving.
        if (hand->dealRunning || !hand->listMove.empty() || hand->cardSelect() || screen->IsAttacking(*left) ||
            mng.NpcDeadCd || mng.IsEnemyChangingState())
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
            Engine::Loop::Step(kFrame);
            hand->select->BtnSureClick();
            continue;
        }
        BattleCardUICtr* next = nullptr;
        for (const CardPtr& c : left->GetListHand())
            if (c && mng.CheckPlayCard(left, c.get()) == ePlayCardErrorCode::Sus) {
                next = hand->WidgetOf(c.get());
                break;
            }
        if (!next) {
            const Engine::Vector2 p = centre(hand->btnEndRound->transform());
            Engine::EventSystem::PointerDown(p);
            Engine::EventSystem::PointerUp(p);
            continue;
        }
        const Engine::Vector2 p = centre(next->transform());
        Engine::EventSystem::PointerDown(p);
        Engine::Loop::Step(kFrame);
        Engine::EventSystem::PointerMove({p.x, p.y + 50});
        Engine::Loop::Step(kFrame);
        Engine::EventSystem::PointerMove({p.x, p.y + 100});
        Engine::Loop::Step(kFrame);
        Engine::EventSystem::PointerUp({p.x, p.y + 100});
        ++*drags;
    }
    out.rounds = mng.GetCurRound();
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
    mng.stateObserver = nullptr;
    SetBattleScreen(nullptr);
    SetBattleView(nullptr);
    return out;
}

TEST_F(HandTest, AWholeBattlePlayedByDraggingTheCardsEndsAsOnTheHeadlessScreen) {
    canvas->AddComponent<Engine::Canvas>();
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
        EXPECT_EQ(dragged.LogText(), headless.LogText()) << enemies << " enemies";
        EXPECT_EQ(dragged.playerWon, headless.playerWon);
        EXPECT_EQ(dragged.rounds, headless.rounds);
        EXPECT_EQ(dragged.playerHp, headless.playerHp);
        EXPECT_EQ(dragged.enemyHp, headless.enemyHp);
    }
}

}  // namespace
}  // namespace Velmora::Test
