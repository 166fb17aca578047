// Texts of a menu page: the disc title, the page number, album names and index labels. The title and
// album texts write a changed text back into the project.
#pragma once

#include "orbelle/menu_object.h"

#include "cximage/dib.h"
#include "korrin/win_types.h"

#include <string>

class CDVDProject;
struct _OrbelleFont;

class CMenuText : public CMenuObject {
public:
    // Reads position, colour, face, size, text and shadow of the text element at the path; each missing
    // item keeps its current value. The text is visible afterwards.
    void Init(const std::string& strPath);

    void Draw(CDrawDC* pDC) override;
    virtual void SetText(const std::string& strText) { m_strText = strText; }
    const std::string& GetText() const { return m_strText; }

    void SetDVDProject(CDVDProject* pProject) { m_pProject = pProject; }
    void SetFont(const std::string& strFace, int nSize, COLORREF clrText);
    void SetFont(const std::string& strFace, COLORREF clrText, int nSize) { SetFont(strFace, nSize, clrText); }
    void SetShadow(bool bShadow) { m_bShadow = bShadow; }
    void SetShadowFont(COLORREF clrShadow, int nOffset);
    void SetTextPosition(int x, int y);

    CPoint GetTextPosition() const { return {m_x, m_y}; }
    const std::string& GetFontFaceName() const { return m_strFace; }
    int GetFontSize() const { return m_nSize; }
    COLORREF GetFontColor() const { return m_clrText; }
    bool HasShadow() const { return m_bShadow; }
    COLORREF GetShadowColor() const { return m_clrShadow; }
    int GetShadowSize() const { return m_nShadowOffset; }
    bool IsVisible() const { return m_bVisible; }

    // The widest the drawn text and its shadow may be; 0 for no limit.
    void SetMaxWidth(int nWidth) { m_nMaxWidth = nWidth; }
    int GetMaxWidth() const { return m_nMaxWidth; }
    // The text as drawn: the whole text when it fits the width, else as many of its first letters as
    // fit with an ellipsis ("\u2026") after them; nothing when not even the ellipsis fits.
    std::string GetShownText() const;
    // The shown text's rectangle measured without drawing, shadow left out.
    CxRect GetTextRect() const;
    // Copies the look into the record; its "initalized" flag, alignment and styles stay as they were.
    void GetMenuFont(_OrbelleFont& font) const;
    // Takes the look from a record the user or a template set ("initalized"); else writes this text's
    // look into it.
    void ApplyOrStoreFont(_OrbelleFont& font);

protected:
    std::string m_strText;
    CDVDProject* m_pProject = nullptr;

private:
    std::string m_strFace;
    int m_nSize = 0;
    COLORREF m_clrText = 0;
    bool m_bShadow = false;
    COLORREF m_clrShadow = 0;
    int m_nShadowOffset = 2;
    int m_x = -1;
    int m_y = -1;
    int m_nMaxWidth = 0;
    bool m_bVisible = false;
};

// The disc title: a new text becomes the project's title.
class CMenuTitleText : public CMenuText {
public:
    void SetText(const std::string& strText) override;
};

// An album's name: a new text renames the album at the album index.
class CMenuAlbumText : public CMenuText {
public:
    void SetText(const std::string& strText) override;
    void SetAlbumIndex(int nIndex) { m_nAlbumIndex = nIndex; }
    int GetAlbumIndex() const { return m_nAlbumIndex; }

private:
    int m_nAlbumIndex = 0;
};
