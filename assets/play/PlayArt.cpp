#include "assets/play/PlayArt.hpp"

#include "assets/play/Balls.hpp"

namespace assets {

void registerPlayArt(rt::AssetLibrary& library) {
    play::registerBalls(library);
}

}  // namespace assets
