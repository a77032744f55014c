#pragma once
// The icon cell of any good (an item record, a template, a hero, a weapon, a mech piece), its popup of one
// good and the four-way stat mark.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Hooks.h"
#include "core/QUIPanel.h"
#include "engine/Math.h"

namespace Engine {
class Graphic;
}

namespace Velmora {

class IGoodUI;
class JsonItemModel;
enum class eFiveQuationType : int;

// What a cell's default tap opens beyond the item-info popup: screens of other subsystems.
struct GoodTapServices {
    VELMORA_HOOKS_OF(GoodTapServices, "GoodTapHooks", items);
    // The hero detail panel of a hero id.
    VELMORA_HOOK(heroes, ShowHero, std::function<void(int heroId)>);
    // The card detail popup of a template id; dark: in its alternate yin-yang form.
    VELMORA_HOOK(display, ShowCard, std::function<void(int cardId, bool dark)>);
    // The weapon info screen of an owned weapon.
    VELMORA_HOOK(items, ShowWeapon, std::function<void(int weaponId)>);
};
GoodTapServices& GoodTapHooks();
void ResetGoodTapServices();

class GoodUICtr : public QUIBase {
public:
    enum class eLook { None, Normal, Hero, Card, Map, Avatar };
    using Handler = std::function<void(GoodUICtr*)>;
    using Test = std::function<bool(GoodUICtr*)>;

    Engine::Ref<Engine::Button> btnBg;
    Engine::Ref<Engine::Image> imgIcon;
    Engine::Ref<Engine::Text> texCount, texNameUpper, texGoodName;
    Engine::Ref<Engine::GameObject> goNormal, goCard, goMap, goAvatar, goSelect, effectAnim, goHero, goSectItem;
    Engine::Ref<Engine::Image> imgCardInfo, imgCardBg, imgCardItem, imgAvatar, imgCardYinYang, imgJueXingBg,
        imgCompose, imgChoose, imgHeroItem, imgHero, imgShangZhen;
    std::vector<Engine::Ref<Engine::Image>> imgStars;

    Handler del;
    std::shared_ptr<const IGoodUI> info;
    int curSlotId = -1;
    std::vector<Engine::Ref<Engine::Graphic>> listInfo;
    Engine::Vector3 pos{};
    bool isBigHead = false;
    std::vector<std::shared_ptr<JsonItemModel>> list;
    std::vector<int> robotIndexs;
    Test selectTest, chooseTest;

    void Init(Handler _Click = nullptr);
    void ShowInfo(std::shared_ptr<const IGoodUI> _Good, int _Count = -1, bool _ShowName = false);
    void ShowGoodName(bool _Value = true);
    void ShowOrHideCount(bool show);
    void UpdateCount(const std::string& text);
    void SetTexColor(Engine::Color color);
    void CheckLevel(bool show);
    void ShowHide(bool show);
    void RemoveGood(bool _IsHide = true);
    bool HaveGood() const { return info != nullptr; }
    void UpdateItemInfo();
    void checkUpdateSelect();
    void checkUpdateChoose();
    void ScrollCellInitChoose(Test test) { chooseTest = std::move(test); }
    void HideImgChoose();
    void UpdateShangZhen(bool show);
    void ShowCompose();
    void ShowEffectAnim(bool show);
    void SetNameUpper(const std::string& text);
    void ShowNumStrInAvatar();
    void ShowAvatarHead();
    void UpdateQuaInfo(eFiveQuationType _Qua, int _Star);
    void ChangeIconColor(Engine::Color color);
    void DoFade(float alpha, float seconds);
    void SetLocalPosX(float x);
    void ClickEnable(bool on);
    // As a cell of a recycling list: [0] records (or mech slot ids), [1] tap handler, [2] scale,
    // [3] selection test, [4] choice test.
    void ScrollCellInit(const PanelArgs& args);
    void ScrollCellIndex(int index);
    void ScrollCellInit1(const PanelArgs& args) { ScrollCellInit(args); }
    void ScrollCellIndex1(int index) { ScrollCellIndex(index); }

    // The default taps: the item-info popup of the cell's good, with a details button by kind.
    static void NormalShowInfo(GoodUICtr* cell);
    static void NormalShowInfoByItem(std::shared_ptr<const IGoodUI> good);
    static void ShowBigHeadInfo(GoodUICtr* cell);

private:
    void ShowGo(eLook look);
    void HeroLook(int heroId);
    void CardLook(int cardId);
    void AvatarLook();
    void Tap();
    bool found_ = false;
};

// A popup of one good under the title "通关奖励".
class GoodShowUICtr : public QUIPanel {
public:
    Engine::Ref<GoodUICtr> normal;
    void Init() override;
    void Enter(const PanelArgs& args) override;
};

// One of four stat marks.
class StatItem : public QUIBase {
public:
    std::vector<Engine::Ref<Engine::GameObject>> list_obj;
    void Init();
    void show(int id);
};

// The first descendant of that name (depth first), or null.
Engine::GameObject* FindDeep(Engine::Transform* root, std::string_view name);

}  // namespace Velmora
