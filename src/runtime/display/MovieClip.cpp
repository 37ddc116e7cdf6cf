#include "runtime/display/MovieClip.hpp"

#include <algorithm>

#include "runtime/base/Errors.hpp"
#include "runtime/time/Runtime.hpp"
#include "runtime/time/World.hpp"

namespace rt {

struct MovieClip::Entry {
    MovieClip* clip;
    bool live = true;

    // The clips of one world, in creation order; a clip outlives its world's list harmlessly (its entry
    // is shared), and a clip of an ended world is in no list that a frame walks.
    struct List {
        std::vector<std::shared_ptr<Entry>> entries;
    };
    static std::vector<std::shared_ptr<Entry>>& all() { return World::current().service<List>().entries; }
};

namespace {

// Applies what the timeline changes between two frames, so that what code set on an instance stays.
void move(DisplayObject& object, const TimelineChild& from, const TimelineChild& to) {
    if (from.x != to.x) object.setX(to.x);
    if (from.y != to.y) object.setY(to.y);
    if (from.scaleX != to.scaleX) object.setScaleX(to.scaleX);
    if (from.scaleY != to.scaleY) object.setScaleY(to.scaleY);
    if (from.rotation != to.rotation) object.setRotation(to.rotation);
    if (from.alpha != to.alpha) object.setAlpha(to.alpha);
}

// Rounds of frame scripts in one call before the rest wait for the next frame: scripts that keep
// sending each other's clips to new frames must not hold the frame loop for ever.
constexpr int kMaxScriptRounds = 100;

void place(DisplayObject& object, const TimelineChild& where) {
    object.setX(where.x);
    object.setY(where.y);
    object.setScaleX(where.scaleX);
    object.setScaleY(where.scaleY);
    object.setRotation(where.rotation);
    object.setAlpha(where.alpha);
}

}  // namespace

MovieClip::MovieClip() : MovieClip(nullptr) {}

MovieClip::MovieClip(ClipDefinitionPtr definition) : definition_(std::move(definition)) {
    if (ClipDefinitionPtr library = detail::takePendingArt(true)) definition_ = std::move(library);
    setClassName(definition_ ? definition_->className : "MovieClip");
    bornAt_ = Runtime::exists() ? Runtime::current().frameCount() : 0;
    entry_ = std::make_shared<Entry>(Entry{this});
    Entry::all().push_back(entry_);
    if (definition_ && definition_->frames.empty()) definition_ = nullptr;
    if (definition_) {
        currentFrame_ = 0;  // so that frame 1 counts as entered
        enterFrame(1);
    } else {
        scriptPending_ = true;
    }
}

MovieClip::~MovieClip() {
    entry_->live = false;
}

int MovieClip::totalFrames() const {
    return definition_ ? static_cast<int>(definition_->frames.size()) : 1;
}

std::string MovieClip::currentLabel() const {
    if (!definition_) return {};
    for (int f = currentFrame_; f >= 1; --f)
        if (const auto& label = definition_->frames[f - 1].label; !label.empty()) return label;
    return {};
}

std::string MovieClip::currentFrameLabel() const {
    return definition_ ? definition_->frames[currentFrame_ - 1].label : std::string();
}

int MovieClip::frameOfLabel(const std::string& label) const {
    if (!definition_ || label.empty()) return 0;
    for (std::size_t i = 0; i < definition_->frames.size(); ++i)
        if (definition_->frames[i].label == label) return static_cast<int>(i) + 1;
    return 0;
}

std::vector<std::pair<int, std::string>> MovieClip::labels() const {
    std::vector<std::pair<int, std::string>> out;
    if (!definition_) return out;
    for (std::size_t i = 0; i < definition_->frames.size(); ++i)
        if (!definition_->frames[i].label.empty())
            out.emplace_back(static_cast<int>(i) + 1, definition_->frames[i].label);
    return out;
}

void MovieClip::play() {
    playing_ = true;
}
void MovieClip::stop() {
    playing_ = false;
}

void MovieClip::gotoAndStop(int frame) {
    playing_ = false;
    frame = std::clamp(frame, 1, totalFrames());
    if (frame != currentFrame_) enterFrame(frame);
}

void MovieClip::gotoAndPlay(int frame) {
    playing_ = true;
    frame = std::clamp(frame, 1, totalFrames());
    if (frame != currentFrame_) enterFrame(frame);
}

namespace {
int labelledFrame(const MovieClip& clip, const std::string& label) {
    int frame = clip.frameOfLabel(label);
    if (frame == 0) throw ArgumentError("Frame label " + label + " not found in " + clip.className() + ".");
    return frame;
}
}  // namespace

void MovieClip::gotoAndStop(const std::string& label) {
    gotoAndStop(labelledFrame(*this, label));
}
void MovieClip::gotoAndPlay(const std::string& label) {
    gotoAndPlay(labelledFrame(*this, label));
}

void MovieClip::nextFrame() {
    if (currentFrame_ < totalFrames())
        gotoAndStop(currentFrame_ + 1);
    else
        stop();
}

void MovieClip::prevFrame() {
    if (currentFrame_ > 1)
        gotoAndStop(currentFrame_ - 1);
    else
        stop();
}

void MovieClip::addFrameScript(int frame, std::function<void()> script) {
    if (script)
        scripts_[frame] = std::move(script);
    else
        scripts_.erase(frame);
}

void MovieClip::advanceFrame() {
    if (!playing_ || totalFrames() <= 1) return;
    enterFrame(currentFrame_ % totalFrames() + 1);
}

void MovieClip::enterFrame(int frame) {
    // Removal and addition listeners of the timeline's children may drop the last reference to the clip.
    auto keep = weak_from_this().lock();
    const int previous = currentFrame_;
    currentFrame_ = frame;
    scriptPending_ = true;
    if (!definition_) return;
    const FrameDefinition& now = definition_->frames[frame - 1];
    const FrameDefinition* before = previous >= 1 ? &definition_->frames[previous - 1] : nullptr;
    if (now.stop) playing_ = false;
    setArt(&now.art, definition_);

    // Instances whose id is not on the new frame leave; those that stay keep their state.
    for (auto it = timelineChildren_.begin(); it != timelineChildren_.end();) {
        const int id = it->first;
        bool stays =
            std::any_of(now.children.begin(), now.children.end(), [id](const auto& c) { return c.id == id; });
        if (stays) {
            ++it;
            continue;
        }
        auto instance = it->second.lock();
        it = timelineChildren_.erase(it);
        if (instance && instance->parent() == this) removeChild(instance.get());
    }

    DisplayObject* below = nullptr;  // the last timeline instance placed, to stack the next one above it
    for (const TimelineChild& placed : now.children) {
        auto known = timelineChildren_.find(placed.id);
        if (known != timelineChildren_.end()) {
            auto instance = known->second.lock();
            // An instance taken away by code stays away while its span lasts.
            if (!instance || instance->parent() != this) continue;
            if (before) {
                auto old = std::find_if(before->children.begin(), before->children.end(),
                                        [&](const auto& c) { return c.id == placed.id; });
                if (old != before->children.end()) move(*instance, *old, placed);
            }
            below = instance.get();
            continue;
        }
        if (!placed.make) continue;
        auto instance = placed.make();
        if (!instance) continue;
        instance->setName(placed.name);
        place(*instance, placed);
        timelineChildren_[placed.id] = instance;
        int index = 0;
        if (below && below->parent() == this) index = getChildIndex(below) + 1;
        addChildAt(instance, std::min(index, numChildren()));
        if (instance->parent() == this) below = instance.get();
    }
}

namespace {
// Runs the script of every clip that entered a frame since its script last ran, round after round
// while scripts send clips to other frames.
template <typename Entries, typename Run>
void drainScripts(Entries& list, Run run) {
    for (int round = 0; round < kMaxScriptRounds; ++round) {
        std::erase_if(list, [](const auto& e) { return !e->live; });
        const auto snapshot = list;
        bool ran = false;
        for (const auto& entry : snapshot)
            if (entry->live) ran = run(*entry->clip) || ran;
        if (!ran) return;
    }
}
}  // namespace

bool MovieClip::runPendingScript() {
    if (!scriptPending_) return false;
    auto keep = weak_from_this().lock();
    scriptPending_ = false;
    auto found = scripts_.find(currentFrame_);
    if (found == scripts_.end()) return false;
    auto script = found->second;  // the script may replace or remove itself
    script();
    return true;
}

void MovieClip::runTimelines(std::uint64_t frameNumber) {
    auto& list = Entry::all();
    auto run = [](MovieClip& clip) { return clip.runPendingScript(); };
    // Frames entered by code since the last tick (a goto from input, a timer or a frame listener) first.
    drainScripts(list, run);
    std::erase_if(list, [](const auto& e) { return !e->live; });
    const auto snapshot = list;
    for (const auto& entry : snapshot) {
        if (!entry->live) continue;
        MovieClip* clip = entry->clip;
        auto keep = clip->weak_from_this().lock();
        if (clip->bornAt_ < frameNumber) clip->advanceFrame();
    }
    drainScripts(list, run);
}

}  // namespace rt
