// Rearranging, copying and timing the photos of a photo album.
#include "korrin/album_image.h"

#include "model_files.h"

#include <algorithm>
#include <cstdlib>

// Moves each listed photo in turn to just before pTarget, so they end up in the given order ahead
// of it; a target not in the list sends them to the end. Photos not in the album and the target
// itself are skipped. The revision and undo data change even when nothing moved.
int CDVDAlbumImage::MoveDVDImagePos(CDVDImage* pTarget, const CDVDImageArray& photos)
{
    bool bMoved = false;
    for (CDVDImage* pImage : photos) {
        if (pImage == pTarget || !m_images.RemoveAt(pImage))
            continue;
        const int nTarget = m_images.IndexOf(pTarget);
        if (nTarget >= 0)
            m_images.InsertAt(nTarget, pImage);
        else
            m_images.Add(pImage);
        bMoved = true;
    }
    ++m_dwPhotoListRevision;
    ClearDurationData();
    if (!bMoved)
        return 0;
    Put_bDirty(1);
    return 1;
}

int CDVDAlbumImage::MoveDVDImagePos(int nIndex, const CDVDImageArray& photos)
{
    // An index out of range means moving the photos to the end.
    return MoveDVDImagePos(m_images.IsValidIndex(nIndex) ? m_images[nIndex] : nullptr, photos);
}

// The album owns the copy; `copies` only records it for the caller.
int CDVDAlbumImage::DuplicateDVDImage(const CDVDImage* pImage, CDVDImageArray& copies)
{
    if (!pImage)
        return 0;
    auto* pCopy = new CDVDImage(*pImage, this);
    copies.Add(pCopy);
    return AddDVDImage(pCopy);
}

// Inserts the copy before pBefore, or appends it through DuplicateDVDImage when pBefore is not in
// the list; the cover, undo data and size total are handled as AddDVDImage handles them.
int CDVDAlbumImage::DuplicateDVDImageToPos(const CDVDImage* pImage, CDVDImage* pBefore, CDVDImageArray& copies)
{
    if (!pImage)
        return 0;
    const int nBefore = m_images.IndexOf(pBefore);
    if (nBefore < 0)
        return DuplicateDVDImage(pImage, copies);
    auto* pCopy = new CDVDImage(*pImage, this);
    copies.Add(pCopy);
    m_images.InsertAt(nBefore, pCopy);
    ++m_dwPhotoListRevision;
    if (!m_pCover)
        m_pCover = pCopy;
    ClearDurationData();
    Put_bDirty(1);
    m_ullFileSize += FileSizeOrZero(pCopy->Get_strPathName());
    return 1;
}

// Draws a random remaining photo each round with std::rand, so the order follows the global seed;
// null entries are dropped.
void CDVDAlbumImage::ReArrangeImageOrder()
{
    std::vector<CDVDImage*> scratch(m_images.begin(), m_images.end());
    m_images.RemoveAll();
    while (!scratch.empty()) {
        const size_t nPick = static_cast<size_t>(std::rand()) % scratch.size();
        if (scratch[nPick])
            m_images.Add(scratch[nPick]);
        scratch.erase(scratch.begin() + static_cast<std::ptrdiff_t>(nPick));
    }
    ++m_dwPhotoListRevision;
    ClearDurationData();
    Put_bDirty(1);
}

// The order's photos that belong to the album come first, each once; album A, B, C with order C,
// X, C becomes C, A, B.
void CDVDAlbumImage::ReArrangeImageOrder(const std::vector<CDVDImage*>& order)
{
    CDVDImageArray arranged;
    for (CDVDImage* pImage : order)
        if (pImage && m_images.IndexOf(pImage) >= 0 && arranged.IndexOf(pImage) < 0)
            arranged.Add(pImage);
    // A photo the order leaves out stays in the album, after the others: never lost.
    for (CDVDImage* pImage : m_images)
        if (arranged.IndexOf(pImage) < 0)
            arranged.Add(pImage);
    m_images = arranged;
    ++m_dwPhotoListRevision;
    ClearDurationData();
    Put_bDirty(1);
}

// Works in milliseconds: s is each photo's start after the title, and a photo matches when the
// clip's offset is at most s plus its first duration. With a 5 s title and photo 0 lasting 3 + 4
// s, a clip at 6000 ms gives photo 0, and one at 9000 ms gives photo 1, which starts at 12000. A
// later clip gets the last photo.
CDVDImage* CDVDAlbumImage::GetDVDImageForAudio(const _AUDIO_SOURCE* pClip) const
{
    if (!pClip || m_images.IsEmpty())
        return nullptr;
    const int64_t nOffset = pClip->dwOffsetInTrack;
    int64_t s = static_cast<int64_t>(Get_nTitleDuration()) * 1000;
    for (CDVDImage* pImage : m_images) {
        const int64_t t = static_cast<int64_t>(pImage->Get_nOneDuration()) * 1000;
        if (s >= nOffset || (nOffset - t >= 0 && s >= nOffset - t))
            return pImage;
        s += static_cast<int64_t>(pImage->Get_nOneDuration() + pImage->Get_nTwoDuration()) * 1000;
    }
    return m_images[m_images.GetCount() - 1];
}

