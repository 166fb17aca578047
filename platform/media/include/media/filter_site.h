// The graph builder's site: before the graph uses a container reader (demuxer) or a decoder for a
// file, it asks the site, which can refuse it. A graph without a site uses every one.
#pragma once

#include "media/media_types.h"

#include <string>

struct MediaFilterInfo {
    enum class Role { Demuxer, Decoder };
    Role role = Role::Demuxer;
    std::string strName; // the FFmpeg component's name: "mp3", "wav", "asf", "wmav2", "pcm_s16le", ...
    MediaMajorType kind = MediaMajorType::None; // decoders: the stream kind
};

class IGraphBuilderCallback {
public:
    virtual ~IGraphBuilderCallback() = default;
    // S_OK admits the component; a failure refuses it (the stream, or the file, is then unreadable).
    virtual HRESULT SelectedFilter(const MediaFilterInfo& filter) = 0;
};
