#include "assets/sounds/Sounds.hpp"

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "assets/sounds/Effects.hpp"
#include "assets/sounds/Music.hpp"
#include "runtime/registry/Registry.hpp"
#include "runtime/sound/PcmSound.hpp"
#include "runtime/sound/SoundData.hpp"

namespace assets {

namespace {

using Maker = sound::Signal (*)();

struct Entry {
    const char* name;
    Maker make;
    std::once_flag once{};
    std::shared_ptr<rt::SoundData> data = std::make_shared<rt::SoundData>();  // the samples to come
};

/// In the order the worker makes them: the menu and its buttons first, then the map, then play.
Entry entries[] = {
    {"sound_tevrin_menu", sound::menuTheme},
    {"sound_menu_press", sound::effect::menuPress},
    {"sound_menu_touch", sound::effect::menuTouch},
    {"sound_tevrin_map", sound::mapTheme},
    {"sound_mapselect_press", sound::effect::mapSelectPress},
    {"sound_mapselect_touch", sound::effect::mapSelectTouch},
    {"sound_tevrin_game2", sound::gameTheme},
    {"sound_circle_sound", sound::effect::circle},
    {"sound_hushin", sound::effect::hushIn},
    {"sound_ballfast_sound", sound::effect::ballFast},
    {"sound_ballslow_sound", sound::effect::ballSlow},
    {"sound_shootball_sound", sound::effect::shootBall},
    {"sound_shootin", sound::effect::shootIn},
    {"sound_ballclear1", sound::effect::ballClear1},
    {"sound_ballclear2", sound::effect::ballClear2},
    {"sound_partback", sound::effect::partBack},
    {"sound_partbackhit", sound::effect::partBackHit},
    {"sound_gapaward_sound", sound::effect::gapAward},
    {"sound_distancewarn_sound", sound::effect::distanceWarn},
    {"sound_ballblink_sound", sound::effect::ballBlink},
    {"sound_bomb_sound", sound::effect::bomb},
    {"sound_decreasespeed_sound", sound::effect::decreaseSpeed},
    {"sound_fruit_sound", sound::effect::fruit},
    {"sound_shotfruit_sound", sound::effect::shotFruit},
    {"sound_arriave_sound", sound::effect::arriave},
    {"sound_distanceaward_sound", sound::effect::distanceAward},
    {"sound_tevrin_win", sound::winJingle},
    {"sound_tevrin_lose", sound::loseJingle},
};

std::shared_ptr<const rt::PcmSound> make(Entry& e) {
    std::call_once(e.once, [&e] { e.data->fulfil(synth::toSound(e.make())); });
    return e.data->samples();
}

/// The worker that makes the sounds: those asked for first, then (once told to make them all) the rest in
/// order; it waits for more while there is nothing to make, and is stopped and joined when the program ends.
class Worker {
  public:
    /// Makes every sound, those asked for first.
    void makeAll() {
        std::lock_guard lock(mutex_);
        all_ = true;
        startLocked();
        work_.notify_one();
    }

    /// Makes `e` next (after the one being made).
    void want(Entry& e) {
        if (e.data->ready()) return;
        std::lock_guard lock(mutex_);
        wanted_.push_back(&e);
        startLocked();
        work_.notify_one();
    }

  private:
    void startLocked() {
        if (thread_.joinable()) return;
#ifdef __GLIBC__
        // Large buffers (128 kB and up) straight from the system and back to it when freed. Otherwise the
        // allocator raises its threshold as the first big scratch buffers of the music are freed, and the
        // later ones come from a heap that keeps them resident after use.
        mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
        thread_ = std::jthread([this](std::stop_token stop) { run(stop); });
    }

    void run(const std::stop_token& stop) {
        bool trimmed = true;
        while (!stop.stop_requested()) {
            Entry* e = nullptr;
            {
                std::unique_lock lock(mutex_);
                e = next();
                if (!e && trimmed && !work_.wait(lock, stop, [&] { return (e = next()) != nullptr; })) return;
            }
            if (!e) {
#ifdef __GLIBC__
                malloc_trim(0);  // the synthesis scratch of the smaller sounds, left free in the heaps
#endif
                trimmed = true;
                continue;
            }
            make(*e);
            trimmed = false;
        }
    }

    /// Under the lock: the next sound to make, the oldest one asked for, else (when making them all) the
    /// first not made; null when there is none.
    Entry* next() {
        while (!wanted_.empty()) {
            Entry* e = wanted_.front();
            wanted_.erase(wanted_.begin());
            if (!e->data->ready()) return e;
        }
        if (all_)
            for (Entry& e : entries)
                if (!e.data->ready()) return &e;
        return nullptr;
    }

    std::mutex mutex_;
    std::condition_variable_any work_;
    std::vector<Entry*> wanted_;
    bool all_ = false;
    std::jthread thread_;  // last: stopped and joined before the rest goes
};

Worker& worker() {
    static Worker w;
    return w;
}

}  // namespace

const std::vector<std::string>& soundNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const Entry& e : entries) out.emplace_back(e.name);
        return out;
    }();
    return names;
}

void registerSounds() {
    auto& library = rt::AssetLibrary::instance();
    for (Entry& e : entries) {
        library.addSoundData(e.name, [&e]() -> std::shared_ptr<const rt::SoundData> {
            worker().want(e);
            return e.data;
        });
    }
}

void prepareSoundsInBackground() {
    worker().makeAll();
}

std::shared_ptr<const rt::PcmSound> synthesisedSound(const std::string& name) {
    for (Entry& e : entries)
        if (name == e.name) return make(e);
    throw std::out_of_range("no synthesised sound named " + name);
}

}  // namespace assets
