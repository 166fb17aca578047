// The output parameters page of the video-file and Blu-ray outputs: the output folder, the profile of
// the active profile group (or the built-in Blu-ray profile), the profile's video and audio parameters,
// and the anti-flicker filter.
#pragma once

#include "burnview/option_page.h"

#include <string>

class CAVOutputProfile;
class CParameterGrid;
class IViewShell;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QTreeWidgetItem;

// The grid's two groups, "Video Options" and "Audio Options", with the profile's shown parameters; each
// parameter remembers its row.
void FillParameterGrid(CAVOutputProfile& profile, CParameterGrid& grid);
// Copies the row's value into the parameter that owns it, when it differs from the parameter's value
// other than in letter case; bChanged tells whether it did.
void ApplyParameterChange(CAVOutputProfile& profile, const CParameterGrid& grid, QTreeWidgetItem* pRow, bool& bChanged);

class CEncodeOptParametersPage : public COptionPage {
public:
    static constexpr int IDD = 370;

    CEncodeOptParametersPage(IViewShell& shell, QWidget* pParent = nullptr);

    // The typed folder (blanks trimmed; empty: the profile manager's), made valid, becomes the output
    // folder and the stored setting when it changed; it is created. Returns 1.
    int StoreOutputFolder();
    void RefreshGrid();
    CAVOutputProfile* GetShownProfile() const { return m_pProfile; }
    CParameterGrid* GetGrid() const { return m_pGrid; }

protected:
    LRESULT OnMessage(CMessage& message) override;
    void OnLanguageChanged() override { RefreshGrid(); }

private:
    void ReloadProfileList();
    void OnProfileChosen();
    void OnParameterChanged(QTreeWidgetItem* pRow);
    void OnAntiFlickerClicked();
    void OnBrowse();
    void OnOpen();

    IViewShell& m_shell;
    QLineEdit* m_pFolder;
    QComboBox* m_pProfiles;
    CParameterGrid* m_pGrid;
    QCheckBox* m_pAntiFlicker;
    std::string m_strStoredFolder;
    CAVOutputProfile* m_pProfile = nullptr;
};
