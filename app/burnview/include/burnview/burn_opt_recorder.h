// The recorder options page: write speed, copies, simulation, burn-proof, shut-down and the engine
// choices. Speeds, copies and the modes are the project's; the engine choices are the Recorder
// settings, and a change to them asks the burn view (5032) to choose its engine again.
#pragma once

#include "burnview/option_page.h"

#include "korrin/output_codes.h"

#include <QPointer>

#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QRadioButton;
class QSpinBox;

class CBurnOptRecorder : public COptionPage {
public:
    static constexpr int IDD = 158;

    explicit CBurnOptRecorder(QWidget* pParent = nullptr);

    // The window told of engine changes.
    void SetNotifyWindow(QWidget* pView) { m_pView = pView; }

    void LoadFromProject();
    void StoreToProject();
    // The speeds of the project's disc format; the default one is selected and stored.
    void RefillSpeedList();
    void UpdateEngineControls();
    void ForceInternalEngine();
    void ReloadEngineSettings();

    // The speed texts of a disc format (0 DVD, 1 VCD, 2 SVCD) and the index selected by default.
    static const std::vector<std::string>& SpeedItems(EDiscFormat format);
    static int DefaultSpeed(EDiscFormat format);

protected:
    void LoadValues() override { LoadFromProject(); }
    void StoreValues() override { StoreToProject(); }

private:
    // Fills the speed list for the project's disc format and selects its default; the index.
    int FillSpeedList();
    void SaveRecorderSettings();
    void EnableEngineControls(bool bInternal);
    void NotifyEngineChange();
    void OnSpeedChanged(int nIndex);
    void OnDriverModeChanged();
    void OnWritingModeChanged();
    void OnInternalEngineClicked();
    void OnEngineChanged(int nIndex);

    QPointer<QWidget> m_pView;
    QComboBox* m_pSpeed;
    QSpinBox* m_pCopies;
    QRadioButton* m_pSimulate;
    QRadioButton* m_pWrite;
    QCheckBox* m_pBurnProof;
    QLabel* m_pDriverModeLabel;
    QComboBox* m_pDriverMode;
    QCheckBox* m_pShutdown;
    QComboBox* m_pWritingMode;
    QCheckBox* m_pInternalEngine;
    QComboBox* m_pEngine;
};
