// Caption and subtitle macros: "$[x]" codes that stand for facts about the photo and its place in the
// slideshow. "$$[" writes a literal "$[".
#pragma once

#include <string>

class CDVDImage;
class CxImage;

class CTextMacro {
public:
    virtual ~CTextMacro() = default;

    void Put_pXImage(const CxImage* pImage) { m_pImage = pImage; }
    const CxImage* Get_pXImage() const { return m_pImage; }
    void Put_strFullPath(const std::string& strPath) { m_strFullPath = strPath; }
    const std::string& Get_strFullPath() const { return m_strFullPath; }
    // Also takes the photo's path as the full path (empty for null).
    void Put_pDVDImage(CDVDImage* pImage);
    CDVDImage* Get_pDVDImage() const { return m_pPhoto; }
    void Put_nSlideIndex(int nIndex) { m_nSlideIndex = nIndex; }
    int Get_nSlideIndex() const { return m_nSlideIndex; }
    void Put_nSlideCount(int nCount) { m_nSlideCount = nCount; }
    int Get_nSlideCount() const { return m_nSlideCount; }

    // The macro text of an identifier (0 to 8), empty for any other.
    static std::string GetMacroString(int nID);
    // The identifier of a macro text (exact, case counts), -1 for none.
    static int GetMacroIndex(const std::string& strMacro);

    // `strOutput` becomes `strInput` with its macros expanded. Always 1.
    int ConvertNormalOutput(const std::string& strInput, std::string& strOutput) const;
    // Appends the expansion of one whole macro text; nothing for an unknown one.
    void RunMacro(const std::string& strMacro, std::string& strOutput) const;

    std::string MacroConvert_F() const; // file name with extension
    std::string MacroConvert_f() const; // file name without extension
    std::string MacroConvert_e() const; // extension
    std::string MacroConvert_t() const; // date the photo was taken
    std::string MacroConvert_T() const; // today
    std::string MacroConvert_P() const; // number of slides
    std::string MacroConvert_p() const; // slide number from 1
    std::string MacroConvert_o() const; // name of the photo's folder
    std::string MacroConvert_D() const; // the full path

private:
    const CxImage* m_pImage = nullptr;
    std::string m_strFullPath;
    CDVDImage* m_pPhoto = nullptr;
    int m_nSlideIndex = 0;
    int m_nSlideCount = 0;
};
