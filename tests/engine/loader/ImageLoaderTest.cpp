/*
 * Runs the picture and text loaders against a scripted server, temporary folders and bytes in
 * memory, and checks what each reports. A loader is built with a callback and a sign, started
 * once, and driven by running frames until the callback has come with data, sign and code. Code 1
 * comes with data and code 0 without. The tests also hold the loaders to reporting after the
 * starting call has returned, and to silence after release.
 */
#include <gtest/gtest.h>

#include <memory>

#include "LoaderFixture.h"
#include "display/BitmapData.h"
#include "engine/loader/ImageLoader.h"
#include "engine/loader/LocalImageLoader.h"
#include "engine/loader/LocalTextLoader.h"
#include "fs/File.h"

using engine::loader::ImageLoader;
using engine::loader::LocalImageLoader;
using engine::loader::LocalTextLoader;
using enginetest::Bytes;
using enginetest::LoaderTest;
using enginetest::Reports;
using enginetest::writeFile;
using vindrel::test::Answer;

namespace {

// The last report of a loader and how many there were. The code starts at -1, which is neither
// success (1) nor failure (0), so a loader that has not reported cannot pass for one that failed.
struct Picture {
    std::shared_ptr<rt::Bitmap> bitmap;
    std::string sign;
    int code = -1;
    int reports = 0;
};

// The callback keeps a reference, so the Picture has to outlive the loader. The tests declare it
// first, and it is therefore destroyed last.
ImageLoader::Callback into(Picture& p) {
    return [&p](std::shared_ptr<rt::Bitmap> bitmap, const std::string& sign, int code) {
        p.bitmap = std::move(bitmap);
        p.sign = sign;
        p.code = code;
        ++p.reports;
    };
}

} // namespace

TEST_F(LoaderTest, ImageLoaderDecodesFromEverySource) {
    server.on("/p.png", Answer{.body = enginetest::text(enginetest::png(4, 3)), .contentType = "image/png"});
    server.on("/p.jpg", Answer{.body = enginetest::text(enginetest::jpeg(8, 6)), .contentType = "image/jpeg"});
    server.on("/junk", Answer{.body = "not a picture"});
    writeFile(folders.documents + "/f.png", enginetest::png(5, 2));
    struct Case {
        const char* label;
        // Starts the load on a loader made afresh for each case, so one loop can check the same
        // rules for addresses, bytes and files.
        std::function<void(ImageLoader&)> start;
        int code;
        int width;
    };
    // The widths 4, 8 and 5 show that the right picture was decoded; for code 0 the width is not
    // looked at. A file address passed to load() ends in code 0, while local files go through
    // loadFromPromise().
    std::vector<Case> cases = {
        {"PNG address", [&](ImageLoader& l) { l.load(server.url("/p.png")); }, 1, 4},
        {"JPEG address", [&](ImageLoader& l) { l.load(server.url("/p.jpg")); }, 1, 8},
        {"PNG bytes", [&](ImageLoader& l) { l.loadFromBytes(enginetest::png(4, 3)); }, 1, 4},
        {"JPEG bytes", [&](ImageLoader& l) { l.loadFromBytes(enginetest::jpeg(8, 6)); }, 1, 8},
        {"file", [&](ImageLoader& l) { l.loadFromPromise(rt::File(folders.documents + "/f.png")); }, 1, 5},
        {"undecodable bytes", [&](ImageLoader& l) { l.loadFromBytes(enginetest::bytes("GIF89a?")); }, 0, 0},
        {"undecodable answer", [&](ImageLoader& l) { l.load(server.url("/junk")); }, 0, 0},
        {"missing file", [&](ImageLoader& l) { l.loadFromPromise(rt::File(folders.documents + "/none.png")); }, 0, 0},
        {"server-given file address", [&](ImageLoader& l) { l.load("file:///etc/passwd"); }, 0, 0},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.label);
        Picture p;
        ImageLoader loader(into(p), "thumbImageA1");
        c.start(loader);
        // Holds for bytes already in memory as well: the loader counts as loading and the report
        // has not come yet.
        EXPECT_TRUE(loader.isLoading());
        EXPECT_EQ(p.reports, 0);
        ASSERT_TRUE(runUntil([&] { return p.reports > 0; }));
        // Runs on after the first report, so that a second one would show in the count.
        runtime.advance(100);
        EXPECT_EQ(p.reports, 1);
        EXPECT_EQ(p.code, c.code);
        EXPECT_EQ(p.sign, "thumbImageA1");
        // A failed load frees the loader just as a successful one does.
        EXPECT_TRUE(loader.available());
        if (c.code == 1) {
            ASSERT_TRUE(p.bitmap && p.bitmap->bitmapData());
            EXPECT_EQ(p.bitmap->bitmapData()->width(), c.width);
            EXPECT_EQ(p.bitmap->parent(), nullptr) << "the loader keeps nothing of it";
        } else {
            EXPECT_EQ(p.bitmap, nullptr);
        }
    }
}

