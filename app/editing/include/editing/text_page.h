// The caption tab of the photo editor: the font record of the next caption and of the selected one
// (face, size, style, alignment, colours, shadow) and its text-effect style from the effect list. Every
// change goes at once to the canvas. The page also adds captions and caption macros, deletes the
// selected sprite and makes it album-wide.
#pragma once

#include "core/files.h"
#include "editing/photo_edit_page.h"
#include "korrin/image_text_font.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class CColorPickButton;
class CDoubleSpinButton;
class CFontComboBox;
class CPhotoEditCanvas;
class CTextEffectButton;
class CTextureListBox;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

class CPhotoEditOperTextPage : public CPhotoEditPage {
public:
    static constexpr int IDD = 300;
    // The caption macro menu's commands, 32823 "$[F]" to 32831 "$[D]".
    static constexpr int kFirstMacroCommand = 32823;

    // The record stays the dialog's; it starts with the default caption font.
    CPhotoEditOperTextPage(_DVDImageTextFont* pFont, QWidget* parent = nullptr,
                           const std::filesystem::path& programFolder = GetExeFilePath());
    ~CPhotoEditOperTextPage() override;
    void SetCanvas(CPhotoEditCanvas* pCanvas) { m_pCanvas = pCanvas; }
    // Reads the TextFont section and the effect list, shows the record and applies its style.
    void OnInitDialog();
    // The canvas or the dialog changed the record: the controls show it.
    void OnFontRecordChanged(const _DVDImageTextFont& font);
    // The controls go into the record, and the record to the canvas.
    void StoreControls();
    void LoadTextEffects();
    void ApplyTextEffect(int nIndex);
    int GetStyleCount() const { return int(m_effects.size()); }
    // "Add Selected to All" and "Delete Selected Object" follow the canvas' selection.
    void UpdateCommandButtons();

protected:
    bool event(QEvent* event) override;

private:
    void SelectFaceName(const std::string& strFace);
    // The chosen face; empty when none is chosen.
    std::string GetFaceName() const;
    void PostRecordToCanvas();
    void OnStyleClicked(bool bDoubleClick);
    void ShowMacroMenu();

    _DVDImageTextFont* m_pFont;
    CPhotoEditCanvas* m_pCanvas = nullptr;
    bool m_bInitialising = true;
    std::filesystem::path m_programFolder;
    std::string m_strTextureFolder;
    std::vector<std::unique_ptr<_TextEffect>> m_effects;
    CFontComboBox* m_pFaces;
    QLineEdit* m_pSize;
    CDoubleSpinButton* m_pSizeSpin;
    QLineEdit* m_pOffsetX;
    CDoubleSpinButton* m_pOffsetXSpin;
    QLineEdit* m_pOffsetY;
    CDoubleSpinButton* m_pOffsetYSpin;
    QCheckBox* m_pBold;
    QCheckBox* m_pItalic;
    QCheckBox* m_pUnderline;
    QRadioButton* m_pAlign[3];
    QCheckBox* m_pShadow;
    CColorPickButton* m_pColour;
    CColorPickButton* m_pShadowColour;
    CTextureListBox* m_pStyles;
    CTextEffectButton* m_pBrush;
    QPushButton* m_pAddToAll;
    QPushButton* m_pDelete;
    QPushButton* m_pMacros;
};
