/*
 * Turns a template kind into its names and fixes the order in which kinds are loaded. The names
 * come from a table expanded from VELMORA_TPL_KINDS, the same list that produces the enum, so the
 * two cannot drift apart.
 */
#include "templates/TplData.h"

namespace Velmora {

namespace {
struct KindInfo {
    int value;
    const char* member;
    const char* file;
    const char* cls;
};
constexpr KindInfo kKinds[] = {
#define VELMORA_TPL_INFO(value, member, file, cls) {value, #member, file, #cls},
    VELMORA_TPL_KINDS(VELMORA_TPL_INFO)
#undef VELMORA_TPL_INFO
};
// Checks only the number of entries, not their order; Info() copes with a list whose positions and
// values differ.
static_assert(sizeof(kKinds) / sizeof(kKinds[0]) == kTplKindCount);

const KindInfo* Info(eTplType kind) {
    int v = static_cast<int>(kind);
    // The range test must come first, as it guards the array index. When an entry sits at its own
    // value this answers at once; otherwise the scan below finds it.
    if (v >= 0 && v < kTplKindCount && kKinds[v].value == v) return &kKinds[v];
    for (const auto& k : kKinds)
        if (k.value == v) return &k;
    return nullptr;
}
}  // namespace

std::string TplKindName(eTplType kind) {
    const KindInfo* k = Info(kind);
    return k ? std::string(k->member) : std::to_string(static_cast<int>(kind));
}

std::string_view TplFileName(eTplType kind) {
    const KindInfo* k = Info(kind);
    // An unknown kind gives the same empty view as a kind without a file.
    return k ? std::string_view(k->file) : std::string_view();
}

std::string_view TplRowClassName(eTplType kind) {
    const KindInfo* k = Info(kind);
    return k ? std::string_view(k->cls) : std::string_view();
}

const std::array<eTplType, 109>& TplLoadOrder() {
    static const std::array<eTplType, 109> order = [] {
        // Leaves out 0 and 52, the two kinds without a file. A shorter list would still compile
        // and pad the end with 0, which is None.
        constexpr int values[109] = {1,  2,  3,  15, 16, 17, 18, 5,  7,  6,  8,  9,  10, 11, 12, 20,  14,  4,   13,  21,  22, 23,
                                     24, 26, 25, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39,  40,  41,  42,  43,  44, 45,
                                     47, 46, 48, 49, 50, 51, 58, 59, 60, 61, 62, 64, 63, 65, 53, 54,  66,  67,  68,  69,  70, 71,
                                     55, 56, 57, 72, 73, 19, 74, 75, 76, 78, 79, 80, 81, 82, 83, 77,  84,  85,  86,  87,  88, 89,
                                     93, 94, 90, 91, 92, 95, 96, 97, 98, 99, 100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110};
        std::array<eTplType, 109> a{};
        for (int i = 0; i < 109; ++i) a[static_cast<size_t>(i)] = static_cast<eTplType>(values[i]);
        return a;
    }();
    return order;
}

}  // namespace Velmora
