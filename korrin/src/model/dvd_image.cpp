/*
 * Holds one photo of an image album: path, rotation, durations, transition, sprites, frame and
 * optional pan-zoom, intensity and annotation records. Changing setters mark the owning album
 * dirty through ReportToAlbum; they compare first, so an equal value reports nothing. Transition
 * names are looked up in one process-wide state that the static setters fill, and new photos may
 * draw a random transition from it. A copy owns clones of the sprites, frame and records.
 */
#include "korrin/dvd_image.h"

#include "korrin/album_image.h"
#include "korrin/durations.h"
#include "text_util.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Transition state shared by every photo. The shell fills it at start-up; photos read it on the GUI
// thread.
struct TransitionState {
    CDVDImageMapTransIDManager manager;
    // Only names the manager knows are kept here, by SetTransitionSubset.
    std::vector<std::string> subset;
    std::string strNoTransitionName;
    // When set, an empty subset means no transition rather than a random pick from all of them.
    bool bEmptySubsetIsValid = false;
    bool bRandCreateTrans = true;
    // Id of the last pick drawn from a subset, or -1 before any, used to avoid repeats.
    int nLastRandomPick = -1;
    // Counter behind UpdateCookie; each call takes the next value.
    uint32_t dwGlobalCookie = 0;
};

TransitionState& Transitions()
{
    // A function-local static, created on first use.
    static TransitionState state;
    return state;
}

} // namespace

CDVDImage::CDVDImage(CDVDAlbumImage* pAlbum) : m_pAlbum(pAlbum)
{
    // New photos draw a transition only while random creation is on, which it is until
    // SetRandCreateTrans(false).
    if (Transitions().bRandCreateTrans)
        RandomizeTransEffectFromSubset();
}

CDVDImage::CDVDImage(const CDVDImage& source, CDVDAlbumImage* pAlbum) : m_pAlbum(pAlbum)
{
    // The copy belongs to the album given, not to the source's album.
    CopyFrom(source);
}

CDVDImage::~CDVDImage()
{
    FreeSprites();
}

void CDVDImage::FreeSprites()
{
    // The photo owns its sprites and deletes each one before emptying the list.
    for (CDVDImageSprite* pSprite : m_sprites)
        delete pSprite;
    m_sprites.RemoveAll();
}

void CDVDImage::CopySpritesFrom(const CDVDImage& source)
{
    FreeSprites();
    for (const CDVDImageSprite* pSprite : source.m_sprites)
        if (pSprite->IsKindOf(CDVDImageSprite::Text) || pSprite->IsKindOf(CDVDImageSprite::Props))
            m_sprites.Add(pSprite->Clone(this));
}

template <typename T>
static void CopyRecord(std::unique_ptr<T>& target, const std::unique_ptr<T>& source)
{
    // A null source clears the target, an existing target is assigned in place, and otherwise a
    // new copy is made.
    if (!source)
        target.reset();
    else if (target)
        *target = *source;
    else
        target = std::make_unique<T>(*source);
}

void CDVDImage::CopyFrom(const CDVDImage& source)
{
    m_nAutoAdjustLevel = source.m_nAutoAdjustLevel;
    m_nRotateAngle = source.m_nRotateAngle;
    m_nImageType = source.m_nImageType;
    m_clrBackground = source.m_clrBackground;
    m_dwCookie = source.m_dwCookie;
    m_strPathName = source.m_strPathName;
    m_strSubtitle = source.m_strSubtitle;
    m_nOneDuration = source.m_nOneDuration;
    m_nTwoDuration = source.m_nTwoDuration;
    m_strTransName = source.m_strTransName;
    m_nTransID = source.m_nTransID;
    m_nPanZoom = source.m_nPanZoom;
    CopySpritesFrom(source);
    // The frame is cloned with this photo as its owner.
    if (source.m_pFrame)
        m_pFrame.reset(static_cast<CDVDImageFrame*>(source.m_pFrame->Clone(this)));
    else
        m_pFrame.reset();
    CopyRecord(m_pIntensity, source.m_pIntensity);
    CopyRecord(m_pPanZoom, source.m_pPanZoom);
    CopyRecord(m_pAnnotation, source.m_pAnnotation);
}

int CDVDImage::Duplicate(const CDVDImage& source, bool bCopyAlbum)
{
    // Copying onto itself would free the sprites it reads from.
    if (&source == this)
        return 1;
    if (bCopyAlbum)
        m_pAlbum = source.m_pAlbum;
    CopyFrom(source);
    ReportToAlbum();
    return 1;
}

