// An event option row says what its option gives when the option brings no text of its own: the card's,
// the piece's, the food's or the item's name, else the text of its effect.
#include <gtest/gtest.h>

#include <set>

#include <cmath>

#include "core/AppServices.h"
#include "engine/Object.h"
#include "engine/Template.h"
#include "engine/ui/UI.h"
#include "map/MapEquipGenMng.h"
#include "map/events/MapEventRun.h"
#include "map/events/MapEventUICtr.h"
#include "text/QLangeage.h"
#include "RunFixture.h"

namespace Velmora::Test {
namespace {

class OptionRowTextTest : public RunFixture {
protected:
    void SetUp() override {
        RunFixture::SetUp();
        Load({{eTplType::CardInfo, R"([{"id":10,"name":"罗汉拳","type":1,"subType":11,"faction":101,"quality":2,"ap":1}])"},
              {eTplType::Item, R"([{"id":5001,"name":"铁盔"},{"id":8,"name":"干粮"},{"id":3001,"name":"入场券"}])"}});
        MapFoodGenMng::Instance().Init();
    }
};

// Sprites by group and name, with some names missing from some groups; every look-up is recorded.
struct GroupSprites : IQLoad {
    // A pair listed here makes the loader return null for that group and name, which is how a test
    // provokes the fallback to another group.
    std::set<std::pair<int, std::string>> missing;
    std::vector<std::pair<int, std::string>> asked;
    Engine::ObjectTemplate LoadGo(eABType, const std::string&) override { return {}; }
    std::shared_ptr<Engine::Sprite> LoadSprite(eABType g, const std::string& n) override {
        // The look-up is noted before the check for missing sprites, so failed look-ups are
        // recorded too.
        asked.emplace_back(static_cast<int>(g), n);
        if (missing.count({static_cast<int>(g), n})) return nullptr;
        auto s = std::make_shared<Engine::Sprite>();
        // The name carries group and picture together, so "27:Gold" in an expectation also proves
        // which group the sprite came from.
        s->name = std::to_string(static_cast<int>(g)) + ":" + n;
        return s;
    }
};

struct RecordingRowViews : IOptionRowViews {
    std::vector<std::string> calls;
    // Card 10 is known from the start, so its row has no new mark until a test empties this set.
    std::set<int> known{10};
    bool IsGetCard(int id) const override { return known.count(id) > 0; }
    void ShowCardInfo(Engine::GameObject* holder) override { calls.push_back(std::string("card:") + (holder ? holder->name() : "")); }
    // A null piece is logged as 0 instead of being dereferenced, so a wrong call shows up as a
    // failed comparison and not as a crash.
    void ShowEquipInfo(std::shared_ptr<IMapEquipPiece> p) override { calls.push_back("equip:" + std::to_string(p ? p->ItemId() : 0)); }
    void ShowItemInfo(std::shared_ptr<JsonItemModel> i) override { calls.push_back("item:" + std::to_string(i ? i->Tid : 0)); }
};

class OptionRowTest : public OptionRowTextTest {
protected:
    void SetUp() override {
        OptionRowTextTest::SetUp();
        sprites = std::make_shared<GroupSprites>();
        saved = AppHooks().load;
        AppHooks().load = sprites;
        views = std::make_shared<RecordingRowViews>();
        MapEventHooks().rowViews = views;
        MapEventHooks().run = run;
        MapEventHooks().choosers = choosers;
        row = MakeRow();
    }
    // The steps undo the set-up in reverse: loader and event services go back before the base
    // fixture takes down what lies beneath them.
    void TearDown() override {
        AppHooks().load = saved;
        ResetMapEventServices();
        OptionRowTextTest::TearDown();
    }
    // A row with the widgets the row finds by name.
    static MapSelectItemUICtr* MakeRow() {
        auto* go = Engine::GameObject::CreateUI("MapSelectItemUICtr");
        // Without a parent the widget hangs directly under the row; nested ones name their parent.
        auto ui = [go](const char* name, Engine::Transform* parent = nullptr) {
            return Engine::GameObject::CreateUI(name, parent ? parent : go->transform());
        };
        Engine::GameObject* other = ui("goOther");
        for (const char* n : {"imgYuan", "imgFang", "imgInfo", "imgBgIndex"}) ui(n, other->transform())->AddComponent<Engine::Image>();
        ui("imgEquipHave", other->transform());
        ui("texDesc", other->transform())->AddComponent<Engine::Text>();
        ui("goCard");
        ui("goIfNew");
        ui("position_genre");
        Engine::GameObject* bottom = ui("btnBottom");
        bottom->AddComponent<Engine::Image>();
        bottom->AddComponent<Engine::Button>();
        ui("imgPrice", bottom->transform())->AddComponent<Engine::Image>();
        ui("texPrice", bottom->transform())->AddComponent<Engine::Text>();
        Engine::GameObject* price = ui("goPriceInfo");
        ui("texPriceNum", price->transform())->AddComponent<Engine::Text>();
        auto* row = go->AddComponent<MapSelectItemUICtr>();
        // Init finds the widgets by name, so it runs after the whole tree exists. A renamed or
        // later added child would stay unbound.
        row->Init();
        return row;
    }
    static MapEventSelectPtr Option(eMapEventEffectType type, int value, eMapEventUseType use = eMapEventUseType::None,
                                    int count = 0, int scale = 0) {
        auto o = std::make_shared<MapEventSelectData>();
        o->SetEffectType(type);
        // One number serves two purposes: it is an id for cards, equipment, food and items, and an
        // amount for effects such as gold or attack.
        o->EffectIdOrPower = value;
        o->UseType = use;
        o->UseCount = count;
        o->UseAddScale = scale;
        return o;
    }
    // An unbound image and an image without a sprite both give an empty string, which the icon
    // test uses to expect no picture.
    static std::string SpriteOf(const Engine::Ref<Engine::Image>& img) {
        return img && img->sprite() ? img->sprite()->name : std::string();
    }

