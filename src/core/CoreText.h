#pragma once
// The region text lookup as seen from core. The text subsystem sits above core,
// so it plugs its lookup in here at start-up; until then texts pass unchanged.
#include <functional>
#include <string>
#include <string_view>

namespace Velmora::CoreText {

using Provider = std::function<std::string(std::string_view)>;

// The region text of a source text (the source itself when no provider is set).
std::string GetText(std::string_view source);
// An empty provider restores the identity.
void SetProvider(Provider provider);

}  // namespace Velmora::CoreText
