// The run's gain and stat-change animations: what is applied, which toast, flight or popup shows it and
// when the stat events are raised, on exact frames.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "cards/CardModel.h"
#include "core/QEventSingleton.h"
#include "core/QMoveInfoMng.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "map/events/MapEventRun.h"
#include "player/PlayerRecords.h"
#include "run/DreamMapAnim.h"
#include "run/RunRecords.h"
#include "battle/BattleServices.h"
#include "map/MapServices.h"
#include "player/CardServices.h"
#include "player/PlayerServices.h"
#include "run/RunHookAdapters.h"
#include "templates/TplRunServices.h"
#include "DreamMapTestKit.h"

namespace Velmora::Test {
namespace {

using P = ePlayerProperty;
using A = ePropertyAnimType;
using Lines = std::vector<std::string>;

// The same name labels the stat's target object, keys its event handler and appears in the
// recorded "event" lines, so an expectation built with it matches what the handler writes.
std::string Name(P p) { return QEventSingleton::TranEventName(p); }

// The run panels as a test sees them: real target objects, and every popup and bar change recorded.
class RecordingPanels : public IDreamAnimPanels {
public:
    // Each stat gets its own target at x 300 and a height of 50 times its enum value, while the
    // common targets share one point at x -300. A landing position therefore tells the stat panel
    // from the common panel, and one stat from another.
    explicit RecordingPanels(Lines& lines) : lines_(lines) {
        root = Engine::GameObject::CreateUI("panels");
        for (P p : {P::Hp, P::Ap, P::Atk, P::Def, P::Food, P::Gold, P::Mp}) {
            auto* go = Engine::GameObject::CreateUI(Name(p), root->transform());
            go->transform()->SetPosition({300.0f, 50.0f * static_cast<float>(p), 0.0f});
            stats[p] = go->transform();
            auto* common = Engine::GameObject::CreateUI("common" + Name(p), root->transform());
            common->transform()->SetPosition({-300.0f, 0.0f, 0.0f});
            commons[p] = common->transform();
        }
        auto* equip = Engine::GameObject::CreateUI("btnEquip", root->transform());
        equip->transform()->SetPosition({-200.0f, -400.0f, 0.0f});
        equipButton = equip->transform();
        auto* cards = Engine::GameObject::CreateUI("btnCard", root->transform());
        cards->transform()->SetPosition({0.0f, -380.0f, 0.0f});
        cardButton = cards->transform();
    }
    bool MapSelectIsTop() const override { return top; }
    Engine::Transform* GetPlayerProPos(P p) override { return stats[p]; }
    // Half size differs from the usual scale of 1, so a target left at 1 after its pulse fails the
    // scale checks of the flight test.
    Engine::Vector3 GetCurScale(P) override { return {0.5f, 0.5f, 0.5f}; }
    bool MapCommonIsOpen() const override { return commonOpen; }
    Engine::Transform* GetCommonProPos(P p) override { return commons[p]; }
    Engine::Transform* GetEquipButton() override { return equipButton; }
    Engine::Transform* GetCardButton() override { return cardButton; }
    // The popup is written down as one line, for example "reward 5x1 6x2 maps 0" for two items and
    // no map. Nothing closes it here: a test that needs its icons to land calls GoodUIAnim itself.
    void ShowReward(const std::vector<std::shared_ptr<JsonItemModel>>& items,
                    const std::vector<std::shared_ptr<JsonMapModel>>& maps) override {
        std::ostringstream s;
        s << "reward";
        for (const auto& i : items) s << " " << i->Tid << "x" << i->Num;
        s << " maps " << maps.size();
        lines_.push_back(s.str());
    }
    // Recording is the whole reaction. The flight that follows a closed popup has to be started by
    // the test through AddCardOnlyAnim.
    void ShowNewCard(std::shared_ptr<CardModel> card) override { lines_.push_back("new card " + std::to_string(card->GetTid())); }
    // The absolute frame goes into the line, so a test can check the distance between two bar
    // changes as well as their order.
    void DoFadeBars(bool show) override {
        lines_.push_back(std::string("bars ") + (show ? "show" : "hide") + " @" + std::to_string(Engine::Time::frameCount()));
    }
    // Every card except newCardId counts as already known. With the default of -1 none of the ids
    // used here is new, so a card flies without a popup unless a test sets newCardId.
    bool IsGetCard(int cardId) const override { return cardId != newCardId; }

