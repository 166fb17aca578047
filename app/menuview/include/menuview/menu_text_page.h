// The menu text tab of the choose-menu page: text, font, size, colour and shadow of the menu texts
// selected in the menu preview, written into the texts and the project's font records, and the five
// visibility options of the disc menu.
#pragma once

#include <QWidget>

#include <array>
#include <string>

class CColorPickButton;
class CDVDProject;
class CFontComboBox;
class CMenuPreviewStatic;
class CMenuText;
class QCheckBox;
class QLineEdit;
class QSpinBox;

class CMenuTextPage : public QWidget {
public:
    static constexpr int IDD = 5101;
    enum {
        IDC_TEXT = 1172,
        IDC_FONT = 1174,
        IDC_SIZE = 1176,
        IDC_SHADOW = 1179,
        IDC_SHADOW_SIZE = 1181,
        IDC_COLOR = 1184,
        IDC_SHADOW_COLOR = 1185,
        IDC_ALBUM_THUMBNAIL = 1290,
        IDC_PAGE_INDEX = 1291,
        IDC_MENU_TITLE = 1293,
        IDC_ALBUM_TITLE = 1294,
        IDC_ALBUM_INDEX = 1295,
    };

    CMenuTextPage(CDVDProject* pProject, QWidget* parent = nullptr);

    // Called by the preview static when it is linked; the selection is read from it.
    void SetPreview(CMenuPreviewStatic* pPreview) { m_pPreview = pPreview; }

    // Shows a text's look; without one the text controls are disabled.
    void ShowTextProperties(const CMenuText* pText, bool bSeveralSelected);
    // Shows the last selected text of the preview.
    void RefreshFromSelection();
    // Writes the controls into every selected text and its font record, then redraws the preview.
    void ApplyTextProperties();
    void StoreVisibility();
    void LoadVisibility();

protected:
    bool event(QEvent* event) override;

private:
    void BuildControls();
    // Every control that edits a text, enabled or not.
    void EnableTextControls(bool bEnable);
    std::array<int32_t*, 5> VisibilityOptions() const;

    CDVDProject* m_pProject;
    CMenuPreviewStatic* m_pPreview = nullptr;
    bool m_bInitialized = false;
    // The face applied to the selected texts: the shown text's own until the user picks one in the list,
    // so that a face the list lacks is kept, not replaced by the entry shown in its place.
    std::string m_strFace;

    QLineEdit* m_pText = nullptr;
    CFontComboBox* m_pFont = nullptr;
    QSpinBox* m_pSize = nullptr;
    CColorPickButton* m_pColor = nullptr;
    QCheckBox* m_pShadow = nullptr;
    QSpinBox* m_pShadowSize = nullptr;
    CColorPickButton* m_pShadowColor = nullptr;
    std::array<QCheckBox*, 5> m_visibility{}; // in the order of VisibilityOptions()
};
