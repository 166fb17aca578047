// The web album styles: the folders under "web_template" beside the program, each with its variants
// (the style sheets of its "styles" folder), the user's choice among them and where albums go.
//
// A flat index counts the styles in order, each taking as many indexes as it has variants, at least
// one.
#pragma once

#include "production/web_album_generator.h"

#include <string>
#include <vector>

class CWebAlbumStyleList {
public:
    virtual ~CWebAlbumStyleList() = default;

    // Rebuilds the list from the sub-folders of the template folder (hidden ones left out), in name
    // order; gives 1.
    int Load();
    int GetCount() const;
    // The style and variant of a flat index; 0 for -1 or an index beyond the list (style 0, variant
    // -1 then).
    int Select(int nIndex);
    int GetSelected() const;
    // The style's "preview-VARIANT.jpg", or "preview.jpg" for a style without variants; empty for an
    // invalid index.
    std::string GetPreviewPath(int nIndex) const;
    // "Style (variant)", or the style alone; empty for an invalid index.
    std::string GetDisplayName(int nIndex) const;
    // Defaults, then the selected style's folder, style sheet and "default.ini"; gives 1.
    int FillSettings(CWebAlbumGenerator& settings);
    // Where albums go; by default "WebSlideshow" in the temporary base folder.
    std::string GetOutputFolder();
    void SetOutputFolder(const std::string& strFolder) { m_strOutputFolder = strFolder; }
    // Runs a copy of the settings; 1 when its generation gives 0, else 0.
    int Generate(const CWebAlbumGenerator& settings);
    // The last generation's settings, with its error.
    const CWebAlbumGenerator& GetLastGeneration() const { return m_generator; }

    // Where the styles lie; empty: "web_template" in the program folder.
    void SetTemplateFolder(const std::string& strFolder) { m_strTemplateFolder = strFolder; }

private:
    struct Style {
        std::string strName;
        std::vector<std::string> variants; // file titles of styles/*.css
    };
    // The style and variant (-1 without variants) of a flat index; false when it is invalid.
    bool Locate(int nIndex, int& nStyle, int& nVariant) const;
    std::string StyleFolder(const Style& style) const;

    std::string m_strOutputFolder;
    int m_nStyle = 0;
    int m_nVariant = -1;
    CWebAlbumGenerator m_generator;
    std::string m_strTemplateFolder;
    std::vector<Style> m_styles;
};
