#pragma once
// The one place where the client's start-up installs the real providers of every subsystem's services.
namespace Velmora {

void InstallProviders();

}  // namespace Velmora
