/*
 * Keeps one text field on the container, recentred at each progress update until del() drops it,
 * after which updates do nothing.
 */
#include "framework/Template/TextLoader.hpp"

#include <cmath>

#include "runtime/base/TextForm.hpp"

namespace framework {

TextLoader::TextLoader(const std::shared_ptr<rt::DisplayObjectContainer>& container, double width,
                       double height)
    : width_(width), height_(height), field_(std::make_shared<rt::TextField>()) {
    rt::TextFormat format;
    format.font = "sans-serif";
    format.size = 16;
    format.bold = true;
    format.color = 0x000000;
    field_->setDefaultTextFormat(format);
    field_->setAutoSize(rt::TextField::AutoSize::Left);
    field_->setBoxSize(field_->boxWidth(), 30);
    if (container) container->addChild(field_);
}

void TextLoader::update(double bytesLoaded, double bytesTotal) {
    if (!field_) return;
    // A total of 0 shows 0 instead of dividing by it; 1 of 3 bytes gives floor(33.3) = 33.
    const double percent = bytesTotal > 0 ? std::floor(bytesLoaded * 100 / bytesTotal) : 0;
    field_->setText("Loading... " + rt::textOf(percent) + "%");
    // Placed after the text is set, since auto-sizing changes the width: 100 wide on 640 gives x
    // 270.
    field_->setX((width_ - field_->width()) / 2);
    field_->setY((height_ - field_->height()) / 2);
}

void TextLoader::del() {
    if (field_ && field_->parent()) field_->parent()->removeChild(field_.get());
    field_.reset();
}

}  // namespace framework
