#pragma once
// Rich text as the text widgets understand it: <color=...>, <size=n>, <b>, <i> and their closing tags are
// markup; any other tag is shown as written.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace Engine {

struct RichGlyph {
    char32_t cp = 0;
    int size = 0;
    bool bold = false;
    bool italic = false;
    std::optional<Color> color;  // none: the widget's colour
};

// With rich off every code point is shown as written at the base size.
std::vector<RichGlyph> ParseRichText(std::string_view text, bool rich, int baseSize);
// "#rrggbb", "#rrggbbaa" or a colour name ("red", "white", ...); nothing for anything else.
std::optional<Color> ParseRichColor(std::string_view value);

}  // namespace Engine
