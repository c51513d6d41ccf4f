/*
 * Turns elapsed time into a frame index and shows that frame by setting the image's texture.
 * Textures, durations and start times are parallel lists, and each edit of them rebuilds the start
 * times that advanceTime and totalTime read. A time step is settled first, then the texture is
 * set, and only then is COMPLETE dispatched, so listeners see the final frame.
 */
#include "gpu/MovieClip.h"

#include "core/Error.h"

namespace rt::gpu {

RT_DEFINE_CLASS(MovieClip, "rt.gpu::MovieClip", Image)

MovieClip::MovieClip(std::vector<TexturePtr> textures, double fps)
    : Image(textures.empty() ? nullptr : textures[0]), defaultDuration_(fps > 0 ? 1.0 / fps : 1.0 / 12) {
    for (auto& t : textures) {
        textures_.push_back(t);
        durations_.push_back(defaultDuration_);
    }
    updateStartTimes();
}

MovieClip::~MovieClip() = default;

void MovieClip::updateStartTimes() {
    starts_.assign(textures_.size(), 0);
    for (size_t i = 1; i < textures_.size(); ++i) starts_[i] = starts_[i - 1] + durations_[i - 1];
}

void MovieClip::addFrame(TexturePtr texture, double duration) { addFrameAt(numFrames(), std::move(texture), duration); }

void MovieClip::addFrameAt(int index, TexturePtr texture, double duration) {
    if (index < 0 || index > numFrames()) throw RangeError("Invalid frame id");
    const bool wasEmpty = textures_.empty();
    textures_.insert(textures_.begin() + index, std::move(texture));
    durations_.insert(durations_.begin() + index, duration < 0 ? defaultDuration_ : duration);
    updateStartTimes();
    // A clip built empty is 0 x 0, so its first frame also sets the size. Later frame changes keep
    // the size and stretch their texture to it.
    if (wasEmpty) {
        setTexture(textures_[0]);
        readjustSize();
    }
}

void MovieClip::removeFrameAt(int index) {
    if (index < 0 || index >= numFrames()) throw RangeError("Invalid frame id");
    if (numFrames() == 1) throw Error("Movie clip must not be empty");
    textures_.erase(textures_.begin() + index);
    durations_.erase(durations_.begin() + index);
    updateStartTimes();
    if (current_ >= numFrames()) current_ = numFrames() - 1;
    setTexture(textures_[size_t(current_)]);
}

TexturePtr MovieClip::getFrameTexture(int index) const {
    if (index < 0 || index >= numFrames()) throw RangeError("Invalid frame id");
    return textures_[size_t(index)];
}

double MovieClip::getFrameDuration(int index) const {
    if (index < 0 || index >= numFrames()) throw RangeError("Invalid frame id");
    return durations_[size_t(index)];
}

void MovieClip::setFrameDuration(int index, double seconds) {
    if (index < 0 || index >= numFrames()) throw RangeError("Invalid frame id");
    durations_[size_t(index)] = seconds;
    updateStartTimes();
}

void MovieClip::setCurrentFrame(int index) {
    if (index < 0 || index >= numFrames()) throw RangeError("Invalid frame id");
    current_ = index;
    currentTime_ = 0;
    for (int i = 0; i < index; ++i) currentTime_ += durations_[size_t(i)];
    setTexture(textures_[size_t(index)]);
}

void MovieClip::setFps(double fps) {
    if (!(fps > 0)) throw ArgumentError("Invalid fps: " + std::to_string(fps));
    const double duration = 1.0 / fps, factor = duration / defaultDuration_;
    // Time and durations take the same factor, so the clip stays at the same point of the same
    // frame: going from 10 to 20 fps, 0.25 s becomes 0.125 s, in the third frame both times.
    currentTime_ *= factor;
    defaultDuration_ = duration;
    for (auto& d : durations_) d *= factor;
    updateStartTimes();
}

void MovieClip::stop() {
    playing_ = false;
    if (numFrames() > 0) setCurrentFrame(0);
}

// A clip that does not loop stops counting as playing at its end, although playing_ stays true.
bool MovieClip::isPlaying() const { return playing_ && (loop_ || currentTime_ < totalTime()); }

double MovieClip::totalTime() const {
    if (textures_.empty()) return 0;
    return starts_.back() + durations_.back();
}

void MovieClip::advanceTime(double seconds) {
    if (!playing_ || !(seconds > 0) || textures_.empty()) return;
    const int previous = current_;
    const int last = numFrames() - 1;
    const double total = totalTime();
    double rest = 0;
    bool complete = false;
    if (loop_ && currentTime_ >= total) {
        currentTime_ = 0;
        current_ = 0;
    }
    if (currentTime_ < total) {
        currentTime_ += seconds;
        while (currentTime_ > starts_[size_t(current_)] + durations_[size_t(current_)]) {
            if (current_ == last) {
                // Without a COMPLETE listener a loop wraps here, as often as the step requires.
                // With one, the step halts at the end so that each pass sends its event, and the
                // remainder is kept in rest.
                if (loop_ && !hasEventListener(Event::COMPLETE)) {
                    currentTime_ -= total;
                    current_ = 0;
                } else {
                    rest = currentTime_ - total;
                    complete = true;
                    currentTime_ = total;
                    break;
                }
            } else {
                ++current_;
            }
        }
        // A step that lands exactly on the end never enters the branch above, so it is caught
        // here.
        if (current_ == last && currentTime_ == total) complete = true;
    }
    if (current_ != previous) setTexture(textures_[size_t(current_)]);
    if (complete) dispatchEventWith(Event::COMPLETE);
    // Runs after the listeners, so a pause() or stop() from one of them ends the step. With two
    // frames of 0.5 s, advancing 0.3 s from 0.9 s holds the time at 1, sends COMPLETE, then plays
    // the remaining 0.2 s from frame 0.
    if (loop_ && rest > 0) advanceTime(rest);
}

} // namespace rt::gpu
