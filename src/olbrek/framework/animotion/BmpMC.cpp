/*
 * Plays a list of bitmap frames through a single inner bitmap. Frames come from a rendered vector
 * clip, a sheet or SWB data; each builder finishes its new list first and then hands it to
 * replaceFrames, which releases the old one and restarts at frame 1. On the stage the clip joins
 * BmpPlayer's play list, and doPlay is the step that counts down, advances, displays and then runs
 * the frame's actions. currentFrame_ is 1-based with 0 for none, and takeCurrent must follow its
 * changes so that current_ matches. Frame records are counted per clip, so lists are taken and
 * given up through adoptFrames and releaseFrames.
 */
#include "olbrek/framework/animotion/BmpMC.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "codec/ByteArray.h"
#include "core/Error.h"
#include "core/Random.h"
#include "display/Bitmap.h"
#include "display/BitmapData.h"
#include "display/Matrix.h"
#include "display/MovieClip.h"
#include "olbrek/framework/animotion/BmpPlayer.h"

namespace olbrek::framework::animotion {

RT_DEFINE_CLASS(BmpMC, "olbrek.framework.animotion::BmpMC", rt::Sprite)

namespace {

// The operations a copy carries over from the source's frame actions.
constexpr std::array<const char*, 5> CONTROL_OPERATIONS = {"stop", "gotoAndPlay", "gotoAndStop", "play", "resetSlow"};
// Names that member() binds to the clip; a name added here also needs a branch in its lambda, or
// calling it does nothing.
constexpr std::array<const char*, 8> MEMBERS = {"stop",       "gotoAndPlay",      "gotoAndStop",    "play",
                                                "resetSlow",  "setupFrameLabels", "returnToPlayer", "dispose"};

template <std::size_t N>
bool oneOf(const std::array<const char*, N>& names, const std::string& name) {
    return std::any_of(names.begin(), names.end(), [&](const char* n) { return name == n; });
}

[[noreturn]] void nullReference() {
    throw rt::TypeError("Error #1009: Cannot access a property or method of a null object reference.", 1009);
}

std::string randomId() { return rt::numberToString(rt::random()) + "BMPMC"; }

// SWB: "SWB", origin x, origin y (int16), count (int8), then per frame left, top, width, height
// (int16) and width * height straight ARGB values, all big-endian. Every size is checked against
// the bytes that remain before anything is allocated.
BmpMC::Frames parseSWB(const rt::codec::ByteArray& data) {
    const std::uint8_t* b = data.data();
    const std::size_t n = data.length();
    if (n < 3 || b[0] != 'S' || b[1] != 'W' || b[2] != 'B')
        throw rt::ArgumentError("传入的数据格式不正确，应该是SWB格式的数据！");
    // Bytes FF FE make 65534, which the int16 cast turns into -2.
    auto s16 = [b](std::size_t at) { return int(std::int16_t(std::uint16_t(b[at] << 8 | b[at + 1]))); };
    if (n < 8) throw rt::ArgumentError("SWB数据不完整：缺少文件头！");
    const int originX = s16(3), originY = s16(5);
    // Signed, so at most 127 frames: a byte of 200 reads as -56 and is refused, with the raw 200
    // in the message.
    const int count = int(std::int8_t(b[7]));
    if (count < 0) throw rt::ArgumentError("SWB数据的帧数不正确：" + std::to_string(int(b[7])));
    BmpMC::Frames frames;
    frames.reserve(std::size_t(count));
    std::size_t pos = 8;
    for (int k = 0; k < count; ++k) {
        // pos never passes n, so this unsigned difference cannot wrap; the check on the pixel
        // bytes below keeps that true for the next round.
        if (n - pos < 8) throw rt::ArgumentError("SWB数据不完整：第" + std::to_string(k) + "帧缺少帧头！");
        const int left = s16(pos), top = s16(pos + 2), w = s16(pos + 4), h = s16(pos + 6);
        pos += 8;
        if (w < 1 || h < 1)
            throw rt::ArgumentError("SWB数据第" + std::to_string(k) + "帧的尺寸不正确：" + std::to_string(w) + "×" +
                                    std::to_string(h));
        // Both sides are at least 1 and at most 32767, so the product stays below 2^32 and fits a
        // 32-bit size_t too.
        const std::size_t bytes = std::size_t(w) * std::size_t(h) * 4;
        if (n - pos < bytes) throw rt::ArgumentError("SWB数据不完整：第" + std::to_string(k) + "帧的像素不足！");
        auto pixels = std::make_shared<rt::BitmapData>(w, h, true, 0);
        rt::render::Surface surface = pixels->surface(); // shares the pixels
        surface.setPixels(rt::render::IRect{0, 0, w, h}, b + pos, bytes);
        surface.markDirty();
        pixels->changed();
        pos += bytes;
        auto frame = std::make_shared<BmpFrame>(k, std::move(pixels));
        // Offsets are stored relative to the origin: left 10 with origin 4 gives x 6.
        frame->x = left - originX;
        frame->y = top - originY;
        frames.push_back(std::move(frame));
    }
    return frames;
}

} // namespace

// The bitmap goes in through addChildInternal because the public addChild throws. Both stage
// listeners are in place before init, which may already start playing.
BmpMC::BmpMC(Frames vtFrames, bool bPlay, std::optional<std::string> id, bool bIgnoreScripts)
    : gcId_(id ? *id : randomId()), ignoreScripts_(bIgnoreScripts) {
    setName(gcId_);
    bitmap_ = std::make_shared<rt::Bitmap>(nullptr, rt::PixelSnapping::AUTO, true);
    addChildInternal(bitmap_, 0);
    addEventListener(rt::Event::ADDED_TO_STAGE, rt::Listener(this, &BmpMC::onAddedToStage));
    addEventListener(rt::Event::REMOVED_FROM_STAGE, rt::Listener(this, &BmpMC::onRemovedFromStage));
    init(std::move(vtFrames), bPlay);
}

// Leaves the player's books first, then gives up the frame records without disposing pixels, which
// other clips may still show.
BmpMC::~BmpMC() {
    BmpPlayer::Instance().forget(this);
    releaseFrames(false);
}

// Expects the old frames to be released already. Frame 1's actions run before takeCurrent, so if
// one of them jumps, the frame it ended on becomes the current one. An empty list leaves the
// number as it was.
void BmpMC::init(Frames frames, bool bPlay) {
    adoptFrames(std::move(frames));
    if (!frames_.empty()) {
        enterFrameNumber(1);
        takeCurrent();
    }
    if (bPlay) play();
}

// ---- Properties ---------------------------------------------------------------------------------

std::string BmpMC::currentFrameLabel() const { return current_ ? current_->frameLabel() : std::string(); }

// Also sets the default that resetSlow falls back to. With 2, doPlay advances on one call and sits
// out the next two, so a frame lasts three calls.
void BmpMC::setSlow(int n) {
    slow_ = n;
    defaultSlow_ = n;
}

// Changes the running value only: 0 or more is taken as given, a negative n brings back the
// default from setSlow.
void BmpMC::resetSlow(int n) { slow_ = n >= 0 ? n : defaultSlow_; }

// True is only remembered here; checkInput then switches the mouse on or off by the pixel under
// the pointer. False takes effect at once.
void BmpMC::setMouseEnabled(bool v) {
    mouseRequest_ = v;
    if (!v) InteractiveObject::setMouseEnabled(false);
}

// 0 stands for an unknown label; it can't clash, as frames count from 1.
int BmpMC::frameOfLabel(const std::string& label) const {
    auto it = labels_.find(label);
    return it == labels_.end() ? 0 : it->second;
}

bool BmpMC::hasFrameLabel(const std::string& label) const { return labels_.count(label) != 0; }

// ---- Jumps --------------------------------------------------------------------------------------

int BmpMC::checkedTarget(const rt::Value& target) const {
    // Unlike frameNumber, which answers 0, a bad target throws here, before the jump has changed
    // anything.
    if (target.isNumber() && target.isInteger()) {
        const double n = target.asNumber();
        if (n < 1 || n > totalFrames()) throw rt::ArgumentError("帧索引超出范围！");
        return int(n);
    }
    if (target.isString()) {
        auto it = labels_.find(target.asString());
        if (it == labels_.end()) throw rt::ArgumentError("提供的帧标签 " + target.asString() + " 不存在！");
        return it->second;
    }
    throw rt::ArgumentError("target参数类型不正确，只能是int或者String");
}

// skipped_ makes the next due doPlay show this frame instead of stepping past it: after a jump to
// 7 that call displays 7 and the following one moves to 8. takeCurrent comes last because an
// action of the frame may have jumped on.
void BmpMC::jump(int frame) {
    enterFrameNumber(frame);
    skipped_ = true;
    takeCurrent();
}

void BmpMC::gotoAndPlay(const rt::Value& target) {
    jump(checkedTarget(target));
    if (!playing_) play();
}

// Displays right away, since doPlay does not draw the current frame of a stopped clip.
void BmpMC::gotoAndStop(const rt::Value& target) {
    jump(checkedTarget(target));
    if (playing_) stop();
    display();
}

void BmpMC::takeCurrent() {
    // Frame n sits at position n - 1; number 0 or one past the end gives no current frame.
    current_ = currentFrame_ >= 1 && currentFrame_ <= totalFrames() ? frames_[std::size_t(currentFrame_ - 1)] : nullptr;
}

// ---- Frame actions ------------------------------------------------------------------------------

int BmpMC::frameNumber(const rt::Value& frame) const {
    if (frame.isNumber() && frame.isInteger()) return frame.toInt();
    if (frame.isString()) return frameOfLabel(frame.asString());
    return 0;
}

// Refuses, with false, a frame that can't be resolved, an empty function and a function already on
// that frame. The same function may sit on several frames.
bool BmpMC::addFrameAction(const rt::Function& fun, const rt::Value& frame, std::optional<rt::Args> args,
                           bool bDisposable) {
    const int n = frameNumber(frame);
    if (n < 1 || n > totalFrames() || !fun) return false;
    auto& cells = actions_[n];
    for (const auto& c : cells)
        if (c->fun == fun) return false;
    cells.push_back(std::make_shared<FrameFunCell>(n, fun, std::move(args), bDisposable));
    return true;
}

void BmpMC::removeFrameAction(const rt::Function& fun, const rt::Value& frame) {
    const int n = frameNumber(frame);
    auto it = actions_.find(n);
    if (it == actions_.end()) return;
    auto& cells = it->second;
    cells.erase(std::remove_if(cells.begin(), cells.end(), [&](const Cell& c) { return c->fun == fun; }), cells.end());
    if (cells.empty()) actions_.erase(it);
    // pending_ is a copy of the frame's list, so while that frame's pass is running the function
    // must be taken out there too, or it would still be called.
    if (passFrame_ == n && n == currentFrame_)
        pending_.erase(std::remove_if(pending_.begin(), pending_.end(), [&](const Cell& c) { return c->fun == fun; }),
                       pending_.end());
}

bool BmpMC::existActionOnFrame(const rt::Function& fun, const rt::Value& frame) const {
    auto it = actions_.find(frameNumber(frame));
    if (it == actions_.end()) return false;
    return std::any_of(it->second.begin(), it->second.end(), [&](const Cell& c) { return c->fun == fun; });
}

// The number is set before the actions run, so they see the frame they belong to.
void BmpMC::enterFrameNumber(int frame) {
    currentFrame_ = frame;
    runActions(frame);
}

void BmpMC::runActions(int frame) {
    if (ignoreScripts_) return;
    auto it = actions_.find(frame);
    if (it == actions_.end() || it->second.empty()) return;
    // A jump made by an action starts a pass of its own, which drops what is left of this one.
    pending_ = it->second;
    // The destructor closes the pass even when an action throws. An inner pass leaves pending_
    // empty, which also ends the loop of the outer one, and puts the outer frame number back.
    struct Pass {
        BmpMC& clip;
        int outer;
        ~Pass() {
            clip.pending_.clear();
            clip.passFrame_ = outer;
        }
    } pass{*this, passFrame_};
    passFrame_ = frame;
    auto self = sharedAs<BmpMC>(); // an action may drop the last other reference to the clip
    while (!pending_.empty()) {
        Cell cell = pending_.front();
        // Taken out before it runs, because the action may jump and refill or clear pending_.
        pending_.erase(pending_.begin());
        cell->run();
        // The list is looked up again, as the action may have changed or removed it. Comparing the
        // cell itself, not its function, spares a cell newly added with the same function.
        if (cell->disposable && !disposed_) {
            auto found = actions_.find(cell->frameId);
            if (found != actions_.end()) {
                auto& cells = found->second;
                cells.erase(std::remove(cells.begin(), cells.end(), cell), cells.end());
                if (cells.empty()) actions_.erase(found);
            }
        }
    }
}

// The function carries this clip as owner and its name, which is how makeCopy recognises it. Names
// outside MEMBERS are looked up as properties; anything but a function gives an empty one.
rt::Function BmpMC::member(const std::string& name) {
    if (oneOf(MEMBERS, name)) {
        std::weak_ptr<void> life = lifeToken();
        return rt::Function::bound(this, name, [this, life, name](const rt::Args& a) -> rt::Value {
            // The token, held weakly, turns a call after the clip's end into a no-op instead of a
            // use of a dangling this.
            if (life.expired()) return {};
            const rt::Value arg = a.empty() ? rt::Value() : a[0];
            if (name == "stop") stop();
            else if (name == "play") play();
            else if (name == "gotoAndPlay") gotoAndPlay(arg);
            else if (name == "gotoAndStop") gotoAndStop(arg);
            else if (name == "resetSlow") resetSlow(arg.toInt());
            else if (name == "setupFrameLabels") setupFrameLabels();
            else if (name == "returnToPlayer") returnToPlayer();
            else if (name == "dispose") dispose(arg.toBoolean());
            return {};
        });
    }
    const rt::Value prop = getProp(name);
    return prop.isFunction() ? prop.asFunction() : rt::Function();
}

// ---- Copies -------------------------------------------------------------------------------------

std::shared_ptr<BmpMC> BmpMC::makeCopy(Frames frames, bool bPlay, std::optional<std::string> id) {
    auto c = std::make_shared<BmpMC>(std::move(frames), bPlay, std::move(id));
    // The source's running value, even after a resetSlow, becomes the default of the copy.
    c->setSlow(slow_);
    c->setupFrameLabels();
    for (const auto& [frame, cells] : actions_) {
        for (const auto& cell : cells) {
            // Only control functions bound to the source itself are carried over, and they are
            // bound anew: a stop on frame 5 must stop the copy, not the source. Other actions stay
            // behind.
            if (cell->fun.owner() != this || !oneOf(CONTROL_OPERATIONS, cell->fun.name())) continue;
            c->addFrameAction(c->member(cell->fun.name()), frame, cell->params, false);
        }
    }
    return c;
}

// Shares the frame records themselves, so each gains a clip holder and its edges are shared as
// well. The id stays the same.
std::shared_ptr<BmpMC> BmpMC::copy(bool bPlay) { return makeCopy(frames_, bPlay, gcId_); }

// New records over the same pixels, under the same id; freeing one clip's frames leaves pixels
// that the other's records still hold.
std::shared_ptr<BmpMC> BmpMC::clone(bool bPlay) {
    Frames f;
    f.reserve(frames_.size());
    for (const auto& fr : frames_) f.push_back(fr ? fr->clone() : nullptr);
    return makeCopy(std::move(f), bPlay, gcId_);
}

// Copies pixels frame by frame, so two frames that shared one buffer get one each, and the new
// clip draws a random id.
std::shared_ptr<BmpMC> BmpMC::duplicate(bool bPlay) {
    Frames f;
    f.reserve(frames_.size());
    for (const auto& fr : frames_) f.push_back(fr ? fr->duplicate() : nullptr);
    return makeCopy(std::move(f), bPlay, std::nullopt);
}

// ---- Labels and edges ---------------------------------------------------------------------------

void BmpMC::setupFrameLabels() {
    // The first frame with a label wins, and labels already known keep their number.
    for (const auto& f : frames_)
        if (f && !f->frameLabel().empty() && !labels_.count(f->frameLabel())) labels_[f->frameLabel()] = f->index();
    takeCurrent();
    const auto shown = bitmap_ ? bitmap_->bitmapData() : nullptr;
    if (shown != (current_ ? current_->bitmapData() : nullptr)) display();
}

rt::Value BmpMC::getEdges() const {
    if (!current_) return {};
    rt::Value e = current_->edges;
    // References are followed at most once per frame, so a loop of references ends.
    for (int steps = 0; e.isRecord() && e["type"].toNumber() == 1; ++steps) {
        const rt::Value pos = e["value"];
        // Positions count from 0, unlike frame numbers: a value of 2 leads to the third frame. A
        // fraction, a position outside the list or an endless chain gives an empty value.
        if (steps > totalFrames() || !pos.isNumber() || !pos.isInteger()) return {};
        const double p = pos.asNumber();
        if (p < 0 || p >= totalFrames() || !frames_[std::size_t(p)]) return {};
        e = frames_[std::size_t(p)]->edges;
    }
    return e.isNullish() ? rt::Value() : e;
}

// ---- Ownership of frames ------------------------------------------------------------------------

void BmpMC::adoptFrames(Frames frames) {
    // Counted per entry: a record listed twice is held twice, and releaseFrames gives it back
    // twice.
    for (const auto& f : frames)
        if (f) f->retainByClip();
    frames_ = std::move(frames);
}

// Two counts decide here: the record is disposed when no clip holds it any more, and its pixels
// are freed when no other record holds them.
void BmpMC::releaseFrames(bool freePixels) {
    // The bitmap never shows pixels that are about to be freed.
    if (freePixels && bitmap_) bitmap_->setBitmapData(nullptr);
    for (const auto& f : frames_)
        if (f && f->releaseByClip() == 0 && freePixels) f->dispose(true);
    frames_.clear();
}

void BmpMC::replaceFrames(Frames frames, const std::vector<std::pair<std::string, int>>& labels, bool bPlay,
                          bool freeOld) {
    // Stops and empties the clip before init takes the new list, so no current frame points into
    // the old one. The given labels only fill gaps in labels_.
    stop();
    releaseFrames(freeOld);
    current_ = nullptr;
    currentFrame_ = 0;
    for (const auto& [label, frame] : labels)
        if (!labels_.count(label)) labels_[label] = frame;
    init(std::move(frames), bPlay);
}

// ---- Building -----------------------------------------------------------------------------------

void BmpMC::buildFromMC(const std::shared_ptr<rt::MovieClip>& mc, bool bPlay, bool gcOldBmpds) {
    if (!mc) nullReference();
    setName(mc->name());
    Frames frames;
    std::vector<std::pair<std::string, int>> labels;
    const int total = mc->totalFrames();
    frames.reserve(std::size_t(total));
    for (int i = 1; i <= total; ++i) {
        // Moves the source clip itself, which is left on its last frame.
        mc->gotoAndStop(i);
        const rt::Rectangle bounds = mc->getBounds(mc.get());
        // Fractions are cut off, so 10.8 becomes 10; a side below 1 gives a frame without pixels.
        const int w = int(bounds.width), h = int(bounds.height);
        std::shared_ptr<rt::BitmapData> pixels;
        if (w > 0 && h > 0) {
            pixels = std::make_shared<rt::BitmapData>(w, h, true, 0);
            // Shifts the drawing so that its top-left corner lands on 0,0: bounds starting at -12
            // move by +12. The frame's x and y keep the offset for display.
            pixels->draw(*mc, rt::Matrix(1, 0, 0, 1, -bounds.x, -bounds.y), std::nullopt, "", std::nullopt, true);
        }
        const std::string label = mc->currentFrameLabel();
        if (!label.empty() && !labels_.count(label) &&
            std::none_of(labels.begin(), labels.end(), [&](const auto& l) { return l.first == label; }))
            labels.emplace_back(label, i);
        // A picture equal to the one just before it reuses that buffer, and the new one is
        // disposed at once. Earlier frames are not compared.
        if (pixels && !frames.empty()) {
            const auto& prev = frames.back()->bitmapData();
            if (prev && prev->width() == w && prev->height() == h && prev->surface().samePixels(pixels->surface())) {
                pixels->dispose();
                pixels = prev;
            }
        }
        auto frame = std::make_shared<BmpFrame>(i, std::move(pixels), label);
        frame->x = bounds.x;
        frame->y = bounds.y;
        frames.push_back(std::move(frame));
    }
    replaceFrames(std::move(frames), labels, bPlay, gcOldBmpds);
}

void BmpMC::buildFromBitmap(const std::shared_ptr<rt::BitmapData>& bmpd, int col, int frames, bool bPlay,
                            bool gcOldBmpds) {
    if (!bmpd) nullReference();
    if (col < 1 || frames < 0) throw rt::ArgumentError("Error #2015: Invalid BitmapData.", 2015);
    Frames cut;
    if (frames > 0) {
        // Rounds up: 10 frames in 4 columns take 3 rows, the last holding 2.
        const int rows = (frames + col - 1) / col;
        // Cells start at fractional positions while their size is cut to whole pixels: a width of
        // 100 in 3 columns gives starts 0, 33.33 and 66.67, each cell 33 wide.
        const double cellW = double(bmpd->width()) / col, cellH = double(bmpd->height()) / rows;
        const int w = int(cellW), h = int(cellH);
        cut.reserve(std::size_t(frames));
        for (int i = 0, n = 0; i < rows && n < frames; ++i) {
            for (int j = 0; j < col && n < frames; ++j, ++n) {
                auto pixels = std::make_shared<rt::BitmapData>(w, h, true, 0);
                pixels->copyPixels(*bmpd, rt::Rectangle(j * cellW, i * cellH, w, h), rt::Point(0, 0));
                cut.push_back(std::make_shared<BmpFrame>(n, std::move(pixels)));
            }
        }
    }
    replaceFrames(std::move(cut), {}, bPlay, gcOldBmpds);
}

void BmpMC::buildFromSWB(const rt::codec::ByteArray& data, bool bPlay, bool gcOld) {
    // Parsing ends before replaceFrames begins, so bad data throws with the clip's old frames
    // untouched.
    replaceFrames(parseSWB(data), {}, bPlay, gcOld);
}

// ---- Playing ------------------------------------------------------------------------------------

void BmpMC::doPlay() {
    if (disposed_) return;
    if (playing_) {
        if (countdown_ > 0) {
            --countdown_;
            return;
        }
        countdown_ = slow_;
        if (skipped_) {
            skipped_ = false;
            display();
            return;
        }
        if (frames_.empty()) return;
        // After the last frame the clip starts over at 1.
        const int next = currentFrame_ >= totalFrames() ? 1 : currentFrame_ + 1;
        currentFrame_ = next;
        takeCurrent();
        display();
        // Runs after display, so the frame is seen even if its action jumps away; the jump's
        // target then waits for the next due call. The action may also dispose the clip, hence the
        // check that follows.
        runActions(next);
        if (disposed_) return;
    } else if (bitmap_ && bitmap_->bitmapData() && !visible()) {
        display(); // a hidden clip lets go of its pixels
    }
    checkInput();
}

// The bitmap holds pixels only while the clip is visible, on the stage and on a frame that has
// some; otherwise it is emptied.
void BmpMC::display() {
    if (!bitmap_) return;
    const auto& pixels = current_ ? current_->bitmapData() : nullptr;
    if (pixels && visible() && stagePtr()) {
        bitmap_->setBitmapData(pixels);
        bitmap_->setSmoothing(true);
        bitmap_->setX(current_->x);
        bitmap_->setY(current_->y);
    } else {
        bitmap_->setBitmapData(nullptr);
    }
}

void BmpMC::checkInput() {
    if (!mouseRequest_ || !bitmap_ || !visible() || !stagePtr()) return;
    const auto& pixels = bitmap_->bitmapData();
    if (!pixels || pixels->disposed()) return;
    const int px = int(std::trunc(bitmap_->mouseX())), py = int(std::trunc(bitmap_->mouseY()));
    // Goes to the base class so that mouseRequest_ keeps the caller's wish. A pixel value of 0
    // lets the mouse through, any other value catches it.
    InteractiveObject::setMouseEnabled(pixels->getPixel32(px, py) > 0);
}

// ---- Life ---------------------------------------------------------------------------------------

void BmpMC::onAddedToStage(rt::Event& event) {
    if (event.targetPtr() != this) return;
    // A clip not owned by a shared pointer has no self and is not listed.
    if (auto self = sharedAs<BmpMC>()) BmpPlayer::Instance().addToPlayList(self);
}

void BmpMC::onRemovedFromStage(rt::Event& event) {
    if (event.targetPtr() != this) return;
    if (bitmap_) bitmap_->setBitmapData(nullptr);
    BmpPlayer::Instance().removeFromPlayList(this);
    // Returning comes last, once the clip shows nothing and has left the play list.
    if (autoReturn_) {
        rt::trace("自动归还", gcId_);
        returnToPlayer();
    }
}

void BmpMC::returnToPlayer() {
    if (auto self = sharedAs<BmpMC>()) BmpPlayer::Instance().returnMC(self);
}

// A second call does nothing. Clearing pending_ also ends an action pass that is under way, so an
// action may dispose its own clip.
void BmpMC::dispose(bool gcBmpds) {
    if (disposed_) return;
    auto self = sharedAs<BmpMC>(); // the pool may hold the last other reference
    BmpPlayer::Instance().gcMC(this);
    stop();
    labels_.clear();
    actions_.clear();
    pending_.clear();
    releaseFrames(gcBmpds);
    current_ = nullptr;
    currentFrame_ = 0;
    if (bitmap_) {
        bitmap_->setBitmapData(nullptr);
        // The internal removal is needed because the public removeChild throws. With bitmap_
        // empty, later calls to display and checkInput return at once.
        if (bitmap_->parentPtr() == this) removeChildInternal(getChildIndex(bitmap_.get()));
        bitmap_.reset();
    }
    disposed_ = true;
}

// ---- Refused child operations -------------------------------------------------------------------

std::shared_ptr<rt::DisplayObject> BmpMC::addChild(const std::shared_ptr<rt::DisplayObject>&) {
    // The child list belongs to the clip, which manages its bitmap through the internal variants;
    // these four public operations always throw.
    throw rt::Error("BmpMC.addChild,该函数已经禁用");
}
std::shared_ptr<rt::DisplayObject> BmpMC::addChildAt(const std::shared_ptr<rt::DisplayObject>&, int) {
    throw rt::Error("BmpMC.addChildAt,该函数已经禁用");
}
std::shared_ptr<rt::DisplayObject> BmpMC::removeChild(const std::shared_ptr<rt::DisplayObject>&) {
    throw rt::Error("BmpMC.removeChild,该函数已经禁用");
}
std::shared_ptr<rt::DisplayObject> BmpMC::removeChildAt(int) { throw rt::Error("BmpMC.removeChildAt,该函数已经禁用"); }

} // namespace olbrek::framework::animotion
