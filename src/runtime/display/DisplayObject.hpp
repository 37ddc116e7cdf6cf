#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/display/Geometry.hpp"
#include "runtime/events/EventDispatcher.hpp"

namespace rt {

class DisplayObjectContainer;
class Stage;

/// A node of the display tree. Held by `std::shared_ptr`; its parent owns it.
class DisplayObject : public EventDispatcher, public std::enable_shared_from_this<DisplayObject> {
  public:
    DisplayObject();
    ~DisplayObject() override;

    /// The class name used by class-based searches and the inspector ("Sprite", "MovieClip", or the
    /// asset's own class name such as "BezierBall").
    [[nodiscard]] const std::string& className() const { return className_; }
    void setClassName(std::string name) { className_ = std::move(name); }

    [[nodiscard]] const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    [[nodiscard]] DisplayObjectContainer* parent() const { return parent_; }
    /// The stage when this object is on the display list, else null.
    [[nodiscard]] Stage* stage() const;
    /// The topmost ancestor below the stage (the object itself when it has no parent).
    [[nodiscard]] DisplayObject* root() const;

    [[nodiscard]] double x() const { return x_; }
    [[nodiscard]] double y() const { return y_; }
    [[nodiscard]] double scaleX() const { return scaleX_; }
    [[nodiscard]] double scaleY() const { return scaleY_; }
    [[nodiscard]] double rotation() const { return rotation_; }  ///< degrees, in (-180, 180]
    [[nodiscard]] double alpha() const { return alpha_; }
    [[nodiscard]] bool visible() const { return visible_; }
    void setX(double v) { x_ = v; }
    void setY(double v) { y_ = v; }
    void setScaleX(double v) { scaleX_ = v; }
    void setScaleY(double v) { scaleY_ = v; }
    void setRotation(double degrees);  ///< normalised to (-180, 180]
    void setAlpha(double v) { alpha_ = v; }
    void setVisible(bool v) { visible_ = v; }

    /// Width and height of the bounds in the parent's space; setting them scales the object.
    [[nodiscard]] double width() const;
    [[nodiscard]] double height() const;
    virtual void setWidth(double v);
    virtual void setHeight(double v);

    [[nodiscard]] bool mouseEnabled() const { return mouseEnabled_; }
    void setMouseEnabled(bool v) { mouseEnabled_ = v; }

    /// The object's own transform (scale, rotation, translation) and the one to the stage.
    [[nodiscard]] Matrix localMatrix() const;
    [[nodiscard]] Matrix concatenatedMatrix() const;

    /// Bounds of this object and its descendants in the space of `targetSpace` (own space when null).
    [[nodiscard]] Rectangle getBounds(const DisplayObject* targetSpace) const;
    /// Whether the stage point hits this object's bounds, or its drawn shape with `shapeFlag`.
    [[nodiscard]] bool hitTestPoint(double stageX, double stageY, bool shapeFlag = false) const;
    [[nodiscard]] bool hitTestObject(const DisplayObject& other) const;
    [[nodiscard]] Point localToGlobal(Point p) const;
    [[nodiscard]] Point globalToLocal(Point p) const;
    /// The pointer's last position in this object's space.
    [[nodiscard]] double mouseX() const;
    [[nodiscard]] double mouseY() const;

    /// A mask serves one object at a time: setting it on another object takes it from the first.
    void setMask(const std::shared_ptr<DisplayObject>& mask);
    [[nodiscard]] std::shared_ptr<DisplayObject> mask() const { return mask_; }
    [[nodiscard]] DisplayObject* maskedObject() const { return maskOf_; }

    /// A clip rectangle in the object's own space: nothing is drawn outside it.
    void setScrollRect(std::optional<Rectangle> r) { scrollRect_ = r; }
    [[nodiscard]] const std::optional<Rectangle>& scrollRect() const { return scrollRect_; }

    [[nodiscard]] const ColorTransform& colorTransform() const { return colorTransform_; }
    void setColorTransform(const ColorTransform& ct) { colorTransform_ = ct; }
    [[nodiscard]] const std::vector<GlowFilter>& filters() const { return filters_; }
    void setFilters(std::vector<GlowFilter> f) { filters_ = std::move(f); }

    /// Whether the object is a DisplayObjectContainer (has children).
    [[nodiscard]] virtual bool isContainer() const { return false; }
    /// Whether the object can be the target of pointer events (containers and text fields); a pointer
    /// over any other object goes to its nearest interactive ancestor.
    [[nodiscard]] virtual bool isInteractive() const { return isContainer(); }

    /// Changes whenever the object's own content (its drawing, text or pixels; not its children) changes:
    /// the renderer knows by it when a kept raster is stale.
    [[nodiscard]] virtual std::uint64_t contentVersion() const { return 0; }
    /// Bounds of the own content only, in local space; empty when nothing is drawn.
    [[nodiscard]] virtual Rectangle contentBounds() const { return {}; }
    /// Whether a local point falls on the own content's drawn shape (by default its bounds).
    [[nodiscard]] virtual bool hitTestContent(double localX, double localY) const;
    /// A number no other object of this process has had: tells an object from a later one at the same
    /// address (the renderer keeps what it drew last per object).
    [[nodiscard]] std::uint64_t serial() const { return serial_; }

  protected:
    EventDispatcher* propagationParent() const override;
    void listenersChanged(const std::string& type) override;
    std::shared_ptr<const void> lifeline() const override { return weak_from_this().lock(); }

  private:
    friend class DisplayObjectContainer;
    std::string className_ = "DisplayObject";
    std::string name_;
    DisplayObjectContainer* parent_ = nullptr;  // owner; cleared when detached
    double x_ = 0, y_ = 0, scaleX_ = 1, scaleY_ = 1, rotation_ = 0, alpha_ = 1;
    bool visible_ = true;
    bool mouseEnabled_ = true;
    // Bounds of the subtree under `toTarget`, and the shape test of a point in local space.
    [[nodiscard]] Rectangle boundsUnder(const Matrix& toTarget, bool clipped = true) const;
    [[nodiscard]] bool hitsShape(Point local) const;

    std::shared_ptr<DisplayObject> mask_;  // kept alive while it masks this object
    DisplayObject* maskOf_ = nullptr;      // the object this one masks
    bool detaching_ = false;               // its parent is sending the removal notices
    std::uint64_t placements_ = 0;         // counts every time the object is put into a parent
    std::optional<Rectangle> scrollRect_;
    ColorTransform colorTransform_;
    std::vector<GlowFilter> filters_;
    std::uint64_t serial_;
};

using DisplayObjectPtr = std::shared_ptr<DisplayObject>;

}  // namespace rt
