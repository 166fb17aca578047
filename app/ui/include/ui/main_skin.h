// The main window's skin: its seven tab bars, four step button bars, six window colours and the album
// buttons' height, read from the skin file
// "<program folder>/skins/<file>" whose "skin" element names the skin root below "skins".
//
// The program makes one CMainSkin after its QApplication (the tab bars are widgets) and keeps it for its
// whole run; while it exists, GetSkinColor reads its colours.
#pragma once

#include "ui/cool_button_bar.h"
#include "ui/skin_tool_bar.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

class CXMLParse;

class CMainSkin {
public:
    CMainSkin();
    ~CMainSkin();
    CMainSkin(const CMainSkin&) = delete;
    CMainSkin& operator=(const CMainSkin&) = delete;

    // Reads the skin file. A file that cannot be read leaves everything as it was and is logged; a missing
    // colour or height keeps its value, a missing number of a bar reads as 0. The bars change in place, so
    // their owners keep showing them, after a language change (bReload) as at the first load.
    void LoadSkin(const std::string& programFolder, const std::string& skinFile, bool bReload);
    void ReloadSkin(const std::string& programFolder, const std::string& skinFile)
    {
        LoadSkin(programFolder, skinFile, true);
    }

    CSkinToolBar* GetMainToolBar() const { return m_toolBars[0].get(); }
    CSkinToolBar* GetEditToolBar() const { return m_toolBars[1].get(); }
    CSkinToolBar* GetMenuToolBar() const { return m_toolBars[2].get(); }
    CSkinToolBar* GetBurnToolBar() const { return m_toolBars[3].get(); }
    CSkinToolBar* GetPhotoToolBar() const { return m_toolBars[4].get(); }
    CSkinToolBar* GetEncodeToolBar() const { return m_toolBars[5].get(); }
    CSkinToolBar* GetVideoEditToolBar() const { return m_toolBars[6].get(); }
    void SetMainToolBarNotify(HWND hWnd, UINT nMessage) { GetMainToolBar()->SetNotify(hWnd, nMessage); }

    CCoolButtonBar* GetAlbumButtonBar() { return &m_buttonBars[0]; }
    CCoolButtonBar* GetEditButtonBar() { return &m_buttonBars[1]; }
    CCoolButtonBar* GetTransitionButtonBar() { return &m_buttonBars[2]; }
    CCoolButtonBar* GetBurnButtonBar() { return &m_buttonBars[3]; }
    // These two bars show no tooltips.
    void SetAlbumButtonBarNotify(HWND hWnd, UINT nMessage) { SetQuietNotify(m_buttonBars[0], hWnd, nMessage); }
    void SetEditButtonBarNotify(HWND hWnd, UINT nMessage) { SetQuietNotify(m_buttonBars[1], hWnd, nMessage); }
    int GetAlbumButtonHeight() const { return m_nAlbumButtonHeight; }

    uint32_t GetMainDlgColor() const { return m_colors[0]; }
    uint32_t GetOrganizePageColor() const { return m_colors[1]; }
    uint32_t GetMenuPageColor() const { return m_colors[2]; }
    uint32_t GetBurnPageColor() const { return m_colors[3]; }
    uint32_t GetPhotoConfigureColor() const { return m_colors[4]; }
    uint32_t GetTabPageColor() const { return m_colors[5]; }

    const std::string& GetSkinFilePath() const { return m_skinFilePath; }
    const std::string& GetSkinRoot() const { return m_skinRoot; }

private:
    void LoadToolBar(CXMLParse& xml, const char* name, CSkinToolBar& bar) const;
    static void SetQuietNotify(CCoolButtonBar& bar, HWND hWnd, UINT nMessage);

    std::array<std::unique_ptr<CSkinToolBar>, 7> m_toolBars;
    std::array<uint32_t, 6> m_colors{};
    std::array<CCoolButtonBar, 4> m_buttonBars;
    std::string m_skinFilePath;
    std::string m_skinRoot;
    int m_nAlbumButtonHeight = 0;
};

// A colour of the program's main skin: kind 0 the main window, 1 and 2 the organize view, 3 the menu
// view, 4 the burn view, 5 the photo editor, 6 tab pages; 0xF3E3D6 for any other kind. Black for kinds
// 0 to 6 while there is no skin or its file gave no colours.
uint32_t GetSkinColor(int nKind);
// The program's main skin while one exists (the last one made); null otherwise.
CMainSkin* GetMainSkin();
