/*
 * Passes each source text through one replaceable provider function, held in a single slot, and
 * returns the text unchanged while no provider is set.
 */
#include "core/CoreText.h"
#include "core/Hooks.h"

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

namespace {
const Hooks::Slot kCoreTextHook{"CoreText.Provider", "text", "core", [] { return !Current(); }, [] { SetProvider(nullptr); }};
}  // namespace

}  // namespace Velmora::CoreText
