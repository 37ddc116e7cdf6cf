/*
 * Keeps one table of record classes keyed by alias, searched directly by alias when reading and by
 * a scan over types when writing.
 */
#include "runtime/storage/ClassAlias.hpp"

namespace rt {

ClassAliasRegistry& ClassAliasRegistry::instance() {
    static ClassAliasRegistry registry;
    return registry;
}

void ClassAliasRegistry::add(Entry entry) {
    // Dropping the type's earlier entry keeps one alias per type: a type moved from "A" to "B" is
    // no longer found under "A".
    std::erase_if(entries_, [&](const auto& item) { return item.second.type == entry.type; });
    auto alias = entry.alias;
    entries_.insert_or_assign(std::move(alias), std::move(entry));
}

const ClassAliasRegistry::Entry* ClassAliasRegistry::byAlias(const std::string& alias) const {
    auto it = entries_.find(alias);
    return it == entries_.end() ? nullptr : &it->second;
}

const ClassAliasRegistry::Entry* ClassAliasRegistry::byType(std::type_index type) const {
    for (const auto& [alias, entry] : entries_) {
        if (entry.type == type) return &entry;
    }
    return nullptr;
}

}  // namespace rt
