#include "media/audio_output.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <thread>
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

// The position is asked from other threads while a write is under way: it counts what the device has
// taken, so it never passes the bytes handed to Write and never goes back.
TEST(AudioOutput, APositionReadDuringWritesNeverPassesTheBytesWritten)
{
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    CAudioOutput output;
    // Many small writes at a high rate: each is a moment for the reader to come in between.
    ASSERT_EQ(output.Open(192000, 8), S_OK);
    const std::vector<uint8_t> chunk(512, 0);
    constexpr int kChunks = 4000;
    std::atomic<uint64_t> cbHanded = 0; // counted before each write starts
    std::atomic<bool> bWriting = true;
    std::thread reader([&] {
        uint64_t cbLast = 0;
        while (bWriting) {
            const uint64_t cbPlayed = output.GetBytesPlayed();
            const uint64_t cbLimit = cbHanded;
            if (cbPlayed > cbLimit || cbPlayed < cbLast) {
                ADD_FAILURE() << cbPlayed << " played after " << cbLast << " with " << cbLimit << " written";
                break;
            }
            cbLast = cbPlayed;
        }
    });
    for (int i = 0; i < kChunks; ++i) {
        cbHanded += chunk.size();
        if (output.Write(chunk.data(), chunk.size(), nullptr) != S_OK)
            break;
    }
    bWriting = false;
    reader.join();
    EXPECT_EQ(output.Drain(nullptr), S_OK);
    EXPECT_EQ(output.GetBytesPlayed(), kChunks * chunk.size());
}
