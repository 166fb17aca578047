// The disc menu's pictures drawn from the project: thumbnails "A01_%02d.JPG" and backgrounds
// "bg_%02d.jpg", each redrawn only when its source changed since the last call in this process; and
// the snapshot that tells whether the encoded menu of the last run can be used again.
#include "korrin/dvd_project.h"

#include "menu_picture_files.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>

#include "core/files.h"
#include "core/nocase.h"
#include "cximage/ximage.h"
#include "korrin/album_image.h"
#include "korrin/album_movie.h"
#include "korrin/dvd_image.h"
#include "korrin/zw_query.h"

namespace {

constexpr int kBackgroundWidth = 768;
constexpr int kBackgroundHeight = 576;
// The first encoded menu file must be larger than this for the last run's menu to be reused.
constexpr uint32_t kSmallestMenuFile = 10000;
constexpr const char* kFirstMenuFile = "menu_out_01.mpg";

// Only a regular file with at least one byte counts; an empty path never does.
bool IsNonEmptyFile(const std::string& strPath)
{
    struct stat st {};
    return !strPath.empty() && ::stat(strPath.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0;
}

// Builds the lower-cased path followed by '?' and the rotation, auto-adjust level, type,
// background colour and cookie, so the same file turned or coloured differently is another source.
// Example: rotation 90, level 1, type 0 gives '?0090#01#00#' before the two hex values.
std::string PhotoKey(const CDVDImage& photo)
{
    const std::string strPath = FoldCase(photo.Get_strPathName());
    char szRest[64];
    std::snprintf(szRest, sizeof szRest, "?%04d#%02d#%02d#%08x#%08x", photo.Get_nRotateAngle(),
                  photo.Get_nAutoAdjustLevel(), photo.Get_nImageType(), photo.Get_clrBackground(),
                  photo.Get_dwCookie());
    return strPath + szRest;
}

// Keys without '?', such as video album pictures, come back whole.
std::string KeyPath(const std::string& strKey)
{
    return strKey.substr(0, strKey.find('?'));
}

std::string JoinFolder(const std::string& strFolder, const std::string& strName)
{
    if (strFolder.empty() || strFolder.back() == '/' || strFolder.back() == '\\')
        return strFolder + strName;
    return strFolder + "/" + strName;
}

// The file's last-write time as a Windows file time (100 ns steps since 1601) and its size.
bool FileStatus(const std::string& strPath, uint32_t& dwLow, uint32_t& dwHigh, uint32_t& dwSize)
{
    struct stat st {};
    if (::stat(strPath.c_str(), &st) != 0 || S_ISDIR(st.st_mode))
        return false;
    const FileTime ft = FileTimeFromUnix(st.st_mtim.tv_sec, static_cast<uint32_t>(st.st_mtim.tv_nsec));
    dwLow = FileTimeLow(ft);
    dwHigh = FileTimeHigh(ft);
    dwSize = uint32_t(std::min<uint64_t>(uint64_t(st.st_size), UINT32_MAX));
    return true;
}

} // namespace

// Clearing the flag records what the encoded menu matches: album count, template, disc format, and
// the first menu file's path, time and size. Zeros stand for a missing file, and a zero snapshot
// never passes IsMenuEncodeDirty.
void CDVDProject::Put_bMenuEncodeDirty(int bDirty)
{
    m_bMenuEncodeDirty = bDirty;
    if (bDirty)
        return;
    m_menuSnapshot.nAlbumCount = GetAlbumCount();
    m_menuSnapshot.strTemplate = m_strMenuTemplate;
    m_menuSnapshot.nDiscFormat = static_cast<int32_t>(GetOutputDiscFormat());
    m_menuSnapshot.strMenuFile = JoinFolder(Get_strTempFilePath(), kFirstMenuFile);
    if (!FileStatus(m_menuSnapshot.strMenuFile, m_menuSnapshot.dwFileTimeLow, m_menuSnapshot.dwFileTimeHigh,
                    m_menuSnapshot.dwFileSize)) {
        m_menuSnapshot.dwFileTimeLow = m_menuSnapshot.dwFileTimeHigh = m_menuSnapshot.dwFileSize = 0;
    }
}

// The menu count is kept apart from the other snapshot fields, and only a change to it marks the
// menu dirty.
void CDVDProject::Put_nMenuCount_MenuEncodeFile(int nCount)
{
    if (nCount == m_menuSnapshot.nMenuCount)
        return;
    m_menuSnapshot.nMenuCount = nCount;
    m_bMenuEncodeDirty = 1;
}

// Returns 1 when the menu must be encoded again. That happens when the flag is set; when the
// count, album count or format changed; when the first file is gone, moved, retimed or resized, or
// is no larger than kSmallestMenuFile; or when the template differs, case ignored. Files 2 to
// nCount are only checked to exist, so nCount 3 looks for menu_out_02.mpg and menu_out_03.mpg.
int CDVDProject::IsMenuEncodeDirty(int nCount)
{
    const MenuEncodeSnapshot& snap = m_menuSnapshot;
    if (m_bMenuEncodeDirty || nCount != snap.nMenuCount || GetAlbumCount() != snap.nAlbumCount ||
        static_cast<int32_t>(GetOutputDiscFormat()) != snap.nDiscFormat)
        return 1;
    const std::string strFolder = Get_strTempFilePath();
    const std::string strFirst = JoinFolder(strFolder, kFirstMenuFile);
    uint32_t dwLow = 0, dwHigh = 0, dwSize = 0;
    if (!FileStatus(strFirst, dwLow, dwHigh, dwSize))
        return 1;
    if (!EqualNoCase(strFirst, snap.strMenuFile) || !EqualNoCase(m_strMenuTemplate, snap.strTemplate))
        return 1;
    if (dwLow != snap.dwFileTimeLow || dwHigh != snap.dwFileTimeHigh || dwSize != snap.dwFileSize ||
        dwSize <= kSmallestMenuFile)
        return 1;
    for (int n = 2; n <= nCount; ++n) {
        char szName[32];
        std::snprintf(szName, sizeof szName, "menu_out_%02d.mpg", n);
        if (!FileStatus(JoinFolder(strFolder, szName), dwLow, dwHigh, dwSize))
            return 1;
    }
    return 0;
}

std::string MenuThumbnailSlotName(int nSlot)
{
    char szName[32];
    std::snprintf(szName, sizeof szName, "A01_%02d.JPG", nSlot);
    return szName;
}

// Progress moves from 0.02 by 0.38 / 3 per slot, reaching about 0.27 for the third.
void CMenuPictureSources::UpdateBackgrounds(const std::string& strFolder, const std::vector<std::string>* pBackgrounds,
                                            const MenuPictureProgress& report)
{
    for (int j = 0; j < kBackgroundSlots; ++j) {
        report(0.02f + 0.38f * float(j) / kBackgroundSlots);
        char szName[32];
        std::snprintf(szName, sizeof szName, "bg_%02d.jpg", j + 1);
        const std::string strFile = strFolder + szName;
        std::string& strRemembered = m_backgrounds[size_t(j)];
        if (!pBackgrounds) {
            CZwQuery::DeleteFileFromFileName(strFile, false);
            strRemembered.clear();
            continue;
        }
        const std::string strWanted = size_t(j) < pBackgrounds->size() ? (*pBackgrounds)[size_t(j)] : std::string();
        // A slot is skipped only when its file has content and the remembered picture equals the
        // wanted one, case ignored; a deleted file is therefore redrawn.
        if (IsNonEmptyFile(strFile) && EqualNoCase(strRemembered, strWanted))
            continue;
        // With no picture for this slot, the old file stays and nothing is remembered, so a later
        // picture for it is always drawn.
        if (strWanted.empty()) {
            strRemembered.clear();
            continue;
        }
        CxImage image(strWanted.c_str(), CXIMAGE_FORMAT_UNKNOWN);
        if (image.IsValid() && image.Resample(kBackgroundWidth, kBackgroundHeight, CXIMAGE_RESAMPLE_NEAREST))
            image.Save(strFile.c_str(), CXIMAGE_FORMAT_JPG);
        // The picture is remembered even when loading or saving failed; the file check above still
        // redraws a missing result next time.
        strRemembered = strWanted;
    }
}

MenuThumbnailChoice ChooseMenuThumbnailSources(const CDVDAlbumArray& albums, int nCount)
{
    MenuThumbnailChoice choice;
    std::vector<std::string>& chosen = choice.keys;
    // Each chosen photo is recorded so DrawThumbnails can prepare it from the photo itself.
    auto choose = [&](CDVDImage* pPhoto) {
        const std::string strKey = PhotoKey(*pPhoto);
        choice.photoOfKey[strKey] = pPhoto;
        chosen.push_back(strKey);
    };
    std::vector<CDVDAlbumImage*> photoAlbums;
    for (CDVDAlbumBase* pBase : albums) {
        // A video album's picture is its thumbnail file, drawn from its path.
        if (const auto* pVideos = dynamic_cast<const CDVDAlbumMovie*>(pBase)) {
            // The raw path is the key, compared exactly, and has no photo in the map.
            const std::string strPicture = pVideos->Get_strAlbumImageFileName();
            if (int(chosen.size()) < nCount && IsNonEmptyFile(strPicture) &&
                std::find(chosen.begin(), chosen.end(), strPicture) == chosen.end())
                chosen.push_back(strPicture);
            continue;
        }
        auto* pAlbum = dynamic_cast<CDVDAlbumImage*>(pBase);
        if (!pAlbum)
            continue;
        photoAlbums.push_back(pAlbum);
        if (int(chosen.size()) < nCount && pAlbum->Get_pAlbumImage() &&
            IsNonEmptyFile(pAlbum->Get_pAlbumImage()->Get_strPathName()))
            choose(pAlbum->Get_pAlbumImage());
    }
    // Round r takes each album's photo r, skipping missing files and keys already chosen. The loop
    // ends when enough keys are chosen or no album has an r-th photo.
    for (int r = 0; int(chosen.size()) < nCount; ++r) {
        bool bAnyAlbum = false;
        for (CDVDAlbumImage* pAlbum : photoAlbums) {
            if (pAlbum->GetDVDImageCount() <= r)
                continue;
            bAnyAlbum = true;
            CDVDImage* pPhoto = pAlbum->GetDVDImageArray()[r];
            if (IsNonEmptyFile(pPhoto->Get_strPathName()) &&
                std::find(chosen.begin(), chosen.end(), PhotoKey(*pPhoto)) == chosen.end())
                choose(pPhoto);
            if (int(chosen.size()) >= nCount)
                break;
        }
        if (!bAnyAlbum)
            break;
    }
    // Repeats the chosen keys cyclically: 3 keys with nCount 7 give A B C A B C A. With none
    // chosen the list stays empty.
    for (size_t i = 0, nChosen = chosen.size(); nChosen > 0 && int(chosen.size()) < nCount; ++i)
        chosen.push_back(chosen[i % nChosen]);
    return choice;
}

std::vector<MenuThumbnailSlot> CMenuPictureSources::AssignThumbnailSlots(std::vector<std::string> chosen,
                                                                         int nCount) const
{
    // A negative count gives no slots; chosen is a copy, so erasing from it is local.
    std::vector<MenuThumbnailSlot> slots(static_cast<size_t>(std::max(nCount, 0)));
    for (size_t s = 0; s < slots.size(); ++s) {
        const auto remembered = m_thumbnails.find(MenuThumbnailSlotName(int(s) + 1));
        if (remembered == m_thumbnails.end())
            continue;
        const auto found = std::find(chosen.begin(), chosen.end(), remembered->second);
        if (found == chosen.end())
            continue;
        // Only one occurrence is taken, so a repeated key can still fill another slot.
        slots[s] = {*found, true};
        chosen.erase(found);
    }
    std::string strFallback;
    size_t nNext = 0;
    // Unkept slots take the remaining keys in order, and strFallback is the first kept slot's key.
    // Example: remembered X, Y, Z and chosen Y, W: slot 2 keeps Y, slot 1 takes W, and slot 3 gets
    // the fallback Y and is drawn.
    for (MenuThumbnailSlot& slot : slots) {
        if (slot.bKept && strFallback.empty())
            strFallback = slot.strKey;
        if (!slot.bKept && nNext < chosen.size())
            slot.strKey = chosen[nNext++];
    }
    // With no kept slot the fallback is empty, and such slots are drawn black.
    for (MenuThumbnailSlot& slot : slots) {
        if (!slot.bKept && slot.strKey.empty())
            slot.strKey = strFallback;
    }
    return slots;
}

void CMenuPictureSources::DrawThumbnails(const std::string& strFolder, const std::vector<MenuThumbnailSlot>& slots,
                                         const MenuThumbnailChoice& choice, int nWidth, int nHeight,
                                         const MenuPictureProgress& report)
{
    for (size_t s = 0; s < slots.size(); ++s) {
        report(0.49f + 0.51f * float(s) / float(slots.size()));
        const std::string strName = MenuThumbnailSlotName(int(s) + 1);
        const std::string strFile = strFolder + strName;
        const std::string& strKey = slots[s].strKey;
        if (slots[s].bKept && IsNonEmptyFile(strFile))
            continue;
        CxImage image;
        const auto photo = choice.photoOfKey.find(strKey);
        // A photo of the choice is prepared at the target size with its own background. Other keys
        // load from their path, or turn black when the key is empty or the load fails, and are
        // stretched to the size.
        if (photo != choice.photoOfKey.end() && !strKey.empty()) {
            const CSize size{nWidth, nHeight};
            photo->second->LoadToCxImage(image, &size, photo->second->Get_clrBackground(), false);
        } else {
            if (strKey.empty() || !image.Load(KeyPath(strKey).c_str())) {
                image.Create(uint32_t(nWidth), uint32_t(nHeight), 24);
                CDVDImage::FillBackground(image, 0);
            }
            image.Resample(nWidth, nHeight, CXIMAGE_RESAMPLE_BICUBIC);
        }
        image.Save(strFile.c_str(), CXIMAGE_FORMAT_JPG);
        // The key is remembered even when empty. An empty key is never among the chosen keys, so a
        // black slot is drawn again on each call.
        m_thumbnails[strName] = strKey;
    }
}

int CDVDProject::CreateDVDMenuThumbnailFileForJPGFormatEffect(const char* pszReference, const char* pszSubFolder,
                                                              int nCount, int nWidth, int nHeight,
                                                              const std::vector<std::string>* pBackgrounds,
                                                              bool bReport)
{
    // A missing reference, or a count or size that is not positive, returns 0 before anything is
    // drawn.
    if (!pszReference || nCount <= 0 || nWidth <= 0 || nHeight <= 0)
        return 0;
    // Progress reaches the host callback only when bReport is set and both callback globals are
    // non-null.
    const MenuPictureProgress report = [bReport](float fFraction) {
        if (bReport && g_m_readwrite_callback && g_m_readwrite_callback_userdata)
            g_m_readwrite_callback(g_m_readwrite_callback_userdata, fFraction);
    };
    report(0.01f);
    const std::string strReference = pszReference;
    const size_t nSep = strReference.find_last_of("/\\");
    std::string strFolder;
    // The folder is the reference's directory with its separator, plus pszSubFolder and '/' when
    // given. With no separator the folder stays empty and the files go to the working directory.
    if (nSep != std::string::npos) {
        strFolder = strReference.substr(0, nSep + 1);
        if (pszSubFolder && *pszSubFolder)
            strFolder = JoinFolder(strFolder, pszSubFolder) + "/";
        CreateAllDirectories(strFolder);
    }
    report(0.02f);

    // What this process drew last decides what is drawn again.
    static CMenuPictureSources sources;
    // Slot assignment reads the memory of the last draw, which DrawThumbnails then updates, so the
    // steps must run in this order.
    sources.UpdateBackgrounds(strFolder, pBackgrounds, report);
    report(0.4f);
    const MenuThumbnailChoice choice = ChooseMenuThumbnailSources(GetDVDAlbumArray(), nCount);
    report(0.47f);
    const std::vector<MenuThumbnailSlot> slots = sources.AssignThumbnailSlots(choice.keys, nCount);
    report(0.49f);
    sources.DrawThumbnails(strFolder, slots, choice, nWidth, nHeight, report);
    report(1.0f);
    return 1;
}
