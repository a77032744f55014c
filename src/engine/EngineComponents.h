#pragma once
// Registers every engine component type (UI, audio, particles, figures) with the component registry, so
// templates can name them. Safe to call more than once.
namespace Engine {
void RegisterEngineComponents();
}
