// Named sound effects: plays by name through the library, nothing for an unknown name, and stop
// ends only this manager's channels of that name.
#include <gtest/gtest.h>

#include "com/manager/GameSoundManager.h"
#include "media/Sound.h"
#include "media/SoundBackend.h"
#include "runtime/Runtime.h"
#include "support/ShellSkins.h"

using com::manager::GameSoundManager;

namespace {

// Members are built in declaration order, so the virtual-clock runtime and the recording backend
// exist before the constructor body defines the two 100 ms sounds. The destructor drops the
// manager before the mixer and the library it plays through, which keeps channels and names from
// leaking into the next test.
struct GameSoundManagerTest : ::testing::Test {
    rt::Runtime runtime{rt::Runtime::ClockMode::Virtual, 60};
    std::shared_ptr<rt::RecordingSoundBackend> rec = rt::SoundMixer::record();
    GameSoundManagerTest() {
        rt::SoundLibrary::define("click", shelltest::silentWav(100));
        rt::SoundLibrary::define("money", shelltest::silentWav(100));
    }
    ~GameSoundManagerTest() override {
        GameSoundManager::destory();
        rt::SoundMixer::shutdown();
        rt::SoundLibrary::clear();
    }
};

TEST_F(GameSoundManagerTest, PlaysTheNamedSoundWithItsLoopsAndVolume) {
    GameSoundManager::I()->play("click");
    GameSoundManager::I()->play("money", 10, 0.5);
    ASSERT_EQ(rec->playedNames(), (std::vector<std::string>{"click", "money"}));
    auto plays = rec->plays();
    EXPECT_EQ(plays[0].loops, 1);
    EXPECT_DOUBLE_EQ(plays[0].volume, 1) << "-1 keeps the library's default";
    EXPECT_EQ(plays[1].loops, 10);
    EXPECT_DOUBLE_EQ(plays[1].volume, 0.5);
    EXPECT_EQ(GameSoundManager::I()->playingCount(), 2u);
    // The click lasts 1 x 100 ms and the money sound 10 x 100 = 1000 ms, so 400 ms lies after the
    // end of the first and well before the end of the second.
    runtime.advance(400);
    EXPECT_EQ(GameSoundManager::I()->playingCount(), 1u) << "the looping one is still on";
}

TEST_F(GameSoundManagerTest, AnUnknownNamePlaysNothing) {
    GameSoundManager::I()->play("fly");
    EXPECT_TRUE(rec->playedNames().empty());
    EXPECT_EQ(GameSoundManager::I()->playingCount(), 0u);
}

TEST_F(GameSoundManagerTest, StopEndsOnlyItsOwnChannelsOfThatName) {
    // Started straight from the library, so it shares the name but is unknown to the manager;
    // stopping by name alone would end it too.
    auto other = rt::Sound::fromLibrary("click")->play(0, 5);
    GameSoundManager::I()->play("click", 5);
    GameSoundManager::I()->play("click", 5);
    GameSoundManager::I()->play("money", 5);
    GameSoundManager::I()->stop("click");
    // Two stops for the manager's two click channels, which leaves the money channel as the one
    // still counted below.
    EXPECT_EQ(rec->stops().size(), 2u);
    EXPECT_TRUE(other->playing()) << "a channel somebody else started";
    EXPECT_EQ(GameSoundManager::I()->playingCount(), 1u);
    GameSoundManager::I()->stop("fly");
    EXPECT_EQ(rec->stops().size(), 2u);
}

} // namespace
