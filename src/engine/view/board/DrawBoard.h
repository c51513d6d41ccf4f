#pragma once
// The GPU view on which one drawing is made. Its layer container holds, bottom to top, the
// background colour, the canvas (a persistent render texture, the only layer that starts
// strokes), the live layer of the stroke in progress, the sticker layer and, in custom-background
// mode, the guide lines. Touches on the canvas go to the current tool; every change pushes a
// history point and hands its recording entries to the recording manager.
//
// Decisions:
// - Each history point knows how many recording entries its step added (0 for the first point,
//   2 for a sticker bake, 1 otherwise); undo and redo move that many, so the recording follows.
// - A history count of 0 means no history: pushes, undo and redo do nothing.
// - The canvas is at scale 1: its texels are record coordinates.
// - The background is the colour OR 0xFF000000, so 0xRRGGBB and 0xFFRRGGBB agree.
// - While locked, touches on the canvas and the stickers do nothing.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Value.h"
#include "display/BitmapData.h"
#include "engine/common/SImage.h"
#include "engine/common/SRenderTexture.h"
#include "engine/common/SViewSprite.h"
#include "engine/player/RecordManager.h"
#include "engine/tools/IDrawTool.h"
#include "engine/view/board/CanvasTouchTracker.h"
#include "engine/view/board/HistoryPoint.h"
#include "engine/view/board/IBoardPanel.h"
#include "engine/view/board/StickerImage.h"
#include "engine/view/board/StickerObjectManager.h"
#include "gpu/Image.h"
#include "gpu/Shape.h"

namespace engine::display {
class LoadingBuffer;
}
namespace engine::loader {
class PostLoader;
}

namespace engine::view::board {

class DrawBoard : public common::SViewSprite {
    RT_CLASS(DrawBoard)
public:
    static constexpr const char* DRAW = "draw";
    static constexpr const char* OBJECT = "object";
    static constexpr const char* GUIDE_LINES = "imgBoardXLine";

    explicit DrawBoard(double canvasWidth = 2048, double canvasHeight = 1536, unsigned historyCount = 0);
    ~DrawBoard() override;

    void release() override;

    // --- toolbar entries ---
    // Runs "useTool" + rest: true for the board's entries (those that do nothing on the board
    // included), false for any other name ("Up", "Down", "Scroll").
    virtual bool useTool(const std::string& rest);
    void useToolBack();
    // The eraser; the same one when it is already current.
    void useToolCha();
    void useToolHisBack() { undo(); }
    void useToolHisAntiBack() { redo(); }
    void useToolFinish();

    // --- tools and content ---
    virtual void useBrush(rt::gpu::TexturePtr tip, const std::string& tipName, double spacing, int direction);
    // Of the current brush; another tool asks the panel for a brush instead; no tool: nothing.
    virtual void setColor(std::uint32_t color = 0);
    virtual void setAlpha(double alpha = 1);
    virtual void setBrushTip(rt::gpu::TexturePtr tip, const std::string& tipName, double spacing);
    virtual void useStamp(rt::gpu::TexturePtr texture, const std::string& name, const std::string& rotation = "1");
    virtual void useScrape(rt::gpu::TexturePtr texture, const std::string& name);
    // A sticker at the canvas centre, named "tietu" and the next number.
    virtual void addSticker(rt::gpu::TexturePtr texture, const std::string& name);
    // Draws the sticker into the canvas and disposes it.
    void bakeSticker(const StickerImagePtr& sticker);
    // Drawing and stickers go (one history step); hadDraw stays.
    virtual void clearCanvas();
    virtual void setLocked(bool locked = false);
    bool locked() const { return locked_; }
    void enterCustomSkinMode();
    // The drawing becomes the bitmap at the origin, unscaled, and history starts again.
    void setCanvasImage(const std::shared_ptr<rt::BitmapData>& bitmap);
    void setBackgroundColor(std::uint32_t color);
    // An image over a copy of the canvas, owned by the caller; null when no copy fits.
    std::shared_ptr<common::SImage> snapshotCanvas();
    // The board as it is seen, without the guide lines.
    std::shared_ptr<rt::BitmapData> captureImage();

    // --- history ---
    void resetHistory(unsigned levels);
    // entries: how many recording entries the change adds (a sticker bake adds 2).
    void pushHistory(int entries = 1);
    void undo();
    void redo();
    bool restoreHistoryPoint();
    std::vector<StickerImagePtr> stickersFromXml(const std::string& xml);
    void updateHistoryButtons();
    const std::vector<std::unique_ptr<HistoryPoint>>& history() const { return history_; }
    std::size_t historyPosition() const { return historyPosition_; }
    unsigned historyLimit() const { return historyLimit_; }

