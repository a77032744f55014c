// The icon cell, the item-info popup and the reward popup's cells over the shipped object templates.
#include <gtest/gtest.h>

#include "ItemsFixture.h"
#include "core/CommonPopups.h"
#include "core/Config.h"
#include "core/QMoveInfoMng.h"
#include "core/QApp.h"
#include "core/QTool.h"
#include "core/QUISingleton.h"
#include "engine/App.h"
#include "engine/Assets.h"
#include "engine/Automation.h"
#include "engine/Files.h"
#include "engine/Template.h"
#include "engine/ui/UI.h"
#include "heroes/HeroServices.h"
#include "items/EquipItemUICtr.h"
#include "items/EquipModel.h"
#include "items/GoodUICtr.h"
#include "items/ItemsInstall.h"
#include "items/WeaponItemUICtr.h"
#include "map/MapEquipGenMng.h"
#include "map/events/MapEventRun.h"
#include "core/AppServices.h"
#include "run/RunRecords.h"
#include "support/EngineFixture.h"
#include "templates/TplItem.h"

namespace Velmora::Test {
namespace {

// Runs the cell and popups on a live engine: SetUp loads the hand-made rows, builds the main
// scene, and routes the details screens into a log. Tests then show goods in a cell, open the
// popup from it, and read the resulting texts and active flags. It extends EngineFixture rather
// than ItemsFixture, so it loads ItemTables() and resets the service hooks itself. Singletons,
// templates and hooks are shared across tests, which is why both SetUp and TearDown clear them.
class ItemViewsTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Detail::ResetAllSingletons();
        FreshTplState();
        ResetPlayerServices();
        ResetGoodServices();
        ResetGoodTapServices();
        I18n::SetRegion(eRegionType::CN);
        LoadTplKinds(ItemTables(), factory_);
        Engine::Screen::SetSize(1280, 720);
        RegisterCoreComponents();
        RegisterItemsComponents();
        Engine::Files::SetContentFolder(VELMORA_CONTENT_DIR);
        Config::SetForTests(*Config::Parse(R"({"GameTypeStr": "ZhengShi", "RegionTypeStr": "CN"})"));
        QApp::ResetShared();
        // Held false while the scene is instantiated, so that QApp waking with it does not start
        // the whole app. The flag is static, so it is put back right after.
        QApp::startOnAwake = false;
        auto tpl = Engine::Resources::Load<Engine::ObjectTemplate>("Scenes/main");
        ASSERT_TRUE(tpl);
        Engine::Instantiate(*tpl, nullptr, false);
        QApp::startOnAwake = true;
        QUISingleton::Instance().Init();
        // These hooks capture this, so TearDown has to reset them before the fixture is destroyed.
        // Each appends one line to taps, such as "hero 12" or "card 12 dark", in place of opening
        // a screen.
        GoodTapHooks().ShowHero = [this](int id) { taps.push_back("hero " + std::to_string(id)); };
        GoodTapHooks().ShowCard = [this](int id, bool dark) {
            taps.push_back("card " + std::to_string(id) + (dark ? " dark" : ""));
        };
        GoodTapHooks().ShowWeapon = [this](int id) { taps.push_back("weapon " + std::to_string(id)); };
    }
    // Undoes SetUp with the engine still up: the app, hooks and templates go first and the base
    // class last.
    void TearDown() override {
        QApp::ResetShared();
        ResetAppServices();
        ResetGoodTapServices();
        ResetGoodServices();
        FreshTplState();
        EngineFixture::TearDown();
    }

