/*
 * Holds two replaceable texts in one object, built from the desktop constants on first use. The
 * getters return references into it, so a reference taken earlier shows what a later setter or
 * reset stores.
 */
#include "runtime/services/RuntimeInfo.hpp"

namespace rt {
namespace {

struct Info {
    std::string version = RuntimeInfo::kDesktopVersion;
    std::string domain = RuntimeInfo::kDesktopDomain;
};

Info& info() {
    static Info i;
    return i;
}

}  // namespace

const std::string& RuntimeInfo::version() {
    return info().version;
}
const std::string& RuntimeInfo::domain() {
    return info().domain;
}
void RuntimeInfo::setVersion(std::string version) {
    info().version = std::move(version);
}
void RuntimeInfo::setDomain(std::string domain) {
    info().domain = std::move(domain);
}
void RuntimeInfo::reset() {
    info() = Info{};
}

}  // namespace rt
