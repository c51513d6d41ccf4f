#pragma once
// Picture decoding off the frame. Two worker threads decode PNG, JPEG and GIF bytes (with the
// process's picture limits) into premultiplied surfaces, reduced to the fit size when one is
// given. `done` always runs on the main thread, in the IO step of a frame later than the call,
// never inside it; only the decoding itself runs on the workers.
//
// Real clock: finished jobs are handed over in the order they finish, and a frame never waits for
// a worker. Virtual clock: the IO step waits for the jobs posted before its frame and hands them
// over in the order of the calls, so tests see the same frames every run.
//
// A job whose owner has expired is dropped (not decoded when it has not started; never handed
// over). Jobs left by a runtime that ended are handed over by the next one.
//
// A picture file can be given by its path: the worker reads it too, so a frame never waits for
// the disk or copies the bytes.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "codec/Image.h"
#include "codec/Result.h"
#include "render/Surface.h"

namespace rt {

struct DecodeOptions {
    // When both are above 0 the picture comes back at exactly this size, whatever its own.
    int fitWidth = 0;
    int fitHeight = 0;
};

using DecodedImage = codec::Result<render::Surface>;
using DecodeDone = std::function<void(DecodedImage)>;

// Names one job; copies name the same job. A default handle names none.
class DecodeJob {
public:
    DecodeJob() = default;
    // Drops the job: its `done` is released unrun. Safe at any time, also inside `done`.
    void cancel();
    // Posted and neither handed over, dropped nor cancelled yet.
    bool pending() const;
    std::uint64_t id() const { return id_; }

private:
    friend DecodeJob decodeImageAsync(std::vector<std::uint8_t>, const DecodeOptions&, std::weak_ptr<const void>,
                                      DecodeDone);
    friend DecodeJob decodeImageFileAsync(std::string, const DecodeOptions&, std::weak_ptr<const void>, DecodeDone);
    explicit DecodeJob(std::uint64_t id) : id_(id) {}
    std::uint64_t id_ = 0;
};

DecodeJob decodeImageAsync(std::vector<std::uint8_t> bytes, const DecodeOptions& options,
                           std::weak_ptr<const void> owner, DecodeDone done);

// Picture files larger than this are refused before they are read.
inline constexpr std::uint64_t MAX_IMAGE_FILE_BYTES = std::uint64_t(64) << 20;

// The same for the picture file at `path`, read on the worker. A file that is missing, not a
// regular file, unreadable or larger than MAX_IMAGE_FILE_BYTES answers with an error naming it.
DecodeJob decodeImageFileAsync(std::string path, const DecodeOptions& options, std::weak_ptr<const void> owner,
                               DecodeDone done);

// The limits every picture decoded by the runtime is checked against before its pixels are
// allocated; by default what a surface can hold (8192 per side, 16777216 pixels).
void setImageLimits(const codec::ImageLimits& limits);
codec::ImageLimits imageLimits();

// Jobs posted and not yet handed over or dropped.
std::size_t pendingDecodes();

} // namespace rt
