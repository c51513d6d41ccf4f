#pragma once
// A bitmap animation clip: frames rendered once into bitmaps and played by switching the pixels of
// its one Bitmap child. The player (BmpPlayer) ticks every clip that is on the stage and pools
// finished clips by gcId. Frames are numbered from 1.
//
// Copies share frame records (copy) or pixels (clone); dispose(true) releases this clip's share and
// frees pixels only when no other frame record holds them.
//
// The clip is an open object: users may set named values of their own on it (setProp).
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/Value.h"
#include "display/Sprite.h"
#include "olbrek/framework/animotion/BmpFrame.h"
#include "olbrek/framework/animotion/FrameFunCell.h"
#include "olbrek/framework/animotion/IPoolObject.h"

namespace rt {
class Bitmap;
class BitmapData;
class MovieClip;
namespace codec {
class ByteArray;
}
} // namespace rt

namespace olbrek::framework::animotion {

class BmpMC : public rt::Sprite, public IPoolObject {
    RT_CLASS(BmpMC)
public:
    using Frames = std::vector<std::shared_ptr<BmpFrame>>;

    // With frames the clip starts at frame 1 and plays when bPlay; nothing shows before its first
    // tick on the stage. Without an id it makes a random one ending in "BMPMC".
    explicit BmpMC(Frames vtFrames = {}, bool bPlay = true, std::optional<std::string> id = std::nullopt,
                   bool bIgnoreScripts = false);
    ~BmpMC() override;

    int totalFrames() const { return int(frames_.size()); }
    // 0 while the clip has no frames.
    int currentFrame() const { return currentFrame_; }
    // Empty for none (and for an empty clip).
    std::string currentFrameLabel() const;
    bool isPlay() const { return playing_; }
    const std::string& gcId() const override { return gcId_; }
    bool disposed() const { return disposed_; }

    int slow() const { return slow_; }
    // Also becomes the default that resetSlow(-1) restores.
    void setSlow(int n);
    bool autoReturn() const { return autoReturn_; }
    void setAutoReturn(bool v) { autoReturn_ = v; }
    bool ignoreScripts() const { return ignoreScripts_; }
    void setIgnoreScripts(bool v) { ignoreScripts_ = v; }
    // The request: false switches input off at once; true lets each tick switch input by the pixel
    // under the pointer.
    bool mouseEnabled() const override { return mouseRequest_; }
    void setMouseEnabled(bool v) override;

    void play() { playing_ = true; }
    void stop() { playing_ = false; }
    // Target: a frame number (1..total) or a label. Throws rt::ArgumentError otherwise, unchanged.
    void gotoAndPlay(const rt::Value& target);
    // Shows the target at once.
    void gotoAndStop(const rt::Value& target);

    // Frame: a number, or a label (unknown labels count as frame 0). False for a frame outside
    // 1..total or a function already on that frame.
    bool addFrameAction(const rt::Function& fun, const rt::Value& frame, std::optional<rt::Args> args = std::nullopt,
                        bool bDisposable = false);
    void removeFrameAction(const rt::Function& fun, const rt::Value& frame);
    bool existActionOnFrame(const rt::Function& fun, const rt::Value& frame) const;
    bool hasFrameLabel(const std::string& label) const;
    // n >= 0 sets slow; otherwise the default comes back.
    void resetSlow(int n);

    // Same id, shared frame records and pixels.
    std::shared_ptr<BmpMC> copy(bool bPlay = true);
    // Same id, new frame records sharing the pixels.
    std::shared_ptr<BmpMC> clone(bool bPlay = true);
    // New id, copied pixels.
    std::shared_ptr<BmpMC> duplicate(bool bPlay = true);

    // Adds the frames' labels, re-takes the current frame and re-displays when the pixels differ.
    void setupFrameLabels();
    // Edges of the current frame, references followed; undefined when there are none.
    rt::Value getEdges() const;
    void returnToPlayer();
    void dispose(bool gcBmpds = false) override;

    // The clip keeps its one child to itself.
    std::shared_ptr<rt::DisplayObject> addChild(const std::shared_ptr<rt::DisplayObject>& child) override;
    std::shared_ptr<rt::DisplayObject> addChildAt(const std::shared_ptr<rt::DisplayObject>& child, int index) override;
    std::shared_ptr<rt::DisplayObject> removeChild(const std::shared_ptr<rt::DisplayObject>& child) override;
    std::shared_ptr<rt::DisplayObject> removeChildAt(int index) override;

    // One of the clip's own operations as a function ("play", "stop", "gotoAndPlay", "gotoAndStop",
    // "resetSlow", "setupFrameLabels", "returnToPlayer", "dispose"), or a function-valued open
    // property of that name; an empty function when the clip has no such member. Functions of the
    // same name on the same clip are the same function.
    rt::Function member(const std::string& name);

    // --- Used by the player --------------------------------------------------------------------
    // Each build replaces the frames only once the new ones are complete; labels and actions stay.
    void buildFromMC(const std::shared_ptr<rt::MovieClip>& mc, bool bPlay = true, bool gcOldBmpds = false);
    void buildFromBitmap(const std::shared_ptr<rt::BitmapData>& bmpd, int col, int frames, bool bPlay = true,
                         bool gcOldBmpds = false);
    // SWB data is untrusted: a bad stream throws rt::ArgumentError and leaves the clip as it was.
    void buildFromSWB(const rt::codec::ByteArray& data, bool bPlay = true, bool gcOld = false);
    // One tick.
    void doPlay();

    // --- Inspection ----------------------------------------------------------------------------
    const Frames& frames() const { return frames_; }
    std::shared_ptr<BmpFrame> currentBmpFrame() const { return current_; }
    // The display bitmap (null once disposed).
    std::shared_ptr<rt::Bitmap> displayBitmap() const { return bitmap_; }
    // The frame a label maps to, or 0.
    int frameOfLabel(const std::string& label) const;

private:
    using Cell = std::shared_ptr<FrameFunCell>;

    void init(Frames frames, bool bPlay);
    int frameNumber(const rt::Value& frame) const;
    int checkedTarget(const rt::Value& target) const;
    void jump(int frame);
    // Sets the current number and runs that frame's actions.
    void enterFrameNumber(int frame);
    void runActions(int frame);
    void takeCurrent();
    void display();
    void checkInput();
    void adoptFrames(Frames frames);
    void releaseFrames(bool freePixels);
    void replaceFrames(Frames frames, const std::vector<std::pair<std::string, int>>& labels, bool bPlay,
                       bool freeOld);
    std::shared_ptr<BmpMC> makeCopy(Frames frames, bool bPlay, std::optional<std::string> id);
    void onAddedToStage(rt::Event& event);
    void onRemovedFromStage(rt::Event& event);

    Frames frames_;
    int currentFrame_ = 0;
    std::shared_ptr<BmpFrame> current_;
    bool playing_ = false;
    std::unordered_map<std::string, int> labels_;
    std::map<int, std::vector<Cell>> actions_;
    std::vector<Cell> pending_;
    int passFrame_ = 0; // the frame whose pass is running, 0 between passes
    int slow_ = 0;
    int defaultSlow_ = 0;
    int countdown_ = 0;
    std::string gcId_;
    bool autoReturn_ = false;
    bool disposed_ = false;
    bool ignoreScripts_ = false;
    bool skipped_ = false;
    bool mouseRequest_ = true;
    std::shared_ptr<rt::Bitmap> bitmap_;
};

} // namespace olbrek::framework::animotion
