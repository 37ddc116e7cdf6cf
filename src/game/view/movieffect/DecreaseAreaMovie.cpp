/*
 * Keeps warning trains running on a level's rails. The movie passes its calls to one link per
 * rail, and a link forwards them while its rail still exists. On a frame in danger init comes
 * before run; removeAll also rearms the sound for the next danger.
 */
#include "game/view/movieffect/DecreaseAreaMovie.hpp"

#include "framework/toolutil/SoundsManager.hpp"
#include "game/view/movieffect/RailEffects.hpp"

namespace game {

void DecreaseAreaManage::init() {
    if (auto rail = _railManage.lock()) rail->initDecreaseArea();
}

void DecreaseAreaManage::run() {
    if (auto rail = _railManage.lock()) {
        rail->goDecreaseArea();
        rail->playDecreaseArea();
    }
}

bool DecreaseAreaManage::checkMovieOver() {
    auto rail = _railManage.lock();
    // A rail that is gone reports false, so init skips it once its _flag is set.
    return rail && rail->checkMovieOver();
}

void DecreaseAreaManage::removeAll() {
    if (auto rail = _railManage.lock()) rail->removeDecreaseArea(0);
}

void DecreaseAreaManage::destroy() {
    if (auto rail = _railManage.lock()) rail->destroyDecreaseArea();
}

DecreaseAreaMovie::DecreaseAreaMovie(const RailManagers& railManagers) : _railManages(railManagers) {
    for (const auto& rail : _railManages)
        _decreaseAreaManages.push(std::make_shared<DecreaseAreaManage>(rail));
}

void DecreaseAreaMovie::init() {
    for (const auto& manage : _decreaseAreaManages) {
        // _flag is tested first because checkMovieOver also resets the blink count, which a rail
        // without a first train does not need.
        if (manage->_flag && !manage->checkMovieOver()) continue;
        manage->_flag = true;
        manage->init();
        // When three rails start trains in the same frame, only the first plays the sound; later
        // trains stay silent until the flag is cleared.
        if (!_soundFlag) {
            _soundFlag = true;
            framework::toolutil::SoundsManager::instance().playSound("sound_distancewarn_sound", 1);
        }
    }
}

void DecreaseAreaMovie::run() {
    for (const auto& manage : _decreaseAreaManages) manage->run();
}

void DecreaseAreaMovie::removeAll() {
    _soundFlag = false;
    // The links keep _flag set, so the next init starts a train only where checkMovieOver reports
    // an end.
    for (const auto& manage : _decreaseAreaManages) manage->removeAll();
}

void DecreaseAreaMovie::destroy() {
    _soundFlag = false;
    for (const auto& manage : _decreaseAreaManages) manage->destroy();
    _decreaseAreaManages.clear();
    _railManages.clear();
}

}  // namespace game
