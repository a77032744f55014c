/*
 * Fetches a template's text from the UnlessLoginTpl bundle, answering nullopt when no asset is
 * found.
 */
#include "assets/TplBundleTextSource.h"

#include "assets/QLoad.h"

namespace Velmora {

std::optional<std::string> TplBundleTextSource::LoadText(const std::string& name) {
    auto asset = QLoad::LoadTex(eABType::UnlessLoginTpl, name);
    if (!asset) return std::nullopt;
    return asset->text();
}

}  // namespace Velmora
