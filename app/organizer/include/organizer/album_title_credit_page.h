// One of the two text sequences of a photo album's theme: the titles before the slides or the credits
// after them. Changes go into the album's record at once; Preview asks the theme page to play the
// chosen effect with them.
#pragma once

#include "korrin/album_theme.h"

#include <QWidget>

#include <string>

class CColorPickButton;
class QCheckBox;
class QComboBox;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;

// One entry of an effect list file: its name, movie and default length in seconds.
struct TitleEffectEntry {
    std::string strName;
    std::string strFile;
    int nDuration = 0;
};

// Empties the program's list of effect entries, which every page's combo refers to. 1.
int FreeEffectList();

class CAlbumTitleCreditPage : public QWidget {
public:
    static constexpr int kDefaultDuration = 10;
    static constexpr int kDefaultFontSize = 48;
    static constexpr COLORREF kDefaultFontColour = 0x0050B0;

    explicit CAlbumTitleCreditPage(QWidget* parent = nullptr);

    // The effect list file and the mode (1 titles, 0 credits); before OnInitDialog.
    void SetSource(const std::string& strFile, int nMode);
    void SetPreviewMessage(unsigned nMessage) { m_nPreviewMessage = nMessage; }
    void SetUseLabel(unsigned nStringId);
    void ShowUsingTitlesLabel(bool bShow);
    void OnInitDialog();

    void ShowTextRecord(_ALBUM_THEME_TEXT* pRecord);
    // 1 when the album's record changed, 0 when nothing changed or there is no album's record, -1
    // without a chosen effect (and 0 before initialisation).
    int StoreTextRecord();
    std::string GetSelectedEffectPath() const;
    int GetSelectedEffectDuration() const;
    int GetDuration() const;
    void EnableTextControls(bool bEnable);
    const _ALBUM_THEME_TEXT& GetWorkingRecord() const { return m_working; }

    QCheckBox* m_pUse;
    QPlainTextEdit* m_pText;
    QComboBox* m_pEffects;
    QSpinBox* m_pFontSize;
    QSpinBox* m_pDuration;
    CColorPickButton* m_pFontColour;
    CColorPickButton* m_pBackColour;
    QPushButton* m_pPreview;

protected:
    bool event(QEvent* event) override;

private:
    void LoadEffectList();
    void OnEffectSelected();
    const TitleEffectEntry* SelectedEntry() const;

    unsigned m_nPreviewMessage = 0;
    _ALBUM_THEME_TEXT m_working;
    _ALBUM_THEME_TEXT* m_pRecord = nullptr;
    std::string m_strEffectList;
    int m_nMode = 1;
    bool m_bInitialised = false;
};