    // A toast of that text waiting or on screen.
    static bool Toasted(const std::string& text) {
        // A toast can still be queued or already be drawn, so both places are searched. The second
        // loop matches the exact text on any Text object, not just on toasts.
        for (const auto& t : QMoveInfoMng::Instance().queNomralInfo)
            if (t == text) return true;
        for (Engine::Text* t : Engine::FindObjectsOfType<Engine::Text>())
            if (t->text() == text) return true;
        return false;
    }
    // A cell built from the shipped template.
    GoodUICtr* Cell() {
        // EXPECT is used because a gtest ASSERT cannot return from a function with a result. A
        // failed load or a missing component gives null, which callers check with ASSERT_TRUE
        // before use.
        auto tpl = AppHooks().load->LoadGo(eABType::UnlessLoginPrefab, "GoodUICtr");
        EXPECT_FALSE(tpl.empty());
        Engine::GameObject* go = Engine::Instantiate(tpl, QTool::GetUIParent(), false);
        auto* cell = go ? go->GetComponent<GoodUICtr>() : nullptr;
        // The tap handler is the same static function that the popup tests call directly.
        if (cell) cell->Init(&GoodUICtr::NormalShowInfo);
        return cell;
    }
    // A null reference counts as off. Only the object's own flag is read, so a mark may be "on"
    // beneath a hidden parent.
    static bool On(const Engine::Ref<Engine::GameObject>& g) { return g && g->activeSelf(); }
    // The same test for a component reference, answered by the object that carries it.
    template <class C>
    static bool On(const Engine::Ref<C>& c) {
        return c && c->gameObject()->activeSelf();
    }
    static std::shared_ptr<JsonItemModel> Good(int tid, int num) { return std::make_shared<JsonItemModel>(tid, num); }
    // Asked afresh on each call, so a test sees whatever popup the manager currently has.
    EquipItemUICtr* Popup() { return EquipItemUIMng::Instance().GetUI(); }
    // Makes the JSON the current player. Text that does not parse is a fatal failure and leaves
    // before Init.
    void Login(const std::string& json) {
        auto p = std::make_shared<JsonPlayerModel>();
        ASSERT_TRUE(Json::ReadRecordText(json, *p));
        GamePlayerMng::Instance().Init(p);
    }

    // Hook calls in the order they happened; an unchanged list proves that a click opened no
    // screen.
    std::vector<std::string> taps;

private:
    // Kept as a member so that it outlives TearDown, where the template state is cleared.
    std::unique_ptr<TplRowFactory> factory_;
};

