// A media file opened through FFmpeg, with the site deciding which container reader and which
// decoders may be used, and the readers that decode its sound and its pictures.
#pragma once

#include "media/filter_site.h"
#include "media/media_types.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct AVFormatContext;

class CMediaFile {
public:
    CMediaFile() = default;
    ~CMediaFile();
    CMediaFile(const CMediaFile&) = delete;
    CMediaFile& operator=(const CMediaFile&) = delete;

    // Opens the file and picks its main audio and video streams. The site (may be null) is asked for
    // the container reader, then for each stream's decoder; a refused decoder leaves that stream out.
    // VFW_E_UNSUPPORTED_STREAM when the container is refused or no stream is left.
    HRESULT Open(const std::string& strPath, IGraphBuilderCallback* pSite);

    bool HasAudio() const { return m_nAudioStream >= 0; }
    bool HasVideo() const { return m_nVideoStream >= 0; }
    // Container length; 0 when unknown.
    REFERENCE_TIME GetDuration() const { return m_duration; }
    // The audio stream's own format (subtype Native, wave header of its rate and channel count).
    CMediaType GetNativeAudioType() const;
    // The name of the decoder of a stream kind ("dvvideo", "mp3float", ...); empty when absent.
    std::string GetDecoderName(MediaMajorType kind) const;

    AVFormatContext* Context() const { return m_pFormat; }
    int AudioStream() const { return m_nAudioStream; }
    int VideoStream() const { return m_nVideoStream; }

private:
    AVFormatContext* m_pFormat = nullptr;
    int m_nAudioStream = -1;
    int m_nVideoStream = -1;
    REFERENCE_TIME m_duration = 0;
};

// Decodes the file's audio stream to 16-bit interleaved PCM at any rate and channel count. Media time 0
// is the stream's first sample.
class CAudioReader {
public:
    CAudioReader();
    ~CAudioReader();
    CAudioReader(const CAudioReader&) = delete;
    CAudioReader& operator=(const CAudioReader&) = delete;

    // The file stays open for the reader's life and must outlive it; the output format may be chosen
    // freely. E_FAIL when the file has no audio or the decoder cannot start.
    HRESULT Open(CMediaFile& file, uint32_t nSampleRate, uint16_t nChannels);
    // Positions the reader so that the next sample read is the one at `position` exactly.
    HRESULT Seek(REFERENCE_TIME position);
    // Up to nFrames frames (one sample per channel each); nRead 0 with S_OK is the end of the stream.
    HRESULT Read(int16_t* pFrames, size_t nFrames, size_t& nRead);

private:
    struct State;
    std::unique_ptr<State> m;
};

// Decodes the file's video stream to bottom-up BGR24 pictures of the size a player shows: turned as
// the stream's display matrix says.
class CVideoReader {
public:
    CVideoReader();
    ~CVideoReader();
    CVideoReader(const CVideoReader&) = delete;
    CVideoReader& operator=(const CVideoReader&) = delete;

    HRESULT Open(CMediaFile& file);
    // RGB24 type of the picture size with the stream's frame time (0 when the stream gives no rate).
    CMediaType GetRgb24Type() const;
    // Goes to the key frame at or before the position (the next picture read is that frame).
    HRESULT SeekKeyFrame(REFERENCE_TIME position);
    // The next picture: S_OK with the picture and its time, S_FALSE at the end of the stream. After the
    // open or a seek, pictures the decoder patched up are passed over until one decodes whole.
    HRESULT ReadFrame(std::vector<uint8_t>& picture, REFERENCE_TIME& tStart);

private:
    struct State;
    std::unique_ptr<State> m;
};
