// What the run's pages draw, built from their shipped templates over the shipped content and the sample
// account: the battle preview's enemy rows and reward cells, and the equipment page's weapon.
#include <gtest/gtest.h>

#include "assets/QResourceMng.h"
#include "core/AppServices.h"
#include "engine/Assets.h"
#include "engine/Files.h"
#include "engine/Template.h"
#include "engine/ui/UI.h"
#include "items/GoodUICtr.h"
#include "items/ItemsInstall.h"
#include "map/MapBattteInfo.h"
#include "map/MapEventData.h"
#include "map/MapItemData.h"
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
#include "runui/RunPagesInstall.h"
#include "support/EngineFixture.h"
#include "support/RunWorld.h"
#include "templates/TplHero.h"
#include "templates/TplNpc.h"

namespace Velmora::Test {
namespace {

class RunPageLooksTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Engine::Files::SetContentFolder(VELMORA_CONTENT_DIR);
        ResetAppServices();
        ASSERT_TRUE(LoadContentTemplates());
        Engine::RegisterUiComponents();
        InstallRunPages();
        RegisterItemsComponents();
        RegisterMapScreenComponents();
        QNormalAssetMng::Instance().Init(nullptr);
        for (eSceneType s : {eSceneType::Game, eSceneType::Dream})
            for (eABType t : QResourceMng::GetSceneTypes(s))
                QNormalAssetMng::Instance().LoadAssetBundles({QResourceMng::AbPath(t)}, nullptr, nullptr);
        auto player = SamplePlayer();
        ASSERT_TRUE(player);
        GamePlayerMng::Instance().Init(player);
        auto info = std::make_shared<DreamInfo>();
        info->Type(1);
        info->Id = 1;
        info->Star = 1;
        DreamMapMng::Instance().Info = info;
    }
    void TearDown() override {
        DreamMapMng::Instance().Info = nullptr;
        DreamPlayerMng::Instance().End();
        ResetAppServices();
        EngineFixture::TearDown();
    }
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
    static Engine::Image* IconOf(GoodUICtr& cell) {
        Engine::Transform* t = cell.transform()->Find("goNormal/imgIcon");
        return t ? t->gameObject()->GetComponent<Engine::Image>() : nullptr;
    }
};

TEST_F(RunPageLooksTest, ThePreviewsEnemyRowsShowTheirHerosSquareIconNameAndLevel) {
    auto* p = Build<DreamlandBattlePreviewUICtr>("dream/prefab", "DreamlandBattlePreviewUICtr");
    ASSERT_TRUE(p);
    p->Enter({FightNode(101, 0, 102), true, std::function<void()>([] {})});
    for (int i : {0, 2}) {
        ASSERT_TRUE(p->npcs[i]) << i;
        EXPECT_TRUE(p->npcs[i]->gameObject()->activeSelf()) << i;
        auto npc = TplNpc::GetTpl(i == 0 ? 101 : 102);
        ASSERT_TRUE(npc);
        auto hero = TplHero::GetTpl(npc->heroId);
        ASSERT_TRUE(hero);
        ASSERT_TRUE(p->npcs[i]->head && p->npcs[i]->head->sprite()) << "the row draws its hero's icon";
        EXPECT_EQ(p->npcs[i]->head->sprite()->name, std::to_string(npc->heroId));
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
        const SpriteRef ref = item.GetIcon();
        EXPECT_TRUE(AppHooks().load->LoadSprite(static_cast<eABType>(ref.group), ref.name)) << id;
    }
}

TEST_F(RunPageLooksTest, TheEquipmentPageShowsTheSlotsWeaponIconAtItsOwnSize) {
    auto model = GamePlayerMng::Instance().model();
    ASSERT_TRUE(model);
    const auto team = GamePlayerMng::Instance().GetTeam(0);
    ASSERT_TRUE(team);
    int weaponId = 0;
    for (int w : team->WeaponIds) weaponId = weaponId ? weaponId : w;
    ASSERT_GE(weaponId, 1) << "the sample account's first team carries a weapon";
    auto weapon = GamePlayerMng::Instance().GetWeapon(weaponId);
    ASSERT_TRUE(weapon);
    DreamStartInfo start;
    start.Id = 1;
    start.Star = 1;
    start.Seed = 20261229;
    DreamPlayerMng::Instance().Init(GamePlayerMng::Instance().GetName(), GamePlayerMng::Instance().GetArmyHeros(0), start);
    const auto& weapons = DreamPlayerMng::Instance().GetWeapons();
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
    EXPECT_EQ(p->weapon, weapon);
    auto* img = p->imgWeapon->GetComponent<Engine::Image>();
    ASSERT_TRUE(img && img->sprite());
    EXPECT_EQ(img->sprite()->name, weapon->GetItemIcon().name);
    EXPECT_EQ(img->rectTransform()->sizeDelta().x, static_cast<float>(img->sprite()->width));

    // A slot without a weapon hides the icon.
    for (size_t i = 0; i < weapons.size(); ++i)
        if (weapons[i] == 0) {
            p->SelectHeroInfo(static_cast<int>(i));
            EXPECT_FALSE(p->imgWeapon->activeSelf());
            EXPECT_FALSE(p->weapon);
            break;
        }
}

}  // namespace
}  // namespace Velmora::Test
