/*
 * Replaces substrings in place, with a by-value form built on the same loop.
 */
#include "core/StrUtil.h"

namespace Velmora::StrUtil {

void ReplaceAllIn(std::string& text, std::string_view what, std::string_view with) {
    // An empty pattern matches at every position, so the loop below would never end.
    if (what.empty()) return;
    std::string::size_type pos = 0;
    while ((pos = text.find(what, pos)) != std::string::npos) {
        text.replace(pos, what.size(), with);
        // Steps over the inserted text: "a" to "aa" turns "aba" into "aabaa" and stops.
        pos += with.size();
    }
}

std::string ReplaceAll(std::string text, std::string_view what, std::string_view with) {
    ReplaceAllIn(text, what, with);
    return text;
}

}  // namespace Velmora::StrUtil
