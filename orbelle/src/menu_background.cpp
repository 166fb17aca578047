/*
 * Builds the base menu background and its static-picture kind. The picture named by the menu XML's
 * background image_src is resolved against the base path and the menu folder, loaded, and
 * resampled to kWidth by kHeight. GetFrame then returns that one picture for every frame number.
 * The base Draw paints GetKeyFrame's picture at the origin, and the numbered Draw stretches
 * GetFrame's result over kWidth by kHeight.
 */
#include "orbelle/menu_background.h"

#include "menu_util.h"

#include "cximage/ximage.h"
#include "draw/dc.h"
#include "xml/xml_parse.h"

CMenuBackground::CMenuBackground(CDVDMenu* pMenu) : m_pMenu(pMenu) {}
CMenuBackground::~CMenuBackground() = default;

void CMenuBackground::Draw(CDrawDC* pDC)
{
    if (CxImage* pKey = GetKeyFrame(); pKey && pDC)
        pKey->Draw(*pDC, 0, 0);
}

void CMenuBackground::Draw(CDrawDC* pDC, int nFrame)
{
    if (CxImage* pFrame = GetFrame(nFrame); pFrame && pDC)
        pFrame->Draw(*pDC, 0, 0, kWidth, kHeight);
}

std::unique_ptr<CxImage> CMenuBackground::LoadBackgroundPicture(std::string& strPath) const
{
    std::string strName;
    if (m_pXMLParse)
        m_pXMLParse->GetElementText("//background/image_src", strName);
    // An empty image_src gives an empty path, and LoadPicture's result is judged by IsValid below,
    // so an unloadable picture is kept but never resampled.
    strPath = strName.empty() ? "" : orbelle::TemplateFile(m_strBasePath, ReadFolder(), strName);
    auto pPicture = orbelle::LoadPicture(strPath);
    if (pPicture->IsValid())
        pPicture->Resample(kWidth, kHeight, CXIMAGE_RESAMPLE_NEAREST);
    return pPicture;
}

std::string CMenuBackground::ReadFolder() const
{
    std::string strFolder;
    if (m_pXMLParse)
        m_pXMLParse->GetElementAttribute("//menu", "folder", strFolder);
    return strFolder;
}

CMenuBackgroundStaticImage::CMenuBackgroundStaticImage(CDVDMenu* pMenu) : CMenuBackground(pMenu) {}
CMenuBackgroundStaticImage::~CMenuBackgroundStaticImage() = default;

int CMenuBackgroundStaticImage::Init()
{
    m_pPicture = LoadBackgroundPicture(m_strPath);
    return 1;
}

CxImage* CMenuBackgroundStaticImage::GetFrame(int)
{
    // The frame number is ignored, and an invalid picture yields null, which makes both Draw
    // methods paint nothing.
    return m_pPicture && m_pPicture->IsValid() ? m_pPicture.get() : nullptr;
}
