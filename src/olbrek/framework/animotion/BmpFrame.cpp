/*
 * Keeps a count of frame records for each pixel buffer, so that shared pixels can be freed with
 * the last record holding them. The constructor adds a holder and dropPixels takes it away; the
 * destructor and dispose both go through dropPixels.
 */
#include "olbrek/framework/animotion/BmpFrame.h"

#include <unordered_map>

#include "display/BitmapData.h"

namespace olbrek::framework::animotion {

namespace {
// Frame records per pixel buffer (single-threaded, like everything here).
std::unordered_map<const rt::BitmapData*, int>& holders() {
    // Never deleted, so frame records destroyed during static destruction still find the table.
    static auto* table = new std::unordered_map<const rt::BitmapData*, int>();
    return *table;
}
} // namespace

BmpFrame::BmpFrame(int index, std::shared_ptr<rt::BitmapData> bitmapData, std::string frameLabel)
    : index_(index), bitmapData_(std::move(bitmapData)), frameLabel_(std::move(frameLabel)) {
    if (bitmapData_) ++holders()[bitmapData_.get()];
}

BmpFrame::~BmpFrame() { dropPixels(false); }

int BmpFrame::pixelHolders(const rt::BitmapData* pixels) {
    auto it = holders().find(pixels);
    return it == holders().end() ? 0 : it->second;
}

// With two records on one buffer, the first drop leaves 1 and keeps the pixels; the second leaves
// 0 and, with free set, disposes them.
void BmpFrame::dropPixels(bool free) {
    if (!bitmapData_) return;
    auto it = holders().find(bitmapData_.get());
    const int left = it == holders().end() ? 0 : --it->second;
    if (it != holders().end() && left <= 0) holders().erase(it);
    if (free && left <= 0 && !bitmapData_->disposed()) bitmapData_->dispose();
    bitmapData_.reset();
}

std::shared_ptr<BmpFrame> BmpFrame::duplicate() const {
    // Pixels already disposed give an empty frame.
    auto f = std::make_shared<BmpFrame>(index_, bitmapData_ && !bitmapData_->disposed() ? bitmapData_->clone() : nullptr,
                                        frameLabel_);
    f->x = x;
    f->y = y;
    return f;
}

std::shared_ptr<BmpFrame> BmpFrame::clone() const {
    auto f = std::make_shared<BmpFrame>(index_, bitmapData_, frameLabel_);
    f->x = x;
    f->y = y;
    return f;
}

void BmpFrame::dispose(bool gcBmpd) {
    dropPixels(gcBmpd);
    index_ = 0;
    frameLabel_.clear();
}

} // namespace olbrek::framework::animotion
