#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/toolutil/ArrayList.hpp"
#include "framework/view/AbstractGeneralView.hpp"
#include "game/view/railmap/BezierItem.hpp"
#include "game/view/railmap/EditRailCoreReceiver.hpp"
#include "runtime/display/Sprite.hpp"

namespace game {

/// The rail editor: a screen for laying out one rail as a chain of quadratic curves and printing it to
/// the log in the rail file's form. Three buttons at the bottom add a curve (at the end location of the
/// last one), delete the curve on top, and print every curve. The level screen opens it on the key code
/// `KeyDown_F1`; `KeyDown_F2` on the stage leaves it for a new level screen. Nothing is saved.
class EditRail : public framework::AbstractGeneralView {
  public:
    explicit EditRail(Token token);
    ~EditRail() override;

    static constexpr std::size_t kRuleLength = 102;  ///< the equals signs above and below the printout

    /// The curves in creation order, which is the order of the printout.
    [[nodiscard]] const framework::ArrayList<std::shared_ptr<BezierItem>>& curves() const { return curves_; }
    [[nodiscard]] const std::shared_ptr<rt::Sprite>& addButton() const { return addButton_; }
    [[nodiscard]] const std::shared_ptr<rt::Sprite>& deleteButton() const { return deleteButton_; }
    [[nodiscard]] const std::shared_ptr<rt::Sprite>& saveButton() const { return saveButton_; }

    /// The printout of the curves, line by line, as "save" writes it: the rail's begin, end and control
    /// points between two rules. Empty when there is no curve.
    [[nodiscard]] std::vector<std::string> printout() const;
    /// A coordinate as the rail file writes it: the shortest decimal form, no decimal point when whole.
    [[nodiscard]] static std::string coordinate(double value);

    /// Makes the level screen open this editor on `KeyDown_F1`.
    static void install();

  protected:
    void construct() override;
    void run() override {}
    void nextUIScene(const std::shared_ptr<rt::DisplayObjectContainer>& container) override;
    void destroy() override;

  private:
    [[nodiscard]] std::shared_ptr<rt::Sprite> makeButton(const std::string& label, double x, double y);
    void addCurve();
    void onAddCurve(rt::Event& event);
    void onDeleteCurve(rt::Event& event);
    void onSave(rt::Event& event);
    void onKeyDown(rt::Event& event);
    void onPointerUp(rt::Event& event);

    framework::ArrayList<std::shared_ptr<BezierItem>> curves_;
    std::shared_ptr<rt::DisplayObject> background_;
    std::shared_ptr<rt::Sprite> addButton_;
    std::shared_ptr<rt::Sprite> deleteButton_;
    std::shared_ptr<rt::Sprite> saveButton_;
    std::shared_ptr<EditRailCoreReceiver> receiver_;
    std::weak_ptr<rt::EventDispatcher> stage_;  // where the key-down and release listeners sit
    rt::Listener addClick_;
    rt::Listener deleteClick_;
    rt::Listener saveClick_;
    rt::Listener keyDown_;
    rt::Listener pointerUp_;
};

}  // namespace game
