// The bitmap animation clip: ticks, jumps, frame actions, copies, building and pixel input.
#include <functional>
#include <string>
#include <vector>

#include "BmpFixture.h"
#include "codec/ByteArray.h"
#include "core/Error.h"
#include "display/MovieClip.h"
#include "display/Shape.h"
#include "render/Surface.h"

using namespace bmptest;

namespace {

struct Clip : BmpFixture {
    // The returned clip is on the stage but has not ticked, so it displays no pixels until a tick
    // or a jump.
    std::shared_ptr<BmpMC> onStage(int n, bool play = true) {
        auto c = clip(n, play);
        stage->addChild(c);
        return c;
    }
    // The function keeps a reference to n, so the integer must outlive the clip's use of it. A
    // test that later looks up or removes the action keeps the returned function in a variable.
    static rt::Function counter(int& n) {
        return rt::Function([&n](const rt::Args&) {
            ++n;
            return rt::Value();
        });
    }
};

// ---- Ticks ----------------------------------------------------------------------------------------

struct Step {
    // May be empty, in which case the step is a tick and nothing else.
    std::function<void(BmpMC&)> before; // runs before the tick
    int shownAfter;
};
struct Scenario {
    const char* name;
    std::vector<Step> steps;
};

TEST_F(Clip, TicksShowTheFramesOfTheTable) {
    const auto none = std::function<void(BmpMC&)>();
    // Each scenario runs on a fresh ten-frame clip standing at frame 1. With slow 2 a frame stays
    // for slow + 1 = 3 ticks, giving 2, 2, 2, 3, 3, 3, 4. After gotoAndPlay(5) the next tick shows
    // 5 itself and not 6, so the target is not skipped.
    const Scenario scenarios[] = {
        {"built to play: the first tick shows frame 2", {{none, 2}, {none, 3}}},
        {"gotoAndPlay(5) shows 5 on the next tick, then 6",
         {{[](BmpMC& c) { c.gotoAndPlay(5); }, 5}, {none, 6}}},
        {"gotoAndStop shows its target at once and play() shows it once more",
         {{[](BmpMC& c) {
               c.gotoAndStop(4);
               // Checked inside the step, before the tick, because gotoAndStop has to change the
               // pixels during the call.
               EXPECT_EQ(shown(c), 4);
           },
           4},
          {none, 4},
          {[](BmpMC& c) { c.play(); }, 4},
          {none, 5}}},
        {"slow 2 advances every third tick",
         {{[](BmpMC& c) { c.setSlow(2); }, 2}, {none, 2}, {none, 2}, {none, 3}, {none, 3}, {none, 3}, {none, 4}}},
        {"resetSlow(-1) restores the last slow set",
         {{[](BmpMC& c) {
               // setSlow(2) is remembered while resetSlow(0) runs the clip at full speed. The
               // later resetSlow(-1) returns to 2 and not to 0, which keeps frame 4 on show for
               // three ticks.
               c.setSlow(2);
               c.resetSlow(0);
           },
           2},
          {none, 3},
          {[](BmpMC& c) {
               c.resetSlow(-1);
               EXPECT_EQ(c.slow(), 2);
           },
           4},
          {none, 4},
          {none, 4},
          {none, 5}}},
        {"the last frame loops back to the first", {{[](BmpMC& c) { c.gotoAndPlay(10); }, 10}, {none, 1}, {none, 2}}},
        {"a stopped clip stays", {{[](BmpMC& c) { c.gotoAndStop("seven"); }, 7}, {none, 7}}},
    };
    for (const auto& s : scenarios) {
        SCOPED_TRACE(s.name);
        auto f = frames(10);
        // The vector counts from 0, so f[6] is frame 7. It is replaced by a frame with the same
        // pixels and a label.
        f[6] = std::make_shared<BmpFrame>(7, f[6]->bitmapData(), "seven");
        auto c = std::make_shared<BmpMC>(f, true);
        // Registers the labels held by the frames, so that gotoAndStop("seven") can find its
        // target.
        c->setupFrameLabels();
        // The position is 1 from construction on, although the bitmap stays empty until the first
        // tick.
        EXPECT_EQ(c->currentFrame(), 1);
        stage->addChild(c);
        EXPECT_EQ(shown(*c), 0) << "nothing shows before the first tick";
        int i = 0;
        for (const auto& step : s.steps) {
            if (step.before) step.before(*c);
            tick();
            EXPECT_EQ(shown(*c), step.shownAfter) << "tick " << ++i;
            EXPECT_EQ(c->currentFrame(), step.shownAfter);
        }
        stage->removeChild(c);
        EXPECT_EQ(shown(*c), 0) << "off the stage the bitmap holds no pixels";
    }
}

TEST_F(Clip, JumpsRefuseBadTargetsWithTheirTextsAndChangeNothing) {
    auto c = onStage(10);
    // Parks the clip, stopped, on a frame that no case asks for, so a refused jump that moved or
    // started it would show.
    c->gotoAndStop(3);
    // With ten frames the valid numbers are 1 to 10, so 0, 11 and -1 fail on range. An unknown
    // label has its own text, and a fraction, a boolean or null fails on type.
    const struct {
        rt::Value target;
        const char* text;
    } cases[] = {
        {0, "帧索引超出范围！"},
        {11, "帧索引超出范围！"},
        {-1, "帧索引超出范围！"},
        {"walk", "提供的帧标签 walk 不存在！"},
        {1.5, "target参数类型不正确，只能是int或者String"},
        {true, "target参数类型不正确，只能是int或者String"},
        {nullptr, "target参数类型不正确，只能是int或者String"},
    };
    for (const auto& k : cases) {
        // Both jumps are tried, since gotoAndPlay must check its target before it starts the clip.
        for (int play = 0; play < 2; ++play) {
            try {
                play ? c->gotoAndPlay(k.target) : c->gotoAndStop(k.target);
                ADD_FAILURE() << k.target.toString();
            } catch (const rt::ArgumentError& e) {
                EXPECT_EQ(e.message(), k.text);
            }
            EXPECT_EQ(c->currentFrame(), 3);
            EXPECT_FALSE(c->isPlay());
        }
    }
}

TEST_F(Clip, RefusesChildOperations) {
    auto c = clip(2);
    auto other = std::make_shared<rt::Shape>();
    const std::pair<std::function<void()>, const char*> cases[] = {
        {[&] { c->addChild(other); }, "BmpMC.addChild,该函数已经禁用"},
        {[&] { c->addChildAt(other, 0); }, "BmpMC.addChildAt,该函数已经禁用"},
        {[&] { c->removeChild(c->displayBitmap()); }, "BmpMC.removeChild,该函数已经禁用"},
        {[&] { c->removeChildAt(0); }, "BmpMC.removeChildAt,该函数已经禁用"},
    };
    for (const auto& [call, text] : cases) {
        try {
            call();
            ADD_FAILURE() << text;
        } catch (const rt::Error& e) {
            EXPECT_EQ(e.message(), text);
        }
    }
    // The single child is the clip's own bitmap. It was the argument of the removeChild case, so
    // even a real child is refused.
    EXPECT_EQ(c->numChildren(), 1);
}

// ---- Frame actions --------------------------------------------------------------------------------

TEST_F(Clip, AddFrameActionRefusesDuplicatesMissingLabelsAndFramesOutside) {
    auto f = frames(5);
    // Puts the label on frame 3, which lets the same frame be addressed as "mid" and as 3.
    f[2] = std::make_shared<BmpFrame>(3, f[2]->bitmapData(), "mid");
    auto c = std::make_shared<BmpMC>(f);
    c->setupFrameLabels();
    int n = 0;
    auto a = counter(n);
    EXPECT_TRUE(c->addFrameAction(a, 2));
    // The pair of function and frame has to be unique. The same function is refused a second time
    // on frame 2 but accepted on frame 3.
    EXPECT_FALSE(c->addFrameAction(a, 2));
    EXPECT_TRUE(c->addFrameAction(a, "mid"));
    EXPECT_TRUE(c->existActionOnFrame(a, 3));
    // A missing label or a frame outside 1 to 5 gives false here, whereas the jumps throw for the
    // same targets.
    EXPECT_FALSE(c->addFrameAction(a, "nope"));
    EXPECT_FALSE(c->addFrameAction(a, 0));
    EXPECT_FALSE(c->addFrameAction(a, 6));
    EXPECT_FALSE(c->existActionOnFrame(a, 4));
    // Removing by label affects that one frame, and the same function stays registered on frame 2.
    c->removeFrameAction(a, "mid");
    EXPECT_FALSE(c->existActionOnFrame(a, 3));
    EXPECT_TRUE(c->existActionOnFrame(a, 2));
}

TEST_F(Clip, OneShotActionsRunOncePermanentOnesEveryTime) {
    auto c = onStage(3);
    int once = 0, always = 0;
    std::vector<rt::Value> args;
    // The third argument holds the values to call the action with, and the last one makes it run a
    // single time.
    c->addFrameAction(counter(once), 2, std::nullopt, true);
    c->addFrameAction(counter(always), 2);
    c->addFrameAction(rt::Function([&](const rt::Args& a) {
                          args = a;
                          return rt::Value();
                      }),
                      3, rt::Args{7, "x"});
    // Frame 2 is entered twice in these six ticks, so the one-shot action counts 1 and the
    // permanent one 2.
    tick(6); // 2 3 1 2 3 1
    EXPECT_EQ(once, 1);
    EXPECT_EQ(always, 2);
    ASSERT_EQ(args.size(), 2u);
    EXPECT_EQ(args[1], rt::Value("x"));
    c->gotoAndStop(2); // a jump runs the frame's actions too
    EXPECT_EQ(always, 3);
    // The jump to frame 2 still takes place, but the frame's actions are skipped and the count
    // stays at 3.
    c->setIgnoreScripts(true);
    c->gotoAndStop(2);
    EXPECT_EQ(always, 3);
}

TEST_F(Clip, AnActionRemovedDuringItsPassDoesNotRunInIt) {
    auto c = onStage(3);
    int g = 0;
    auto gf = counter(g);
    int f = 0;
    // Registered before gf on the same frame, so it runs first and takes gf away before its turn.
    c->addFrameAction(rt::Function([&](const rt::Args&) {
                          ++f;
                          c->removeFrameAction(gf, 2);
                          return rt::Value();
                      }),
                      2);
    c->addFrameAction(gf, 2);
    // The ticks show 2, 3, 1, 2. The first action therefore runs twice, and its second removal
    // finds gf already gone and has no effect.
    tick(4);
    EXPECT_EQ(f, 2);
    EXPECT_EQ(g, 0);
}

TEST_F(Clip, AJumpFromAnActionRunsTheTargetsActionsAndDropsTheRestOfThePass) {
    auto c = onStage(6);
    int later = 0, target = 0;
    // member() gives the clip's own method as a function, so the jump is made from inside the pass
    // over frame 2's actions.
    c->addFrameAction(c->member("gotoAndStop"), 2, rt::Args{5});
    c->addFrameAction(counter(later), 2);
    c->addFrameAction(counter(target), 5);
    // One tick reaches frame 2 and the action jumps on to 5, where the target action runs. The
    // action waiting behind the jump on frame 2 is dropped, because the clip is no longer on that
    // frame.
    tick();
    EXPECT_EQ(c->currentFrame(), 5);
    EXPECT_EQ(shown(*c), 5);
    EXPECT_EQ(target, 1);
    EXPECT_EQ(later, 0);
    EXPECT_FALSE(c->isPlay());
}

TEST_F(Clip, ALastFrameActionThatRemovesAndDisposesItsClipEndsItCleanly) {
    auto c = clip(3);
    c->setX(50);
    c->setY(50);
    // The clip stores the action, so capturing a shared pointer in it would make the clip own
    // itself and it would never be freed.
    std::weak_ptr<BmpMC> weak = c;
    c->addFrameAction(rt::Function([weak, this](const rt::Args&) {
                          // This pointer keeps the clip alive to the end of the callback, even
                          // after the stage has let go of it.
                          auto self = weak.lock();
                          stage->removeChild(self);
                          self->dispose(true);
                          return rt::Value();
                      }),
                      3, std::nullopt, true);
    stage->addChild(c);
    // Held separately so that its disposed state can still be read once the clip is gone.
    auto last = c->frames()[2]->bitmapData();
    c.reset(); // only the stage holds it
    // This tick shows frame 2. The action on frame 3 is reached by the next one.
    tick();
    ASSERT_FALSE(weak.expired());
    EXPECT_EQ(shown(*weak.lock()), 2);
    rt::render::Surface screen = rt::render::Surface::create(400, 300);
    stage->render(screen);
    // The clip stands at 50, 50 and is 4 by 4 pixels, so 51, 51 lies inside it.
    EXPECT_EQ(screen.getPixel32(51, 51), colour(2));
    tick();
    EXPECT_TRUE(weak.expired()); // off the stage and disposed: nothing holds it
    // The player must drop its entry for the clip as well, and with an empty play list it stops
    // ticking.
    EXPECT_EQ(player.playListSize(), 0);
    EXPECT_FALSE(player.ticking());
    EXPECT_TRUE(last->disposed());
    stage->render(screen);
    EXPECT_NE(screen.getPixel32(51, 51), colour(3)); // the last frame never reached the screen
    // A further tick has to pass without touching the clip that has been freed.
    tick();
}

// ---- Copies ---------------------------------------------------------------------------------------

TEST_F(Clip, CopiesShareOrCopyIdsRecordsAndPixels) {
    auto f = frames(4);
    f[1] = std::make_shared<BmpFrame>(2, f[1]->bitmapData(), "two");
    f[1]->x = 3;
    f[1]->edges = rt::Record{{"pts", 1}};
    auto src = std::make_shared<BmpMC>(f, false, "src");
    src->setupFrameLabels();
    // Leaves the source with a current slow of 1 and a remembered slow of 3, two values that a
    // copy could confuse.
    src->setSlow(3);
    src->resetSlow(1);

    // copy() shares the frame records, clone() makes new records around the same bitmaps, and
    // duplicate() makes new records, new bitmaps and a new id.
    auto cp = src->copy();
    auto cl = src->clone();
    auto du = src->duplicate(false);
    const struct {
        std::shared_ptr<BmpMC> c;
        bool sameId, sameRecords, samePixels;
    } cases[] = {{cp, true, true, true}, {cl, true, false, true}, {du, false, false, false}};
    for (const auto& k : cases) {
        EXPECT_EQ(k.c->gcId() == "src", k.sameId);
        EXPECT_EQ(k.c->name(), k.c->gcId());
        ASSERT_EQ(k.c->totalFrames(), 4);
        EXPECT_EQ(k.c->currentFrame(), 1);
        EXPECT_EQ(k.c->slow(), 1);
        // Returns to the remembered slow. In a copy that is 1, the source's current value at the
        // time of copying, and not the source's 3.
        k.c->resetSlow(-1);
        EXPECT_EQ(k.c->slow(), 1) << "the copied slow is the copy's default";
        EXPECT_TRUE(k.c->hasFrameLabel("two"));
        const auto& a = src->frames()[1];
        const auto& b = k.c->frames()[1];
        EXPECT_EQ(a == b, k.sameRecords);
        EXPECT_EQ(a->bitmapData() == b->bitmapData(), k.samePixels);
        // Compares the contents, so it holds for the duplicate too, whose bitmaps are different
        // objects.
        EXPECT_TRUE(a->bitmapData()->surface().samePixels(b->bitmapData()->surface()));
        EXPECT_EQ(b->x, 3);
        EXPECT_EQ(b->index(), 2);
        EXPECT_EQ(b->frameLabel(), "two");
        EXPECT_EQ(b->edges.isRecord(), k.sameRecords) << "new records carry no edges";
    }
    // The source was built not playing, so the copy does not take over that state, while
    // duplicate(false) follows its argument.
    EXPECT_TRUE(cp->isPlay());
    EXPECT_FALSE(du->isPlay());
    EXPECT_TRUE(du->gcId().ends_with("BMPMC"));
}

TEST_F(Clip, ACopyCarriesControlActionsAsPermanentAndNothingElse) {
    auto src = clip(12, true, "src");
    int n = 0;
    auto other = counter(n);
    // Registered as a one-shot, yet the copy below has to obey it in both rounds.
    src->addFrameAction(src->member("stop"), 10, std::nullopt, true);
    src->addFrameAction(src->member("resetSlow"), 4, rt::Args{0});
    src->addFrameAction(other, 10);
    auto c = src->copy();
    // The copied action is bound to the copy's own stop, so the copy halts itself and not its
    // source.
    EXPECT_TRUE(c->existActionOnFrame(c->member("stop"), 10));
    EXPECT_FALSE(c->existActionOnFrame(src->member("stop"), 10)); // aimed at the copy
    EXPECT_TRUE(c->existActionOnFrame(c->member("resetSlow"), 4));
    EXPECT_FALSE(c->existActionOnFrame(other, 10));

    stage->addChild(c);
    for (int round = 0; round < 2; ++round) {
        c->gotoAndPlay(8);
        // The five ticks show 8, 9 and 10, where stop takes hold and the last two change nothing.
        // The second round repeats this, which a one-shot action could not do.
        tick(5);
        EXPECT_EQ(c->currentFrame(), 10) << "round " << round;
        EXPECT_FALSE(c->isPlay());
    }
    EXPECT_EQ(n, 0);
}

// ---- Building -------------------------------------------------------------------------------------

struct Swb {
    rt::codec::ByteArray bytes;
    // The header takes 8 bytes: three for the magic, two for each origin coordinate and one for
    // the count. The count is written as given, so it has to match the number of frame() calls
    // unless a test wants broken data.
    Swb(int ox, int oy, int count) {
        bytes.writeUTFBytes("SWB");
        bytes.writeShort(ox);
        bytes.writeShort(oy);
        bytes.writeByte(count);
    }
    // Each frame takes 8 bytes of position and size, then 4 bytes per pixel in rows. Returning the
    // object lets the calls be chained.
    Swb& frame(int x, int y, int w, int h, std::vector<uint32_t> px) {
        bytes.writeShort(x);
        bytes.writeShort(y);
        bytes.writeShort(w);
        bytes.writeShort(h);
        for (auto p : px) bytes.writeUnsignedInt(p);
        return *this;
    }
};

TEST_F(Clip, ReadsSWBFramesAtTheirOffsetsFromTheOrigin) {
    Swb s(10, 20, 2);
    // The origin is subtracted from each position: 15 - 10 and 25 - 20 give 5, 5, while -5 - 10
    // and 0 - 20 give -15, -20.
    s.frame(15, 25, 2, 1, {0xFFFF0000, 0x00000000}).frame(-5, 0, 1, 2, {0xFF00FF00, 0xFF0000FF});
    s.bytes.setPosition(s.bytes.length()); // reading starts at the first byte whatever the position
    auto c = player.buildFromSWB(s.bytes, false);
    ASSERT_EQ(c->totalFrames(), 2);
    const auto& f0 = c->frames()[0];
    // Frames read from SWB data carry indexes from 0, although the clip's own currentFrame starts
    // at 1.
    EXPECT_EQ(f0->index(), 0);
    EXPECT_EQ(f0->x, 5);
    EXPECT_EQ(f0->y, 5);
    EXPECT_EQ(f0->bitmapData()->width(), 2);
    EXPECT_EQ(f0->bitmapData()->getPixel32(0, 0), 0xFFFF0000u);
    EXPECT_EQ(f0->bitmapData()->getPixel32(1, 0), 0u);
    EXPECT_EQ(c->frames()[1]->x, -15);
    EXPECT_EQ(c->frames()[1]->y, -20);
    EXPECT_EQ(c->frames()[1]->bitmapData()->getPixel32(0, 1), 0xFF0000FFu);
    EXPECT_EQ(c->currentFrame(), 1);

    // With no frames the position is 0 instead of 1, the label is empty, and a tick on the stage
    // must still pass.
    auto empty = player.buildFromSWB(Swb(0, 0, 0).bytes);
    EXPECT_EQ(empty->totalFrames(), 0);
    EXPECT_EQ(empty->currentFrame(), 0);
    EXPECT_EQ(empty->currentFrameLabel(), "");
    stage->addChild(empty);
    tick();
    EXPECT_EQ(shown(*empty), 0);
}

TEST_F(Clip, BadSWBDataIsRefusedAndLeavesTheOldFramesAlone) {
    auto header = [](const char* magic, int count) {
        rt::codec::ByteArray b;
        b.writeUTFBytes(magic);
        b.writeShort(0);
        b.writeShort(0);
        b.writeByte(count);
        return b;
    };
    // The announced size and the number of pixels written are independent, so a case can promise
    // more data than it delivers.
    auto withFrame = [&](int count, int w, int h, int pixels) {
        auto b = header("SWB", count);
        b.writeShort(0);
        b.writeShort(0);
        b.writeShort(w);
        b.writeShort(h);
        for (int i = 0; i < pixels; ++i) b.writeUnsignedInt(0xFFFFFFFF);
        return b;
    };
    rt::codec::ByteArray tiny;
    tiny.writeUTFBytes("SW");
    auto shortHeader = header("SWB", 1);
    // Cuts the 8-byte header inside the second origin value, with the magic still complete.
    shortHeader.setLength(6);
    // The fragment is searched for inside the message, so the rest of the text may vary. In the
    // case with cut pixels, a 2 by 2 frame needs 16 bytes and gets 12.
    const struct {
        const char* name;
        rt::codec::ByteArray data;
        const char* fragment;
    } cases[] = {
        {"bad magic", header("SWF", 0), "传入的数据格式不正确，应该是SWB格式的数据！"},
        {"too short for the magic", tiny, "传入的数据格式不正确，应该是SWB格式的数据！"},
        {"header cut", shortHeader, "不完整"},
        {"count 128", header("SWB", 128), "帧数"},
        {"width 0", withFrame(1, 0, 4, 0), "尺寸"},
        {"height 0", withFrame(1, 4, 0, 0), "尺寸"},
        {"negative width", withFrame(1, -3, 4, 0), "尺寸"},
        {"frame header missing", header("SWB", 1), "不完整"},
        {"pixels cut", withFrame(1, 2, 2, 3), "不完整"},
        // A huge announced frame is refused by the length check before any pixels are made.
        {"huge frame, few bytes", withFrame(1, 30000, 30000, 2), "不完整"},
        {"second frame missing", withFrame(2, 1, 1, 1), "不完整"},
    };
    auto c = clip(3, false);
    stage->addChild(c);
    c->gotoAndStop(2);
    // A copy of the list, so it still holds the old frames and can be compared by pointer even if
    // the clip replaced its own.
    const auto old = c->frames();
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        try {
            c->buildFromSWB(k.data, true, true);
            ADD_FAILURE() << "accepted";
        } catch (const rt::ArgumentError& e) {
            EXPECT_NE(e.message().find(k.fragment), std::string::npos) << e.message();
        }
        EXPECT_EQ(c->frames(), old);
        EXPECT_EQ(c->currentFrame(), 2);
        EXPECT_FALSE(c->isPlay());
        for (const auto& f : old) EXPECT_FALSE(f->bitmapData()->disposed());
    }
    // After the refusals the clip must still be able to display its old pixels, not merely hold
    // them.
    tick();
    EXPECT_EQ(shown(*c), 2);
}

