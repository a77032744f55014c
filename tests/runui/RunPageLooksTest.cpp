// What the run's pages draw, built from their shipped templates over the shipped content and the sample
// account: the battle preview's enemy rows and reward cells, and the equipment page's weapon.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "assets/QResourceMng.h"
#include "core/AppServices.h"
#include "core/QWidgets.h"
#include "display/BattleActorLeftUICtr.h"
#include "display/CardFace.h"
#include "display/GenreTag.h"
#include "engine/Assets.h"
#include "engine/Files.h"
#include "engine/Loop.h"
#include "engine/Template.h"
#include "engine/ui/UI.h"
#include "items/GoodUICtr.h"
#include "items/ItemsInstall.h"
#include "map/MapBattteInfo.h"
#include "map/MapEventData.h"
#include "map/MapItemData.h"
#include "map/MapServices.h"
#include "map/events/MapEventUICtr.h"
#include "player/GamePlayerMng.h"
#include "player/PlayerRecords.h"
#include "run/DreamInfo.h"
#include "run/DreamMapMng.h"
#include "run/DreamPlayerMng.h"
#include "run/RunRecords.h"
#include "runui/DreamlandBattlePreviewUICtr.h"
#include "runui/MapEquipPageUICtr.h"
#include "runui/MapHeroMoreInfo.h"
#include "runui/MapScreenInstall.h"
#include "runui/OptionRowViews.h"
#include "runui/RunPagesInstall.h"
#include "support/EngineFixture.h"
#include "support/RunWorld.h"
#include "templates/TplHero.h"
#include "templates/TplItem.h"
#include "templates/TplNpc.h"

