/*
 * Decodes pictures on background threads and hands the results to callbacks from a hook in the
 * runtime's IO step. A posted job is split in two under one id: the callback goes into a list used
 * by the main thread without a lock, the bytes or path into a queue the workers share under a
 * mutex. A worker puts its answer into a second shared list; the hook collects it, finds the
 * callback by id and runs it once the job is due. The public functions at the end forward to one
 * Decoder for the whole process. Because the callback list is unlocked, jobs must be posted,
 * cancelled and queried on the main thread.
 */
#include "runtime/DecodeImage.h"

#include <cairo.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>

#include "core/Log.h"
#include "runtime/Runtime.h"

namespace rt {

namespace {

using JobId = std::uint64_t;
constexpr int kWorkers = 2;

// What a worker gets: everything it needs, nothing the main thread must destroy itself.
struct Task {
    JobId id;
    std::vector<std::uint8_t> bytes;
    std::optional<std::string> path; // a file read into bytes first
    DecodeOptions options;
    // A copy made at posting, so a later setImageLimits does not change jobs already queued.
    codec::ImageLimits limits;
    std::weak_ptr<const void> owner;
};

// A worker's answer; no result when the owner had gone before decoding started.
struct Finished {
    JobId id;
    std::optional<DecodedImage> result;
};

// Main thread only: the callback stays here so that it is never run or destroyed on a worker.
struct Record {
    JobId id;
    std::uint64_t frame; // the frame during which it was posted
    std::weak_ptr<const void> owner;
    DecodeDone done;
};

// Draws the source into a new surface of exactly width by height. Each axis has its own factor, so
// the proportions may change: 400x200 into 100x100 scales by 0.25 across and 0.5 down.
DecodedImage scaled(const render::Surface& source, int width, int height) {
    render::SurfaceError error = render::SurfaceError::None;
    render::Surface out = render::Surface::create(width, height, &error);
    if (!out) return codec::fail(std::string("decode: fit size refused: ") + render::describe(error));
    source.flush();
    render::CairoPtr cr = out.context();
    // The scale has to come before the source is set: cairo ties a source to the coordinate system
    // in force at that moment, so a later scale would not shrink the picture.
    cairo_scale(cr.get(), double(width) / source.width(), double(height) / source.height());
    cairo_set_source_surface(cr.get(), source.cairoSurface(), 0, 0);
    // Borrowed from the context, so it is not destroyed here.
    cairo_pattern_t* pattern = cairo_get_source(cr.get());
    cairo_pattern_set_filter(pattern, CAIRO_FILTER_GOOD);
    // Edge pixels repeat outwards, so the border is not blended with transparent black.
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
    // Replaces the target's pixels, alpha included, instead of blending over them.
    cairo_set_operator(cr.get(), CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr.get());
    cr.reset();
    out.flush();
    return out;
}

std::string errnoText(int err) { return std::error_code(err, std::generic_category()).message(); }

// The whole file, on a worker.
codec::Result<std::vector<std::uint8_t>> readPictureFile(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return codec::fail("decode: cannot read " + path + ": " + errnoText(errno));
    // Closes the descriptor on each return below, and also if allocating the buffer throws.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    // Asks about the open descriptor, not the path, so the checks below concern the very file that
    // is read even if the path is replaced meanwhile.
    if (::fstat(fd, &st) != 0) return codec::fail("decode: cannot read " + path + ": " + errnoText(errno));
    // Opening a directory read-only succeeds, so this is where one is turned away.
    if (!S_ISREG(st.st_mode)) return codec::fail("decode: not a file: " + path);
    // Checked before the buffer is allocated. The limit is 64 << 20 = 67108864 bytes, and a file
    // of exactly that size still passes.
    if (std::uint64_t(st.st_size) > MAX_IMAGE_FILE_BYTES)
        return codec::fail("decode: file too large: " + path + " (" + std::to_string(st.st_size) + " bytes)");
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(st.st_size));
    std::size_t got = 0;
    // One read may return less than asked: for 10 bytes it may give 6 and then 4. The loop never
    // asks beyond the size taken above, so bytes appended meanwhile are left out.
    while (got < bytes.size()) {
        ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
        // A signal interrupted the call before it read anything; try again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return codec::fail("decode: cannot read " + path + ": " + errnoText(errno));
        if (n == 0) break; // shrank meanwhile: what is there is decoded, and fails if cut
        got += static_cast<std::size_t>(n);
    }
    // Cuts off the zero-filled tail that remains when the file ended early.
    bytes.resize(got);
    return bytes;
}

// Runs on a worker without the lock, on a task that worker alone holds. Expected failures come
// back as error results; exceptions are left to workLoop.
DecodedImage decode(Task& task) {
    if (task.path) {
        auto read = readPictureFile(*task.path);
        if (!read.ok()) return codec::fail(read.error());
        // From here on a job given by path is handled like one given by bytes.
        task.bytes = std::move(read).value();
    }
    const DecodeOptions& fit = task.options;
    // Both sides are needed: a fit of 200x0 counts as none, and the picture keeps its own size.
    const bool fitted = fit.fitWidth > 0 && fit.fitHeight > 0;
    auto pixels = fitted && codec::sniffImageFormat(task.bytes) == codec::ImageFormat::Jpeg
                      ? codec::decodeJpegReduced(task.bytes, fit.fitWidth, fit.fitHeight, task.limits)
                      : codec::decodeImage(task.bytes, task.limits);
    if (!pixels.ok()) return codec::fail(pixels.error());
    const codec::Pixels& p = pixels.value();
    render::SurfaceError error = render::SurfaceError::None;
    render::Surface surface = render::Surface::fromArgb32(p.argb.data(), p.width, p.height, &error);
    if (!surface) return codec::fail(std::string("decode: ") + render::describe(error));
    const DecodeOptions& o = task.options;
    // The reduced JPEG decoder need not hit the fit size exactly, so the size is compared again. A
    // picture that already has it is returned without resampling.
    if (o.fitWidth > 0 && o.fitHeight > 0 && (o.fitWidth != p.width || o.fitHeight != p.height))
        return scaled(surface, o.fitWidth, o.fitHeight);
    return surface;
}

// A job passes from tasks_ to a worker, then to finished_ and ready_, while its Record stays in
// records_ throughout. The Record decides whether the job still counts: once it is gone, an answer
// that arrives is discarded.
class Decoder {
public:
    // Queued tasks are discarded, but a decode already under way is waited for. stop_ is set under
    // the mutex so that a worker about to wait cannot miss it, and the mutex is released before
    // joining because a finishing worker needs it. Callbacks still waiting are destroyed unrun.
    ~Decoder() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
            tasks_.clear();
        }
        work_.notify_all();
        for (auto& t : threads_) t.join();
    }

    JobId post(std::vector<std::uint8_t> bytes, std::optional<std::string> path, const DecodeOptions& options,
               std::weak_ptr<const void> owner, DecodeDone done) {
        // Must come before the new record is added: installing a hook resets the frame of the
        // records already waiting, and this job has to keep its own.
        ensureHook();
        Runtime* runtime = Runtime::current();
        JobId id = next_++;
        // The owner is copied here and moved into the task below, so this line must stay first.
        // Without a runtime the frame is 0, which makes the job due in the first frame that runs.
        records_.push_back(Record{id, runtime ? runtime->frameCount() : 0, owner, std::move(done)});
        {
            std::lock_guard lock(mutex_);
            tasks_.push_back(Task{id, std::move(bytes), std::move(path), options, limits_, std::move(owner)});
            // The workers start with the first job. They block on the mutex until this scope ends,
            // and then find the task queued.
            if (threads_.empty())
                for (int i = 0; i < kWorkers; ++i) threads_.emplace_back([this] { workLoop(); });
        }
        work_.notify_one();
        return id;
    }

    // Removing the record is what cancels the job; removing the task only saves the decoding. If a
    // worker already has the task, it carries on and run() drops the answer.
    void cancel(JobId id) {
        std::erase_if(records_, [id](const Record& r) { return r.id == id; });
        std::lock_guard lock(mutex_);
        std::erase_if(tasks_, [id](const Task& t) { return t.id == id; });
    }

    bool pending(JobId id) const {
        return std::any_of(records_.begin(), records_.end(), [id](const Record& r) { return r.id == id; });
    }
    std::size_t pendingCount() const { return records_.size(); }

    void setLimits(const codec::ImageLimits& l) {
        std::lock_guard lock(mutex_);
        limits_ = l;
    }
    codec::ImageLimits limits() {
        std::lock_guard lock(mutex_);
        return limits_;
    }

