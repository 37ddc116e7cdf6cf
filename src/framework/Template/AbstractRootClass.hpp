#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "framework/Template/BuildConstants.hpp"
#include "framework/Template/FrameworkVersion.hpp"
#include "runtime/display/MovieClip.hpp"
#include "runtime/display/Sprite.hpp"
#include "runtime/display/TextField.hpp"
#include "runtime/events/Event.hpp"
#include "runtime/events/Keys.hpp"

namespace framework {

class AbstractMainClass;
class TextLoader;

/// The root clip every game's root extends. Its start-up (`boot`) requests the banner, takes the device
/// keys, sets up the stage, checks the root class's build constants, adds the clipped main container,
/// checks the runtime's version and builds the portal settings; on the first frame shown afterwards it
/// builds the main class named by `GAME_CLASS_NAME`, exactly once.
///
/// Everything it knows of the game it reads from the concrete root class: its class name (the object's
/// `className`) names an entry of the class registry whose statics are its `BuildConstants`.
class AbstractRootClass : public rt::MovieClip {
  public:
    static constexpr const char* QUALIFIED_NAME = "mirvo.Template.AbstractRootClass";
    static constexpr const char* MAIN_BASE_NAME = "mirvo.Template.AbstractMainClass";
    static constexpr unsigned KEY_HOME = rt::Key::Home;
    static constexpr unsigned KEY_BACK = rt::Key::Back;
    static constexpr const char* MAIN_CONTAINER_NAME = "__mainMc";
    static constexpr const char* VERSION_LABEL_NAME = "VersionMc";
    static constexpr const char* VERSION_TEXT_NAME = "versionText";

    /// A root of three frames; a concrete root names its own class with `setClassName`.
    AbstractRootClass();
    ~AbstractRootClass() override;

    /// Runs the start-up on a root that is on the stage. Raises ArgumentError or VerifyError (with the
    /// messages of the checks) when a check fails; start-up then ends where it was.
    void boot();

    /// Splits at every '-', '|', ' ' and '_', lower-cases the parts and joins them with `separator`;
    /// with `capitalise` each part starts with a capital ("vellumbra fizz", "-", true: "Vellumbra-Fizz").
    [[nodiscard]] static std::string cutGameName(std::string_view name, std::string_view separator = "_",
                                                 bool capitalise = false);
    /// The device-key handler: Home and Back end the program with code 0; any other key only has its
    /// default action cancelled and goes on to the game's listeners.
    void exitgame(rt::KeyboardEvent& event);
    void hideVersion();
    void showVersion(const std::string& text);

    /// The root, once its start-up has begun (for the framework's start-up classes).
    [[nodiscard]] static AbstractRootClass* instance();
    /// The concrete root class's qualified name.
    [[nodiscard]] const std::string& childClass() const { return _childClass; }
    /// A build constant of the concrete root (read after the constant check passed).
    [[nodiscard]] const BuildConstant& constant(std::string_view name) const;
    [[nodiscard]] bool debugBuild() const;

    [[nodiscard]] const std::shared_ptr<rt::Sprite>& mainContainer() const { return mainContainer_; }
    [[nodiscard]] const std::shared_ptr<rt::DisplayObject>& mainObject() const { return mainObject_; }
    [[nodiscard]] const std::shared_ptr<rt::Sprite>& versionLabel() const { return versionLabel_; }
    [[nodiscard]] bool mainClassBuilt() const { return mainObject_ != nullptr; }

  protected:
    virtual void script0() {}
    virtual void script1() {}
    virtual void delRealLoadingUI();
    virtual void delTextLoader();
    virtual void script2() {}
    /// Builds the portal settings; the concrete root does it, as the portal is not the framework's.
    virtual void initSettingBeforeLoading() {}
    virtual void realLoaderLoadingFinish();
    virtual void initLoadSetting();
    virtual void initRootSetting();
    virtual void loadingFinish();
    /// The first step of start-up, before anything else: the concrete root requests the banner ad.
    virtual void requestBanner() {}

    std::shared_ptr<rt::DisplayObject> loadingScreen_;  // web path only
    std::shared_ptr<TextLoader> textLoader_;            // web path only

  private:
    void checkBuildConstants();
    void onFirstFrame(rt::Event& event);
    void buildMainClass();

    static constexpr std::string_view VERSION = framework_internal::VERSION;
    std::string _childClass;
    const BuildConstants* constants_ = nullptr;
    std::shared_ptr<rt::Sprite> mainContainer_;
    std::shared_ptr<rt::DisplayObject> mainObject_;
    std::shared_ptr<rt::Sprite> versionLabel_;
    std::shared_ptr<rt::TextField> versionText_;
    rt::Listener frame3_;
    bool frame3Done_ = false;
    bool loadComplete_ = false;
    int frameCounter_ = 0;
};

}  // namespace framework
