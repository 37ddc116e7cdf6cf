#pragma once

#include <memory>
#include <vector>

#include "game/control/ingamelogic/RailManage.hpp"
#include "game/view/level/LevelWorld.hpp"
#include "runtime/display/MovieClip.hpp"
#include "runtime/display/Shape.hpp"

namespace leveltest {

/// A stand-in level screen on the stage ("UI_ingame" holding a ground shape and a grey "tunnel" overlay
/// over x 100 to 200), straight rails along y = 100 whose tunnel stretches cover the same x, and rail
/// managers on it whose chains the test lays out ball by ball.
class RailFixture : public LevelWorld {
  protected:
    void SetUp() override {
        LevelWorld::SetUp();
        game::Config::Ball_Radius = 14;
        game::Config::DownAreaBallNum = 20;
        game::Config::Ball_TotalNum = 100;
        view->setName("UI_LevelInGame");
        ingame->setName("UI_ingame");
        auto ground = std::make_shared<rt::Shape>();
        ground->graphics().beginFill(0x00ff00);
        ground->graphics().drawRect(0, 0, 700, 510);
        ingame->addChild(ground);
        tunnel->setName("tunnel");
        tunnel->graphics().beginFill(0x808080);
        tunnel->graphics().drawRect(100, 60, 100, 80);
        ingame->addChild(tunnel);
        view->addChild(ingame);
        runtime.stage().addChild(view);
    }
    void TearDown() override {
        for (const auto& rail : rails) rail->destroy();
        rails.clear();
        if (view->parent()) view->parent()->removeChild(view.get());
        LevelWorld::TearDown();
    }

    static std::shared_ptr<game::RailMap> straightRail(int length,
                                                       std::vector<game::RailMap::Tunnel> tunnels = {}) {
        game::PathTable table;
        for (int i = 0; i < length; ++i) table.push_back({double(i), 100, 0});
        return std::make_shared<game::RailMap>(std::move(table), std::move(tunnels));
    }

    game::RailManagePtr addRail(int length, std::vector<game::RailMap::Tunnel> tunnels = {}) {
        rails.push_back(
            game::RailManage::create(view, straightRail(length, std::move(tunnels)), unsigned(rails.size())));
        rails.back()->groups()->clear();
        return rails.back();
    }

    /// A group of balls of `colour` standing at `positions` (rear first), at the front of the rail's chain.
    game::GroupPtr layGroup(const game::RailManagePtr& rail, const std::vector<double>& positions,
                            const std::string& colour = "Red") {
        auto group = std::make_shared<game::Group>(positions.front(), rail->railMap(), rail->railId());
        for (std::size_t i = positions.size(); i-- > 0;) {
            auto ball = std::make_shared<game::Ball>(view, colour);
            rail->railMap()->addCar(ball->car);
            group->push(ball);
        }
        for (std::size_t i = 0; i < positions.size(); ++i) group->getBall(int(i))->setPos(positions[i]);
        rail->groups()->push(group);
        return group;
    }

    std::shared_ptr<rt::MovieClip> view = std::make_shared<rt::MovieClip>();
    std::shared_ptr<rt::MovieClip> ingame = std::make_shared<rt::MovieClip>();
    std::shared_ptr<rt::MovieClip> tunnel = std::make_shared<rt::MovieClip>();
    std::vector<game::RailManagePtr> rails;
};

}  // namespace leveltest
