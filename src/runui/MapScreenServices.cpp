/*
 * Keeps the map screen's one hook table, built on first use and replaced by an empty one on reset.
 */
#include "runui/MapScreenServices.h"

namespace Velmora {

MapScreenServices& MapScreenHooks() {
    static MapScreenServices s;
    return s;
}

void ResetMapScreenServices() { MapScreenHooks() = MapScreenServices{}; }

namespace {
const Hooks::Owner<MapScreenServices> kMapScreenHooks{&MapScreenHooks, nullptr, &ResetMapScreenServices};
}  // namespace

}  // namespace Velmora
