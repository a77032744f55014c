#pragma once
// Installs the asset layer into the app core's services: the loading screen, the hot-update downloader
// and the cached loads, the file key from the build configuration, and the template loader's text
// source (the template bundle); and scene controllers that stand in for those not built yet by loading
// their scene's bundle groups.
#include "core/AppServices.h"

namespace Velmora {

void InstallAssetProviders();

// Stands in for a scene controller: loads the scene's bundle groups (the tutorial battle's are the run's),
// fills the loading bar and hides it, then logs "<name>.Enter".
class SceneResCtr : public LoggingSceneCtr {
public:
    SceneResCtr(eSceneType type, std::string name) : LoggingSceneCtr(std::move(name)), type_(type) {}
    void Enter(SceneDataPtr _Data) override;

private:
    eSceneType type_;
};

}  // namespace Velmora
