// The battle panel's widgets: enemy intents and their explanation rows, the strips of cards in play, the
// buff strips and popup, the round slide and the shuffle, and the floating combat text.
#include "BattleScreenKit.h"

#include "battle/BattleOtherCards.h"
#include "battle/BattleZhenFaCtr.h"
#include "battle/buffs/BuffModel.h"
#include "cards/CardLoadMng.h"
#include "cards/CardModel.h"
#include "display/BattleFlowAnims.h"
#include "display/BuffStrips.h"
#include "display/EnemyIntents.h"
#include "display/TopCardStrips.h"
#include "player/JsonCardModel.h"
#include "player/PlayerRecords.h"
#include "run/DreamMapMng.h"
#include "run/DreamlandUICtr.h"
#include "run/RunFigures.h"
#include "templates/TplMap.h"
#include "templates/TplBuff.h"
#include "templates/TplCard.h"
#include "templates/TplTool.h"

namespace Velmora::Test {
namespace {

// Base for the panel tests. It has no SetUp of its own: each test calls Battle() when it is ready,
// which lets a test place objects or set hooks before the fight begins, as the round slide test
// does.
class BattleWidgetsTest : public BattleScreenFixture {
protected:
    // Starts a fight against the given number of enemies and returns its panel once the state is
    // LeftCtr. Enemy(i) and Player() are used after this call, so even tests that ignore the
    // returned panel still make it.
    MapBattlingUICtr* Battle(int enemies = 1) {
        BattleSetup setup;
        setup.enemies = enemies;
        MapBattlingUICtr* panel = Start(setup);
        // The player's first round, with the battle's own first slide over.
        StepUntil([] { return DreamBattleMng::Instance().IsGameState(eBattleState::LeftCtr); });
        // Position and counter checks later in a test compare against a resting panel, so this
        // wait has to outlast the opening slide.
        Run(0.6f);
        return panel;
    }
};

// ---- intents ----

TEST_F(BattleWidgetsTest, IntentRowsGroupByKindAndChargingInOrderOfFirstAppearance) {
    // An entry is {kind, number, charging}. The charging flag adds 1000 to the kind, so {1, 20, 1}
    // opens a group 1001 of its own. The last entry {1, 30, 0} falls into the first group, whose
    // number stays at 12: the first entry's number is kept, neither replaced by 30 nor summed to
    // 42.
    const std::vector<IntentEntry> hand = {{1, 12, 0}, {3, 0, 0}, {1, 20, 1}, {1, 30, 0}};
    const auto rows = AITopAttackInfoUICtr::GroupRows(hand);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], (std::pair<int, int>{1, 12}));
    EXPECT_EQ(rows[1], (std::pair<int, int>{3, 0}));
    EXPECT_EQ(rows[2], (std::pair<int, int>{1001, 20}));

    MapBattlingUICtr* panel = Battle();
    BattleActorCtr* enemy = Enemy(0);
    Engine::GameObject* go = Engine::Instantiate(load->LoadGo(eABType::DreamPrefab, "AttackInfoShow"), panel->transform());
    auto* row = go->GetComponent<AttackInfoShow>();
    row->Init();
    // Kind 1001 is kind 1 while charging: the row shows the damage sentence, the interrupt note,
    // the number and the storage mark together.
    row->ShowInfo(1001, 20, enemy);
    EXPECT_TRUE(row->imgStorage->gameObject()->activeSelf());
    EXPECT_TRUE(row->texNum->gameObject()->activeSelf());
    EXPECT_NE(row->texInfo->text().find("敌人将对你造成伤害"), std::string::npos);
    EXPECT_NE(row->texInfo->text().find("蓄力【受伤后打断】"), std::string::npos);
    // The same row is reused on purpose. ShowInfo has to switch off the mark and the number that
    // the call before it turned on.
    row->ShowInfo(3, 0, enemy);
    EXPECT_FALSE(row->imgStorage->gameObject()->activeSelf());
    EXPECT_FALSE(row->texNum->gameObject()->activeSelf());
    EXPECT_EQ(row->texInfo->text(), "敌人将恢复气血");
    // A kind without a text leaves an empty line, and its number stays hidden even though 5 was
    // passed.
    row->ShowInfo(12, 5, enemy);
    EXPECT_EQ(row->texInfo->text(), "");
    EXPECT_FALSE(row->texNum->gameObject()->activeSelf());
}

