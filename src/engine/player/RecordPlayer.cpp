/*
 * Replays a JSON array of drawing records on a canvas, at most one point per frame. player finds
 * the next record it can prepare and resume attaches the frame listener; onFrame then hands the
 * points to drawPoint until they run out and player is called again. Most kinds draw a point on
 * the board's layer with pooled images, bake it into the canvas texture, then empty the layer and
 * recycle the images. The two-texture brush gathers its whole stroke on the layer and is baked at
 * the end.
 */
#include "engine/player/RecordPlayer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/Json.h"
#include "core/Log.h"
#include "engine/asset/BoardAssetLoader.h"
#include "engine/asset/LoadToolResItem.h"
#include "engine/common/EngineGlobals.h"
#include "engine/tools/EraserTool.h"
#include "engine/view/player/ReplayCanvas.h"

namespace engine::player {

namespace {

constexpr const char* BITMAP_BRUSH = "bitmapBrush";
constexpr const char* RAINBOW = "caihongbitmapBrush";
constexpr const char* DUAL = "DualbitmapBrush";
constexpr const char* MULTI = "MutilbitmapBrush";
constexpr const char* ERASER = "ca";
constexpr const char* STAMP = "zhang";
constexpr const char* STICKER = "tietu";
constexpr const char* GAME = "game";
constexpr const char* SCRAPE = "guatu";
constexpr const char* CLEAR = "cleardraw";

} // namespace

RT_DEFINE_CLASS(RecordPlayer, "engine::player::RecordPlayer", rt::EventDispatcher)

RecordPlayer::RecordPlayer() = default;

RecordPlayer::~RecordPlayer() {
    // The stage is held weakly and may be gone already, in which case there is nothing to detach
    // from.
    if (auto stage = frameSource_.lock(); stage && attached_)
        stage->removeEventListener(rt::Event::ENTER_FRAME, rt::Listener(this, &RecordPlayer::onFrame));
    for (auto* pool : {pool1_.get(), pool2_.get()})
        if (pool) pool->dispose();
    kit_.dispose();
    dropOwnedTip();
}

void RecordPlayer::setData(const std::optional<std::string>& text) {
    // Text that is refused, here or after parsing, leaves the records loaded before in place.
    if (released_ || !text || text->empty() || text->size() > MAX_TEXT_BYTES) return;
    auto parsed = rt::json::parse(*text);
    if (!parsed.ok || !parsed.value.isArray() || parsed.value.asArray().empty()) return;
    playerDataA_ = parsed.value;
    // The pools exist only once usable data has arrived, which is why other methods test pool1_
    // before drawing.
    if (!pool1_) pool1_ = std::make_unique<tools::TipImagePool>();
    if (!pool2_) pool2_ = std::make_unique<tools::TipImagePool>();
}

bool RecordPlayer::hasRecords() const { return playerDataA_.isArray() && !playerDataA_.asArray().empty(); }

void RecordPlayer::setBoard(const std::shared_ptr<view::player::ReplayCanvas>& canvas) {
    if (!released_) playerBoard = canvas;
}

std::shared_ptr<rt::gpu::Shape> RecordPlayer::layer() const {
    if (!playerBoard || playerBoard->released()) return nullptr;
    return playerBoard->drawingLayer();
}

void RecordPlayer::play() {
    if (released_ || !hasRecords() || !playerBoard) return;
    auto self = sharedAs<RecordPlayer>(); // `complete` may drop the last owner
    // stop clears active_ and both indices, so it has to come before active_ is set.
    stop(true);
    active_ = true;
    player();
}

// The indices and active_ are kept, so resume goes on with the next point of the same record.
void RecordPlayer::pause() {
    if (!attached_) return;
    attached_ = false;
    if (auto stage = frameSource_.lock())
        stage->removeEventListener(rt::Event::ENTER_FRAME, rt::Listener(this, &RecordPlayer::onFrame));
}

void RecordPlayer::resume() {
    // active_ holds from play until stop, so resume cannot start a player that was not playing.
    // The attached_ test keeps the listener from being added twice.
    if (released_ || !active_ || attached_) return;
    auto stage = common::EngineGlobals::stage;
    if (!stage) return;
    stage->addEventListener(rt::Event::ENTER_FRAME, rt::Listener(this, &RecordPlayer::onFrame));
    // Remembered so that pause takes the listener off this very stage, even if the global one has
    // been replaced since.
    frameSource_ = stage;
    attached_ = true;
}

void RecordPlayer::stop(bool clear) {
    rt::traceText("jiesu hua");
    pause();
    active_ = false;
    currentPlayIndex = 0;
    currentDataIndex = 0;
    previous_.reset();
    // The images leave the layer before recycle returns them to their pools; otherwise a pool
    // could hand out an image that is still on display.
    if (layer()) emptyLayer();
    assist_.clearDualCaches();
    if (clear && playerBoard) playerBoard->clear();
    assist_.clear();
    recycle();
}

void RecordPlayer::release() {
    if (released_) return;
    // Has to run while the board and pools are still there, since it empties the layer, clears the
    // canvas and recycles images.
    stop(true);
    released_ = true;
    assist_.release();
    playerDataA_ = rt::Value();
    for (auto* pool : {&pool1_, &pool2_}) {
        if (*pool) (*pool)->dispose();
        pool->reset();
    }
    kit_.dispose();
    dropOwnedTip();
    current_ = ReplayStroke();
    complete = nullptr;
    playerBoard.reset();
}

void RecordPlayer::player() {
    const auto& list = playerDataA_.asArray().items();
    // Nulls, canvas clears and records that cannot be prepared are dealt with in this loop without
    // using up a frame; it ends at a record to draw or at the end of the list.
    for (;;) {
        if (currentPlayIndex >= int(list.size())) {
            currentPlayIndex = 0;
            // The player is idle again before the callback runs, so the callback may set a new
            // complete and call play.
            stop();
            // Nothing of the player is touched once the callee has it: it may release us.
            auto done = std::move(complete);
            complete = nullptr;
            if (done) done();
            return;
        }
        // The index moves on at once: while a record is drawn, currentPlayIndex already points to
        // the one after it.
        const rt::Value& element = list[std::size_t(currentPlayIndex++)];
        if (element.isNull()) continue;
        if (element.isRecord() && element["tooltype"] == rt::Value(CLEAR)) {
            if (playerBoard && playerBoard->canvasTexture()->valid()) playerBoard->canvasTexture()->clear();
            continue;
        }
        if (!prepareRecord(element)) continue;
        resume();
        return;
    }
}

rt::gpu::TexturePtr RecordPlayer::atlasTexture(const std::string& name) {
    if (name.empty() || !asset::BoardAssetLoader::assetManager) return nullptr;
    return asset::BoardAssetLoader::assetManager->getTexture(name);
}

rt::gpu::TexturePtr RecordPlayer::toolTexture(const std::string& name) {
    if (name.empty()) return nullptr;
    return asset::LoadToolResItem::getToolTexture(name);
}

rt::gpu::TexturePtr RecordPlayer::brushTexture(const std::string& name) {
    if (auto t = atlasTexture(name)) return t;
    // The atlas is tried with the name as it is, then with the part after the marker behind a
    // fixed prefix: "imgBStyle7" is looked up as "imgBStyle007". Text before the marker is
    // dropped. The tool textures come last.
    static constexpr std::string_view STYLE = "imgBStyle";
    if (auto at = name.find(STYLE); at != std::string::npos)
        if (auto t = atlasTexture("imgBStyle00" + name.substr(at + STYLE.size()))) return t;
    return toolTexture(name);
}

void RecordPlayer::dropOwnedTip() {
    if (ownedTip_) ownedTip_->dispose();
    ownedTip_.reset();
}

void RecordPlayer::setMainTexture(rt::gpu::TexturePtr texture, bool owned) {
    if (!pool1_) return;
    // The layer is empty between points: no stamp shows the old tip any more.
    if (ownedTip_ && ownedTip_ != texture) dropOwnedTip();
    pool1_->setTexture(texture);
    // Only a texture passed as owned, as the eraser tip is, is kept for disposal; the others
    // belong to whoever loaded them.
    if (owned) ownedTip_ = std::move(texture);
}

bool RecordPlayer::prepareRecord(const rt::Value& element) {
    if (!element.isRecord() || !pool1_) return false;
    // This replaces the previous stroke even when the record is then refused; player simply tries
    // the next one.
    current_ = ReplayStroke::from(element);
    currenttoolType = current_.tooltype;
    const std::string& kind = current_.tooltype;
    if (kind == BITMAP_BRUSH || kind == RAINBOW) {
        auto texture = brushTexture(current_.bitmapname);
        if (!texture) return false;
        setMainTexture(texture);
        if (kind == RAINBOW)
            assist_.colorStartindex = int(std::clamp(current_.colorindex, -1e9, 1e9));
        return true;
    }
    if (kind == GAME || kind == STAMP || kind == STICKER || kind == SCRAPE) {
        auto texture = toolTexture(current_.bitmapname);
        if (!texture) return false;
        setMainTexture(texture);
        return true;
    }
    // Both textures and the caches must be there before either pool is changed. The caches take
    // the record's own size, or the global one where the record gives none.
    if (kind == DUAL) {
        auto one = atlasTexture(current_.bitmapname), two = atlasTexture(current_.bitmapname2);
        if (!one || !two) return false;
        if (!assist_.makeDualCaches(current_.width.value_or(common::EngineGlobals::visulWidth),
                                    current_.height.value_or(common::EngineGlobals::visulHeight)))
            return false; // the texture budget cannot hold its caches
        setMainTexture(one);
        pool2_->setTexture(two);
        return true;
    }
    if (kind == MULTI) {
        // No tip is chosen here, because drawPoint sets it from each point's colour number.
        current_.style.colorable = false; // its colours are its textures
        return true;
    }
    if (kind == ERASER) {
        auto tip = tools::EraserTool::makeTip();
        if (!tip) return false;
        setMainTexture(tip, true);
        return true;
    }
    return false;
}

void RecordPlayer::onFrame(rt::Event&) {
    // player may run complete, which can drop the last outside owner, so this reference keeps the
    // object alive until the method returns.
    auto self = sharedAs<RecordPlayer>();
    if (!attached_) return;
    // A record of 3 points takes four frames: three draw points 0 to 2, and the fourth closes the
    // record and prepares the next, whose first point waits for the fifth.
    if (currentDataIndex >= current_.size()) {
        endRecord();
        player();
        return;
    }
    drawPoint(currentDataIndex++);
}

void RecordPlayer::endRecord() {
    currentDataIndex = 0;
    assist_.clear();
    // No colour number is current any more, so the next multi-texture record looks up its first
    // tip afresh.
    precaisaColorName = -1;
    cascale = 1;
    previous_.reset();
    // The other kinds were baked point by point; this stroke is still on the layer and would be
    // lost if the layer were emptied before the bake.
    if (current_.tooltype == DUAL && layer()) {
        bake(rt::gpu::BlendMode::NORMAL);
        emptyLayer();
        assist_.clearDualCaches();
        recycle();
    }
}

void RecordPlayer::bake(const std::string& mode) {
    auto l = layer();
    auto texture = playerBoard ? playerBoard->canvasTexture() : nullptr;
    if (!l || !texture || !texture->valid()) return;
    // The mode is set on the layer just for this draw and put back afterwards, so an erase does
    // not carry over to the next bake.
    l->setBlendMode(mode);
    texture->draw(*l, rt::render::Affine());
    l->setBlendMode(rt::gpu::BlendMode::NORMAL);
}

void RecordPlayer::emptyLayer() {
    auto l = layer();
    if (!l) return;
    l->graphics().clear();
    l->removeChildren(); // the pools own the images
}

void RecordPlayer::recycle() {
    for (auto* pool : {pool1_.get(), pool2_.get()})
        if (pool) pool->recycleAll();
}

void RecordPlayer::drawPoint(std::size_t i) {
    auto l = layer();
    // onFrame has already counted the point, so without a usable layer the replay runs on to its
    // end and draws nothing.
    if (!l || !pool1_ || i >= current_.size()) return;
    const tools::Point p = current_.points[i];
    // A skipped point leaves previous_ alone, so the next eraser or scrape segment starts from the
    // last usable point.
    if (!ReplayStroke::usable(p)) return;
    const std::string& kind = current_.tooltype;
    auto brush = [&] {
        assist_.addPoint(p);
        if (kind == RAINBOW)
            assist_.drawRainbow(*l, *pool1_, current_, i);
        else
            assist_.draw(*l, *pool1_, current_, i);
        bake(rt::gpu::BlendMode::NORMAL);
        emptyLayer();
        recycle();
    };
    if (kind == BITMAP_BRUSH || kind == RAINBOW) {
        brush();
    } else if (kind == MULTI) {
        const double number = current_.param(i);
        if (std::isfinite(number)) {
            const int colour = int(std::clamp(std::trunc(number), -1e9, 1e9));
            // The tip is looked up only when the number changes: 3, 3, 5 needs two lookups. If a
            // number has no texture, the tip in use stays.
            if (colour != precaisaColorName) {
                precaisaColorName = colour;
                if (auto texture = atlasTexture("imgBStyleCaiSha" + std::to_string(colour))) setMainTexture(texture);
            }
        }
        brush();
    } else if (kind == DUAL) {
        assist_.addPoint(p);
        assist_.drawDual(*l, *pool1_, *pool2_, current_, i);
    } else if (kind == ERASER) {
        // The first point has no predecessor, so its segment starts and ends at the same place.
        const tools::Point from = previous_.value_or(p);
        previous_ = p;
        // The returned value is fed into the next segment, which ties the segments of one stroke
        // together; endRecord sets it back to 1.
        cascale = kit_.eraseSegment(*l, nullptr, pool1_->texture(), current_.style.spacing, current_.style.direction,
                                    1, 0.02, "ZI", 0.25, 5, cascale, 1, from, p);
        bake(rt::gpu::BlendMode::ERASE);
        kit_.clearLayer(*l);
        recycle();
    } else if (kind == STAMP || kind == STICKER || kind == GAME) {
        double rotation = 0, scale = 1, alpha = 1;
        // A game image has no parameters and keeps the defaults. For a stamp or sticker, a point
        // without its three values is skipped.
        if (kind != GAME && !current_.triple(i, rotation, scale, alpha)) return;
        auto image = pool1_->getInstance();
        if (!image) return;
        if (kind == GAME) {
            // The image is shifted by half its size: a point at (100, 50) with a 40 x 20 image
            // gives (120, 60). The other kinds use the point itself.
            image->setX(p.x + image->width() / 2);
            image->setY(p.y + image->height() / 2);
        } else {
            image->setX(p.x);
            image->setY(p.y);
            image->setRotation(rotation);
            // The limit works in both directions, so a negative scale keeps its sign.
            image->setScale(std::clamp(scale, -ReplayStroke::MAX_SCALE, ReplayStroke::MAX_SCALE));
            image->setAlpha(alpha);
        }
        l->addChild(image);
        bake(rt::gpu::BlendMode::NORMAL);
        emptyLayer();
        recycle();
    } else if (kind == SCRAPE) {
        // The first point gets a start one pixel up and to the left, (99, 99) for (100, 100), so
        // that its segment has a length.
        const tools::Point from = previous_.value_or(tools::Point{p.x - 1, p.y - 1});
        // Stored before the parameters are checked: a point that lacks them draws nothing but is
        // still the start of the next segment.
        previous_ = p;
        double width = 0, colour = 0, alpha = 0;
        if (!current_.triple(i, width, colour, alpha)) return;
        std::vector<int> commands;
        std::vector<double> data;
        // The lists are new for each point and dropped after it. The limits on the colour keep its
        // cast to an unsigned integer in range.
        tools::ShapeStrokeKit::texturedSegment(*l, &commands, &data, pool1_->texture(),
                                               std::clamp(width, 0.0, common::EngineGlobals::visulWidth),
                                               std::uint32_t(std::clamp(colour, 0.0, double(0xFFFFFF))),
                                               std::clamp(alpha, 0.0, 1.0), from, p);
        bake(rt::gpu::BlendMode::NORMAL);
        emptyLayer();
        recycle();
    }
}

} // namespace engine::player
