#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "core/Log.h"
#include "media/MixerBackend.h"
#include "media/Sound.h"
#include "media/SoundBackend.h"
#include "runtime/Runtime.h"

namespace {

using Bytes = rt::codec::Bytes;

void put16(Bytes& b, unsigned v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}
void put32(Bytes& b, std::uint32_t v) {
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}
void putText(Bytes& b, const char* s) {
    while (*s) b.push_back(static_cast<std::uint8_t>(*s++));
}

// Silence as 16-bit PCM: `frames` sample frames at `rate`.
Bytes makeWav(std::uint32_t frames, std::uint32_t rate = 22050, unsigned channels = 1) {
    Bytes b;
    std::uint32_t data = frames * channels * 2;
    putText(b, "RIFF");
    put32(b, 36 + data);
    putText(b, "WAVE");
    putText(b, "fmt ");
    put32(b, 16);
    put16(b, 1);
    put16(b, channels);
    put32(b, rate);
    put32(b, rate * channels * 2);
    put16(b, channels * 2);
    put16(b, 16);
    putText(b, "data");
    put32(b, data);
    b.resize(b.size() + data, 0);
    return b;
}

// 250 ms at 22050 Hz, rounded down to whole frames.
const std::uint32_t FRAMES_250MS = 5512;
const double LENGTH_250MS = 5512 * 1000.0 / 22050;

struct SoundFixture : ::testing::Test {
    rt::Runtime h{rt::Runtime::ClockMode::Virtual, 100}; // 10 ms frames
    std::shared_ptr<rt::RecordingSoundBackend> rec = rt::SoundMixer::record();
    SoundFixture() { rt::SoundLibrary::define("click", makeWav(FRAMES_250MS)); }
    ~SoundFixture() override {
        rt::SoundMixer::shutdown();
        rt::SoundLibrary::clear();
        rt::SoundMixer::setSoundTransform({});
    }
};

struct Completions {
    int count = 0;
    double at = -1;
    void listen(const std::shared_ptr<rt::SoundChannel>& ch) {
        ch->addEventListener(rt::SoundChannel::SOUND_COMPLETE, [this](rt::Event&) {
            ++count;
            at = rt::clock().elapsedMs();
        });
    }
};

TEST_F(SoundFixture, APlayIsRecordedByNameAndCompletesAfterItsLengthOnTheClock) {
    auto sound = rt::Sound::fromLibrary("click");
    ASSERT_TRUE(sound);
    EXPECT_NEAR(sound->length(), 250, 0.05);
    auto ch = sound->play(0, 1, {0.5, -0.25});
    ASSERT_TRUE(ch);
    Completions done;
    done.listen(ch);

    auto plays = rec->plays();
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].name, "click");
    EXPECT_EQ(plays[0].startMs, 0);
    EXPECT_EQ(plays[0].loops, 1);
    EXPECT_EQ(plays[0].volume, 0.5);
    EXPECT_EQ(plays[0].pan, -0.25);

    h.advance(240);
    EXPECT_EQ(done.count, 0);
    EXPECT_TRUE(ch->playing());
    EXPECT_NEAR(ch->position(), 240, 0.01);
    h.advance(20);
    EXPECT_EQ(done.count, 1);
    EXPECT_GE(done.at, LENGTH_250MS);
    EXPECT_LT(done.at, LENGTH_250MS + 10.01); // the first frame at or after the length
    EXPECT_FALSE(ch->playing());
    EXPECT_EQ(rt::SoundMixer::playingChannels(), 0u);
    h.advance(1000);
    EXPECT_EQ(done.count, 1);
    EXPECT_TRUE(rec->stops().empty());

    // An unknown name gives no sound, so nothing plays.
    EXPECT_EQ(rt::Sound::fromLibrary("show_box"), nullptr);
}

TEST_F(SoundFixture, AStopBeforeTheEndSendsNoCompletion) {
    auto ch = rt::Sound::fromLibrary("click")->play();
    Completions done;
    done.listen(ch);
    h.advance(100);
    ch->stop();
    double at = ch->position();
    EXPECT_NEAR(at, 100, 0.01);
    h.advance(1000);
    EXPECT_EQ(done.count, 0);
    EXPECT_EQ(ch->position(), at);
    ASSERT_EQ(rec->stops().size(), 1u);
    EXPECT_EQ(rec->stops()[0].name, "click");
    EXPECT_EQ(rec->stops()[0].channel, ch->id());

    // stopAll stops every channel; a stopped channel started again is a new channel.
    auto a = rt::Sound::fromLibrary("click")->play();
    auto b = rt::Sound::fromLibrary("click")->play();
    Completions doneA, doneB;
    doneA.listen(a);
    doneB.listen(b);
    EXPECT_EQ(rt::SoundMixer::playingChannels(), 2u);
    rt::SoundMixer::stopAll();
    h.advance(1000);
    EXPECT_EQ(doneA.count + doneB.count, 0);
    EXPECT_EQ(rec->stops().size(), 3u);
}