    // --- draft saving and upload (DrawBoardPrompts.cpp, DrawBoardUpload.cpp) ---
    // The back button with something drawn.
    virtual void confirmLeave();
    // The finish button with something drawn.
    virtual void askUpload();
    // Part of release: the busy overlay and the pending work of a save.
    void releaseDrafts();
    // The steps after the 400 ms delay; public for the benchmarks.
    void saveDraft();
    void startUpload();
    void onUploadAnswer(std::optional<std::vector<std::uint8_t>> data, const std::string& tag, int code);
    void onUploadDone();
    void onSaveDone();
    // A save or an upload runs: the prompts, Back, Finish and the Back key do nothing.
    bool busy() const { return working_; }
    static std::string pictureUploadUrl(const std::string& themeID, const std::string& parentID, const std::string& token,
                                        std::int64_t ssid);
    static std::string recordUploadUrl(const std::string& token, std::int64_t drawingId);
    static std::string customSkinUploadUrl();
    static constexpr const char* PICTURE_TAG = "picture";
    static constexpr const char* RECORD_TAG = "record";

    double canvasWidth() const { return canvasWidth_; }
    double canvasHeight() const { return canvasHeight_; }
    const common::SRenderTexturePtr& canvasTexture() const { return canvasTexture_; }
    const std::shared_ptr<rt::gpu::Sprite>& container() const { return container_; }
    const std::shared_ptr<common::SImage>& canvasImage() const { return canvas_; }
    const std::shared_ptr<rt::gpu::Shape>& drawingLayer() const { return drawingLayer_; }
    const std::shared_ptr<rt::gpu::Sprite>& objectLayer() const { return objectLayer_; }
    const std::shared_ptr<rt::gpu::Image>& backgroundImage() const { return background_; }
    const std::shared_ptr<rt::gpu::Image>& guideOverlay() const { return guide_; }
    StickerObjectManager* stickerManager() const { return stickers_.get(); }
    CanvasTouchTracker* canvasTracker() const { return tracker_.get(); }
    int stickerCounter() const { return stickerCounter_; }

    std::shared_ptr<tools::IDrawTool> _tool;
    std::string drawmethod = DRAW;
    bool hadDraw = false;
    std::weak_ptr<IBoardPanel> drawpanel;
    bool iscustomStyle = false;
    std::shared_ptr<engine::player::RecordManager> rdmanager = std::make_shared<engine::player::RecordManager>();
    // Names a draft's files; "" until the first save or a resumed draft.
    std::string saveName;

protected:
    void createChildren() override;

private:
    void onCanvasTouchMove(const std::vector<tools::TouchTrack>& tracks);
    void onCanvasTouchEnd();
    void replaceTool(std::shared_ptr<tools::IDrawTool> tool);
    void bakeTool();
    std::shared_ptr<IBoardPanel> panel() const { return drawpanel.lock(); }

    double canvasWidth_, canvasHeight_;
    unsigned historyCount_;
    common::SRenderTexturePtr canvasTexture_;
    rt::gpu::TexturePtr backgroundTexture_;
    std::shared_ptr<rt::gpu::Shape> drawingLayer_;
    std::shared_ptr<rt::gpu::Sprite> objectLayer_;
    std::shared_ptr<rt::gpu::Sprite> container_;
    std::shared_ptr<common::SImage> canvas_;
    std::shared_ptr<rt::gpu::Image> guide_;
    std::shared_ptr<rt::gpu::Image> background_;
    std::unique_ptr<CanvasTouchTracker> tracker_;
    std::unique_ptr<StickerObjectManager> stickers_;
    int stickerCounter_ = 0;
    bool locked_ = false;

    std::vector<std::unique_ptr<HistoryPoint>> history_;
    unsigned historyLimit_ = 0;
    std::size_t historyPosition_ = 0;

    // --- draft saving and upload ---
    void beginWork(void (DrawBoard::*step)());
    void endWork();
    bool networkReady();
    void showBusy();
    void hideBusy();
    void ensureSaveName();
    std::optional<std::vector<std::uint8_t>> pictureJpeg();
    void onSaveResult(bool ok);
    void post(const std::vector<std::uint8_t>& body, const std::string& url, const std::string& tag);
    void failUpload(const std::optional<std::string>& message);
    void completeUpload(const std::optional<std::string>& message);
    static std::string okText();

    bool working_ = false;
    unsigned workTimer_ = 0;
    std::shared_ptr<loader::PostLoader> uploader_;
    std::int64_t drawingId_ = -1;
    rt::Record contentObj;

public:
    // Draft saving state (the prompts' file uses these).
    std::shared_ptr<display::LoadingBuffer> busyOverlay;
};

} // namespace engine::view::board
