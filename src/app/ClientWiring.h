#pragma once
// The client's start-up wiring: every neighbour hook that has a real provider in this build is
// installed here, in one place, and a hook left at its default must stand in the pending table.
//
// A new hook: declare it where its struct is defined, `VELMORA_HOOK(providerFolder, Name, std::function<...>);`
// (struct marked `VELMORA_HOOKS_OF`, defaults registered with `Hooks::Owner`; see core/Hooks.h); install it in
// your folder's one install function, called by one line of InstallProviders; until then list it in PendingHooks.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Velmora {

// Installs every provider; safe to call again (e.g. after a test reset).
void InstallProviders();
// The battle layer's own providers (its flow, its state for the app core, its music).
void InstallClientBattleProviders();

// A hook allowed at its default after start-up, with the folder that will provide it.
struct PendingHook {
    std::string_view name;
    std::string_view provider;
};
const std::vector<PendingHook>& PendingHooks();

// What the start-up leaves wrong: every hook at its default that is not pending, every pending hook that
// is no longer at its default or is not registered, and every pending entry whose folder is not the one
// the hook declares. Empty when the wiring is complete.
std::vector<std::string> HookWiringFaults();

// The local version file's (big, small) version, persistent copy first; nothing without one.
std::optional<std::pair<int, int>> LocalVersionInfo();

}  // namespace Velmora
