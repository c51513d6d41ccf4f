#pragma once
// One cached frame of a bitmap animation: its pixels, number, label, offset and outline data.
//
// Frames and pixels may be shared between clips (copies share frame records, clones share pixels).
// Both are counted: a clip holds the frame records of its list, and a frame record holds its
// pixels. Pixels are freed only when asked and no other frame record still holds them.
#include <memory>
#include <string>

#include "core/Value.h"

namespace rt {
class BitmapData;
}

namespace olbrek::framework::animotion {

class BmpFrame {
public:
    BmpFrame(int index, std::shared_ptr<rt::BitmapData> bitmapData = nullptr, std::string frameLabel = "");
    ~BmpFrame();
    BmpFrame(const BmpFrame&) = delete;
    BmpFrame& operator=(const BmpFrame&) = delete;

    // 1-based for frames rendered from a vector clip or described; 0-based for sheet and SWB frames.
    int index() const { return index_; }
    // Null for an empty frame.
    const std::shared_ptr<rt::BitmapData>& bitmapData() const { return bitmapData_; }
    // Empty when the frame has no label.
    const std::string& frameLabel() const { return frameLabel_; }

    // Where the bitmap's top-left corner lies relative to the clip's origin.
    double x = 0;
    double y = 0;
    // Outline data, or a reference {type: 1, value: position of the frame whose edges apply}.
    rt::Value edges;

    // A new frame with a copy of the pixels (no edges).
    std::shared_ptr<BmpFrame> duplicate() const;
    // A new frame sharing the pixels (no edges).
    std::shared_ptr<BmpFrame> clone() const;
    // Drops the pixels (freeing them when asked and nobody else holds them); index 0, label "".
    void dispose(bool gcBmpd = false);

    // How many frame records hold these pixels; how many clips hold this record.
    static int pixelHolders(const rt::BitmapData* pixels);
    int clipHolders() const { return clipHolders_; }

private:
    friend class BmpMC;
    void retainByClip() { ++clipHolders_; }
    // Returns the holders left.
    int releaseByClip() { return clipHolders_ > 0 ? --clipHolders_ : 0; }
    void dropPixels(bool free);

    int index_;
    std::shared_ptr<rt::BitmapData> bitmapData_;
    std::string frameLabel_;
    int clipHolders_ = 0;
};

} // namespace olbrek::framework::animotion
