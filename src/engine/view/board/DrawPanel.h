#pragma once
// The drawing screen: the board, the sample strip with the parent's picture beside it, the
// toolbar, five pop-up bars (at most one open), the guide image, the handscroll preview and the
// gold exchange panel. It asks whether the user is a guest, turns the toolbar's taps into bars
// and tools, finds, loads and deletes the draft of its theme and parent, and leaves through four
// exits that the facade turns into its events.
//
// The split p (0..1) puts the board at x = 2048 (1 - p) and the strip at x = -2048 p. The Back
// key is the panel's: with something drawn it asks as the Back button does; during a save or
// upload it is taken and does nothing; otherwise it is left to leave the application.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Event.h"
#include "display/BitmapData.h"
#include "display/TextField.h"
#include "engine/common/IBackKeyHandler.h"
#include "engine/common/SViewSprite.h"
#include "engine/view/board/IBoardPanel.h"
#include "gpu/Button.h"
#include "gpu/DisplayObject.h"
#include "gpu/Image.h"

namespace engine::loader {
class ImageLoader;
class LocalImageLoader;
class RemoteImageQueue;
class TextLoader;
} // namespace engine::loader

namespace engine::center {
class WidgetShopComponent;
}

namespace engine::view::board {

class ClearBarSprite;
class ColorBarSprite;
class DrawBoard;
class GuaYingBarSprite;
class PencilBarSprite;
class SToolBarComponent;
class TieTuBarSprite;

class DrawPanel : public common::SViewSprite, public IBoardPanel, public common::IBackKeyHandler {
    RT_CLASS(DrawPanel)
public:
    static constexpr const char* NAME = "spc";
    static constexpr double SPLIT = 0.8;
    static constexpr double GUIDE_X = 198;
    static constexpr double GUIDE_Y = 1111;

    DrawPanel();
    ~DrawPanel() override;

    // --- called through the facade ---
    void loadSampleImage(const std::string& url);
    void loadParentImages(const std::vector<std::string>& urls);
    void setDrawColor(std::uint32_t color);
    void enterCustomSkinMode();
    void setDraw(const std::shared_ptr<rt::BitmapData>& picture);
    void release() override;

    // --- drafts of this theme and parent ---
    void findDraft();
    void loadDraft();
    void deleteDraft() override;

    // --- the toolbar's entries (each first closes the open bar) ---
    bool useTool(const std::string& rest) override;
    void useToolView();
    void useToolColor() { toggleBar(colorbarView(), true); }
    void useToolPencil() { toggleBar(pencilbarView(), true); }
    void useToolYinZhang() { toggleBar(gyBarView(), true); }
    void useToolTieZhi() { toggleBar(tzBarView(), true); }
    void useToolCha() { toggleBar(clearbarView(), false); }
    void useToolStore() {
        closeSubBar();
        openShop("");
    }
    void useToolScroll(double p = 0) override;
    void useToolUp();
    void useToolDown();

    // --- the board's and the bars' calls ---
    void goBack() override;
    void closeSubBar() override;
    void restoreBrush() override;
    std::uint32_t currentColor() const override;
    double currentAlpha() const override;
    void tintColorButton(std::uint32_t color = 0) override;
    void setColorButtonAlpha(double alpha = 1) override;
    void setUndoEnabled(bool on = true) override;
    void setRedoEnabled(bool on = true) override;
    void setToolbarEnabled(bool on = true) override;
    void openShop(const std::string& section = "") override;
    void showHint(bool show);
    // The sample picture's load: "正在加载:" and the per cent, cut.
    void onSampleProgress(double ratio);

    bool handleBackKey() override;

    std::shared_ptr<DrawBoard> drawboard;
    std::shared_ptr<common::SViewSprite> drawsample;
    std::shared_ptr<SToolBarComponent> toolbar;
    std::shared_ptr<ColorBarSprite> colorbar;
    std::shared_ptr<PencilBarSprite> pencilbar;
    std::shared_ptr<ClearBarSprite> clearbar;
    std::shared_ptr<GuaYingBarSprite> gyBar;
    std::shared_ptr<TieTuBarSprite> tzBar;
    rt::gpu::ButtonPtr btnleft, btnright;
    rt::gpu::DisplayObjectPtr currentStyle;
    std::shared_ptr<loader::TextLoader> checklogin;
    double startx = 0;
    std::shared_ptr<rt::TextField> progressTXT;
    std::shared_ptr<loader::RemoteImageQueue> limg;
    std::optional<std::vector<std::shared_ptr<rt::BitmapData>>> imgarr;
    std::shared_ptr<center::WidgetShopComponent> goumaiComp;

protected:
    void createChildren() override;

private:
    void checkGuest();
    void onGuestAnswer(const std::optional<std::string>& text, int code);
    void onSample(const std::shared_ptr<rt::Bitmap>& picture);
    void onStripTouch(rt::Event& e);
    void placeBar(const rt::gpu::DisplayObjectPtr& bar, double x, double y);
    void toggleBar(const rt::gpu::DisplayObjectPtr& bar, bool rebuild);
    rt::gpu::DisplayObjectPtr colorbarView() const;
    rt::gpu::DisplayObjectPtr pencilbarView() const;
    rt::gpu::DisplayObjectPtr clearbarView() const;
    rt::gpu::DisplayObjectPtr gyBarView() const;
    rt::gpu::DisplayObjectPtr tzBarView() const;
    void releaseThumbnails();
    void removeProgressText();
    // The index as the drafts operations read it; false when none is to be read.
    bool readDrafts();

    std::shared_ptr<loader::ImageLoader> sampleLoader_;
    std::shared_ptr<loader::LocalImageLoader> draftLoader_;
    std::shared_ptr<rt::gpu::Image> sampleImage_;
    bool draggingSample_ = false;
};

} // namespace engine::view::board
