#pragma once
// Installs the asset layer into the app core's services: the loading screen, the hot-update downloader
// and the cached loads, the file key from the build configuration, and the template loader's text
// source (the template bundle).
namespace Velmora {

void InstallAssetProviders();

}  // namespace Velmora
