#pragma once

#include <map>
#include <memory>
#include <string>

#include "framework/toolutil/DisplayType.hpp"
#include "runtime/display/DisplayObjectContainer.hpp"

namespace framework::toolutil {

/// What a search found, by key. Entries do not keep their objects alive: an entry whose object has
/// ceased to exist reads as absent.
class SearchResults {
  public:
    [[nodiscard]] std::shared_ptr<rt::DisplayObject> get(const std::string& key) const;
    [[nodiscard]] bool contains(const std::string& key) const { return get(key) != nullptr; }
    void erase(const std::string& key) { results_.erase(key); }
    void put(const std::string& key, const std::shared_ptr<rt::DisplayObject>& object) {
        results_[key] = object;
    }

  private:
    std::map<std::string, std::weak_ptr<rt::DisplayObject>> results_;
};

/// Depth-first search below a container, each object tested before its descendants; the first match is
/// left in `results` and ends the search. No match leaves the table as it was.
class FindObjectByType {
  public:
    /// Leaves the hit under `type.toString()`.
    void operator()(const rt::DisplayObjectContainer& container, const DisplayType& type);
    SearchResults results;
};

class FindObjectByName {
  public:
    /// Leaves the hit under `name`.
    void operator()(const rt::DisplayObjectContainer& container, const std::string& name);
    SearchResults results;
};

/// Searches of the display tree.
class Tools final {
  public:
    Tools() = delete;

    static inline FindObjectByType findObjectByType;
    static inline FindObjectByName findObjectByName;

    /// The nearest ancestor of `object` of that type, never the object's root or the topmost container;
    /// null when there is none.
    [[nodiscard]] static std::shared_ptr<rt::DisplayObjectContainer> getParentObjectByType(
        const DisplayType& type, const rt::DisplayObject* object);
    /// The same walk by instance name; none raises rt::Error "No such parent type found".
    [[nodiscard]] static std::shared_ptr<rt::DisplayObjectContainer> getParentObjectByName(
        const std::string& name, const rt::DisplayObject* object);
    /// Empties the container's subtree, first child first, letting go of bitmap pixels and clearing the
    /// drawings of drawable containers on the way.
    static void removeDisplayList(rt::DisplayObjectContainer& container);
};

}  // namespace framework::toolutil
