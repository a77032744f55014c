#pragma once
// Sprites and object templates of the battle widgets, through the app's loader (none without one).
#include <memory>
#include <string>

#include "core/AppServices.h"
#include "engine/Object.h"
#include "engine/Template.h"

namespace Velmora {

inline std::shared_ptr<Engine::Sprite> LoadBattleSprite(eABType group, const std::string& name) {
    return AppHooks().load ? AppHooks().load->LoadSprite(group, name) : nullptr;
}

inline Engine::ObjectTemplate LoadBattleTemplate(eABType group, const std::string& name) {
    return AppHooks().load ? AppHooks().load->LoadGo(group, name) : Engine::ObjectTemplate{};
}

// The rectangle of a widget's object (null for a plain transform).
inline Engine::RectTransform* RectOf(const Engine::Component* c) {
    return c && c->gameObject() ? c->gameObject()->rectTransform() : nullptr;
}

}  // namespace Velmora
