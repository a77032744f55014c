// The rules of the run's pages without their screens: the deck page's titles, closing, filters and genre
// order, the blessing limits and scores, the preview's loot range, the reward states of an area's tracks.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "cards/CardLoadMng.h"
#include "core/AppServices.h"
#include "engine/Object.h"
#include "cards/CardModel.h"
#include "player/GamePlayerMng.h"
#include "player/PlayerRecords.h"
#include "run/DreamInfo.h"
#include "run/DreamMapMng.h"
#include "run/RunFixture.h"
#include "runui/DreamlandBattlePreviewUICtr.h"
#include "runui/DreamlandEventUICtr.h"
#include "runui/MapCardsPageUICtr.h"
#include "runui/MapEquipPageUICtr.h"
#include "run/RunRecords.h"
#include "runui/mapAffixSelectUICtr.h"
#include "templates/TplDream.h"
#include "templates/TplMap.h"

namespace Velmora::Test {
namespace {

using Mode = eMapCardPageType;

// Builds one CardInfo row as JSON text. Only the id (and the name made from it, "c1" for 1) and
// the genre differ between rows, so a difference between two cards in a test comes from those. The
// genre goes in unescaped; "3|2" gives a card two genres, with 3 as its first.
std::string Card(int id, const char* genre) {
    return "{\"id\":" + std::to_string(id) + ",\"name\":\"c" + std::to_string(id) +
           "\",\"type\":1,\"subType\":11,\"faction\":101,\"quality\":1,\"ap\":1,\"genre\":\"" + genre + "\"}";
}

// The tests call the pages' static rules directly where they can, and build a bare component where
// a rule lives in an instance. They share singletons: the deck and heroes behind Run(), the
// account model, and the current run in DreamMapMng. SetUp loads a handful of small tables, logs
// in and starts a half, but loads no run; a test that needs one calls Running(), and some results
// depend on whether it has.
class RunPagesRulesTest : public RunFixture {
protected:
    void SetUp() override {
        RunFixture::SetUp();
        // The rows are picked for the edges the tests check. Card 3 is the one hero 1 brings, and
        // card 6 alone has an Extra_Effetc row, which the deck filter treats as five-element. The
        // bless rows cover a blessing, three scores, no scores with a duration, and a single
        // score. In the reward rows only id 2 has type 2.
        Load({{eTplType::CardInfo, "[" + Card(1, "2") + "," + Card(2, "3") + "," + Card(3, "") + "," + Card(4, "3|2") + "," +
                                       Card(5, "4") + "," + Card(6, "2") + "]"},
              {eTplType::HeroInfo, R"([{"id":1,"name":"a","faction":1,"hp":50,"card":3,"skill":11}])"},
              {eTplType::Extra_Effetc, R"([{"id":101,"cardId":6,"level":1,"effect1":5,"target1":1,"num1":3}])"},
              {eTplType::bless, R"([{"id":1,"desc":"b","isBless":1},{"id":2,"desc":"c","isBless":0,"scores":[2,5,9]},
                                    {"id":3,"desc":"g","isBless":0,"duration":1},{"id":4,"desc":"s","isBless":0,"scores":[3]}])"},
              {eTplType::DreamlandReward, R"([{"id":1,"dreamland":1,"type":1,"point":10,"reward":[1,5]},
                                              {"id":2,"dreamland":1,"type":2,"point":10,"reward":[1,5]},
                                              {"id":3,"dreamland":1,"type":1,"point":20,"reward":[1,5]},
                                              {"id":4,"dreamland":1,"type":1,"point":40,"reward":[1,5]}])"},
              {eTplType::Suit, R"([{"id":1,"name":"s"}])"},
              {eTplType::FactionDreamlandLoot, R"([{"id":0,"star":1,"min":3,"max":7}])"}});
        Login(R"({"Heroes":{"1":{"Tid":1,"Star":1}}})");
        NewHalf();
    }
    void TearDown() override {
        // The manager outlives the test, so a run left by Running() would still be loaded for the
        // next one and change what the removal filter lists.
        DreamMapMng::Instance().Info = nullptr;
        RunFixture::TearDown();
    }
    // Keeps order and duplicates, so a test can compare a whole sequence or count how often one
    // card turns up.
    static std::vector<int> Ids(const std::vector<std::shared_ptr<CardModel>>& cards) {
        std::vector<int> out;
        for (const auto& c : cards) out.push_back(c->Tid);
        return out;
    }
    // Loads a run of the given type and star in place of the previous one. Type 6 is the peak run,
    // type 1 an ordinary one. The floor is fixed at 2, which the blessing request further down
    // depends on.
    void Running(int type, int star) {
        auto info = std::make_shared<DreamInfo>();
        info->Type(type);
        info->Star = star;
        info->CurFloor = 2;
        DreamMapMng::Instance().Info = info;
    }
};

