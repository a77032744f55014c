#pragma once
// Plain text edits shared by every folder.
#include <string>
#include <string_view>

namespace Velmora::StrUtil {

// Every occurrence of `what` replaced by `with`, left to right; a replacement is never searched again.
// An empty `what` changes nothing.
void ReplaceAllIn(std::string& text, std::string_view what, std::string_view with);
std::string ReplaceAll(std::string text, std::string_view what, std::string_view with);

}  // namespace Velmora::StrUtil