    // The two character values that the gamble hint is coloured by; a test sets them directly.
    struct Run : IMapEventRun {
        int char1 = 0, char2 = 0;
        int GetChar1() const override { return char1; }
        int GetChar2() const override { return char2; }
    };
    struct Choosers : IMapEventChoosers {
        std::function<void(bool)> gamble;
        void ShowGamble(std::int64_t, std::shared_ptr<const TplMapEvent>, int, std::function<void(bool)> done) override {
            // No dice are shown: the callback is kept, and the test decides later whether the
            // gamble is won or lost.
            gamble = std::move(done);
        }
    };
    std::shared_ptr<GroupSprites> sprites;
    std::shared_ptr<IQLoad> saved;
    std::shared_ptr<RecordingRowViews> views;
    std::shared_ptr<Run> run = std::make_shared<Run>();
    std::shared_ptr<Choosers> choosers = std::make_shared<Choosers>();
    MapSelectItemUICtr* row = nullptr;
};

TEST_F(OptionRowTest, TheButtonShowsThePriceTheWordsOrTheGambleHint) {
    using U = eMapEventUseType;
    struct Case {
        U use;
        int price;
        int count, scale, char1, char2;
        const char* btnDesc;
        const char* text;
        const char* priceIcon;  // "" hidden
    };
    // A price shows only when it is above 0 and the use type is a payment: Gold with 0 and None
    // with 30 both keep the words. For a gamble, count 1 looks at char1 and count 2 at char2, and
    // the sign of the scale picks the word. With scale 1, char1 = 2 gives green and -3 gives red,
    // while 1 against scale -1 stays uncoloured. Count 3 or scale 0 leaves the brackets empty and
    // uncoloured, even at -5.
    const Case cases[] = {
        {U::Gold, 0, 0, 0, 0, 0, "", "选 择", ""},
        {U::Gold, 0, 0, 0, 0, 0, "拿走", "拿走", ""},
        {U::Gold, 30, 0, 0, 0, 0, "", "30", "27:Gold"},
        {U::Food, 5, 0, 0, 0, 0, "", "5", "27:foodMeat"},
        {U::None, 30, 0, 0, 0, 0, "", "选 择", ""},
        {U::Gamble, 0, 1, 1, -3, 0, "", "选 择<color=#FF0000FF>(守序)</color>", ""},
        {U::Gamble, 0, 1, 1, 2, 0, "", "选 择<color=#59E800FF>(守序)</color>", ""},
        {U::Gamble, 0, 1, -1, 1, 0, "", "选 择(混乱)", ""},
        {U::Gamble, 0, 2, -1, 0, -2, "", "选 择<color=#59E800FF>(邪恶)</color>", ""},
        {U::Gamble, 0, 2, 1, 5, 0, "", "选 择(善良)", ""},
        {U::Gamble, 0, 3, 1, -5, 0, "", "选 择()", ""},
        {U::Gamble, 0, 1, 0, -5, 0, "试试", "试试()", ""},
    };
    // The same row is used for all cases, so a price icon left over from an earlier case would be
    // caught by the next one.
    for (const Case& c : cases) {
        run->char1 = c.char1;
        run->char2 = c.char2;
        auto o = Option(eMapEventEffectType::AddGold, 10, c.use, c.count, c.scale);
        o->SetBtnDescInfo(c.btnDesc);
        const int price = c.price;
        row->ShowInfo(1, o, [price](const MapEventSelectData&) { return price; });
        EXPECT_EQ(row->texPrice->text(), c.text) << static_cast<int>(c.use) << " " << c.price;
        EXPECT_EQ(row->imgPrice->gameObject()->activeSelf(), *c.priceIcon != 0) << c.text;
        if (*c.priceIcon) {
            EXPECT_EQ(SpriteOf(row->imgPrice), c.priceIcon);
        }
    }
}

TEST_F(OptionRowTest, TheIconComesFromTheEffectAndFallsBackToTheSharedGroup) {
    using E = eMapEventEffectType;
    // SwapCard is missing only from group 5 and is found in group 27. CurHp is missing from both,
    // so its row ends without a sprite.
    sprites->missing = {{5, "SwapCard"}, {5, "CurHp"}, {27, "CurHp"}};
    struct Case {
        E type;
        const char* icon;
    };
    // Several effects borrow another effect's picture, so the expected name is not simply the name
    // of the type: Lan uses AddAp and FindHightCard uses Find3Card.
    for (const Case& c : {Case{E::Lan, "5:AddAp"}, Case{E::FindHightCard, "5:Find3Card"}, Case{E::AddGold, "5:AddGold"},
                          Case{E::SwapHighCard, "27:SwapCard"}, Case{E::CurHp, ""}}) {
        row->ShowInfo(1, Option(c.type, 3), nullptr);
        EXPECT_EQ(SpriteOf(row->imgInfo), c.icon) << static_cast<int>(c.type);
        EXPECT_TRUE(row->imgYuan->gameObject()->activeSelf());
        EXPECT_FALSE(row->imgFang->gameObject()->activeSelf());
        EXPECT_EQ(SpriteOf(row->imgBgIndex), "59:itemBg1");
        EXPECT_TRUE(row->goOther->activeSelf());
    }
}

TEST_F(OptionRowTest, AFoodShowsItsPictureAndPowerAndItsPressOpensTheGood) {
    auto foods = MapFoodGenMng::Instance().ListAllId();
    ASSERT_FALSE(foods.empty());
    // The food is taken from the generator's own list instead of a fixed id, so the test holds
    // when the food data changes.
    auto food = MapFoodGenMng::Instance().GetFood(foods.front());
    ASSERT_TRUE(food);
    row->ShowInfo(1, Option(eMapEventEffectType::AddFood, food->Id), nullptr);
    EXPECT_EQ(SpriteOf(row->imgInfo), "32:" + std::to_string(food->Id));
    EXPECT_EQ(row->texDesc->text(), QLangeage::TranInfoToStr(eFoodType::Meat) + ": +" + std::to_string(food->Power));
    row->BtnLockClick();
    EXPECT_EQ(views->calls, (std::vector<std::string>{"item:" + std::to_string(food->Id)}));
}

// The card replaces the general part of the row, so one is hidden while the other shows. The new
// mark depends on whether the card is known at the moment the row is filled.
TEST_F(OptionRowTest, ACardOptionShowsTheCardMarksItNewAndItsPressOpensTheCard) {
    row->ShowInfo(1, Option(eMapEventEffectType::ConCard, 10), nullptr);
    EXPECT_FALSE(row->goOther->activeSelf());
    EXPECT_TRUE(row->goCard->activeSelf());
    EXPECT_FALSE(row->goIfNew->activeSelf()) << "the guide knows card 10";
    // Emptying the set does not alter the row by itself; it has to be filled again for the mark to
    // appear.
    views->known.clear();
    row->ShowInfo(1, Option(eMapEventEffectType::ConCard, 10), nullptr);
    EXPECT_TRUE(row->goIfNew->activeSelf());
    row->BtnLockClick();
    // The logged name is that of the object passed to the view, which proves that the card's own
    // holder is handed over and not the row.
    EXPECT_EQ(views->calls, (std::vector<std::string>{"card:goCard"}));

    // An effect row afterwards forgets the card: its press opens nothing.
    views->calls.clear();
    row->ShowInfo(1, Option(eMapEventEffectType::AddGold, 3), nullptr);
    EXPECT_FALSE(row->goIfNew->activeSelf());
    row->BtnLockClick();
    EXPECT_TRUE(views->calls.empty());
}

TEST_F(OptionRowTest, TheDiscountShowsAtNineTenthsOrLess) {
    // 0.75 x 10 = 7.5 is rounded up to 8, so the label says 8 tenths. A value of 10 is the full
    // price and shows no label.
    row->ShowPriceInfo(static_cast<int>(std::ceil(0.75f * 10.0f)));
    EXPECT_TRUE(row->goPriceInfo->activeSelf());
    EXPECT_EQ(row->texPriceNum->text(), "8折");
    row->ShowInfo(1, Option(eMapEventEffectType::AddGold, 3), nullptr);
    EXPECT_FALSE(row->goPriceInfo->activeSelf()) << "a new option hides the old discount";
    row->ShowPriceInfo(10);
    EXPECT_FALSE(row->goPriceInfo->activeSelf());
}

// The normal and the shop callback can be bound together, and one press reaches both in that
// order. A gamble delays them until the dice are decided; a loss still calls them, but with a null
// option, so a receiver has to handle that.
TEST_F(OptionRowTest, OneConfirmCallsEveryBoundCallbackAndALostGambleGivesNoOption) {
    std::vector<std::string> calls;
    row->SetBottomClickInfoNormal([&](MapEventSelectPtr o) { calls.push_back(o ? "sure" : "sure(none)"); });
    row->SetBottomClickInfoShop([&](eMapEventEffectType kind, MapEventSelectPtr o) {
        calls.push_back("shop " + std::to_string(static_cast<int>(kind)) + (o ? "" : "(none)"));
    });
    // The row's kind is given separately from the option, whose own effect is AddGold. The shop
    // callback still gets 9 after a lost gamble, when there is no option to read a kind from.
    row->ShowInfo(1, eMapEventEffectType::ConCard, Option(eMapEventEffectType::AddGold, 3), nullptr);
    row->BtnUseClick();
    EXPECT_EQ(calls, (std::vector<std::string>{"sure", "shop 9"}));

    calls.clear();
    row->ShowInfo(1, eMapEventEffectType::ConCard, Option(eMapEventEffectType::AddGold, 3, eMapEventUseType::Gamble, 1, 1), nullptr);
    row->BtnUseClick();
    EXPECT_TRUE(calls.empty()) << "the dice decide first";
    ASSERT_TRUE(choosers->gamble);
    choosers->gamble(false);
    EXPECT_EQ(calls, (std::vector<std::string>{"sure(none)", "shop 9"}));
}

TEST_F(OptionRowTest, ASignInSlotShowsItsGoodAndCallsBackWithItsIndex) {
    int clicked = -1;
    // The pair is item id and count, so {3001, 2} becomes the item's name followed by x2. The
    // first argument is the slot's index and comes back through the callback; `clicked` starts at
    // -1 so that the value can only stem from the press.
    row->ShowSevenInfo(1, {{3001, 2}}, [&](int i) { clicked = i; });
    EXPECT_EQ(row->texDesc->text(), "入场券x2");
    EXPECT_FALSE(row->imgYuan->gameObject()->activeSelf());
    EXPECT_EQ(row->texPrice->text(), "选 择");
    row->BtnUseClick();
    EXPECT_EQ(clicked, 1);
    row->BtnLockClick();
    EXPECT_EQ(views->calls, (std::vector<std::string>{"item:3001"}));
}

TEST_F(OptionRowTextTest, ARowWithoutTextSaysWhatItsOptionGives) {
    using E = eMapEventEffectType;
    auto* go = Engine::GameObject::CreateUI("MapSelectItemUICtr");
    auto* row = go->AddComponent<MapSelectItemUICtr>();
    // Only the description is bound and Init is not called, so filling the row must cope with its
    // other widgets being absent.
    row->texDesc = Engine::GameObject::CreateUI("texDesc", go->transform())->AddComponent<Engine::Text>();
    struct Case {
        E type;
        int value;
        const char* own;
        const char* shown;
    };
    // Cards, equipment and items take their name from the loaded templates by id, and other
    // effects use their effect text, with the amount where there is one, as in attack +3. The last
    // case has a text of its own, which wins over anything derived.
    for (const Case& c : {Case{E::ConCard, 10, "", "罗汉拳"}, Case{E::AddEquip, 5001, "", "铁盔"},
Case{E::ruchangquan, 3001, "", "入场券"},
                          Case{E::UpgradeCardInfo, 0, "", "升级武学"}, Case{E::AddAtk, 3, "", "攻击+3"},
                          Case{E::CurHp, 20, "恢复20%气血", "恢复20%气血"}}) {
        auto option = std::make_shared<MapEventSelectData>();
        option->SetEffectType(c.type);
        option->EffectIdOrPower = c.value;
        option->SetTexDescInfo(c.own);
        row->ShowInfo(1, option, nullptr);
        EXPECT_EQ(row->texDesc->text(), c.shown) << static_cast<int>(c.type);
    }
}

}  // namespace
}  // namespace Velmora::Test