// One cell is reused for every good, so each ShowInfo must also switch off what the previous good
// switched on. The order gives the negative checks their meaning: the dark card, for example, has
// to hide the count that the fragment before it showed.
TEST_F(ItemViewsTest, TheCellPicksItsLookAndMarksByKind) {
    GoodUICtr* cell = Cell();
    ASSERT_TRUE(cell);

    // Item 5012 leads to hero 12, that is 5000 + 12.
    cell->ShowInfo(Good(5012, 1));  // a hero: portrait, no count
    EXPECT_TRUE(On(cell->goHero));
    EXPECT_FALSE(On(cell->goNormal));
    EXPECT_FALSE(On(cell->imgHeroItem));
    EXPECT_FALSE(On(cell->texCount));

    cell->ShowInfo(Good(4012, 7));  // its fragment: the same portrait with the mask and the count
    EXPECT_TRUE(On(cell->goHero));
    EXPECT_TRUE(On(cell->imgHeroItem));
    EXPECT_TRUE(On(cell->texCount));
    EXPECT_EQ(cell->texCount->text(), "7");

    cell->ShowInfo(Good(50012, 2));  // a dark card: the yin-yang mark, no count
    EXPECT_TRUE(On(cell->goCard));
    EXPECT_TRUE(On(cell->imgCardYinYang));
    EXPECT_FALSE(On(cell->imgCardItem));
    EXPECT_FALSE(On(cell->texCount));

    cell->ShowInfo(Good(10007, 3));  // a card item: the card item mark and its count
    EXPECT_TRUE(On(cell->goCard));
    EXPECT_TRUE(On(cell->imgCardItem));
    EXPECT_FALSE(On(cell->imgCardYinYang));
    EXPECT_EQ(cell->texCount->text(), "3");

    // Items 8000 and 8012 share type 22 in the rows, so the type alone cannot decide between the
    // normal and the hero look.
    cell->ShowInfo(Good(8000, 1));  // the awakening stone keeps the normal look
    EXPECT_TRUE(On(cell->goNormal));
    EXPECT_FALSE(On(cell->goHero));
    cell->ShowInfo(Good(8012, 4));  // a skin fragment: hero look, fragment frame and its count
    EXPECT_TRUE(On(cell->goHero));
    EXPECT_TRUE(On(cell->imgJueXingBg));
    EXPECT_EQ(cell->texCount->text(), "4");

    // Counts: an explicit count wins over the record's, a name over both.
    cell->ShowInfo(Good(450, 9), 5);
    EXPECT_EQ(cell->texCount->text(), "5");
    cell->ShowInfo(Good(450, 9), 5, true);
    // With the third argument true the item's name 药 takes the count line, though both 5 and 9 are
    // available.
    EXPECT_EQ(cell->texCount->text(), "药");
    auto owned = Good(450, 3);
    // A preset string replaces the record's number as it stands: the count 3 is shown as "3/5".
    owned->SetNumStr("3/5");
    cell->ShowInfo(owned);
    EXPECT_EQ(cell->texCount->text(), "3/5");

    // A weapon record shows its name in the count line; a template shows no count.
    auto weapon = std::make_shared<JsonWeaponModel>(3, 2, 10);
    cell->ShowInfo(weapon);
    // The count line stays empty for a weapon record; the name appears in texGoodName once it is
    // asked for.
    EXPECT_EQ(cell->texCount->text(), "");
    cell->ShowGoodName(true);
    // The name comes from weapon row 3, not from item 303, whose name is 打狗棒碎片.
    EXPECT_EQ(cell->texGoodName->text(), "盘花棒");

    // Removing the good clears the cell's state, with -1 as the slot id of an empty cell. The
    // argument decides whether the frame is hidden as well.
    cell->RemoveGood(false);
    EXPECT_TRUE(cell->gameObject()->activeSelf()) << "an empty frame stays";
    EXPECT_FALSE(cell->HaveGood());
    EXPECT_EQ(cell->curSlotId, -1);
    cell->RemoveGood(true);
    EXPECT_FALSE(cell->gameObject()->activeSelf());
}

TEST_F(ItemViewsTest, TheAvatarGoodNamesItsHeroAndARunPieceShowsItsLevel) {
    GoodUICtr* cell = Cell();
    ASSERT_TRUE(cell);
    cell->ShowInfo(Good(40007, 3));
    EXPECT_TRUE(On(cell->goAvatar));
    // Item 40007 leads to avatar row 7, whose heroId 12 gives the name 萧峰. The count is joined to
    // that name as "x3", which is why the count line below is empty.
    EXPECT_EQ(cell->texNameUpper->text(), "萧峰x3");
    EXPECT_EQ(cell->texCount->text(), "");

    // The shown name comes from item row 1101, whatever slot is saved here.
    CacheMapEquip saved;
    saved.id = 1101;
    saved.pos = eEquipPos::Glove;
    saved.level = 2;
    saved.seed = 1;
    cell->ShowInfo(std::make_shared<EquipModel>(saved));
    EXPECT_EQ(cell->texCount->text(), "铁盔");
    // The level is left out until it is asked for, then appended to the name: 铁盔 becomes 铁盔Lv.2.
    cell->CheckLevel(true);
    EXPECT_EQ(cell->texCount->text(), "铁盔Lv.2");
}

