/*
 * Builds the mkisofs command that writes the DVD-Video folder to an image, and, when originals or
 * extra files are to be kept, the graft-point list that adds them. ListDiscFiles walks the project
 * and gives each file that exists a numbered place under "MUSIC FILES", "PHOTO FILES" or the
 * extra-files folder. WritePathList writes these as escaped "disc=source" lines, and MkisoCommand
 * names that list with -graft-point and -path-list. HasOriginalOrExtraFiles reports which kinds
 * are wanted and whether a list is needed at all, so it comes first, then the list, then the
 * command.
 */
#include "production/dvd_iso_command.h"

#include "shellcore/shell_paths.h"

#include "core/files.h"
#include "core/log.h"
#include "core/nocase.h"
#include "korrin/album_image.h"
#include "korrin/album_movie.h"
#include "korrin/dvd_image.h"
#include "korrin/dvd_project.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

namespace fs = std::filesystem;

namespace {

// What mkisofs takes at most for the volume id, and for the preparer and the publisher.
constexpr size_t kVolumeIdBytes = 32;
// Also used as the limit for the publisher.
constexpr size_t kPreparerBytes = 128;

// The longest start of the text that fits in nBytes without cutting a UTF-8 sequence in two.
std::string Utf8Prefix(const std::string& text, size_t nBytes)
{
    // Text that already fits is returned whole.
    if (text.size() <= nBytes)
        return text;
    // text[nBytes] is the first byte cut off; while it is a continuation byte (10xxxxxx), the cut
    // would split a sequence, so it moves back. Example: "aé" (61 C3 A9) cut at 2 finds A9, steps
    // back to 1 and finds C3, a lead byte, so the result is "a".
    while (nBytes > 0 && (static_cast<unsigned char>(text[nBytes]) & 0xC0) == 0x80)
        --nBytes;
    return text.substr(0, nBytes);
}

// The graft points in the making: files that exist, under their numbered names on the disc.
class CPathList {
public:
    // Adds the file as "<folder>/<number>_<name><extension>"; false when it does not exist.
    bool Add(const std::string& strFolder, const std::string& strNumber, const std::string& strPath)
    {
        // A missing file, or an empty path, is skipped without being reported.
        if (strPath.empty() || !GetFileStatus(strPath))
            return false;
        // The list holds one entry per line, so a line break in either path cannot be written;
        // only the first such path is remembered.
        if (strPath.find('\n') != std::string::npos || strFolder.find('\n') != std::string::npos) {
            if (m_strBadPath.empty())
                m_strBadPath = strPath;
            return false;
        }
        const fs::path source(strPath);
        // Stem plus extension is the file's own name. Example: folder "MUSIC FILES/album_01",
        // number "02" and "/x/song.mp3" give "MUSIC FILES/album_01/02_song.mp3", and the number
        // keeps files with the same name apart.
        m_files.push_back(
            {strFolder + "/" + strNumber + "_" + source.stem().string() + source.extension().string(), strPath});
        return true;
    }

    std::vector<DiscFile>& Files() { return m_files; }
    // The first file that exists but cannot be written as a list line.
    const std::string& BadPath() const { return m_strBadPath; }

private:
    std::vector<DiscFile> m_files;
    std::string m_strBadPath;
};

// n with at least nDigits digits, zeros in front.
std::string Number(int nDigits, int n)
{
    char text[16];
    // The width is a minimum: Number(4, 7) is "0007", while Number(2, 123) stays "123".
    std::snprintf(text, sizeof text, "%0*d", nDigits, n);
    return text;
}

void AddPhotoAlbum(CPathList& list, const CDVDAlbumImage& album, const std::string& strAlbum,
                   const std::string& strDefaultMusic, const std::string& strBlankImage)
{
    // The counter moves only when a file is added, so the numbers have no gaps: if the first music
    // file is missing, the second becomes 01.
    int nMusic = 0;
    for (const _AUDIO_SOURCE* pMusic : album.Get_listBkMusic()) {
        // The program's default music is compared without regard to case and left out.
        if (!EqualNoCase(pMusic->strPath, strDefaultMusic) &&
            list.Add("MUSIC FILES/" + strAlbum, Number(2, nMusic + 1), pMusic->strPath))
            ++nMusic;
    }
    const CDVDImageArray& photos = album.GetDVDImageArray();
    for (int i = 0; i < photos.GetCount(); ++i) {
        const CDVDImage& photo = *photos[i];
        if (!EqualNoCase(photo.Get_strPathName(), strBlankImage))
            list.Add("PHOTO FILES/" + strAlbum, Number(4, i + 1), photo.Get_strPathName());
        int nClipArt = 0;
        const CDVDImageSpriteArray& sprites = photo.GetDVDImageSpriteArray();
        for (int s = 0; s < sprites.GetCount(); ++s) {
            // Only clip art in external image files is copied, numbered per photo, such as
            // "0003_01".
            if (!sprites[s]->IsKindOf(CDVDImageSprite::Props))
                continue;
            const auto& clipArt = static_cast<const CDVDImageProps&>(*sprites[s]);
            if (clipArt.IsExternalImage() &&
                list.Add("PHOTO FILES/" + strAlbum, Number(4, i + 1) + "_" + Number(2, nClipArt + 1),
                         clipArt.Get_strPathName()))
                ++nClipArt;
        }
    }
}

void AddVideoAlbum(CPathList& list, const CDVDAlbumMovie& album, const std::string& strAlbum)
{
    int nMusic = 0;
    for (const _AUDIO_ITEM_DATA* pMusic : album.Get_AudioItemPtrList()) {
        if (list.Add("MUSIC FILES/" + strAlbum, Number(2, nMusic + 1), pMusic->strFile))
            ++nMusic;
    }
    int nClip = 0;
    for (const _DV_LIST_ITEM_DATA* pClip : album.Get_VideoItemPtrList()) {
        // Video clips go under "PHOTO FILES" as well.
        if (list.Add("PHOTO FILES/" + strAlbum, Number(4, nClip + 1), pClip->strFile))
            ++nClip;
    }
}

} // namespace