private:
    // The lock is held only to take a task and to store an answer, so both workers can decode at
    // once and a post does not wait for a decode.
    void workLoop() {
        for (;;) {
            Task task;
            {
                std::unique_lock lock(mutex_);
                work_.wait(lock, [this] { return stop_ || !tasks_.empty(); });
                if (stop_) return;
                task = std::move(tasks_.front());
                tasks_.pop_front();
            }
            // expired() takes no strong reference, so the owner is never destroyed on a worker.
            Finished f{task.id, std::nullopt};
            if (!task.owner.expired()) {
                // An exception that left the thread function would end the process, so running out
                // of memory, for example, becomes an error answer.
                try {
                    f.result.emplace(decode(task));
                } catch (const std::exception& ex) {
                    f.result.emplace(codec::fail(std::string("decode: ") + ex.what()));
                }
            }
            {
                // An answer is stored even without a result, because under a virtual clock
                // collect() waits for one from each due record.
                std::lock_guard lock(mutex_);
                finished_.push_back(std::move(f));
            }
            finishedCv_.notify_all();
        }
    }

    // Only the hook's function holds the token, so hookToken_ expires when the runtime is
    // destroyed along with its hooks. The next post then installs a new hook; while the old one
    // lives, no second is added.
    void ensureHook() {
        if (!hookToken_.expired()) return;
        Runtime* runtime = Runtime::current();
        if (!runtime) {
            log::warn("decode: no runtime is running; decoded pictures wait for one");
            return;
        }
        // Frame numbers start again in a new runtime. A job posted in frame 900 of the old one
        // would otherwise have to wait for frame 901 here.
        for (auto& r : records_) r.frame = 0;
        auto token = std::make_shared<int>(0);
        hookToken_ = token;
        runtime->addHook(Runtime::Step::IO, [this, runtime, token] {
            run(runtime->frameCount(), runtime->clockMode() == Runtime::ClockMode::Virtual);
        });
    }

    // Strictly earlier: a job posted during frame 5 is first due in frame 6, even if it is decoded
    // before frame 5 reaches its IO step.
    bool due(JobId id, std::uint64_t frame) const {
        auto it = std::find_if(records_.begin(), records_.end(), [id](const Record& r) { return r.id == id; });
        return it != records_.end() && it->frame < frame;
    }

    // Moves what the workers finished to ready_; with `wait`, until every job due this frame is in.
    void collect(std::uint64_t frame, bool wait) {
        std::unique_lock lock(mutex_);
        for (;;) {
            for (auto& f : finished_) ready_.push_back(std::move(f));
            finished_.clear();
            if (!wait) return;
            // Jobs posted in the present frame do not hold it up. In frame 5, a job from frame 4
            // is waited for and one from frame 5 is not.
            bool missing = std::any_of(records_.begin(), records_.end(), [&](const Record& r) {
                return r.frame < frame && std::none_of(ready_.begin(), ready_.end(),
                                                       [&](const Finished& f) { return f.id == r.id; });
            });
            if (!missing) return;
            // Releases the mutex while asleep so the workers can store answers; the loop then
            // checks again, since a wake-up may be for another job or for none.
            finishedCv_.wait(lock);
        }
    }

    void run(std::uint64_t frame, bool virtualClock) {
        collect(frame, virtualClock);
        // Answers of cancelled jobs are simply left out.
        std::erase_if(ready_, [this](const Finished& f) { return !pending(f.id); });
        // Callbacks run from this local list, so jobs they post or cancel do not disturb the loop
        // over it. Answers not yet due stay in ready_ for a later frame.
        std::vector<Finished> now;
        for (auto it = ready_.begin(); it != ready_.end();) {
            if (due(it->id, frame)) {
                now.push_back(std::move(*it));
                it = ready_.erase(it);
            } else {
                ++it;
            }
        }
        // Ids grow with each post, so sorting by id restores the order of the calls: job 6 comes
        // before job 7 even if 7 finished first.
        if (virtualClock)
            std::sort(now.begin(), now.end(), [](const Finished& a, const Finished& b) { return a.id < b.id; });
        for (auto& f : now) {
            // A callback run earlier in this step may have cancelled this one.
            auto it = std::find_if(records_.begin(), records_.end(), [&](const Record& r) { return r.id == f.id; });
            if (it == records_.end()) continue;
            // Taken out before the callback runs: inside it the job is no longer pending, and a
            // post that makes records_ grow cannot move the record being used.
            Record record = std::move(*it);
            records_.erase(it);
            if (!f.result || record.owner.expired()) continue;
            // A callback that fails with a standard exception is logged, and the remaining answers
            // are still handed over.
            try {
                record.done(std::move(*f.result));
            } catch (const std::exception& ex) {
                log::error(std::string("decode: uncaught error in a decoded-picture callback: ") + ex.what());
            }
        }
    }

    // Main thread only.
    std::vector<Record> records_;
    std::vector<Finished> ready_;
    // Starts at 1 because a DecodeJob with id 0 names no job.
    JobId next_ = 1;
    std::weak_ptr<int> hookToken_;

    // Shared with the workers, under mutex_.
    std::mutex mutex_;
    std::condition_variable work_;
    // Wakes the main thread waiting in collect(); work_ wakes the workers.
    std::condition_variable finishedCv_;
    std::deque<Task> tasks_;
    std::vector<Finished> finished_;
    // The last value is 16777216 * 4 = 67108864, the bytes of the largest surface at four per
    // pixel.
    codec::ImageLimits limits_{render::MAX_SURFACE_SIDE, render::MAX_SURFACE_SIDE,
                               static_cast<std::uint64_t>(render::MAX_SURFACE_PIXELS) * 4};
    bool stop_ = false;
    std::vector<std::thread> threads_;
};

Decoder& decoder() {
    static Decoder d;
    return d;
}

} // namespace

void DecodeJob::cancel() {
    // A default handle stops here, without creating the decoder.
    if (id_) decoder().cancel(id_);
}

bool DecodeJob::pending() const { return id_ && decoder().pending(id_); }

DecodeJob decodeImageAsync(std::vector<std::uint8_t> bytes, const DecodeOptions& options,
                           std::weak_ptr<const void> owner, DecodeDone done) {
    return DecodeJob(decoder().post(std::move(bytes), std::nullopt, options, std::move(owner), std::move(done)));
}

DecodeJob decodeImageFileAsync(std::string path, const DecodeOptions& options, std::weak_ptr<const void> owner,
                               DecodeDone done) {
    return DecodeJob(decoder().post({}, std::move(path), options, std::move(owner), std::move(done)));
}

void setImageLimits(const codec::ImageLimits& limits) { decoder().setLimits(limits); }
codec::ImageLimits imageLimits() { return decoder().limits(); }
std::size_t pendingDecodes() { return decoder().pendingCount(); }

} // namespace rt