TEST_F(BattleWidgetsTest, IntentKindsHaveTheirTextsAndIcons) {
    MapBattlingUICtr* panel = Battle();
    (void)panel;
    BattleActorCtr* enemy = Enemy(0);
    // The shield's text and icon are read from the enemy's model, so the type is set before they
    // are asked for. Kind 2 takes it as an icon suffix, giving npcActionState2_1, while kind 6
    // gets no suffix although the type is still 1.
    enemy->Model()->ExtraHpType = static_cast<eExtraHpType>(1);
    EXPECT_EQ(AITopAttackInfoUICtr::KindText(2, enemy), "敌人将获得炎之盾");
    EXPECT_EQ(AITopAttackInfoUICtr::IconName(2, enemy), "npcActionState2_1");
    EXPECT_EQ(AITopAttackInfoUICtr::IconName(6, enemy), "npcActionState6");
    EXPECT_NE(AITopAttackInfoUICtr::KindText(9, enemy).find("敌人将施放炎气"), std::string::npos);
    EXPECT_EQ(AITopAttackInfoUICtr::KindText(8, enemy), "敌人的行为未知");
    // A card without damage, heal, armour, buff, countdown or effect 30 is an unknown action.
    JsonCardModel plain(0, 1, 0);
    EXPECT_EQ(AITopAttackInfoUICtr::EntryOf(plain, enemy)[0], 8);
}

TEST_F(BattleWidgetsTest, HandCardsBecomeIntentsByTheFirstRuleThatHolds) {
    Battle();
    BattleActorCtr* enemy = Enemy(0);
    struct Case {
        int id;
        int kind;
        int number;
        const char* what;
    };
    // The driver's fixture cards: claw deals 5, bite 8, hide gives 4 armour, breath only draws.
    for (const Case c : {Case{5101, 1, 5, "damage"}, Case{5103, 1, 8, "more damage"}, Case{5102, 2, 0, "armour"},
                         Case{104, 8, 0, "a draw only"}}) {
        // Checked before use because EntryOf takes a reference. The message names the case, as the
        // loop would otherwise not tell which card failed.
        auto card = CardLoadMng::Instance().SpawnCard(c.id);
        ASSERT_NE(card, nullptr) << c.what;
        const IntentEntry e = AITopAttackInfoUICtr::EntryOf(*card, enemy);
        EXPECT_EQ(e[0], c.kind) << c.what;
        // Damage is told with its amount, armour is not: the hide card gives 4 armour but its
        // entry carries 0.
        EXPECT_EQ(e[1], c.number) << c.what;
        EXPECT_EQ(e[2], 0) << c.what;
    }
}

TEST_F(BattleWidgetsTest, TheIntentStripShowsTheHandAndRisesARowPerThreeEntries) {
    MapBattlingUICtr* panel = Battle();
    BattleActorCtr* enemy = Enemy(0);
    AITopAttackInfoUICtr* strip = panel->IntentOf(*enemy);
    ASSERT_NE(strip, nullptr);
    auto& hand = enemy->GetListHand();
    const auto entries = AITopAttackInfoUICtr::GetListAtk(enemy);
    size_t real = 0;
    // Counts what GetListAtk is expected to keep: slots that hold a card whose template id is
    // above 0. The condition binds as (c && c->Tid > 0) ? 1 : 0, so an empty slot is not
    // dereferenced.
    for (const auto& c : hand) real += c && c->Tid > 0 ? 1 : 0;
    EXPECT_EQ(entries.size(), real);
    // A card with template id 0 adds no entry.
    hand.push_back(std::make_shared<JsonCardModel>(0, 1, 0));
    EXPECT_EQ(AITopAttackInfoUICtr::GetListAtk(enemy).size(), real);
    // The hand is held by reference, so the extra card went into the enemy's real hand and is
    // taken out again before the strip is tested further.
    hand.pop_back();

    const Engine::Vector3 base = strip->oldPos;
    // Seven entries at three per row need three rows. The strip rises for the rows past the first,
    // 100 for two of them, which is 50 a row.
    strip->SetHeight(7);
    EXPECT_EQ(strip->GetActionHeight(), 3);
    EXPECT_NEAR(strip->transform()->localPosition().y, base.y + 100.0f, 1e-4f);
    // The height is worked out from oldPos and not added to the present position, so going from
    // three rows back to one lands exactly on the base.
    strip->SetHeight(1);
    EXPECT_NEAR(strip->transform()->localPosition().y, base.y, 1e-4f);
    // With no entries the strip still counts as one row, so the rise cannot turn negative.
    strip->SetHeight(0);
    EXPECT_EQ(strip->GetActionHeight(), 1);
}

