#pragma once
// Helpers shared by the QLangeage sources.
#include <string>
#include <string_view>
#include <vector>

namespace Velmora::QLangeageDetail {

// The region text of a source text.
std::string T(std::string_view source);
// Rich-text colour markup: "<color=" + colour + ">" + text + "</color>".
std::string Color(std::string_view text, std::string_view colour);
// Entry index of a table; "" outside it.
const std::string& At(const std::vector<std::string>& texts, int index);

}  // namespace Velmora::QLangeageDetail