TEST_F(RunPagesRulesTest, DeckPageTitlesAndWhichModesMayBeClosed) {
    // One row for each mode checked. ChangeCard and AddPower are the two that must end in a choice
    // and so refuse closing. A mode without a prompt of its own expects an empty title.
    struct Case {
        Mode mode;
        const char* title;
        bool closable;
    };
    for (const Case& c : {Case{Mode::NormalShow, "", true}, Case{Mode::BagYingYangShow, "", true},
                          Case{Mode::UpgradeLevel, "请选择武学，将其修炼", true}, Case{Mode::RemoveCard, "请选择武学，将其遗忘", true},
                          Case{Mode::CopyCard, "", true}, Case{Mode::ChangeCard, "", false}, Case{Mode::AddPower, "", false},
                          Case{Mode::SaveCard, "", true}, Case{Mode::SwapCard, "请选择武学，将其替换", true}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        EXPECT_EQ(MapCardsPageUICtr::TitleOf(c.mode), c.title);
        EXPECT_EQ(MapCardsPageUICtr::Closable(c.mode), c.closable);
    }
}

TEST_F(RunPagesRulesTest, DeckPageFiltersByMode) {
    ASSERT_TRUE(Run().AddHero(1));  // brings its own card 3
    for (int id : {1, 2, 6}) Run().OpCard(CardLoadMng::Instance().SpawnCard(id));
    auto levelled = CardLoadMng::Instance().SpawnCard(4);
    // The flag marks card 4 as already levelled, which is what should keep it out of the upgrade
    // list. The deck now holds 3, 1, 2, 6 and 4.
    levelled->SetHaveLevel(true);
    Run().OpCard(levelled);
    // Without a loaded run the removal lists the heroes' cards too.
    EXPECT_EQ(Ids(MapCardsPageUICtr::GetSuitCards(Mode::RemoveCard, 0)).size(), 5u);
    // The same removal query is repeated with a run loaded, and now card 3 has to drop out.
    Running(1, 1);
    const auto remove = Ids(MapCardsPageUICtr::GetSuitCards(Mode::RemoveCard, 0));
    EXPECT_EQ(std::count(remove.begin(), remove.end(), 3), 0) << "a hero's own card is never forgotten";
    const auto upgrade = Ids(MapCardsPageUICtr::GetSuitCards(Mode::UpgradeLevel, 0));
    EXPECT_EQ(std::count(upgrade.begin(), upgrade.end(), 4), 0) << "a levelled card is not offered again";
    EXPECT_EQ(std::count(upgrade.begin(), upgrade.end(), 6), 1) << "a five-element card below its top level is";
    // Five cards less card 6 leaves 3, 1, 2 and 4, so neither a hero's own card nor a levelled one
    // is barred from being kept.
    const auto save = Ids(MapCardsPageUICtr::GetSuitCards(Mode::SaveCard, 0));
    EXPECT_EQ(std::count(save.begin(), save.end(), 6), 0) << "a five-element card is never kept";
    EXPECT_EQ(save.size(), 4u);
}

TEST_F(RunPagesRulesTest, CardsAreOrderedByHowCommonTheirFirstGenreIsGenreOneLast) {
    std::vector<std::shared_ptr<CardModel>> cards;
    // The count takes in a card's second genre as well: genre 2 comes from cards 1 and 4, genre 3
    // from cards 2 and 4. The place is set by the first genre, so card 4 stands with card 2.
    // Counting first genres alone would give genre 2 one card against two for genre 3, and the
    // order would become 2, 4, 1, 5, 3.
    for (int id : {3, 1, 2, 4, 5}) cards.push_back(CardLoadMng::Instance().SpawnCard(id));
    // Genres 2 and 3 have two cards each and keep the order first met; genre 4 has one; genre 1 goes last.
    EXPECT_EQ(Ids(MapCardsPageUICtr::SortByGenre(cards)), (std::vector<int>{1, 2, 4, 5, 3}));
}

TEST_F(RunPagesRulesTest, AnEmptyPageThatMustEndInAChoiceReportsNoCard) {
    auto* page = Engine::GameObject::Create("page")->AddComponent<MapCardsPageUICtr>();
    int calls = 0;
    // Both variables start with values the callback must overwrite, so the null card and the empty
    // text below cannot be mere leftovers.
    std::shared_ptr<CardModel> got = CardLoadMng::Instance().SpawnCard(1);
    std::string text = "x";
    // The deck is empty and ChangeCard cannot be closed, so the player would have no way off the
    // page. SetItemClick therefore calls back before it returns, and the count can be read
    // straight away.
    page->SetItemClick(Mode::ChangeCard, [&](std::shared_ptr<CardModel> c, const std::string& t) {
        ++calls, got = c, text = t;
    }, 0);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(got, nullptr);
    EXPECT_EQ(text, "");
    // A closable mode with nothing to offer stays open and calls nobody.
    page->SetItemClick(Mode::UpgradeLevel, [&](std::shared_ptr<CardModel>, const std::string&) { ++calls; }, 0);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(page->canClose);
}

TEST_F(RunPagesRulesTest, TheDetailActionsReportWhatTheyDid) {
    auto card = CardLoadMng::Instance().SpawnCard(1);
    Run().OpCard(card);
    auto saved = MapCardsPageUICtr::CarryOut(Mode::SaveCard, card, 0);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->second, "1");
    // Forgetting comes after saving because it empties the deck, which the check below reads. The
    // message carries the card's name from the template, not its id.
    auto removed = MapCardsPageUICtr::CarryOut(Mode::RemoveCard, card, 0);
    ASSERT_TRUE(removed);
    EXPECT_EQ(removed->second, "遗忘武学: <color=#59E800FF>c1</color>成功");
    EXPECT_TRUE(Run().GetAllCards().empty());
    auto full = CardLoadMng::Instance().SpawnCard(2);
    // Powers 1 to 3 fill the card, then power 4 is asked for. CarryOut answers with an empty
    // result, which is how a caller learns that nothing was carried out.
    for (int p : {1, 2, 3}) full->OpSpecialPower(static_cast<eCardSpecialPower>(p));
    EXPECT_FALSE(MapCardsPageUICtr::CarryOut(Mode::AddPower, full, 4)) << "three extra powers are the most";
}