TEST_F(ItemViewsTest, DefaultTapsOpenThePopupWithADetailsButtonByKind) {
    // Weapon 3 has to be held for item 303 to offer its button further down; the next test shows
    // the same item without it.
    Login(R"({"Id":"p1","Weapons":{"3":{"Tid":3,"Star":1,"Durability":10}}})");
    GoodUICtr* cell = Cell();
    ASSERT_TRUE(cell);

    // A hero good: "武侠详情" opens the hero panel for a base hero.
    cell->ShowInfo(Good(5012, 1));
    GoodUICtr::NormalShowInfo(cell);
    ASSERT_TRUE(Popup());
    EXPECT_TRUE(On(Popup()->btnOne));
    EXPECT_EQ(Popup()->texOne->text(), "武侠详情");
    EXPECT_FALSE(On(Popup()->btnTwo));
    EXPECT_FLOAT_EQ(Popup()->btnOne->transform()->localPosition().x, 5.5f) << "one button sits in the middle";
    // InfoClick takes a button's close flag and its action. This passes what the popup stored for
    // the first button, and that flag leaves the popup open.
    Popup()->InfoClick(Popup()->closeSelf1, Popup()->delOne);
    EXPECT_EQ(taps, (std::vector<std::string>{"hero 12"}));
    EXPECT_TRUE(Popup()->gameObject()->activeInHierarchy()) << "the popup stays open";

    // A hero beyond the base heroes offers the button, whose click only says it is not open yet.
    cell->ShowInfo(Good(6001, 1));
    // Item 6001 leads to hero 6001 - 5000 = 1001. That hero has a row, so the click is held back
    // by the hero's id and not by absent data.
    GoodUICtr::NormalShowInfo(cell);
    EXPECT_EQ(Popup()->texOne->text(), "武侠详情");
    Popup()->InfoClick(false, Popup()->delOne);
    EXPECT_EQ(taps, (std::vector<std::string>{"hero 12"})) << "no hero panel for hero 1001";
    EXPECT_TRUE(Toasted("暂未开放,敬请期待"));

    // Cards and dark cards.
    cell->ShowInfo(Good(50012, 1));
    GoodUICtr::NormalShowInfo(cell);
    EXPECT_EQ(Popup()->texOne->text(), "卡牌详情");
    Popup()->InfoClick(false, Popup()->delOne);
    // 50012 - 50000 gives card 12, and the hook's dark argument adds the suffix.
    EXPECT_EQ(taps.back(), "card 12 dark");

    // An owned weapon's item offers its screen; a plain good offers nothing.
    cell->ShowInfo(Good(303, 2));
    GoodUICtr::NormalShowInfo(cell);
    EXPECT_EQ(Popup()->texOne->text(), "神兵详情");
    cell->ShowInfo(Good(450, 2));
    GoodUICtr::NormalShowInfo(cell);
    // The popup is reused, so a good without details must hide the button that the weapon item
    // left behind.
    EXPECT_FALSE(On(Popup()->btnOne));
    EXPECT_EQ(Popup()->info->showType, 1);
    EXPECT_EQ(Popup()->info->one->texOne->text(), "药");
}

// There is no Login here, so no weapon 3 is held and item 303 must not lead to a weapon screen.
TEST_F(ItemViewsTest, AWeaponItemWithoutTheWeaponHasNoDetailsButton) {
    GoodUICtr* cell = Cell();
    ASSERT_TRUE(cell);
    cell->ShowInfo(Good(303, 2));
    GoodUICtr::NormalShowInfo(cell);
    ASSERT_TRUE(Popup());
    EXPECT_FALSE(On(Popup()->btnOne));
}

TEST_F(ItemViewsTest, TheButtonRowCentresOneButtonAndSizesCaptions) {
    EquipItemUIMng::Instance().ShowInfo(Good(450, 1));
    EquipItemUICtr* ui = Popup();
    ASSERT_TRUE(ui);
    int clicked = 0;
    // Each button takes a caption, an action and a close flag. The first closes the popup when
    // clicked; the second has a caption but no action.
    ui->SetClickInfo("用", [&] { ++clicked; }, true, "出售物品", nullptr, false);
    EXPECT_TRUE(On(ui->btnOne));
    EXPECT_TRUE(On(ui->btnTwo));
    // With two buttons the first moves from the middle to xTwo.
    EXPECT_FLOAT_EQ(ui->btnOne->transform()->localPosition().x, ui->xTwo);
    EXPECT_EQ(ui->texOne->fontSize, 25);
    EXPECT_EQ(ui->texTwo->fontSize, 20);
    // The size changes between three and four characters: up to three keep 25, four drop to 20.
    EXPECT_EQ(EquipItemUICtr::CaptionSize("三个字"), 25);
    EXPECT_EQ(EquipItemUICtr::CaptionSize("四个字了"), 20);
    ui->InfoClick(ui->closeSelf1, ui->delOne);
    EXPECT_EQ(clicked, 1);
    EXPECT_FALSE(On(ui->btnOne)) << "a closing click resets the row";
}

