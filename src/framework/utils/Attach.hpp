#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/utils/QuenbyUtilsInternal.hpp"

namespace rt {
class BitmapData;
class DisplayObject;
class MovieClip;
class Sprite;
struct PcmSound;
}  // namespace rt

namespace framework {

/// Makes new instances of the asset library's assets by linkage name. Every instance is fresh, at its
/// first frame and on no container. A name the library does not hold, or an asset of another kind than
/// asked for, is a programming error and raises rt::ArgumentError.
class Attach final {
  public:
    Attach() = delete;

    [[nodiscard]] static std::shared_ptr<rt::MovieClip> getClip(const std::string& name);
    /// A clip asset serves as well: a clip is a container.
    [[nodiscard]] static std::shared_ptr<rt::Sprite> getSprite(const std::string& name);
    [[nodiscard]] static std::shared_ptr<rt::DisplayObject> getDisplayObject(const std::string& name);
    [[nodiscard]] static std::shared_ptr<const rt::PcmSound> getSound(const std::string& name);
    /// New bitmap data of the named bitmap asset; with `cached`, the data made by the first cached request
    /// for that name. An uncached request always makes new data.
    [[nodiscard]] static std::shared_ptr<rt::BitmapData> getBitmapData(const std::string& name,
                                                                       bool cached = false);
    /// Lets go of every cached bitmap data and empties the cache.
    static void clearBitmapDataCache();

  private:
    static constexpr std::string_view VERSION = quenby_utils_internal::VERSION;
    static inline std::optional<std::vector<std::pair<std::string, std::shared_ptr<rt::BitmapData>>>> cache_;
};

}  // namespace framework
