// The subtitle tab of the photo editor: the current photo's subtitle text with its macros, applied to
// or cleared from every photo of the album, and the album's subtitle font (TrueType file, character
// set, size), which also becomes the default of new albums.
#pragma once

#include "editing/photo_edit_page.h"

#include <string>
#include <vector>

class CDoubleSpinButton;
class CDVDAlbumImage;
class CDVDImage;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

class CPhotoEditOperSubtitlePage : public CPhotoEditPage {
public:
    static constexpr int IDD = 304;
    enum Command { ID_APPLY_TO_ALL = 32880, ID_CLEAR_ALL = 32881, ID_FIRST_MACRO = 32883 };
    static constexpr int kMinSize = 16;
    static constexpr int kMaxSize = 36;

    explicit CPhotoEditOperSubtitlePage(QWidget* parent = nullptr);
    void SetAlbum(CDVDAlbumImage* pAlbum) { m_pAlbum = pAlbum; }
    void OnInitDialog();
    // Stores the text into the old photo, then shows the new photo's.
    void SetCurrentImage(CDVDImage* pImage);
    // Apply to all, clear all, or a macro (32883 to 32891); false for another command.
    bool OnCommand(int nCommand);
    // The album's subtitle font and the SubtitleFont settings take the page's font.
    void SaveAlbumFont();
    QLineEdit* GetTextEdit() const { return m_pText; }
    QLineEdit* GetSizeEdit() const { return m_pSize; }

private:
    void ExchangePhoto(bool bStore);
    void EnableFontControls();
    void ShowOptionsMenu();

    CDVDImage* m_pImage = nullptr;
    CDVDAlbumImage* m_pAlbum = nullptr;
    QLineEdit* m_pText;
    QLineEdit* m_pSize;
    CDoubleSpinButton* m_pSizeSpin;
    QCheckBox* m_pModifyFont;
    QComboBox* m_pFontFiles;
    QComboBox* m_pCharsets;
    QPushButton* m_pMacros;
    std::vector<QWidget*> m_fontControls;
    bool m_bInitialising = true;
};
