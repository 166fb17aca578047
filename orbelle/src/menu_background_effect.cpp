/*
 * Plays an animated effect over a still menu picture. Init loads the picture into a top-down
 * buffer of 4 bytes per pixel, then reads the effect movie, its frame count and optional JPEG
 * thumbnail settings from the XML. For each frame, TakeRenderedFrame starts a renderer from the
 * installed factory if needed and feeds it the buffer. It then copies the rendered frame back into
 * a 24-bit bottom-up picture. The group-image background drives the same object through
 * SetFirstImageTo32BitsImage and AddFlashEffectToImage.
 */
#include "orbelle/menu_background.h"
#include "orbelle/dvd_menu.h"
#include "orbelle/menu_effect.h"

#include "menu_util.h"

#include "core/nocase.h"
#include "cximage/ximage.h"
#include "korrin/dvd_project.h"
#include "xml/xml_parse.h"

#include <cstring>
#include <filesystem>
#include <new>

namespace {

constexpr int kEffectFps = 25;
constexpr size_t kBufferBytes = size_t(CMenuBackground::kWidth) * CMenuBackground::kHeight * 4;

// The effect movie lies in "effect" beside the template root.
std::string EffectPath(const std::string& strRoot, const std::string& strName)
{
    // With no separator the movie is looked up under ./effect; otherwise the root's last component
    // is dropped, so root a/b/tpl gives a/b/effect/<name>.
    const size_t nCut = strRoot.find_last_of("/\\");
    const std::string strParent = nCut == std::string::npos ? std::string(".") : strRoot.substr(0, nCut);
    return strParent + "/effect/" + strName;
}

void FitToFrame(CxImage& image)
{
    if (image.GetWidth() != uint32_t(CMenuBackground::kWidth) ||
        image.GetHeight() != uint32_t(CMenuBackground::kHeight))
        image.Resample(CMenuBackground::kWidth, CMenuBackground::kHeight, CXIMAGE_RESAMPLE_NEAREST);
}

} // namespace

CMenuBackgroundWithEffect::CMenuBackgroundWithEffect(CDVDMenu* pMenu) : CMenuBackground(pMenu) {}
CMenuBackgroundWithEffect::~CMenuBackgroundWithEffect()
{
    StopFlashEffect();
}

int CMenuBackgroundWithEffect::Init()
{
    m_pPicture = LoadBackgroundPicture(m_strPath);

    try {
        // Every byte starts at 0xFF, and LoadBuffer copies only three bytes per pixel, so each
        // pixel's fourth byte stays 0xFF.
        m_buffer.assign(kBufferBytes, 0xFF);
    } catch (const std::bad_alloc&) {
        return 0;
    }
    if (m_pPicture->IsValid())
        LoadBuffer(*m_pPicture);
    if (!m_pXMLParse)
        return 1;
    CXMLParse& xml = *m_pXMLParse;
    std::string strFrames;
    // A zero return from the getter counts as found, and a negative count is clamped to 0.
    if (xml.GetElementText("//background/total_frame", strFrames) == 0)
        m_nTotalFrames = std::max(0, std::atoi(strFrames.c_str()));
    std::string strMovie;
    xml.GetElementText("//background/image_effect", strMovie);
    m_strEffectPath = EffectPath(m_strBasePath, strMovie);

    std::string strFormat;
    xml.GetElementAttribute("//background/image_effect", "format", strFormat);
    m_bJpegMode = EqualNoCase(strFormat, "jpg");
    if (m_bJpegMode) {
        const char* pszPath = "//background/image_effect/format_jpg";
        xml.GetElementAttribute(pszPath, "thumbnail_width", m_nJpegWidth);
        xml.GetElementAttribute(pszPath, "thumbnail_height", m_nJpegHeight);
        xml.GetElementAttribute(pszPath, "thumbnail_count", m_nJpegCount);
        std::string strFolder;
        if (xml.GetElementAttribute(pszPath, "thumbnail_folder", strFolder) == 0)
            m_strJpegFolder = strFolder;
        PrepareDataForEffectJPGFormat();
    }
    return 1;
}

