#pragma once
// What the map screen asks of the run's own pages (deck, equipment, team view, battle preview), built
// apart from it. Until a page is wired its button toasts "not built yet"; a fight node opens without its
// preview.
#include <functional>
#include <memory>

#include "core/Hooks.h"

namespace Velmora {

class MapItemData;

struct MapScreenServices {
    VELMORA_HOOKS_OF(MapScreenServices, "MapScreenHooks", runui);
    // The run deck page in a mode (eCardPageType; the map's deck button opens BagYingYangShow 2).
    VELMORA_HOOK(runui, OpenDeckPage, std::function<void(int pageType)>);
    // The run equipment page.
    VELMORA_HOOK(runui, OpenEquipPage, std::function<void()>);
    // The run's hero-team view (a hero change).
    VELMORA_HOOK(runui, OpenTeamView, std::function<void()>);
    // The battle preview of a fight or boss node; `then` walks to the node when the player fights.
    VELMORA_HOOK(runui, OpenBattlePreview, std::function<void(std::shared_ptr<MapItemData> node, bool warning, std::function<void()> then)>);
};

MapScreenServices& MapScreenHooks();
void ResetMapScreenServices();

}  // namespace Velmora
