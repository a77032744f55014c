#pragma once
// Small text helpers shared by the template rows.
#include <string>
#include <string_view>

namespace Velmora::TplFmt {

// A float as shown in texts: at most 7 significant digits, no trailing zeros ("2", "2.5", "0.1").
std::string Float(float f);
// Truncation toward zero, saturating at the int range.
int Trunc(float f);
// Rounding to the nearest integer, halves to the even neighbour.
int RoundEven(float f);
// Every occurrence of `from` replaced by `to`.
std::string ReplaceAll(std::string s, std::string_view from, std::string_view to);
// Rich-text colour tag: "<color=" + colour + ">" + text + "</color>" (colour "#RRGGBBAA").
std::string Color(std::string_view text, std::string_view colour);
// Number of code points of UTF-8 text.
size_t CodePoints(std::string_view s);

}  // namespace Velmora::TplFmt
