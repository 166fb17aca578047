#include "production/album_frame_renderer.h"

#include "test_folder.h"

#include "korrin/album_image.h"
#include "korrin/dvd_image.h"
#include "korrin/dvd_project.h"
#include "shell/transition_catalogue.h"

#include <gtest/gtest.h>

#include <fcntl.h>

namespace {

// Renders the album into a file and counts the frames written.
class AlbumFrameRenderer : public ::testing::Test {
protected:
    void SetUp() override
    {
        LoadBuiltinTransitions();
        m_project.Set_bPAL(1);
        m_project.GetOptionsData()->optTVData.bCropEnable = 0;
        m_album = m_project.AllocImageAlbum();
        m_project.AddAlbum(m_album);
        m_album->Set_clrBackground(0x000000FF);
    }
    void TearDown() override { FreeTransitionList(); }

    size_t Render()
    {
        const std::string strOut = (m_folder / "album.y4m").string();
        CAlbumFrameRenderer renderer(1);
        renderer.SetOutputFormat(720, 576, 1);
        renderer.SetWorkSize(768, 576);
        if (const char* pszBin = std::getenv("LUMIVANE_BIN_DIR"))
            renderer.SetProgramFolder(pszBin);
        CEvent stop, done;
        AlbumRenderStartParam param;
        param.pAlbum = m_album;
        param.hStopEvent = &stop;
        param.hDoneEvent = &done;
        param.hOutput = ::open(strOut.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        EXPECT_EQ(renderer.Start(param), 1);
        EXPECT_TRUE(done.Wait(60000));
        renderer.Join();
        m_strStream = ReadWholeFile(strOut);
        size_t nFrames = 0;
        for (size_t pos = m_strStream.find("FRAME\n"); pos != std::string::npos; pos = m_strStream.find("FRAME\n", pos + 1))
            ++nFrames;
        return nFrames;
    }
    // The first frame's luma sample at the centre of the 720 x 576 picture.
    int FirstLuma() const
    {
        return static_cast<unsigned char>(m_strStream[m_strStream.find("FRAME\n") + 6 + 288 * 720 + 360]);
    }

    TestFolder m_folder;
    CDVDProject m_project;
    CDVDAlbumImage* m_album = nullptr;
    std::string m_strStream;
};

} // namespace

TEST_F(AlbumFrameRenderer, AnAlbumWithoutPhotosShowsFifteenSecondsOfItsPicture)
{
    EXPECT_EQ(CAlbumFrameRenderer::GetAlbumFrameCount(*m_album), 15u * 25);
    EXPECT_EQ(Render(), 15u * 25);
    EXPECT_EQ(m_strStream.rfind("YUV4MPEG2 W720 H576 ", 0), 0u) << m_strStream.substr(0, 60);
}

TEST_F(AlbumFrameRenderer, PhotosThatCannotBeReadKeepTheirTimeInTheBackgroundColour)
{
    for (int i = 0; i < 2; ++i) {
        auto* pPhoto = new CDVDImage(nullptr);
        pPhoto->Put_strPathName((m_folder / ("missing" + std::to_string(i) + ".jpg")).string());
        m_album->AddDVDImage(pPhoto);
        m_album->Set_nOneDuration(i, i); // the first without a transition
        m_album->Set_nTwoDuration(i, 1);
    }
    EXPECT_EQ(CAlbumFrameRenderer::GetAlbumFrameCount(*m_album), 3u * 25);
    EXPECT_EQ(Render(), 3u * 25);
    // Pure red (the album's background) has a luma of 81 in studio range.
    EXPECT_NEAR(FirstLuma(), 81, 2);
}

TEST_F(AlbumFrameRenderer, WithoutOutputNothingIsWrittenAndTheDoneEventIsSet)
{
    CAlbumFrameRenderer renderer(1);
    CEvent done;
    AlbumRenderStartParam param;
    param.pAlbum = m_album;
    param.hDoneEvent = &done;
    EXPECT_EQ(renderer.Start(param), 1);
    EXPECT_TRUE(done.Wait(5000));
}
