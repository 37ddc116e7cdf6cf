#pragma once

#include <memory>
#include <optional>
#include <type_traits>

namespace framework {

template <typename T>
struct IsNullable : std::false_type {};
template <typename T>
struct IsNullable<std::shared_ptr<T>> : std::true_type {};
template <typename T>
struct IsNullable<std::weak_ptr<T>> : std::true_type {};
template <typename T>
struct IsNullable<std::optional<T>> : std::true_type {};
template <typename T>
struct IsNullable<T*> : std::true_type {};

/// What a lookup that may find nothing gives back: the item type itself when it already has a null
/// (pointers, optionals), otherwise an optional of it (texts, numbers).
template <typename T>
using Nullable = std::conditional_t<IsNullable<T>::value, T, std::optional<T>>;

}  // namespace framework
