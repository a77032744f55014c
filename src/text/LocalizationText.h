#pragma once
// A label of a screen layout that shows the region text of its key once, when
// its object is first activated. The key is one source text or several joined
// by "+"; each part is looked up by itself.
#include <string>
#include <string_view>

#include "engine/Object.h"
#include "engine/Ref.h"

namespace Engine {
class Text;
}

namespace Velmora {

class LocalizationText : public Engine::Behaviour {
public:
    std::string key;

    // The label text of a key: the region text of each "+"-separated part, in
    // order, joined; an empty part adds nothing.
    static std::string Translate(std::string_view key);

    // The label's text component on the same object: fetched on first use and
    // kept, fetched again once the kept one is destroyed. Null without a label.
    Engine::Text* textfield();

    void Awake() override;
    void ReadJson(const nlohmann::ordered_json& values, Engine::JsonReadContext& context) override;
    void WriteJson(nlohmann::ordered_json& values, Engine::JsonWriteContext& context) const override;

    // Registers the type name "LocalizationText" so layouts can name it.
    static void RegisterType();

private:
    Engine::Ref<Engine::Text> _textfield;
};

}  // namespace Velmora
