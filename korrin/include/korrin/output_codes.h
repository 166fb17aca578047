// The codes of what a production makes, by name. Each value is the number stored in settings and
// project files (and kept by the process-wide settings), so the numbers never change.
#pragma once

// What the burn step produces (`CDVDProject::GetEmOutputType`); the first three are the disc formats.
// A stored value outside 0-5 (a negative one kept its sign through the modulo) names none of them.
enum class _EmOutputType : int { DVD = 0, VCD = 1, SVCD = 2, BluRay = 3, WebAlbum = 4, VideoFile = 5 };

// What the album frame renderer draws for (`AlbumRenderStartParam::nMode`): the disc jobs' frames (with
// the TV options), the preview's, or a Blu-ray or video file job's, which carry their output type's number.
enum class ERenderMode : int {
    Disc = 0,
    Preview = 1,
    BluRay = static_cast<int>(_EmOutputType::BluRay),
    VideoFile = static_cast<int>(_EmOutputType::VideoFile),
};

// DVD, VCD and SVCD: the types burned onto a disc.
constexpr bool IsDiscOutputType(_EmOutputType type)
{
    return type == _EmOutputType::DVD || type == _EmOutputType::VCD || type == _EmOutputType::SVCD;
}

// The disc a project is made for (`CDVDProject::GetOutputDiscFormat`).
enum class EDiscFormat : int { DVD = 0, VCD = 1, SVCD = 2 };

// The video encode engine (`CDVDProject::GetEmVideoEncodeEngine`), the burn view's quality list:
// External ("High quality, faster encoding speed") runs the external encoder (ffmpeg) and lets the photo
// cache serve the encoders; Internal ("Excellent quality, slower encoding speed") runs mpeg2enc.
enum class _EmVideoEncodeEngine : int { External = 0, Internal = 1 };
