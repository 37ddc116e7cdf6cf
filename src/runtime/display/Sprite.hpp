#pragma once

#include <optional>

#include "runtime/display/ClipDefinition.hpp"
#include "runtime/display/DisplayObjectContainer.hpp"
#include "runtime/display/Graphics.hpp"

namespace rt {

/// A container with a drawing of its own (drawn under its children) and pointer behaviour.
class Sprite : public DisplayObjectContainer {
  public:
    Sprite();

    [[nodiscard]] Graphics& graphics() { return graphics_; }
    [[nodiscard]] const Graphics& graphics() const { return graphics_; }

    [[nodiscard]] bool buttonMode() const { return buttonMode_; }
    void setButtonMode(bool v) { buttonMode_ = v; }
    [[nodiscard]] bool useHandCursor() const { return useHandCursor_; }
    void setUseHandCursor(bool v) { useHandCursor_ = v; }
    [[nodiscard]] bool doubleClickEnabled() const { return doubleClickEnabled_; }
    void setDoubleClickEnabled(bool v) { doubleClickEnabled_ = v; }

    /// Follows the pointer until `stopDrag`, optionally kept inside `bounds` (parent space).
    void startDrag(bool lockCenter = false, std::optional<Rectangle> bounds = std::nullopt);
    void stopDrag();

    /// Own content: the art an asset gave this object (see `art`) and then `graphics`.
    [[nodiscard]] std::uint64_t contentVersion() const override;
    [[nodiscard]] Rectangle contentBounds() const override;
    [[nodiscard]] bool hitTestContent(double x, double y) const override;

    /// Drawing that came from the asset library, kept apart from `graphics` so that clearing
    /// `graphics` never erases art. A clip swaps it per frame.
    [[nodiscard]] const Graphics* art() const { return art_; }
    /// What keeps the art alive (null when the caller vouches for it); the renderer shares one raster of
    /// a piece of art among every object showing it while this lives.
    [[nodiscard]] const std::shared_ptr<const void>& artOwner() const { return artOwner_; }
    void setArt(const Graphics* art);
    /// The same, keeping `owner` (the definition holding the art) alive while the art is shown.
    void setArt(const Graphics* art, std::shared_ptr<const void> owner);

  private:
    // Shows frame 1 of a library definition: its art and its placed instances.
    void adoptLibraryArt(const ClipDefinitionPtr& definition);

    Graphics graphics_;
    const Graphics* art_ = nullptr;  // owned by the asset definition
    std::shared_ptr<const void> artOwner_;
    std::uint64_t artSwaps_ = 0;
    bool buttonMode_ = false;
    bool useHandCursor_ = true;
    bool doubleClickEnabled_ = false;
};

}  // namespace rt
