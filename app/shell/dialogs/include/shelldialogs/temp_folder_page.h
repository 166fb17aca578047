// "General" of the Options dialog: the temporary folder with its disk space, the DVD menu choices and
// the TV settings page. Its OK stores the General settings and copies them into the open project.
#pragma once

#include "shellcore/app_settings.h"

#include "korrin/dvd_project.h"

#include <QTimer>
#include <QWidget>

#include <functional>
#include <string>

class QCheckBox;
class QComboBox;
class QLineEdit;

// The TV settings page the General page embeds: the burn view's own kind of page, shown with a record
// of TV options and read back. The program registers how one is made; without one the page's place
// stays empty and OK keeps the stored TV values.
struct TVOptionsPage {
    QWidget* pWidget = nullptr; // a child of the parent it was made for
    std::function<void(const _TV_OPTIONS_DATA&)> fnSetTVOptions;
    std::function<_TV_OPTIONS_DATA()> fnGetTVOptions;
};
using TVOptionsPageFactory = std::function<TVOptionsPage(QWidget* pParent)>;
// An empty factory removes the registered one.
void RegisterTVOptionsPage(TVOptionsPageFactory factory);

// Opens a folder in the desktop's file manager; only an existing directory, as a file address. False
// (logged) otherwise.
bool OpenFolderInShell(const std::string& strFolder);

class CTempFolderPage : public QWidget {
public:
    static constexpr int IDD = 206;
    static constexpr int IDC_TV_PAGE = 157;
    static constexpr int IDC_FOLDER = 1246;
    static constexpr int IDC_CHOOSE = 1249;
    static constexpr int IDC_BROWSE = 1343;
    static constexpr int IDC_TOTAL_SPACE = 1271;
    static constexpr int IDC_FREE_SPACE = 1270;
    static constexpr int IDC_REMOVE_TEMP = 1268;
    static constexpr int IDC_USE_DVD_MENU = 1380;
    static constexpr int IDC_AFTER_PLAYBACK = 1243;
    static constexpr int IDC_SLIDESHOW_AFTER_MENU = 1381;

    explicit CTempFolderPage(QWidget* pParent = nullptr);

    // Stores the General settings and, when they change the open project's options, gives the project
    // the new ones and marks every album for encoding. True when the project changed.
    bool OnOK();
    // Whether the last OnOK changed the TV aspect correction.
    bool CorrectionChanged() const { return m_bCorrectionChanged; }

    void OnChooseFolder();
    void OnRemoveTempFolders();
    void ShowDiskSpace();

private:
    // The controls into the copy of the settings.
    void ReadControls();

    CGeneralSettings m_settings; // a copy, stored by OK
    bool m_bCorrectionChanged = false;
    TVOptionsPage m_tvPage;
    QTimer m_timer;
    QLineEdit* m_pFolder;
    QLineEdit* m_pTotal;
    QLineEdit* m_pFree;
    QCheckBox* m_pUseDVDMenu;
    QComboBox* m_pAfterPlayback;
    QCheckBox* m_pSlideshowAfterMenu;
};
