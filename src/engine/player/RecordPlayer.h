#pragma once
// Redraws a recording on a replay canvas, one recorded point per display frame (the runtime's
// ENTER_FRAME on the engine's stage), with the same tips, path and shapes that drew it live.
// A drawable record of n points takes n + 1 frames; null, clearing and skipped records take none.
// `complete` is called once at the end, and then cleared; the callee may release the player.
//
// Decisions:
// - Records come from other users: a text over MAX_TEXT_BYTES gives no record list, points and
//   values are checked once per record (ReplayStroke), and nothing is read past a list.
// - The round eraser tip is the player's own, one per eraser record; it is disposed as soon as
//   the pool's texture is replaced, and on release.
// - The dual brush's cache textures are held within the design size; when the budget cannot
//   hold them the record is skipped.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/EventDispatcher.h"
#include "core/Value.h"
#include "display/Stage.h"
#include "engine/player/ReplayStroke.h"
#include "engine/player/StrokeReplayAssist.h"
#include "engine/tools/ShapeStrokeKit.h"
#include "engine/tools/TipImagePool.h"

namespace engine::view::player {
class ReplayCanvas;
}

namespace engine::player {

class RecordPlayer : public rt::EventDispatcher {
    RT_CLASS(RecordPlayer)
public:
    static constexpr std::size_t MAX_TEXT_BYTES = std::size_t(16) << 20;

    RecordPlayer();
    ~RecordPlayer() override;

    // A non-empty JSON array becomes the record list (the pools are made the first time); any
    // other text changes nothing.
    void setData(const std::optional<std::string>& text);
    bool hasRecords() const;
    void setBoard(const std::shared_ptr<view::player::ReplayCanvas>& canvas);

    // Restarts from the first record on an emptied canvas; nothing without records or canvas.
    void play();
    void pause();
    // Attaches the frame step again, between play and the end.
    void resume();
    void stop(bool clear = false);
    // Stops, empties the canvas and drops everything; the player is not used afterwards.
    void release();

    std::function<void()> complete;

    // For tests and the view.
    bool playing() const { return attached_; }
    int currentPlayIndex = 0;
    std::size_t currentDataIndex = 0;
    std::string currenttoolType;
    int precaisaColorName = -1;
    double cascale = 1;
    const rt::Value& playerDataA() const { return playerDataA_; }
    tools::TipImagePool* currenttoolMapPool() const { return pool1_.get(); }
    tools::TipImagePool* currenttoolMapPool2() const { return pool2_.get(); }
    const StrokeReplayAssist& advanceAssist() const { return assist_; }
    const ReplayStroke& currentPlayerData() const { return current_; }

protected:
    // Where the tips come from: the board atlas and the widget textures. Tests count the asks.
    virtual rt::gpu::TexturePtr atlasTexture(const std::string& name);
    virtual rt::gpu::TexturePtr toolTexture(const std::string& name);

private:
    void player();
    bool prepareRecord(const rt::Value& element);
    rt::gpu::TexturePtr brushTexture(const std::string& name);
    void onFrame(rt::Event&);
    void drawPoint(std::size_t i);
    void endRecord();
    void bake(const std::string& mode);
    void emptyLayer();
    void recycle();
    void setMainTexture(rt::gpu::TexturePtr texture, bool owned = false);
    void dropOwnedTip();
    std::shared_ptr<rt::gpu::Shape> layer() const;

    rt::Value playerDataA_;
    ReplayStroke current_;
    std::unique_ptr<tools::TipImagePool> pool1_, pool2_;
    StrokeReplayAssist assist_;
    tools::ShapeStrokeKit kit_;
    rt::gpu::TexturePtr ownedTip_;
    std::optional<tools::Point> previous_;
    std::shared_ptr<view::player::ReplayCanvas> playerBoard;
    std::weak_ptr<rt::Stage> frameSource_;
    bool attached_ = false;
    bool active_ = false;
    bool released_ = false;
};

} // namespace engine::player
