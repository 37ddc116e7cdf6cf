/*
 * Gathers a clip's description through chained calls and expands it into per-frame data in build.
 * Labels, stops and the class name go straight into the stored definition, while painters and
 * instances wait as spans of frames. Callers count frames from 1, so checkSpan has to pass before
 * a number is turned into the index frame - 1.
 */
#include "runtime/registry/ClipBuilder.hpp"

#include <algorithm>

#include "runtime/base/Errors.hpp"

namespace rt {

ClipBuilder::ClipBuilder(int frames) {
    // Checked before the cast, which would turn a negative count into a huge size.
    if (frames < 1)
        throw ArgumentError("A clip needs at least one frame, not " + std::to_string(frames) + ".");
    definition_.frames.resize(static_cast<std::size_t>(frames));
}

ClipBuilder& ClipBuilder::className(std::string name) {
    definition_.className = std::move(name);
    return *this;
}

void ClipBuilder::checkSpan(int from, int to, const char* what) const {
    // In a clip of 10 frames, 3 to 10 passes, while 8 to 11 and 5 to 4 both throw.
    if (from < 1 || to > frames() || from > to)
        throw ArgumentError(std::string(what) + " on frames " + std::to_string(from) + " to " +
                            std::to_string(to) + " of a clip of " + std::to_string(frames()) + " frames.");
}

ClipBuilder& ClipBuilder::art(Painter painter) {
    return art(1, frames(), std::move(painter));
}

ClipBuilder& ClipBuilder::art(int from, int to, Painter painter) {
    checkSpan(from, to, "Art");
    painters_.push_back({from, to, std::move(painter)});
    return *this;
}

ClipBuilder& ClipBuilder::child(std::string name, Factory make, Placement at) {
    return child(std::move(name), std::move(make), 1, frames(), at);
}

ClipBuilder& ClipBuilder::child(std::string name, Factory make, int from, int to, Placement at) {
    // A fixed placement becomes a path that ignores the frame, so build handles only one form.
    return child(std::move(name), std::move(make), from, to, [at](int) { return at; });
}

ClipBuilder& ClipBuilder::child(std::string name, Factory make, int from, int to, Path path) {
    checkSpan(from, to, "An instance");
    children_.push_back({nextId_++, from, to, std::move(name), std::move(make), std::move(path)});
    return *this;
}

ClipBuilder& ClipBuilder::label(int frame, std::string name) {
    checkSpan(frame, frame, "A label");
    // The empty name is exempt because unlabelled frames hold it too. Giving a frame the label it
    // already has also throws.
    for (const auto& f : definition_.frames)
        if (!name.empty() && f.label == name) throw ArgumentError("The label " + name + " is used twice.");
    definition_.frames[static_cast<std::size_t>(frame - 1)].label = std::move(name);
    return *this;
}

ClipBuilder& ClipBuilder::stopAt(int frame) {
    checkSpan(frame, frame, "A stop");
    definition_.frames[static_cast<std::size_t>(frame - 1)].stop = true;
    return *this;
}

ClipDefinition ClipBuilder::build() {
    // Working on a copy leaves the builder as it was, so a second build paints onto fresh frames
    // instead of over the first result.
    ClipDefinition out = definition_;
    for (const Span& span : painters_)
        for (int f = span.from; f <= span.to; ++f)
            span.painter(out.frames[static_cast<std::size_t>(f - 1)].art, f);
    for (const Placed& placed : children_) {
        for (int f = placed.from; f <= placed.to; ++f) {
            const Placement p = placed.path(f);
            // The same id goes into each frame of the span and marks one instance. A second child
            // on frames 3 to 5 puts id 2 into indexes 2 to 4.
            out.frames[static_cast<std::size_t>(f - 1)].children.push_back(
                {placed.id, placed.name, placed.make, p.x, p.y, p.scaleX, p.scaleY, p.rotation, p.alpha});
        }
    }
    return out;
}

}  // namespace rt
