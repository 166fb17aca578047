/*
 * Draws a menu button picture. Init finds the button's data element by name in the XML, reads its
 * source file, position and transparent colour, then loads the picture and sets its bounding
 * rectangle. Draw paints the picture keyed on the transparent colour while the button is visible.
 */
#include "orbelle/menu_button.h"

#include "menu_util.h"

#include "cximage/ximage.h"
#include "draw/dc.h"
#include "xml/xml_parse.h"

CMenuButton::CMenuButton() = default;
CMenuButton::~CMenuButton() = default;

void CMenuButton::Init(const std::string& strName, const std::string& strFolder)
{
    const std::string strPath = "//button/data[@name=\"" + strName + "\"]";
    std::string strSource;
    if (m_pXMLParse) {
        m_pXMLParse->GetElementAttribute(strPath, "src", strSource);
        m_pXMLParse->GetElementAttribute(strPath, "x0", m_x0);
        m_pXMLParse->GetElementAttribute(strPath, "y0", m_y0);
        m_pXMLParse->GetElementAttributeColor(strPath, "transparent", m_clrTransparent);
    }
    m_pImage =
        orbelle::LoadPicture(strSource.empty() ? "" : orbelle::TemplateFile(m_strBasePath, strFolder, strSource));
    // The rectangle spans the loaded picture's own size, starting at x0,y0.
    m_rect = {m_x0, m_y0, m_x0 + int(m_pImage->GetWidth()), m_y0 + int(m_pImage->GetHeight())};
    m_bVisible = true;
}

void CMenuButton::Draw(CDrawDC* pDC)
{
    if (m_bVisible && pDC && m_pImage)
        orbelle::DrawKeyed(*pDC, *m_pImage, m_x0, m_y0, m_clrTransparent);
}
