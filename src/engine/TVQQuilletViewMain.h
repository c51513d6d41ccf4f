#pragma once
// The drawing engine's facade, and the only way into the engine: the shell's bridge DrawManager_w
// makes it and is its only caller. Every operation returns at once; the engine's work ends in one
// of the plain events below, never inside the call that started it.
//
// initapp fills the engine's settings, fits the 2048 x 1536 design into the screen, puts
// MainWindow and TopWindow (with the toasts) on the stage, starts the GPU layer under it with
// SMainWindow as its root, loads the widget resources and the board atlas and then reports
// INITCOMPLETE, once. The Back key leaves the application unless the draw panel takes it.
//
// startDrawBoard shows a draw panel, "spc", on SMainWindow; its four exits send DRAWBACK,
// UPLOADSUCCESS, REQUESTLOGIN and SAVECOMPLETE from inside the panel's handlers. startPlayBoard
// puts a replay view, "ppc", on MainWindow over the host's container; its end releases it and
// then sends PLAYCOMPLETE. Each kind releases the other; the forwarders find their view by name
// and do nothing without it. The operations are virtual so that tests can script the engine
// through this same interface.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/EventDispatcher.h"
#include "display/Bitmap.h"
#include "display/DisplayObjectContainer.h"
#include "display/Stage.h"
#include "gpu/Stage.h"

namespace engine {

namespace asset {
class BoardAssetLoader;
}
namespace view::board {
class DrawPanel;
}
namespace view::player {
class PlayBoardView;
}

class TVQQuilletViewMain : public rt::EventDispatcher {
    RT_CLASS(TVQQuilletViewMain)
public:
    static constexpr const char* INITCOMPLETE = "INITCOMPLETE";
    static constexpr const char* DRAWBACK = "DRAWBACK";
    static constexpr const char* UPLOADSUCCESS = "UPLOADSUCCESS";
    static constexpr const char* SAVECOMPLETE = "SAVECOMPLETE";
    static constexpr const char* REQUESTLOGIN = "REQUESTLOGIN";
    static constexpr const char* PLAYCOMPLETE = "PLAYCOMPLETE";

    // The names by which the facade finds its views in the two windows.
    static constexpr const char* DRAW_VIEW = "spc";
    static constexpr const char* PLAY_VIEW = "ppc";

    static constexpr int DESIGN_WIDTH = 2048;
    static constexpr int DESIGN_HEIGHT = 1536;

    // The facade made last and still alive; null before.
    static TVQQuilletViewMain* instance;

    TVQQuilletViewMain();
    ~TVQQuilletViewMain() override;

    virtual void initapp(const std::shared_ptr<rt::Stage>& stage, const std::string& appid = "210",
                         const std::string& appleid = "1", const std::string& appVersion = "1.0.0");
    virtual void startDrawBoard(const std::string& themeID = "", const std::string& parentID = "");
    virtual void setSampleImage(const std::string& imgurl);
    virtual void setViewImage(const std::vector<std::string>& imgs);
    // 24-bit colour; the board's background becomes an opaque fill of it.
    virtual void setDrawColor(std::uint32_t c = 0xFFFFFF);
    virtual void setCustomDraw();
    virtual void setDraw(const std::shared_ptr<rt::Bitmap>& bm);
    virtual void setDrawDraft();
    virtual void startPlayBoard(double playx = 0, double playy = 0, double playwidth = 1526, double playheight = 1344,
                                const std::string& recordURL = "",
                                const std::shared_ptr<rt::DisplayObjectContainer>& board = nullptr);
    virtual void pausePlayBoard();
    virtual void resumPlayBoard();
    // The gold reward of the last upload; 0 from the opening of each board until an answer has one.
    virtual double getDrawSuccessGlodNumber();
    // Releases the board or the replay; safe when nothing is open.
    virtual void stop();

    // ---- What initapp was given, for the engine's settings and for tests ----
    std::shared_ptr<rt::Stage> stage() const { return stage_.lock(); }
    const std::string& appid() const { return appid_; }
    const std::string& appleid() const { return appleid_; }
    const std::string& appVersion() const { return appVersion_; }
    // Fits the stage's full-screen size into the 2048 x 1536 scene.
    double scale() const { return scale_; }
    // The GPU layer's stage once initapp has started it.
    std::shared_ptr<rt::gpu::Stage> gpuStage() const { return gpuStage_; }

    // Where the engine's skin library lies in the application folder.
    static constexpr const char* SKIN = "engine/engine.skin.json";

private:
    void onKeyUp(rt::Event& event);
    void createFlashLayers(rt::Stage& stage);
    void startGpu(const std::shared_ptr<rt::Stage>& stage);
    void onRootCreated(rt::Event& event);
    void onAssetsLoaded(rt::Event& event);
    void teardown();
    void onPlayComplete();
    std::shared_ptr<view::player::PlayBoardView> playView() const;
    std::shared_ptr<view::board::DrawPanel> drawPanel() const;

    std::weak_ptr<rt::Stage> stage_;
    std::string appid_;
    std::string appleid_;
    std::string appVersion_;
    double scale_ = 1;
    bool started_ = false;
    bool initSent_ = false;
    std::shared_ptr<rt::gpu::Stage> gpuStage_;
    std::shared_ptr<asset::BoardAssetLoader> loader_;
};

} // namespace engine
