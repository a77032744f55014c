#pragma once
// UI automation: the API of UI tests and of scripted whole-client runs. Objects are named by path:
// "Root/child/grandchild", the first segment a root of a loaded scene (inactive ones too). Clicks,
// presses and drags go through the event system at the centre of the object's rect (clicks and presses
// at a part of it still in sight where something small stands over the centre), so whatever is drawn
// over all of it (a mask, a wait overlay) takes them, as it would a player's finger.
#include <optional>
#include <string>
#include <string_view>

#include "engine/Math.h"

namespace Engine {

class GameObject;

class UiAutomation {
public:
    // The object at the path, active or not; null (logged at debug level) when there is none. Where
    // siblings share a name, the first shown one is taken, else the first.
    static GameObject* Find(std::string_view path);
    // The first descendant (or the object) with this name, depth first over every root.
    static GameObject* FindByName(std::string_view name);

    // The text shown on the object: its Text, else its InputField's text, else the first Text below it.
    static std::optional<std::string> ReadText(std::string_view path);
    static bool IsActive(std::string_view path);  // active in the hierarchy
    static std::optional<bool> ToggleState(std::string_view path);
    static std::optional<float> SliderValue(std::string_view path);
    static std::optional<Vector2> CenterOf(std::string_view path);  // screen point of the rect's centre
    // The point a tap on the object goes to; `reached` tells whether the object takes it there.
    static std::optional<Vector2> TapPointOf(std::string_view path, bool* reached = nullptr);

    // True when the pointer reached the object (it or one of its children was topmost at the point).
    static bool Click(std::string_view path);
    static bool Press(std::string_view path);
    // Clicks the input field at the path (focusing it, as a tap would) and types the text into it;
    // false when the click did not give it the focus.
    static bool Type(std::string_view path, std::string_view text);
    static bool Release(std::string_view path);
    static void ClickAt(Vector2 screen);
    // The path that names the object ("" for none): Find takes it back to the object, or to the first
    // shown one of its name where siblings share it.
    static std::string PathOf(const GameObject* g);
    // The path of the topmost object a tap at the point reaches ("" when none).
    static std::string PathAt(Vector2 screen);
    // Press at `from`, move in `steps` even steps to `to`, release there.
    static void Drag(Vector2 from, Vector2 to, int steps = 5);
    static bool Drag(std::string_view fromPath, std::string_view toPath, int steps = 5);
};

}  // namespace Engine
