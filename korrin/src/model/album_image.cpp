/*
 * Implements the photo album, which owns its photos, sprites, background-music sources and
 * optional frame and frees them when destroyed. Changes to album settings go through Put_bDirty;
 * list changes also bump a revision counter for photos or music, and changes to the photo list
 * clear the saved duration undo data. The album tracks a cover photo and an active photo, plus a
 * running total of its photos' file sizes that AddDVDImage and RemoveDVDImage adjust and
 * ReCalcOrgFileSize rebuilds. Slideshow length sums each photo's two durations, and
 * MatchSlideshowToAudioDuration shares the music's length among the photos.
 */
#include "korrin/album_image.h"

#include "korrin/dvd_project.h"
#include "korrin/durations.h"
#include "korrin/music_duration.h"
#include "model_files.h"

#include <algorithm>

CDVDAlbumImage::CDVDAlbumImage(CDVDProject* pProject) : CDVDAlbumBase(pProject) {}

// The new album belongs to pProject and gets copies of everything except the encode state, which
// it makes afresh.
CDVDAlbumImage::CDVDAlbumImage(CDVDProject* pProject, const CDVDAlbumImage& source) : CDVDAlbumBase(pProject)
{
    CopyFrom(source, false);
}

// Photos, sprites and music are all owned by the album and freed here.
CDVDAlbumImage::~CDVDAlbumImage()
{
    FreeAllDVDImage();
    FreeSprites();
    FreeMusic();
}

// Bumps the music revision even when the list was already empty; it never marks the album dirty.
void CDVDAlbumImage::FreeMusic()
{
    for (_AUDIO_SOURCE* pMusic : m_music)
        delete pMusic;
    m_music.clear();
    ++m_dwMusicListRevision;
}

void CDVDAlbumImage::FreeSprites()
{
    for (CDVDImageSprite* pSprite : m_sprites)
        delete pSprite;
    m_sprites.RemoveAll();
}

// Replaces this album's contents with copies of the source's photos, sprites and frame. The cover
// and active photos are mapped by index into the new list: a cover that is not in the source's
// list falls back to the first copy, or null, and an unmapped active photo becomes null. The album
// always ends up dirty.
void CDVDAlbumImage::CopyFrom(const CDVDAlbumImage& source, bool bEncodeInfo)
{
    Duplicate(source, bEncodeInfo);
    DuplicateTransProp(source);

    FreeAllDVDImage();
    // AddDVDImage points the cover at the first copy; the mapping below then replaces it.
    for (const CDVDImage* pImage : source.m_images)
        AddDVDImage(new CDVDImage(*pImage, this));
    const int nCover = source.IndexOf(source.m_pCover);
    m_pCover = nCover >= 0 ? m_images[nCover] : (m_images.IsEmpty() ? nullptr : m_images[0]);
    const int nActive = source.IndexOf(source.Get_pActiveDVDImage());
    Set_pActiveDVDImage(nActive >= 0 ? m_images[nActive] : nullptr);

    FreeSprites();
    // Only text and props sprites come across: AddImageSprite refuses other kinds when asked to
    // clone.
    for (CDVDImageSprite* pSprite : source.m_sprites)
        AddImageSprite(pSprite, true);
    if (bEncodeInfo)
        m_snapshot = source.m_snapshot;
    // Clone returns the base type, hence the cast; a source without a frame leaves none here.
    m_pFrame.reset(source.m_pFrame ? static_cast<CDVDImageFrame*>(source.m_pFrame->Clone(nullptr)) : nullptr);
    m_undoOne = source.m_undoOne;
    m_undoTwo = source.m_undoTwo;
    Put_bDirty(1);
}

// Claims the photo for this album through Put_pDVDAlbum without adding it to the list, and raises
// the project's menu-encode flag on a change.
void CDVDAlbumImage::Set_pAlbumImage(CDVDImage* pImage)
{
    if (pImage == m_pCover)
        return;
    m_pCover = pImage;
    if (pImage)
        pImage->Put_pDVDAlbum(this);
    Put_bDirty(1);
    if (m_pProject)
        m_pProject->Put_bMenuEncodeDirty(1);
}

