// The run's chooser popups (card find, equipment choice, level-up rewards) and the treasure box, dreamland
// special and companion talk panels, opened from their object templates over recording run doubles.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "cards/CardModel.h"
#include "core/QEventName.h"
#include "core/QEventSingleton.h"
#include "core/QTool.h"
#include "map/EventPanelFixture.h"
#include "map/events/MapChooserUICtr.h"
#include "map/events/MapEventMoreUICtr.h"
#include "templates/TplFixtures.h"

namespace Velmora::Test {
namespace {

using E = eMapEventEffectType;

// The run numbers these panels read on top of the recording run.
struct PanelRun : RecordingEventRun {
    int dreamId = 1, floor = 1, level = 1, atk = 5, def = 5, foodNow = 3;
    std::int64_t floorSeed = 1000;
    // HaveNoUpgradeCard returns this value unchanged.
    bool cardToUpgrade = true;  // some card can still be upgraded
    std::optional<float> kaiTian;
    // Read only while haveYuXiao is true. No weapon gives nullopt; a weapon without the rune gives
    // 0, so the two cases stay apart.
    std::map<int, float> yuXiaoRunes;  // word -> value 1 of the YuXiao weapon
    bool haveYuXiao = false;
    std::map<int, float> runes;        // word -> value 1 over all weapons
    std::vector<std::shared_ptr<IMapEquipPiece>> allEquip;

    int GetDreamId() const override { return dreamId; }
    int GetCurFloor() const override { return floor; }
    // Depends on n, so a test can tell which n a panel passed: n = 2 gives (1000 + 2) x 3 = 3006.
    std::int64_t GetFloorSeed(int n) const override { return (floorSeed + n) * 3; }
    int GetLevel() const override { return level; }
    // Raises the level as well as recording the call, so whatever the panel reads afterwards
    // already sees the new level.
    void UpgradeLevel() override {
        Call("UpgradeLevel");
        ++level;
    }
    // Despite its name, true means that a card can still be upgraded. The reward test relies on
    // this: the card upgrade is drawn while it returns true and never while it returns false.
    bool HaveNoUpgradeCard() const override { return cardToUpgrade; }
    std::optional<float> GetWeaponValue(int type) const override { return type == 14 ? kaiTian : std::nullopt; }
    std::optional<float> GetWeaponRuneValue1(int type, int word) const override {
        if (type != 4 || !haveYuXiao) return std::nullopt;
        auto it = yuXiaoRunes.find(word);
        return it == yuXiaoRunes.end() ? 0.0f : it->second;
    }
    // Rune 48 has its own number, 7, so the trade test can recognise it; other runes give 2.
    int GetWeaponRuneValue2(int, int word) const override { return word == 48 ? 7 : 2; }
    float getRuneWordValue1(int word) const override {
        auto it = runes.find(word);
        return it == runes.end() ? 0.0f : it->second;
    }
    int GetAtk() const override { return atk; }
    int GetDef() const override { return def; }
    int GetFood() const override { return foodNow; }
    std::string GetFoodDesc() const override { return "干粮"; }
    // Only food is kept up to date here, because GetFood is read back; other properties are just
    // recorded.
    void ChangeProperty(ePlayerProperty p, int v) override {
        Call(std::string("ChangeProperty(") + PropName(p) + "," + I(v) + ")");
        if (p == ePlayerProperty::Food) foodNow += v;
    }
    void ChangeCurFoodOnlyAnim(int v, ePropertyAnimType a) override {
        Call("ChangeCurFoodOnlyAnim(" + I(v) + "," + AnimName(a) + ")");
    }
    void OpBonfire(bool lit) override { Call(std::string("OpBonfire(") + (lit ? "true" : "false") + ")"); }
    void OpFoodCutNum(int n) override { Call("OpFoodCutNum(" + I(n) + ")"); }
    void OpExtraBuff(int n) override { Call("OpExtraBuff(" + I(n) + ")"); }
    void SaveDreamlandPlayerJson(bool send) override { Call(std::string("Save(") + (send ? "send" : "keep") + ")"); }
    // The flag is ignored: a test gets exactly the pieces it put in, and the panel's own filtering
    // is what is tested.
    std::vector<std::shared_ptr<IMapEquipPiece>> GetAllEquip(bool) const override { return allEquip; }
    void UpdateUserInfo() override { Call("UpdateUserInfo"); }
    void FinishHuoBan() override { Call("FinishHuoBan"); }
};

struct PanelChoosers : RecordingChoosers {
    int guideStep = 0;
    int GetGuideStepId() const override { return guideStep; }
    void SetHuoban() override { calls.push_back("SetHuoban"); }
};

// A piece that levels up to 5.
struct Piece : IMapEquipPiece {
    // Stands in for a worn item with a level and a name and no stats. Tests keep the pointer and
    // read the level back, which shows whether the panel raised that very piece.
    explicit Piece(int id, int lv) : id_(id), level_(lv) {}
    int ItemId() const override { return id_; }
    int GetLevel() const override { return level_; }
    bool IsMaxLevel() const override { return level_ >= 5; }
    std::shared_ptr<IMapEquipPiece> Copy() const override { return std::make_shared<Piece>(id_, level_); }
    // The setters return the piece itself so that calls can be chained; suit and properties are
    // not stored.
    IMapEquipPiece& SetSuitTpl(int) override { return *this; }
    IMapEquipPiece& SetPropsTpl(eEquipPos) override { return *this; }
    // Star level and level are one number here, so either setter changes what GetLevel returns.
    IMapEquipPiece& SetStarLevel(int l) override {
        level_ = l;
        return *this;
    }
    void SetLevel(int l) override { level_ = l; }
    int hp() const override { return 0; }
    int atk() const override { return 0; }
    int ap() const override { return 0; }
    int def() const override { return 0; }
    void SetInfo(int, int, int, int) override {}
    // Level 4 goes to 5 and returns true; at 5 nothing changes and the result is false, in line
    // with IsMaxLevel.
    bool UpgradeLevel() override {
        if (level_ >= 5) return false;
        ++level_;
        return true;
    }
    std::string GetName() const override { return "剑" + std::to_string(id_); }
    int id_, level_;
};

// Swaps the recording doubles for the richer ones above. The typed pointers prun and pch let a
// test set numbers before a panel opens and read the recorded calls afterwards.
class MapChooserTest : public MapEventPanelTest {
protected:
    void SetUp() override {
        MapEventPanelTest::SetUp();
        // The replacement is made twice: doubles serves the fixture's run() and choosers(), while
        // the hooks serve the panels. If only one were changed, a test would set up one object
        // while the panel read another.
        doubles->run = prun;
        doubles->choosers = pch;
        MapEventHooks().run = prun;
        MapEventHooks().choosers = pch;
    }
    // Looks at the top panel only. It gives null when nothing is open or when another kind of
    // panel lies above the chooser.
    BattleFindCardUICtr* Find() {
        return dynamic_cast<BattleFindCardUICtr*>(QUISingleton::Instance().GetCurTopPanel());
    }
    // A card option: the effect type says that the number in EffectIdOrPower is a card id.
    static MapEventSelectPtr Card(int id) {
        auto o = std::make_shared<MapEventSelectData>();
        o->SetEffectType(E::ConCard);
        o->EffectIdOrPower = id;
        return o;
    }
    // Compares whole lines, arguments included, and counts over everything recorded so far. A test
    // that repeats a step has to clear the calls or expect a running total.
    int Count(const std::string& line) const { return static_cast<int>(std::ranges::count(prun->calls, line)); }