bool CDVDImage::operator==(const CDVDImage& other) const
{
    // Sprites are compared in order, so the same sprites in another order are unequal. Image type,
    // background, cookie, transition id, frame and pan-zoom record are not compared.
    if (m_strPathName != other.m_strPathName || m_nRotateAngle != other.m_nRotateAngle ||
        m_sprites.GetCount() != other.m_sprites.GetCount() || m_nAutoAdjustLevel != other.m_nAutoAdjustLevel)
        return false;
    for (int i = 0; i < m_sprites.GetCount(); ++i)
        if (*m_sprites[i] != *other.m_sprites[i])
            return false;
    const bool bIntensityEqual =
        (!m_pIntensity && !other.m_pIntensity) || (m_pIntensity && m_pIntensity->IsEqual(other.m_pIntensity.get()));
    const bool bAnnotationEqual =
        (!m_pAnnotation && !other.m_pAnnotation) ||
        (m_pAnnotation && other.m_pAnnotation && m_pAnnotation->IsEqual(*other.m_pAnnotation));
    return m_strSubtitle == other.m_strSubtitle && m_nOneDuration == other.m_nOneDuration &&
           m_nTwoDuration == other.m_nTwoDuration && EqualNoCase(m_strTransName, other.m_strTransName) &&
           m_nPanZoom == other.m_nPanZoom && bIntensityEqual && bAnnotationEqual;
}

void CDVDImage::ReportToAlbum()
{
    if (m_pAlbum)
        m_pAlbum->Put_bDirty(1);
}

void CDVDImage::Set_bDirty(int bDirty)
{
    // Can only raise the album's flag; passing 0 leaves whatever the album had.
    if (m_pAlbum)
        m_pAlbum->Put_bDirty((m_pAlbum->Get_bDirty() || bDirty) ? 1 : 0);
}

void CDVDImage::Put_pDVDAlbum(CDVDAlbumImage* pAlbum)
{
    // Both the old album and the new one are marked dirty.
    ReportToAlbum();
    m_pAlbum = pAlbum;
    ReportToAlbum();
}

void CDVDImage::Put_strPathName(const std::string& strPath)
{
    if (EqualNoCase(strPath, m_strPathName))
        return;
    m_strPathName = strPath;
    ReportToAlbum();
}

int CDVDImage::SetDataFromParam(const std::filesystem::directory_entry& entry, const std::string& /*strTypeName*/)
{
    Put_strPathName(entry.path().string());
    std::error_code ec;
    const uintmax_t nSize = entry.file_size(ec);
    const std::lock_guard lock(m_factsLock);
    // A failed size read gives 0, and sizes above UINT32_MAX are clamped to it; m_factsLock guards
    // the value.
    m_dwFileSize = ec ? 0 : static_cast<uint32_t>(std::min<uintmax_t>(nSize, UINT32_MAX));
    return 1;
}

std::string CDVDImage::Get_strLabel() const
{
    // Example: "/a/b/photo.jpg" gives "photo". "/a.b/photo" also gives "photo", because a dot
    // before the slash is ignored. A path with no slash gives an empty label.
    const size_t slash = m_strPathName.find_last_of("/\\");
    if (slash == std::string::npos)
        return {};
    const size_t dot = m_strPathName.rfind('.');
    const size_t end = (dot == std::string::npos || dot < slash) ? m_strPathName.size() : dot;
    return m_strPathName.substr(slash + 1, end - slash - 1);
}

void CDVDImage::Set_nAutoAdjustLevel(int nLevel)
{
    if (nLevel == m_nAutoAdjustLevel)
        return;
    m_nAutoAdjustLevel = nLevel;
    ReportToAlbum();
}

void CDVDImage::Put_nRotateAngle(int nAngle)
{
    // The remainder keeps its sign: 450 becomes 90, and -90 stays -90.
    nAngle %= 360;
    if (nAngle == m_nRotateAngle)
        return;
    m_nRotateAngle = nAngle;
    ReportToAlbum();
}

void CDVDImage::Set_nImageType(int nType)
{
    // Example: 4 becomes 1. Any type other than Photo gets a fresh cookie.
    m_nImageType = nType % 3;
    if (m_nImageType != Photo)
        UpdateCookie();
}

COLORREF CDVDImage::Get_clrBackground() const
{
    // Only a blank photo, or one with no album, uses its own color; others show the album's color.
    if (m_nImageType == Blank || !m_pAlbum)
        return m_clrBackground;
    return m_pAlbum->Get_clrBackground();
}

COLORREF CDVDImage::Get_clrAlbumBG() const
{
    return m_pAlbum ? m_pAlbum->Get_clrBackground() : m_clrBackground;
}

