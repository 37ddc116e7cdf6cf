#pragma once

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <ranges>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "framework/toolutil/Nullable.hpp"

namespace framework {

/// The general list: an ordered, growable array whose `add` refuses an item the list already holds.
///
/// Items are compared by strict equality, `==` on the item type: shared pointers compare by identity,
/// texts and numbers by value. Only `add` (and `cutNextAll`, which builds its result with `add`) refuses
/// duplicates; `push`, `insert` and writing through an index never test.
///
/// Lookups that may find nothing give `Nullable<T>`: the item type itself for pointers, an optional
/// for texts and numbers.
template <typename T>
class ArrayList {
  public:
    using value_type = T;
    using Item = Nullable<T>;
    using iterator = typename std::vector<T>::iterator;
    using const_iterator = typename std::vector<T>::const_iterator;

    ArrayList() = default;
    /// The items as given, duplicates included (an array literal).
    ArrayList(std::initializer_list<T> items) : items_(items) {}
    explicit ArrayList(std::vector<T> items) : items_(std::move(items)) {}

    /// Appends each argument unless the list holds it already. An argument that is itself an array of
    /// items (an `ArrayList` or any range of them) contributes its elements in order; deeper arrays are
    /// not opened. Candidates are tested one by one, so repeats within one call are refused too.
    template <typename... Args>
    void add(const Args&... args) {
        std::vector<T> candidates;  // taken first, so that adding a list to itself is safe
        (collect(candidates, args), ...);
        for (auto& candidate : candidates) {
            if (!contains(candidate)) items_.push_back(std::move(candidate));
        }
    }

    /// Inserts before `index`; an index at or beyond the length appends, a negative one counts back from
    /// the end. No duplicate test.
    void insert(T item, int index) {
        items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(spliceStart(index)), std::move(item));
    }

    /// Deletes the item at `index` (negative counts back from the end); later items move down one place.
    /// Null when the index is at or beyond the length.
    Item removeByIndex(int index) {
        std::size_t start = spliceStart(index);
        if (start >= items_.size()) return Item{};
        T removed = std::move(items_[start]);
        items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(start));
        return Item{std::move(removed)};
    }

    /// Deletes the first occurrence of `item`; null when it is absent.
    Item removeByItem(const T& item) {
        int i = indexOf(item);
        if (i < 0) return Item{};
        return removeByIndex(i);
    }

    /// The item at `index`, or null outside 0 to length - 1.
    [[nodiscard]] Item getItem(int index) const {
        if (index < 0 || static_cast<std::size_t>(index) >= items_.size()) return Item{};
        return Item{items_[static_cast<std::size_t>(index)]};
    }

    [[nodiscard]] bool contains(const T& item) const { return indexOf(item) >= 0; }

    /// Removes the items from `index` to the end and returns them in order as a new list. The new list
    /// is built with `add`, so a duplicate that got in through push or insert is kept only once.
    ArrayList cutNextAll(unsigned index) {
        ArrayList cut;
        if (index >= items_.size()) return cut;
        auto first = items_.begin() + static_cast<std::ptrdiff_t>(index);
        std::vector<T> removed(std::make_move_iterator(first), std::make_move_iterator(items_.end()));
        items_.erase(first, items_.end());
        cut.add(removed);
        return cut;
    }

    /// Removes every item, last first.
    void clear() {
        while (!items_.empty()) items_.pop_back();
    }

    /// The item after the first occurrence of `item` that has a successor, or null.
    [[nodiscard]] Item getNext(const T& item) const {
        for (std::size_t i = 0; i + 1 < items_.size(); ++i) {
            if (items_[i] == item) return Item{items_[i + 1]};
        }
        return Item{};
    }

    /// A new list with the items in reverse order (no duplicate test).
    [[nodiscard]] ArrayList reverseTo() const {
        return ArrayList(std::vector<T>(items_.rbegin(), items_.rend()));
    }

    // The array's own operations.

    [[nodiscard]] int length() const { return static_cast<int>(items_.size()); }
    [[nodiscard]] bool empty() const { return items_.empty(); }
    /// Appends without a duplicate test; returns the new length.
    int push(T item) {
        items_.push_back(std::move(item));
        return length();
    }
    /// The index of the first occurrence (strict equality), or -1.
    [[nodiscard]] int indexOf(const T& item) const {
        for (std::size_t i = 0; i < items_.size(); ++i) {
            if (items_[i] == item) return static_cast<int>(i);
        }
        return -1;
    }
    /// Reads or writes an item in range; an index out of range raises std::out_of_range.
    [[nodiscard]] T& operator[](int index) { return items_.at(checkedIndex(index)); }
    [[nodiscard]] const T& operator[](int index) const { return items_.at(checkedIndex(index)); }
    /// Writes through an index; writing at or beyond the length grows the list, filling the gap with
    /// empty items, as the array does. No duplicate test.
    void set(int index, T item) {
        std::size_t i = checkedIndex(index);
        if (i >= items_.size()) items_.resize(i + 1);
        items_[i] = std::move(item);
    }

    [[nodiscard]] iterator begin() { return items_.begin(); }
    [[nodiscard]] iterator end() { return items_.end(); }
    [[nodiscard]] const_iterator begin() const { return items_.begin(); }
    [[nodiscard]] const_iterator end() const { return items_.end(); }
    [[nodiscard]] const std::vector<T>& items() const { return items_; }

    [[nodiscard]] bool operator==(const ArrayList& other) const { return items_ == other.items_; }

  private:
    template <typename Arg>
    static void collect(std::vector<T>& out, const Arg& arg) {
        if constexpr (std::is_convertible_v<const Arg&, T>) {
            out.push_back(arg);
        } else if constexpr (std::ranges::range<const Arg> &&
                             std::is_convertible_v<std::ranges::range_reference_t<const Arg>, T>) {
            for (const auto& element : arg) out.push_back(element);
        } else {
            static_assert(std::is_convertible_v<const Arg&, T>, "add takes items or arrays of items");
        }
    }

    // Where the array's splice starts for `index`: negative counts back from the end, clamped to the list.
    [[nodiscard]] std::size_t spliceStart(int index) const {
        auto len = static_cast<long long>(items_.size());
        long long start = index < 0 ? std::max(len + index, 0LL) : std::min<long long>(index, len);
        return static_cast<std::size_t>(start);
    }

    [[nodiscard]] static std::size_t checkedIndex(int index) {
        if (index < 0) throw std::out_of_range("ArrayList index " + std::to_string(index));
        return static_cast<std::size_t>(index);
    }

    std::vector<T> items_;
};

}  // namespace framework