TEST_F(ItemViewsTest, ARunPieceShowsItsSuitAndTheUpgradeViewConfirmsWithThePiece) {
    CacheMapEquip saved;
    saved.id = 1101;
    saved.suit = 1;
    saved.pos = eEquipPos::Glove;
    saved.level = 2;
    saved.seed = 1;
    auto piece = std::make_shared<EquipModel>(saved);
    EquipItemUIMng::Instance().ShowInfo(piece);
    EquipItemUICtr* ui = Popup();
    ASSERT_TRUE(ui);
    // The upgrade view is later read through this same pointer, so the test relies on the popup
    // being reused, not rebuilt.
    auto* three = ui->info->three.get();
    ASSERT_TRUE(three);
    EXPECT_EQ(ui->info->showType, 3);
    EXPECT_EQ(three->texOne->text(), "铁盔");
    EXPECT_EQ(three->texThree->text(), piece->GetDesc());
    EXPECT_EQ(three->texLevel->text(), "属性 Lv.2");
    // Suit row 1 names one piece, in slot1, hence the total of 1; the piece is shown but not worn,
    // hence 0.
    EXPECT_EQ(three->texSuitName->text(), "罗汉套(0/1)");
    EXPECT_FALSE(three->btn->gameObject()->activeSelf());

    // The equipment choice's confirm view: the next level's preview, the piece handed back on confirm.
    int confirmed = 0;
    auto run = std::make_shared<IMapEventChoosers>();
    // Has to run before ShowEquipUpgrade, which reaches the popup through the installed providers.
    InstallItemsProviders();
    // Carries only what identifies a piece; its stats are 0 and its setters do nothing. Id, suit,
    // slot, level and seed must equal those in saved, because the preview is compared with
    // piece->GetUpgradeDesc(). IsMaxLevel is false so that there is a next level to preview.
    struct Piece : IMapEquipPiece {
        int ItemId() const override { return 1101; }
        int GetLevel() const override { return 2; }
        bool IsMaxLevel() const override { return false; }
        std::shared_ptr<IMapEquipPiece> Copy() const override { return nullptr; }
        IMapEquipPiece& SetSuitTpl(int) override { return *this; }
        IMapEquipPiece& SetPropsTpl(eEquipPos) override { return *this; }
        IMapEquipPiece& SetStarLevel(int) override { return *this; }
        void SetLevel(int) override {}
        int hp() const override { return 0; }
        int atk() const override { return 0; }
        int ap() const override { return 0; }
        int def() const override { return 0; }
        void SetInfo(int, int, int, int) override {}
        int SuitId() const override { return 1; }
        eEquipPos Slot() const override { return eEquipPos::Glove; }
        std::int64_t Seed() const override { return 1; }
    };
    run->ShowEquipUpgrade(std::make_shared<Piece>(), [&] { ++confirmed; });
    EXPECT_EQ(confirmed, 0) << "a tapped piece waits for the confirm button";
    ASSERT_TRUE(three->btn->gameObject()->activeSelf());
    EXPECT_EQ(three->texThree->text(), piece->GetUpgradeDesc());
    // Runs the action behind the confirm button, which is what finally calls the callback.
    three->up();
    EXPECT_EQ(confirmed, 1);
    // TearDown does not reset the map event hooks, so the test drops them itself.
    ResetMapEventServices();
}