// ---- strips of cards in play ----

struct Record : IOtherCard {
    // Both fields are plain values so a test can set the count directly; the template id stays 0
    // in these tests.
    int tid = 0, num = 0;
    int GetTId() const override { return tid; }
    int GetNum() const override { return num; }
};

TEST_F(BattleWidgetsTest, TheCardStripKeepsItsCellsAndAimsNewCardsAtItsFirstCell) {
    MapBattlingUICtr* panel = Battle();
    TopCardInfoUICtr* strip = panel->rightTopCardInfo.get();
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->GetShowCount(), 0);
    const Engine::Vector3 first = strip->GetNextPos();  // an empty strip makes one hidden cell
    // A position can be given only if a cell exists, so GetNextPos makes one. It stays hidden, and
    // the shown count therefore remains 0.
    EXPECT_EQ(strip->listCardBuff.size(), 1u);
    EXPECT_EQ(strip->GetShowCount(), 0);
    EXPECT_EQ(first, strip->listCardBuff[0]->transform()->position());

    Record a, b, c;
    a.num = 0, b.num = 3, c.num = 1;
    // The hidden cell made above becomes the first of the three, so two more are added and not
    // three. A count of 0 is written as an empty text rather than as "0".
    strip->UpdateCardBuff({&a, &b, &c});
    ASSERT_EQ(strip->listCardBuff.size(), 3u);
    EXPECT_EQ(strip->listCardBuff[0]->texNum->text(), "");
    EXPECT_EQ(strip->listCardBuff[1]->texNum->text(), "3");
    // Remembered to prove reuse: showing fewer cards keeps the extra cells in the list, and
    // showing three again must bring back this very object.
    auto* cell2 = strip->listCardBuff[2].get();
    strip->UpdateCardBuff({&a});
    EXPECT_EQ(strip->GetShowCount(), 1);
    EXPECT_EQ(strip->listCardBuff.size(), 3u);
    strip->UpdateCardBuff({&a, &b, &c});
    EXPECT_EQ(strip->listCardBuff[2].get(), cell2);
    EXPECT_EQ(strip->GetNextPos(), strip->listCardBuff[0]->transform()->position());
    // This reads 1 after GetNextPos although three cards were just passed in, so the shown count
    // must not be taken for the number of cards last given to the strip.
    EXPECT_EQ(strip->GetShowCount(), 1);

    // Only a copied formation card shows the mark.
    BattleZhenFaCtr copy, own;
    copy.isCopy = true;
    // Three cases in one update: a copied formation card, a formation card that is not a copy, and
    // a record that is no formation card at all. The cells are reused from the updates above, so
    // each must have its mark set anew.
    strip->UpdateCardBuff({&copy, &own, &a});
    EXPECT_TRUE(strip->listCardBuff[0]->texLin->gameObject()->activeSelf());
    EXPECT_EQ(strip->listCardBuff[0]->texLin->text(), "临");
    EXPECT_FALSE(strip->listCardBuff[1]->texLin->gameObject()->activeSelf());
    EXPECT_FALSE(strip->listCardBuff[2]->texLin->gameObject()->activeSelf());
}

