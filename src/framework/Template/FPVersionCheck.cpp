/*
 * Stops start-up on a runtime that is too old: the version text is split into numbers, compared
 * with the minimum from left to right, and a failure is logged before it is thrown.
 */
#include "framework/Template/FPVersionCheck.hpp"

#include <charconv>
#include <vector>

#include "framework/Trace.hpp"
#include "runtime/base/Errors.hpp"
#include "runtime/services/RuntimeInfo.hpp"

namespace framework {

namespace {
std::vector<long long> numbers(std::string_view text) {
    std::vector<long long> out;
    while (true) {
        const auto comma = text.find(',');
        const std::string_view part = text.substr(0, comma);
        long long value = 0;
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        // The whole part must parse: "12b" stops short of its end and counts as 0, as does an
        // empty or overflowing part, so every place keeps its position.
        out.push_back(error == std::errc() && end == part.data() + part.size() ? value : 0);
        if (comma == std::string_view::npos) return out;
        text.remove_prefix(comma + 1);
    }
}
}  // namespace

std::string FPVersionCheck::getVersion() {
    return rt::RuntimeInfo::version();
}

bool FPVersionCheck::allows(std::string_view versionText) {
    const auto blank = versionText.find(' ');
    // Text without a blank becomes the single number 0, which is below the minimum's leading 9 and
    // is refused.
    const auto have =
        numbers(blank == std::string_view::npos ? std::string_view() : versionText.substr(blank + 1));
    const auto need = numbers(ALLOW_VERSION_MIN);
    for (std::size_t i = 0; i < have.size(); ++i) {
        const long long min = i < need.size() ? need[i] : 0;
        // The first difference settles it: 10,1 passes at 10 > 9 and its 1 is never compared.
        if (have[i] > min) return true;
        if (have[i] < min) return false;
    }
    return true;
}

void FPVersionCheck::checkVersion() {
    const std::string version = getVersion();
    if (allows(version)) return;
    Trace("当前运行环境版本为：" + version);
    Trace("运行本游戏所需的最低版本为：" + std::string(ALLOW_VERSION_MIN));
    throw rt::VerifyError("The runtime's version " + version +
                          " is too low; please install a version above " + ALLOW_VERSION_MIN);
}

}  // namespace framework
