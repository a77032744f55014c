#pragma once
// Small text helpers the run pages share.
#include <string>
#include <string_view>

namespace Velmora::RunText {

// A rich-text colour tag around a text ("#RRGGBBAA").
inline std::string Colour(std::string_view text, std::string_view colour) {
    std::string out = "<color=";
    out.append(colour).append(">").append(text).append("</color>");
    return out;
}

}  // namespace Velmora::RunText