// Saves each photo's original two durations, replacing any earlier undo data; any later change to
// the photo list clears it again.
int CDVDAlbumImage::CopyDVDImageDuration()
{
    ClearDurationData();
    for (const CDVDImage* pImage : m_images) {
        m_undoOne.push_back(pImage->Get_nOrgOneDuration());
        m_undoTwo.push_back(pImage->Get_nOrgTwoDuration());
    }
    return 1;
}

// Restores only while the saved data has one entry per photo in both halves; mismatched halves are
// discarded. The data serves once and is cleared after restoring.
int CDVDAlbumImage::UndoDVDImageDuration()
{
    if (m_images.IsEmpty() || static_cast<size_t>(m_images.GetCount()) != m_undoOne.size())
        return 0;
    if (m_undoOne.size() != m_undoTwo.size()) {
        ClearDurationData();
        return 0;
    }
    for (int i = 0; i < m_images.GetCount(); ++i) {
        m_images[i]->Put_nOneDuration(m_undoOne[static_cast<size_t>(i)]);
        m_images[i]->Put_nTwoDuration(m_undoTwo[static_cast<size_t>(i)]);
    }
    ClearDurationData();
    return 1;
}

// Passes -1 to every photo for both durations; nothing is marked dirty here.
int CDVDAlbumImage::ResetDVDImageDuration()
{
    if (m_images.IsEmpty())
        return 0;
    for (CDVDImage* pImage : m_images) {
        pImage->Put_nOneDuration(-1);
        pImage->Put_nTwoDuration(-1);
    }
    return 1;
}

void CDVDAlbumImage::ClearDurationData()
{
    m_undoOne.clear();
    m_undoTwo.clear();
}

int CDVDAlbumImage::Get_nPanZoom(int nIndex) const
{
    // A valid index gives the photo's setting; any other index gives the album's auto pan-zoom
    // flag.
    return m_images.IsValidIndex(nIndex) ? m_images[nIndex]->Get_nPanZoom() : m_bAutoPanZoom;
}

const _tagPhotoPanZoomSaveParam* CDVDAlbumImage::GetpPhotoPanZoomSaveParam(int nIndex) const
{
    return m_images.IsValidIndex(nIndex) ? m_images[nIndex]->Get_pPhotoPanZoomSaveParam() : nullptr;
}

std::string CDVDAlbumImage::Get_strTransName(int nIndex) const
{
    return m_images.IsValidIndex(nIndex) ? m_images[nIndex]->Get_strTransName() : std::string();
}

void CDVDAlbumImage::NoTransEffect()
{
    for (CDVDImage* pImage : m_images)
        pImage->NoTransEffect();
}

void CDVDAlbumImage::RandomizeTransEffect()
{
    for (CDVDImage* pImage : m_images)
        pImage->RandomizeTransEffect();
}

void CDVDAlbumImage::RandomizeTransEffectFromSubset()
{
    for (CDVDImage* pImage : m_images)
        pImage->RandomizeTransEffectFromSubset();
}

// The first source stays put yet the call still gives 1; only the order and revision change, and
// the offsets follow only when MatchSlideshowToAudioDuration recomputes them.
int CDVDAlbumImage::BackgroundMusicMoveUp(const _AUDIO_SOURCE* pMusic)
{
    const auto found = std::find(m_music.begin(), m_music.end(), pMusic);
    if (found == m_music.end())
        return 0;
    if (found != m_music.begin())
        std::iter_swap(found, std::prev(found));
    ++m_dwMusicListRevision;
    return 1;
}

int CDVDAlbumImage::BackgroundMusicMoveDown(const _AUDIO_SOURCE* pMusic)
{
    const auto found = std::find(m_music.begin(), m_music.end(), pMusic);
    if (found == m_music.end())
        return 0;
    if (std::next(found) != m_music.end())
        std::iter_swap(found, std::next(found));
    ++m_dwMusicListRevision;
    return 1;
}

// Replaces this album's timing, colour and music settings with the source's, the music as copies
// of each source; no dirty flag is set here.
void CDVDAlbumImage::DuplicateTransProp(const CDVDAlbumImage& source)
{
    m_nOneDuration = source.m_nOneDuration;
    m_nTwoDuration = source.m_nTwoDuration;
    m_dwDurationType = source.m_dwDurationType;
    m_clrBackground = source.m_clrBackground;
    m_bAutoPanZoom = source.m_bAutoPanZoom;
    m_bMusicFadeInOut = source.m_bMusicFadeInOut;
    FreeMusic();
    for (const _AUDIO_SOURCE* pMusic : source.m_music)
        m_music.push_back(new _AUDIO_SOURCE(*pMusic));
}
