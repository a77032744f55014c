#pragma once
// The few helpers every run-mode panel uses: a request through the app core's sender, the player record,
// and show/hide/text on parts that may be missing from a template.
#include <cstddef>
#include <string>

#include <nlohmann/json.hpp>

#include "core/AppServices.h"
#include "engine/ui/UI.h"
#include "player/GamePlayerMng.h"

namespace Velmora::RunUi {

// A request with the wait overlay through the app core's sender.
inline void Send(const std::string& name, const nlohmann::ordered_json& body) {
    if (AppHooks().RequireInfo) AppHooks().RequireInfo(name, &body, true);
}
inline void Send(const std::string& name, std::nullptr_t) {
    if (AppHooks().RequireInfo) AppHooks().RequireInfo(name, nullptr, true);
}

inline GamePlayerMng& Gp() { return GamePlayerMng::Instance(); }

inline void Show(Engine::Component* c, bool shown) {
    if (c) c->gameObject()->SetActive(shown);
}
inline void Show(Engine::GameObject* go, bool shown) {
    if (go) go->SetActive(shown);
}
inline void SetText(Engine::Text* t, const std::string& s) {
    if (t) t->SetText(s);
}

}  // namespace Velmora::RunUi
