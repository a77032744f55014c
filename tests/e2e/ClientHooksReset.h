#pragma once
// Every neighbour hook the client's start-up installs, back to its neutral default.
#include "core/Hooks.h"

namespace Velmora::Test {

inline void ResetClientHooks() { Hooks::ResetAll(); }

}  // namespace Velmora::Test