TEST_F(ItemViewsTest, AWeaponShowsItsStarPropertiesSkillAndRunes) {
    // The held rune 5 carries the words; the copy put in the weapon's slot below has only the id.
    Login(R"({"Id":"p1","Runes":{"5":{"id":5,"WeaponId":3,"Quality":4,"RuneWordsList":[[1,4]]}}})");
    auto weapon = std::make_shared<JsonWeaponModel>(3, 0, 10);
    EquipItemUIMng::Instance().ShowInfo(weapon, false, false);
    EquipItemUICtr* ui = Popup();
    ASSERT_TRUE(ui);
    EXPECT_EQ(ui->info->showType, 6);
    EXPECT_EQ(ui->info->six->texName->text(), "盘花棒 Lv.0");
    EXPECT_EQ(ui->info->six->texOneInfo->text(), weapon->GetInfoDesc(false));
    EXPECT_EQ(ui->info->six->texTwoInfo->text(), weapon->GetBattingDesc());

    weapon->Star = 2;
    auto held = std::make_shared<RuneModel>();
    held->id = 5;
    // The first slot is empty and the second filled. The rune still lands in the first cell, so
    // cells follow the runes found and not the slot numbers.
    weapon->Runes = {nullptr, held};
    EquipItemUIMng::Instance().ShowInfo(weapon, true, true);
    EXPECT_EQ(ui->info->showType, 11);
    auto* info = ui->info->weaponUICtr.get();
    ASSERT_TRUE(info);
    // The argument selects how rage is written: for weapon 3 at star 1 false gives 怒气+2 and true
    // gives 真气+8.
    EXPECT_EQ(info->texOneInfo->text(), weapon->GetInfoDesc(true));
    EXPECT_TRUE(info->goodui1->gameObject()->activeSelf());
    EXPECT_FALSE(info->goodui2->gameObject()->activeSelf()) << "one rune, one cell";
}

TEST_F(ItemViewsTest, ATeamScreenShowsItsWeaponWithItsButtons) {
    InstallItemsProviders();
    int changed = 0;
    // The caption and action pairs fill the buttons in order. A null action still shows its
    // caption.
    HeroHooks().ShowWeaponInfo(std::make_shared<JsonWeaponModel>(3, 2, 10), true,
                               {{"更换", [&] { ++changed; }}, {"卸下", nullptr}});
    EquipItemUICtr* ui = Popup();
    ASSERT_TRUE(ui);
    EXPECT_EQ(ui->info->showType, 6);
    EXPECT_EQ(ui->info->six->texName->text(), "盘花棒 Lv.2");
    EXPECT_EQ(ui->texOne->text(), "更换");
    EXPECT_EQ(ui->texTwo->text(), "卸下");
    ui->InfoClick(ui->closeSelf1, ui->delOne);
    EXPECT_EQ(changed, 1);
    // The hero hooks are likewise outside what TearDown resets.
    ResetHeroServices();
}

TEST_F(ItemViewsTest, TheRewardPopupShowsIconCellsWithNames) {
    InstallItemsProviders();
    std::vector<std::shared_ptr<JsonItemModel>> items{Good(450, 2), Good(5012, 1)};
    auto* reward = GetNormalRewardUICtr::NormalShowInfo(&items, nullptr, nullptr, nullptr);
    ASSERT_TRUE(reward);
    // Guards the indexing below; cells stand in the order of the items.
    ASSERT_GE(reward->lists.size(), 2u);
    auto* first = reward->lists[0]->GetComponent<GoodUICtr>();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->texGoodName->text(), "药");
    EXPECT_EQ(first->texCount->text(), "2");
    EXPECT_TRUE(first->texGoodName->gameObject()->activeSelf());
    EXPECT_TRUE(reward->lists[1]->GetComponent<GoodUICtr>()->goHero->activeSelf());
}

