/*
 * Registers the engine's component types under the names templates use, the UI types first,
 * through their own function.
 */
#include "engine/EngineComponents.h"

#include "engine/Audio.h"
#include "engine/ComponentRegistry.h"
#include "engine/Figure.h"
#include "engine/Particles.h"
#include "engine/ui/HyperText.h"
#include "engine/ui/LoopScrollRect.h"
#include "engine/ui/UI.h"

namespace Engine {

namespace {
// A name already registered is left alone, so a repeated call changes nothing and an earlier
// registration under that name keeps its factory.
template <class T>
void Add(const char* name) {
    if (!ComponentRegistry::Has(name)) ComponentRegistry::Register<T>(name);
}
}  // namespace

void RegisterEngineComponents() {
    RegisterUiComponents();
    Add<AudioSource>("AudioSource");
    Add<ParticleSystem>("ParticleSystem");
    Add<ParticleSystemRenderer>("ParticleSystemRenderer");
    Add<FrameAnimator>("FrameAnimator");
    Add<SkeletonGraphic>("SkeletonGraphic");
    Add<SkeletonAnimation>("SkeletonAnimation");
    Add<LoopScrollRect>("LoopScrollRect");
    Add<HyperText>("HyperText");
}

}  // namespace Engine
