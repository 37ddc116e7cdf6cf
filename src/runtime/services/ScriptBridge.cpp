/*
 * Notes the name of each function asked for and then raises an error, so callers must be ready to
 * catch.
 */
#include "runtime/services/ScriptBridge.hpp"

#include "runtime/base/Errors.hpp"

namespace rt {
namespace {

std::vector<std::string>& recorded() {
    static std::vector<std::string> calls;
    return calls;
}

}  // namespace

nlohmann::json ScriptBridge::call(const std::string& function,
                                  const std::vector<nlohmann::json>& /*arguments*/) {
    // Recorded before the throw, so the failed call still shows in calls(); its arguments are
    // dropped.
    recorded().push_back(function);
    throw Error("The script bridge is not available: there is no hosting page on the desktop.");
}

const std::vector<std::string>& ScriptBridge::calls() {
    return recorded();
}

void ScriptBridge::clearCalls() {
    recorded().clear();
}

}  // namespace rt