// ---- buff strips and popup ----

class CountBuff : public BuffModel {
public:
    // Builds its own template, so the test needs no table row for the id. The type is derived from
    // the id, 9001 for id 1 and 9002 for id 2, which keeps buffs with different ids of different
    // types.
    CountBuff(int id, std::string count) : count_(std::move(count)) {
        auto t = std::make_shared<TplBuff>();
        t->id = id;
        t->type = 9000 + id;
        t->name = "buff" + std::to_string(id);
        t->stack = 1;
        t->desc = "desc" + std::to_string(id);
        tpl = t;
    }
    // Returning a fixed text lets the test choose the icon's width, since the width depends on the
    // length of the count.
    std::string GetBuffCountInfo() override { return count_; }
    std::string GetIconStr() override { return "buff1"; }

private:
    std::string count_;
};

TEST_F(BattleWidgetsTest, BuffIconsRunRightFromThePlayersStartAndLeftFromAnEnemys) {
    MapBattlingUICtr* panel = Battle();
    // An empty count is 30 + 12 wide; a count of two digits at size 18 is 30 + 18.
    for (BattleActorCtr* side : {Player(), Enemy(0)}) {
        side->AddBuff(std::make_shared<CountBuff>(1, ""), nullptr);
        side->AddBuff(std::make_shared<CountBuff>(2, "12"), nullptr);
    }
    // True refreshes the player's strip and false the enemies', so both calls are needed before
    // the icons are read.
    panel->UpdateTopBuffInfo(true);
    panel->UpdateTopBuffInfo(false);
    BuffUICtr* mine = panel->leftBuff.get();
    BuffUICtr* theirs = panel->BarOf(*Enemy(0))->rightBUff.get();
    ASSERT_GE(mine->listItem.size(), 2u);
    ASSERT_GE(theirs->listItem.size(), 2u);
    EXPECT_NEAR(mine->listItem[0]->GetWidth(), 42.0f, 1e-4f);
    EXPECT_NEAR(mine->listItem[1]->GetWidth(), 48.0f, 1e-4f);
    // The player's icons advance by the width of the icon before: -115 + 42 = -73. On the enemy's
    // side an icon moves left by its own width: 128 - 48 = 80, where subtracting the first icon's
    // 42 would give 86. Unequal widths are what make the two rules tell apart.
    EXPECT_NEAR(mine->listItem[0]->transform()->localPosition().x, -115.0f, 1e-4f);
    EXPECT_NEAR(mine->listItem[1]->transform()->localPosition().x, -73.0f, 1e-4f);
    EXPECT_NEAR(theirs->listItem[0]->transform()->localPosition().x, 128.0f, 1e-4f);
    EXPECT_NEAR(theirs->listItem[1]->transform()->localPosition().x, 80.0f, 1e-4f);

    // Fewer entries hide the icons past them.
    mine->updateTopCountInfo(1);
    EXPECT_FALSE(mine->listItem[1]->gameObject()->activeSelf());
}

// A hungry party's strip shows an entry the side makes up each time it is asked: the icon's entry stays alive
// while the icon shows it.
TEST_F(BattleWidgetsTest, AMadeUpEntryLivesAsLongAsItsIconShowsIt) {
    MapBattlingUICtr* panel = Battle();
    auto& hooks = BattleHooks();
    // The hooks are reached by reference and the replacement below captures the local list, so the
    // old ones are kept here and put back at the end.
    const auto food = hooks.GetFoodState;
    const auto make = hooks.MakeDreamBuff;
    // Weak pointers record each entry without owning it. With shared pointers the test itself
    // would keep the entries alive and the check would prove nothing.
    std::vector<std::weak_ptr<Buff>> made;
    hooks.GetFoodState = [] { return 1; };
    hooks.MakeDreamBuff = [&made](int) -> BuffPtr {
        auto b = std::make_shared<CountBuff>(3, "");
        made.push_back(b);
        return b;
    };
    panel->UpdateTopBuffInfo(true);
    BuffUICtr* mine = panel->leftBuff.get();
    ASSERT_FALSE(made.empty());
    ASSERT_FALSE(mine->listItem.empty());
    // The side may be asked several times and makes a new entry each time; the icon shows the
    // latest, so the last one made is the one that has to survive.
    EXPECT_FALSE(made.back().expired()) << "the shown entry was freed";
    // The icon's buff is a plain pointer and cannot tell whether its entry still lives, so the
    // expiry check comes before this comparison.
    EXPECT_EQ(mine->listItem[0]->buff, dynamic_cast<BuffModel*>(made.back().lock().get()));
    hooks.GetFoodState = food;
    hooks.MakeDreamBuff = make;
}

