// The "Text Brush" dialog: the fill of a caption effect's face, a solid colour, a linear gradient of
// two colours or a texture of the program's texture folder. OK copies the choice over the caller's
// style; Cancel leaves it.
#pragma once

#include "core/files.h"
#include "korrin/text_effect.h"

#include <QDialog>

#include <filesystem>
#include <functional>
#include <optional>

class CTextEffectButton;
class QComboBox;
class QRadioButton;

class CTextBrushDlg : public QDialog {
public:
    static constexpr int IDD = 368;
    // The system colour dialog on a colour; std::nullopt when cancelled. Tests give their own.
    using ColourChooser = std::function<std::optional<COLORREF>(QWidget* parent, COLORREF initial)>;

    CTextBrushDlg(_TextBrushStyle* pStyle, QWidget* parent = nullptr,
                  const std::filesystem::path& programFolder = GetExeFilePath());
    void SetColourChooser(ColourChooser chooser) { m_chooser = std::move(chooser); }
    void FillTextureList();
    void LoadStyle();
    // The working style follows the radio buttons and the texture box.
    void UpdateControls();
    void SelectKind(int nKind);
    void OnSolid();
    void OnColour1();
    void accept() override;

private:
    _TextBrushStyle* m_pCallerStyle;
    _TextBrushStyle m_style;
    std::string m_strTextureFolder;
    ColourChooser m_chooser;
    QRadioButton* m_pKinds[3];
    CTextEffectButton* m_pSolid;
    CTextEffectButton* m_pColour1;
    QComboBox* m_pTextures;
};
