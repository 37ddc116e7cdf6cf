/*
 * Builds the part of a main class that does not depend on the game, and passes version-label
 * requests on to the root. Build runs in two stages: it first puts the game container into the
 * main container, then calls the virtual hooks, which may therefore already draw into it. The name
 * and version methods look up the current root on each call and cope with there being none.
 */
#include "framework/Template/AbstractMainClass.hpp"

#include "framework/Template/AbstractRootClass.hpp"
#include "runtime/base/Errors.hpp"
#include "runtime/services/FpsMeter.hpp"

namespace framework {

AbstractMainClass::AbstractMainClass() {
    setClassName(QUALIFIED_NAME);
}

AbstractMainClass::~AbstractMainClass() = default;

void AbstractMainClass::build(const std::shared_ptr<rt::DisplayObjectContainer>& mainContainer) {
    // A concrete class must have set its own name in its constructor; otherwise it is refused
    // here, before anything is added to the main container.
    if (className() == QUALIFIED_NAME) throw rt::ArgumentError("can't be constructed");
    childClass_ = className();
    mainContainer_ = mainContainer;
    __GameMc = std::make_shared<rt::Sprite>();
    __GameMc->setName(GAME_CONTAINER_NAME);
    if (mainContainer_) mainContainer_->addChild(__GameMc);
    initGameSetting();
    construct();
}

std::string AbstractMainClass::gameNameUnderline() const {
    const auto* root = AbstractRootClass::instance();
    if (root == nullptr) return {};
    // "vellumbra fizz" becomes "vellumbra_fizz".
    return AbstractRootClass::cutGameName(std::get<std::string>(root->constant("GAME_NAME")));
}

void AbstractMainClass::showVersion(const std::string& text) {
    if (auto* root = AbstractRootClass::instance()) root->showVersion(text);
}

void AbstractMainClass::hideVersion() {
    if (auto* root = AbstractRootClass::instance()) root->hideVersion();
}

void AbstractMainClass::showFPS() {
    if (mainContainer_) mainContainer_->addChild(std::make_shared<rt::FpsMeter>());
}

}  // namespace framework
