/*
 * Runs a game's start-up from the root clip. Boot installs the key hook, prepares the stage,
 * checks the constants registered for the concrete class and creates the main container, then
 * leaves a listener that builds the main class on the next frame event. The constants pointer set
 * by the check feeds the later steps, so the check must come before the container is clipped or
 * the main class is looked up. A failed check throws and leaves the steps already taken in place.
 * The version label and the name splitting serve the other start-up classes as well.
 */
#include "framework/Template/AbstractRootClass.hpp"

#include <algorithm>
#include <any>
#include <cctype>

#include "framework/Template/AbstractMainClass.hpp"
#include "framework/Template/FPVersionCheck.hpp"
#include "framework/Template/TextLoader.hpp"
#include "framework/Trace.hpp"
#include "runtime/base/Errors.hpp"
#include "runtime/base/Log.hpp"
#include "runtime/display/Stage.hpp"
#include "runtime/registry/Registry.hpp"
#include "runtime/services/System.hpp"
#include "runtime/time/Runtime.hpp"

namespace framework {

namespace {
// Set during initRootSetting rather than in the constructor, and cleared when that same root is
// destroyed.
AbstractRootClass* rootInstance = nullptr;

// Three empty frames, made once and shared by the roots. The definition is const, so no root can
// alter it for another.
rt::ClipDefinitionPtr threeFrames() {
    static const rt::ClipDefinitionPtr definition = [] {
        rt::ClipDefinition d;
        d.className = AbstractRootClass::QUALIFIED_NAME;
        d.frames.resize(3);
        return std::make_shared<const rt::ClipDefinition>(std::move(d));
    }();
    return definition;
}

/// The required constants in the order they are tested, with the type each must have.
struct Required {
    const char* name;
    const char* type;
    bool (*is)(const BuildConstant&);
};
// Tests for the exact variant alternative with no conversion, so an int does not pass where a bool
// is required.
template <typename T>
bool holds(const BuildConstant& c) {
    return std::holds_alternative<T>(c);
}
constexpr Required kRequired[] = {
    {"GAME_FRAMERATE", "Int", holds<int>},
    {"GAME_NAME", "String", holds<std::string>},
    {"STAGE_WIGHT", "Int", holds<int>},
    {"STAGE_HEIGHT", "Int", holds<int>},
    {"PORTAL_TYPE", "String", holds<std::string>},
    {"LOADING_CLASS_NAME", "String", holds<std::string>},
    {"GAME_CLASS_NAME", "String", holds<std::string>},
    {"VERSION_NUM", "String", holds<std::string>},
    {"__debug__", "Boolean", holds<bool>},
};
}  // namespace

AbstractRootClass::AbstractRootClass() : rt::MovieClip(threeFrames()) {}

AbstractRootClass::~AbstractRootClass() {
    if (rootInstance == this) rootInstance = nullptr;
}

AbstractRootClass* AbstractRootClass::instance() {
    return rootInstance;
}

void AbstractRootClass::boot() {
    requestBanner();

    // The hook holds a weak pointer, so it neither keeps the root alive nor touches it after
    // destruction. The root must already be owned by a shared_ptr here; otherwise the lock fails
    // and keys are ignored.
    std::weak_ptr<rt::DisplayObject> self = weak_from_this();
    rt::Runtime::current().setApplicationKeyHook([self](rt::KeyboardEvent& e) {
        if (auto root = self.lock()) static_cast<AbstractRootClass&>(*root).exitgame(e);
    });
    rt::Stage* stage = this->stage();
    // The banner request and the key hook have already been made when this throws.
    if (stage == nullptr) throw rt::Error("the root must be on the stage before it starts");
    stage->setQuality("LOW");
    stage->setScaleMode("exactFit");

    rt::logRaw("1");
    initRootSetting();
    rt::logRaw("2");

    rt::logRaw("222");
    initSettingBeforeLoading();
    rt::logRaw("333");

    // The main class is built on the first frame shown, after start-up has returned; the listener goes
    // away the first time it runs, so nothing can build it again.
    frame3_ = rt::Listener([this](rt::Event& e) { onFirstFrame(e); });
    // The listener is kept in a member because onFirstFrame needs the same one to remove it.
    addEventListener(rt::Event::ENTER_FRAME, frame3_);
    gotoAndStop(3);
}

// The order matters: the class name is checked before it is used to find the constants, and the
// constants are checked before debugBuild and the stage size are read. The instance pointer is set
// ahead of these checks, so after a failure instance() still returns this root until it is
// destroyed.
void AbstractRootClass::initRootSetting() {
    stop();
    rootInstance = this;
    if (className() == QUALIFIED_NAME) throw rt::ArgumentError("can't be constructed");
    _childClass = className();
    checkBuildConstants();

    mainContainer_ = std::make_shared<rt::Sprite>();
    mainContainer_->setName(MAIN_CONTAINER_NAME);
    addChild(mainContainer_);
    // Release builds cut the picture off at the stage size, 700 by 510 for this game's root. Debug
    // builds skip this, so content placed outside the stage is not clipped by the container.
    if (!debugBuild()) {
        const double w = std::get<int>(constant("STAGE_WIGHT"));
        const double h = std::get<int>(constant("STAGE_HEIGHT"));
        mainContainer_->setScrollRect(rt::Rectangle{0, 0, w, h});
    }
    FPVersionCheck::checkVersion();
    HideConsole = std::vector<std::string>{"|MLC|"};
}

void AbstractRootClass::checkBuildConstants() {
    const auto* info = rt::ClassRegistry::instance().find(_childClass);
    // The pointer form of any_cast gives null for a wrong type instead of throwing. The result
    // points into the registry's own entry, not at a copy, so that entry must stay in place while
    // the root uses it.
    constants_ = info ? std::any_cast<BuildConstants>(&info->statics) : nullptr;
    for (const Required& r : kRequired) {
        const auto it = constants_ ? constants_->find(r.name) : BuildConstants::const_iterator{};
        // The null test comes first so that the placeholder iterator is never compared or read.
        // With no table at all, the first entry is reported: "Class Root need static const Int
        // 'GAME_FRAMERATE'".
        if (!constants_ || it == constants_->end() || !r.is(it->second))
            throw rt::ArgumentError(std::string("Class Root need static const ") + r.type + " '" + r.name +
                                    "'");
    }
}

// Throws when the table is unset or the name is absent, so callers that may run before the check
// must test constants_ themselves, as initLoadSetting does.
const BuildConstant& AbstractRootClass::constant(std::string_view name) const {
    if (constants_ != nullptr)
        if (auto it = constants_->find(name); it != constants_->end()) return it->second;
    throw rt::ArgumentError("Class Root need static const '" + std::string(name) + "'");
}

// Does not throw: a missing table, a missing entry or an entry of another type counts as a release
// build.
bool AbstractRootClass::debugBuild() const {
    if (constants_ == nullptr) return false;
    const auto it = constants_->find("__debug__");
    return it != constants_->end() && std::holds_alternative<bool>(it->second) && std::get<bool>(it->second);
}

void AbstractRootClass::onFirstFrame(rt::Event&) {
    removeEventListener(rt::Event::ENTER_FRAME, frame3_);
    if (frame3Done_) return;
    // Set before the build, so a build that throws is not tried again on a later frame.
    frame3Done_ = true;
    script2();
    stop();
    buildMainClass();
}

void AbstractRootClass::buildMainClass() {
    const std::string name = std::get<std::string>(constant("GAME_CLASS_NAME"));
    auto& classes = rt::ClassRegistry::instance();
    const auto* info = classes.find(name);
    // An unknown name and an entry without a factory are treated alike, because neither can
    // produce an object.
    if (info == nullptr || !info->factory) throw rt::ArgumentError("can`t found the Main Class " + name);
    // The kind is tested on the built object, so a class of another kind has already run its
    // constructor when start-up ends here.
    // The registry entry only declares its bases; what counts is what the factory built.
    auto built = info->factory(std::any(mainContainer_));
    if (!dynamic_cast<AbstractMainClass*>(built.get()))
        throw rt::ArgumentError("the Main Class mush extends Class AbstractMainClass");
    // Stored only after the type test, so mainClassBuilt() is still false while the main class
    // runs its own construction inside the factory.
    mainObject_ = std::move(built);
}

void AbstractRootClass::exitgame(rt::KeyboardEvent& event) {
    if (event.keyCode == KEY_HOME || event.keyCode == KEY_BACK) {
        rt::System::exit(0);
        return;
    }
    event.preventDefault();
}

void AbstractRootClass::showVersion(const std::string& text) {
    // The label is created on the first call and reused afterwards, so later calls change only its
    // text and visibility. It is a child of the root, not of the main container, so the
    // container's clipping does not affect it.
    if (!versionLabel_) {
        versionLabel_ = std::make_shared<rt::Sprite>();
        versionLabel_->setName(VERSION_LABEL_NAME);
        versionLabel_->setMouseEnabled(false);
        versionLabel_->setMouseChildren(false);
        addChild(versionLabel_);
        versionText_ = std::make_shared<rt::TextField>();
        versionText_->setName(VERSION_TEXT_NAME);
        versionText_->setSelectable(false);
        versionText_->setMouseEnabled(false);
        versionText_->setBoxSize(200, 50);
        rt::TextFormat format;
        format.size = 12;
        format.color = 0x000000;
        versionText_->setDefaultTextFormat(format);
        versionLabel_->addChild(versionText_);
    }
    versionLabel_->setVisible(true);
    versionText_->setText(text);
}

void AbstractRootClass::hideVersion() {
    // Hiding keeps the label for the next showVersion; before the first one there is nothing to
    // hide.
    if (versionLabel_) versionLabel_->setVisible(false);
}

// Adds the separator after each part and drops the last character at the end, so the separator
// must be one character long. "vellumbra fizz" grows to "vellumbra_", then "vellumbra_fizz_", and
// ends as "vellumbra_fizz". Neighbouring delimiters give an empty part, so "a  b" becomes "a__b".
// An empty name yields an empty string.
std::string AbstractRootClass::cutGameName(std::string_view name, std::string_view separator,
                                           bool capitalise) {
    std::string out;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = name.find_first_of("-| _", start);
        std::string piece(
            name.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        // The unsigned char parameter matters because tolower is undefined for negative values,
        // which a plain char can hold.
        std::transform(piece.begin(), piece.end(), piece.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        piece += separator;
        // The separator is already attached, so for an empty part the first character is the
        // separator, and toupper leaves '-' or '_' as it is.
        if (capitalise && !piece.empty())
            piece[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(piece[0])));
        out += piece;
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    if (!out.empty()) out.pop_back();
    return out;
}

// The web path's steps (frames 1 and 2). The device build never takes that path: its stage is present
// when the root is built.

void AbstractRootClass::delRealLoadingUI() {
    loadingScreen_.reset();
}

void AbstractRootClass::delTextLoader() {
    // The loader's own del runs before the pointer is released; without a loader the method does
    // nothing, so it can be called repeatedly.
    if (textLoader_) textLoader_->del();
    textLoader_.reset();
}

void AbstractRootClass::realLoaderLoadingFinish() {
    delTextLoader();
    gotoAndStop(2);
}

void AbstractRootClass::initLoadSetting() {
    // Both tests are needed: the root may be off the stage, and constant() throws while the table
    // is unset. The counters are reset in either case.
    if (auto* s = stage(); s != nullptr && constants_ != nullptr)
        s->setFrameRate(std::get<int>(constant("GAME_FRAMERATE")));
    loadComplete_ = false;
    frameCounter_ = 0;
}

void AbstractRootClass::loadingFinish() {
    delRealLoadingUI();
    // Frame 3 is the same frame boot goes to directly.
    gotoAndStop(3);
}

}  // namespace framework
