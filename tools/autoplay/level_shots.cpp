#include <cstdio>
#include "game/view/level/LevelBackgrounds.hpp"
#include "runtime/backend/Headless.hpp"
#include "runtime/display/MovieClip.hpp"
#include "runtime/display/Stage.hpp"
#include "runtime/registry/Registry.hpp"
int main() {
    rt::Runtime runtime;
    rt::HeadlessBackend hb(runtime);
    auto& lib = rt::AssetLibrary::instance();
    game::registerLevelBackgrounds(lib);
    for (int g = 1; g <= 4; ++g)
        for (int l = 1; l <= 3; ++l)
            for (int f = 1; f <= 3; f += 2) {
                auto clip = lib.createClip(game::backgroundLinkage(g, l));
                clip->gotoAndStop(f);
                if (auto h = clip->getChildByName("hole"))
                    std::static_pointer_cast<rt::MovieClip>(h)->gotoAndStop(10);
                runtime.stage().addChild(clip);
                hb.saveScreenshot("/tmp/lvl/bg_" + std::to_string(g) + "_" + std::to_string(l) + "_" +
                                  std::to_string(f) + ".png");
                runtime.stage().removeChild(clip.get());
            }
}
