#pragma once
// The document class: the application's root display object. It fits the 2048 x 1536 design
// picture to the screen, builds the layers the managers draw into, counts the drafts, starts the
// drawing-engine bridge, loads the language table, prepares the loading animation, initialises the
// component framework, loads the three skin libraries and, when they are in, asks for the theme
// home. It turns the runtime's activate and deactivate notices into bus events.
//
// Root, bottom to top: game layer (scaled and shifted by the fit, masked), mask layer, and in debug
// mode the debug layer. Game layer, bottom to top: window, black, box, adjustment, effect layers.
//
// Bus events sent: SHOW_MUST_UI (UIThemeHome, no data, show type 0), ACTIVATE, DEACTIVATE.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Value.h"
#include "display/Sprite.h"

class Vindrel : public rt::Sprite {
    RT_CLASS(Vindrel)
public:
    static constexpr double FRAME_RATE = 60;
    // The shipped skin libraries, relative to the application folder, loaded as one batch.
    static const std::vector<std::string>& skinLibraries();

    // The language tried when the device's has no file: a setting (two lower-case letters).
    static void setFallbackLanguage(const std::string& code);
    static std::string fallbackLanguage();
    static std::string defaultFallbackLanguage();

    // How the language file is read: path relative to the application folder; done gets the text
    // or nothing on an I/O error, on a later frame. Tests may slow it down; empty restores the
    // default (an asynchronous file read).
    using LanguageReader =
        std::function<void(const std::string& path, std::function<void(std::optional<std::string>)> done)>;
    static void setLanguageReader(LanguageReader reader);
    // The default reader.
    static void readLanguageFile(const std::string& path, std::function<void(std::optional<std::string>)> done);

    Vindrel();
    ~Vindrel() override;

    // Builds the layers and starts the application. Called on reaching the stage when the root is
    // the stage's own child; a host that embeds the app calls it itself. Both arguments are unused.
    void init(const std::string& jobPath = "", const rt::Value& data = {});

    // The layers, for the managers' owners and for tests.
    const std::shared_ptr<rt::Sprite>& gameLayer() const { return gameLayer_; }
    const std::shared_ptr<rt::Sprite>& maskLayer() const { return maskLayer_; }
    const std::shared_ptr<rt::Sprite>& debugLayer() const { return debugLayer_; }
    const std::shared_ptr<rt::Sprite>& windowLayer() const { return windowLayer_; }
    const std::shared_ptr<rt::Sprite>& blackLayer() const { return blackLayer_; }
    const std::shared_ptr<rt::Sprite>& boxLayer() const { return boxLayer_; }
    const std::shared_ptr<rt::Sprite>& adjustmentLayer() const { return adjustmentLayer_; }
    const std::shared_ptr<rt::Sprite>& effectLayer() const { return effectLayer_; }

    // The two-letter language code in use, and whether the fallback has been tried.
    const std::string& language() const { return language_; }
    bool fallbackTried() const { return fallbackTried_; }
    // True once the three skin libraries are in and the first screen was asked for.
    bool started() const { return started_; }

private:
    void onAddedToStage(rt::Event& event);
    void createLayers();
    void showScreenInfo();
    void startApp();
    void loadLanguage();
    void loadLanguageFile();
    void onLanguage(const std::optional<std::string>& text);
    void prepareLoading();
    void loadAssets();
    void loadComplete();
    void onActivate(rt::Event& event);
    void onDeactivate(rt::Event& event);

    std::shared_ptr<rt::Sprite> gameLayer_;
    std::shared_ptr<rt::Sprite> maskLayer_;
    std::shared_ptr<rt::Sprite> debugLayer_;
    std::shared_ptr<rt::Sprite> windowLayer_;
    std::shared_ptr<rt::Sprite> blackLayer_;
    std::shared_ptr<rt::Sprite> boxLayer_;
    std::shared_ptr<rt::Sprite> adjustmentLayer_;
    std::shared_ptr<rt::Sprite> effectLayer_;
    std::string language_;
    bool fallbackTried_ = false;
    bool started_ = false;
    bool initialised_ = false;
};