TEST_F(BattleWidgetsTest, AnEnemyWithoutBuffsHasAnEmptyPopupLeftOfAndBelowItsHead) {
    MapBattlingUICtr* panel = Battle();
    Engine::GameObject* go = Engine::Instantiate(load->LoadGo(eABType::DreamPrefab, "BuffConUICtr"), canvas->transform());
    auto* popup = go->GetComponent<BuffConUICtr>();
    popup->Init();
    // Arguments travel as std::any, which is unpacked by exact type, so what is wrapped here has
    // to keep the pointer type the popup asks for.
    popup->Enter({std::any(Enemy(0))});
    EXPECT_TRUE(popup->Lines().empty());
    Engine::RectTransform* head = panel->GetRightHead();
    ASSERT_NE(head, nullptr);
    const Engine::Vector3 at = popup->parent->position();
    const Engine::Vector3 h = head->position();
    EXPECT_NEAR(at.x, h.x - 50.0f, 1e-3f);
    EXPECT_NEAR(at.y, h.y - 20.0f, 1e-3f);
}

TEST_F(BattleWidgetsTest, ThePlayersPopupListsEveryMapTraitBeforeTheBuffs) {
    MapBattlingUICtr* panel = Battle();
    (void)panel;
    // The map traits come from the current map info, so a daily map is put in place before the
    // popup is entered.
    auto info = std::make_shared<DreamInfo>();
    info->_Type = 1;
    info->Daily = std::make_shared<DailyDreamlandModel>();
    DreamMapMng::Instance().Info = info;
    DreamMapHooks().DailyAffix = [](const DailyDreamlandModel&, int) {
        AffixTable table;
        // The ids are added in falling order on purpose: the popup has to list trait7 before
        // trait3, following the order of the table and not the size of the ids.
        for (int id : {7, 3}) {
            auto a = std::make_shared<TplMapAffix>();
            a->id = id;
            a->desc = "trait" + std::to_string(id);
            table.Set(id, a);
        }
        return table;
    };
    auto buff = std::make_shared<CountBuff>(1, "2");
    Player()->AddBuff(buff, nullptr);
    Engine::GameObject* go = Engine::Instantiate(load->LoadGo(eABType::DreamPrefab, "BuffConUICtr"), canvas->transform());
    auto* popup = go->GetComponent<BuffConUICtr>();
    popup->Init();
    popup->Enter({std::any(Player())});
    const auto lines = popup->Lines();
    // Two traits and one buff. The heading is part of the first trait's line and takes no line of
    // its own.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[0].find("地图特性："), std::string::npos);
    EXPECT_NE(lines[0].find("trait7"), std::string::npos);
    EXPECT_NE(lines[1].find("trait3"), std::string::npos);
    EXPECT_EQ(lines[2], buff->GetDesc());
    // The player's box stands 50 to the right of and 20 below the player's head.
    const Engine::Vector3 at = popup->parent->position();
    const Engine::Vector3 head = panel->GetLeftHead()->position();
    EXPECT_NEAR(at.x, head.x + 50.0f, 1e-3f);
    EXPECT_NEAR(at.y, head.y - 20.0f, 1e-3f);
    // The manager is a singleton and outlives this test, so the daily map is removed to keep its
    // traits out of later popups.
    DreamMapMng::Instance().Info = nullptr;
}

// ---- round slide and shuffle ----

