/*
 * Drives an effect clip from its own frame event: play registers the listener, onFrame watches for
 * the last frame, and end unregisters, announces and removes. The movie holds clip and parent
 * weakly, since a strong hold on the clip would close an ownership cycle through the listener.
 */
#include "game/view/movieffect/CharMovie.hpp"

#include "framework/toolutil/EventManager.hpp"
#include "game/main/Config.hpp"
#include "runtime/base/Errors.hpp"
#include "runtime/events/Event.hpp"

namespace game {

CharMovie::CharMovie(const std::shared_ptr<rt::DisplayObjectContainer>& parent,
                     const std::shared_ptr<rt::MovieClip>& clip)
    : _par(parent), _mc(clip) {}

std::shared_ptr<CharMovie> CharMovie::play(const std::shared_ptr<rt::DisplayObjectContainer>& parent,
                                           const std::shared_ptr<rt::MovieClip>& clip) {
    if (!parent || !clip) throw rt::ArgumentError("--CharMovie Error--");
    auto movie = std::make_shared<CharMovie>(parent, clip);
    parent->addChild(clip);
    // The clip's registration holds the closure and the closure the movie: the movie lives as long as
    // the clip's frame listener.
    rt::Listener onFrame([movie](rt::Event&) { movie->onFrame(); });
    framework::EventManager::addEventListener(clip.get(), rt::Event::ENTER_FRAME, onFrame, true);
    return movie;
}

void CharMovie::onFrame() {
    auto clip = _mc.lock();
    if (!clip) return;
    if (Config::pauseState) {
        clip->stop();
        return;
    }
    // Called on each unpaused frame, so the clip starts again by itself after a pause.
    clip->play();
    if (clip->currentFrame() >= clip->totalFrames()) end();
}

void CharMovie::end() {
    auto self = shared_from_this();  // the registration that owns us goes away below
    auto clip = _mc.lock();
    // The locked pointers keep clip and parent alive while COMPLETE listeners run, even if one of
    // them drops its own reference.
    auto parent = _par.lock();
    if (!clip) return;
    // Unregistering comes before the dispatch, so a clip that a listener keeps does not complete a
    // second time.
    framework::EventManager::removeEventListener(clip.get(), std::string(rt::Event::ENTER_FRAME));
    rt::Event complete(rt::Event::COMPLETE);
    clip->dispatchEvent(complete);
    if (parent && clip->parent() == parent.get()) {
        clip->stop();
        parent->removeChild(clip.get());
    }
    _par.reset();
    _mc.reset();
}

}  // namespace game