TEST_F(RunPagesRulesTest, TheTabTwoLabelReadsReserveOnlyInAPeakRun) {
    Running(1, 1);
    EXPECT_EQ(MapCardsPageUICtr::TabTwoLabel(true), "弃牌库");
    // The label needs both conditions: type 6 with the flag true gives the reserve text, while
    // type 6 with false and type 1 with true both keep the discard text. The run is read at each
    // call, so replacing it is enough.
    Running(6, 1);
    EXPECT_EQ(MapCardsPageUICtr::TabTwoLabel(true), "备用");
    EXPECT_EQ(MapCardsPageUICtr::TabTwoLabel(false), "弃牌库");
}

// The limits 2, 3 and 5 do not rise evenly, so they cannot be reduced to star plus one. The value
// for star 2 is also the upper number in the calamity rule line of the confirmation test.
TEST_F(RunPagesRulesTest, BlessingLimitsFollowTheStar) {
    EXPECT_EQ(mapAffixSelectUICtr::MaxCalamities(1), 2);
    EXPECT_EQ(mapAffixSelectUICtr::MaxCalamities(2), 3);
    EXPECT_EQ(mapAffixSelectUICtr::MaxCalamities(3), 5);
}

TEST_F(RunPagesRulesTest, ACalamitysStarsAreTheStepOfItsScoresAtTheLevelHeld) {
    // The lambda passes only the template, because the level held is looked up in the account's
    // peak data. Row 2 has the scores 2, 5 and 9, and a calamity is worth the step up to its
    // level: 2 at level 0, 5 - 2 = 3 at level 1, and 9 - 5 = 4 at level 7, which is capped at
    // index 2.
    auto at = [](int id) { return mapAffixSelectItem::getBlessStar(*TplBless::getTpl(id)); };
    EXPECT_EQ(at(1), 0) << "a blessing";
    EXPECT_EQ(at(3), 1) << "no scores";
    EXPECT_EQ(at(4), 3) << "one score";
    EXPECT_EQ(at(2), 2) << "level 0: the first value";
    // GlobalBlesses holds pairs of id and level, so [2,1] puts calamity 2 at level 1.
    auto peak = std::make_shared<PeakDreamlandModel>();
    peak->data = std::make_shared<Json::Value>(Json::Value::parse(R"({"GlobalBlesses":[[2,1]]})"));
    GamePlayerMng::Instance().model()->PeakDreamland = peak;
    EXPECT_EQ(at(2), 3);
    (*peak->data)["GlobalBlesses"] = Json::Value::parse("[[2,7]]");
    EXPECT_EQ(at(2), 4) << "the level capped at the last index";
}

