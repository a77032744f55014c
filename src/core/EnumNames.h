#pragma once
// Enums whose member names are needed as text. One list gives both:
//
//   #define VELMORA_EPLAYERPROPERTY(X) X(Hp, 1) X(Ap, 2) X(Atk, 3)
//   VELMORA_ENUM(ePlayerProperty, VELMORA_EPLAYERPROPERTY)          // namespace scope
//
//   struct Holder { VELMORA_ENUM_IN_CLASS(eKind, LIST) };            // class scope
//
// and then (Velmora:: from outside the namespace):
//   EnumName(ePlayerProperty::Ap)          -> "Ap" ("" for a value that is no member)
//   EnumText(static_cast<ePlayerProperty>(15)) -> "15" (the member name, else the number)
//   ParseEnum<ePlayerProperty>("Atk")       -> ePlayerProperty::Atk (exact, case-sensitive)
//   IsEnumDefined<ePlayerProperty>(2)       -> true
//   EnumEntries<ePlayerProperty>()          -> every {value, name} in list order
//   EnumCount<ePlayerProperty>()            -> number of members
#include <concepts>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace Velmora {

template <typename E>
struct EnumEntry {
    E value;
    const char* name;
};

#define VELMORA_ENUM_DETAIL_MEMBER(name, value) name = value,
#define VELMORA_ENUM_DETAIL_ENTRY(name, value) {decltype(velmoraEnumTag)::name, #name},

#define VELMORA_ENUM_DETAIL_ENTRIES(E, LIST)                                                         \
    std::span<const ::Velmora::EnumEntry<E>> VelmoraEnumEntries(E velmoraEnumTag) {                  \
        (void)velmoraEnumTag;                                                                        \
        static constexpr ::Velmora::EnumEntry<E> entries[] = {LIST(VELMORA_ENUM_DETAIL_ENTRY)};      \
        return entries;                                                                              \
    }

// enum class E : Type at namespace scope, with its name table.
#define VELMORA_ENUM_T(E, Type, LIST)                 \
    enum class E : Type { LIST(VELMORA_ENUM_DETAIL_MEMBER) }; \
    inline VELMORA_ENUM_DETAIL_ENTRIES(E, LIST)

#define VELMORA_ENUM(E, LIST) VELMORA_ENUM_T(E, int, LIST)

// The same inside a class body (the table is a hidden friend).
#define VELMORA_ENUM_IN_CLASS_T(E, Type, LIST)        \
    enum class E : Type { LIST(VELMORA_ENUM_DETAIL_MEMBER) }; \
    friend VELMORA_ENUM_DETAIL_ENTRIES(E, LIST)

#define VELMORA_ENUM_IN_CLASS(E, LIST) VELMORA_ENUM_IN_CLASS_T(E, int, LIST)

template <typename E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
    { VelmoraEnumEntries(e) } -> std::convertible_to<std::span<const EnumEntry<E>>>;
};

template <NamedEnum E>
std::span<const EnumEntry<E>> EnumEntries() {
    return VelmoraEnumEntries(E{});
}

template <NamedEnum E>
const char* EnumName(E value) {
    for (const auto& entry : EnumEntries<E>())
        if (entry.value == value) return entry.name;
    return "";
}

template <NamedEnum E>
std::string EnumText(E value) {
    const char* name = EnumName(value);
    if (*name) return name;
    return std::to_string(static_cast<long long>(static_cast<std::underlying_type_t<E>>(value)));
}

template <NamedEnum E>
std::optional<E> ParseEnum(std::string_view name) {
    for (const auto& entry : EnumEntries<E>())
        if (name == entry.name) return entry.value;
    return std::nullopt;
}

template <NamedEnum E>
bool IsEnumDefined(long long value) {
    for (const auto& entry : EnumEntries<E>())
        if (static_cast<long long>(static_cast<std::underlying_type_t<E>>(entry.value)) == value) return true;
    return false;
}

template <NamedEnum E>
bool IsEnumDefined(E value) {
    return *EnumName(value) != '\0';
}

template <NamedEnum E>
std::size_t EnumCount() {
    return EnumEntries<E>().size();
}

}  // namespace Velmora
