// Subtitles as the viewer sees them: the subtitle files rendered by spumux into a stream, taken out
// again with spuunmux, and the picture compared with the typed text drawn in the same font, or read
// by OCR.
#include "production/subtitle_mux.h"

#include "draw/font_files.h"
#include "korrin/album_image.h"
#include "korrin/dvd_image.h"
#include "korrin/dvd_project.h"
#include "korrin/subtitle_font.h"
#include "testsupport/fixtures.h"
#include "testsupport/scratch_folder.h"
#include "testsupport/tool_run.h"

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;
using testsupport::RunTool;

namespace {

// The shape of a picture's text: opaque pixels white on black, trimmed to their box.
fs::path TextMask(const fs::path& picture, const fs::path& out)
{
    return testsupport::Convert(out, {picture.string(), "-alpha", "extract", "-threshold", "50%", "-trim", "+repage"});
}

// How alike the mask is to `strText` drawn in the font and stretched to the mask's size: ImageMagick's
// normalised cross-correlation, 1 for the same shape.
double Likeness(const fs::path& mask, const std::string& strText, const std::string& strFont, const fs::path& work)
{
    const std::string strSize = RunTool({"identify", "-format", "%wx%h", mask.string()}).output;
    const fs::path reference = testsupport::Convert(work, {"-background", "black", "-fill", "white", "-font", strFont,
                                                           "-pointsize", "64", "label:" + strText, "-trim", "+repage",
                                                           "-resize", strSize + "!", "-threshold", "50%"});
    const auto result =
        RunTool({"compare", "-metric", "NCC", mask.string(), reference.string(), "null:"}, {.errorsIntoOutput = true});
    return std::stod(result.output);
}

// A PAL project of one album of one slide without a photo, nTransition seconds into it and nShown on
// it, subtitled strText.
class SubtitledSlide {
public:
    SubtitledSlide(const fs::path& folder, int nTransition, int nShown, const std::string& strText)
    {
        m_project.Put_strTempFilePathBase(folder.string());
        m_project.Set_bPAL(1);
        m_pAlbum = m_project.AllocImageAlbum();
        m_project.AddAlbum(m_pAlbum);
        m_pAlbum->AddDVDImage(new CDVDImage(nullptr));
        m_pAlbum->Set_nOneDuration(0, nTransition);
        m_pAlbum->Set_nTwoDuration(0, nShown);
        m_pAlbum->GetDVDImageArray()[0]->Set_strSubtitle(strText);
    }
    CDVDAlbumImage& Album() { return *m_pAlbum; }

private:
    CDVDProject m_project;
    CDVDAlbumImage* m_pAlbum = nullptr;
};

// nSeconds of black PAL DVD video without sound, for spumux to lay the subtitles over.
fs::path BlackDvdVideo(const fs::path& folder, int nSeconds)
{
    return testsupport::Ffmpeg(folder / "black.mpg", {"-f", "lavfi", "-i", "color=c=black:s=720x576:r=25", "-t",
                                                      std::to_string(nSeconds), "-target", "pal-dvd", "-an"});
}

// The album's subtitles laid over video by spumux as the DVD job lays them, and the first subtitle
// picture spuunmux takes out of the stream again (strPrefix + "00000.png"). Empty when a step fails:
// the job's reason in strError when spumux failed, a failure of the test otherwise.
fs::path SubtitlePicture(CDVDAlbumImage& album, const fs::path& video, const fs::path& folder,
                         const std::string& strPrefix, std::string& strError)
{
    const fs::path muxed = folder / "subtitled.mpg";
    const SubtitleMux mux = MuxAlbumSubtitles(album, video.string(), muxed.string(), nullptr);
    strError = mux.strError;
    if (!mux.bWritten)
        return {};
    const auto unmux = RunTool({"spuunmux", "-o", strPrefix, muxed.string()});
    if (unmux.exitCode != 0) {
        ADD_FAILURE() << "spuunmux: " << unmux.errors;
        return {};
    }
    return strPrefix + "00000.png";
}

TEST(SubtitleRendering, SpumuxDrawsTheLettersAsTyped)
{
    struct Case {
        const char* charset;
        const char* text;
        // What a viewer would read had it gone wrong; null: the UTF-8 bytes, each a letter of the set.
        const char* misread;
    };
    for (const Case& c :
         {Case{"iso-8859-1", "Z\xC3\xBCrich \xC3\x86r\xC3\xB8", nullptr},
          Case{"iso-8859-2", "P\xC5\x99\xC3\xADli\xC5\xA1 \xC5\xBElu\xC5\xA5ou\xC4\x8Dk\xC3\xBD", nullptr},
          // spumux reads "<...>" as markup.
          Case{"iso-8859-1", "Photo & <x> with <tags> end", "Photo & with end"}}) {
        SCOPED_TRACE(c.charset);
        testsupport::ScratchFolder folder;
        SubtitledSlide slide(folder.Path(), 1, 2, c.text);
        CDVDAlbumImage* pAlbum = &slide.Album();
        pAlbum->GetDVDSubtitleFont().Set_strCharset(c.charset);
        std::string strError;
        const fs::path picture = SubtitlePicture(*pAlbum, BlackDvdVideo(folder.Path(), 4), folder.Path(),
                                                 (folder / "sub").string(), strError);
        ASSERT_FALSE(picture.empty()) << strError;
        const fs::path mask = TextMask(picture, folder / "mask.png");

        std::string strMisread = c.misread ? c.misread : "";
        if (!c.misread) {
            std::ofstream(folder / "typed.txt") << c.text;
            const auto garbled = RunTool({"iconv", "-f", c.charset, "-t", "UTF-8", (folder / "typed.txt").string()});
            ASSERT_EQ(garbled.exitCode, 0) << garbled.errors;
            strMisread = garbled.output;
        }
        const std::string strFont = pAlbum->GetDVDSubtitleFont().Get_strFontFileName();
        const double dTyped = Likeness(mask, c.text, strFont, folder / "typed.png");
        const double dMisread = Likeness(mask, strMisread, strFont, folder / "misread.png");
        EXPECT_GT(dTyped, dMisread + 0.1) << "typed " << dTyped << ", misread " << dMisread;
    }
}

// Angle brackets show as typed in every face the subtitle font list offers that spumux can draw: each
// face's subtitle is taken out of its stream, the pictures are stacked one a line, and one OCR run
// reads them all. spumux crashes on some faces (fonts-droid-fallback, which the suite installs, has
// one): the job's failure names such a face and says that spumux could not draw it.
TEST(SubtitleRendering, AngleBracketsShowAsTypedInEveryFaceOfTheFontList)
{
    testsupport::ScratchFolder folder;
    SubtitledSlide slide(folder.Path(), 0, 1, "a <b> c");
    CDVDAlbumImage* pAlbum = &slide.Album();
    const fs::path video = BlackDvdVideo(folder.Path(), 2);
    const std::vector<std::string> allFaces = ListFontFiles();
    std::vector<std::string> faces; // those spumux drew
    std::vector<std::string> stack{"-gravity", "center", "-background", "white"};
    for (size_t i = 0; i < allFaces.size(); ++i) {
        SCOPED_TRACE(allFaces[i]);
        pAlbum->GetDVDSubtitleFont().Set_strFontFileName(allFaces[i]);
        std::string strError;
        const fs::path picture =
            SubtitlePicture(*pAlbum, video, folder.Path(), (folder / ("face" + std::to_string(i))).string(), strError);
        if (picture.empty()) {
            EXPECT_NE(
                strError.find("spumux could not draw the face " + FontFaceName(allFaces[i]) + " (" + allFaces[i] + ")"),
                std::string::npos)
                << strError;
            continue;
        }
        faces.push_back(allFaces[i]);
        // The letters are white in a black outline: black on white, cut to the text, for the OCR.
        stack.insert(stack.end(), {"(", picture.string(), "-alpha", "off", "-negate", "-trim", "+repage",
                                   "-bordercolor", "white", "-border", "20", ")"});
    }
    ASSERT_FALSE(faces.empty()) << "spumux drew none of the faces";
    stack.push_back("-append");
    const fs::path all = testsupport::Convert(folder / "all.png", stack); // one line a face
    // One thread: tesseract's worker threads spin and crawl on a busy machine.
    const auto read = RunTool({"tesseract", all.string(), "-", "--psm", "6"}, {.environment = {"OMP_THREAD_LIMIT=1"}});
    ASSERT_EQ(read.exitCode, 0) << read.errors;
    std::vector<std::string> lines;
    std::istringstream text(read.output);
    for (std::string strLine; std::getline(text, strLine);) {
        std::erase_if(strLine, [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
        if (!strLine.empty())
            lines.push_back(strLine);
    }
    ASSERT_EQ(lines.size(), faces.size()) << read.output;
    for (size_t i = 0; i < faces.size(); ++i)
        EXPECT_NE(lines[i].find("<b>"), std::string::npos) << faces[i] << " reads \"" << lines[i] << "\"";
}

} // namespace
