#include "portal/corvelSystemTool/CorvelSetting.hpp"

#include "portal/SingletonSlot.hpp"
#include "runtime/base/Errors.hpp"

namespace portal {
namespace {

// Without a connection only the skip flag lets an accessor answer.
void refuseUnlessSkipped() {
    if (!CorvelSetting::__SKIP_CORVEL_SDK__) throw rt::ArgumentError(CorvelSetting::REFUSAL);
}

}  // namespace

CorvelSetting& CorvelSetting::instance() {
    return SingletonSlot<CorvelSetting>::get([] { return std::make_unique<CorvelSetting>(); });
}

bool CorvelSetting::exists() {
    return SingletonSlot<CorvelSetting>::exists();
}

void CorvelSetting::reset() {
    SingletonSlot<CorvelSetting>::reset();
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
