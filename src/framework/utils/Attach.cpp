/*
 * Turns a linkage name into an instance in two steps: ask the library for the asset's kind, then
 * call the matching factory or raise an error. The state kept here is the bitmap cache, which
 * getBitmapData fills on request and clearBitmapDataCache empties.
 */
#include "framework/utils/Attach.hpp"

#include "runtime/base/Errors.hpp"
#include "runtime/display/Bitmap.hpp"
#include "runtime/display/MovieClip.hpp"
#include "runtime/registry/Registry.hpp"

namespace framework {

namespace {

using Kind = rt::AssetLibrary::Kind;

// Being noreturn lets makeContainer end in its default branch without returning a value.
[[noreturn]] void wrongKind(const std::string& name, const char* wanted) {
    throw rt::ArgumentError("The asset \"" + name + "\" is not a " + wanted + ".");
}

// A clip asset serves wherever a container is asked for: a clip is a container.
std::shared_ptr<rt::Sprite> makeContainer(const std::string& name, const char* wanted) {
    auto& library = rt::AssetLibrary::instance();
    switch (library.kindOf(name)) {
        case Kind::Clip:
            return library.createClip(name);
        case Kind::Sprite:
            return library.createSprite(name);
        default:
            wrongKind(name, wanted);
    }
}

}  // namespace

std::shared_ptr<rt::MovieClip> Attach::getClip(const std::string& name) {
    auto& library = rt::AssetLibrary::instance();
    if (library.kindOf(name) != Kind::Clip) wrongKind(name, "clip");
    return library.createClip(name);
}

std::shared_ptr<rt::Sprite> Attach::getSprite(const std::string& name) {
    return makeContainer(name, "sprite");
}

std::shared_ptr<rt::DisplayObject> Attach::getDisplayObject(const std::string& name) {
    return makeContainer(name, "display object");
}

std::shared_ptr<const rt::PcmSound> Attach::getSound(const std::string& name) {
    auto& library = rt::AssetLibrary::instance();
    if (library.kindOf(name) != Kind::Sound) wrongKind(name, "sound");
    return library.sound(name);
}

std::shared_ptr<rt::BitmapData> Attach::getBitmapData(const std::string& name, bool cached) {
    auto& library = rt::AssetLibrary::instance();
    // The kind is checked before the cache is consulted, so cached names pass through it too.
    if (library.kindOf(name) != Kind::Bitmap) wrongKind(name, "bitmap");
    if (cached) {
        if (!cache_) cache_.emplace();
        for (const auto& [cachedName, data] : *cache_) {
            // Cached callers share one object, so a change to its pixels shows for all of them.
            if (cachedName == name) return data;
        }
    }
    auto data = library.createBitmapData(name);
    // The cache surely exists by now, as the cached path above created it.
    if (cached) cache_->emplace_back(name, data);
    return data;
}

void Attach::clearBitmapDataCache() {
    // Data still held by callers lives on; the next cached request for that name makes a new
    // object.
    if (cache_) cache_->clear();
}

}  // namespace framework