// Takes ownership of the photo, appends it, makes it the cover when there is none and adds its
// file size (0 when unreadable) to the total. Saved undo durations are dropped because their
// entries follow the photo order.
int CDVDAlbumImage::AddDVDImage(CDVDImage* pImage)
{
    if (!pImage)
        return 0;
    pImage->Put_pDVDAlbum(this);
    m_images.Add(pImage);
    ++m_dwPhotoListRevision;
    ClearDurationData();
    if (!m_pCover)
        m_pCover = pImage;
    Put_bDirty(1);
    m_ullFileSize += FileSizeOrZero(pImage->Get_strPathName());
    return 1;
}

// The photo is detached and the undo data cleared even when it was not in the list; only a real
// removal dirties the album and subtracts its size, the total never going below zero. The photo is
// not deleted: the caller owns it again. A removed cover passes to the first remaining photo.
int CDVDAlbumImage::RemoveDVDImage(CDVDImage* pImage)
{
    if (!pImage)
        return 0;
    const int bRemoved = m_images.RemoveAt(pImage);
    ++m_dwPhotoListRevision;
    pImage->Put_pDVDAlbum(nullptr);
    ClearDurationData();
    if (pImage == m_pCover)
        m_pCover = m_images.IsEmpty() ? nullptr : m_images[0];
    if (!bRemoved)
        return 0;
    Put_bDirty(1);
    const uint64_t ullSize = FileSizeOrZero(pImage->Get_strPathName());
    if (m_ullFileSize >= ullSize)
        m_ullFileSize -= ullSize;
    return 1;
}

// Deletes every photo and clears the cover and the active photo; the dirty flag is not touched.
int CDVDAlbumImage::FreeAllDVDImage()
{
    for (CDVDImage* pImage : m_images)
        delete pImage;
    m_images.RemoveAll();
    ++m_dwPhotoListRevision;
    m_pCover = nullptr;
    Set_pActiveDVDImage(nullptr);
    return 1;
}

// Only 0, 1 and 2 are stored: 4 becomes 1, and a value whose remainder equals the current type
// changes nothing.
void CDVDAlbumImage::Set_dwTransDurationType(uint32_t dwType)
{
    if (dwType % 3 == m_dwDurationType)
        return;
    m_dwDurationType = dwType % 3;
    Put_bDirty(1);
}

void CDVDAlbumImage::Set_clrBackground(COLORREF clr)
{
    if (clr == m_clrBackground)
        return;
    m_clrBackground = clr;
    Put_bDirty(1);
}

void CDVDAlbumImage::Set_bAutoPanZoom(int bAuto)
{
    if (bAuto == m_bAutoPanZoom)
        return;
    m_bAutoPanZoom = bAuto;
    Put_bDirty(1);
}

void CDVDAlbumImage::Set_bMusicFadeInOut(int bFade)
{
    if (bFade == m_bMusicFadeInOut)
        return;
    m_bMusicFadeInOut = bFade;
    Put_bDirty(1);
}

// A valid index with a photo gives that photo's own value; any other index, such as -1, gives the
// album default.
int CDVDAlbumImage::Get_nOneDuration(int nIndex) const
{
    if (m_images.IsValidIndex(nIndex) && m_images[nIndex])
        return m_images[nIndex]->Get_nOneDuration();
    return m_nOneDuration;
}

// With a valid index the value goes to the photo as given; otherwise it becomes the album default
// after BoundDuration, marking dirty only on a change.
void CDVDAlbumImage::Set_nOneDuration(int nIndex, int nSeconds)
{
    if (m_images.IsValidIndex(nIndex) && m_images[nIndex]) {
        m_images[nIndex]->Put_nOneDuration(nSeconds);
    } else if (nSeconds = BoundDuration(nSeconds); nSeconds != m_nOneDuration) {
        m_nOneDuration = nSeconds;
        Put_bDirty(1);
    }
}

int CDVDAlbumImage::Get_nTwoDuration(int nIndex) const
{
    if (m_images.IsValidIndex(nIndex) && m_images[nIndex])
        return m_images[nIndex]->Get_nTwoDuration();
    return m_nTwoDuration;
}

