#include "app/Providers.h"

#include "assets/AssetProviders.h"

namespace Velmora {

void InstallProviders() { InstallAssetProviders(); }

}  // namespace Velmora