TEST_F(SoundFixture, LoopsMultiplyTheTimeFromTheStartPoint) {
    struct Case {
        double start;
        int loops;
        double total;
    } cases[] = {
        {0, 0, LENGTH_250MS},       // 0 plays once
        {0, 3, 3 * LENGTH_250MS},
        {100, 2, 2 * (LENGTH_250MS - 100)},
        {0, 2048, 2048 * LENGTH_250MS},
    };
    auto sound = rt::Sound::fromLibrary("click");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.loops);
        double t0 = rt::clock().elapsedMs();
        auto ch = sound->play(c.start, c.loops);
        Completions done;
        done.listen(ch);
        h.advance(c.total - 5);
        EXPECT_EQ(done.count, 0);
        h.advance(20);
        EXPECT_EQ(done.count, 1);
        EXPECT_GE(done.at - t0, c.total - 1e-6);
    }
    EXPECT_EQ(rec->plays()[1].loops, 3);
    EXPECT_EQ(rec->plays()[2].startMs, 100);
}

TEST_F(SoundFixture, FilesAreReadWithTheirLengthAndBadOnesPlayNothing) {
    auto dir = std::filesystem::temp_directory_path() / ("vindrel-media-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    auto path = (dir / "ok.wav").string();
    Bytes wav = makeWav(44100, 44100, 2); // one second of stereo
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(wav.data()), std::streamsize(wav.size()));
    std::ofstream(dir / "bad.mp3") << "not a sound at all";

    auto sound = rt::Sound::fromFile(path);
    ASSERT_TRUE(sound->loaded()) << sound->error();
    EXPECT_DOUBLE_EQ(sound->length(), 1000);
    EXPECT_EQ(sound->url(), path);
    sound->play();
    EXPECT_EQ(rec->playedNames(), std::vector<std::string>{path});

    rt::log::Capture log;
    for (auto bad : {(dir / "bad.mp3").string(), (dir / "missing.ogg").string()}) {
        auto s = rt::Sound::fromFile(bad);
        EXPECT_FALSE(s->loaded());
        EXPECT_FALSE(s->error().empty());
        EXPECT_EQ(s->play(), nullptr);
    }
    EXPECT_EQ(rec->plays().size(), 1u);
    std::filesystem::remove_all(dir);

    // The mixer's volume scales every channel's.
    rt::SoundMixer::setSoundTransform({0.5, 0});
    rt::Sound::fromLibrary("click")->play(0, 1, {0.5, 0});
    EXPECT_EQ(rec->plays().back().volume, 0.25);
}

TEST(SoundBackend, TheClockDecidesWhichBackendPlays) {
    ::unsetenv("VINDREL_SOUND");
    {
        rt::Runtime virtualClock(rt::Runtime::ClockMode::Virtual);
        rt::SoundMixer::useBackend(rt::SoundMixer::Backend::Automatic);
        EXPECT_EQ(rt::SoundMixer::backend().name(), "silent");
    }
    {
        rt::Runtime realClock(rt::Runtime::ClockMode::Real);
        rt::SoundMixer::useBackend(rt::SoundMixer::Backend::Automatic);
        EXPECT_EQ(rt::SoundMixer::backend().name(), "sdl");
    }
    ::setenv("VINDREL_SOUND", "sdl", 1);
    rt::SoundMixer::useBackend(rt::SoundMixer::Backend::Automatic);
    EXPECT_EQ(rt::SoundMixer::backend().name(), "sdl");
    ::unsetenv("VINDREL_SOUND");
    rt::SoundMixer::shutdown();
}

TEST(SoundBackend, SdlMixerPlaysWithTheDummyDriverAndGoesSilentWithoutADevice) {
    auto data = rt::Sound::fromBytes(makeWav(FRAMES_250MS), "click")->data();
    ASSERT_TRUE(data);
    {
        ::setenv("SDL_AUDIODRIVER", "vindrel-no-such-driver", 1);
        rt::log::Capture log;
        rt::MixerSoundBackend none;
        none.play(1, data, 0, 1, {});
        none.play(2, data, 0, 1, {});
        EXPECT_TRUE(none.isSilent());
        EXPECT_EQ(none.voicesStarted(), 0);
        EXPECT_EQ(log.lines(rt::LogLevel::Warn).size(), 1u);
    }
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    rt::MixerSoundBackend mixer;
    ASSERT_TRUE(mixer.open());
    EXPECT_NEAR(mixer.decodedLength(data), LENGTH_250MS, 0.1);
    mixer.play(1, data, 0, 2, {0.5, 1});
    mixer.play(2, data, 100, 1, {});
    mixer.play(3, data, 10000, 1, {}); // past the end: nothing to hear
    EXPECT_EQ(mixer.voicesStarted(), 2);
    mixer.setTransform(1, {1, -1});
    mixer.stop(1);
    mixer.finished(2);
    mixer.close();
    EXPECT_FALSE(mixer.isOpen());
    ::unsetenv("SDL_AUDIODRIVER");
}

} // namespace