void CMenuBackgroundWithEffect::PrepareDataForEffectJPGFormat()
{
    CDVDProject* pProject = m_pMenu ? m_pMenu->GetDVDProject() : nullptr;
    // Without a project or a temporary base path, no thumbnails are made and m_strPreparedFolder
    // keeps its previous value.
    if (!pProject || pProject->Get_strTempFilePathBase().empty())
        return;
    // The pictures go to "menu_effect/<folder>" of the project's temporary folder; the movie's own name
    // stands in for it there, as the project places them beside the file it is given.
    const std::string strBase = pProject->Get_strTempFilePathBase() + "/menu_effect";
    const std::string strReference = strBase + "/" + std::filesystem::path(m_strEffectPath).filename().string();
    m_strPreparedFolder = m_strJpegFolder.empty() ? strBase : strBase + "/" + m_strJpegFolder;
    pProject->CreateDVDMenuThumbnailFileForJPGFormatEffect(strReference.c_str(), m_strJpegFolder.c_str(), m_nJpegCount,
                                                           m_nJpegWidth, m_nJpegHeight, m_pImages, true);
}

bool CMenuBackgroundWithEffect::StartRenderer()
{
    // An active renderer is reused; an inactive one is initialised and started again. A null
    // factory result means no effect is rendered.
    if (m_pRenderer && m_pRenderer->IsActive())
        return true;
    if (!m_pRenderer)
        m_pRenderer = CreateMenuEffectRenderer();
    if (!m_pRenderer)
        return false;
    if (!m_pRenderer->Init(0, m_nTotalFrames, {0, 0, kWidth, kHeight}, m_strEffectPath, 32, kEffectFps))
        return false;
    m_pRenderer->SetPreparedFolder(m_strPreparedFolder);
    return m_pRenderer->StartEffect();
}

void CMenuBackgroundWithEffect::StopFlashEffect()
{
    if (m_pRenderer)
        m_pRenderer->StopEffect();
}

void CMenuBackgroundWithEffect::LoadBuffer(const CxImage& image)
{
    std::memset(m_buffer.data(), 0xFF, m_buffer.size());
    for (int y = 0; y < kHeight; ++y) {
        // Picture rows count from the bottom while the buffer is top-down, so buffer row y reads
        // picture row kHeight-1-y. The picture must be 24-bit at kWidth by kHeight, which
        // FitToFrame ensures for outside pictures.
        const uint8_t* src = image.GetBits(uint32_t(kHeight - 1 - y));
        uint8_t* dst = m_buffer.data() + size_t(y) * kWidth * 4;
        for (int x = 0; x < kWidth; ++x, src += 3, dst += 4)
            std::memcpy(dst, src, 3);
    }
}

void CMenuBackgroundWithEffect::TakeRenderedFrame(CxImage& image)
{
    // When the renderer cannot start or Init's allocation failed, the picture is left untouched.
    if (!StartRenderer() || m_buffer.size() != kBufferBytes)
        return;
    m_pRenderer->WriteImageData(m_buffer.data(), m_buffer.size());
    const uint8_t* pFrame = m_pRenderer->GetOneFrameBuffer();
    if (!pFrame)
        return;
    for (int y = 0; y < kHeight; ++y) {
        const uint8_t* src = pFrame + size_t(y) * kWidth * 4;
        uint8_t* dst = image.GetBits(uint32_t(kHeight - 1 - y));
        for (int x = 0; x < kWidth; ++x, src += 4, dst += 3)
            std::memcpy(dst, src, 3);
    }
}

CxImage* CMenuBackgroundWithEffect::GetFrame(int)
{
    if (!m_pPicture || !m_pPicture->IsValid())
        return nullptr;
    // The renderer is always fed from m_buffer, not from m_pPicture, so overwriting the picture
    // here does not feed back into the next frame. The frame number is ignored.
    TakeRenderedFrame(*m_pPicture);
    return m_pPicture.get();
}

int CMenuBackgroundWithEffect::SetFirstImageTo32BitsImage(CxImage* pImage)
{
    if (!pImage || !pImage->IsValid() || m_buffer.size() != kBufferBytes)
        return 0;
    FitToFrame(*pImage);
    LoadBuffer(*pImage);
    return 1;
}

int CMenuBackgroundWithEffect::AddFlashEffectToImage(CxImage* pImage, int, bool bNewBackground)
{
    // Only 24-bit pictures are accepted, because the row copies move three bytes per pixel.
    if (!pImage || !pImage->IsValid() || pImage->GetBpp() != 24)
        return 0;
    FitToFrame(*pImage);
    // With bNewBackground, the buffer is refilled from this picture first, so the effect plays
    // over the changing group picture; otherwise it plays over the buffer set earlier.
    if (bNewBackground && m_buffer.size() == kBufferBytes)
        LoadBuffer(*pImage);
    TakeRenderedFrame(*pImage);
    return 1;
}
