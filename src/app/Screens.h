#pragma once
// The screens a snapshot can be taken of: `velmora_client --screen NAME --snapshot FILE.png` runs the
// client from start-up until the frame after which the screen's condition holds, and draws that frame. scripts/screens writes one picture per screen into docs/screens/.
// A new screen is one row of the table in Screens.cpp.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Velmora {

struct ScreenShot {
    std::string name;
    std::string what;              // one line for --list-screens and the docs
    std::function<bool()> reached;  // asked after every frame; may count frames (Settled)
};

// A condition that holds once cond has held for `frames` frames in a row (layouts and first tweens
// have run by then).
std::function<bool()> Settled(std::function<bool()> cond, int frames = 3);

// The Login scene up and its loading screen gone: where the screens that build a view over it start.
bool AtLoginScene();

const std::vector<ScreenShot>& Screens();
// A screen of the table, or "panel:<bundle>/<template>": that panel template built as it is (no controller
// fills it) over the Login scene, to look at a panel no screen reaches yet.
const ScreenShot* FindScreen(std::string_view name);

}  // namespace Velmora
