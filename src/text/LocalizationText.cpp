/*
 * Loads a source-text key from layout JSON and, on Awake, writes its region text into the Text
 * component of the same object. The key has to be in place before Awake, which reads it once; a
 * later change of key or region does not reach the label by itself. Without a label, Awake only
 * logs a warning.
 */
#include "text/LocalizationText.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "engine/ui/UI.h"
#include "text/I18n.h"

namespace Velmora {

std::string LocalizationText::Translate(std::string_view key) {
    std::string text;
    size_t start = 0;
    for (;;) {
        size_t plus = key.find('+', start);
        // For "A+B" the first pass looks up "A" (plus is 1) and the second takes "B" from start 2
        // to the end.
        text += I18n::GetText(key.substr(start, plus == std::string_view::npos ? std::string_view::npos : plus - start));
        if (plus == std::string_view::npos) break;
        start = plus + 1;
    }
    return text;
}

Engine::Text* LocalizationText::textfield() {
    if (!_textfield && gameObject() != nullptr) _textfield = gameObject()->GetComponent<Engine::Text>();
    return _textfield.get();
}

void LocalizationText::Awake() {
    Engine::Text* label = textfield();
    if (label == nullptr) {
        Engine::Log::Warning("LocalizationText: no text label on " + name() + " for key " + key);
        return;
    }
    label->SetText("");
    label->SetText(Translate(key));
}

void LocalizationText::ReadJson(const nlohmann::ordered_json& values, Engine::JsonReadContext&) {
    auto it = values.find("key");
    // A missing key, like one that is not a string, leaves the current key unchanged.
    if (it == values.end()) return;
    if (it->is_string()) {
        key = it->get<std::string>();
    } else {
        Engine::Log::Error("LocalizationText: key of " + name() + " is not a text");
    }
}

void LocalizationText::WriteJson(nlohmann::ordered_json& values, Engine::JsonWriteContext&) const { values["key"] = key; }

void LocalizationText::RegisterType() { Engine::ComponentRegistry::Register<LocalizationText>("LocalizationText"); }

}  // namespace Velmora
