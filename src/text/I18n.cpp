/*
 * Looks up a text in the table of the current region and falls back to the text itself when there
 * is no table or no entry. The region is asked of a replaceable provider on each lookup, while the
 * tables are built together once and then kept. Provider and tables are function-local statics,
 * created on first use, so code that runs during static initialisation can already reach them.
 */
#include "text/I18n.h"

#include <utility>

#include "text/TwTable.h"
#include "core/Hooks.h"

namespace Velmora {

struct I18n::Tables {
    Table cn;
    Table sg;
    Table tw;

    Tables() {
        sg.emplace("\u00A5", "$");
        // Filled completely before anyone can see it.
        Table filled;
        auto rows = TwTableRows();
        filled.reserve(rows.size());
        // emplace keeps the first value if a key occurs twice in the rows.
        for (const auto& row : rows) filled.emplace(std::string(row.key), std::string(row.value));
        tw = std::move(filled);
    }
};

namespace {
I18n::RegionProvider& Provider() {
    static I18n::RegionProvider provider;
    return provider;
}
}  // namespace

I18n::Tables& I18n::GetTables() {
    static Tables tables;
    return tables;
}

I18n::Table& I18n::CN() { return GetTables().cn; }
I18n::Table& I18n::SG() { return GetTables().sg; }
I18n::Table& I18n::TW() { return GetTables().tw; }

void I18n::SetRegionProvider(RegionProvider provider) { Provider() = std::move(provider); }
const std::type_info& I18n::RegionProviderType() { return Provider().target_type(); }

void I18n::SetRegion(eRegionType region) {
    // Replaces whatever provider was set before; the region is captured by value.
    Provider() = [region] { return region; };
}

eRegionType I18n::GetRegion() {
    const auto& provider = Provider();
    return provider ? provider() : eRegionType::CN;
}

std::string I18n::GetText(std::string_view text) {
    const Table* table = nullptr;
    switch (GetRegion()) {
        case eRegionType::SG: table = &SG(); break;
        case eRegionType::TW: table = &TW(); break;
        case eRegionType::CN: table = &CN(); break;
        default: break;  // JP and unknown regions show the source text
    }
    if (table == nullptr || table->empty()) return std::string(text);
    // The transparent Hash lets the string_view be searched without building a std::string.
    auto it = table->find(text);
    return it == table->end() ? std::string(text) : it->second;
}

namespace {
const Hooks::Slot kRegionHook{"I18n.RegionProvider", "core", "text", [] { return !Provider(); },
                              [] { I18n::SetRegionProvider(nullptr); }};
}  // namespace

}  // namespace Velmora
