/*
 * Answers queries about the publisher connection with fixed values, since no connection lies
 * behind them. The data accessors and the listener methods first pass through one guard, which
 * throws rt::ArgumentError while the static skip flag is false; only then does the constant come
 * back. The flag belongs to the class and not to the singleton, so destroying the instance leaves
 * it as it was.
 */
#include "portal/corvelSystemTool/CorvelSetting.hpp"

#include "runtime/base/Errors.hpp"

namespace portal {
namespace {

std::unique_ptr<CorvelSetting>& slot() {
    static std::unique_ptr<CorvelSetting> setting;
    return setting;
}

// Without a connection only the skip flag lets an accessor answer.
void refuseUnlessSkipped() {
    if (!CorvelSetting::__SKIP_CORVEL_SDK__) throw rt::ArgumentError(CorvelSetting::REFUSAL);
}

}  // namespace

CorvelSetting& CorvelSetting::instance() {
    auto& s = slot();
    if (!s) s = std::make_unique<CorvelSetting>();
    return *s;
}

bool CorvelSetting::exists() {
    return slot() != nullptr;
}

// References obtained from `instance` dangle after this; the next `instance` call builds a new
// object.
void CorvelSetting::destroyInstance() {
    slot().reset();
}

void CorvelSetting::init(const std::shared_ptr<rt::DisplayObjectContainer>&, const std::string&, bool,
                         const std::string&) {}

std::string CorvelSetting::siteId() const {
    refuseUnlessSkipped();
    return "0";
}

std::string CorvelSetting::itemId() const {
    refuseUnlessSkipped();
    return "0";
}

std::string CorvelSetting::hash() const {
    refuseUnlessSkipped();
    return "";
}

std::string CorvelSetting::username() const {
    refuseUnlessSkipped();
    return "";
}

bool CorvelSetting::initZidazoRarezServices_finish() const {
    refuseUnlessSkipped();
    return true;
}

// With the flag set the listener is simply dropped, which is why `hasEventListener` still answers
// false afterwards.
void CorvelSetting::addEventListener(const std::string&, const rt::Listener&, bool, int, bool) {
    refuseUnlessSkipped();
}

void CorvelSetting::removeEventListener(const std::string&, const rt::Listener&, bool) {
    refuseUnlessSkipped();
}

bool CorvelSetting::dispatchEvent(rt::Event&) {
    refuseUnlessSkipped();
    return false;
}

bool CorvelSetting::hasEventListener(const std::string&) const {
    refuseUnlessSkipped();
    return false;
}

bool CorvelSetting::willTrigger(const std::string&) const {
    refuseUnlessSkipped();
    return false;
}

}  // namespace portal
