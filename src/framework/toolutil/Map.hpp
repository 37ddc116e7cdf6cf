#pragma once

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "framework/toolutil/Nullable.hpp"

namespace framework {

namespace detail {

/// How a map stores and compares a key: numbers and texts by value.
template <typename K>
struct MapKey {
    using Stored = K;
    static Stored store(const K& key) { return key; }
    static bool matches(const Stored& stored, const K& key) { return stored == key; }
    static bool expired(const Stored&) { return false; }
    static K load(const Stored& stored) { return stored; }
};

/// Object keys are held weakly and compared by identity; an entry ends with its key object.
template <typename T>
struct MapKey<std::shared_ptr<T>> {
    using Stored = std::weak_ptr<T>;
    static Stored store(const std::shared_ptr<T>& key) { return key; }
    // Owner comparison stays exact after the key died: the weak reference keeps its control block.
    static bool matches(const Stored& stored, const std::shared_ptr<T>& key) {
        return !stored.owner_before(key) && !key.owner_before(stored);
    }
    static bool expired(const Stored& stored) { return stored.expired(); }
    static std::shared_ptr<T> load(const Stored& stored) { return stored.lock(); }
};

}  // namespace detail

/// A keyed table with an entry count. Object keys (shared pointers) are held without ownership: an
/// entry whose key object has ceased to exist is dropped and no longer counted.
template <typename K, typename V>
class Map {
  public:
    Map() = default;

    /// Stores `value` under `key`, replacing an earlier value; the count grows only for a new key.
    void put(const K& key, V value) {
        purge();
        if (auto* entry = find(key)) {
            entry->second = std::move(value);
            return;
        }
        entries_.emplace_back(Key::store(key), std::move(value));
    }

    /// The stored value, or null when the key is absent.
    [[nodiscard]] Nullable<V> getValue(const K& key) const {
        purge();
        if (const auto* entry = find(key)) return Nullable<V>{entry->second};
        return Nullable<V>{};
    }

    [[nodiscard]] bool contains(const K& key) const {
        purge();
        return find(key) != nullptr;
    }

    /// Deletes the key's entry when it is present.
    void remove(const K& key) {
        purge();
        std::erase_if(entries_, [&](const Entry& e) { return Key::matches(e.first, key); });
    }

    void clear() { entries_.clear(); }

    /// The number of keys present.
    [[nodiscard]] int length() const {
        purge();
        return static_cast<int>(entries_.size());
    }

    /// The keys, in the order they were first put.
    [[nodiscard]] std::vector<K> getKeys() const {
        purge();
        std::vector<K> keys;
        keys.reserve(entries_.size());
        for (const auto& e : entries_) keys.push_back(Key::load(e.first));
        return keys;
    }

  private:
    using Key = detail::MapKey<K>;
    using Entry = std::pair<typename Key::Stored, V>;

    [[nodiscard]] Entry* find(const K& key) {
        for (auto& e : entries_) {
            if (Key::matches(e.first, key)) return &e;
        }
        return nullptr;
    }
    [[nodiscard]] const Entry* find(const K& key) const { return const_cast<Map*>(this)->find(key); }

    void purge() const {
        std::erase_if(entries_, [](const Entry& e) { return Key::expired(e.first); });
    }

    mutable std::vector<Entry> entries_;  // dead object keys are dropped lazily
};

}  // namespace framework