TEST_F(BattleWidgetsTest, TheRoundSlideMovesTwentyEachWayAndTheBattleEndPutsEverythingBack) {
    // Placed on the canvas before the battle starts, so the screen behind is there for the slide
    // to move along with the actors.
    Engine::GameObject* behind = Engine::GameObject::CreateUI("DreamlandUICtr", canvas->transform());
    behind->AddComponent<DreamlandUICtr>();
    MapBattlingUICtr* panel = Battle();
    RoundAnimCtr* round = panel->roundAnimCtr.get();
    ASSERT_NE(round, nullptr);
    // A count cannot be -1, so the comparison further down also proves that the callback ran.
    int readiesAtFinish = -1;
    // Taken after Battle(), because the first round may already have readied the hand; the checks
    // look at the change and not at the total.
    const int before = panel->handReadies;
    round->ShowAnim(false, [&] { readiesAtFinish = panel->handReadies; });
    Run(0.6f);
    EXPECT_NEAR(behind->transform()->localPosition().x, -20.0f, 1e-3f);
    EXPECT_NEAR(panel->GetActorParent()->localPosition().x, -20.0f, 1e-3f);
    EXPECT_EQ(readiesAtFinish, before);  // the enemy's slide does not ready the hand
    // The player's slide starts from -20 and must end at 20. The target is a fixed place: moving
    // by 20 from where the panel stands would end at 0.
    round->ShowAnim(true, [&] { readiesAtFinish = panel->handReadies; });
    Run(0.6f);
    EXPECT_NEAR(behind->transform()->localPosition().x, 20.0f, 1e-3f);
    EXPECT_EQ(readiesAtFinish, before + 1);  // readied before the caller's callback
    round->ShowAnim(false, nullptr);
    Run(0.2f);
    // Called 0.2 s into a slide, so nothing rests at either end. The exact comparisons with 0 need
    // the positions to be set outright, not eased back over later frames.
    round->BattleEnd();
    EXPECT_EQ(behind->transform()->localPosition().x, 0.0f);
    EXPECT_EQ(panel->GetActorParent()->localPosition().x, 0.0f);
    EXPECT_EQ(panel->GetMapFont()->localPosition().x, 0.0f);
}

TEST_F(BattleWidgetsTest, ShuffledCardBacksLandOneAfterAnotherAndArePooled) {
    MapBattlingUICtr* panel = Battle();
    ShuffleCardCtr* shuffle = panel->shuffleCtr.get();
    ASSERT_NE(shuffle, nullptr);
    const int landed = panel->shufflesLanded;
    shuffle->ShuffleCardAnim(true, 3);
    // Back i lands after 0.5 x (1 + 0.1 i) s, counted from the frame after the call.
    StepFrame(kFrame);
    ASSERT_EQ(shuffle->goInfo.size(), 3u);
    // The three backs are due at 0.50, 0.55 and 0.60 s. The checks at 0.45, 0.545, 0.595 and 0.645
    // s fall between those moments and see 0, 1, 2 and 3 landed, so a change to the delay or the
    // stagger means reworking all these steps.
    StepFrame(0.45f - kFrame);
    EXPECT_EQ(panel->shufflesLanded - landed, 0);
    StepFrame(0.095f);  // 0.545 s
    EXPECT_EQ(panel->shufflesLanded - landed, 1);
    StepFrame(0.05f);  // 0.595 s
    EXPECT_EQ(panel->shufflesLanded - landed, 2);
    StepFrame(0.05f);  // 0.645 s
    EXPECT_EQ(panel->shufflesLanded - landed, 3);
    // A landed back is switched off but stays in goInfo, where the next shuffle finds it.
    for (auto& back : shuffle->goInfo) EXPECT_FALSE(back->activeSelf());

    shuffle->ShuffleCardAnim(false, 8);
    // The last of eight backs lands after 0.5 x 1.7 = 0.85 s, so all are idle again before the
    // next shuffle.
    Run(1.5f);
    shuffle->ShuffleCardAnim(false, 5);
    // The pool grew from 3 to 8 and does not shrink for a smaller shuffle; the three backs it has
    // no use for stay switched off.
    EXPECT_EQ(shuffle->goInfo.size(), 8u);
    for (size_t i = 5; i < 8; ++i) EXPECT_FALSE(shuffle->goInfo[i]->activeSelf());
}

