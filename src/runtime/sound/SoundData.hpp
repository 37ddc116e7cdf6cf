#pragma once

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>

namespace rt {

struct PcmSound;

/// A sound's samples, which may still be in the making on another thread: empty until they are handed
/// over once, then those samples for good. Reading whether they are there never blocks (the mixer asks
/// on the audio thread); `wait` blocks until they are.
class SoundData {
  public:
    SoundData() = default;
    /// Samples that are there from the start.
    explicit SoundData(std::shared_ptr<const PcmSound> samples) { fulfil(std::move(samples)); }
    SoundData(const SoundData&) = delete;
    SoundData& operator=(const SoundData&) = delete;

    [[nodiscard]] bool ready() const { return ready_.load(std::memory_order_acquire); }
    /// The samples, or null while they are being made.
    [[nodiscard]] std::shared_ptr<const PcmSound> samples() const { return ready() ? samples_ : nullptr; }
    /// The samples, waiting for them if they are being made.
    std::shared_ptr<const PcmSound> wait() const {
        if (!ready()) {
            std::unique_lock lock(mutex_);
            made_.wait(lock, [this] { return ready(); });
        }
        return samples_;
    }
    /// Hands the samples over; later calls are ignored.
    void fulfil(std::shared_ptr<const PcmSound> samples) {
        {
            std::lock_guard lock(mutex_);
            if (ready()) return;
            samples_ = std::move(samples);
            ready_.store(true, std::memory_order_release);
        }
        made_.notify_all();
    }

  private:
    std::shared_ptr<const PcmSound> samples_;  // written once, before `ready_`
    std::atomic<bool> ready_{false};
    mutable std::mutex mutex_;
    mutable std::condition_variable made_;
};

}  // namespace rt