// A person who taps a good in the reward popup closes its info popup by tapping beside it.
TEST_F(ItemViewsTest, TheInfoPopupOpenedFromARewardCellClosesOnATapBesideIt) {
    InstallItemsProviders();
    std::vector<std::shared_ptr<JsonItemModel>> items{Good(450, 2)};
    auto* reward = GetNormalRewardUICtr::NormalShowInfo(&items, nullptr, nullptr, nullptr);
    ASSERT_TRUE(reward);
    ASSERT_FALSE(reward->lists.empty());
    // Time passes before the cell is measured, so the click uses its position after that second.
    AdvanceSeconds(1.0f);
    auto* cell = reward->lists[0]->GetComponent<GoodUICtr>();
    ASSERT_TRUE(cell);
    // Middle of an object's world rectangle, as a point to click: x 100 with width 40 gives 120.
    // Clicks here go to screen positions, so whatever lies on top receives them, unlike the direct
    // handler calls in other tests.
    auto centre = [](Engine::GameObject* go) {
        const Engine::Rect r = Engine::WorldRect(go->rectTransform());
        return Engine::Vector2{r.x + r.width / 2.0f, r.y + r.height / 2.0f};
    };
    Engine::UiAutomation::ClickAt(centre(cell->GetGo("btnBg")));
    ASSERT_TRUE(Popup());
    ASSERT_TRUE(Popup()->gameObject()->activeInHierarchy());
    // Counted with the info popup already open, so closing just that one must give open - 1.
    const int open = QUISingleton::Instance().GetStackPanelCount();
    AdvanceSeconds(1.0f);

    // A tap on the popup's own body keeps it.
    Engine::UiAutomation::ClickAt(centre(Popup()->GetGo("bg")));
    Step(2);
    EXPECT_TRUE(Popup()->gameObject()->activeInHierarchy());

    // A tap beside it lands on its mask and closes it; the reward popup below stays.
    Engine::UiAutomation::ClickAt({20.0f, 20.0f});
    Step(2);
    // gtest evaluates the streamed part only on failure, so the raycast then names the object that
    // took the tap.
    EXPECT_FALSE(Popup()->gameObject()->activeInHierarchy()) << "covered by " << [&] {
        Engine::GameObject* top = Engine::EventSystem::RaycastTop({20.0f, 20.0f});
        return top ? top->name() : std::string("nothing");
    }();
    EXPECT_EQ(QUISingleton::Instance().GetStackPanelCount(), open - 1);
    EXPECT_TRUE(reward->gameObject()->activeInHierarchy());
}

TEST_F(ItemViewsTest, StatMarksAndCounters) {
    Engine::GameObject* go = Engine::GameObject::CreateUI("stat", QTool::GetUIParent());
    // The children must exist before Init, which fills list_obj from them.
    for (int i = 1; i <= 4; ++i) Engine::GameObject::CreateUI("obj" + std::to_string(i), go->transform());
    auto* stat = go->AddComponent<StatItem>();
    stat->Init();
    stat->show(3);
    // show counts from 1, so show(3) lights index 2 alone, and 0 lights none.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(stat->list_obj[static_cast<size_t>(i)]->activeSelf(), i == 2);
    stat->show(0);
    for (const auto& o : stat->list_obj) EXPECT_FALSE(o->activeSelf());

    Login(R"({"Id":"p1","Items":{"450":{"Tid":450,"Num":3}}})");
    Engine::GameObject* numGo = Engine::GameObject::CreateUI("num", QTool::GetUIParent());
    // NumItem writes into the Text on its own object, so that component is added first.
    numGo->AddComponent<Engine::Text>();
    auto* num = numGo->AddComponent<NumItem>();
    // The player holds 3. Needing 5 colours only the held number; needing exactly 3 is enough and
    // stays plain.
    num->UpdateInfo(450, 5);
    EXPECT_EQ(numGo->GetComponent<Engine::Text>()->text(), "<color=#BC0303FF>3</color>/5");
    num->UpdateInfo(450, 3);
    EXPECT_EQ(numGo->GetComponent<Engine::Text>()->text(), "3/3");
}

}  // namespace
}  // namespace Velmora::Test