TEST_F(LoaderTest, ImageLoaderProgressComesRatioFirstRisingToOne) {
    auto png = enginetest::png(40, 40);
    // A quarter of the size plus one gives at most four chunks: 1000 bytes would go out as 251,
    // 251, 251 and 247. The pauses spread them out, so progress can be seen before the end.
    server.on("/big.png", Answer{.body = enginetest::text(png), .contentType = "image/png",
                                  .chunkBytes = png.size() / 4 + 1, .chunkPauseMs = 20});
    std::vector<std::pair<double, std::string>> steps;
    Picture p;
    ImageLoader loader(into(p), "s");
    loader.onProgress([&](double ratio, const std::string& sign) { steps.emplace_back(ratio, sign); });
    loader.load(server.url("/big.png"));
    ASSERT_TRUE(runUntil([&] { return p.reports > 0; }));
    EXPECT_EQ(p.code, 1);
    // Stops here with too few steps, because front() and back() below need a list that is not
    // empty.
    ASSERT_GE(steps.size(), 2u);
    for (std::size_t i = 0; i < steps.size(); ++i) {
        EXPECT_EQ(steps[i].second, "s");
        if (i > 0) {
            // Equal neighbours are allowed; the ratio just must not fall.
            EXPECT_GE(steps[i].first, steps[i - 1].first);
        }
    }
    EXPECT_LT(steps.front().first, 1.0);
    EXPECT_DOUBLE_EQ(steps.back().first, 1.0);
}

TEST_F(LoaderTest, LocalImageLoaderReportsOnALaterFrame) {
    writeFile(folders.documents + "/d/p.png", enginetest::png(6, 4));
    Picture fromFile;
    LocalImageLoader loader(into(fromFile), "draft");
    loader.loadFile(rt::File(folders.documents + "/d/p.png"));
    // One full frame passes and there is still no report, so the result comes on the second frame
    // at the earliest.
    runtime.runFrame();
    EXPECT_EQ(fromFile.reports, 0) << "never inside the call";
    ASSERT_TRUE(runUntil([&] { return fromFile.reports > 0; }));
    EXPECT_EQ(fromFile.code, 1);
    EXPECT_EQ(fromFile.sign, "draft");
    ASSERT_TRUE(fromFile.bitmap);
    EXPECT_EQ(fromFile.bitmap->bitmapData()->width(), 6);

    // A path under the documents folder, with or without its leading "/"; a missing one fails.
    for (auto [path, code] : std::vector<std::pair<std::string, int>>{{"d/p.png", 1}, {"/d/p.png", 1}, {"d/none.png", 0}}) {
        SCOPED_TRACE(path);
        Picture p;
        LocalImageLoader doc(into(p), "doc");
        // Takes a path relative to the documents folder, where loadFile() above was given a File
        // with the full path.
        doc.loadDocument(path);
        EXPECT_EQ(p.reports, 0);
        ASSERT_TRUE(runUntil([&] { return p.reports > 0; }));
        EXPECT_EQ(p.code, code);
        EXPECT_EQ(p.sign, "doc");
    }

    // Released while reading: silent.
    Picture silent;
    LocalImageLoader released(into(silent));
    released.loadFile(rt::File(folders.documents + "/d/p.png"));
    // Released before any frame has run, so the read has been started but not reported. The 500 ms
    // that follow leave ample time for a late callback.
    released.release();
    runtime.advance(500);
    EXPECT_EQ(silent.reports, 0);
}

TEST_F(LoaderTest, LocalTextLoaderDropsTheByteOrderMark) {
    // The first three bytes, EF BB BF, are the UTF-8 byte order mark. The text handed over has to
    // begin at "<root>", with the character inside it unchanged.
    writeFile(folders.application + "/widget_config.xml", enginetest::bytes("\xEF\xBB\xBF<root>中</root>"));
    Reports<std::string> r;
    LocalTextLoader loader(r.callback(), "td");
    loader.loadFile(rt::File(folders.application + "/widget_config.xml"));
    EXPECT_TRUE(loader.isLoading());
    EXPECT_FALSE(r.any());
    ASSERT_TRUE(runUntil([&] { return r.any(); }));
    EXPECT_EQ(r.list[0].data, "<root>中</root>");
    EXPECT_EQ(r.list[0].sign, "td");
    EXPECT_EQ(r.list[0].code, 1);
    EXPECT_TRUE(loader.available());

    Reports<std::string> missing;
    LocalTextLoader none(missing.callback(), "td");
    none.loadFile(rt::File(folders.application + "/none.xml"));
    ASSERT_TRUE(runUntil([&] { return missing.any(); }));
    // A missing file gives no text at all, which differs from the empty text an empty optional
    // could be mistaken for.
    EXPECT_EQ(missing.list[0].data, std::nullopt);
    EXPECT_EQ(missing.list[0].code, 0);
}