void CDVDImage::Set_clrBackground(COLORREF clr)
{
    if (clr == m_clrBackground)
        return;
    m_clrBackground = clr;
    // Only a blank photo shows its own color, so only then is the album marked dirty.
    if (m_nImageType == Blank)
        ReportToAlbum();
}

void CDVDImage::UpdateCookie()
{
    m_dwCookie = ++Transitions().dwGlobalCookie;
}

void CDVDImage::Set_strSubtitle(const std::string& strText)
{
    if (EqualNoCase(strText, m_strSubtitle))
        return;
    m_strSubtitle = strText;
    ReportToAlbum();
}

int CDVDImage::Get_nOneDuration() const
{
    // -1 means the value is taken from the album; with no album it is 0.
    if (m_nOneDuration != -1)
        return m_nOneDuration;
    return m_pAlbum ? m_pAlbum->Get_nOneDuration(-1) : 0;
}

int CDVDImage::Get_nTwoDuration() const
{
    if (m_nTwoDuration != -1)
        return m_nTwoDuration;
    return m_pAlbum ? m_pAlbum->Get_nTwoDuration(-1) : 0;
}

void CDVDImage::Put_nOneDuration(int nSeconds)
{
    // Bounded before the comparison, so a value that bounds to the current one reports nothing.
    nSeconds = BoundStoredDuration(nSeconds);
    if (nSeconds == m_nOneDuration)
        return;
    m_nOneDuration = nSeconds;
    ReportToAlbum();
}

void CDVDImage::Put_nTwoDuration(int nSeconds)
{
    nSeconds = BoundStoredDuration(nSeconds);
    if (nSeconds == m_nTwoDuration)
        return;
    m_nTwoDuration = nSeconds;
    ReportToAlbum();
}

void CDVDImage::Set_strTransName(const std::string& strName)
{
    if (EqualNoCase(strName, m_strTransName))
        return;
    m_strTransName = strName;
    // The cached id follows the new name.
    m_nTransID = GetTransID(strName, false);
    ReportToAlbum();
}

void CDVDImage::Set_nPanZoom(int nValue, const _tagPhotoPanZoomSaveParam* pParam)
{
    // With -2 and a parameter, a preset index replaces -2; otherwise the custom record is created
    // or updated. It reports when the value or the record changed.
    const bool bChanged = nValue != m_nPanZoom;
    m_nPanZoom = nValue;
    if (m_nPanZoom == -2 && pParam) {
        const int nPreset = pParam->GetPanZoomPresetIndex();
        if (nPreset != -2) {
            m_nPanZoom = nPreset;
        } else if (!m_pPanZoom) {
            m_pPanZoom = std::make_unique<_tagPhotoPanZoomSaveParam>(*pParam);
        } else if (!m_pPanZoom->IsEqual(pParam)) {
            *m_pPanZoom = *pParam;
        } else if (!bChanged) {
            return;
        }
    } else if (!bChanged) {
        return;
    }
    ReportToAlbum();
}

void CDVDImage::Set_pPhotoIntensityParam(const _tagPhotoIntensityParam* pParam)
{
    if (m_pIntensity) {
        // Equality is taken before overwriting, so an equal parameter is stored but reports
        // nothing.
        const bool bEqual = m_pIntensity->IsEqual(pParam);
        if (pParam)
            *m_pIntensity = *pParam;
        else
            m_pIntensity.reset();
        if (bEqual)
            return;
    } else {
        // With no record held, a null or default parameter changes nothing.
        if (!pParam || pParam->IsDefaultValue())
            return;
        m_pIntensity = std::make_unique<_tagPhotoIntensityParam>(*pParam);
    }
    // A record at default values is dropped, so having no record means the defaults.
    if (m_pIntensity && m_pIntensity->IsDefaultValue())
        m_pIntensity.reset();
    ReportToAlbum();
}

void CDVDImage::SetAnnotation(const std::string& strPath, uint32_t dwDuration)
{
    const _AUDIO_SOURCE clip(strPath, dwDuration);
    SetAnnotation(&clip);
}

void CDVDImage::SetAnnotation(const _AUDIO_SOURCE* pAnnotation)
{
    if (!pAnnotation) {
        ClearAnnotation();
        return;
    }
    // An equal annotation changes nothing and reports nothing.
    if (m_pAnnotation && m_pAnnotation->IsEqual(*pAnnotation))
        return;
    if (m_pAnnotation)
        *m_pAnnotation = *pAnnotation;
    else
        m_pAnnotation = std::make_unique<_AUDIO_SOURCE>(*pAnnotation);
    ReportToAlbum();
}

void CDVDImage::ClearAnnotation()
{
    if (!m_pAnnotation)
        return;
    m_pAnnotation.reset();
    ReportToAlbum();
}

