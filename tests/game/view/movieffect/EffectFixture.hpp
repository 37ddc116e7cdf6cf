#pragma once

#include <memory>
#include <vector>

#include "game/main/Config.hpp"
#include "game/model/RailMap.hpp"
#include "runtime/display/MovieClip.hpp"
#include "runtime/display/Sprite.hpp"
#include "runtime/registry/Registry.hpp"
#include "runtime/sound/PcmSound.hpp"

namespace effecttest {

/// A straight rail of `length` entries one unit apart along +x, with the given tunnel stretches.
inline std::shared_ptr<game::RailMap> straightRail(int length,
                                                   std::vector<game::RailMap::Tunnel> tunnels = {}) {
    game::PathTable table;
    for (int i = 0; i < length; ++i) table.push_back({double(i), 100, 0});
    return std::make_shared<game::RailMap>(std::move(table), std::move(tunnels));
}

/// A stand-in level screen: "UI_ingame" holding a background shape and the "tunnel" overlay, as the
/// level screen builds it; and a two-frame "BlinkBall2" and a silent "sound_circle_sound" when the
/// library lacks them.
struct LevelScreenFixture {
    LevelScreenFixture() {
        auto& library = rt::AssetLibrary::instance();
        // The same 100 ms stand-in the level rig uses, so that no later test meets the real sound.
        if (!library.has("sound_circle_sound")) {
            auto quiet = std::make_shared<rt::PcmSound>();
            quiet->samples.assign(rt::PcmSound::kSampleRate / 10, 0.0f);
            library.addSound("sound_circle_sound", quiet);
        }
        if (!library.has("BlinkBall2")) {
            rt::ClipDefinition blink;
            blink.frames.resize(2);
            blink.frames[0].art.beginFill(0xffffff);
            blink.frames[0].art.drawCircle(0, 0, 10);
            library.addClip("BlinkBall2", std::move(blink));
        }
        game::Config::Ball_Radius = 14;
        ingame->setName("UI_ingame");
        ingame->addChild(std::make_shared<rt::Sprite>());
        tunnel->setName("tunnel");
        ingame->addChild(tunnel);
        screen->addChild(ingame);
    }
    [[nodiscard]] int depthOf(const rt::DisplayObject& clip) const { return ingame->getChildIndex(&clip); }

    std::shared_ptr<rt::Sprite> screen = std::make_shared<rt::Sprite>();
    std::shared_ptr<rt::Sprite> ingame = std::make_shared<rt::Sprite>();
    std::shared_ptr<rt::MovieClip> tunnel = std::make_shared<rt::MovieClip>();
};

}  // namespace effecttest