TEST_F(Clip, SlicesASpriteSheetRowByRow) {
    auto sheet = std::make_shared<rt::BitmapData>(300, 300, true, 0);
    // Fills a grid of three by three cells from left to right and then down: n = 4 goes to 100,
    // 100 with colour(5).
    for (int n = 0; n < 9; ++n) sheet->fillRect(rt::Rectangle((n % 3) * 100, (n / 3) * 100, 100, 100), colour(n + 1));
    // Seven frames in three columns need three rows, so a cell is 100 by 100. The last two cells
    // of the sheet are not used.
    auto c = player.buildFromBitmap(sheet, 3, 7);
    ASSERT_EQ(c->totalFrames(), 7);
    for (int n = 0; n < 7; ++n) {
        const auto& f = c->frames()[std::size_t(n)];
        EXPECT_EQ(f->index(), n);
        EXPECT_EQ(f->bitmapData()->width(), 100);
        EXPECT_EQ(f->bitmapData()->height(), 100);
        // Both corners are read because a cell cut one pixel off would pick up a neighbour's
        // colour or the wrong size.
        EXPECT_EQ(f->bitmapData()->getPixel32(0, 0), colour(n + 1));
        EXPECT_EQ(f->bitmapData()->getPixel32(99, 99), colour(n + 1));
        EXPECT_EQ(f->x, 0);
    }
    EXPECT_TRUE(c->isPlay());
    // Two columns of three rows: cells 150 x 100.
    auto d = player.buildFromBitmap(sheet, 2, 5, false);
    EXPECT_EQ(d->totalFrames(), 5);
    EXPECT_EQ(d->frames()[0]->bitmapData()->width(), 150);
    // The fifth frame is in column 0 of row 2, so it starts at 0, 200, where the sheet was filled
    // with colour(7).
    EXPECT_EQ(d->frames()[4]->bitmapData()->getPixel32(0, 0), colour(7));
}