// ---- floating text ----

class HudTest : public EngineFixture {
protected:
    // These tests need no battle, so they register the components and the content loader
    // themselves, after the base has set up the engine. The target's height of 200 is the base for
    // the text positions below.
    void SetUp() override {
        EngineFixture::SetUp();
        Engine::RegisterEngineComponents();
        Engine::RegisterUiComponents();
        RegisterBattleScreenComponents();
        AppHooks().load = std::make_shared<ContentLoad>();
        target = Engine::GameObject::CreateUI("target");
        target->rectTransform()->SetSizeDelta({100, 200});
    }
    void TearDown() override {
        // The text manager is a singleton that holds items of this test's scene, so it is emptied
        // before the engine goes down. The pool size check further on also relies on starting from
        // an empty pool.
        QHudTextMng::Instance().Clear();
        EngineFixture::TearDown();
    }
    // Returns the items in child order, which the tests read as oldest first. Items that have
    // finished but still hang on the target are included.
    std::vector<QHudTextItem*> Items() {
        std::vector<QHudTextItem*> out;
        for (Engine::Transform* c : target->transform()->children())
            if (auto* i = c->gameObject()->GetComponent<QHudTextItem>()) out.push_back(i);
        return out;
    }
    // Counts active items, since a finished text may be hidden rather than removed.
    int Alive() {
        int n = 0;
        for (QHudTextItem* i : Items()) n += i->gameObject()->activeSelf() ? 1 : 0;
        return n;
    }
    Engine::GameObject* target = nullptr;
};

TEST_F(HudTest, NewWordsPushTheOlderOnesUpByThirtyAndSixty) {
    auto& hud = QHudTextMng::Instance();
    // Each new word lifts the ones before it by 30. Word 0 is lifted by words 1 and 2, word 1 by
    // word 2 alone, and the newest not at all.
    for (int i = 0; i < 3; ++i) hud.ShowWordInfo(eHudType::MoveBig, "", std::to_string(i), "#FFFFFFFF", target->transform(), {});
    auto items = Items();
    ASSERT_EQ(items.size(), 3u);
    const float base = 200.0f;
    // A pushed word loses its own rise: its target is the base plus the pushes, 260 here, and not
    // 400 plus 60.
    EXPECT_NEAR(items[0]->tarPos, base + 60.0f, 1e-3f);
    EXPECT_NEAR(items[1]->tarPos, base + 30.0f, 1e-3f);
    EXPECT_NEAR(items[2]->tarPos, base + 200.0f, 1e-3f);  // its own rise of 2 units of 100

    // Fading items never move up.
    Engine::GameObject* other = Engine::GameObject::CreateUI("other");
    // A separate target keeps these apart from the moving words above. Their target height stays 0
    // however many follow.
    for (int i = 0; i < 3; ++i) hud.ShowWordInfo(eHudType::Fade, "x", "", "#FFFFFFFF", other->transform(), {});
    for (Engine::Transform* c : other->transform()->children())
        EXPECT_EQ(c->gameObject()->GetComponent<QHudTextItem>()->tarPos, 0.0f);
}

TEST_F(HudTest, EachKindLivesItsOwnTime) {
    struct Case {
        eHudType kind;
        // The number of seconds after which the text must be gone. It is checked 0.1 s before and
        // 0.05 s after, so the lifetime is pinned to that window.
        float gone;
    };
    auto& hud = QHudTextMng::Instance();
    for (const Case c : {Case{eHudType::MoveBig, 1.6f}, Case{eHudType::MoveSmall, 2.1f}, Case{eHudType::Fade, 1.5f}}) {
        hud.ShowWordInfo(c.kind, "w", "", "#FFFFFFFF", target->transform(), {});
        AdvanceSeconds(c.gone - 0.1f);
        // Exactly one also shows that the item of the kind before is no longer active on the
        // shared target.
        EXPECT_EQ(Alive(), 1) << static_cast<int>(c.kind);
        AdvanceSeconds(0.15f);
        EXPECT_EQ(Alive(), 0) << static_cast<int>(c.kind);
        Step(1);
    }
}

