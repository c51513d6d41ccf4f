#pragma once
// MovieClip: a sprite with a timeline. Frames are numbered from 1; each frame lists the timeline
// children it shows (objects, or factories that make them) and may carry a label.
//
// Entering a frame replaces the timeline children by that frame's children: an entry that names
// the same object as one already shown (or the same non-empty key) keeps that instance; children
// added by code are left alone. Then the frame's script runs. Playing clips advance once per frame
// in the runtime's EnterFrame step, before ENTER_FRAME listeners run, whether they are on the stage
// or not; nested clips advance on their own.
#include <functional>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "display/Sprite.h"

namespace rt {

struct FrameLabel {
    std::string name;
    int frame = 0;
    bool operator==(const FrameLabel&) const = default;
};

struct Scene {
    std::string name;
    int numFrames = 0;
    std::vector<FrameLabel> labels;
};

class MovieClip : public Sprite {
    RT_CLASS(MovieClip)
public:
    struct FrameChild {
        std::shared_ptr<DisplayObject> object;                    // this instance, or
        std::function<std::shared_ptr<DisplayObject>()> factory;  // one made on entering the frame
        std::string key;   // frames sharing a key share the instance a factory made
        std::string name;  // set as the child's name when not empty
        FrameChild() = default;
        template <class T, class = std::enable_if_t<std::is_base_of_v<DisplayObject, T>>>
        FrameChild(std::shared_ptr<T> o) : object(std::move(o)) {} // NOLINT: frames list objects directly
        FrameChild(std::function<std::shared_ptr<DisplayObject>()> f, std::string k = "", std::string n = "")
            : factory(std::move(f)), key(std::move(k)), name(std::move(n)) {}
    };
    struct Frame {
        std::vector<FrameChild> children;
        std::string label;
    };

    // No frames: a clip of one empty frame (as the runtime's empty MovieClip).
    MovieClip();
    // Starts at frame 1 (its children placed, its script none yet), playing.
    explicit MovieClip(std::vector<Frame> frames, const std::string& sceneName = "Scene 1");
    ~MovieClip() override;

    int currentFrame() const { return current_; }
    int totalFrames() const { return int(frames_.size()); }
    int framesLoaded() const { return totalFrames(); }
    bool isPlaying() const { return playing_; }
    // Label of the current frame or of the nearest labelled frame before it; "" for none.
    std::string currentLabel() const;
    // Label of exactly the current frame; "" for none.
    std::string currentFrameLabel() const;
    std::vector<FrameLabel> currentLabels() const;
    Scene currentScene() const;
    std::vector<Scene> scenes() const { return {currentScene()}; }
    bool enabled() const { return enabled_; }
    void setEnabled(bool v) { enabled_ = v; }
    bool trackAsMenu() const { return trackAsMenu_; }
    void setTrackAsMenu(bool v) { trackAsMenu_ = v; }

    void play();
    void stop();
    // A number below 1 or an unknown label throws ArgumentError "Error #2109: Frame label X not
    // found in scene Y."; a number past the end goes to the last frame. gotoAndStop runs the
    // target frame's script even when it is the frame already shown.
    void gotoAndPlay(int frame);
    void gotoAndPlay(const std::string& label);
    void gotoAndStop(int frame);
    void gotoAndStop(const std::string& label);
    void nextFrame();
    void prevFrame();
    // The script run when frame frameIndex0 + 1 is entered (an empty function removes it).
    void addFrameScript(int frameIndex0, std::function<void()> script);

    // Replaces the timeline (stays on the current frame number when it still exists).
    void setFrames(std::vector<Frame> frames);
    // Adds a label to a frame (the first label of a frame wins for lookups, as in the runtime).
    void addFrameLabel(int frame, const std::string& label);

    // One tick of the timeline (what the runtime's EnterFrame step does for a playing clip).
    void advance();

private:
    void enterFrame(int frame, bool runScript);
    // The frame of a label, or of a frame number written as digits; ArgumentError #2109 otherwise.
    int frameOf(const std::string& label) const;
    void goTo(int frame, bool play);
    void registerClip();
    void updatePlaying();
    static void ensureHook();
    static void tickAll();

    std::vector<Frame> frames_;
    std::string sceneName_;
    std::map<int, std::function<void()>> scripts_;
    std::vector<std::shared_ptr<DisplayObject>> timeline_; // timeline children shown now
    std::map<std::string, std::shared_ptr<DisplayObject>> keyed_;
    std::vector<FrameLabel> extraLabels_;
    int current_ = 0;
    bool playing_ = false;
    bool enabled_ = true, trackAsMenu_ = false;
    std::uint64_t seq_ = 0;
    std::uint64_t entries_ = 0; // frames entered so far: tells a frame entry that another began inside it
};

} // namespace rt