TEST_F(RunPagesRulesTest, TheChoiceRaisesGlobalEntriesToThreeAndReplacesTheChosenList) {
    // Row 3 has a duration and rows 1 and 2 have none, which decides where a pick goes. Pick 3
    // raises its global pair by one, up to 3, and picks 1 and 2 become the chosen list. Pair 9 was
    // not picked and stays as it was.
    mapAffixSelectUICtr::ApplyChoice(Json::Value::parse("[[3,3],[9,1]]"), {1, 3, 2});
    // The checks after the second call read through this same reference, so ApplyChoice has to
    // update the existing value rather than put another in its place.
    const Json::Value& d = *GamePlayerMng::Instance().model()->PeakDreamland->data;
    EXPECT_EQ(d["GlobalBlesses"].dump(), "[[3,3],[9,1]]") << "level 3 stays 3";
    EXPECT_EQ(d["ChosenBlesses"].dump(), "[1,2]");
    // With no pair for 3 yet, the pick adds one at level 1. The chosen list is replaced and not
    // added to, so 1 and 2 are gone.
    mapAffixSelectUICtr::ApplyChoice(Json::Value::parse("[]"), {3});
    EXPECT_EQ(d["GlobalBlesses"].dump(), "[[3,1]]");
    EXPECT_EQ(d["ChosenBlesses"].dump(), "[]");
}

TEST_F(RunPagesRulesTest, TheConfirmationChecksTheCountsBeforeAskingTheServer) {
    Running(6, 2);
    std::vector<std::pair<std::string, NetBody>> requests;
    // Requests are recorded instead of sent, and a missing body is stored as an empty one. The
    // test plays the server by calling the panel's reply handlers itself.
    AppHooks().RequireInfo = [&](const std::string& n, const NetBody* b, bool) { requests.emplace_back(n, b ? *b : NetBody()); };
    auto* panel = Engine::GameObject::Create("bless")->AddComponent<mapAffixSelectUICtr>();
    bool started = false;
    panel->Enter({2, 77, std::function<void()>([&] { started = true; })});
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].first, "GetBlessesByBattleIndexReq");
    EXPECT_EQ(requests[0].second.dump(), R"({"BattleIndex":7,"BattleId":77})") << "column 2 on floor 2";
    // Id 99 has no row in the bless table; the rule line must still come out right with it in the
    // reply.
    panel->GetBlessesByBattleIndexRes(Json::Value::parse(R"({"Blesses":[1,2,3,99]})"));
    EXPECT_EQ(panel->RuleLine(), "请选择2个赐福(0/2)");
    panel->updateBlessSelect(1, true);
    // Selecting the same blessing again must not count twice, or the same pick could fill both
    // places.
    panel->updateBlessSelect(1, true);
    EXPECT_EQ(panel->Counts().first, 1);
    panel->btnStartBattleClick();
    panel->updateBlessSelect(2, true);
    // Blessing 1 adds nothing and calamity 2 at level 0 adds 2, the sum of the two getBlessStar
    // values.
    EXPECT_EQ(panel->Rating(), "评价星级:2");
    EXPECT_EQ(requests.size(), 1u) << "one blessing of two: refused before any request";
    // The flag is set by hand to read the calamity page's rule line, since one blessing of two
    // does not let the panel move on.
    panel->blessPage = false;
    EXPECT_EQ(panel->RuleLine(), "请指定灾祸数量(2-3)");
    EXPECT_FALSE(started);
    // The reply starts the battle.
    panel->selectIds = {1, 2};
    // No request preceded this reply; handing it over directly shows that the callback given to
    // Enter runs from the reply handler.
    panel->ChooseBlessesByBattleIndexRes(Json::Value::parse(R"({"GlobalBlesses":[]})"));
    EXPECT_TRUE(started) << "the battle starts only after the reply";
}

