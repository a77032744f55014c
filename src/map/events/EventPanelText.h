#pragma once
// The texts and toasts of the map-event panels: texts go through the text table, toasts through the map's
// toast hook; an empty text shows nothing.
#include <string>

#include "map/MapServices.h"
#include "text/I18n.h"

namespace Velmora::EventPanel {

inline std::string T(const char* text) { return I18n::GetText(text); }

inline void Toast(const std::string& text) {
    if (!text.empty() && MapHooks().ShowInfo) MapHooks().ShowInfo(text);
}

}  // namespace Velmora::EventPanel
