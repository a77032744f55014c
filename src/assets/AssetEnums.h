#pragma once
// File places of the asset layer; the bundle groups and the logical scenes are the app core's.
#include "core/AppTypes.h"

namespace Velmora {

// Where a relative file name is read from.
enum class ePathType : int { Default = 0, PersistentData = 1, StreamingAssets = 2 };

}  // namespace Velmora
