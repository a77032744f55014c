/*
 * Registers the map screen's component types by name and fills three hooks through which other
 * modules ask about the map. Each hook looks the screen up at the moment it is called and keeps no
 * pointer, so the installation can run before a screen exists.
 */
#include "runui/MapScreenInstall.h"

#include "battle/DreamBuff.h"
#include "core/AppServices.h"
#include "engine/ComponentRegistry.h"
#include "items/WeaponItemUICtr.h"
#include "runui/MapCommonUICtr.h"
#include "runui/MapHeroMoreInfo.h"
#include "runui/MapItemUICtr.h"
#include "runui/MapSelectUICtr.h"
#include "runui/MapTaskUICtr.h"

namespace Velmora {

void RegisterMapScreenComponents() {
    auto reg = [](auto tag, const char* name) {
        using Tp = typename decltype(tag)::type;
        // The type arrives as an empty tag, so no component is built just to name it. The Has test
        // lets the function run more than once: the first registration of a name stays.
        if (!Engine::ComponentRegistry::Has(name)) Engine::ComponentRegistry::Register<Tp>(name);
    };
    reg(std::type_identity<MapSelectUICtr>{}, "MapSelectUICtr");
    reg(std::type_identity<MapSelectAnimUICtr>{}, "MapSelectAnimUICtr");
    reg(std::type_identity<MapItemUICtr>{}, "MapItemUICtr");
    reg(std::type_identity<MapLine>{}, "MapLine");
    reg(std::type_identity<MapLineCtr>{}, "MapLineCtr");
    reg(std::type_identity<MapCommonUICtr>{}, "MapCommonUICtr");
    reg(std::type_identity<MapTaskUICtr>{}, "MapTaskUICtr");
    reg(std::type_identity<MapHeroMoreInfo>{}, "MapHeroMoreInfo");
    reg(std::type_identity<NpcPreviewItem>{}, "NpcPreviewItem");
}

void InstallMapScreen() {
    RegisterMapScreenComponents();
    AppHooks().RunMapScreenActive = [] { return MapSelectUICtr::IsShowing(); };
    DreamBuff::Run().GetFoodZeroDesc = [] { return MapSelectUICtr::GetFoodZeroDesc(); };
    WeaponUseHooks().UpdateUIInfo = [] {
        // Get() gives null while there is no map screen, and the weapon use then refreshes nothing
        // here.
        if (MapSelectUICtr* map = MapSelectUICtr::Get()) map->UpdateInfo();
    };
}

}  // namespace Velmora
