#pragma once
// Whether a number is a member of an enum that has no name list (EnumNames.h), found at compile time
// from the compiler's spelling of the value: a member prints as "E::Name", any other value as "(E)5".
// Values in [EnumProbeRange<E>::min, EnumProbeRange<E>::max) are probed; specialise the range for an
// enum with members outside it.
#include <array>
#include <cstddef>
#include <string_view>
#include <type_traits>
#include <utility>

namespace Velmora {

template <class E>
struct EnumProbeRange {
    static constexpr int min = -128;
    static constexpr int max = 2048;
};

namespace EnumProbeDetail {
template <auto V>
constexpr bool IsMember() {
    constexpr std::string_view f = __PRETTY_FUNCTION__;
    constexpr auto eq = f.rfind("= ");
    return eq != std::string_view::npos && f[eq + 2] != '(';
}
// One constant per value, so no single evaluation walks every spelling (clang bounds the steps of each).
template <auto V>
inline constexpr bool kIsMember = IsMember<V>();
template <class E, int Lo, int... I>
constexpr std::array<bool, sizeof...(I)> MakeTable(std::integer_sequence<int, I...>) {
    return {kIsMember<static_cast<E>(Lo + I)>...};
}
}  // namespace EnumProbeDetail

template <class E>
    requires std::is_enum_v<E>
bool IsEnumMemberProbed(int value) {
    constexpr int lo = EnumProbeRange<E>::min;
    constexpr int hi = EnumProbeRange<E>::max;
    static_assert(lo < hi);
    static constexpr auto table = EnumProbeDetail::MakeTable<E, lo>(std::make_integer_sequence<int, hi - lo>{});
    return value >= lo && value < hi && table[static_cast<std::size_t>(value - lo)];
}

}  // namespace Velmora
