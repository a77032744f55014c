// The card views on their shipped templates: the genre counters and their stored switch, the deck grid's
// height and cell reuse, the card detail popup's preview, star-up, seal and page actions, and the battle
// win and loss panels' texts and buttons.
#include <gtest/gtest.h>

#include "engine/ui/Events.h"

#include "battle/DreamBattleMng.h"

#include "display/CardWidgets.h"

#include "BattleScreenKit.h"
#include "../templates/TplFixtures.h"
#include "cards/CardLoadMng.h"
#include "cards/CardModel.h"
#include "core/Config.h"
#include "core/QGameSetupSingleton.h"
#include "display/BattleCardInfoUICtr.h"
#include "display/BattleResultPanels.h"
#include "display/CardBagUICtr.h"
#include "display/CardFace.h"
#include "display/CardGenreDisplay.h"
#include "display/BattleActorLeftUICtr.h"
#include "engine/Template.h"
#include "map/MapBattteInfo.h"
#include "map/MapEventData.h"
#include "map/MapItemData.h"
#include "player/GamePlayerMng.h"
#include "player/CardServices.h"
#include "player/PlayerRecords.h"
#include "run/RunServices.h"

namespace Velmora::Test {
namespace {

// Builds card views from templates on a 1280 by 720 canvas, drives them through their handlers or
// taps, and compares the node states, texts and sizes they end up with. The fixture registers the
// components, loads five card rows and puts recorders in place of the request and toast hooks, so
// a test reads what a button caused from `sent` and `toasts`. Build turns a template into an
// initialised panel; the popup tests first write the player's record with Owns and then call Open.
// Animations are moved on with AdvanceSeconds, so the waits in the tests are measured against the
// durations of the views.
std::string Card(int id, const std::string& genre, int type = 1) {
    return "{\"id\":" + std::to_string(id) + ",\"name\":\"c" + std::to_string(id) + "\",\"type\":" + std::to_string(type) +
           ",\"subType\":11,\"faction\":101,\"quality\":2,\"ap\":1,\"genre\":\"" + genre + "\"}";
}

class CardViewsTest : public EngineFixture {
protected:
    // The hooks are set after the service resets, so that no reset runs between setting them and
    // the test body. Both lambdas capture this, which is why TearDown has to reset the services
    // before the fixture goes away.
    void SetUp() override {
        EngineFixture::SetUp();
        FreshTplState();
        Engine::RegisterEngineComponents();
        Engine::RegisterUiComponents();
        RegisterHandComponents();
        RegisterResultPanelComponents();
        RegisterCardGenreComponents();
        RegisterCardFaceComponents();
        RegisterCardBagComponents();
        RegisterCardDetailComponents();
        ResetCardViewServices();
        ResetResultPanelServices();
        ResetRunServices();
        load = std::make_shared<ContentLoad>();
        AppHooks().load = load;
        // A request may come without a body; it is then recorded as an empty object. The body is
        // copied, because the pointer need not stay valid after the call returns.
        AppHooks().RequireInfo = [this](const std::string& name, const NetBody* body, bool) {
            sent.emplace_back(name, body ? *body : NetBody::object());
        };
        RunHooks().ShowInfo = [this](const std::string& t) { toasts.push_back(t); };
        // The rows are chosen for the counts below: card 1 has no genre, card 2 has two (3 and 5),
        // and cards 3, 4 and 5 have one each (3, 5 and 2). The star rows ask for 5 fragments to
        // reach star 2 and 10 to reach star 3, which is where the "4/5" of the star-up test comes
        // from.
        LoadTplKinds({{eTplType::CardInfo, "[" + Card(1, "") + "," + Card(2, "3|5") + "," + Card(3, "3") + "," +
                                               Card(4, "5") + "," + Card(5, "2") + "]"},
                      {eTplType::Genre, R"([{"id":2,"name":"剑","desc":"剑之流派"},{"id":3,"name":"刀法","desc":"d"},
                                           {"id":5,"name":"拳","desc":"q"}])"},
                      {eTplType::UpgradeStar, R"([{"id":2,"star":2,"card":5},{"id":3,"star":3,"card":10}])"}},
                     factory_);
        canvas = Engine::GameObject::CreateUI("canvas");
        canvas->rectTransform()->SetSizeDelta({1280, 720});
    }
    // Clears the global services before the base fixture is torn down, since their hooks point
    // into this object. A test that sets hooks from another group has to reset those itself.
    void TearDown() override {
        ResetCardViewServices();
        ResetResultPanelServices();
        ResetRunServices();
        ResetAppServices();
        FreshTplState();
        EngineFixture::TearDown();
    }
    // Uses EXPECT and not ASSERT, because a fatal assertion cannot leave a function that returns a
    // value. A failed build therefore comes back as null, and callers assert on the result before
    // they use it. Init runs here once, right after the template is instantiated, so tests don't
    // call it again.
    template <class T>
    T* Build(eABType group, const std::string& name) {
        auto tpl = load->LoadGo(group, name);
        EXPECT_FALSE(tpl.empty()) << name;
        Engine::GameObject* go = Engine::Instantiate(tpl, canvas->transform());
        T* panel = go ? go->GetComponent<T>() : nullptr;
        EXPECT_TRUE(panel) << name;
        if (panel) panel->Init();
        return panel;
    }
    // Spawns a separate model for each id, so a repeated id gives several cards of the same
    // template: {1, 1, 1} is a deck of three.
    static std::vector<std::shared_ptr<CardModel>> Deck(const std::vector<int>& ids) {
        std::vector<std::shared_ptr<CardModel>> deck;
        for (int id : ids) deck.push_back(CardLoadMng::Instance().SpawnCard(id));
        return deck;
    }
    // Reads the node's own flag and not whether its parents are shown. A name the panel does not
    // have counts as inactive.
    static bool Active(QUIBase* panel, const char* name) {
        Engine::GameObject* go = panel->GetGo(name);
        return go && go->activeSelf();
    }
    std::shared_ptr<ContentLoad> load;
    Engine::GameObject* canvas = nullptr;
    std::vector<std::pair<std::string, NetBody>> sent;
    std::vector<std::string> toasts;
    std::unique_ptr<TplRowFactory> factory_;
};

// ---- genre counters ----

TEST_F(CardViewsTest, GenresCountedOncePerGenreMostFirstTiesInFirstMetOrder) {
    // Trace of the third deck, {5, 3, 4, 2}: genre 2 is met first, then 3, then 5, and card 2 adds
    // one more to both 3 and 5. That leaves 2 with one, 3 and 5 with two. Sorting by count puts 3
    // and 5 in front, and 3 stays before 5 because it was met earlier, so the sort must keep the
    // order of equal counts.
    struct Case {
        std::vector<int> deck;
        GenreCounts counts;
    };
    for (const Case& c : {Case{{1, 1, 1}, {{1, 3}}},                       // no genre text: genre 1
                          Case{{2}, {{3, 1}, {5, 1}}},                      // "3|5" counts in both
                          Case{{5, 3, 4, 2}, {{3, 2}, {5, 2}, {2, 1}}},    // ties keep the first-met order
                          Case{{4, 3, 3}, {{3, 2}, {5, 1}}}}) {
        EXPECT_EQ(CardGenreDisplay::CountGenres(Deck(c.deck)), c.counts) << ::testing::PrintToString(c.deck);
    }
}

// Up to four genres the counters stay at height 0; from the fifth on, each further one lifts them
// by 40, so 7 genres give (7 - 4) x 40 = 120. Outside the select mode the count has no effect.
TEST_F(CardViewsTest, SelectCardLayoutMovesUpFromTheFifthGenre) {
    struct Case {
        bool select;
        int genres;
        float y;
    };
    for (const Case& c : {Case{true, 4, 0}, Case{true, 5, 40}, Case{true, 6, 80}, Case{true, 7, 120}, Case{false, 7, 0}})
        EXPECT_FLOAT_EQ(CardGenreDisplay::DisplayPos(c.select, c.genres).y, c.y) << c.select << " " << c.genres;
}

// The switch has three effects that must stay in step: the counter list is hidden, the setting is
// stored, and the tags on the cards are told through the GenreTagsVisible hook. The recorder in
// `tags` shows how often the last of these happens.
TEST_F(CardViewsTest, TheGenreSwitchHidesCountersAndTagsAndIsStored) {
    QGameSetupSingleton::Instance().Init();
    QGameSetupSingleton::Instance().setGenre(true);
    std::vector<bool> tags;
    CardGenreDisplay::GenreTagsVisible() = [&tags](bool on) { tags.push_back(on); };
    auto* display = Build<CardGenreDisplay>(eABType::DreamPrefab, "CardGenreDisplay");
    ASSERT_TRUE(display);
    display->isSelectCardMode(true);
    EXPECT_TRUE(Active(display, "toggleGenre"));
    EXPECT_TRUE(Active(display, "bg2"));
    // Cards 2, 3 and 5 carry the genres 3, 5 and 2 between them, with 3 counted twice, so the list
    // gets three entries and not four.
    display->UpdateInfo(CardGenreDisplay::CountGenres(Deck({2, 3, 5})));
    EXPECT_EQ(display->content_list->children().size(), 3u);
    ASSERT_TRUE(display->toggle);
    EXPECT_TRUE(display->toggle->isOn());
    display->toggle->SetIsOn(false);
    EXPECT_FALSE(display->content_list->gameObject()->activeSelf());
    EXPECT_FALSE(QGameSetupSingleton::Instance().isGenre());
    EXPECT_EQ(tags, std::vector<bool>{false});
    // The stored value equal to the toggle runs no handler.
    display->RefreshGenreData();
    QGameSetupSingleton::Instance().setGenre(false);
    display->RefreshGenreData();
    EXPECT_EQ(tags, std::vector<bool>{false});
    // The recorder refers to the local `tags`, so the static hook must be given an empty function
    // before the test returns. The stored switch is turned on again for the same reason: both
    // outlive this test.
    CardGenreDisplay::GenreTagsVisible() = [](bool) {};
    QGameSetupSingleton::Instance().setGenre(true);
}

// ---- deck grid ----

TEST_F(CardViewsTest, GridHeightByRows) {
    // Rows are the count divided by the row length, rounded up: 6 cards at 5 per row need 2 rows,
    // so 2 x 250 + 22 = 522. The 22 is the top inset of 12 plus a fixed 10, and it remains when
    // there are no cards at all.
    struct Case {
        int count, perRow;
        float height;
    };
    // cell height 250, top inset 12: rows x 250 + 22.
    for (const Case& c : {Case{0, 5, 22}, Case{5, 5, 272}, Case{6, 5, 522}, Case{11, 5, 772}, Case{4, 3, 522}})
        EXPECT_FLOAT_EQ(CardBagUICtr::GridHeight(c.count, c.perRow, 250, 12), c.height) << c.count << "/" << c.perRow;
}

// Cells are kept for the life of the bag: a shorter deck hides the surplus cells and a longer one
// shows them again. Code that walks listCardUICtr must therefore expect hidden cells without a
// card at its end.
TEST_F(CardViewsTest, GridCellsAreKeptAndReused) {
    Engine::GameObject* root = Engine::GameObject::CreateUI("bag", canvas->transform());
    Engine::GameObject* parent = Engine::GameObject::CreateUI("Parent", root->transform());
    auto* grid = parent->AddComponent<Engine::GridLayoutGroup>();
    grid->cellSize = {180, 250};
    grid->padding.top = 12;
    auto* bag = root->AddComponent<CardBagUICtr>();
    bag->Init(true);
    auto twelve = Deck({1, 2, 3, 4, 5, 1, 2, 3, 4, 5, 1, 2});
    bag->UpdateInfo(twelve, true);
    ASSERT_EQ(bag->listCardUICtr.size(), 12u);
    EXPECT_FLOAT_EQ(parent->rectTransform()->sizeDelta().y, 3 * 250 + 22);
    // A copy of the pointers, so that the later comparison proves the very same widgets were used
    // again and not new ones in the same number.
    const std::vector<ICardFace*> cells = bag->listCardUICtr;
    EXPECT_TRUE(dynamic_cast<CardWidgetFace*>(cells[0])) << "the cells are the hand's card widgets";
    bag->UpdateInfo(Deck({1, 2, 3}), true);
    ASSERT_EQ(bag->listCardUICtr.size(), 12u) << "no cell is destroyed";
    for (size_t i = 0; i < 12; ++i) EXPECT_EQ(cells[i]->FaceObject()->activeSelf(), i < 3) << i;
    EXPECT_FALSE(cells[5]->Card()) << "a hidden cell drops its card";
    bag->UpdateInfo(twelve, false);
    EXPECT_EQ(bag->listCardUICtr, cells);
    for (ICardFace* cell : cells) EXPECT_TRUE(cell->FaceObject()->activeSelf());

    // A click goes to the caller's callback; after Exit the callback is gone.
    int clicks = 0;
    bag->SetItemClick([&clicks](ICardFace*) { ++clicks; });
    bag->BtnCardUIClick(cells[0]);
    EXPECT_EQ(clicks, 1);
    // Exit lets go of the callback and of the cards' models. The callback here refers to the local
    // `clicks`, so it must not be kept beyond this point.
    bag->Exit();
    EXPECT_FALSE(bag->del);
    EXPECT_FALSE(cells[0]->Card());
}

// ---- card detail popup ----

class CardInfoTest : public CardViewsTest {
protected:
    // `kind` selects what the popup previews, with the same numbers as GetNextCard: 1 the next
    // star, 2 the raised level, 3 the next awakening, 0 no change. The popup works on the model it
    // is handed and not on a copy, so tests that keep their own pointer see its star and state
    // change.
    BattleCardInfoUICtr* Open(std::shared_ptr<JsonCardModel> c, int kind, bool upgrade, bool owned) {
        auto* p = Build<BattleCardInfoUICtr>(eABType::DreamAndGamePrefab, "BattleCardInfoUICtr");
        if (p) p->ShowInfoByModel(std::move(c), nullptr, kind, upgrade, false, owned, nullptr);
        return p;
    }
    // Replaces the player's record with the given cards and a number of fragments, held as item
    // 10002. It has to run before Open, because the popup compares the record with the card's
    // need. A failed assertion here leaves only this helper; the test itself goes on.
    void Owns(const std::string& cards, int fragments) {
        auto p = std::make_shared<JsonPlayerModel>();
        ASSERT_TRUE(Json::ReadRecordText(R"({"Id":"p1","Cards":)" + cards + R"(,"Items":{"10002":{"Tid":10002,"Num":)" +
                                             std::to_string(fragments) + "}}}",
                                         *p));
        GamePlayerMng::Instance().Init(p);
    }
    std::string Text(BattleCardInfoUICtr* p, const char* name) {
        auto* t = p->GetTex(name);
        return t ? t->text() : "<none>";
    }
};

// Each preview stops at its limit: a star 3 card previews star 3 and an awakening of 4 previews 4.
// The kind also decides which value moves, so {1, 3} with kind 3 gives star 1 and awakening 4,
// while kind 0 gives both values unchanged.
TEST_F(CardInfoTest, NextLevelPreviewRules) {
    struct Case {
        int star, awaken, kind;
        int nextStar, nextAwaken;
    };
    for (const Case& c : {Case{2, 0, 1, 3, 0}, Case{3, 0, 1, 3, 0}, Case{1, 3, 3, 1, 4}, Case{1, 4, 3, 1, 4},
                          Case{2, 1, 0, 2, 1}}) {
        auto card = CardLoadMng::Instance().SpawnCard(3);
        card->SetStarAndAwakenLv(c.star, c.awaken);
        auto next = BattleCardInfoUICtr::GetNextCard(*card, c.kind);
        ASSERT_TRUE(next);
        EXPECT_EQ(next->GetStar(), c.nextStar) << c.star << " kind " << c.kind;
        EXPECT_EQ(next->GetAwakenLv(), c.nextAwaken) << c.awaken << " kind " << c.kind;
    }
    // Kind 2 raises the level; a raised card's star preview stays raised.
    auto card = CardLoadMng::Instance().SpawnCard(3);
    EXPECT_TRUE(BattleCardInfoUICtr::GetNextCard(*card, 2)->GetHaveLevel());
    // The preview of kind 2 was made from this same card one line earlier; that the card is still
    // not raised shows that GetNextCard changes a copy.
    EXPECT_FALSE(BattleCardInfoUICtr::GetNextCard(*card, 1)->GetHaveLevel());
    card->SetHaveLevel(true);
    EXPECT_TRUE(BattleCardInfoUICtr::GetNextCard(*card, 1)->GetHaveLevel());
}

// A page type without an extra action gets an empty label. The shown height is the text height
// plus 25, cut at 340 when the flag is set: 316 + 25 = 341 becomes 340, and stays 341 without the
// flag.
TEST_F(CardInfoTest, LabelsAndTheScrollSwitch) {
    EXPECT_EQ(BattleCardInfoUICtr::ExtraLabel(eMapCardPageType::UpgradeLevel), "修炼");
    EXPECT_EQ(BattleCardInfoUICtr::ExtraLabel(eMapCardPageType::SaveCard), "保留");
    EXPECT_EQ(BattleCardInfoUICtr::ExtraLabel(eMapCardPageType::PeakToNormal), "取出");
    EXPECT_EQ(BattleCardInfoUICtr::ExtraLabel(eMapCardPageType::ViewUpgradeAwakenLevel), "");
    EXPECT_FLOAT_EQ(BattleCardInfoUICtr::ShownTextHeight(300, true), 325);
    EXPECT_FLOAT_EQ(BattleCardInfoUICtr::ShownTextHeight(316, true), 340) << "above 340 the text scrolls";
    EXPECT_FLOAT_EQ(BattleCardInfoUICtr::ShownTextHeight(316, false), 341);
}

TEST_F(CardInfoTest, StarUpBlockProgressAndLabel) {
    Owns(R"({"2":{"Tid":2,"Star":1,"Status":0}})", 4);
    auto owned = std::make_shared<JsonCardModel>(2, 1, 0);
    auto* p = Open(owned, 1, true, true);
    ASSERT_TRUE(p);
    EXPECT_TRUE(Active(p, "goUpgrade"));
    EXPECT_EQ(Text(p, "TexSliderInfo"), "4/5");
    EXPECT_EQ(Text(p, "texUpgradeName"), "突破");
    // One fragment short: a toast and no request.
    p->BtnUpgradeStarClcik();
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(toasts, std::vector<std::string>{"数量不足"});
    // A card not owned is rubbed, not broken through.
    auto other = std::make_shared<JsonCardModel>(3, 1, 0);
    // The same popup is filled again rather than built anew, so this also shows that labels and
    // blocks left from the previous card are replaced.
    p->ShowInfoByModel(other, nullptr, 1, true, false, false, nullptr);
    EXPECT_EQ(Text(p, "texUpgradeName"), "拓印");
    // A 3-star card has no star-up block.
    p->ShowInfoByModel(std::make_shared<JsonCardModel>(2, 3, 0), nullptr, 1, true, false, true, nullptr);
    EXPECT_FALSE(Active(p, "goUpgrade"));
}

// The click only sends the request and notes the card in wantId; star, badge and ownership change
// when the reply for that card arrives. A reply is matched by its card id, so a late one for
// another card cannot alter the card on show.
TEST_F(CardInfoTest, StarUpRequestAndItsReply) {
    Owns(R"({"2":{"Tid":2,"Star":1,"Status":0}})", 5);
    auto card = std::make_shared<JsonCardModel>(2, 1, 0);
    auto* p = Open(card, 1, true, true);
    ASSERT_TRUE(p);
    p->BtnUpgradeStarClcik();
    ASSERT_EQ(sent.size(), 1u) << "fragments equal to the need are enough";
    EXPECT_EQ(sent[0].first, "UpgradeCardStarReq");
    EXPECT_EQ(sent[0].second.dump(), R"({"CardId":2})");
    EXPECT_EQ(p->wantId, 2);
    // A reply for another card changes nothing.
    p->CallBackUpgradeCardStarRes(NetBody::parse(R"({"CardId":3,"Star":2})"));
    EXPECT_EQ(card->GetStar(), 1);
    p->CallBackUpgradeCardStarRes(NetBody::parse(R"({"CardId":2,"Star":2})"));
    EXPECT_EQ(card->GetStar(), 2);
    EXPECT_EQ(p->cardType, 3) << "an owned card's star was raised";
    EXPECT_FALSE(Active(p, "goNew")) << "the badge waits for the scrolls";
    // The scrolls wait 0.2 s and unroll in 0.4 s, so 0.7 s is enough for the badge to appear.
    AdvanceSeconds(0.7f);
    EXPECT_TRUE(Active(p, "goNew"));
    EXPECT_EQ(p->GetImg("hou")->sprite()->name, "CardUpgrade");

    // A card the player did not own joins the player's cards, with the "new card" badge.
    auto fresh = std::make_shared<JsonCardModel>(4, 0, 0);
    p->ShowInfoByModel(fresh, nullptr, 1, true, false, false, nullptr);
    // Sets the awaited id by hand, as a click would, so that the reply is accepted without a
    // request. Card 4 is missing from the player's record, and the reply then adds it and picks
    // page type 2 with its own badge sprite in place of type 3.
    p->wantId = 4;
    p->CallBackUpgradeCardStarRes(NetBody::parse(R"({"CardId":4,"Star":1})"));
    EXPECT_TRUE(GamePlayerMng::Instance().IsHaveCard(4));
    EXPECT_EQ(p->cardType, 2);
    AdvanceSeconds(0.7f);
    EXPECT_EQ(p->GetImg("hou")->sprite()->name, "cardNew");
}

TEST_F(CardInfoTest, TheScrollsUnrollAfterTheFillTheExplanationLater) {
    Owns(R"({"2":{"Tid":2,"Star":1,"Status":0}})", 0);
    // Gives explanation lines to card 2 alone, so the two cases differ only in whether the
    // explanation part of the popup is shown.
    CardHooks().CardExplainLines = [](JsonCardModel& c, BattleActorCtr*) {
        return c.GetTid() == 2 ? std::vector<std::string>{"剑：剑之流派"} : std::vector<std::string>{};
    };
    struct Case {
        int tid;
        bool explained;  // card 2 carries genre words, card 1 none
    };
    for (const Case& c : {Case{2, true}, Case{1, false}}) {
        SCOPED_TRACE(c.tid);
        auto* p = Open(std::make_shared<JsonCardModel>(c.tid, 1, 0), 0, false, true);
        ASSERT_TRUE(p);
        ASSERT_TRUE(p->rectInfoMask && p->rectInfoMask2 && p->rectExploreMask && p->rectExploreMask2);
        ASSERT_EQ(Active(p, "parentExplore"), c.explained);
        auto width = [](Engine::RectTransform* r) { return r->sizeDelta().x; };
        EXPECT_EQ(width(p->rectInfoMask.get()), 0.0f);
        EXPECT_EQ(width(p->rectInfoMask2.get()), 0.0f);
        AdvanceSeconds(0.15f);
        EXPECT_EQ(width(p->rectInfoMask.get()), 0.0f) << "a fill from a card record waits 0.2 s";
        // Now 0.4 s have passed since the fill: 0.2 s of waiting and half of the unroll. An
        // out-cubic curve at one half is 1 - 0.5^3 = 0.875, about 315 of 360, which lies between
        // the two bounds. A shown explanation is only starting at this moment.
        AdvanceSeconds(0.25f);  // 0.2 s into the 0.4 s unroll
        const float half = width(p->rectInfoMask.get());
        EXPECT_GT(half, 180.0f) << "out-cubic runs ahead";
        EXPECT_LT(half, 360.0f);
        EXPECT_EQ(width(p->rectInfoMask2.get()), 360.0f);
        if (c.explained) EXPECT_LT(width(p->rectExploreMask.get()), half * 0.5f) << "a shown explanation follows 0.2 s later";
        else EXPECT_EQ(width(p->rectExploreMask.get()), 360.0f) << "a hidden explanation opens at once";
        Engine::Transform* roller = p->GetTra("imgRoller1");
        ASSERT_TRUE(roller);
        EXPECT_GT(roller->localPosition().x, 20.0f);
        // Brings the time to 0.9 s. The explanation starts at 0.4 s and needs another 0.4 s, so
        // both scrolls are fully open.
        AdvanceSeconds(0.5f);
        EXPECT_EQ(width(p->rectInfoMask.get()), 360.0f);
        EXPECT_EQ(width(p->rectExploreMask.get()), 360.0f);
        EXPECT_NEAR(roller->localPosition().x, 330.0f, 0.01f);
        // A new fill closes them again.
        p->UpdateInfo();
        EXPECT_EQ(width(p->rectInfoMask.get()), 0.0f);
        EXPECT_EQ(width(p->rectExploreMask2.get()), 0.0f);
        // Each case builds its own popup. The old one is removed and a frame is run first, so that
        // two popups do not stand on the canvas together.
        Engine::Destroy(p->gameObject());
        Step();
    }
    // Removes the explanation hook set above; the fixture's TearDown does not call this reset.
    ResetCardServices();
}

TEST_F(CardInfoTest, ATapOnAHandCardSwitchesThePopupOutsideTheBattleResult) {
    Owns(R"({"2":{"Tid":2,"Star":1,"Status":0}})", 0);
    auto* p = Open(std::make_shared<JsonCardModel>(2, 1, 0), 0, false, true);
    ASSERT_TRUE(p);
    if (!canvas->GetComponent<Engine::Canvas>()) canvas->AddComponent<Engine::Canvas>();  // taps find what is drawn
    auto* hand = Build<BattleCardUICtr>(eABType::DreamAndGamePrefab, "Card");
    ASSERT_TRUE(hand);
    hand->transform()->SetParent(canvas->transform(), false);
    hand->transform()->SetLocalPosition({-500.0f, -250.0f, 0.0f});
    hand->ShowInfo(std::make_shared<JsonCardModel>(3, 1, 0), nullptr);
    int tapped = 0;
    hand->SetClickInfo([&](CardUICtr*) { ++tapped; });
    // Puts the popup above the hand card, so the tap lands on the popup and has to be passed on to
    // the card beneath it.
    p->transform()->SetAsLastSibling();
    Engine::PointerEventData tap;
    tap.position = Engine::RectTransformUtility::WorldToScreenPoint(nullptr, hand->transform()->position());
    // Lets the scrolls open fully, so that the zero width after the tap can only come from the
    // switch.
    AdvanceSeconds(1.0f);
    p->OnPointerClick(tap);
    EXPECT_EQ(tapped, 1) << "the hand card's own click runs";
    EXPECT_TRUE(p->gameObject()->activeInHierarchy()) << "the popup stays for the other card";
    EXPECT_EQ(p->rectInfoMask->sizeDelta().x, 0.0f) << "the scrolls close for the next fill";
    // During the battle's result a hand card does not take the tap; other widgets never do.
    EXPECT_FALSE(BattleCardInfoUICtr::TapSwitchesTo(hand, eBattleState::BattleResult));
    EXPECT_TRUE(BattleCardInfoUICtr::TapSwitchesTo(hand, eBattleState::LeftCtr));
    EXPECT_FALSE(BattleCardInfoUICtr::TapSwitchesTo(p->uiCtr ? dynamic_cast<CardUICtr*>(p->uiCtr) : nullptr,
                                                    eBattleState::LeftCtr));
    // A tap beside every card closes the popup.
    int closed = 0;
    p->onCloseAction = [&] { ++closed; };
    Engine::PointerEventData away;
    away.position = {5.0f, 700.0f};
    p->OnPointerClick(away);
    EXPECT_EQ(tapped, 1);
    EXPECT_EQ(closed, 1);
}

// Without a state to change to, the click ends in a toast and no request. As with the star-up, a
// state reply takes effect only when its card id equals wantId.
TEST_F(CardInfoTest, SealSwitchWithNothingToSwitchTo) {
    Owns(R"({"2":{"Tid":2,"Star":1,"Status":0}})", 0);
    auto card = std::make_shared<JsonCardModel>(2, 1, 0);
    auto* p = Open(card, 0, true, true);
    ASSERT_TRUE(p);
    EXPECT_TRUE(Active(p, "btnSeal")) << "a normal card offers the seal";
    // No free seal lock and no yin-yang form: nothing to switch to.
    p->BtnSealClick();
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(toasts, std::vector<std::string>{"没有可以切换的状态"});
    // A state reply for the card sets its state; one for another card is ignored.
    p->wantId = 2;
    p->CallBackSealCardStarRes(NetBody::parse(R"({"CardId":9,"Status":1})"));
    EXPECT_EQ(card->Status, 0);
    p->CallBackSealCardStarRes(NetBody::parse(R"({"CardId":2,"Status":1})"));
    EXPECT_EQ(card->Status, 1);
    EXPECT_TRUE(Active(p, "Lock"));
    EXPECT_TRUE(Active(p, "btnUnSeal"));
    // The fixture writes quality 2 into its card rows, so the lock takes colour 2.
    EXPECT_TRUE(Active(p, "LockColor2")) << "the colour of the card's quality";
}

TEST_F(CardInfoTest, AnUnseenCardAndTheXianFengEdition) {
    Owns(R"({})", 0);
    // The card is now neither owned nor in the guide. Together the two hide its text, its
    // explanation and the state buttons.
    CardViewHooks().GuideHasCard = [](int) { return false; };
    auto card = std::make_shared<JsonCardModel>(2, 1, 0);
    auto* p = Open(card, 0, true, false);
    ASSERT_TRUE(p);
    EXPECT_NE(Text(p, "TexInfo1").find("未知武学"), std::string::npos);
    EXPECT_FALSE(Active(p, "parentExplore"));
    for (const char* b : {"btnSeal", "btnUnSeal", "btnLock", "btnYin", "btnYang"}) EXPECT_FALSE(Active(p, b)) << b;
    // In the XianFeng edition neither the ownership nor the guide hides the seal button.
    Config::SetForTests(*Config::Parse(R"({"GameTypeStr": "XianFeng", "RegionTypeStr": "CN"})"));
    p->UpdateInfo();
    EXPECT_TRUE(Active(p, "btnSeal"));
    // The configuration is shared by all tests in the process, so the edition switched on above
    // must not stay set.
    Config::SetForTests(*Config::Parse(R"({"GameTypeStr": "ZhengShi", "RegionTypeStr": "CN"})"));
}

// Holding the preview swaps the card on the face for a copy one star higher, and letting go brings
// back the real card: star 1, then 2, then 1. The owned card itself gains no star from this.
TEST_F(CardInfoTest, HoldingThePreviewShowsTheNextLevel) {
    Owns(R"({"2":{"Tid":2,"Star":1,"Status":0}})", 0);
    auto card = std::make_shared<JsonCardModel>(2, 1, 0);
    auto* p = Open(card, 1, true, true);
    ASSERT_TRUE(p && p->uiCtr);
    p->BtnNexDownClick();
    ASSERT_TRUE(p->uiCtr->Card());
    EXPECT_EQ(p->uiCtr->Card()->GetStar(), 2);
    p->BtnNexUpClick();
    EXPECT_EQ(p->uiCtr->Card()->GetStar(), 1);
}

// ---- battle result panels ----

TEST_F(CardViewsTest, WinPanelShowsThePayThenItsButton) {
    // The fixed labels are there after Init, while the amounts come with SetInfo. The amounts are
    // written at once; the confirm button waits for the end of the animation, so it can't be
    // pressed early.
    auto* win = Build<MapBattleWinUICtr>(eABType::DreamPrefab, "MapBattleWinUICtr");
    ASSERT_TRUE(win);
    EXPECT_EQ(win->GetTex("expText")->text(), "经验");
    EXPECT_EQ(win->GetTex("texSure")->text(), "确定");
    auto node = std::make_shared<MapItemData>(MapItemPos(1, 1));
    node->EventData = std::make_shared<MapEventData>();
    node->EventData->BattleInfo = std::make_shared<MapBattteInfo>();
    node->EventData->BattleInfo->SetDropGold(36).SetExp(12);
    win->SetInfo(node, true);
    EXPECT_EQ(win->texGold->text(), "36");
    EXPECT_EQ(win->texExp->text(), "12");
    EXPECT_FALSE(Active(win, "BtnSure")) << "hidden while the animation runs";
    AdvanceSeconds(1.5f);
    EXPECT_TRUE(Active(win, "BtnSure"));
    EXPECT_TRUE(Active(win, "goItem1"));
}

TEST_F(CardViewsTest, LossPanelButtonsAfterATeachingBattle) {
    auto* loss = Build<MapBattleLoserUICtr>(eABType::DreamPrefab, "MapBattleLoserUICtr");
    ASSERT_TRUE(loss);
    // An empty node pointer, with its type written out, is what the panel gets when the battle
    // does not belong to a map node. It then offers a retry and an exit and hides the other two
    // buttons.
    loss->Enter(PanelArgs{std::shared_ptr<MapItemData>()});
    EXPECT_EQ(loss->texTwo->text(), "再试一次");
    EXPECT_TRUE(Active(loss, "BtnOne"));
    EXPECT_FALSE(Active(loss, "BtnThree"));
    EXPECT_FALSE(Active(loss, "btnBackPeak"));
    EXPECT_EQ(loss->GetTex("texOne")->text(), "退出");
    // The test does not fix which sentence is drawn, so it checks that the text is one of the
    // list.
    const auto& sentences = BattleLossFlow::Sentences();
    EXPECT_NE(std::find(sentences.begin(), sentences.end(), loss->texDesc->text()), sentences.end());
}

}  // namespace
}  // namespace Velmora::Test
