// One table of texts per enumeration: a value's name and a name's value come from one list.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace engine {

template <typename E>
struct EnumName {
    E value{};
    std::string_view name;
};

// A fixed table of (value, text) pairs, usable at compile time. Made by MakeEnumNames.
template <typename E, std::size_t N>
class EnumNames {
public:
    constexpr explicit EnumNames(const EnumName<E> (&entries)[N]) {
        for (std::size_t i = 0; i < N; ++i) entries_[i] = entries[i];
    }

    // The text of `value`, or nothing for a value the table does not hold.
    constexpr std::optional<std::string_view> Find(E value) const {
        for (const EnumName<E>& e : entries_)
            if (e.value == value) return e.name;
        return std::nullopt;
    }
    // The text of `value`, or `fallback` for a value the table does not hold.
    constexpr std::string_view Name(E value, std::string_view fallback) const {
        return Find(value).value_or(fallback);
    }
    // The first value whose text equals `name` exactly (case-sensitive), or nothing.
    constexpr std::optional<E> Parse(std::string_view name) const {
        for (const EnumName<E>& e : entries_)
            if (e.name == name) return e.value;
        return std::nullopt;
    }
    constexpr const std::array<EnumName<E>, N>& entries() const { return entries_; }

private:
    std::array<EnumName<E>, N> entries_{};
};

// MakeEnumNames<Colour>({{Colour::Red, "Red"}, {Colour::Blue, "Blue"}})
template <typename E, std::size_t N>
constexpr EnumNames<E, N> MakeEnumNames(const EnumName<E> (&entries)[N]) {
    return EnumNames<E, N>(entries);
}

}  // namespace engine
