#pragma once
// Small text helpers shared by the template rows. Shown numbers go through core/Numerics.h (FloatText,
// TruncToInt, RoundToInt) and plain replacements through core/StrUtil.h.
#include <string>
#include <string_view>

namespace Velmora::TplFmt {

// Rich-text colour tag: "<color=" + colour + ">" + text + "</color>" (colour "#RRGGBBAA"); QTool's tag
// behind a light header.
std::string Color(std::string_view text, std::string_view colour);
// The text in the colour of a five-step quality (1 white, 2 green, 3 blue, 4 purple, 5 orange, 6 red);
// any other quality leaves it unchanged.
std::string QualityColor(std::string_view text, int quality);
// Number of code points of UTF-8 text, counted by lead bytes: unlike Utf8::Length a stray or missing
// continuation byte does not count as a character of its own.
size_t CodePoints(std::string_view s);

}  // namespace Velmora::TplFmt

namespace Velmora {

// Every "[" becomes "<color=" + colour + ">" and every "]" becomes "</color>"; an empty text unchanged.
std::string TplColorBrackets(std::string_view text, std::string_view colour);

}  // namespace Velmora
