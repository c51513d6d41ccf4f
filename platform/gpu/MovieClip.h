#pragma once
// An image that shows a list of textures in turn. It plays when it is advanced: add it to a
// juggler (the stage's, for instance) or call advanceTime yourself. COMPLETE is sent when the
// last frame has had its time; a looping clip then starts again.
#include <vector>

#include "gpu/Image.h"
#include "gpu/Juggler.h"

namespace rt::gpu {

class MovieClip : public Image, public Animatable {
    RT_CLASS(MovieClip)
public:
    MovieClip() : MovieClip({}, 12) {}
    explicit MovieClip(std::vector<TexturePtr> textures, double fps = 12);
    ~MovieClip() override;

    int numFrames() const { return int(textures_.size()); }
    // Adds a frame at the end (duration < 0: one frame at the clip's fps).
    void addFrame(TexturePtr texture, double duration = -1);
    void addFrameAt(int index, TexturePtr texture, double duration = -1);
    void removeFrameAt(int index);
    TexturePtr getFrameTexture(int index) const;
    double getFrameDuration(int index) const;
    void setFrameDuration(int index, double seconds);

    int currentFrame() const { return current_; }
    void setCurrentFrame(int index);
    double fps() const { return 1.0 / defaultDuration_; }
    // Changes every frame's duration in proportion.
    void setFps(double fps);
    bool loop() const { return loop_; }
    void setLoop(bool loop) { loop_ = loop; }

    void play() { playing_ = true; }
    void pause() { playing_ = false; }
    // Pauses and goes back to the first frame.
    void stop();
    bool isPlaying() const;
    bool isComplete() const { return !loop_ && currentTime_ >= totalTime(); }
    double totalTime() const;
    double currentTime() const { return currentTime_; }

    void advanceTime(double seconds) override;

private:
    void updateStartTimes();
    std::vector<TexturePtr> textures_;
    std::vector<double> durations_, starts_;
    double defaultDuration_;
    double currentTime_ = 0;
    int current_ = 0;
    bool loop_ = true, playing_ = true;
};

using MovieClipPtr = std::shared_ptr<MovieClip>;

} // namespace rt::gpu
