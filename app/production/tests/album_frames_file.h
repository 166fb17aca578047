// The frames a photo album's renderer draws, written whole to a y4m file that ffmpeg reads.
#pragma once

#include "production/album_frame_renderer.h"

#include "korrin/album_image.h"
#include "testsupport/locations.h"

#include <gtest/gtest.h>

#include <fcntl.h>

#include <filesystem>

namespace jobtest {

// The album drawn at the stream's size from photos laid out at the work size, into `path` (returned).
// A renderer that does not start or finish is a test failure.
inline std::filesystem::path RenderAlbumFrames(CDVDAlbumImage* pAlbum, const std::filesystem::path& path,
                                               int nOutputWidth, int nOutputHeight, int bPAL, int nWorkWidth,
                                               int nWorkHeight)
{
    CAlbumFrameRenderer renderer(1);
    renderer.SetOutputFormat(nOutputWidth, nOutputHeight, bPAL);
    renderer.SetWorkSize(nWorkWidth, nWorkHeight);
    renderer.SetProgramFolder(testsupport::BinDir().string());
    CEvent stop, done;
    AlbumRenderStartParam param;
    param.pAlbum = pAlbum;
    param.hStopEvent = &stop;
    param.hDoneEvent = &done;
    param.hOutput = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    EXPECT_EQ(renderer.Start(param), 1);
    EXPECT_TRUE(done.Wait(60000));
    renderer.Join();
    EXPECT_TRUE(renderer.IsComplete());
    return path;
}

} // namespace jobtest