bool HasOriginalOrExtraFiles(CDVDProject& project, bool& bOriginal, bool& bExtra)
{
    const _UDF_OPTIONS_DATA& udf = project.GetOptionsData()->optUDFData;
    bOriginal = udf.bSaveOriginalFiles != 0;
    // Extra files count only when the project actually lists some.
    bExtra = udf.bSaveExtraFiles != 0 && !project.GetExtraFilesArray().empty();
    if (!bOriginal && !bExtra)
        return false;
    TheLog().WriteLine("Original or extra files are added to disc...");
    return true;
}

std::string EscapeGraftPoint(std::string_view path)
{
    std::string escaped;
    escaped.reserve(path.size());
    for (const char c : path) {
        // '=' separates the disc path from the source in a graft point, so it and the escape
        // character itself are backslash-escaped: "a=b" becomes "a\=b".
        if (c == '=' || c == '\\')
            escaped += '\\';
        escaped += c;
    }
    return escaped;
}

std::vector<DiscFile> ListDiscFiles(CDVDProject& project, bool bOriginal, bool bExtra, std::string& strError)
{
    CPathList list;
    if (bOriginal) {
        // The program's own files, which the user did not bring.
        const std::string strDefaultMusic = GetDefaultMusicPath();
        const std::string strBlankImage = GetBlankImagePath(project);
        const std::vector<std::string>& menuMusic = project.GetOrbelleBackgroundMusic();
        // Menu music is numbered by its place in the list, so any default music that is left out
        // leaves a gap.
        for (size_t i = 0; i < menuMusic.size(); ++i) {
            if (!EqualNoCase(menuMusic[i], strDefaultMusic))
                list.Add("MUSIC FILES", Number(2, static_cast<int>(i + 1)), menuMusic[i]);
        }
        const CDVDAlbumArray& albums = project.GetDVDAlbumArray();
        for (int h = 0; h < albums.GetCount(); ++h) {
            // Albums are numbered by position: the first is "album_01".
            const std::string strAlbum = "album_" + Number(2, h + 1);
            if (albums[h]->IsImageAlbum())
                AddPhotoAlbum(list, static_cast<const CDVDAlbumImage&>(*albums[h]), strAlbum, strDefaultMusic,
                              strBlankImage);
            else if (albums[h]->IsMovieAlbum())
                AddVideoAlbum(list, static_cast<const CDVDAlbumMovie&>(*albums[h]), strAlbum);
        }
    }
    if (bExtra) {
        const std::vector<std::string>& extra = project.GetExtraFilesArray();
        // Without a name of their own the files would lie in the disc's root.
        const std::string strFolder =
            project.GetExtraFilesFolder().empty() ? std::string("ExtraFiles") : project.GetExtraFilesFolder();
        for (size_t i = 0; i < extra.size(); ++i)
            list.Add(strFolder, Number(2, static_cast<int>(i + 1)), extra[i]);
    }
    // The files are still returned; WritePathList stops on a non-empty strError before writing
    // anything.
    if (!list.BadPath().empty())
        strError = "the path of " + list.BadPath() + " holds a line break";
    return std::move(list.Files());
}

bool WritePathList(CDVDProject& project, bool bOriginal, bool bExtra, const std::string& strListFile,
                   std::string& strError)
{
    const std::vector<DiscFile> files = ListDiscFiles(project, bOriginal, bExtra, strError);
    if (!strError.empty())
        return false;
    // A file that cannot be opened shows up in the stream check after close.
    std::ofstream file(strListFile, std::ios::trunc);
    for (const DiscFile& entry : files)
        file << EscapeGraftPoint(entry.strOnDisc) << "=" << EscapeGraftPoint(entry.strSource) << "\n";
    file.close();
    // Checked after close, so an error while flushing the last lines also fails the write.
    if (!file) {
        strError = "the list " + strListFile + " cannot be written";
        return false;
    }
    return true;
}

CMkisoOpts MkisoCommand(const _UDF_OPTIONS_DATA& udf, const std::string& strDVDFolder, const std::string& strPathList,
                        bool bPrintSize)
{
    CMkisoOpts cmd;
    // -print-size comes first on the command when it is asked for.
    if (bPrintSize)
        cmd.Add(1, "-print-size");
    cmd.Add(1, "-dvd-video");
    if (udf.bJoliet)
        cmd.Add(1, "-J");
    if (!udf.szVolumeLabel.empty()) {
        // The volume label is used for both the volume id and the preparer, each cut to its own
        // limit.
        cmd.AddQuoted(1, "-V", Utf8Prefix(udf.szVolumeLabel, kVolumeIdBytes));
        cmd.AddQuoted(1, "-preparer", Utf8Prefix(udf.szVolumeLabel, kPreparerBytes));
    }
    if (!udf.szPublisher.empty())
        cmd.AddQuoted(1, "-publisher", Utf8Prefix(udf.szPublisher, kPreparerBytes));
    if (strPathList.empty()) {
        cmd.AddPath(1, " ", strDVDFolder);
    } else {
        // With graft points every path on the line is one too, the DVD folder included.
        cmd.Add(1, "-graft-point");
        cmd.AddPath(1, "-path-list", strPathList);
        cmd.AddPath(1, " ", EscapeGraftPoint(strDVDFolder));
    }
    return cmd;
}
