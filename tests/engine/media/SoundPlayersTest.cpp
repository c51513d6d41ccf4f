// The three sound players on the recording backend and the virtual clock, with an 80 ms and a
// 120 ms WAV in the application folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/Error.h"
#include "engine/media/EffectSoundPlayer.h"
#include "engine/media/SoundPlayer.h"
#include "engine/media/SoundPlayers.h"
#include "media/Sound.h"
#include "media/SoundBackend.h"
#include "runtime/Runtime.h"
#include "time/Clock.h"
#include "support/ShellSkins.h"
#include "support/TempFolders.h"

using engine::media::EffectSoundPlayer;
using engine::media::SoundPlayer;
using engine::media::SoundPlayers;
using Kind = rt::RecordingSoundBackend::Entry::Kind;

namespace {

// Sounds run on the virtual clock, so they end only when a test advances it, and the recorder
// keeps the starts and stops for comparison.
struct SoundPlayersTest : ::testing::Test {
    vindrel::test::TempFolders folders;
    rt::Runtime runtime{rt::Runtime::ClockMode::Virtual, 1000};
    std::shared_ptr<rt::RecordingSoundBackend> rec = rt::SoundMixer::record();
    // The players' "assets/" prefix stands for the application folder: the constructor writes this
    // same file as musics/f.wav below it.
    const std::string f = "assets/musics/f.wav";
    const std::string g = "assets/musics/g.wav";
    SoundPlayersTest() {
        write("musics/f.wav", 80);
        write("musics/g.wav", 120);
    }
    // The players are shared instances that would carry sounds and callbacks into the next test.
    // They are reset while the mixer still exists, and the mixer is shut down last.
    ~SoundPlayersTest() override {
        SoundPlayer::resetForTests();
        EffectSoundPlayer::resetForTests();
        SoundPlayers::resetForTests();
        rt::SoundMixer::shutdown();
    }
    void write(const std::string& rel, double ms) {
        auto path = std::filesystem::path(folders.application) / rel;
        // An output stream creates no folders, so the parent must exist before the file is opened.
        std::filesystem::create_directories(path.parent_path());
        auto bytes = shelltest::silentWav(ms);
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    // Keeps only starts and stops, so that other kinds of entry do not disturb the compared
    // sequence.
    std::vector<Kind> kinds() const {
        std::vector<Kind> out;
        for (auto& e : rec->entries())
            if (e.kind == Kind::Play || e.kind == Kind::Stop) out.push_back(e.kind);
        return out;
    }
};

TEST_F(SoundPlayersTest, ASecondClickStopsTheFirst) {
    EffectSoundPlayer::instance()->play(f);
    // Ten of the 80 ms have passed, so the first sound is still playing when the second starts.
    runtime.advance(10);
    EffectSoundPlayer::instance()->play(f);
    EXPECT_EQ(kinds(), (std::vector<Kind>{Kind::Play, Kind::Stop, Kind::Play}));
    EXPECT_EQ(rt::SoundMixer::playingChannels(), 1u);
    EXPECT_EQ(rec->plays()[0].loops, 1);
}

TEST_F(SoundPlayersTest, ACallbackSetBeforeAStartOverAPlayingSoundIsDropped) {
    int calls = 0;
    auto* p = EffectSoundPlayer::instance();
    p->play(f);
    p->callBack = [&] { ++calls; };
    // Starting again drops the callback set for the first sound. The 200 ms that follow cover the
    // second sound's end as well, and the count stays 0.
    p->play(f);
    runtime.advance(200);
    EXPECT_EQ(calls, 0);
}

TEST_F(SoundPlayersTest, ACallbackSetAfterTheStartComesOnceAtTheEnd) {
    std::vector<int> at;
    auto* p = EffectSoundPlayer::instance();
    p->play(f);
    // Has to follow play(), since a start discards whatever callback was there.
    p->callBack = [&] { at.push_back(rt::getTimer()); };
    // One millisecond short of the sound's length; the next advance crosses the end and leaves
    // time for a wrong second call.
    runtime.advance(79);
    EXPECT_TRUE(at.empty());
    runtime.advance(200);
    ASSERT_EQ(at.size(), 1u);
    EXPECT_NEAR(at[0], 80, 1);
    EXPECT_FALSE(p->playing());
}

TEST_F(SoundPlayersTest, EachStartPlaysOnceWithItsRepeatCount) {
    auto sound = rt::Sound::fromFile(folders.application + "/musics/f.wav");
    SoundPlayer::instance()->anplay(f);
    SoundPlayer::instance()->lnplay(f);
    SoundPlayer::instance()->anplayformOut(sound);
    SoundPlayers::instance()->playLoop(f, "loop");
    auto plays = rec->plays();
    ASSERT_EQ(plays.size(), 4u);
    EXPECT_EQ(plays[0].loops, 1);
    EXPECT_EQ(plays[1].loops, 1) << "no repeat count: the runtime's single play";
    EXPECT_EQ(plays[2].loops, 1);
    EXPECT_EQ(plays[3].loops, 2048);
    // Three starts on the single channel make two stops. The named loop has a channel of its own
    // and cuts nothing off.
    EXPECT_EQ(rec->stops().size(), 2u) << "each start of the single channel cut off the one before";
}

TEST_F(SoundPlayersTest, ANamedStartWithoutANameDoesNothing) {
    SoundPlayers::instance()->play(f, "");
    EXPECT_TRUE(rec->entries().empty());
}

TEST_F(SoundPlayersTest, RestartingANameStopsItsSoundAndOnlyTheNewCallbackComes) {
    std::vector<std::string> cb1, cb2;
    auto* p = SoundPlayers::instance();
    p->play(f, "a", [&](const std::string& n) { cb1.push_back(n); });
    p->play(g, "a", [&](const std::string& n) { cb2.push_back(n); });
    EXPECT_EQ(kinds(), (std::vector<Kind>{Kind::Play, Kind::Stop, Kind::Play}));
    // At 100 ms f would have ended, at 80, while g still has 20 ms to go. A callback kept from f
    // would have come by now.
    runtime.advance(100);
    EXPECT_TRUE(cb2.empty()) << "g lasts 120 ms";
    runtime.advance(100);
    EXPECT_EQ(cb2, std::vector<std::string>{"a"});
    EXPECT_TRUE(cb1.empty());
    EXPECT_FALSE(p->playing("a"));
}

TEST_F(SoundPlayersTest, ACallbackThatRestartsItsNameKeepsTheNewSound) {
    auto* p = SoundPlayers::instance();
    int ends = 0;
    // The function captures itself by reference, so it must outlive both sounds. The counter
    // limits it to one restart: f ends near 80 ms, starts again and ends near 160.
    SoundPlayers::Callback again = [&](const std::string& n) {
        if (++ends == 1) p->play(f, n, again);
    };
    p->play(f, "a", again);
    runtime.advance(100);
    // The ended sound's clean-up must not remove the entry its callback has just made under the
    // same name.
    EXPECT_TRUE(p->playing("a"));
    EXPECT_EQ(rec->plays().size(), 2u);
    runtime.advance(100);
    EXPECT_EQ(ends, 2) << "the restarted sound's callback came too";
}

TEST_F(SoundPlayersTest, ACallbackThatPlaysAgainOnTheSamePlayerKeepsItsSound) {
    auto* p = EffectSoundPlayer::instance();
    int ends = 0;
    p->play(f);
    // The inner assignment replaces the very function that is running, so the player must have
    // taken it out of the field before calling it. It comes after play(), which would otherwise
    // drop it.
    p->callBack = [&] {
        ++ends;
        p->play(f);
        p->callBack = [&] { ++ends; };
    };
    runtime.advance(100);
    EXPECT_TRUE(p->playing());
    runtime.advance(100);
    EXPECT_EQ(ends, 2);
}

TEST_F(SoundPlayersTest, StoppingAnUnknownChannelOnlyMakesThePlayer) {
    SoundPlayers::instance()->stop("sdYinZhang");
    EXPECT_TRUE(rec->entries().empty());
    // The stop() above already made the shared instance through instance(), and the constructor
    // refuses a second one.
    EXPECT_THROW(SoundPlayers second, rt::Error);
    try {
        SoundPlayers third;
    } catch (const rt::Error& e) {
        EXPECT_STREQ(e.what(), "SoundPlayers instance has exist!");
    }
}

TEST_F(SoundPlayersTest, ClearingTheInstanceStopsEveryChannelWithoutCallbacks) {
    int calls = 0;
    auto* first = SoundPlayers::instance();
    first->play(f, "a", [&](const std::string&) { ++calls; });
    first->play(g, "b", [&](const std::string&) { ++calls; });
    SoundPlayers::setInstance(nullptr);
    EXPECT_EQ(rec->stops().size(), 2u);
    // Passes the ends of both sounds, 80 and 120 ms, so a callback that survived the clearing
    // would be counted.
    runtime.advance(300);
    EXPECT_EQ(calls, 0);
    auto* next = SoundPlayers::instance();
    EXPECT_FALSE(next->playing("a"));
    SoundPlayers::setInstance(next); // any other value does nothing
    EXPECT_EQ(SoundPlayers::instance(), next);
}

TEST_F(SoundPlayersTest, ClearingASingleChannelPlayerMakesANewOne) {
    auto* first = SoundPlayer::instance();
    first->anplay(f);
    SoundPlayer::setInstance(nullptr);
    EXPECT_EQ(rec->stops().size(), 1u);
    EXPECT_FALSE(SoundPlayer::instance()->playing());
}

TEST_F(SoundPlayersTest, AMissingFileRecordsNothingAndCallsNothing) {
    int calls = 0;
    EffectSoundPlayer::instance()->play("assets/musics/none.mp3");
    // Set after the failed start, so no start discards it; it stays silent because there is no
    // sound whose end could call it.
    EffectSoundPlayer::instance()->callBack = [&] { ++calls; };
    SoundPlayers::instance()->play("assets/musics/none.mp3", "a", [&](const std::string&) { ++calls; });
    // A path that climbs out of the folder with .. must leave no entry either.
    SoundPlayers::instance()->play("assets/../../outside.wav", "b");
    runtime.advance(500);
    EXPECT_TRUE(rec->entries().empty());
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(EffectSoundPlayer::instance()->playing());
}

} // namespace