void CDVDAlbumImage::Set_nTwoDuration(int nIndex, int nSeconds)
{
    if (m_images.IsValidIndex(nIndex) && m_images[nIndex]) {
        m_images[nIndex]->Put_nTwoDuration(nSeconds);
    } else if (nSeconds = BoundDuration(nSeconds); nSeconds != m_nTwoDuration) {
        m_nTwoDuration = nSeconds;
        Put_bDirty(1);
    }
}

// Refuses a file whose duration reads as 0 seconds. The new source starts at the largest offset
// plus the last source's length; when sources were appended in order these belong to the same
// source, so offsets 0 and 30000 with a last length of 20000 put the new one at 50000.
int CDVDAlbumImage::AddBackgroundMusic(const std::string& strPath)
{
    const uint32_t dwSeconds = GetMusicDuration(strPath);
    if (dwSeconds == 0)
        return 0;
    auto* pMusic = new _AUDIO_SOURCE(strPath, dwSeconds * 1000);
    if (!m_music.empty()) {
        uint32_t dwLargest = 0;
        for (const _AUDIO_SOURCE* pOther : m_music)
            dwLargest = std::max(dwLargest, pOther->dwOffsetInTrack);
        pMusic->dwOffsetInTrack = dwLargest + m_music.back()->GetRealDuration();
    }
    m_music.push_back(pMusic);
    ++m_dwMusicListRevision;
    Put_bDirty(1);
    return 1;
}

// Deletes the source; a pointer not in the list gives 0 and is left alone.
int CDVDAlbumImage::RemoveBackgroundMusic(const _AUDIO_SOURCE* pMusic)
{
    const auto found = std::find(m_music.begin(), m_music.end(), pMusic);
    if (found == m_music.end())
        return 0;
    delete *found;
    m_music.erase(found);
    ++m_dwMusicListRevision;
    Put_bDirty(1);
    return 1;
}

// Returns 1 even for an empty list, which is then not marked dirty.
int CDVDAlbumImage::RemoveAllBackgroundMusic()
{
    if (!m_music.empty()) {
        FreeMusic();
        Put_bDirty(1);
    }
    return 1;
}

// Summed in 64 bits before the division; the result is whole seconds rounded down, so 1500 and
// 1700 give 3.
uint32_t CDVDAlbumImage::GetMusicTimeLen() const
{
    uint64_t ullTotal = 0;
    for (const _AUDIO_SOURCE* pMusic : m_music)
        ullTotal += pMusic->GetRealDuration();
    return static_cast<uint32_t>(ullTotal / 1000);
}

// Sums both durations of photos 0 through nIndex; an invalid index such as -1 sums them all, and
// an empty album gives BoundDuration(0).
int CDVDAlbumImage::Get_nSlideshowLen(int nIndex) const
{
    const int nLast = m_images.IsValidIndex(nIndex) ? nIndex : m_images.GetCount() - 1;
    int64_t nTotal = 0;
    for (int i = 0; i <= nLast; ++i)
        if (m_images[i])
            nTotal += int64_t{m_images[i]->Get_nOneDuration()} + m_images[i]->Get_nTwoDuration();
    return BoundDuration(nTotal);
}

// A photo's start is the length of all photos before it: index 2 sums photos 0 and 1, and an index
// past the end gives the full length.
int CDVDAlbumImage::Get_nSlideshowTimePos(int nIndex) const
{
    if (nIndex <= 0)
        return 0;
    return Get_nSlideshowLen(std::min(nIndex, m_images.GetCount()) - 1);
}

// Slideshow, title and credit together, bounded by BoundDuration.
int CDVDAlbumImage::GetEncodeMusicLength() const
{
    return BoundDuration(int64_t{Get_nSlideshowLen(-1)} + Get_nTitleDuration() + Get_nCreditDuration());
}

