#pragma once
// A label of a screen layout that shows the region text of its key once, when
// its object is first activated. The key is one source text or several joined
// by "+"; each part is looked up by itself.
#include <functional>
#include <string>
#include <string_view>

#include "engine/Object.h"
#include "engine/Ref.h"

namespace Velmora {

class LocalizationText : public Engine::Behaviour {
public:
    std::string key;

    // The label text of a key: the region text of each "+"-separated part, in
    // order, joined; an empty part adds nothing.
    static std::string Translate(std::string_view key);

    // The label's text component on the same object: fetched on first use and
    // kept, fetched again once the kept one is destroyed. Null without a label.
    Engine::Component* textfield();

    void Awake() override;
    void ReadJson(const nlohmann::ordered_json& values, Engine::JsonReadContext& context) override;
    void WriteJson(nlohmann::ordered_json& values, Engine::JsonWriteContext& context) const override;

    // Registers the type name "LocalizationText" so layouts can name it.
    static void RegisterType();

    // How a text label is found on an object and given its text. The UI text
    // component plugs in here; without it no label is found.
    struct LabelAccess {
        std::function<Engine::Component*(Engine::GameObject&)> find;
        std::function<void(Engine::Component&, const std::string&)> setText;
    };
    static void SetLabelAccess(LabelAccess access);

private:
    Engine::Ref<Engine::Component> _textfield;
};

}  // namespace Velmora
