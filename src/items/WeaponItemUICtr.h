#pragma once
// One weapon button of the run's map screen (icon, cooldown, seal) with the weapon's map effects, and the
// owned/needed counter of a cost item.
#include <functional>
#include <memory>
#include <string>

#include "core/Hooks.h"
#include "core/QUIPanel.h"

namespace Velmora {

class CardModel;
class JsonWeaponModel;

// What a weapon use needs of the run screens.
struct WeaponUseServices {
    VELMORA_HOOKS_OF(WeaponUseServices, "WeaponUseHooks", items);
    // The run deck page in a mode (3 upgrade, 4 removal); done gets the card chosen (or null) and a text.
    VELMORA_HOOK(runui, OpenCardPage, std::function<void(int pageType, std::function<void(std::shared_ptr<CardModel> card, const std::string& text)> done)>);
    // Redraws the map screen.
    VELMORA_HOOK(runui, UpdateUIInfo, std::function<void()>);
};
WeaponUseServices& WeaponUseHooks();
void ResetWeaponUseServices();

class WeaponItemUICtr : public QUIBase {
public:
    Engine::Ref<Engine::Button> btnClick;
    Engine::Ref<Engine::Image> imgInfo;
    Engine::Ref<Engine::Text> texCdCool;
    int weaponId = -1;
    Engine::Ref<Engine::GameObject> imgLock;
    int index = 0;

    void Init();
    void UpdateInfo(int _Id, int _Index);
    void HideInfo();
    bool IsLock() const;
    void BtnClick();
    // The weapon's map effect by its template id; ids without one do nothing.
    void UseWeapon();
    // One more use, the cooldown to its full length and the run saved.
    void FinishUse();
    // The extra deal of weapon 1 on the card chosen for upgrading.
    static void YiTianJianExtraDeal(std::shared_ptr<CardModel> card);
    // Succeeds with the chance of a rune word's value 1 over the run's weapons.
    static bool RuneChance(int word);
};

class NumItem : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Text> text;
    void Awake() override;
    void UpdateInfo(int itemId, int needed);
};

}  // namespace Velmora
