// The previous-page and next-page buttons of a menu page: a picture with a colour left out.
#pragma once

#include "orbelle/menu_object.h"

#include "cximage/dib.h"

#include <memory>
#include <string>

class CxImage;

class CMenuButton : public CMenuObject {
public:
    CMenuButton();
    ~CMenuButton() override;

    // Reads the button named "previous" or "next" from the template and loads its picture.
    void Init(const std::string& strName, const std::string& strFolder);
    void Draw(CDrawDC* pDC) override;

    const CxRect& GetRect() const { return m_rect; }
    void SetButtonID(int nID) { m_nButtonID = nID; }
    int GetButtonID() const { return m_nButtonID; }
    bool IsVisible() const { return m_bVisible; }

private:
    bool m_bVisible = false;
    std::unique_ptr<CxImage> m_pImage;
    int m_x0 = 0;
    int m_y0 = 0;
    COLORREF m_clrTransparent = 0;
    CxRect m_rect;
    int m_nButtonID = 0;
};
