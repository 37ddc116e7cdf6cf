#include "portal/country/CountryCookie.hpp"

#include "runtime/base/Errors.hpp"

namespace portal {
namespace {

std::shared_ptr<nlohmann::json>& store() {
    static std::shared_ptr<nlohmann::json> data;
    return data;
}

CountryCookie::Opener& opener() {
    static CountryCookie::Opener open;
    return open;
}

std::shared_ptr<nlohmann::json> openPlatformStore(const std::string& name, const std::string&) {
    throw rt::Error("Local store " + name + " is not available");
}

}  // namespace

CountryCookie::CountryCookie() {
    const Opener& open = opener();
    store() = open ? open(STORE_NAME, STORE_PATH) : openPlatformStore(STORE_NAME, STORE_PATH);
}

std::optional<nlohmann::json> CountryCookie::country() {
    const auto& data = store();
    if (!data || !data->is_object() || !data->contains(KEY)) return std::nullopt;
    return data->at(KEY);
}

void CountryCookie::setCountry(const std::string& code) {
    if (auto& data = store()) (*data)[KEY] = code;
}

void CountryCookie::install(Opener open) {
    opener() = std::move(open);
    store().reset();
}

}  // namespace portal
