/*
 * Chooses colours and makes balls for the rails and the shooter. Rail balls come from the level's
 * colour list in runs kept separately for each rail; shooter balls come from a second list that
 * starts as a copy and is replaced when a rail colour event arrives. updateColors must follow a
 * change of Config::BallClass, and initEvent and destroy bracket the time the factory listens.
 */
#include "game/model/BallFactory.hpp"

#include <cmath>

#include "game/evt/RailColorBallsEvent.hpp"
#include "game/main/Config.hpp"
#include "runtime/base/Errors.hpp"
#include "runtime/base/Random.hpp"

namespace game {
namespace {

/// floor(r * n) for a draw r in [0, 1), kept below n.
int drawIndex(int n) {
    // With four colours a draw of 0.7 gives floor(2.8) = 2. An empty list gives 0 without using up
    // a random number, so callers must check for it before indexing.
    if (n <= 0) return 0;
    const int i = static_cast<int>(std::floor(rt::random(rt::RandomStream::Gameplay) * n));
    return i < n ? i : n - 1;
}

// Only a single digit from 0 to 6 names a colour; anything else, blanks included, gives an empty
// name that updateColors reports as an error.
std::string colourOfItem(const std::string& item) {
    if (item.size() == 1 && item[0] >= '0' && item[0] <= '6') return BallFactory::Ball_Names[item[0] - '0'];
    return {};
}

}  // namespace

BallFactory::BallFactory(const Token* token) {
    if (token == nullptr) throw rt::Error("单例不可实例化!");
    railColorsListener_ = rt::Listener([this](rt::Event& e) { onRailColors(e); });
}

BallFactory& BallFactory::instance() {
    static const Token token;
    static BallFactory factory(&token);
    static bool built = false;
    // Before any level is read there is no colour list to build; the first level load builds it.
    if (!built && !Config::BallClass.empty()) {
        built = true;
        factory.updateColors();
    }
    return factory;
}

void BallFactory::updateColors() {
    ballNames_.clear();
    std::vector<std::string> items;
    std::string item;
    for (char c : Config::BallClass) {
        if (c == ',') {
            items.push_back(item);
            item.clear();
        } else {
            item += c;
        }
    }
    items.push_back(item);
    // Names are added from the last item to the first, so "0,1,2" starts with the colour of 2.
    for (auto it = items.rbegin(); it != items.rend(); ++it) ballNames_.add(colourOfItem(*it));
    shootBallColors_ = ballNames_;
    const int bad = ballNames_.indexOf(std::string());
    if (bad >= 0) {
        std::string names;
        for (int i = 0; i < ballNames_.length(); ++i) names += (i ? "," : "") + ballNames_[i];
        throw rt::Error("ballName=null,colorIndex=" + std::to_string(bad) + ",Ball_Names=" + names);
    }
}

BallPtr BallFactory::getBall(const std::shared_ptr<rt::DisplayObjectContainer>& container, unsigned railId) {
    RunGenerator& gen = generators_[railId];
    const int n = ballNames_.length();
    // A new run starts when the old one is used up. With MaxSeriesCount 3 the draw is 0 to 3, and
    // both 0 and 1 give one ball, since the counter drops after the check.
    if (gen.counter <= 0) {
        gen.counter = static_cast<int>(
            std::floor(rt::random(rt::RandomStream::Gameplay) * (Config::MaxSeriesCount + 1)));
        const int previous = gen.colorIndex;
        gen.colorIndex = drawIndex(n);
        // One second draw makes a repeated colour rarer without ruling it out: with four colours
        // the chance falls from 1/4 to 1/16.
        if (gen.colorIndex == previous) gen.colorIndex = drawIndex(n);
    }
    --gen.counter;
    if (n == 0) throw rt::Error("ballName=null,colorIndex=0,Ball_Names=");
    return std::make_shared<Ball>(container, ballNames_[gen.colorIndex]);
}

BallPtr BallFactory::getShootBall(const std::shared_ptr<rt::DisplayObjectContainer>& container) {
    const int n = shootBallColors_.length();
    if (n == 0) throw rt::Error("ballName=null,colorIndex=0,Ball_Names=");
    return std::make_shared<Ball>(container, shootBallColors_[drawIndex(n)]);
}

void BallFactory::initEvent() {
    dispatcher_.addEventListener(RailColorBallsEvent::CheckRailColorBalls, railColorsListener_);
}

void BallFactory::destroy() {
    dispatcher_.removeEventListener(RailColorBallsEvent::CheckRailColorBalls, railColorsListener_);
    // Dropping the runs also drops their colour indices, which might lie beyond a shorter list in
    // the next level.
    generators_.clear();
}

void BallFactory::onRailColors(rt::Event& event) {
    auto* colours = dynamic_cast<RailColorBallsEvent*>(&event);
    // An empty list is ignored, so the shooter keeps its previous colours to draw from.
    if (colours && !colours->shootBallColors().empty()) shootBallColors_ = colours->shootBallColors();
}

}  // namespace game
