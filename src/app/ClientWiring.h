#pragma once
// The client's start-up wiring: every neighbour hook that has a real provider in this build is
// installed here, in one place. A change that builds a provider installs it in InstallProviders and
// adds one line for its hook to the table of WiredHooks; the wiring test (tests/e2e) then fails while
// that hook still holds its neutral default after start-up.
#include <functional>
#include <optional>
#include <utility>
#include <string>
#include <typeinfo>
#include <vector>

namespace Velmora {

// Installs every provider; safe to call again (e.g. after a test reset).
void InstallProviders();

// One installed hook: its name and what it holds now (the type of its callable or object), so a test
// can tell a real provider from the neutral default it replaced.
struct WiredHook {
    std::string name;
    std::function<const std::type_info&()> current;
};
std::vector<WiredHook> WiredHooks();

// The local version file's (big, small) version, persistent copy first; nothing without one.
std::optional<std::pair<int, int>> LocalVersionInfo();

}  // namespace Velmora
