#include "sonvera/audio_player.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>
#include <vector>

namespace {

class AudioPlayerTest : public ::testing::Test {
protected:
    void SetUp() override { setenv("SDL_AUDIODRIVER", "dummy", 1); }
};

} // namespace

// Everything the writer puts in the pipe is played; then the done event is set.
TEST_F(AudioPlayerTest, PlaysAllOfThePipe)
{
    CByteQueue pipe(1 << 20);
    CEvent cancel, done;
    CAudioPlayerH player;
    ASSERT_EQ(player.StartPlay({&pipe, &cancel, &done, 44100, 2}), 1);
    const std::vector<uint8_t> pcm(44100 * 4 / 2, 0); // half a second
    ASSERT_FALSE(pipe.Write(pcm.data(), pcm.size()));
    pipe.CloseWrite();
    ASSERT_TRUE(done.Wait(5000));
    EXPECT_FALSE(player.GetResult());
    EXPECT_EQ(player.GetPlayPosition(), pcm.size());
}

// Cancelling stops at once, closes the pipe for the writer and still sets the done event.
TEST_F(AudioPlayerTest, CancelStopsAndReleasesTheWriter)
{
    CByteQueue pipe(64 * 1024);
    CEvent cancel, done;
    CAudioPlayerH player;
    ASSERT_EQ(player.StartPlay({&pipe, &cancel, &done, 44100, 2}), 1);
    std::thread writer([&] {
        const std::vector<uint8_t> chunk(16 * 1024, 0);
        while (!pipe.Write(chunk.data(), chunk.size())) {}
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    cancel.Set();
    ASSERT_TRUE(done.Wait(2000));
    writer.join(); // its write failed once the player let go of the pipe
    EXPECT_EQ(player.GetResult(), std::errc::operation_canceled);
    EXPECT_LT(player.GetPlayPosition(), 44100u * 4);
}

TEST_F(AudioPlayerTest, UnusableRecordIsRefused)
{
    CEvent done;
    CAudioPlayerH player;
    EXPECT_EQ(player.StartPlay({nullptr, nullptr, &done, 44100, 2}), 0);
    EXPECT_TRUE(done.IsSet());
}
