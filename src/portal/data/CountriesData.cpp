#include "portal/data/CountriesData.hpp"

#include <cstddef>

extern const unsigned char vf_data_portal_settings_xml[];
extern const std::size_t vf_data_portal_settings_xml_size;

namespace portal {

std::string_view CountriesData::DATA() {
    return {reinterpret_cast<const char*>(vf_data_portal_settings_xml), vf_data_portal_settings_xml_size};
}

}  // namespace portal