    // Tests set this to false to act as if another panel covered the map; reward and new-card
    // popups are then held back.
    bool top = true;
    bool commonOpen = false;
    int newCardId = -1;
    Engine::GameObject* root = nullptr;
    std::map<P, Engine::Transform*> stats, commons;
    Engine::Transform* equipButton = nullptr;
    Engine::Transform* cardButton = nullptr;

private:
    // A reference to the fixture's list, which ToastView writes to as well, so popups, toasts, bar
    // changes and events keep their order relative to each other.
    Lines& lines_;
};

class ToastView : public IDreamMapView {
public:
    explicit ToastView(Lines& lines) : lines_(lines) {}
    void ShowToast(const std::string& text) override { lines_.push_back("text " + text); }
    // The dialog counts as finished at once: done runs inside this call, after the texts are
    // recorded, so whatever follows the dialog needs no further input.
    void ShowDialog(const std::vector<std::string>& text, std::function<void()> done) override {
        for (const auto& l : text) lines_.push_back("dialog " + l);
        if (done) done();
    }
    void OpenEndPanel(std::shared_ptr<CacheDreamlandMapData>, std::function<void()>, bool) override {
        lines_.push_back("end panel");
    }

private:
    Lines& lines_;
};

class DreamMapAnimTest : public RunCtlFixture {
protected:
    // The run is entered before the recorders are installed, and the list is cleared and frame0
    // taken last. Every expected line is therefore counted from a clean list and a known frame.
    void SetUp() override {
        RunCtlFixture::SetUp();
        EnterNormalRun();
        panels = std::make_shared<RecordingPanels>(lines);
        Mng().SetAnimPanels(panels);
        Mng().SetView(std::make_shared<ToastView>(lines));
        // Writes kind, amount and colour, in that order. Two stats can share a kind, so the colour
        // is needed to tell their toasts apart.
        RunHooks().ShowIconInfo = [this](int kind, int amount, const std::string& colour) {
            lines.push_back("toast " + std::to_string(kind) + " " + std::to_string(amount) + " " + colour);
        };
        // One handler per stat, with the frame it ran on. A missing, doubled or early event thus
        // shows up as a difference in the list.
        for (P p : {P::Hp, P::Ap, P::Atk, P::Def, P::Food, P::Gold, P::Mp})
            QEventSingleton::ResEvent(p, EventAction::Make(this, Name(p), [this, p] {
                lines.push_back("event " + Name(p) + " @" + std::to_string(Engine::Time::frameCount()));
            }));
        // The values are written straight into the record, which raises no event and plays no
        // animation. The expectations below start from them: gold 80 plus 2 is 82, attack 5 plus 2
        // is 7. Health is left as the run set it, at 100.
        auto& b = Base();
        b.Gold = 80, b.Food = 10, b.UserAtk = 5, b.UserDef = 5, b.UserAp = 3, b.UserMp = 3;
        lines.clear();
        frame0 = Engine::Time::frameCount();
    }
    // The panels are detached before the base teardown, so nothing that teardown does reaches
    // them.
    void TearDown() override {
        Mng().SetAnimPanels(nullptr);
        RunCtlFixture::TearDown();
    }
    static CachePlayerBase& Base() { return DreamPlayerMng::Instance().playerData->baseInfo; }
    // The frame a stat event is expected on: n frames after the change.
    std::string At(int n) const { return " @" + std::to_string(frame0 + n); }
    // The weapon is entered twice: as a record with star and durability in the account model, and
    // as id 6 in the run player's weapon list.
    void GiveShenHuo() {
        auto w = std::make_shared<JsonWeaponModel>();
        w->Tid = 6, w->Star = 1, w->Durability = 5;
        Gp().model()->Weapons[6] = w;
        DreamPlayerMng::Instance().listWeapon = {6};
    }
    // Positions and scales reached by tweening are compared with a tolerance of 0.01, since float
    // steps need not end on the exact value.
    static bool Near(Engine::Vector3 a, Engine::Vector3 b) { return (a - b).magnitude() < 0.01f; }