// The offset is part of the drawing and not the shape's position, so the built frame has to find
// it from the drawn bounds.
std::shared_ptr<rt::Shape> rect(double x, double y, double w, double h, uint32_t rgb) {
    auto s = std::make_shared<rt::Shape>();
    s->graphics().beginFill(rgb);
    s->graphics().drawRect(x, y, w, h);
    s->graphics().endFill();
    return s;
}

TEST_F(Clip, RendersAVectorClipSharingIdenticalConsecutiveFrames) {
    auto a = rect(10, 20, 30, 40, 0xFF0000);
    auto b = rect(-5, -6, 8, 9, 0x0000FF);
    std::vector<rt::MovieClip::Frame> timeline(6);
    // The shape a is used again in the fourth frame, after b, to show that sharing needs
    // neighbouring frames.
    timeline[0] = {{a}, "start"};
    timeline[1] = {{rect(10, 20, 30, 40, 0xFF0000)}, ""}; // another shape, the same pixels
    timeline[2] = {{b}, "start"};                          // the first frame with a label wins
    timeline[3] = {{a}, "end"};
    timeline[4] = {{}, ""};
    timeline[5] = {{b}, ""};
    auto mc = std::make_shared<rt::MovieClip>(timeline);
    mc->setName("spinner");
    mc->setX(500); // the vector clip's own transform plays no part
    mc->setScaleX(3);

    auto c = player.buildFromMC(mc, false);
    EXPECT_EQ(c->name(), "spinner");
    EXPECT_TRUE(c->gcId().ends_with("BMPMC"));
    ASSERT_EQ(c->totalFrames(), 6);
    const auto& f = c->frames();
    EXPECT_EQ(f[0]->index(), 1);
    // The bitmap is cropped to what is drawn, and the frame's x and y hold the offset, so a
    // rectangle at 10, 20 becomes a 30 by 40 bitmap placed at 10, 20.
    EXPECT_EQ(f[0]->x, 10);
    EXPECT_EQ(f[0]->y, 20);
    EXPECT_EQ(f[0]->bitmapData()->width(), 30);
    EXPECT_EQ(f[0]->bitmapData()->height(), 40);
    EXPECT_EQ(f[0]->bitmapData()->getPixel32(0, 0), 0xFFFF0000u);
    EXPECT_EQ(f[0]->bitmapData()->getPixel32(29, 39), 0xFFFF0000u);
    EXPECT_EQ(f[1]->bitmapData(), f[0]->bitmapData());
    // Two frame records refer to this bitmap, and the count lets shared pixels be told from those
    // with a single holder.
    EXPECT_EQ(BmpFrame::pixelHolders(f[0]->bitmapData().get()), 2);
    EXPECT_EQ(f[2]->x, -5);
    EXPECT_EQ(f[2]->y, -6);
    EXPECT_EQ(f[2]->bitmapData()->getPixel32(7, 8), 0xFF0000FFu);
    EXPECT_NE(f[3]->bitmapData(), f[0]->bitmapData()) << "only consecutive frames share";
    // An empty timeline frame still takes its place in the list but has no bitmap, so code that
    // reads frames must allow for null.
    EXPECT_EQ(f[4]->bitmapData(), nullptr);
    EXPECT_EQ(f[4]->x, 0);
    EXPECT_EQ(c->frameOfLabel("start"), 1);
    EXPECT_EQ(c->frameOfLabel("end"), 4);
    // The third frame keeps its label text although a lookup of "start" gives frame 1.
    EXPECT_EQ(f[2]->frameLabel(), "start");

    // Rebuilding keeps labels and actions and adds the new labels.
    int n = 0;
    c->addFrameAction(rt::Function([&](const rt::Args&) {
                          ++n;
                          return rt::Value();
                      }),
                      1);
    auto other = std::make_shared<rt::MovieClip>(std::vector<rt::MovieClip::Frame>{{{b}, "fresh"}, {{a}, ""}});
    c->buildFromMC(other, true, true);
    EXPECT_EQ(n, 1) << "the build's start at frame 1 runs its actions";
    EXPECT_EQ(c->totalFrames(), 2);
    // Labels from the earlier build are kept with their old numbers, so "end" still gives 4 when
    // the clip has two frames.
    EXPECT_EQ(c->frameOfLabel("end"), 4);
    EXPECT_EQ(c->frameOfLabel("fresh"), 1);
    EXPECT_TRUE(c->isPlay());
}

