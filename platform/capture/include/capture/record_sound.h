// Records from a capture device into a WAV file: 44100 Hz, 16-bit, stereo. One recording at a time in
// the process, so the interface is static, as the recorder dialog drives it.
#pragma once

#include <string>
#include <system_error>

class CRecordSound {
public:
    static constexpr int kSampleRate = 44100;
    static constexpr int kChannels = 2;
    static constexpr int kBitsPerSample = 16;

    // The file the next recording goes to (overwritten).
    static void SetWaveFileName(const std::string& strPath);
    // The device of the next recording: an index into CAudioMixer::GetAudioRecordDevicesName; an index
    // outside that list means the default device.
    static void Init_Record(int nDevice);
    // Opens the file and the device and starts recording; a failure leaves nothing open.
    static std::error_code Start_Record();
    // Stops, writes the file's final header and closes it; what went wrong while recording, if anything.
    static std::error_code Stop_Record();
    static bool IsRecording();
};
