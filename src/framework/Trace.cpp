/*
 * Splits the words of one Trace call into a channel and arguments, then sends them down two
 * separate routes: the log, filtered by HideConsole, and the debug console, while TcShow is set.
 */
#include "framework/Trace.hpp"

#include <algorithm>
#include <any>
#include <exception>

#include "framework/utils/debug/TcShow.hpp"
#include "runtime/base/Log.hpp"
#include "runtime/registry/Registry.hpp"

namespace framework::detail {

namespace {

bool namesChannel(const TraceWord& word) {
    const std::string& t = word.text;
    return word.isText && t.size() >= 2 && t.starts_with("||") && t.ends_with("||");
}

bool shown(const std::string& channel) {
    // A bool setting means "hide", hence the negation; otherwise the variant holds the list of
    // hidden channels.
    if (const bool* all = std::get_if<bool>(&HideConsole)) return !*all;
    const auto& hidden = std::get<std::vector<std::string>>(HideConsole);
    return std::find(hidden.begin(), hidden.end(), channel) == hidden.end();
}

void echo(const std::string& channel, const std::vector<std::string>& arguments) {
    const auto* info = rt::ClassRegistry::instance().find(std::string(TC_CLASS_NAME));
    const auto* statics = info ? std::any_cast<TCStatics>(&info->statics) : nullptr;
    if (!statics || !statics->SHOW) {
        // With no console to call, the flag is switched off so that later lines skip the registry
        // lookup until it is set again.
        TcShow = false;
        return;
    }
    try {
        statics->SHOW(channel, arguments);
    } catch (const std::exception&) {
        // Logging never fails its caller; a console that cannot show a line only loses that line.
    }
}

}  // namespace

void traceLine(std::vector<TraceWord> words) {
    std::string channel;
    if (!words.empty() && namesChannel(words.front())) {
        // One bar goes from each end: "||MFW||" has 7 characters, so 5 are taken from position 1.
        // The copy is made before the erase destroys its source.
        channel = words.front().text.substr(1, words.front().text.size() - 2);
        words.erase(words.begin());
    }
    std::vector<std::string> arguments;
    arguments.reserve(words.size());
    for (auto& w : words) arguments.push_back(std::move(w.text));

    if (shown(channel)) {
        std::string line = channel;
        for (std::size_t i = 0; i < arguments.size(); ++i) {
            if (i) line += ' ';
            line += arguments[i];
        }
        rt::logRaw(line);
    }
    if (TcShow) echo(channel, arguments);
}

}  // namespace framework::detail
