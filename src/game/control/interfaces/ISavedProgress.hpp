#pragma once

#include <memory>
#include <optional>

namespace game {

/// What the level's services read and write of the saved progress record: the furthest unlocked gate
/// and level, and the best-time table (gates 1 to 8, levels 1 to 3, whole seconds, 10000 for none).
/// The progress store installs the record in use with `install`; while none is installed a level plays
/// without one: nothing is stored and no saved level matches.
class ISavedProgress {
  public:
    virtual ~ISavedProgress() = default;

    [[nodiscard]] virtual unsigned currGateId() const = 0;
    [[nodiscard]] virtual unsigned currLevelId() const = 0;
    /// The cell of that gate and level, or none outside the table.
    [[nodiscard]] virtual std::optional<unsigned> bestTime(int gate, int level) const = 0;
    /// Writes the cell; outside the table nothing happens.
    virtual void setBestTime(int gate, int level, unsigned seconds) = 0;

    static void install(std::shared_ptr<ISavedProgress> record) { current_ = std::move(record); }
    /// The installed record, or null.
    [[nodiscard]] static ISavedProgress* current() { return current_.get(); }

  private:
    static inline std::shared_ptr<ISavedProgress> current_;
};

}  // namespace game
