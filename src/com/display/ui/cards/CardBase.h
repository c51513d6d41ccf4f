#pragma once
// The base of every drawing card: a flag that stops its picture loads, the permission to fly a
// copy of itself, an optional snapshot, and the operations the theme screens feed it through.
// It also keeps the card's picture loads and recognises its taps, which every card shares.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "com/display/ui/base/UIBase.h"
#include "display/Bitmap.h"
#include "display/BitmapData.h"
#include "display/Point.h"
#include "display/Sprite.h"
#include "net/Loader.h"

namespace com::display::ui::cards {

class CardBase : public base::UIBase {
    RT_CLASS(CardBase)
public:
    // A press and a release at most this far apart along each axis make a tap.
    static constexpr double TAP_SLOP = 10;

    explicit CardBase(const rt::ui::Skin& skin = {});
    ~CardBase() override;

    // Loads closed: the card's picture loads stop at their next progress report.
    bool isClose = false;
    // Set by the theme screens: a tap may fly a bitmap copy of the card.
    bool isCanCloneBit = false;
    std::shared_ptr<rt::Bitmap> bitmap;
    std::shared_ptr<rt::BitmapData> bitmapData;

    void closeLoad() { isClose = true; }
    void openLoad() { isClose = false; }

    // Loads the tag picture of a shortlisted drawing into the card; nothing in the base.
    virtual void loadRuXuan(const std::string& url) { (void)url; }
    // Keeps the record and shows its thumbnail; nothing in the base.
    virtual void initImage(const rt::Value& item) { (void)item; }
    // Keeps the record and shows its praise count; nothing in the base.
    virtual void initTaoxin(const rt::Value& item) { (void)item; }

    // Frees the snapshot's pixels, then as UIBase.
    void destory() override;

    // For tests: the loads still held, and whether taps are armed.
    std::size_t loadCount() const { return loads_.size(); }
    bool tapArmed() const { return tapArmed_; }

protected:
    using PictureDone = std::function<void(const std::shared_ptr<rt::Bitmap>&)>;
    // Loads a picture, keeping the load; `done` gets its bitmap, or null after a failure (which
    // also raises GameVO.tiping, silently). A load that reports progress while isClose is set
    // drops its handlers and closes; nothing arrives from it afterwards.
    std::shared_ptr<rt::Loader> loadPicture(const std::string& url, PictureDone done);
    // Stops and unloads every load and forgets them; the pictures they brought stay where they are.
    void unloadPictures();
    // A smoothed bitmap of the picture's pixels stretched over the holder's own bounds.
    static std::shared_ptr<rt::Bitmap> stretchedOver(const rt::Bitmap& picture, const rt::DisplayObject& holder);
    // Frees the pixels of the layer's bitmaps, empties it and takes it off its parent.
    static void freeLayer(const std::shared_ptr<rt::Sprite>& layer);

    // Tap recognition: a press on the card and a release over it, the pointer having travelled
    // at most TAP_SLOP along each axis in the screen's space (the card may move with a list).
    void armTap();
    void disarmTap();
    virtual void onTap() {}
    // Where the last press was, in the card's space and on the stage.
    rt::Point pressLocal() const { return pressLocal_; }
    rt::Point pressStage() const { return pressStage_; }

private:
    struct Load;
    void onProgress(rt::Event& e);
    void onLoaded(rt::Event& e);
    void onFailed(rt::Event& e);
    void finish(rt::Event& e, bool ok);
    void removeHandlers(const std::shared_ptr<rt::Loader>& loader);

    void onPress(rt::Event& e);
    void onRelease(rt::Event& e);
    void stopPress();
    rt::Point screenPoint(double stageX, double stageY) const;

    struct Load {
        std::shared_ptr<rt::Loader> loader;
        PictureDone done;
    };
    std::vector<Load> loads_;
    bool tapArmed_ = false;
    bool pressed_ = false;
    std::weak_ptr<rt::DisplayObject> releaseSource_;
    rt::Point pressLocal_;
    rt::Point pressStage_;
    rt::Point pressScreen_;
};

} // namespace com::display::ui::cards
