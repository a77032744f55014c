// Clickable ranges of a text, hit through the headless metrics (size 20: 10 per code point, 20 a line).
#include <gtest/gtest.h>

#include "engine/ui/Events.h"
#include "engine/ui/HyperText.h"
#include "support/EngineFixture.h"

using namespace Engine;

namespace {

class HyperTextTest : public Velmora::Test::EngineFixture {};

// Pointer positions are turned into character indices, and a press with release on an index inside
// a range runs that range's callback with its text.
TEST_F(HyperTextTest, ClicksRunTheRangeUnderThePointer) {
    GameObject* canvas = GameObject::CreateUI("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->rectTransform()->SetSizeDelta({800.0f, 600.0f});
    // Centred at (400, 300) with size 800 by 600, the canvas starts at (0, 0), so its coordinates
    // equal the pointer's.
    canvas->rectTransform()->SetAnchoredPosition({400.0f, 300.0f});
    GameObject* g = GameObject::CreateUI("SkillText", canvas->transform());
    // Rect from (0, 560) to (200, 600).
    g->rectTransform()->SetAnchorMin({0.0f, 1.0f});
    g->rectTransform()->SetAnchorMax({0.0f, 1.0f});
    g->rectTransform()->SetPivot({0.0f, 1.0f});
    g->rectTransform()->SetSizeDelta({200.0f, 40.0f});
    g->rectTransform()->SetAnchoredPosition({0.0f, 0.0f});
    auto* t = g->AddComponent<HyperText>();
    t->fontSize = 20;
    t->SetText("\xE7\x81\xAB\xE7\x84\xB0,<color=#FF0000FF>ice</color>");  // "火焰,ice": 6 code points shown
    std::vector<std::string> clicked;
    // Ranges are a start and a length in shown code points, not bytes or markup: the first covers
    // 0 and 1, the comma is 2, and "ice" covers 3 to 5.
    EXPECT_TRUE(t->AddClickableRange(0, 2, "\xE7\x81\xAB\xE7\x84\xB0", Color(1, 0, 0, 1),
                                     [&](const std::string& s) { clicked.push_back(s); }));
    EXPECT_TRUE(t->AddClickableRange(3, 3, "ice", Color(1, 0, 0, 1), [&](const std::string& s) { clicked.push_back(s); }));
    // Refused because 5 + 3 runs past the six shown characters.
    EXPECT_FALSE(t->AddClickableRange(5, 3, "x", Color(), nullptr));

    // At 10 per character, x = 15 falls on index 1 and x = 55 on index 5.
    EXPECT_EQ(t->CharacterIndexAt({15.0f, 590.0f}), 1);
    EXPECT_EQ(t->CharacterIndexAt({55.0f, 590.0f}), 5);
    EXPECT_EQ(t->CharacterIndexAt({75.0f, 590.0f}), -1);  // past the end of the line
    EventSystem::PointerDown({15.0f, 590.0f});
    EventSystem::PointerUp({15.0f, 590.0f});
    EventSystem::PointerDown({25.0f, 590.0f});  // the comma
    EventSystem::PointerUp({25.0f, 590.0f});
    // x = 45 is index 4, the middle of "ice".
    EventSystem::PointerDown({45.0f, 590.0f});
    EventSystem::PointerUp({45.0f, 590.0f});
    EXPECT_EQ(clicked, (std::vector<std::string>{"\xE7\x81\xAB\xE7\x84\xB0", "ice"}));
    t->RemoveClickable();
    EXPECT_FALSE(t->ClickCharacter(0));
}

}  // namespace
