#pragma once

#include <cmath>
#include <memory>

#include "runtime/display/MovieClip.hpp"
#include "runtime/display/Shape.hpp"
#include "runtime/registry/Registry.hpp"
#include "runtime/sound/PcmSound.hpp"

namespace testing_assets {

/// A small library for tests:
/// - "TestClip": 3 frames labelled "intro" (1) and "outro" (3); frame 3 stops. Timeline child id 1
///   named "ball" (a 10 px circle Shape) on frames 1 and 2, moved on frame 2; id 2 named "star" on frame 3.
/// - "TestSprite": a 40 by 20 rectangle with a child named "label" (a Shape).
/// - "TestBeep": a 100 ms sine tone.
inline void installTestAssets(rt::AssetLibrary& library = rt::AssetLibrary::instance()) {
    auto circle = [] {
        auto s = std::make_shared<rt::Shape>();
        s->graphics().beginFill(0xff0000);
        s->graphics().drawCircle(0, 0, 10);
        s->graphics().endFill();
        return s;
    };

    rt::ClipDefinition clip;
    clip.frames.resize(3);
    clip.frames[0].label = "intro";
    clip.frames[0].art.beginFill(0x0000ff);
    clip.frames[0].art.drawRect(0, 0, 100, 50);
    clip.frames[0].children.push_back({1, "ball", circle, 10, 10});
    clip.frames[1].art.beginFill(0x00ff00);
    clip.frames[1].art.drawRect(0, 0, 100, 60);
    clip.frames[1].children.push_back({1, "ball", circle, 20, 10});
    clip.frames[2].label = "outro";
    clip.frames[2].stop = true;
    clip.frames[2].children.push_back({2, "star", circle, 50, 25});
    library.addClip("TestClip", std::move(clip));

    rt::ClipDefinition sprite;
    sprite.frames.resize(1);
    sprite.frames[0].art.beginFill(0x808080);
    sprite.frames[0].art.drawRect(0, 0, 40, 20);
    sprite.frames[0].children.push_back({1, "label", [] { return std::make_shared<rt::Shape>(); }, 5, 5});
    library.addSprite("TestSprite", std::move(sprite));

    auto beep = std::make_shared<rt::PcmSound>();
    beep->samples.resize(rt::PcmSound::kSampleRate / 10);
    for (std::size_t i = 0; i < beep->samples.size(); ++i)
        beep->samples[i] =
            static_cast<float>(0.5 * std::sin(2 * M_PI * 440.0 * double(i) / rt::PcmSound::kSampleRate));
    library.addSound("TestBeep", std::move(beep));
}

}  // namespace testing_assets