// Gives every photo nTransSeconds (0 to 99) as its first duration and shares what the music leaves
// after transitions, title and credit among the second durations. With 200 s of music, 4 photos, 5
// s transitions and title and credit of 10 s each, L is 160 and every photo gets 40; with L of
// 163, r is 3, so photos 1 to 3 get 41.
int CDVDAlbumImage::MatchSlideshowToAudioDuration(int nTransSeconds)
{
    const int64_t n = m_images.GetCount();
    if (nTransSeconds < 0 || nTransSeconds > 99 || n == 0)
        return 0;
    // Signed 64-bit: music shorter than the transitions must be refused, not wrap round.
    const int64_t L = static_cast<int64_t>(GetMusicTimeLen()) -
                      (static_cast<int64_t>(nTransSeconds) * n + Get_nTitleDuration() + Get_nCreditDuration());
    if (L < 0)
        return 0;
    const int64_t d = L / n;
    const int64_t r = L % n;
    for (int64_t i = 0; i < n; ++i) {
        CDVDImage* pImage = m_images[static_cast<int>(i)];
        if (!pImage)
            continue;
        pImage->Put_nOneDuration(nTransSeconds);
        pImage->Put_nTwoDuration(static_cast<int>(i < n - r ? d : d + 1));
    }
    // Lays the sources end to end from 0 in list order; of everything changed here, only a changed
    // offset marks the album dirty.
    uint32_t dwOffset = 0;
    bool bChanged = false;
    for (_AUDIO_SOURCE* pMusic : m_music) {
        bChanged = bChanged || pMusic->dwOffsetInTrack != dwOffset;
        pMusic->dwOffsetInTrack = dwOffset;
        dwOffset += pMusic->GetRealDuration();
    }
    if (bChanged)
        Put_bDirty(1);
    return 1;
}

// With bCopy the album stores a clone and the caller keeps its sprite; only text and props sprites
// can be cloned, and other kinds give 0. Without bCopy the album takes the pointer itself and
// deletes it in FreeSprites.
int CDVDAlbumImage::AddImageSprite(CDVDImageSprite* pSprite, bool bCopy)
{
    if (!pSprite)
        return 0;
    if (bCopy) {
        if (!pSprite->IsKindOf(CDVDImageSprite::Text) && !pSprite->IsKindOf(CDVDImageSprite::Props))
            return 0;
        pSprite = pSprite->Clone(nullptr);
    }
    m_sprites.Add(pSprite);
    Put_bDirty(1);
    return 1;
}

// With bDelete the sprite is freed after it leaves the list; without it the caller owns it again.
// A sprite not in the list gives 0.
int CDVDAlbumImage::RemoveImageSprite(CDVDImageSprite* pSprite, bool bDelete)
{
    if (!m_sprites.RemoveAt(pSprite))
        return 0;
    if (bDelete)
        delete pSprite;
    Put_bDirty(1);
    return 1;
}

// Without bDelete the pointers are only dropped, leaving their deletion to the caller; the album
// is dirtied even when it held no sprites.
int CDVDAlbumImage::RemoveAllImageSprite(bool bDelete)
{
    if (bDelete)
        FreeSprites();
    m_sprites.RemoveAll();
    Put_bDirty(1);
    return 1;
}

// Keeps its own clone of the frame; a null frame removes the current one, and an equal frame
// changes nothing, so only a real change marks dirty.
void CDVDAlbumImage::Set_pDVDImageFrame(const CDVDImageFrame* pFrame)
{
    if (!pFrame) {
        if (m_pFrame) {
            m_pFrame.reset();
            Put_bDirty(1);
        }
        return;
    }
    if (m_pFrame && *m_pFrame == *pFrame)
        return;
    m_pFrame.reset(static_cast<CDVDImageFrame*>(pFrame->Clone(nullptr)));
    Put_bDirty(1);
}

// Rebuilds the total from the files as they now are, each unreadable file counting 0.
void CDVDAlbumImage::ReCalcOrgFileSize()
{
    m_ullFileSize = 0;
    for (const CDVDImage* pImage : m_images)
        m_ullFileSize += FileSizeOrZero(pImage->Get_strPathName());
}

// True when any photo has a subtitle; an empty album gives 0.
int CDVDAlbumImage::Get_bHaveSubtitle() const
{
    return std::any_of(m_images.begin(), m_images.end(), [](const CDVDImage* p) { return p->Get_bHaveSubtitle(); });
}
