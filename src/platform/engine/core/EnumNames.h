// Authored enumerations are written by name in the scene ("MiddleCenter", "Sliced"). Each
// enumeration the scene names has one table, a specialisation of EnumNames next to the enum:
//
//   template <> struct EnumNames<SortType> {
//       static constexpr EnumName<SortType> kNames[] = {
//           {SortType::Random, "Random"}, {SortType::Alphabetical, "Alphabetical"}, ...};
//   };
//
// The archive reads and writes through it; an unknown name is a scene error.
#pragma once

#include <array>
#include <cstddef>
#include <iterator>
#include <optional>
#include <string_view>

namespace lexora {

template <class E>
struct EnumName {
    E value;
    std::string_view name;
};

template <class E>
struct EnumNames;  // specialise with `static constexpr EnumName<E> kNames[]`

template <class E>
concept NamedEnum = requires {
    EnumNames<E>::kNames;
};

template <NamedEnum E>
constexpr std::string_view NameOf(E value) {
    for (const auto& entry : EnumNames<E>::kNames)
        if (entry.value == value) return entry.name;
    return {};
}

template <NamedEnum E>
constexpr std::optional<E> EnumFromName(std::string_view name) {
    for (const auto& entry : EnumNames<E>::kNames)
        if (entry.name == name) return entry.value;
    return std::nullopt;
}

// The names alone, in table order.
template <NamedEnum E>
constexpr auto EnumNameList() {
    constexpr size_t n = std::size(EnumNames<E>::kNames);
    std::array<std::string_view, n> out{};
    for (size_t i = 0; i < n; ++i) out[i] = EnumNames<E>::kNames[i].name;
    return out;
}

}  // namespace lexora
