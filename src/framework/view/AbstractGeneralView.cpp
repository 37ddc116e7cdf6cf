#include "framework/view/AbstractGeneralView.hpp"

#include <typeinfo>
#include <vector>

#include "framework/toolutil/EventManager.hpp"
#include "framework/view/Global.hpp"
#include "runtime/base/Errors.hpp"
#include "runtime/display/DisplayObjectContainer.hpp"
#include "runtime/events/Event.hpp"

namespace framework {

AbstractGeneralView::AbstractGeneralView(Token) {}

AbstractGeneralView::~AbstractGeneralView() = default;

void AbstractGeneralView::boot() {
    if (typeid(*this) == typeid(AbstractGeneralView)) throw rt::Error("该类是抽象类，不可实例化");
    auto self = std::static_pointer_cast<AbstractGeneralView>(shared_from_this());
    frameStep_ = rt::bindListener(self, &AbstractGeneralView::step);
    EventManager::addEventListener(self, rt::Event::ENTER_FRAME, frameStep_, true);
}

void AbstractGeneralView::nextUIScene(const std::shared_ptr<rt::DisplayObjectContainer>& /*container*/) {
    throw rt::Error("由子类实现");
}

void AbstractGeneralView::run() {
    throw rt::Error("[object " + className() + "]");
}

void AbstractGeneralView::linkBtnChangeUI(LinkTarget value) {
    _linkBtnChangeUI = std::move(value);
    finished_ = true;
}

void AbstractGeneralView::destroy() {
    auto self = shared_from_this();  // the tear-down detaches this screen from its owner
    EventManager::removeEventListener(self, std::string(rt::Event::ENTER_FRAME), frameStep_, true);
    EventManager::removeEventListener(self);
    EventManager::destory(self);
}

void AbstractGeneralView::step(rt::Event& /*event*/) {
    if (Global::pause2howtoplay) return;
    if (!finished_) {
        run();
        return;
    }
    // A screen that was never put on a container has nowhere to hand over; it waits until it has one.
    if (!parent()) return;

    // Held for the whole step: this screen and its container are taken apart before nextUIScene runs.
    auto self = shared_from_this();
    auto container = std::static_pointer_cast<rt::DisplayObjectContainer>(parent()->shared_from_this());
    if (Global::howtoplay2pause) _justDeleteMe = true;
    if (_justDeleteMe) {
        destroy();
    } else {
        // A screen's destroy may leave it in place or take others off, so walk a snapshot from the top
        // down and skip what has already left.
        const auto children = container->children();
        for (auto child = children.rbegin(); child != children.rend(); ++child) {
            auto* screen = dynamic_cast<AbstractGeneralView*>(child->get());
            if (screen && screen->parent() == container.get()) screen->destroy();
        }
    }
    nextUIScene(container);
}

}  // namespace framework