    std::shared_ptr<PanelRun> prun = std::make_shared<PanelRun>();
    std::shared_ptr<PanelChoosers> pch = std::make_shared<PanelChoosers>();
};

// ---- card find ----

TEST_F(MapChooserTest, CardFindShowsAtMostFourRowsAndHandsBackTheTakenOption) {
    std::vector<MapEventSelectPtr> got;
    int calls = 0;
    std::vector<MapEventSelectPtr> options;
    for (int id : {11, 12, 13, 14, 15}) options.push_back(Card(id));
    // Of the two flags at the end, the first marks a card choice, which can pay gold or forbid
    // leaving, and the second lets the popup close itself once an option is taken.
    auto* p = BattleFindCardUICtr::RealShowTreasureInfo(
        7, options, [&](MapEventSelectPtr o) { got.push_back(o), ++calls; }, true, true);
    ASSERT_TRUE(p);
    ASSERT_EQ(p->arrayUICtr.size(), 4u);
    for (auto& row : p->arrayUICtr) EXPECT_TRUE(Shown(row.get()));
    // The row container moves with the number of shown rows: 17 for four of them, 320 for a single
    // one below.
    EXPECT_FLOAT_EQ(p->traAllItem->localPosition().x, 17.0f);
    ASSERT_TRUE(Click(p->arrayUICtr[1]->btnBottom.get()));
    ASSERT_EQ(calls, 1);
    // Compares pointers: the callback receives the very option that was passed in, so anything the
    // caller attached to it is still there.
    EXPECT_EQ(got[0], options[1]);
    EXPECT_EQ(Popups(), 0) << "a self-closing popup closes on a choice";

    // Opened again with one option, to check that rows left over from the wider offer are hidden.
    p = BattleFindCardUICtr::RealShowTreasureInfo(7, {Card(21)}, [&](MapEventSelectPtr o) { got.push_back(o); }, true, true);
    EXPECT_FLOAT_EQ(p->traAllItem->localPosition().x, 320.0f);
    EXPECT_TRUE(Shown(p->arrayUICtr[0].get()));
    EXPECT_FALSE(Shown(p->arrayUICtr[1].get()));
}

TEST_F(MapChooserTest, LeavingACardChoicePaysTwentyGoldOnEarlyChallengeFloorsOnly) {
    struct Case {
        bool challenge;
        int floor;
        bool wuxing;
        bool paid;
    };
    // Floors 1 and 2 of a challenge run pay, and floor 3 is the first that does not. The last two
    // cases each break one other condition: no challenge run, or a five-element option.
    for (const Case c : {Case{true, 1, false, true}, Case{true, 2, false, true}, Case{true, 3, false, false},
                         Case{false, 1, false, false}, Case{true, 1, true, false}}) {
        SCOPED_TRACE(std::to_string(c.floor) + (c.challenge ? " challenge" : "") + (c.wuxing ? " wuxing" : ""));
        prun->challenge = c.challenge;
        prun->floor = c.floor;
        // The count at the end of the loop covers the whole record, so the payment of an earlier
        // case has to be removed.
        prun->calls.clear();
        auto option = Card(11);
        // A filled extraPower is what turns the option into a five-element choice; the effect type
        // stays the same.
        if (c.wuxing) option->extraPower = {3};
        bool left = false;
        // Leaving also runs the callback, with a null option. Callers have to check for null
        // before they use it.
        auto* p = BattleFindCardUICtr::RealShowTreasureInfo(1, {option}, [&](MapEventSelectPtr o) { left = !o; }, true, true);
        ASSERT_TRUE(p);
        // The leave button carries either the gold text or the plain one, never both.
        EXPECT_EQ(Shown(p->textGold.get()), c.paid);
        EXPECT_EQ(Shown(p->textLeave.get()), !c.paid);
        if (c.paid) {
            EXPECT_EQ(p->textGold->text(), "+20");
        }
        ASSERT_TRUE(Click(p->btnLeave.get()));
        EXPECT_TRUE(left);
        EXPECT_EQ(Count("ChangePropertyWithAnim(Gold,20,Fly)"), c.paid ? 1 : 0);
    }
}

TEST_F(MapChooserTest, DreamlandSixKeepsItsCardsOutsideChallengeRuns) {
    prun->dreamId = 6;
    // Nothing is taken in this test, so no callback is passed. The popup is closed by hand, since
    // its leave button is hidden.
    auto* p = BattleFindCardUICtr::RealShowTreasureInfo(1, {Card(11)}, nullptr, true, true);
    EXPECT_FALSE(Shown(p->btnLeave.get()));
    p->CloseSelf();
    p = BattleFindCardUICtr::RealShowTreasureInfo(1, {Card(11)}, nullptr, false, true);
    EXPECT_TRUE(Shown(p->btnLeave.get())) << "other choices can always be left";
    p->CloseSelf();
    // Same dreamland and same arguments as the first popup; only the challenge flag differs, and
    // it brings the button back.
    prun->challenge = true;
    p = BattleFindCardUICtr::RealShowTreasureInfo(1, {Card(11)}, nullptr, true, true);
    EXPECT_TRUE(Shown(p->btnLeave.get()));
}

TEST_F(MapChooserTest, ASwapFlowKeepsThePopupOpenUntilItClosesIt) {
    int taken = 0;
    // With the last flag false, taking an option runs the callback but leaves the popup on the
    // stack, so the caller can show a next step in it and call Close itself.
    BattleFindCardUICtr::RealShowTreasureInfo(1, {Card(11), Card(12)}, [&](MapEventSelectPtr) { ++taken; }, true, false);
    auto* p = Find();
    ASSERT_TRUE(p);
    ASSERT_TRUE(Click(p->arrayUICtr[0]->btnBottom.get()));
    EXPECT_EQ(taken, 1);
    EXPECT_EQ(Popups(), 1);
    BattleFindCardUICtr::Close();
    EXPECT_EQ(Popups(), 0);
}

TEST_F(MapChooserTest, GuideReplacesAHighFindDuringItsFirstProgress) {
    // During progress 1 the ids passed in are dropped entirely and a fixed pair comes back; from
    // progress 2 on the same list passes through unchanged.
    pch->progress = 1;
    EXPECT_EQ(BattleFindCardUICtr::GuideDeal({1, 2, 3}), (std::vector<int>{323, 313}));
    pch->progress = 2;
    EXPECT_EQ(BattleFindCardUICtr::GuideDeal({1, 2, 3}), (std::vector<int>{1, 2, 3}));
}

TEST_F(MapChooserTest, AnEmptyEquipmentFindSaysSoAndOffersOnlyLeaving) {
    bool left = false;
    // The run holds no pieces, so the popup has nothing to list. It still opens, because the
    // callback has to be reached through the leave button, with a null piece.
    BattleFindCardUICtr::RealShowEquipInfo([&](std::shared_ptr<IMapEquipPiece> piece) { left = !piece; }, 5, 3,
                                           eEquipmentType::All);
    // The whole list is compared, so the message must appear exactly once.
    EXPECT_EQ(toasts, Lines{"装备已全部满级"});
    auto* p = Find();
    ASSERT_TRUE(p);
    for (auto& row : p->arrayUICtr) EXPECT_FALSE(Shown(row.get()));
    ASSERT_TRUE(Click(p->btnLeave.get()));
    EXPECT_TRUE(left);
}

// ---- five-element level choice ----

class WuXingTest : public MapChooserTest {
protected:
    void SetUp() override {
        MapChooserTest::SetUp();
        // One card with four rows for level 1 and one for level 2. Rows 1 and 2 carry 25, each in
        // a different effect column, so the filter is tested on both. A card with XiXue is left
        // with rows 3 and 4 at level 1.
        LoadTplKinds({{eTplType::CardInfo, R"([{"id": 101, "name": "剑", "type": 1, "quality": 1}])"},
                      {eTplType::Extra_Effetc, R"([
{"id": 1, "cardId": 101, "level": 1, "effect1": 25, "effect2": 0},
{"id": 2, "cardId": 101, "level": 1, "effect1": 0, "effect2": 25},
{"id": 3, "cardId": 101, "level": 1, "effect1": 2, "effect2": 0},
{"id": 4, "cardId": 101, "level": 1, "effect1": 3, "effect2": 0},
{"id": 5, "cardId": 101, "level": 2, "effect1": 3, "effect2": 0}])"}},
                     factory);
    }
    // Held by the fixture, so the factory behind the loaded rows lives through the whole test
    // body.
    std::unique_ptr<TplRowFactory> factory;
};

TEST_F(WuXingTest, OffersTwoRowsOfTheNextLevelFromTheCardsSeedWithoutExclusivePowers) {
    auto card = std::make_shared<CardModel>(101);
    // This power is what rules out rows 1 and 2 for the card; row 5 drops out because it belongs
    // to level 2.
    card->OpSpecialPower(eCardSpecialPower::XiXue);
    std::vector<std::vector<int>> offers;
    // The same card is offered twice without taking anything. The popup is closed in between, so
    // the second round really draws again.
    for (int round = 0; round < 2; ++round) {
        BattleFindCardUICtr::WuXingShowCard(card, nullptr);
        auto* p = Find();
        ASSERT_TRUE(p);
        std::vector<int> rows;
        for (auto& row : p->arrayUICtr)
            if (Shown(row.get())) {
                // Each option carries a single id, that of the row it would add to the card.
                ASSERT_EQ(row->data->extraPower.size(), 1u);
                rows.push_back(row->data->extraPower[0]);
                EXPECT_EQ(row->data->BtnDesc, "选择");
            }
        offers.push_back(rows);
        p->CloseSelf();
    }
    ASSERT_EQ(offers[0].size(), 2u);
    EXPECT_EQ(offers[0], offers[1]) << "the card's seed fixes the offer";
    // Exactly two rows are eligible and two are shown, so the seed can only decide their order.
    for (int id : offers[0]) EXPECT_TRUE(id == 3 || id == 4) << id;
}

TEST_F(WuXingTest, TakingARowMakesANewCardAndNoRowLeftSaysFullLevel) {
    auto card = std::make_shared<CardModel>(101);
    std::shared_ptr<CardModel> oldOne, newOne;
    // The callback gets the card that was passed in and the one made from the choice. When nothing
    // is left to offer, the second is null.
    BattleFindCardUICtr::WuXingShowCard(card, [&](std::shared_ptr<CardModel> a, std::shared_ptr<CardModel> b) {
        oldOne = a, newOne = b;
    });
    auto* p = Find();
    ASSERT_TRUE(p);
    // A five-element choice never pays gold on leaving, whatever the floor.
    EXPECT_FALSE(p->GiveCardGetGold());
    // Read before the click, because the choice closes the popup.
    const int row = p->arrayUICtr[0]->data->extraPower.back();
    ASSERT_TRUE(Click(p->arrayUICtr[0]->btnBottom.get()));
    ASSERT_TRUE(newOne);
    EXPECT_EQ(oldOne, card);
    EXPECT_EQ(newOne->GetWuXing(), std::vector<int>{row});

    // Adds the level 1 row and the level 2 row to the old card, so the next choice would be for
    // level 3.
    card->OpWuXingPower(1);
    card->OpWuXingPower(5);  // level 3 has no rows
    newOne.reset();
    bool called = false;
    BattleFindCardUICtr::WuXingShowCard(card, [&](std::shared_ptr<CardModel> a, std::shared_ptr<CardModel> b) {
        called = a == card && !b;
    });
    // With no rows the callback runs at once with the same card and null, a toast explains it and
    // no popup stays open. A caller that waits for the callback is therefore not left hanging.
    EXPECT_TRUE(called);
    EXPECT_EQ(toasts.back(), "已经满级");
    EXPECT_EQ(Popups(), 0);
}

// ---- equipment choice ----

TEST_F(MapChooserTest, EquipmentChoiceUpgradesAPieceOrHandsItOver) {
    auto top = std::make_shared<Piece>(11, 5);
    auto four = std::make_shared<Piece>(12, 4);
    // Only a piece at the top level, so upgrade mode has nothing to offer: it shows a toast, opens
    // no popup and does not run the callback.
    prun->allEquip = {top};
    std::vector<std::string> texts;
    std::vector<std::shared_ptr<IMapEquipPiece>> chosen;
    auto done = [&](std::shared_ptr<IMapEquipPiece> p, const std::string& t) {
        chosen.push_back(std::move(p));
        texts.push_back(t);
    };
    SelectEquipUICtr::UpgeadeEquip(true, done);
    EXPECT_EQ(toasts.back(), "没有可以升级的装备");
    EXPECT_EQ(Popups(), 0);
    EXPECT_TRUE(texts.empty());

    // Passing false selects pick mode, where the level does not matter because the piece is only
    // handed over.
    auto* pick = SelectEquipUICtr::UpgeadeEquip(false, done);
    ASSERT_TRUE(pick);
    EXPECT_EQ(pick->pieces.size(), 1u) << "pick mode lists pieces at the top level too";
    pick->ShowUpgrade(0);
    // There is no upgrade to describe in pick mode, so the text is a single space, not an empty
    // string.
    EXPECT_EQ(texts, Lines{" "});
    EXPECT_EQ(chosen, std::vector<std::shared_ptr<IMapEquipPiece>>{top}) << "pick mode hands over the piece";

    prun->allEquip = {top, four};
    auto* up = SelectEquipUICtr::UpgeadeEquip(true, done);
    ASSERT_TRUE(up);
    // Two pieces are worn but only the level 4 one is listed. Cells follow the filtered list, so
    // cell 0 is piece 12 although it comes second in the run.
    ASSERT_EQ(up->pieces.size(), 1u);
    EXPECT_EQ(up->Cell(0)->GetComponentInChildren<Engine::Text>(true)->text(), "4");
    ASSERT_TRUE(Click(up->Cell(0)->GetComponent<Engine::Button>()));
    // The worn piece itself was raised from 4 to 5, not a copy of it.
    EXPECT_EQ(four->GetLevel(), 5);
    EXPECT_EQ(texts.back(), QTool::ChangeStrColor("剑12", "#59E800FF") + " 等级+1");
    EXPECT_EQ(chosen.back(), four);
    // The count covers the whole test, so it also shows that handing over a piece in pick mode did
    // not refresh the user info.
    EXPECT_EQ(Count("UpdateUserInfo"), 1);
    // Both pieces now stand at 5, so upgrade mode is back to having nothing to offer.
    SelectEquipUICtr::UpgeadeEquip(true, done);
    EXPECT_EQ(toasts.back(), "没有可以升级的装备") << "the raised piece is no longer offered";
}

// ---- level-up rewards ----

class UpgradeTest : public MapChooserTest {
protected:
    UpgradeUICtr* OpenUpgrade() {
        auto* p = dynamic_cast<UpgradeUICtr*>(
            QUISingleton::Instance().OpenPopupNormal(eABType::DreamPrefab, UpgradeUICtr::kPanelName));
        // Lets the opening sequence run, so that the texts and reward rows are filled in before a
        // test reads them.
        AdvanceSeconds(1.5f);
        return p;
    }
    std::vector<E> Offered(UpgradeUICtr& p) {
        std::vector<E> out;
        // Hidden rows may exist beside the shown ones, so only active rows with data count as an
        // offer.
        for (auto& row : p.listUICtr)
            if (row && row->gameObject()->activeSelf() && row->data) out.push_back(row->data->EffectType);
        return out;
    }
};

TEST_F(UpgradeTest, LevelsUpHealsAndRaisesMaxHpBeforeTheRewards) {
    prun->maxHp = 95;
    prun->startHp = 60;
    prun->curHp = 50;
    auto* p = OpenUpgrade();
    ASSERT_TRUE(p);
    // The level is raised before anything else, so the rewards are drawn for the new level.
    EXPECT_EQ(prun->calls[0], "UpgradeLevel");
    // The heal is a tenth of the max HP, rounded up: 95 gives 9.5, shown as 10. The max HP grows
    // by 6, which fits a tenth of the starting HP of 60.
    EXPECT_EQ(p->texCurHp->text(), "+10");
    EXPECT_EQ(p->texMaxHp->text(), "+6");
    // The heal goes out as a negative number, because ChangeCurHp takes the amount to lose.
    EXPECT_EQ(Count("ChangeCurHp(-10)"), 1);
    EXPECT_EQ(Count("ChangePropertyWithAnim(Hp,6,Fly)"), 1);
    // The floor seed was asked for with n = 2, matching the level that has just gone from 1 to 2.
    EXPECT_EQ(p->seed, (1000 + 2) * 3);
    const auto two = Offered(*p);
    EXPECT_EQ(two.size(), 2u);
    EXPECT_NE(two[0], two[1]);
    EXPECT_FLOAT_EQ(p->listUICtr[0]->transform()->localScale().x, 0.6f);
}

TEST_F(UpgradeTest, KaiTianRaisesTheShareAndTheTalentAddsAThirdReward) {
    prun->maxHp = 100;
    prun->startHp = 100;
    prun->kaiTian = 0.5f;
    // The bonus of 1 adds one reward to the usual two.
    pch->caveBonus = 1;
    auto* p = OpenUpgrade();
    ASSERT_TRUE(p);
    // (0.5 + 1) x 0.1 is a hair above 0.15 in single precision: ceil gives 16 on 100.
    EXPECT_EQ(p->texCurHp->text(), "+16");
    EXPECT_EQ(Offered(*p).size(), 3u);
}

TEST_F(UpgradeTest, RewardListsByRunKindAndTheUpgradeRuleOverManySeeds) {
    auto* p = OpenUpgrade();
    ASSERT_TRUE(p);
    for (bool challenge : {false, true}) {
        p->UseList(challenge);
        std::set<E> seen;
        for (bool upgradable : {true, false}) {
            prun->cardToUpgrade = upgradable;
            // Cleared for each pass, so the second pass proves on its own that the card upgrade is
            // gone. The checks after this loop therefore see only what was drawn with every card
            // upgraded.
            seen.clear();
            // One draw says little about which kinds a list holds. Over 300 seeds with three draws
            // each, every kind in the list is expected to turn up, and one that must not appear
            // has many chances to show itself.
            for (std::int64_t s = 1; s <= 300; ++s) {
                // The panel draws from its own generator, so replacing it is enough to replay
                // another seed without opening the panel again.
                p->random.emplace(QTool::GetRandom(s));
                const auto drawn = p->GetPoweIndex(3);
                ASSERT_EQ(drawn.size(), 3u);
                for (int i : drawn) seen.insert(p->listInfo[static_cast<size_t>(i)]->EffectType);
            }
            EXPECT_EQ(seen.count(E::UpgradeCardInfo), upgradable ? 1u : 0u) << (upgradable ? "a card to upgrade" : "every card upgraded");
        }
        if (challenge) {
            for (E never : {E::AddGold, E::DisCardInfo, E::OpFoodPower}) EXPECT_FALSE(seen.count(never));
            EXPECT_TRUE(seen.count(E::MaxHp));
            EXPECT_TRUE(seen.count(E::UpgradeEquip));
        } else {
            EXPECT_FALSE(seen.count(E::UpgradeEquip));
        }
    }
    p->UseList(false);
    p->random.emplace(QTool::GetRandom(99));
    const auto first = p->GetPoweIndex(2);
    // Drawing moves the generator on, so it has to be set to the seed again before the second draw
    // can match.
    p->random.emplace(QTool::GetRandom(99));
    EXPECT_EQ(p->GetPoweIndex(2), first) << "the same seed offers the same rewards";
}

TEST_F(UpgradeTest, TakingARewardAppliesItSavesAndCloses) {
    auto* p = OpenUpgrade();
    ASSERT_TRUE(p);
    // A reward made by hand instead of a drawn one, so the amount does not depend on the seed.
    auto gold = std::make_shared<MapEventSelectData>();
    gold->SetEffectType(E::AddGold);
    gold->EffectIdOrPower = 40;
    p->SureInfo(gold);
    EXPECT_EQ(Count("ChangePropertyWithAnim(Gold,40,Fly)"), 1);
    // Taking a reward saves the run and sends the save, once.
    EXPECT_EQ(Count("Save(send)"), 1);
    EXPECT_EQ(Popups(), 0);
}

// ---- treasure box ----

class TreasureBoxTest : public MapChooserTest {
protected:
    std::shared_ptr<MapItemData> BoxNode(std::int64_t seed, bool weapon = false) {
        auto tpl = Tpl(1);
        tpl->type = eMapEventType::TreasureBox;
        auto node = Node(tpl, eMapEventType::TreasureBox);
        // The node always stands at the same position, so the floor seed is what makes one box
        // differ from another.
        MapHooks().CurrentFloorSeed = [seed] { return seed; };
        if (weapon) node->useWeaponGen = true;
        return node;
    }
    // Shows the panel and opens the box at once, which puts the card chooser on top. Tests close
    // that chooser before they close the box panel.
    MapEventTreasureBoxUICtr* OpenBox(std::shared_ptr<MapItemData> node) {
        auto* p = Open<MapEventTreasureBoxUICtr>(QUIName_Dream::MapEventTreasureBoxUICtr, node);
        if (p) p->OpenBox();
        return p;
    }
    // Keeps the order of the offer, so comparing two results also compares the order.
    static std::vector<E> Kinds(const MapEventTreasureBoxUICtr& p) {
        std::vector<E> out;
        for (const auto& o : p.listNow) out.push_back(o->EffectType);
        return out;
    }
};

TEST_F(TreasureBoxTest, AnOrdinaryBoxOffersTwoKindsFixedByTheNodeSeed) {
    const std::set<E> allowed{E::AddEquip, E::AddGold, E::OpFoodPower, E::CurHp, E::ConCard};
    for (std::int64_t s = 1; s <= 60; ++s) {
        SCOPED_TRACE(s);
        auto node = BoxNode(s);
        auto* p = OpenBox(node);
        ASSERT_TRUE(p);
        const auto kinds = Kinds(*p);
        // Duplicates fall together in the set, so equal sizes mean that no kind is offered twice.
        std::set<int> distinct;
        for (E k : kinds) {
            EXPECT_TRUE(allowed.count(k));
            distinct.insert(static_cast<int>(k));
        }
        // An equipment kind with nothing to draw places nothing.
        EXPECT_LE(kinds.size(), 2u);
        EXPECT_EQ(distinct.size(), kinds.size());
        for (const auto& o : p->listNow) {
            if (o->EffectType == E::AddGold) {
                EXPECT_TRUE(o->EffectIdOrPower >= 20 && o->EffectIdOrPower <= 40);
            }
            if (o->EffectType == E::OpFoodPower) {
                EXPECT_TRUE(o->EffectIdOrPower >= 2 && o->EffectIdOrPower <= 4);
            }
        }
        // The comma operator runs from left to right: show the same node again, open the box, then
        // read the offer. The outcome must not depend on how often the box was opened.
        const auto again = (p->UpdateInfo(node), p->OpenBox(), Kinds(*p));
        EXPECT_EQ(again, kinds);
        BattleFindCardUICtr::Close();
        p->CloseSelf();
    }
}

TEST_F(TreasureBoxTest, WeaponBoxRunesAddACardAfterTheDrawnOnesAndTrades) {
    prun->haveYuXiao = true;
    // Rune 45 puts one more card at the end of the offer; the drawn options keep their places in
    // front of it.
    prun->yuXiaoRunes = {{45, 1.0f}};
    auto* p = OpenBox(BoxNode(3, true));
    ASSERT_TRUE(p);
    ASSERT_FALSE(p->listNow.empty());
    EXPECT_EQ(p->listNow.back()->EffectType, E::ConCard);
    BattleFindCardUICtr::Close();
    p->CloseSelf();

    // The first value loses its fraction, 5.9 becoming 5, and the second comes from
    // GetWeaponRuneValue2 as 7. The trade below is therefore 5 max HP for 7 attack.
    prun->yuXiaoRunes = {{48, 5.9f}};
    bool traded = false;
    // The trade is one of the drawn kinds, so seeds are tried until one brings it up; the check
    // after the loop fails if none of the 80 does.
    for (std::int64_t s = 1; s <= 80 && !traded; ++s) {
        p = OpenBox(BoxNode(s, true));
        for (const auto& o : p->listNow)
            if (o->EffectType == E::TypeTanLang) {
                traded = true;
                EXPECT_EQ(o->RuneValue, (std::vector<int>{5, 7}));
                // Every row of the chooser, the trade's too, says what it gives.
                auto* chooser = Find();
                ASSERT_TRUE(chooser);
                for (const auto& row : chooser->arrayUICtr) {
                    if (row && row->gameObject()->activeSelf() && row->data) {
                        EXPECT_FALSE(row->texDesc->text().empty()) << static_cast<int>(row->data->EffectType);
                    }
                }
                // The HP must be greater than the cost: 5 against 5 is refused with a toast and
                // the chooser returns, while 6 against 5 goes through below.
                prun->curHp = 5;  // cost equal to current HP: refused, chooser again
                p->SelectInfoClick(o);
                EXPECT_EQ(toasts.back(), "无法选择该事件，请重新选择");
                EXPECT_TRUE(Find());
                prun->curHp = 6;
                // A rune counted over all weapons adds defence on top of the trade; only its whole
                // part counts, so 2.5 gives 2.
                prun->runes = {{71, 2.5f}};
                p->SelectInfoClick(o);
                EXPECT_EQ(Count("ChangePropertyWithAnim(Hp,-5,None)"), 1);
                EXPECT_EQ(Count("ChangePropertyWithAnim(Atk,7,None)"), 1);
                EXPECT_EQ(Count("ChangePropertyWithAnim(Def,2,Rise)"), 1);
                EXPECT_EQ(toasts.back(), "减少队伍5血量上限,增加7攻击");
                break;
            }
        BattleFindCardUICtr::Close();
        if (p) p->CloseSelf();
    }
    EXPECT_TRUE(traded) << "some seed draws the trade kind";
}

TEST_F(TreasureBoxTest, WalkingPastOrLeavingTheChooserFinishes) {
    auto node = BoxNode(9);
    // Opened without OpenBox, so the panel still shows its first question: open the box or walk
    // past.
    auto* p = Open<MapEventTreasureBoxUICtr>(QUIName_Dream::MapEventTreasureBoxUICtr, node);
    ASSERT_TRUE(p);
    ASSERT_EQ(p->selectDataList.size(), 2u);
    EXPECT_EQ(p->selectDataList[0]->EffectType, E::kaibaoxiang);
    EXPECT_EQ(p->selectDataList[1]->EffectType, E::Raoguoqu);
    // Null is what the chooser hands back when it is left. The event has to finish then too, or
    // the node would stay open.
    p->SelectInfoClick(nullptr);
    EXPECT_EQ(node->EventData->FinshCount, 1);
    auto heal = std::make_shared<MapEventSelectData>();
    heal->SetEffectType(E::CurHp);
    heal->EffectIdOrPower = 10;
    // The rune's bonus is cut to 0, and no property change of 0 may be sent. The heal itself still
    // finishes the event a second time.
    prun->runes = {{72, 0.9f}};  // a whole part of 0 gives nothing
    p->SelectInfoClick(heal);
    EXPECT_EQ(node->EventData->FinshCount, 2);
    EXPECT_EQ(Count("ChangePropertyWithAnim(Hp,0,Rise)"), 0);
}

// ---- dreamland special ----

class SpecialTest : public MapChooserTest {
protected:
    DreamSpecialUICtr* OpenSpecial(int dream) {
        prun->dreamId = dream;
        prun->nodes.clear();  // every test node stands at one position
        // The node is a bonfire for every dreamland, because the panel takes its type from the
        // run's dreamland id. The member keeps the latest node, so tests can read its finish
        // count.
        node = Node(Tpl(5), eMapEventType::Bonfire);
        return Open<DreamSpecialUICtr>(QUIName_Dream::DreamSpecialUICtr, node);
    }
    std::shared_ptr<MapItemData> node;
};

TEST_F(SpecialTest, NeedCountFollowsTheFloor) {
    prun->floor = 3;
    EXPECT_EQ(DreamSpecialUICtr::GetNeedCount(), 18);
    // The plain interface can be created because its methods have defaults. It shows what the
    // count is when no real run answers.
    MapEventHooks().run = std::make_shared<IMapEventRun>();
    EXPECT_EQ(DreamSpecialUICtr::GetNeedCount(), 12);
}

TEST_F(SpecialTest, EachDreamlandShowsItsOwnOptions) {
    for (int dream = 0; dream <= 12; ++dream) {
        auto* p = OpenSpecial(dream);
        ASSERT_TRUE(p);
        const eMapEventType type = DreamSpecialUICtr::GetSpecialEvent(dream);
        EXPECT_EQ(p->type, type);
        // The comparison relies on the enum order: the kinds from IceHouse to Shoucangjia must
        // stay next to each other. They offer their action plus walking past, the bonfire offers
        // only its action, and a dreamland without a special event offers nothing.
        const size_t want = type == eMapEventType::Bonfire ? 1 : (type >= eMapEventType::IceHouse && type <= eMapEventType::Shoucangjia) ? 2 : 0;
        EXPECT_EQ(p->selectDataList.size(), want) << dream;
        if (want == 2) {
            EXPECT_EQ(p->selectDataList[1]->EffectType, E::Raoguoqu);
        }
        EXPECT_FLOAT_EQ(p->traAllItem->localPosition().x, 0.0f);
        p->CloseSelf();
    }
}

TEST_F(SpecialTest, TheBonfireLightsCoversTheScreenAndFinishesOnce) {
    // The rest of the test needs a bonfire, so a changed dreamland table stops it here with a
    // clear message.
    ASSERT_EQ(DreamSpecialUICtr::GetSpecialEvent(4), eMapEventType::Bonfire);
    auto* p = OpenSpecial(4);
    ASSERT_TRUE(p);
    ASSERT_EQ(p->selectDataList.size(), 1u);
    EXPECT_EQ(p->selectDataList[0]->EffectType, E::dianran);
    p->SelectClick(p->selectDataList[0]);
    // The run is told at once, while finishing waits for the cover animation; the two checks below
    // hold this order.
    EXPECT_EQ(Count("OpBonfire(true)"), 1);
    EXPECT_EQ(node->EventData->FinshCount, 0) << "the event ends once the screen is covered";
    AdvanceSeconds(3.0f);
    EXPECT_EQ(node->EventData->FinshCount, 1);
    // Waits as long again, to catch a timer or animation callback that would finish the event a
    // second time.
    AdvanceSeconds(3.0f);
    EXPECT_EQ(node->EventData->FinshCount, 1) << "and only once";
}

TEST_F(SpecialTest, ActionsChangeTheRunAndFinish) {
    // Finds the first dreamland from 0 to 30 with the given event, so the test does not fix the
    // ids. Without a match the result is -1 and that block is skipped.
    auto find = [](eMapEventType t) {
        for (int d = 0; d <= 30; ++d)
            if (DreamSpecialUICtr::GetSpecialEvent(d) == t) return d;
        return -1;
    };
    const int water = find(eMapEventType::WaterHouse), lotus = find(eMapEventType::Binghuolian),
              ice = find(eMapEventType::IceHouse), collector = find(eMapEventType::Shoucangjia);
    if (water >= 0) {
        // The edge case: with no food the change is 0, yet the call is still made and the event
        // still ends.
        prun->foodNow = 0;
        auto* p = OpenSpecial(water);
        p->SelectClick(p->selectDataList[0]);
        EXPECT_EQ(Count("ChangeProperty(Food,0)"), 1);
        EXPECT_EQ(node->EventData->FinshCount, 1) << "no food still finishes";
    }
    if (lotus >= 0) {
        auto* p = OpenSpecial(lotus);
        p->SelectClick(p->selectDataList[0]);
        EXPECT_EQ(toasts.back(), "捡起成功");
        EXPECT_EQ(Count("OpExtraBuff(1)"), 1);
    }
    if (ice >= 0) {
        auto* p = OpenSpecial(ice);
        p->SelectClick(p->selectDataList[0]);
        EXPECT_EQ(Count("OpFoodCutNum(1)"), 1);
        ASSERT_FALSE(pch->calls.empty());
        EXPECT_NE(pch->calls.back().find("high"), std::string::npos) << pch->calls.back();
    }
    if (collector >= 0) {
        auto* p = OpenSpecial(collector);
        p->SelectClick(p->selectDataList[0]);
        // With too few cards the action has no effect but still uses up the event, just like
        // walking past.
        EXPECT_EQ(toasts.back(), "卡牌数量不足，无法生效");
        EXPECT_EQ(node->EventData->FinshCount, 1);
        // Only the number of cards counts at this point, so null entries are enough to pass the
        // check.
        for (int i = 0; i < 20; ++i) prun->cards.push_back(nullptr);
        // The first panel's event has already finished, so a new node and panel are opened.
        p = OpenSpecial(collector);
        p->SelectClick(p->selectDataList[0]);
        auto* chooser = Find();
        ASSERT_TRUE(chooser);
        // The third row is always checked because it is the one with a fixed kind and amount, a
        // heal of 20.
        EXPECT_EQ(chooser->arrayUICtr[2]->data->EffectType, E::CurHp);
        EXPECT_EQ(chooser->arrayUICtr[2]->data->EffectIdOrPower, 20);
        // Each offer says what it gives.
        for (const auto& row : chooser->arrayUICtr) {
            if (row && row->gameObject()->activeSelf() && row->data) {
                EXPECT_FALSE(row->texDesc->text().empty()) << static_cast<int>(row->data->EffectType);
            }
        }
    }
    // If none of the four events were found the sum would be -4, so the test cannot pass by
    // skipping every block.
    EXPECT_GE(water + lotus + ice + collector, 0) << "the dreamland table names some special events";
}

// ---- companion talk ----

TEST_F(MapChooserTest, CompanionTalkAnswersOrLetsTheTutorialLead) {
    // The tutorial step is set for both talks below, so the difference between them comes from the
    // node and not from the step.
    pch->guideStep = 25;
    auto hero = Node(Tpl(667), eMapEventType::HeroTalk);
    auto* p = Open<MapGuideHuoBanUICtr>(QUIName_Dream::MapGuideHuoBanUICtr, hero);
    ASSERT_TRUE(p);
    EXPECT_TRUE(p->goImg->activeSelf()) << "a hero talk never hides its text";
    EXPECT_EQ(p->texOneDesc->text(), "欣然同行");
    p->CloseSelf();

    // The companion node takes the same position as the hero node, so the old one has to leave the
    // run first.
    prun->nodes.clear();
    auto talk = Node(Tpl(666), eMapEventType::HuoBanTalk);
    p = Open<MapGuideHuoBanUICtr>(QUIName_Dream::MapGuideHuoBanUICtr, talk);
    ASSERT_TRUE(p);
    // While the tutorial leads, the panel hides its picture and info and waits for the guide's end
    // event in place of a button.
    EXPECT_FALSE(p->goImg->activeSelf());
    EXPECT_FALSE(p->GetGoInfo()->activeSelf());
    // The payload is a std::any that must hold exactly a vector of int. Its second number has to
    // equal the current guide step: 24 is ignored, 25 ends the talk.
    QEventSingleton::Instance().RunEvent(QEventName::GuideEnd, std::any(std::vector<int>{39, 24}));
    EXPECT_EQ(Count("FinishHuoBan"), 0);
    QEventSingleton::Instance().RunEvent(QEventName::GuideEnd, std::any(std::vector<int>{39, 25}));
    EXPECT_EQ(Count("FinishHuoBan"), 1);
    EXPECT_EQ(talk->EventData->FinshCount, 1);
    EXPECT_EQ(std::ranges::count(pch->calls, "SetHuoban"), 1);

    // Without a node there is no event to finish, but the button still tells the run and the
    // choosers, so both counts go from 1 to 2.
    auto* bare = Open<MapGuideHuoBanUICtr>(QUIName_Dream::MapGuideHuoBanUICtr, nullptr);
    ASSERT_TRUE(bare);
    bare->BtnOneClick();
    EXPECT_EQ(Count("FinishHuoBan"), 2);
    EXPECT_EQ(std::ranges::count(pch->calls, "SetHuoban"), 2);
}

}  // namespace
}  // namespace Velmora::Test
