/*
 * Views the embedded bytes as characters without copying; the length comes from `size()`, not from
 * a terminating zero.
 */
#include "portal/data/CountriesData.hpp"

#include "assets/EmbeddedData.hpp"

namespace portal {

std::string_view CountriesData::DATA() {
    const auto bytes = assets::data::portal_settings_xml();
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

}  // namespace portal
