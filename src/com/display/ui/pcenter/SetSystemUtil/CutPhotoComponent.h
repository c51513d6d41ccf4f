#pragma once
// The full-screen crop tool of the avatar: the picture lies in a panel that one finger moves and
// two fingers turn and scale under a fixed 600 x 500 window at (750, 300); the tick captures that
// window into `bitmapdata`, sends CUTPHOTOCOMPLETE and closes, the cross only closes. Closing
// shrinks the tool in 0.4 s, then takes it off its parent and resets it for the next use.
//
// Skin symbols: imgPhotoCutBG (the background), ImgMapWindow (the window overlay), BtnGou ("ok"),
// BtnCha ("no").
#include <memory>
#include <utility>
#include <vector>

#include "display/Bitmap.h"
#include "display/BitmapData.h"
#include "display/Point.h"
#include "display/Sprite.h"
#include "display/TouchEvent.h"
#include "tween/Tween.h"

namespace com::display::ui::pcenter::SetSystemUtil {

class CutPhotoComponent : public rt::Sprite {
    RT_CLASS(CutPhotoComponent)
public:
    static constexpr const char* CUTPHOTOCOMPLETE = "cutphotocomplete";
    static constexpr double CLOSE_SECONDS = 0.4;
    // Moves shorter than this add up until they reach it.
    static constexpr double MIN_MOVE = 9;

    CutPhotoComponent();
    ~CutPhotoComponent() override;

    std::shared_ptr<rt::Sprite> cutoutPanel;
    std::shared_ptr<rt::DisplayObject> bg;
    std::shared_ptr<rt::DisplayObject> cutWindow;
    std::shared_ptr<rt::Sprite> hotSpr;
    std::shared_ptr<rt::DisplayObject> btng;
    std::shared_ptr<rt::DisplayObject> btnc;
    std::shared_ptr<rt::BitmapData> bitmapdata;
    double visulWidth = 2048;
    double visulHeight = 1536;
    int plength = 0;
    int onetouchPointID = -1;
    int twotouchPointID = -1;

    // The picture in the panel, centred on its origin; the panel at (1024, 768).
    void addCutMap(const std::shared_ptr<rt::DisplayObject>& bitmap);
    // The touch handling, by point id and position in the tool's coordinates.
    void touchBegin(int id, const rt::Point& at);
    void touchMove(int id, const rt::Point& at);
    void touchOut(int id);
    // The tool's 600 x 500 window over opaque white.
    std::shared_ptr<rt::BitmapData> capture() const;
    // Stops listening, leaves the parent, empties the panel and drops the parts.
    void release();

    // The last accepted position of a point down, or null.
    const rt::Point* storedTouch(int id) const;

private:
    void onTap(rt::Event& event);
    void onTouch(rt::Event& event);
    void close();
    void resetAfterClose();
    void store(int id, const rt::Point& at);

    std::vector<std::pair<int, rt::Point>> _preTouches;
    rt::tween::TweenPtr closing_;
};

} // namespace com::display::ui::pcenter::SetSystemUtil