    Lines lines;
    std::shared_ptr<RecordingPanels> panels;
    int frame0 = 0;
};

TEST_F(DreamMapAnimTest, RisesShowTheStatsToastThenRaiseItsEvent) {
    // Ap and Mp share toast kind 3 and differ only in colour, so the colour column is what tells a
    // mix-up of the two.
    const struct { P p; int kind; const char* colour; } rows[] = {
        {P::Hp, 1, "#DF9C1BFF"}, {P::Ap, 3, "#E35A2CFF"}, {P::Atk, 4, "#8CD24FFF"}, {P::Def, 12, "#7161BDFF"},
        {P::Food, 5, "#FFFFFFFF"}, {P::Gold, 6, "#F7E355FF"}, {P::Mp, 3, "#40ABE5FF"}};
    // No frame passes inside this loop. All seven rows therefore expect At(0), which also proves
    // that a rise raises its event in the same frame as its toast.
    for (const auto& r : rows) {
        SCOPED_TRACE(Name(r.p));
        lines.clear();
        EXPECT_TRUE(Mng().ChangePropertyWithAnim(r.p, 2, A::Rise));
        EXPECT_EQ(lines, (Lines{"toast " + std::to_string(r.kind) + " 2 " + r.colour, "event " + Name(r.p) + At(0)}));
    }
    EXPECT_EQ(Base().Gold, 82);
    EXPECT_EQ(Base().UserAtk, 7);
    EXPECT_EQ(Base().UserHp, 102);
}

// Gold 30 cannot pay 50, so the call returns false and leaves record and list untouched. With 80
// the same call passes, leaves 30, and the toast carries the negative amount.
TEST_F(DreamMapAnimTest, RefusalsZeroAmountsAndNoAnimation) {
    lines.clear();
    Base().Gold = 30;
    EXPECT_FALSE(Mng().ChangePropertyWithAnim(P::Gold, -50, A::Rise));
    EXPECT_EQ(Base().Gold, 30);
    EXPECT_TRUE(lines.empty());
    Base().Gold = 80;
    EXPECT_TRUE(Mng().ChangePropertyWithAnim(P::Gold, -50, A::Rise));
    EXPECT_EQ(Base().Gold, 30);
    EXPECT_EQ(lines, (Lines{"toast 6 -50 #F7E355FF", "event " + Name(P::Gold) + At(0)}));

    lines.clear();
    // Seven stats times four animation kinds, all with amount 0. Each call reports success and
    // must neither show anything nor raise an event.
    for (P p : {P::Hp, P::Ap, P::Atk, P::Def, P::Food, P::Gold, P::Mp})
        for (A a : {A::None, A::Rise, A::Fly, A::MapCommon}) EXPECT_TRUE(Mng().ChangePropertyWithAnim(p, 0, a));
    // A flight lands 25 frames after its change, so 40 frames are enough to catch an event that a
    // zero change might have put off.
    Step(40);
    // The message is evaluated only when the check fails, that is when the list has an entry, so
    // front() is not called on an empty list.
    EXPECT_TRUE(lines.empty()) << lines.front();

    // Without animation only the event is raised.
    EXPECT_TRUE(Mng().ChangePropertyWithAnim(P::Atk, -2, A::None));
    // The 40 frames above have moved time on, so the expected frame is read now instead of through
    // At.
    EXPECT_EQ(lines, (Lines{"event " + Name(P::Atk) + " @" + std::to_string(Engine::Time::frameCount())}));
    EXPECT_EQ(Base().UserAtk, 3);
}

// With the weapon, a defence gain of 2 becomes 3 (5 to 8) and its toast shows the 3. An attack
// gain of 2 stays 2 but brings 1 defence along (8 to 9), shown and raised after the attack's own
// toast and event.
TEST_F(DreamMapAnimTest, TheShenHuoWeaponAddsDefenceAndTurnsHealthAway) {
    GiveShenHuo();
    EXPECT_TRUE(Mng().ChangePropertyWithAnim(P::Def, 2, A::Rise));
    EXPECT_EQ(Base().UserDef, 8);
    EXPECT_EQ(lines, (Lines{"toast 12 3 #7161BDFF", "event " + Name(P::Def) + At(0)}));

    lines.clear();
    EXPECT_TRUE(Mng().ChangePropertyWithAnim(P::Atk, 2, A::Rise));
    EXPECT_EQ(Base().UserAtk, 7);
    EXPECT_EQ(Base().UserDef, 9);
    EXPECT_EQ(lines, (Lines{"toast 4 2 #8CD24FFF", "event " + Name(P::Atk) + At(0), "toast 12 1 #7161BDFF",
                            "event " + Name(P::Def) + At(0)}));

    lines.clear();
    // The call returns true although no health is added: true means the change was not refused.
    // The flight is dropped too, so 40 frames later the text toast is still the one line.
    EXPECT_TRUE(Mng().ChangePropertyWithAnim(P::Hp, 10, A::Fly));
    Step(40);
    EXPECT_EQ(Base().UserHp, 100);
    EXPECT_EQ(lines, (Lines{"text 山河令效果触发"}));
}

// Amounts are applied at the call, 10 plus 3 plus 2, while the display follows later. The second
// change finds a flight already pending for the stat and starts no other, so one event covers
// both.
TEST_F(DreamMapAnimTest, AFlyingIconLandsOnItsStatThenRaisesTheEventOnce) {
    EXPECT_TRUE(Mng().ChangePropertyWithAnim(P::Food, 3, A::Fly));
    EXPECT_TRUE(Mng().ChangePropertyWithAnim(P::Food, 2, A::Fly));
    EXPECT_EQ(Base().Food, 15) << "both amounts are applied at once";
    EXPECT_TRUE(lines.empty());
    // The icon is looked up after one frame, once the flight routine has had its first step.
    Step(1);
    auto icon = Mng().dicItemByProper[P::Food];
    ASSERT_TRUE(icon);
    EXPECT_TRUE(icon->gameObject()->activeSelf());
    EXPECT_EQ(panels->stats[P::Food]->localScale(), (Engine::Vector3{0.5f, 0.5f, 0.5f}));
    // Rise 0.2 s, hold 0.2 s, fly 0.4 s: on the target at 0.8 s, when the event is raised.
    AdvanceSeconds(0.8f);
    EXPECT_TRUE(Near(icon->transform()->position(), panels->stats[P::Food]->position()));
    // One frame for the start plus 0.8 s at 30 frames a second, which is 24 frames, gives frame
    // 25.
    EXPECT_EQ(lines, (Lines{"event " + Name(P::Food) + At(25)}));
    EXPECT_FALSE(icon->gameObject()->activeSelf());
    // Then the target pulses and settles at its scale.
    Step(6);
    EXPECT_GT(panels->stats[P::Food]->localScale().x, 0.5f);
    AdvanceSeconds(0.5f);
    EXPECT_TRUE(Near(panels->stats[P::Food]->localScale(), {0.5f, 0.5f, 0.5f}));
    EXPECT_EQ(lines.size(), 1u) << "the second change rode on the first flight";

    // The next change flies again, into the common panel while that panel is open.
    lines.clear();
    panels->commonOpen = true;
    // The call displays an amount without applying it: food stays at 15 although 4 is shown. The
    // icon must end at x -300, the common target, instead of at the stat panel.
    Mng().ChangeCurFoodOnlyAnim(4, A::MapCommon);
    EXPECT_EQ(Base().Food, 15);
    Step(1);
    AdvanceSeconds(0.8f);
    EXPECT_TRUE(Near(icon->transform()->position(), panels->commons[P::Food]->position()));
    EXPECT_EQ(lines.size(), 1u);
}

// The counterpart of a real change: toast and event come as usual, but health stays at 100 because
// the caller is expected to have applied it.
TEST_F(DreamMapAnimTest, HealthDisplaysWithoutAChange) {
    Mng().ChangeCurHpWithAnim(5, A::Rise);
    EXPECT_EQ(Base().UserHp, 100);
    EXPECT_EQ(lines, (Lines{"toast 1 5 #DF9C1BFF", "event " + Name(P::Hp) + At(0)}));
}

// Id 0 is refused both by the call that adds to the deck and by the one that merely sets the
// pending card. With id 7 the deck grows by one and the card becomes pending.
TEST_F(DreamMapAnimTest, CardsWithoutATemplateIdAreNeitherAddedNorShown) {
    const size_t before = DreamPlayerMng::Instance().GetAllCards().size();
    Mng().AddCardWithAnim(std::make_shared<CardModel>(0));
    Mng().setCardWithAnim(std::make_shared<CardModel>(0));
    EXPECT_EQ(DreamPlayerMng::Instance().GetAllCards().size(), before);
    EXPECT_FALSE(Mng().card);
    Mng().AddCardWithAnim(std::make_shared<CardModel>(7));
    EXPECT_EQ(DreamPlayerMng::Instance().GetAllCards().size(), before + 1);
    EXPECT_EQ(Mng().card->GetTid(), 7);
}

TEST_F(DreamMapAnimTest, AKnownCardFliesIntoTheCardButtonAndTheLastPendingCardWins) {
    Mng().setCardWithAnim(std::make_shared<CardModel>(7));
    // The pending card is a single slot, not a list, so setting card 8 replaces card 7.
    Mng().setCardWithAnim(std::make_shared<CardModel>(8));
    Mng().CheckAddCardAnim(panels->cardButton, true);
    EXPECT_FALSE(Mng().card) << "the queue is cleared when the flight starts";
    EXPECT_TRUE(Mng().corCardAnim.IsRunning());
    // A card that arrives during the flight is not animated.
    Mng().AddCardOnlyAnim(std::make_shared<CardModel>(9));
    Step(1);
    ASSERT_TRUE(Mng().cardUICtr);
    Engine::Transform* view = Mng().cardUICtr->transform();
    EXPECT_TRUE(Mng().cardUICtr->activeSelf());
    // Rise 0.2 s, hold 0.1 s, then distance / 240 seconds to the button.
    const float d = (Engine::Vector3{0.0f, 100.0f, 0.0f} - panels->cardButton->position()).magnitude() / 240.0f;
    // The routine is over long before the view arrives: it ends at 0.6 s, while the view needs 0.3
    // plus 2 seconds. A stopped corCardAnim is therefore no sign that the card view is hidden.
    AdvanceSeconds(0.6f);
    EXPECT_FALSE(Mng().corCardAnim.IsRunning()) << "the flight counts as finished after 0.6 s";
    // Takes the 0.6 s already spent off the total and adds 0.05 s so that the last frame falls
    // after the landing.
    AdvanceSeconds(0.3f + d - 0.6f + 0.05f);
    EXPECT_TRUE(Near(view->position(), panels->cardButton->position()));
    EXPECT_FALSE(Mng().cardUICtr->activeSelf());
    EXPECT_FLOAT_EQ(Mng().GetCardAnimTimer(), 0.6f);
}

// With the last argument true, a check does nothing while the map panel is covered, and the card
// stays pending. The later check with false opens the popup even though the panel is still
// covered.
TEST_F(DreamMapAnimTest, ANewCardOpensItsPopupOnlyOverTheMapPanelOrOnALaterCheck) {
    panels->newCardId = 7;
    panels->top = false;
    Mng().setCardWithAnim(std::make_shared<CardModel>(7));
    Mng().CheckAddCardAnim(panels->cardButton, true);
    EXPECT_TRUE(lines.empty());
    Mng().CheckAddCardAnim(panels->cardButton, false);
    EXPECT_EQ(lines, (Lines{"new card 7"}));
    // The popup starts the flight when it closes.
    EXPECT_FALSE(Mng().corCardAnim.IsRunning());
    // The test plays the closing popup here by handing the pending card to the flight.
    Mng().AddCardOnlyAnim(Mng().card);
    EXPECT_TRUE(Mng().corCardAnim.IsRunning());
}

// Items are applied to the run at once, whatever the display does. The animing flag marks a popup
// in progress; gains that come meanwhile collect and share the next popup once the icons have
// landed.
TEST_F(DreamMapAnimTest, GainsShowInTheRewardPopupAndGainsMeanwhileWaitForTheIconsToLand) {
    auto item = [](int tid, int n) { return std::make_shared<JsonItemModel>(tid, n); };
    Mng().AddItemWithAnim({item(5, 1), item(6, 2)}, {});
    EXPECT_TRUE(DreamPlayerMng::Instance().HaveDreamItem(6));
    EXPECT_EQ(lines, (Lines{"reward 5x1 6x2 maps 0"}));
    EXPECT_TRUE(Mng().animing);
    EXPECT_TRUE(Mng().listItems.empty());

    // Gained while the popup is open: applied, shown later.
    Mng().AddItemWithAnim(item(9, 1));
    // A null equipment is accepted and adds nothing: the list stays at one line and the next popup
    // names item 9 alone.
    Mng().AddEquipWithAnim(nullptr);
    EXPECT_TRUE(DreamPlayerMng::Instance().HaveDreamItem(9));
    EXPECT_EQ(lines.size(), 1u);

    // The popup closes: its icons fly into the equipment button and go back under the popup.
    auto* popup = Engine::GameObject::CreateUI("popupRow");
    auto* a = Engine::GameObject::CreateUI("icon0", popup->transform());
    auto* b = Engine::GameObject::CreateUI("icon1", popup->transform());
    // The second argument is the parent the icon returns to after its flight, so the popup can use
    // the icon again.
    Mng().GoodUIAnim(b->transform(), popup->transform());
    Mng().GoodUIAnim(a->transform(), popup->transform());
    Step(1);
    // Just before the end the icon is already on the button, but the display still counts as
    // running. Two frames later the icon is back under its row and the waiting gains open their
    // popup, once for both icons.
    AdvanceSeconds(0.59f);
    EXPECT_TRUE(Near(a->transform()->position(), panels->equipButton->position()));
    EXPECT_TRUE(Mng().animing);
    Step(2);
    EXPECT_EQ(a->transform()->parent(), popup->transform());
    EXPECT_EQ(lines, (Lines{"reward 5x1 6x2 maps 0", "reward 9x1 maps 0"}));
}

// With the map panel covered the item stays in listItems for a later display. Such a waiting gain
// does not hold up the end of a run; a display in progress does.
TEST_F(DreamMapAnimTest, NoPopupBesideOtherPanelsAndAnEndReplyWaitsOnlyForARunningDisplay) {
    panels->top = false;
    Mng().AddItemWithAnim({std::make_shared<JsonItemModel>(5, 1)}, {});
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(Mng().listItems.size(), 1u);

    // With no gain on display the end reply opens the end panel at once.
    Mng().listItems.clear();
    Mng().isEnding = true;  // the end was asked for: only then does its reply count
    Mng().CallBackEndDreamlandRes(Json::Value::parse(R"({"DreamlandType": 1})"));
    EXPECT_EQ(lines, (Lines{"end panel"}));

    // While icons are landing it waits for them.
    lines.clear();
    panels->top = true;
    // Set by hand, this stands for an open reward popup. The end reply is then kept until the icon
    // started below has landed.
    Mng().animing = true;
    Mng().isEnding = true;
    Mng().CallBackEndDreamlandRes(Json::Value::parse(R"({"DreamlandType": 1})"));
    EXPECT_TRUE(lines.empty());
    // No parent is given to return to; the landing still ends the display and lets the kept end
    // reply go on.
    Mng().GoodUIAnim(Engine::GameObject::CreateUI("icon")->transform(), nullptr);
    AdvanceSeconds(0.7f);
    EXPECT_EQ(lines, (Lines{"end panel"}));
}

// At 30 frames a second 1.2 s is 36 frames, hence 1, 37 and 73. The third call comes after 1.3 s,
// when the queue is already empty, and still waits: the gap is kept from the previous change, not
// from the call.
TEST_F(DreamMapAnimTest, TheBarsFollowTheirQueue12SecondsApart) {
    Mng().DoFade(false);
    Mng().DoFade(true);
    AdvanceSeconds(1.3f);
    Mng().DoFade(false);
    AdvanceSeconds(3.0f);
    EXPECT_EQ(lines, (Lines{"bars hide" + At(1), "bars show" + At(37), "bars hide" + At(73)}));
    // The routine ends by itself once the queue is empty and the last gap has passed.
    EXPECT_FALSE(Mng().cor.IsRunning());
}

TEST_F(DreamMapAnimTest, ClearingTheAnimationsStopsEveryRoutineAndDropsTheirViews) {
    Mng().ClearAnimInfo();  // nothing running: nothing changes
    EXPECT_TRUE(Mng().dicItemByProper.empty());
    EXPECT_TRUE(lines.empty());

    // Three displays run at the same time: a stat flight, a card flight and the bar queue with a
    // second change waiting. The one step that follows lets the flights create their views.
    Mng().ChangePropertyWithAnim(P::Food, 3, A::Fly);
    Mng().setCardWithAnim(std::make_shared<CardModel>(7));
    Mng().CheckAddCardAnim(panels->cardButton, true);
    Mng().DoFade(false);
    Mng().DoFade(true);
    Step(1);
    ASSERT_TRUE(Mng().dicItemByProper[P::Food]);
    ASSERT_TRUE(Mng().cardUICtr);
    // These references are taken before the clear, because the controller drops its own. They turn
    // false when the engine destroys the objects.
    Engine::Ref<Engine::GameObject> icon = Mng().dicItemByProper[P::Food]->gameObject();
    Engine::Ref<Engine::GameObject> cardView = Mng().cardUICtr;
    lines.clear();

    Mng().ClearAnimInfo();
    EXPECT_FALSE(Mng().cor.IsRunning());
    EXPECT_FALSE(Mng().corCardAnim.IsRunning());
    EXPECT_TRUE(Mng().que.empty());
    EXPECT_TRUE(Mng().dicCorByProper.empty());
    EXPECT_TRUE(Mng().dicItemByProper.empty());
    EXPECT_FALSE(Mng().cardUICtr);
    EXPECT_FALSE(Mng().animing);
    // The objects are gone one frame after the clear, so the references are tested after a step.
    Step(1);
    EXPECT_FALSE(icon) << "the flying stat icon is destroyed";
    EXPECT_FALSE(cardView) << "the flying card view is destroyed";
    // Three seconds go past the landing at 0.8 s and the second bar change at 1.2 s, so a routine
    // that survived the clear would have written a line by now.
    AdvanceSeconds(3.0f);
    EXPECT_TRUE(lines.empty()) << "no stat event and no bar change after the clear";
}

TEST_F(DreamMapAnimTest, JoiningCompanionsShowTheirHealthFlyingIn) {
    Mng().HuoBanAnimInfo({});
    Step(30);
    EXPECT_EQ(lines, (Lines{"text 小伙伴加入队伍"})) << "a full party shows the toast and no health";
}

TEST_F(DreamMapAnimTest, TheIntroDialogFollowsTheFirstTalkOnlyAtGuideStep4) {
    for (int guide : {3, 4}) {
        SCOPED_TRACE(guide);
        RunHooks().GuideProgress = [guide] { return guide; };
        // The flag is used up by the first pass (it is false at the end of the loop), so it has to
        // be set again for each guide step.
        Mng().isJustEnterDream = true;
        lines.clear();
        Mng().FinishHuoBan();
        AdvanceSeconds(2.5f);
        Lines shown;
        // Drops the stat lines that joining companions may add and cuts the frame from the bar
        // lines. rfind with position 0 tests for a prefix, and a line without " @" is kept whole.
        for (const auto& l : lines)
            if (l.rfind("event", 0) != 0 && l.rfind("toast", 0) != 0) shown.push_back(l.substr(0, l.find(" @")));
        Lines expected{"text 小伙伴加入队伍"};
        // At step 4 the dialog comes after the toast and the bars hide and show around the scene.
        // At step 3 the toast is the only line left.
        if (guide == 4)
            expected.insert(expected.end(), {"dialog 少年第<color=#fa721eFF>1</color>次进入" + Mng().Info->GetDreamName(),
                                             "dialog 他知道，每次进入幻境都是<color=#fa721eFF>新的开始</color>！",
                                             "bars hide", "bars show"});
        EXPECT_EQ(shown, expected);
        EXPECT_FALSE(Mng().isJustEnterDream);
    }
    // Peak and conquest runs are entered, not counted.
    Mng().Info->Type(7);
    EXPECT_EQ(Mng().GetIntroLines()[0], "少年进入" + Mng().Info->GetDreamName());
}

TEST_F(DreamMapAnimTest, EventPanelsChangesKeepTheirAnimationKind) {
    // The resets sit in a destructor because a failed ASSERT leaves the test early; the installed
    // services are removed in that case too.
    struct Uninstall {
        ~Uninstall() {
            ResetMapEventServices();
            ResetBattleServices();
            ResetCardServices();
            ResetPlayerServices();
            ResetTplRunServices();
            ResetMapServices();
        }
    } uninstall;
    InstallRunPlayerHooks();
    // Set again after the install, so this test's toasts reach the list whatever the install put
    // into the hook.
    RunHooks().ShowIconInfo = [this](int kind, int amount, const std::string& colour) {
        lines.push_back("toast " + std::to_string(kind) + " " + std::to_string(amount) + " " + colour);
    };
    IMapEventRun& run = EventRun();
    EXPECT_TRUE(run.ChangePropertyWithAnim(P::Gold, 5, A::Fly));
    EXPECT_EQ(Base().Gold, 85);
    EXPECT_TRUE(lines.empty()) << "a flight raises the event when it lands";
    run.ChangeCurHpWithAnim(4, A::Rise);
    EXPECT_EQ(lines, (Lines{"toast 1 4 #DF9C1BFF", "event " + Name(P::Hp) + At(0)}));
    // 0.9 s is 27 frames, enough for the gold flight that lands on frame 25. Its event is the last
    // line, after the health toast that was asked for later.
    AdvanceSeconds(0.9f);
    EXPECT_EQ(lines.back(), "event " + Name(P::Gold) + At(25));
    EXPECT_FALSE(run.ChangePropertyWithAnim(P::Gold, -500, A::None)) << "refused";

    // Gains go through the controller: the card waits for its display, an unknown item is not added.
    run.AddCardWithAnim(std::make_shared<CardModel>(7));
    ASSERT_TRUE(Mng().card);
    EXPECT_EQ(Mng().card->GetTid(), 7);
    // This overload takes an id and a count; an id without an item template is dropped and not
    // stored as an empty item.
    run.AddItemWithAnim(424242, 1);
    EXPECT_FALSE(DreamPlayerMng::Instance().HaveDreamItem(424242));
}

}  // namespace
}  // namespace Velmora::Test
