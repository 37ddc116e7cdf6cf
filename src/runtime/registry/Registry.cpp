/*
 * Keeps two process-wide tables, classes by qualified name and assets by linkage name, and turns
 * an asset name into a display object, samples, pixels or a definition. Adding an asset fills one
 * Entry and stores any maker unrun. A later request finds the entry, checks its kind and only then
 * runs the maker if nothing is cached, so const lookups may still write the entry's mutable
 * fields. Clips and sprites share one path to their definition; a sprite then receives it through
 * pending state set just before its construction.
 */
#include "runtime/registry/Registry.hpp"

#include <algorithm>

#include "runtime/base/Errors.hpp"
#include "runtime/display/MovieClip.hpp"
#include "runtime/display/Sprite.hpp"
#include "runtime/sound/SoundData.hpp"

namespace rt {
namespace {

const char* kindName(AssetLibrary::Kind kind) {
    switch (kind) {
        case AssetLibrary::Kind::Clip:
            return "a clip";
        case AssetLibrary::Kind::Sprite:
            return "a sprite";
        case AssetLibrary::Kind::Sound:
            return "a sound";
        case AssetLibrary::Kind::Bitmap:
            return "a bitmap";
    }
    return "an asset";
}

// A library symbol's class is its linkage name unless the definition names another.
ClipDefinitionPtr named(const std::string& linkage, ClipDefinition definition) {
    // The two base class names count as unnamed: linkage "Ball" with class name "MovieClip"
    // reports "Ball", while a class name "Hero" is kept.
    if (definition.className.empty() || definition.className == "MovieClip" ||
        definition.className == "Sprite")
        definition.className = linkage;
    // A definition without frames gets one blank frame, so the frame count of a stored definition
    // is at least 1.
    if (definition.frames.empty()) definition.frames.emplace_back();
    return std::make_shared<const ClipDefinition>(std::move(definition));
}

}  // namespace

ClassRegistry& ClassRegistry::instance() {
    // Built on the first call, so static initialisers in other source files can register classes
    // whatever order they run in.
    static ClassRegistry registry;
    return registry;
}

void ClassRegistry::registerClass(const std::string& qualifiedName, ClassInfo info) {
    // A name registered twice keeps the last info.
    classes_[qualifiedName] = std::move(info);
}

void ClassRegistry::unregisterClass(const std::string& qualifiedName) {
    classes_.erase(qualifiedName);
}

const ClassRegistry::ClassInfo* ClassRegistry::find(const std::string& qualifiedName) const {
    auto it = classes_.find(qualifiedName);
    // Points into the map: registering other names leaves it valid, unregistering this one does
    // not.
    return it == classes_.end() ? nullptr : &it->second;
}

const ClassRegistry::ClassInfo& ClassRegistry::get(const std::string& qualifiedName) const {
    if (const ClassInfo* info = find(qualifiedName)) return *info;
    throw Error("Variable " + qualifiedName + " is not defined.");
}

bool ClassRegistry::isA(const std::string& qualifiedName, const std::string& base) const {
    const ClassInfo* info = find(qualifiedName);
    // An unregistered name is not even itself: the answer is false when both arguments are the
    // same unknown name.
    if (!info) return false;
    // The search is flat and does not follow the bases' own entries, so a grandparent counts only
    // if `bases` lists it.
    return qualifiedName == base ||
           std::find(info->bases.begin(), info->bases.end(), base) != info->bases.end();
}

AssetLibrary& AssetLibrary::instance() {
    static AssetLibrary library;
    return library;
}

void AssetLibrary::addClip(const std::string& linkage, ClipDefinition definition) {
    // The initialiser is positional and must follow Entry's field order: kind, clip, sound,
    // bitmap, makeSound, makeClip, madeClip. Assigning the whole entry also drops whatever an
    // earlier asset of this name had cached, even one of another kind.
    entries_[linkage] =
        Entry{Kind::Clip, named(linkage, std::move(definition)), nullptr, nullptr, nullptr, nullptr, {}};
}

void AssetLibrary::addDeferredClip(const std::string& linkage, std::function<ClipDefinition()> make) {
    entries_[linkage] = Entry{Kind::Clip, nullptr, nullptr, nullptr, nullptr, std::move(make), {}};
}

void AssetLibrary::addSprite(const std::string& linkage, ClipDefinition definition) {
    entries_[linkage] =
        Entry{Kind::Sprite, named(linkage, std::move(definition)), nullptr, nullptr, nullptr, nullptr, {}};
}

void AssetLibrary::addSound(const std::string& linkage, std::shared_ptr<const PcmSound> sound) {
    entries_[linkage] =
        Entry{Kind::Sound, nullptr, std::make_shared<const SoundData>(std::move(sound)), nullptr, nullptr,
              nullptr,     {}};
}

void AssetLibrary::addSound(const std::string& linkage,
                            std::function<std::shared_ptr<const PcmSound>()> make) {
    // `make` runs inside the first request for the sound, on the caller's thread, and its result
    // is wrapped as finished samples.
    addSoundData(linkage, [make = std::move(make)] { return std::make_shared<const SoundData>(make()); });
}

void AssetLibrary::addSoundData(const std::string& linkage,
                                std::function<std::shared_ptr<const SoundData>()> source) {
    entries_[linkage] = Entry{Kind::Sound, nullptr, nullptr, nullptr, std::move(source), nullptr, {}};
}

void AssetLibrary::addBitmap(const std::string& linkage, std::function<std::shared_ptr<BitmapData>()> make) {
    entries_[linkage] = Entry{Kind::Bitmap, nullptr, nullptr, std::move(make), nullptr, nullptr, {}};
}

bool AssetLibrary::has(const std::string& linkage) const {
    return entries_.count(linkage) != 0;
}

AssetLibrary::Kind AssetLibrary::kindOf(const std::string& linkage) const {
    return entry(linkage).kind;
}

std::vector<std::string> AssetLibrary::names() const {
    std::vector<std::string> out;
    // Names come out sorted, since the map is ordered by key.
    for (const auto& [name, e] : entries_) out.push_back(name);
    return out;
}

const AssetLibrary::Entry& AssetLibrary::entry(const std::string& linkage) const {
    auto it = entries_.find(linkage);
    if (it == entries_.end())
        throw ArgumentError("There is no asset named \"" + linkage + "\" in the library.");
    return it->second;
}

ClipDefinitionPtr AssetLibrary::clipOf(const std::string& linkage, const Entry& e) {
    if (e.clip || !e.makeClip) return e.clip;
    // A made definition is held only weakly here and never copied to `e.clip`, which would keep it
    // for good. Two requests share one definition while the first is still held; once the last
    // holder lets go, the next request runs `makeClip` again.
    ClipDefinitionPtr clip = e.madeClip.lock();
    if (!clip) {
        clip = named(linkage, e.makeClip());
        e.madeClip = clip;
    }
    return clip;
}

namespace {
[[noreturn]] void wrongKind(const std::string& linkage, AssetLibrary::Kind is, AssetLibrary::Kind wanted) {
    throw ArgumentError("The asset \"" + linkage + "\" is " + kindName(is) + ", not " + kindName(wanted) +
                        ".");
}
}  // namespace

std::shared_ptr<MovieClip> AssetLibrary::createClip(const std::string& linkage) const {
    const Entry& e = entry(linkage);
    if (e.kind != Kind::Clip) wrongKind(linkage, e.kind, Kind::Clip);
    return std::make_shared<MovieClip>(clipOf(linkage, e));
}

std::shared_ptr<Sprite> AssetLibrary::createSprite(const std::string& linkage) const {
    const Entry& e = entry(linkage);
    if (e.kind != Kind::Sprite) wrongKind(linkage, e.kind, Kind::Sprite);
    // Declared before the art is set, so the pending state is cleared on every way out, including
    // an exception, and cannot reach a sprite built later.
    struct Clear {
        ~Clear() { detail::clearPendingArt(); }
    } clear;
    detail::setPendingArt({clipOf(linkage, e), false});
    return std::make_shared<Sprite>();
}

ClipDefinitionPtr AssetLibrary::artFor(const std::string& linkage, bool asClip) const {
    const Entry& e = entry(linkage);
    // `asClip` only picks the wording of this error; both kinds pass here.
    if (e.kind != Kind::Clip && e.kind != Kind::Sprite)
        wrongKind(linkage, e.kind, asClip ? Kind::Clip : Kind::Sprite);
    ClipDefinitionPtr clip = clipOf(linkage, e);
    // Counting frames needs the definition, so a deferred clip is built even when it is then
    // refused. With 41 frames, a sprite request raises and a clip request succeeds.
    if (!asClip && clip->frames.size() > 1)
        throw ArgumentError("The asset \"" + linkage + "\" is a clip of " +
                            std::to_string(clip->frames.size()) + " frames; a sprite shows one.");
    return clip;
}

std::shared_ptr<const PcmSound> AssetLibrary::sound(const std::string& linkage) const {
    const auto data = soundData(linkage);
    return data ? data->wait() : nullptr;
}

std::shared_ptr<const SoundData> AssetLibrary::soundData(const std::string& linkage) const {
    const Entry& e = entry(linkage);
    if (e.kind != Kind::Sound) wrongKind(linkage, e.kind, Kind::Sound);
    // A null result is not remembered as an answer: the next request asks the source again.
    if (!e.sound && e.makeSound) e.sound = e.makeSound();
    return e.sound;
}

std::shared_ptr<BitmapData> AssetLibrary::createBitmapData(const std::string& linkage) const {
    const Entry& e = entry(linkage);
    if (e.kind != Kind::Bitmap) wrongKind(linkage, e.kind, Kind::Bitmap);
    // Nothing is cached, so the maker runs on every call.
    return e.bitmap ? e.bitmap() : nullptr;
}

ClipDefinitionPtr AssetLibrary::clipDefinition(const std::string& linkage) const {
    const Entry& e = entry(linkage);
    if (e.kind != Kind::Clip && e.kind != Kind::Sprite) wrongKind(linkage, e.kind, Kind::Clip);
    return clipOf(linkage, e);
}

void AssetLibrary::clear() {
    // Definitions and sounds still shared by others outlive their entries.
    entries_.clear();
}

}  // namespace rt
