// Pictures of the level screens of gates 1 to 4, each after a while of play by the autoplayer, so that
// the background shows with chains, shots and the banner on it: level_G_L.png in OUTPUT_FOLDER.
// Usage: level-shots OUTPUT_FOLDER [FRAMES]

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "runtime/backend/Headless.hpp"
#include "runtime/base/Log.hpp"
#include "runtime/base/Random.hpp"
#include "tools/autoplay/AutoPlayer.hpp"
#include "tools/autoplay/LevelRig.hpp"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: level-shots OUTPUT_FOLDER [FRAMES]\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    const int frames = argc > 2 ? std::max(1, std::atoi(argv[2])) : 900;
    std::filesystem::create_directories(folder);
    rt::setLogSink([](const std::string&) {});
    rt::Runtime runtime;
    rt::HeadlessBackend backend(runtime);
    autoplay::LevelRig rig(runtime);
    for (int gate = 1; gate <= 4; ++gate) {
        for (int level = 1; level <= 3; ++level) {
            rt::seedRandom(std::uint64_t(gate * 10 + level), rt::RandomStream::Gameplay);
            autoplay::LevelRig::newRun();
            rig.load(gate, level);
            rig.start();
            autoplay::AutoPlayer player(backend, std::uint64_t(gate * 10 + level), autoplay::Skill::casual());
            for (int i = 0; i < frames; ++i) {
                if (auto screen = rig.screen()) player.act(*screen);
                backend.step(1);
            }
            const auto file =
                folder / ("level_" + std::to_string(gate) + "_" + std::to_string(level) + ".png");
            if (!backend.saveScreenshot(file.string())) {
                std::fprintf(stderr, "level-shots: cannot write %s\n", file.c_str());
                return 1;
            }
            rig.clear();
        }
    }
    return 0;
}