namespace Velmora::Test {
namespace {

// Each test builds a page from its shipped template, drives it through its own methods and reads
// the widgets it filled. A renamed node or an absent picture therefore fails here as well as a
// wrong rule.
class RunPageLooksTest : public EngineFixture {
protected:
    // The hooks are reset before anything is installed, so that nothing set here is wiped again.
    // Components are registered before the first Build, which looks for the panel type on the
    // instantiated object. A failed assertion here makes gtest skip the test body, while TearDown
    // still runs.
    void SetUp() override {
        EngineFixture::SetUp();
        Engine::Files::SetContentFolder(VELMORA_CONTENT_DIR);
        ResetAppServices();
        ASSERT_TRUE(LoadContentTemplates());
        Engine::RegisterUiComponents();
        InstallRunPages();
        RegisterItemsComponents();
        RegisterMapScreenComponents();
        RegisterMapEventComponents();
        QNormalAssetMng::Instance().Init(nullptr);
        // The bundles of both scenes are loaded up front, so the pages can find their sprites as
        // soon as they are filled.
        for (eSceneType s : {eSceneType::Game, eSceneType::Dream})
            for (eABType t : QResourceMng::GetSceneTypes(s))
                QNormalAssetMng::Instance().LoadAssetBundles({QResourceMng::AbPath(t)}, nullptr, nullptr);
        auto player = SamplePlayer();
        ASSERT_TRUE(player);
        GamePlayerMng::Instance().Init(player);
        // The smallest run the pages can ask about. It holds no run player; the equipment test
        // sets up DreamPlayerMng itself.
        auto info = std::make_shared<DreamInfo>();
        info->Type(1);
        info->Id = 1;
        info->Star = 1;
        DreamMapMng::Instance().Info = info;
    }
    // The managers are singletons and outlive the fixture, so the run's info and player are
    // cleared before the base class takes down the engine. Resetting the map services also covers
    // the HaveGood hook that the ticket test replaces.
    void TearDown() override {
        DreamMapMng::Instance().Info = nullptr;
        DreamPlayerMng::Instance().End();
        ResetMapServices();
        ResetAppServices();
        EngineFixture::TearDown();
    }
    // Gives null when the bundle, the template or the component P is not found, so callers assert
    // the result before using it. Init has already run on a returned panel; Enter, ShowInfo or a
    // similar call is left to the test.
    template <class P>
    P* Build(const char* bundleName, const char* name) {
        auto bundle = Engine::AssetBundles::Load(bundleName);
        auto tpl = bundle ? bundle->LoadAsset<Engine::ObjectTemplate>(name) : nullptr;
        if (!tpl) return nullptr;
        Engine::GameObject* go = Engine::Instantiate(*tpl);
        auto* panel = go ? go->GetComponent<P>() : nullptr;
        if (panel) panel->Init();
        return panel;
    }
    // Builds a fight on cell (2, 1) with a fixed level of 3 and 40 experience. An id of 0 leaves
    // that enemy place empty. The battle info is shared with the node, so a test can still change
    // it before Enter.
    static std::shared_ptr<MapItemData> FightNode(int npc1, int npc2, int npc3) {
        auto node = std::make_shared<MapItemData>(MapItemPos(2, 1));
        auto battle = std::make_shared<MapBattteInfo>();
        battle->SetLevel(3).SetExp(40);
        battle->npc1 = npc1;
        battle->npc2 = npc2;
        battle->npc3 = npc3;
        node->EventData = std::make_shared<MapEventData>();
        node->EventData->Type = eMapEventType::Fighting;
        node->EventData->BattleInfo = battle;
        return node;
    }
    // Null when the cell has no such child or the child carries no Image; the test asserts it
    // before reading the sprite.
    static Engine::Image* IconOf(GoodUICtr& cell) {
        Engine::Transform* t = cell.transform()->Find("goNormal/imgIcon");
        return t ? t->gameObject()->GetComponent<Engine::Image>() : nullptr;
    }
};

TEST_F(RunPageLooksTest, ThePreviewsEnemyRowsShowTheirHerosSquareIconNameAndLevel) {
    auto* p = Build<DreamlandBattlePreviewUICtr>("dream/prefab", "DreamlandBattlePreviewUICtr");
    ASSERT_TRUE(p);
    // The callback is wrapped as std::function by hand, so the argument has that exact type and
    // not the lambda's own.
    p->Enter({FightNode(101, 0, 102), true, std::function<void()>([] {})});
    for (int i : {0, 2}) {
        ASSERT_TRUE(p->npcs[i]) << i;
        EXPECT_TRUE(p->npcs[i]->gameObject()->activeSelf()) << i;
        // Rows keep the place of their id: 101 was given first and 102 third, with nothing moved
        // up into the gap.
        auto npc = TplNpc::GetTpl(i == 0 ? 101 : 102);
        ASSERT_TRUE(npc);
        auto hero = TplHero::GetTpl(npc->heroId);
        ASSERT_TRUE(hero);
        ASSERT_TRUE(p->npcs[i]->head && p->npcs[i]->head->sprite()) << "the row draws its hero's icon";
        // The picture is named after the hero the enemy stands for, found through the NPC row, not
        // after the NPC id itself.
        EXPECT_EQ(p->npcs[i]->head->sprite()->name, std::to_string(npc->heroId));
        // rfind from position 0 tests for a prefix, so whatever follows the line break is left
        // open. The 3 is the level set in FightNode.
        EXPECT_EQ(p->npcs[i]->text->text().rfind(hero->GetName() + " 3级\r\n", 0), 0u) << p->npcs[i]->text->text();
    }
    ASSERT_TRUE(p->npcs[1]);
    EXPECT_FALSE(p->npcs[1]->gameObject()->activeSelf()) << "an id of 0 in the middle hides that place only";
}

TEST_F(RunPageLooksTest, ThePreviewsRewardItemsHaveTheirRowsAndIcons) {
    auto* p = Build<DreamlandBattlePreviewUICtr>("dream/prefab", "DreamlandBattlePreviewUICtr");
    ASSERT_TRUE(p);
    p->Enter({FightNode(101, 102, 0), false, std::function<void()>([] {})});
    ASSERT_TRUE(p->good0);
    Engine::Image* icon = IconOf(*p->good0);
    ASSERT_TRUE(icon);
    ASSERT_TRUE(icon->sprite()) << "item 151 draws its own icon, not a blank square";
    EXPECT_EQ(icon->sprite()->name, "151");
    // Every item the preview may show is a row of the item table with its icon.
    for (int id : {37, 93, 151, 152, 153}) {
        JsonItemModel item(id, 1);
        EXPECT_FALSE(item.GetGoodName().empty()) << id;
        // The item names its picture by a group number and a name. The group is cast to the bundle
        // type, so the two numberings must agree for the load to succeed.
        const SpriteRef ref = item.GetIcon();
        EXPECT_TRUE(AppHooks().load->LoadSprite(static_cast<eABType>(ref.group), ref.name)) << id;
    }
}

// Outside a challenge the second reward cell is shown but never filled: the gold coin stands over it with
// the gold range under it, so no empty frame shows.
TEST_F(RunPageLooksTest, ANormalPreviewsUnfilledSecondCellIsCoveredByTheGoldCoin) {
    auto* p = Build<DreamlandBattlePreviewUICtr>("dream/prefab", "DreamlandBattlePreviewUICtr");
    ASSERT_TRUE(p);
    auto node = FightNode(101, 102, 0);
    // Set before Enter, because the page is filled from the node there; the range comes back as
    // "20~35".
    node->EventData->BattleInfo->goldMin = 20;
    node->EventData->BattleInfo->goldMax = 35;
    p->Enter({node, false, std::function<void()>([] {})});
    ASSERT_TRUE(p->good1 && p->goldItem && p->goItem1 && p->items && p->TexGold);
    ASSERT_TRUE(p->good1->gameObject()->activeInHierarchy()) << "the rule shows the cell's group";
    ASSERT_TRUE(p->goldItem->activeInHierarchy());
    // Both rectangles are taken in world space, so they can be compared although cell and coin
    // hang under different objects. The four checks below together say that the coin's rectangle
    // contains the cell's.
    const Engine::Rect cell = Engine::WorldRect(p->good1->gameObject()->rectTransform());
    const Engine::Rect coin = Engine::WorldRect(p->goldItem->rectTransform());
    EXPECT_LE(coin.xMin(), cell.xMin());
    EXPECT_GE(coin.xMax(), cell.xMax());
    EXPECT_LE(coin.yMin(), cell.yMin());
    EXPECT_GE(coin.yMax(), cell.yMax());
    // Drawn after the cell: the coin's group comes later among the rewards' children.
    EXPECT_EQ(p->goItem1->transform()->parent(), p->items->transform()->parent());
    // Sibling order decides what is drawn on top only under a common parent, which is why the
    // parents are compared first.
    EXPECT_LT(p->goItem1->transform()->GetSiblingIndex(), p->items->transform()->GetSiblingIndex());
    EXPECT_EQ(p->TexGold->text(), "20~35");
    EXPECT_TRUE(p->TexGold->gameObject()->activeInHierarchy());
}

TEST_F(RunPageLooksTest, TheShopsTicketRowShowsTheTicketsNameAndIcon) {
    auto* p = Build<MapEventShopUICtr>("dream/prefab", "MapEventShopUICtr");
    ASSERT_TRUE(p);
    struct Case {
        std::vector<int> held;
        int ticket;
    };
    // The tickets form a ladder: the shop offers the first one not yet held. With none held that
    // is shenmiShop, with that one held cardShop, and with both held HeroShop.
    const Case cases[] = {{{}, TplItem::shenmiShop},
                          {{TplItem::shenmiShop}, TplItem::cardShop},
                          {{TplItem::shenmiShop, TplItem::cardShop}, TplItem::HeroShop}};
    for (const Case& c : cases) {
        // The list is copied into the hook, so the hook does not depend on the loop's data when
        // the page calls it.
        MapHooks().HaveGood = [held = c.held](int id) { return std::find(held.begin(), held.end(), id) != held.end(); };
        auto card = std::make_shared<MapEventSelectData>();
        // The good starts as an ordinary card. CheckShopSpecial has to turn this same object into
        // the ticket, changing its kind, id and description, which the test sees through the
        // shared pointer.
        card->SetEffectType(static_cast<int>(eMapEventEffectType::ConCard), 10001);
        card->SetUseInfo(1, 0, 0);
        p->listTempInfo = {card};
        p->CheckShopSpecial(eMapEventEffectType::ConCard);
        ASSERT_EQ(card->EffectType, eMapEventEffectType::ruchangquan) << c.ticket;
        ASSERT_EQ(card->EffectIdOrPower, c.ticket);
        auto row = TplItem::GetTpl(c.ticket);
        ASSERT_TRUE(row) << "ticket " << c.ticket << " is a row of the item table";
        EXPECT_EQ(card->TexDesc, row->GetName());

        // The changed list is still drawn under the ConCard tab, so the row has to go by the
        // good's own kind and not by the tab's.
        p->UpdateSelectItem(p->listTempInfo, eMapEventEffectType::ConCard, false);
        ASSERT_FALSE(p->arrayUICtr.empty());
        MapSelectItemUICtr& cell = *p->arrayUICtr[0];
        ASSERT_TRUE(cell.texDesc);
        EXPECT_EQ(cell.texDesc->text(), row->GetName()) << "the row names the ticket, not its id";
        ASSERT_TRUE(cell.imgInfo);
        ASSERT_TRUE(cell.imgInfo->sprite()) << "ticket " << c.ticket << " draws its icon, not a blank square";
        EXPECT_EQ(cell.imgInfo->sprite()->name, std::to_string(c.ticket));
    }
}

// Each shop tab's picture (its caption) is its button's face: over the button at the button's size, letting
// the press through to it; the chosen tab takes the "0" picture and the set's highlight.
TEST_F(RunPageLooksTest, TheShopsTabsShowTheirPicturesOnTheirButtons) {
    RegisterQWidgets();  // the tab buttons are QButtons, as at start-up
    auto* p = Build<MapEventShopUICtr>("dream/prefab", "MapEventShopUICtr");
    ASSERT_TRUE(p);
    const char* sprites[3] = {"shopcard", "shopfood", "shopequip"};
    struct Case {
        eMapEventEffectType kind;
        size_t selected;
    };
    // Each kind is paired with the index of its tab, in the order of the sprite names above.
    for (const Case& c : {Case{eMapEventEffectType::ConCard, 0}, Case{eMapEventEffectType::AddFood, 1},
                          Case{eMapEventEffectType::AddEquip, 2}}) {
        p->ShowInfo(c.kind);
        for (size_t set = 0; set < p->tabSets.size(); ++set) {
            const auto& tabs = p->tabSets[set];
            size_t shown = 0;
            for (size_t k = 0; k < 3; ++k) {
                // A set need not have all three buttons. The absent ones are skipped, and the
                // count below makes sure that at least two were really checked.
                if (!tabs.buttons[k]) continue;
                ++shown;
                SCOPED_TRACE("set " + std::to_string(set) + " tab " + std::to_string(k));
                ASSERT_TRUE(tabs.images[k]);
                const Engine::Rect button = Engine::WorldRect(tabs.buttons[k]->gameObject()->rectTransform());
                const Engine::Rect face = Engine::WorldRect(tabs.images[k]->gameObject()->rectTransform());
                EXPECT_NEAR(face.center().x, button.center().x, 0.5f);
                EXPECT_NEAR(face.center().y, button.center().y, 0.5f);
                // The picture may be up to a tenth smaller than its button; together with the
                // matching centres this keeps it over the button.
                EXPECT_GE(face.width, button.width * 0.9f);
                EXPECT_GE(face.height, button.height * 0.9f);
                EXPECT_FALSE(tabs.images[k]->raycastTarget) << "the picture lets the press through to its button";
                ASSERT_TRUE(tabs.images[k]->sprite());
                // With AddFood chosen, for example, the names are "shopcard1", "shopfood0" and
                // "shopequip1".
                EXPECT_EQ(tabs.images[k]->sprite()->name, std::string(sprites[k]) + (k == c.selected ? "0" : "1"));
            }
            ASSERT_GE(shown, 2u);
            ASSERT_TRUE(tabs.shader);
            EXPECT_FALSE(tabs.shader->raycastTarget);
            // When a set has no button for the chosen tab, its highlight rests on the first tab,
            // so a set without that button must have button 0.
            const size_t lit = tabs.buttons[c.selected] ? c.selected : 0;
            const Engine::Rect glow = Engine::WorldRect(tabs.shader->gameObject()->rectTransform());
            const Engine::Rect under = Engine::WorldRect(tabs.buttons[lit]->gameObject()->rectTransform());
            EXPECT_NEAR(glow.center().y, under.center().y, 0.5f) << "set " << set;
            EXPECT_GE(glow.width, under.width) << "set " << set;
        }
    }
}

// A card good's genre tags are the card faces' own tags, and they stand under the card, above its price
// button: neither covers them.
TEST_F(RunPageLooksTest, AShopCardsGenreTagsStandBetweenTheCardAndItsPriceButton) {
    // These go in before the page is built, so the row can draw a real card face and genre tags,
    // which the checks below look for.
    InstallOptionRowViews();
    RegisterHandComponents();
    RegisterCardFaceComponents();
    auto* p = Build<MapEventShopUICtr>("dream/prefab", "MapEventShopUICtr");
    ASSERT_TRUE(p);
    auto card = std::make_shared<MapEventSelectData>();
    card->SetEffectType(static_cast<int>(eMapEventEffectType::ConCard), 1);  // a card with a genre
    card->SetUseInfo(1, 0, 0);
    p->UpdateSelectItem({card}, eMapEventEffectType::ConCard, false);
    // One frame runs between filling the row and measuring it, so the rectangles are those of the
    // state after an update.
    Engine::Loop::Step(1.0f / 30.0f);
    ASSERT_FALSE(p->arrayUICtr.empty());
    MapSelectItemUICtr& row = *p->arrayUICtr[0];
    ASSERT_TRUE(row.position_genre && row.goCard && row.btnBottom);
    ASSERT_TRUE(row.position_genre->gameObject()->activeInHierarchy());
    // Without this check a row with no tags would pass the loop below without testing anything.
    ASSERT_FALSE(row.position_genre->children().empty());
    for (Engine::Transform* tag : row.position_genre->children())
        EXPECT_TRUE(tag->gameObject()->GetComponent<GenreTag>()) << "the row's tag is a genre tag, not a bare text";
    // The drawn face is the first child of goCard. Its own rectangle is measured, since the
    // holder's need not match the card.
    Engine::Transform* face = row.goCard->transform()->children().empty() ? nullptr : row.goCard->transform()->children()[0];
    ASSERT_TRUE(face && face->gameObject()->rectTransform());
    const Engine::Rect genre = Engine::WorldRect(row.position_genre->gameObject()->rectTransform());
    const Engine::Rect cardRect = Engine::WorldRect(face->gameObject()->rectTransform());
    const Engine::Rect button = Engine::WorldRect(row.btnBottom->gameObject()->rectTransform());
    // y grows upwards, so the lower edge of the tags must be at or above the button's upper edge.
    // Against the card half a unit of overlap is allowed.
    EXPECT_GE(genre.yMin(), button.yMax()) << "the price button stays below the tags";
    EXPECT_LE(genre.yMax(), cardRect.yMin() + 0.5f) << "the card stays above the tags";
}

TEST_F(RunPageLooksTest, TheEquipmentPageShowsTheSlotsWeaponIconAtItsOwnSize) {
    auto model = GamePlayerMng::Instance().model();
    ASSERT_TRUE(model);
    const auto team = GamePlayerMng::Instance().GetTeam(0);
    ASSERT_TRUE(team);
    int weaponId = 0;
    // Keeps the first id that is not 0: a team of 0, 12, 7 gives 12.
    for (int w : team->WeaponIds) weaponId = weaponId ? weaponId : w;
    ASSERT_GE(weaponId, 1) << "the sample account's first team carries a weapon";
    auto weapon = GamePlayerMng::Instance().GetWeapon(weaponId);
    ASSERT_TRUE(weapon);
    DreamStartInfo start;
    start.Id = 1;
    start.Star = 1;
    // A fixed seed makes the run start from the same state each time the test runs.
    start.Seed = 20261229;
    DreamPlayerMng::Instance().Init(GamePlayerMng::Instance().GetName(), GamePlayerMng::Instance().GetArmyHeros(0), start);
    const auto& weapons = DreamPlayerMng::Instance().GetWeapons();
    // The slot is looked up in the run's own weapon list, not assumed to match the team's order.
    // It stays -1 until the first match, which the assertion below turns into a clear failure.
    int slot = -1;
    for (size_t i = 0; i < weapons.size(); ++i)
        if (weapons[i] == weaponId && slot < 0) slot = static_cast<int>(i);
    ASSERT_GE(slot, 0);

    auto* p = Build<MapEquipPageUICtr>("dream/prefab", "MapEquipPageUICtr");
    ASSERT_TRUE(p);
    p->Enter({});
    p->SelectHeroInfo(slot);
    ASSERT_TRUE(p->imgWeapon);
    EXPECT_TRUE(p->imgWeapon->activeSelf());
    // The page must hold the same weapon object the account gave out, not just one with an equal
    // id.
    EXPECT_EQ(p->weapon, weapon);
    auto* img = p->imgWeapon->GetComponent<Engine::Image>();
    ASSERT_TRUE(img && img->sprite());
    EXPECT_EQ(img->sprite()->name, weapon->GetItemIcon().name);
    // The image takes its width from the sprite, so the icon is not stretched to the size the
    // template gave it.
    EXPECT_EQ(img->rectTransform()->sizeDelta().x, static_cast<float>(img->sprite()->width));

    // A slot without a weapon hides the icon.
    for (size_t i = 0; i < weapons.size(); ++i)
        if (weapons[i] == 0) {
            // The first empty slot is enough. It is chosen after a filled one, so the page has to
            // clear both the icon and the weapon it held before.
            p->SelectHeroInfo(static_cast<int>(i));
            EXPECT_FALSE(p->imgWeapon->activeSelf());
            EXPECT_FALSE(p->weapon);
            break;
        }
}

}  // namespace
}  // namespace Velmora::Test