TEST_F(RunPagesRulesTest, ThePreviewNamesTheRoundAndReadsTheLootRow) {
    // The round index counts from zero, so 0 is the first round and 2 the third.
    EXPECT_EQ(DreamlandBattlePreviewUICtr::RoundTitle(0), "第一回");
    EXPECT_EQ(DreamlandBattlePreviewUICtr::RoundTitle(2), "第三回");
    EXPECT_EQ(DreamlandBattlePreviewUICtr::LootRange(true, 1), std::make_pair(3, 7)) << "a faction run at star 1 reads row 0";
    EXPECT_EQ(DreamlandBattlePreviewUICtr::LootRange(false, 1), std::make_pair(10, 20)) << "no row: 10~20";
}

TEST_F(RunPagesRulesTest, RewardStatesAt35PointsWithoutTheToken) {
    // 35 points lie past the rows at 10 and 20 and short of the one at 40. The checks index into
    // rows, so they rely on GetTpl returning them in table order.
    const auto rows = TplDreamlandReward::GetTpl(1);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(EventGetItemUICtr::GetState(35, nullptr), 0);
    EXPECT_EQ(EventGetItemUICtr::GetState(35, rows[0].get()), 2);
    EXPECT_EQ(EventGetItemUICtr::GetState(35, rows[1].get()), 0) << "a special reward without the token";
    EXPECT_EQ(EventGetItemUICtr::GetState(35, rows[3].get()), 1);
    EXPECT_EQ(DreamlandEventUICtr::ListHeight(12), 605.0f);
}

TEST_F(RunPagesRulesTest, DressingReplacingAndUndressingMoveThePiecesBetweenHeroAndSparePage) {
    ASSERT_TRUE(Run().AddHero(1));
    ASSERT_FALSE(Run().listHero.empty());
    auto hero = Run().listHero.back();
    RunHooks().EquipUpgrade = [](CacheMapEquip& p) {
        ++p.level;
        return true;
    };
    auto piece = [](int id, int level) { return std::make_shared<CacheMapEquip>(CacheMapEquip{id, 1, eEquipPos::Helmet, level, 9}); };
    // All three are helmets and compete for one slot. The first and third share template 5001 but
    // are separate objects at levels 1 and 2, so the pointer comparisons below can tell which one
    // survived.
    auto a = piece(5001, 1), b = piece(5002, 1), spareOfA = piece(5001, 2);
    Run().AddEquip(a, false, false);
    Run().AddEquip(b, false, false);
    // The return value is the piece that had been worn, null here because the slot was empty.
    EXPECT_EQ(MapEquipPageUICtr::DressEquip(*hero, a), nullptr);
    EXPECT_EQ(hero->GetEquip(eEquipPos::Helmet), a);
    EXPECT_FALSE(Run().dicEquipPage.ContainsKey(5001)) << "the dressed piece left the spare page";
    // A spare piece of the worn piece's template: the piece taken off by a replacement levels it up.
    Run().dicEquipPage.Set(5001, spareOfA);
    // Piece a comes off and finds 5001 already in the spare page, so it is used up to raise that
    // spare from level 2 to 3.
    MapEquipPageUICtr::ReplaceEquip(*hero, b);
    EXPECT_EQ(hero->GetEquip(eEquipPos::Helmet), b);
    EXPECT_EQ(spareOfA->level, 3);
    EXPECT_EQ(*Run().dicEquipPage.Find(5001), spareOfA) << "the taken-off piece is not kept beside it";
    // Taking a piece off never leaves the player dead.
    Run().playerData->baseInfo.CutHp = -1000000;
    Run().playerData->baseInfo.CurHp = 0;
    // Makes sure the player really stands at 0 first; otherwise the 1 after undressing would prove
    // nothing.
    ASSERT_EQ(Run().GetCurHp(), 0);
    EXPECT_EQ(MapEquipPageUICtr::DisDressEquip(*hero, eEquipPos::Helmet), b);
    EXPECT_EQ(Run().GetCurHp(), 1);
    // No spare of template 5002 existed, so this time the removed piece itself goes into the spare
    // page.
    EXPECT_TRUE(Run().dicEquipPage.ContainsKey(5002));
    EXPECT_EQ(hero->GetEquip(eEquipPos::Helmet), nullptr);
}

}  // namespace
}  // namespace Velmora::Test