int CDVDImage::AddImageSprite(CDVDImageSprite* pSprite, bool bCopy)
{
    if (!pSprite)
        return 0;
    // With bCopy only text and props sprites can be added, and only as clones; without it the
    // pointer given is added as it is.
    if (bCopy) {
        if (!pSprite->IsKindOf(CDVDImageSprite::Text) && !pSprite->IsKindOf(CDVDImageSprite::Props))
            return 0;
        pSprite = pSprite->Clone(this);
    }
    m_sprites.Add(pSprite);
    ReportToAlbum();
    return 1;
}

int CDVDImage::RemoveImageSprite(CDVDImageSprite* pSprite, bool bDelete)
{
    // When RemoveAt reports failure nothing is reported or deleted.
    if (!m_sprites.RemoveAt(pSprite))
        return 0;
    ReportToAlbum();
    if (bDelete)
        delete pSprite;
    return 1;
}

int CDVDImage::RemoveAllImageSprite(bool bDelete)
{
    // Without bDelete the sprites are only taken off the list.
    if (bDelete)
        FreeSprites();
    m_sprites.RemoveAll();
    ReportToAlbum();
    return 1;
}

void CDVDImage::Set_pDVDImageFrame(const CDVDImageFrame* pFrame)
{
    if (!pFrame) {
        if (!m_pFrame)
            return;
        m_pFrame.reset();
    } else {
        // An equal frame is not cloned again.
        if (m_pFrame && *m_pFrame == *pFrame)
            return;
        m_pFrame.reset(static_cast<CDVDImageFrame*>(pFrame->Clone(this)));
    }
    ReportToAlbum();
}

CDVDImageMapTransIDManager& CDVDImage::GetTransIDManager()
{
    return Transitions().manager;
}

int CDVDImage::AddTransID2Cache(const std::string& strName, int nID)
{
    return Transitions().manager.SetTransID(nID, strName);
}

int CDVDImage::GetTransID(const std::string& strName, bool bFlag)
{
    return Transitions().manager.LookupTransID(strName, bFlag);
}

void CDVDImage::SetTransitionSubset(const std::vector<std::string>& names)
{
    std::vector<std::string>& subset = Transitions().subset;
    subset.clear();
    // Names the manager does not know (lookup gives -1) are dropped.
    for (const std::string& strName : names)
        if (GetTransID(strName, true) != -1)
            subset.push_back(strName);
}

void CDVDImage::SetEmptyTransitionSubsetIsValid(bool bValid)
{
    Transitions().bEmptySubsetIsValid = bValid;
}

void CDVDImage::SetNoTransitionName(const std::string& strName)
{
    Transitions().strNoTransitionName = strName;
}

void CDVDImage::SetRandCreateTrans(bool bRandom)
{
    Transitions().bRandCreateTrans = bRandom;
}

void CDVDImage::NoTransEffect()
{
    const std::string& strNone = Transitions().strNoTransitionName;
    // Already having no transition reports nothing.
    if (EqualNoCase(m_strTransName, strNone))
        return;
    m_strTransName = strNone;
    m_nTransID = GetTransID(strNone, false);
    ReportToAlbum();
}

void CDVDImage::RandomizeTransEffect()
{
    Transitions().manager.PickRandom(m_strTransName, m_nTransID);
    ReportToAlbum();
}

void CDVDImage::RandomizeTransEffectFromSubset()
{
    RandomizeTransEffectFromSubset(Transitions().subset);
}

void CDVDImage::RandomizeTransEffectFromSubset(const std::vector<std::string>& subset)
{
    TransitionState& state = Transitions();
    if (!subset.empty()) {
        // Two photos in a row get different transitions where the subset allows it; a subset whose
        // names all share one identifier is drawn from as it is.
        std::vector<size_t> candidates;
        // A one-name subset is always a candidate. Example: with {A, B} and A's id picked last,
        // only B remains.
        for (size_t i = 0; i < subset.size(); ++i)
            if (subset.size() == 1 || GetTransID(subset[i], false) != state.nLastRandomPick)
                candidates.push_back(i);
        // When every name shares the last id, all of them become candidates again.
        if (candidates.empty())
            for (size_t i = 0; i < subset.size(); ++i)
                candidates.push_back(i);
        m_strTransName = subset[candidates[static_cast<size_t>(std::rand()) % candidates.size()]];
        m_nTransID = GetTransID(m_strTransName, false);
        state.nLastRandomPick = m_nTransID;
    } else if (state.bEmptySubsetIsValid) {
        m_strTransName = state.strNoTransitionName;
        m_nTransID = GetTransID(m_strTransName, false);
    } else {
        state.manager.PickRandom(m_strTransName, m_nTransID);
    }
    ReportToAlbum();
}