// ---- Input ----------------------------------------------------------------------------------------

TEST_F(Clip, InputFollowsThePixelUnderThePointerAtEachTick) {
    auto pixels = std::make_shared<rt::BitmapData>(4, 4, true, 0);
    // Columns 0 and 1 stay transparent and columns 2 and 3 are opaque. With the clip at 100, 100
    // the stage point 101 falls on column 1 and 103 on column 3.
    pixels->fillRect(rt::Rectangle(2, 0, 2, 4), 0xFF336699);
    auto c = std::make_shared<BmpMC>(BmpMC::Frames{std::make_shared<BmpFrame>(1, pixels)}, false);
    c->setX(100);
    c->setY(100);
    stage->addChild(c);
    // Puts the pixels on show at once. The clip is not playing, yet its ticks still have to update
    // the input state.
    c->gotoAndStop(1);
    EXPECT_TRUE(c->mouseEnabled());

    stage->injectMouseMove(101, 101); // transparent
    // Moving the pointer alone changes nothing in the clip; the pixel is looked up at the tick.
    tick();
    EXPECT_FALSE(c->mouseEnabledInForce());
    EXPECT_TRUE(c->mouseEnabled()) << "the getter gives the request";
    EXPECT_NE(stage->hitTarget(103, 101).get(), c.get());

    stage->injectMouseMove(103, 101); // opaque
    tick();
    EXPECT_TRUE(c->mouseEnabledInForce());
    EXPECT_EQ(stage->hitTarget(103, 101).get(), c.get());

    stage->injectMouseMove(150, 150); // outside the bitmap reads 0
    tick();
    EXPECT_FALSE(c->mouseEnabledInForce());

    stage->injectMouseMove(103, 101);
    // False takes effect at once, and the following tick must not undo it although the pointer is
    // over an opaque pixel.
    c->setMouseEnabled(false);
    EXPECT_FALSE(c->mouseEnabledInForce());
    tick();
    EXPECT_FALSE(c->mouseEnabledInForce());
    EXPECT_FALSE(c->mouseEnabled());
    c->setMouseEnabled(true);
    EXPECT_FALSE(c->mouseEnabledInForce()) << "true is only a request";
    tick();
    EXPECT_TRUE(c->mouseEnabledInForce());
}

// ---- Edges ----------------------------------------------------------------------------------------

TEST_F(Clip, EdgesFollowReferences) {
    // A record with type 1 points to another frame, counted from 0. Frame 1 has value 2 and so
    // reaches f[2], which holds the data. Frame 2 points to 9, beyond the four frames, and gives
    // undefined. Frame 4 points to 3, which is itself, and the lookup has to end there.
    auto f = frames(4);
    f[0]->edges = rt::Record{{"type", 1}, {"value", 2}};
    f[1]->edges = rt::Record{{"type", 1}, {"value", 9}};
    f[2]->edges = rt::Record{{"pts", "data"}};
    f[3]->edges = rt::Record{{"type", 1}, {"value", 3}}; // a loop ends with none
    auto c = std::make_shared<BmpMC>(f, false);
    EXPECT_EQ(c->getEdges()["pts"], rt::Value("data"));
    c->gotoAndStop(2);
    EXPECT_TRUE(c->getEdges().isUndefined());
    c->gotoAndStop(3);
    EXPECT_EQ(c->getEdges()["pts"], rt::Value("data"));
    c->gotoAndStop(4);
    EXPECT_TRUE(c->getEdges().isUndefined());
}

} // namespace
