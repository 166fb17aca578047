#include "media/audio_output.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

// Everything queued is played through SDL's dummy driver, and a cancelled drain returns at once.
TEST(AudioOutput, PlaysAllQueuedSoundAndCancels)
{
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    CAudioOutput output;
    ASSERT_EQ(output.Open(44100, 2), S_OK);
    const std::vector<uint8_t> tenth(44100 * 4 / 10, 0);
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(output.Write(tenth.data(), tenth.size(), nullptr), S_OK);
    EXPECT_EQ(output.Drain(nullptr), S_OK);
    EXPECT_EQ(output.GetBytesPlayed(), 3 * tenth.size());

    CEvent cancel;
    cancel.Set();
    const std::vector<uint8_t> second(44100 * 4, 0);
    ASSERT_EQ(output.Write(second.data(), second.size(), &cancel), S_OK); // room for it: queued
    EXPECT_EQ(output.Drain(&cancel), S_FALSE);
    output.Close();
    EXPECT_EQ(output.Write(second.data(), 4, nullptr), E_FAIL);
}
