/*
 * Keeps a list of effects and drives it from the shared frame clock. On each tick an effect is
 * first asked whether it is finished; if so it leaves the list and announces its end, otherwise it
 * takes one step. Effects removed in other ways are released with `del()` and send no finish event
 * from here. `push` hooks the frame handler, and `hooked_` keeps it from being registered twice.
 */
#include "framework/utils/animationEffect/EffectManager.hpp"

#include <algorithm>

#include "framework/utils/ZaziviEnterFrame.hpp"

namespace framework {

EffectManager::EffectManager() : handler_([this](rt::Event&) { onFrame(); }) {}

EffectManager::~EffectManager() = default;

unsigned EffectManager::push(const std::shared_ptr<AbstractEffect>& effect) {
    effects_.push_back(effect);
    hook();
    // The caller reads `IdCount()` beforehand and stores it in the effect, so this answer matches
    // the effect's own id only if no other push came between.
    return idCount_++;
}

std::shared_ptr<AbstractEffect> EffectManager::findAndDeleteSameMcEffect(const rt::DisplayObject* object,
                                                                         bool merge) {
    // Going backwards by index means an erase shifts only entries already visited.
    for (std::size_t i = effects_.size(); i-- > 0;) {
        std::shared_ptr<AbstractEffect> effect = effects_[i];
        if (effect->mc().get() != object) continue;
        if (merge && effect->isMerge()) return effect;
        effects_.erase(effects_.begin() + static_cast<std::ptrdiff_t>(i));
        // Released without a finish event, so a dropped move's frame timer cannot end it later.
        effect->del();
    }
    return nullptr;
}

void EffectManager::del(unsigned id) {
    auto it = std::find_if(effects_.begin(), effects_.end(), [id](const auto& e) { return e->id() == id; });
    if (it != effects_.end()) {
        std::shared_ptr<AbstractEffect> effect = *it;
        effects_.erase(it);
        effect->del();
    }
    if (effects_.empty()) unhook();
}

void EffectManager::delByMc(const rt::DisplayObject* object) {
    // Matches are collected first and released once the list is settled, so `del()` never runs in
    // the middle of the erase.
    std::vector<std::shared_ptr<AbstractEffect>> gone;
    std::erase_if(effects_, [&](const auto& e) {
        if (e->mc().get() != object) return false;
        gone.push_back(e);
        return true;
    });
    for (const auto& e : gone) e->del();
}

void EffectManager::delAll() {
    std::vector<std::shared_ptr<AbstractEffect>> gone;
    gone.swap(effects_);
    for (const auto& e : gone) e->del();
    unhook();
}

void EffectManager::pauseAll() {
    for (const auto& e : std::vector(effects_)) e->pause();
    unhook();
}

void EffectManager::reStartAll() {
    for (const auto& e : std::vector(effects_)) e->reStart();
    hook();
}

void EffectManager::reset() {
    unhook();
    effects_.clear();
    idCount_ = 0;
}

void EffectManager::hook() {
    if (hooked_) return;
    hooked_ = true;
    ZaziviEnterFrame::instance().addEventListener(rt::Event::ENTER_FRAME, handler_);
}

void EffectManager::unhook() {
    if (!hooked_) return;
    hooked_ = false;
    ZaziviEnterFrame::instance().removeEventListener(rt::Event::ENTER_FRAME, handler_);
}

void EffectManager::onFrame() {
    // Finish listeners may push, drop or delete effects: walk a copy and skip whatever left the list.
    for (const auto& effect : std::vector(effects_)) {
        auto it = std::find(effects_.begin(), effects_.end(), effect);
        if (it == effects_.end()) continue;
        if (effect->checkFinish()) {
            // Erased before the event goes out: a listener may change the list, which would leave
            // `it` invalid, and it should not find the finished effect still listed.
            effects_.erase(it);
            effect->dispatchEvent();
            if (effects_.empty()) unhook();
        } else {
            effect->step();
        }
    }
}

}  // namespace framework
