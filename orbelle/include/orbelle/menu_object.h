// The objects a disc-menu page is drawn from. Each is built from the menu template for one page, owned
// by the page's object list and drawn on any device context: the menu view's preview, the preview
// player and the frame feeders of menu encoding. Callers tell the kinds apart with dynamic_cast.
#pragma once

#include <string>

class CDrawDC;
class CXMLParse;

class CMenuObject {
public:
    virtual ~CMenuObject() = default;

    // The template reader is borrowed.
    void SetXMLParse(CXMLParse* pParse) { m_pXMLParse = pParse; }
    // The template root; a trailing separator is dropped.
    void SetBasePath(const std::string& strPath);
    const std::string& GetBasePath() const { return m_strBasePath; }

    virtual void Draw(CDrawDC* pDC);

protected:
    CXMLParse* m_pXMLParse = nullptr;
    std::string m_strBasePath;
};
