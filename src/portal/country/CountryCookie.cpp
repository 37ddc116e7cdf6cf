/*
 * Holds the opened store in a function-local static, so the static accessors need no CountryCookie
 * object, only that one was constructed earlier. Until then reads give nothing and writes are
 * dropped.
 */
#include "portal/country/CountryCookie.hpp"

namespace portal {
namespace {

std::shared_ptr<rt::SharedObject>& store() {
    static std::shared_ptr<rt::SharedObject> opened;
    return opened;
}

CountryCookie::Opener& opener() {
    static CountryCookie::Opener open;
    return open;
}

}  // namespace

CountryCookie::CountryCookie() {
    const Opener& open = opener();
    // The opener runs before the assignment, so if it throws, a store opened earlier stays in use.
    store() = open ? open(STORE_NAME, STORE_PATH) : rt::SharedObject::getLocal(STORE_NAME, STORE_PATH);
}

std::optional<nlohmann::json> CountryCookie::country() {
    const auto& opened = store();
    if (!opened) return std::nullopt;
    const nlohmann::json& data = opened->data();
    if (!data.is_object() || !data.contains(KEY)) return std::nullopt;
    return data.at(KEY);
}

void CountryCookie::setCountry(const std::string& code) {
    if (const auto& opened = store()) opened->data()[KEY] = code;
}

void CountryCookie::install(Opener open) {
    opener() = std::move(open);
    store().reset();
}

}  // namespace portal
