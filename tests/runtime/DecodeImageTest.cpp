/*
 * Posts pictures to the runtime's asynchronous decoder and checks what its callbacks receive. Each
 * test encodes JPEGs in memory, some written to a temporary folder first, posts them as jobs, then
 * steps the runtime so the results are handed over on the test's own thread. Jobs sent through the
 * fixture's post() leave a Delivery record, which is compared after the frame because assertions
 * made before it would find nothing. With the virtual clock a single runFrame() delivers the jobs
 * posted before it; the real-clock test at the end has to keep running frames until the results
 * are there.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>
#include <unistd.h>

#include "codec/Image.h"
#include "runtime/DecodeImage.h"
#include "runtime/Runtime.h"

namespace {

// The picture is one flat colour, which keeps the JPEG loss small enough for near() to compare its
// centre with the colour it was made from.
std::vector<std::uint8_t> jpeg(int width, int height, std::uint32_t argb) {
    return rt::codec::encodeJpeg(rt::codec::Pixels(width, height, argb), 90).value();
}

// Each channel within `tolerance` (JPEG is lossy).
bool near(std::uint32_t a, std::uint32_t b, int tolerance = 6) {
    // Channels are masked out and compared as signed ints, so a negative difference does not wrap
    // and one channel cannot borrow from the next. With the default tolerance 0x33 against 0x39
    // differs by 6 and passes; 0x3A differs by 7 and fails. Shift 24 includes the alpha.
    for (int shift : {24, 16, 8, 0}) {
        int d = int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF);
        if (d > tolerance || d < -tolerance) return false;
    }
    return true;
}

// What one callback saw. The index is the number the test gave the job and leads back to its
// expected values; width, height and centre stay 0 when the decode failed.
struct Delivery {
    int index;
    std::thread::id thread;
    bool ok;
    std::string error;
    int width = 0;
    int height = 0;
    std::uint32_t centre = 0;
};

struct DecodeImageTest : ::testing::Test {
    // Posts one job that records its delivery; returns the handle.
    rt::DecodeJob post(std::vector<std::uint8_t> bytes, int index, rt::DecodeOptions options = {}) {
        // The callback writes through `this`, so the fixture has to outlive the job; TearDown()
        // sees to that.
        return rt::decodeImageAsync(std::move(bytes), options, owner, [this, index](rt::DecodedImage image) {
            Delivery d{index, std::this_thread::get_id(), image.ok(), image.error()};
            // The picture is dereferenced only after ok(); a failed result has an error text and
            // no pixels to measure.
            if (image.ok()) {
                d.width = image->width();
                d.height = image->height();
                d.centre = image->getPixel32(d.width / 2, d.height / 2);
            }
            deliveries.push_back(d);
        });
    }
    // Runs about six more frames while the fixture's members still exist, so a job left over by a
    // test is delivered into a live `deliveries`. After that the count must be zero, whichever way
    // the jobs ended.
    void TearDown() override {
        runtime.advance(100);
        EXPECT_EQ(rt::pendingDecodes(), 0u);
    }

    rt::Runtime runtime{rt::Runtime::ClockMode::Virtual, 60};
    // A lifetime token: jobs are tied to it and are dropped once it expires. Holding it in the
    // fixture keeps the posted jobs deliverable for the whole test.
    std::shared_ptr<int> owner = std::make_shared<int>(0);
    std::vector<Delivery> deliveries;
};

TEST_F(DecodeImageTest, TwelveJobsComeBackOnTheMainThreadInALaterFrame) {
    const std::uint32_t colours[3] = {0xFFCC3322, 0xFF22CC33, 0xFF3322CC};
    // Width and colour both depend on i, so a result handed to the wrong callback shows up. Job 7,
    // for example, must come back 71 wide in colours[1].
    for (int i = 0; i < 12; ++i) post(jpeg(64 + i, 48, colours[i % 3]), i);
    EXPECT_TRUE(deliveries.empty()) << "never inside the call";
    EXPECT_EQ(rt::pendingDecodes(), 12u);
    runtime.runFrame();
    // An ASSERT, because the loop below indexes deliveries up to 11.
    ASSERT_EQ(deliveries.size(), 12u);
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        // The virtual clock hands them over in the order of the calls.
        EXPECT_EQ(deliveries[i].index, i);
        EXPECT_EQ(deliveries[i].thread, std::this_thread::get_id());
        EXPECT_TRUE(deliveries[i].ok) << deliveries[i].error;
        EXPECT_EQ(deliveries[i].width, 64 + i);
        EXPECT_TRUE(near(deliveries[i].centre, colours[i % 3]));
    }
}

TEST_F(DecodeImageTest, JobsPostedInsideAFrameWaitForTheNext) {
    // Stays 0 until the outer callback has run, so the later check for 1 proves it ran in the
    // first frame.
    int frame = 0;
    rt::decodeImageAsync(jpeg(8, 8, 0xFF000000), {}, owner, [&](rt::DecodedImage) {
        frame = int(runtime.frameCount());
        // Posted while the first frame is handing out results. It must not join that same frame,
        // or a callback that keeps posting could hold the frame up.
        post(jpeg(8, 8, 0xFF000000), 1);
    });
    runtime.runFrame();
    ASSERT_EQ(frame, 1);
    EXPECT_TRUE(deliveries.empty());
    runtime.runFrame();
    EXPECT_EQ(deliveries.size(), 1u);
}

TEST_F(DecodeImageTest, BrokenOrOversizedPicturesComeBackAsErrors) {
    auto truncated = jpeg(64, 64, 0xFF808080);
    // Keeps the first third, so the data starts as a real JPEG and then stops.
    truncated.resize(truncated.size() / 3);
    auto garbage = jpeg(16, 16, 0xFF808080);
    // The first 20 bytes stay as encoded. The rest follows a fixed pattern, cut to a byte by the
    // cast, so each run feeds the decoder the same garbage: i = 20 gives 740, stored as 228.
    for (std::size_t i = 20; i < garbage.size(); ++i) garbage[i] = std::uint8_t(i * 37);
    struct Case {
        const char* label;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"truncated jpeg", truncated},
        {"jpeg header, garbage after", garbage},
        {"not a picture", {'J', 'F', 'I', 'F'}},
        {"empty", {}},
        {"wider than a surface", jpeg(8200, 1, 0xFF000000)},
    };
    // The bytes are copied into the job, not moved, and the index ties the delivery to its label
    // in `cases`.
    for (std::size_t i = 0; i < std::size(cases); ++i) post(cases[i].bytes, int(i));
    runtime.runFrame();
    ASSERT_EQ(deliveries.size(), std::size(cases));
    for (auto& d : deliveries) {
        SCOPED_TRACE(cases[d.index].label);
        EXPECT_FALSE(d.ok);
        EXPECT_FALSE(d.error.empty());
        EXPECT_EQ(d.thread, std::this_thread::get_id());
    }
}

TEST_F(DecodeImageTest, APictureComesBackAtItsFitSize) {
    // The options give a width and a height, and the result takes exactly that size: 458 by 342,
    // although keeping 4:3 would give 456 by 342. A smaller picture is enlarged, 300 by 200 to 600
    // by 400. If one side is 0 the picture keeps its own size, even with a height of 400 given.
    post(jpeg(2048, 1536, 0xFF336699), 0, {458, 342});
    post(jpeg(300, 200, 0xFF336699), 1, {600, 400});
    post(jpeg(300, 200, 0xFF336699), 2, {0, 400});
    runtime.runFrame();
    ASSERT_EQ(deliveries.size(), 3u);
    const int sizes[3][2] = {{458, 342}, {600, 400}, {300, 200}};
    for (auto& d : deliveries) {
        SCOPED_TRACE(d.index);
        ASSERT_TRUE(d.ok) << d.error;
        EXPECT_EQ(d.width, sizes[d.index][0]);
        EXPECT_EQ(d.height, sizes[d.index][1]);
        EXPECT_TRUE(near(d.centre, 0xFF336699));
    }
}

TEST_F(DecodeImageTest, PictureFilesAreReadOnTheWorkerAndRefusedWithTheirName) {
    namespace fs = std::filesystem;
    // The process id keeps test processes that run at the same time out of each other's folder.
    const fs::path dir = fs::temp_directory_path() / ("vindrel-decode-" + std::to_string(::getpid()));
    // Makes the parent folder, which write() needs, and in it a directory whose name looks like a
    // picture.
    fs::create_directories(dir / "folder.jpg");
    auto write = [&](const char* name, const std::vector<std::uint8_t>& bytes) {
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the path is returned and read by a job.
        std::ofstream(dir / name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return (dir / name).string();
    };
    const std::string good = write("good.jpg", jpeg(2048, 1536, 0xFF336699));
    const std::string text = write("text.jpg", {'h', 'e', 'l', 'l', 'o'});
    const std::string huge = write("huge.jpg", {});
    // Sparse: the size is refused before anything is read.
    fs::resize_file(huge, rt::MAX_IMAGE_FILE_BYTES + 1);
    struct Case {
        const char* label;
        std::string path;
        const char* error; // "" for a picture
    } cases[] = {
        {"a picture", good, ""},
        {"missing", (dir / "missing.jpg").string(), "cannot read"},
        {"a folder", (dir / "folder.jpg").string(), "not a file"},
        {"too large", huge, "too large"},
        {"not a picture", text, ""},
    };
    // `i` is captured by value because the callbacks run after the loop has ended.
    for (std::size_t i = 0; i < std::size(cases); ++i)
        rt::decodeImageFileAsync(cases[i].path, {458, 342}, owner, [this, i](rt::DecodedImage image) {
            Delivery d{int(i), std::this_thread::get_id(), image.ok(), image.error()};
            if (image.ok()) d.width = image->width(), d.height = image->height();
            deliveries.push_back(d);
        });
    EXPECT_TRUE(deliveries.empty()) << "never inside the call";
    runtime.runFrame();
    ASSERT_EQ(deliveries.size(), std::size(cases));
    for (auto& d : deliveries) {
        const Case& c = cases[d.index];
        SCOPED_TRACE(c.label);
        EXPECT_EQ(d.thread, std::this_thread::get_id());
        // Case 0 is the one that decodes; the cases after it must fail.
        if (d.index == 0) {
            ASSERT_TRUE(d.ok) << d.error;
            EXPECT_EQ(d.width, 458);
            EXPECT_EQ(d.height, 342);
            continue;
        }
        EXPECT_FALSE(d.ok);
        // An empty text is found at position 0 of any string, so "not a picture" asserts nothing
        // about the wording of its error. The three refusals that do have a text must also name
        // the path.
        EXPECT_NE(d.error.find(c.error), std::string::npos) << d.error;
        if (*c.error) {
            EXPECT_NE(d.error.find(c.path), std::string::npos) << d.error;
        }
    }
    // The error_code overload reports a failed clean-up without throwing, so it cannot fail the
    // test.
    std::error_code ec;
    fs::remove_all(dir, ec);
}

TEST_F(DecodeImageTest, AnExpiredOwnerOrACancelledJobGetsNothing) {
    auto gone = std::make_shared<int>(1);
    int calls = 0;
    rt::decodeImageAsync(jpeg(32, 32, 0xFF000000), {}, gone, [&](rt::DecodedImage) { ++calls; });
    // The job is already posted; its owner expires before a frame can deliver the result.
    gone.reset();
    // A weak_ptr that never had an owner counts as expired too.
    rt::decodeImageAsync(jpeg(32, 32, 0xFF000000), {}, std::weak_ptr<int>(), [&](rt::DecodedImage) { ++calls; });
    auto cancelled = post(jpeg(32, 32, 0xFF000000), 0);
    // Posted next to the cancelled job to show that cancelling one leaves the other alone.
    auto kept = post(jpeg(32, 32, 0xFF000000), 1);
    EXPECT_TRUE(cancelled.pending());
    cancelled.cancel();
    // Cancelling takes effect at once, without a frame in between.
    EXPECT_FALSE(cancelled.pending());
    runtime.advance(100);
    EXPECT_EQ(calls, 0);
    ASSERT_EQ(deliveries.size(), 1u);
    EXPECT_EQ(deliveries[0].index, 1);
    EXPECT_FALSE(kept.pending());
    // Dropped and cancelled jobs have to leave the count as well, not just the delivered one.
    EXPECT_EQ(rt::pendingDecodes(), 0u);
}

TEST(DecodeImageRealClock, FramesDoNotWaitAndResultsStillArriveOnTheMainThread) {
    rt::Runtime runtime{rt::Runtime::ClockMode::Real, 60};
    auto owner = std::make_shared<int>(0);
    // Needs no lock as long as the callbacks run on the thread that drives the frames, which is
    // what the last check confirms.
    std::vector<std::thread::id> threads;
    for (int i = 0; i < 3; ++i)
        rt::decodeImageAsync(jpeg(1024, 768, 0xFF445566), {256, 192}, owner,
                             [&](rt::DecodedImage image) {
                                 EXPECT_TRUE(image.ok()) << image.error();
                                 threads.push_back(std::this_thread::get_id());
                             });
    EXPECT_TRUE(threads.empty());
    // How many frames the decoding takes is not known here, so frames run until three results are
    // in. The limit turns a lost result into a failure instead of a hang.
    ASSERT_TRUE(runtime.runUntil([&] { return threads.size() == 3; }, 10000));
    for (auto id : threads) EXPECT_EQ(id, std::this_thread::get_id());
}

} // namespace
