#pragma once
// The Game and Dream scene controllers on the engine: their loading steps through the asset layer, the
// template loader and the panel manager, their toasts through the floating texts.
namespace Velmora {

// Makes GameMng and DreamMapMng the controllers of the Game and Dream scenes, with engine views, and
// points their neighbour hooks (scene entry, clock, random) at the app.
void InstallRunSceneControllers();

}  // namespace Velmora
