#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>

#include <nlohmann/json.hpp>

namespace rt {

/// Record classes known to local storage by an alias. A stored record carries its alias, so that it
/// comes back as its own class in a later run. The alias is part of the stored form: never change it.
class ClassAliasRegistry {
  public:
    struct Entry {
        std::string alias;
        std::type_index type = typeid(void);
        std::function<nlohmann::json(const void*)> encode;
        std::function<std::shared_ptr<void>(const nlohmann::json&)> decode;  // may raise
    };

    static ClassAliasRegistry& instance();

    /// Registering an alias again replaces its entry (and the type's former alias, if any).
    void add(Entry entry);
    [[nodiscard]] const Entry* byAlias(const std::string& alias) const;
    [[nodiscard]] const Entry* byType(std::type_index type) const;

  private:
    std::map<std::string, Entry> entries_;
};

/// Registers record class `T` under `alias` with its conversions to and from JSON.
template <typename T>
void registerClassAlias(const std::string& alias, std::function<nlohmann::json(const T&)> toJson,
                        std::function<T(const nlohmann::json&)> fromJson) {
    ClassAliasRegistry::instance().add(ClassAliasRegistry::Entry{
        alias,
        typeid(T),
        [toJson](const void* record) { return toJson(*static_cast<const T*>(record)); },
        [fromJson](const nlohmann::json& json) -> std::shared_ptr<void> {
            return std::make_shared<T>(fromJson(json));
        },
    });
}

/// The same with the conversions nlohmann::json finds for `T` (`to_json` / `from_json`).
template <typename T>
void registerClassAlias(const std::string& alias) {
    registerClassAlias<T>(
        alias, [](const T& record) { return nlohmann::json(record); },
        [](const nlohmann::json& json) { return json.get<T>(); });
}

}  // namespace rt
