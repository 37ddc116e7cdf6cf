#pragma once

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "runtime/display/ClipDefinition.hpp"
#include "runtime/display/MovieClip.hpp"
#include "runtime/display/Sprite.hpp"

namespace rt {

class DisplayObject;
class MovieClip;
class Sprite;
class BitmapData;
struct PcmSound;
class SoundData;

/// Classes by qualified name ("Main", "mirvo.quenby.utils.debug.TC"): a factory, the names of the bases
/// the class extends (for the is-a test) and an optional payload of static members the owner defines.
class ClassRegistry {
  public:
    using Factory = std::function<std::shared_ptr<DisplayObject>(const std::any& argument)>;
    struct ClassInfo {
        Factory factory;                 ///< may be empty for a class that is only looked up
        std::vector<std::string> bases;  ///< every ancestor's qualified name
        std::any statics;
    };

    static ClassRegistry& instance();

    void registerClass(const std::string& qualifiedName, ClassInfo info);
    void unregisterClass(const std::string& qualifiedName);
    /// The class of that name, or null.
    [[nodiscard]] const ClassInfo* find(const std::string& qualifiedName) const;
    /// Raises rt::Error ("Variable <name> is not defined.") for an unknown name.
    [[nodiscard]] const ClassInfo& get(const std::string& qualifiedName) const;
    /// Whether `qualifiedName` is `base` or extends it.
    [[nodiscard]] bool isA(const std::string& qualifiedName, const std::string& base) const;

  private:
    std::map<std::string, ClassInfo> classes_;
};

/// The asset library: clips, sprites, sounds and bitmaps by linkage name. Every create gives a fresh
/// instance. An unknown name, or a name of another kind, raises ArgumentError.
class AssetLibrary {
  public:
    enum class Kind { Clip, Sprite, Sound, Bitmap };

    static AssetLibrary& instance();

    void addClip(const std::string& linkage, ClipDefinition definition);
    /// A clip whose definition `make` builds when it is first asked for, kept while an instance or a
    /// holder of the definition is alive and built again on a later use (large art drawn in code, such as
    /// a level's background, that costs nothing at start-up and holds no memory once off the screen).
    void addDeferredClip(const std::string& linkage, std::function<ClipDefinition()> make);
    /// A sprite asset: a one-frame clip definition whose instances are plain sprites.
    void addSprite(const std::string& linkage, ClipDefinition definition);
    void addSound(const std::string& linkage, std::shared_ptr<const PcmSound> sound);
    /// A sound made on first use by `make` and kept from then on.
    void addSound(const std::string& linkage, std::function<std::shared_ptr<const PcmSound>()> make);
    /// A sound made elsewhere (synthesised in code on a worker): `source`, asked on first use, gives the
    /// samples to come at once and sees to their making; they are kept from then on.
    void addSoundData(const std::string& linkage, std::function<std::shared_ptr<const SoundData>()> source);
    void addBitmap(const std::string& linkage, std::function<std::shared_ptr<BitmapData>()> make);

    [[nodiscard]] bool has(const std::string& linkage) const;
    /// Raises ArgumentError for an unknown name.
    [[nodiscard]] Kind kindOf(const std::string& linkage) const;
    [[nodiscard]] std::vector<std::string> names() const;

    [[nodiscard]] std::shared_ptr<MovieClip> createClip(const std::string& linkage) const;
    [[nodiscard]] std::shared_ptr<Sprite> createSprite(const std::string& linkage) const;
    /// The sound's samples, waiting for them if they are being made.
    [[nodiscard]] std::shared_ptr<const PcmSound> sound(const std::string& linkage) const;
    /// The sound's samples or the promise of them, without waiting.
    [[nodiscard]] std::shared_ptr<const SoundData> soundData(const std::string& linkage) const;
    [[nodiscard]] std::shared_ptr<BitmapData> createBitmapData(const std::string& linkage) const;
    [[nodiscard]] ClipDefinitionPtr clipDefinition(const std::string& linkage) const;
    /// The definition an instance of a code class shows (see `instantiate`): a clip takes a clip or a
    /// sprite asset; a sprite takes a sprite asset or a clip of one frame. Other kinds raise ArgumentError.
    [[nodiscard]] ClipDefinitionPtr artFor(const std::string& linkage, bool asClip) const;

    /// Removes everything (tests).
    void clear();

  private:
    struct Entry {
        Kind kind;
        mutable ClipDefinitionPtr clip;                  // built on first use when `makeClip` is set
        mutable std::shared_ptr<const SoundData> sound;  // asked for on first use when `makeSound` is set
        std::function<std::shared_ptr<BitmapData>()> bitmap;
        std::function<std::shared_ptr<const SoundData>()> makeSound;
        std::function<ClipDefinition()> makeClip;
        mutable std::weak_ptr<const ClipDefinition> madeClip;  // the last one `makeClip` built
    };
    const Entry& entry(const std::string& linkage) const;
    static ClipDefinitionPtr clipOf(const std::string& linkage, const Entry& e);
    std::map<std::string, Entry> entries_;
};

/// Builds an object of the code class `T` (a Sprite or MovieClip subclass, such as a ball or a button of
/// the game) on the library asset `linkage`: its frames, art and timeline children are in place before
/// T's own constructor body runs, as they are for an instance of the asset itself. `args` go to T's
/// constructor. Raises ArgumentError for an unknown name or an asset T cannot show.
template <typename T, typename... Args>
[[nodiscard]] std::shared_ptr<T> instantiate(const std::string& linkage, Args&&... args) {
    static_assert(std::is_base_of_v<Sprite, T>, "library art goes on a Sprite or a MovieClip");
    constexpr bool asClip = std::is_base_of_v<MovieClip, T>;
    ClipDefinitionPtr definition = AssetLibrary::instance().artFor(linkage, asClip);
    struct Clear {
        ~Clear() { detail::clearPendingArt(); }  // also when T's constructor raises
    } clear;
    detail::setPendingArt({std::move(definition), asClip});
    return std::make_shared<T>(std::forward<Args>(args)...);
}

}  // namespace rt
