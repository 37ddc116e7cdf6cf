#include "runtime/display/Stage.hpp"

#include <algorithm>
#include <cctype>

#include "runtime/events/Event.hpp"

namespace rt {

Stage::Stage() {
    setClassName("Stage");
}

void Stage::setQuality(std::string q) {
    std::transform(q.begin(), q.end(), q.begin(), [](unsigned char c) { return std::toupper(c); });
    // The platform ignores a quality it does not know.
    if (q == "LOW" || q == "MEDIUM" || q == "HIGH" || q == "BEST") quality_ = std::move(q);
}

void Stage::setFocus(const std::shared_ptr<DisplayObject>& next) {
    const std::shared_ptr<DisplayObject> f = next;  // the caller's pointer may change under the listeners
    const std::shared_ptr<DisplayObject> old = focus_.lock();
    if (old == f) return;
    // Only an object that heard its focus-in hears a focus-out: a focus-out listener that moves the focus
    // on takes it from an object that never knew it had it.
    const bool oldAnnounced = focusAnnounced_;
    focus_ = f;
    focusAnnounced_ = false;
    if (old && oldAnnounced) {
        FocusEvent out(FocusEvent::FOCUS_OUT, true);
        old->dispatchEvent(out);
    }
    if (f && focus_.lock() == f && !focusAnnounced_) {
        focusAnnounced_ = true;
        FocusEvent in(FocusEvent::FOCUS_IN, true);
        f->dispatchEvent(in);
    }
}

}  // namespace rt
