#include "core/CoreText.h"

namespace Velmora::CoreText {

namespace {
Provider& Current() {
    static Provider provider;
    return provider;
}
}  // namespace

std::string GetText(std::string_view source) {
    const Provider& p = Current();
    return p ? p(source) : std::string(source);
}

void SetProvider(Provider provider) { Current() = std::move(provider); }

}  // namespace Velmora::CoreText
