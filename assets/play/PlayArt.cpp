/*
 * Passes one library to four register functions in turn, so a single call adds all the clips of
 * play.
 */
#include "assets/play/PlayArt.hpp"

#include "assets/play/Balls.hpp"
#include "assets/play/Banner.hpp"
#include "assets/play/Effects.hpp"
#include "assets/play/Shooter.hpp"

namespace assets {

void registerPlayArt(rt::AssetLibrary& library) {
    play::registerBalls(library);
    play::registerShooter(library);
    play::registerEffects(library);
    play::registerBanner(library);
}

}  // namespace assets
