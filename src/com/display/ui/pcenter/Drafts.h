#pragma once
// The drafts tab of the personal centre: the drafts that the board saved on the device, as picture
// cards three to a row; a tap resumes that draft on the board. Everything comes from local files:
// the drafts index (storage folder) and one JPEG per draft (documents folder), decoded off the
// frame (file read and decoding both) and already reduced to the card's size. The panel never
// writes the index.
//
// An entry gets a card only when it is an object whose savename is a plain name (letters, digits,
// underscores, at most 64): a name from the file never walks out of the drafts folder. A few
// pictures are on their way at a time. Cards take their cells in the order their pictures arrive.
// Pictures of an earlier panel that arrive late are not this panel's entries and are dropped.
//
// Bus: listens for READ_PIC_COMPLETE while reading. Calls DrawManager_w.setDrawDraft on a tap.
#include <memory>
#include <string>
#include <vector>

#include "com/display/ui/pcenter/CardSp.h"
#include "com/display/ui/pcenter/CenterPanel.h"
#include "com/util/ContentScroll.h"
#include "core/Object.h"
#include "display/DisplayObjectContainer.h"
#include "display/Point.h"
#include "display/Sprite.h"
#include "ui/TimerManager.h"

namespace com::display::ui::pcenter {

class Drafts : public rt::Object, public CenterPanel {
    RT_CLASS(Drafts)
public:
    static constexpr double CARD_W = 458;
    static constexpr double CARD_H = 342;
    static constexpr double START_MS = 500;
    static constexpr double TAP_SLOP = 10;
    static constexpr const char* PICTURE_PREFIX = "tempImage/quillettemp/zp_";
    // Pictures on their way at once: the decoder has two workers, and a few arrivals per frame
    // keep each frame's card building short.
    static constexpr int MAX_READS = 4;
    // A read that has not reported by then (a picture that does not decode) frees its place.
    static constexpr double READ_STALL_MS = 250;

    explicit Drafts(const std::shared_ptr<rt::DisplayObjectContainer>& gameLayer);
    ~Drafts() override;

    void clean() override;

    // Whether a save name may name the draft's files.
    static bool validSaveName(const std::string& name);
    // The cell of the t-th card (from 0).
    static rt::Point cellOf(int t);

    std::shared_ptr<rt::DisplayObjectContainer> gameLayer;
    std::shared_ptr<util::ContentScroll> cs;
    int count = 0;
    std::vector<std::shared_ptr<CardSp>> dir_arr;
    std::shared_ptr<rt::Sprite> sp;

    // For tests: the reading is still to start.
    bool waiting() const { return tm_ != 0; }

private:
    void loadDraftsXML();
    void startReads();
    void readPicComFun(rt::Event& event);
    void onPress(rt::Event& event);
    void onClickHandler(rt::Event& event);
    bool own(const rt::Value& entry) const;

    rt::ui::TimerId tm_ = 0;
    rt::ui::TimerId stall_ = 0;
    std::vector<rt::Value> queue_;
    int reading_ = 0;
    bool listening_ = false;
    bool cleaned_ = false;
    std::vector<const void*> own_;
    rt::Point press_;
};

} // namespace com::display::ui::pcenter
