#pragma once
// Region text lookup: every shown text is written in simplified Chinese and
// passed through I18n::GetText, which gives the build region's text.
#include <functional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>

#include "core/Config.h"

namespace Velmora {

class I18n {
public:
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
    };
    using Table = std::unordered_map<std::string, std::string, Hash, std::equal_to<>>;

    // The region text of a source text: the value of the region's table when
    // the whole text is a key, else the text unchanged. JP has no table.
    static std::string GetText(std::string_view text);

    // The tables, built together on first use (CN, SG, TW). CN is empty except
    // for the battle hand's "needUpdate" flag, which that screen keeps there.
    static Table& CN();
    static Table& SG();
    static Table& TW();

    // The region is read on every lookup. Until the build configuration is
    // wired in, it comes from this provider; the default is CN.
    using RegionProvider = std::function<eRegionType()>;
    static void SetRegionProvider(RegionProvider provider);
    // The type of the installed provider (typeid(void) when none), for the start-up wiring check.
    static const std::type_info& RegionProviderType();
    static void SetRegion(eRegionType region);
    static eRegionType GetRegion();

private:
    struct Tables;
    static Tables& GetTables();
};

}  // namespace Velmora
