// How the clip information and the playlist name a stream's format: codes of a few bits each.
#pragma once

#include "bdmux/byte_writer.h"
#include "bdmux/clip_streams.h"

// The 4-bit codes; 0 where the disc format has none for the value.
// The video format of a picture height, interlaced (a stream that may hold fields) or progressive.
uint8_t VideoFormatCode(int nHeight, bool bInterlaced);
uint8_t FrameRateCode(double dFrameRate);
uint8_t SamplingFrequencyCode(int nSampleRate);
uint8_t AudioPresentationCode(int nChannels);

// The byte after a video stream's coding type: format and frame rate.
void WriteVideoAttributes(CByteWriter& out, const ClipStreams& clip);
// The byte after an audio stream's coding type: presentation type and sampling frequency.
void WriteAudioAttributes(CByteWriter& out, const ClipStreams& clip);