TEST_F(HudTest, StatIconsShowOnlyTheFiveStatResultsWithSignedNumbers) {
    auto& hud = QHudTextMng::Instance();
    EXPECT_EQ(QHudTextMng::SignedNum(0), "0");
    EXPECT_EQ(QHudTextMng::SignedNum(5), "+5");
    EXPECT_EQ(QHudTextMng::SignedNum(-3), "-3");
    for (auto kind : {eBattleResoultType::Hp, eBattleResoultType::Dodge, eBattleResoultType::None})
        hud.ShowIconInfo(kind, target->transform(), 4, {});
    // A result without a stat icon must not even create an item; hiding one would still leave it
    // in the pool.
    EXPECT_EQ(hud.PoolSize(), 0u);
    hud.ShowIconInfo(eBattleResoultType::Gold, target->transform(), 4, {});
    auto items = Items();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0]->texIconNum->text(), "+4");
    EXPECT_EQ(items[0]->imgIcon->sprite()->name, "AddGold");
    EXPECT_EQ(items[0]->type, eHudType::MoveSmall);
}

TEST_F(HudTest, OnAFigureTheTextStartsAtItsTextPointAndElsewhereAboveTheTarget) {
    auto& hud = QHudTextMng::Instance();
    hud.ShowWordInfo(eHudType::Fade, "x", "", "#FFFFFFFF", target->transform(), {0, 50, 0});
    ASSERT_EQ(Items().size(), 1u);
    // 200 for the height plus 50 for the offset.
    EXPECT_EQ(Items()[0]->transform()->localPosition().y, 250.0f) << "the target's height plus the offset";

    // A figure without a text bone: 30 above its height, 10 to the left; a figure taller than its scale 1
    // says it 100 lower.
    struct Case {
        float scaleY, x, y;
    };
    // Both cases include the call's offset of 50: at scale 1 the text stands at 30 + 50 = 80, at
    // scale 1.5 at 30 - 100 + 50 = -20. These are local positions, and the offset is not divided
    // by the scale.
    for (const Case c : {Case{1.0f, -10.0f, 30.0f + 50.0f}, Case{1.5f, -10.0f, 30.0f - 100.0f + 50.0f}}) {
        Engine::GameObject* go = Engine::GameObject::CreateUI("figure");
        go->transform()->SetLocalScale({1, c.scaleY, 1});
        // This component is what makes the target a figure, so it has to be there before the text
        // is shown; otherwise the rule for plain targets would apply.
        go->AddComponent<QSpinePeopleCtr>();
        hud.ShowWordInfo(eHudType::Fade, "x", "", "#FFFFFFFF", go->transform(), {0, 50, 0});
        ASSERT_EQ(go->transform()->childCount(), 1);
        const Engine::Vector3 at = go->transform()->GetChild(0)->localPosition();
        EXPECT_EQ(at.x, c.x) << c.scaleY;
        EXPECT_EQ(at.y, c.y) << c.scaleY;
    }
}

TEST_F(HudTest, AWordWithoutItsWordShowsOnlyTheNumberCentred) {
    QHudTextMng::Instance().ShowWordInfo(eHudType::MoveBig, "", "12", "#FF0000FF", target->transform(), {});
    // at() throws when no item was made, where an index would read past the end of the list.
    QHudTextItem* item = Items().at(0);
    EXPECT_FALSE(item->texWordStr->gameObject()->activeSelf());
    EXPECT_TRUE(item->texWordNum->gameObject()->activeSelf());
    EXPECT_EQ(item->texWordNum->fontSize, 30);
    // With the word hidden the number has nothing to stand beside, so it sits at x = 0.
    EXPECT_EQ(item->texWordNum->gameObject()->rectTransform()->anchoredPosition().x, 0.0f);
}

}  // namespace
}  // namespace Velmora::Test
