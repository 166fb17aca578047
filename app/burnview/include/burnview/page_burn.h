// The burn step's view: what to make (DVD, VCD 2.0, SVCD, Blu-ray, web album or a video file of an
// output-profile group), where it goes (a disc, an image file, or both), which recorder burns it, the
// option pages of the output, and the Start button. It owns the burning engine in use.
#pragma once

#include "core/event.h"
#include "core/messages.h"
#include "korrin/output_codes.h"
#include "korrin/single_flag.h"
#include "ui/cool_button_bar.h"
#include "ui/page_container.h"
#include "ui/skin_tool_bar.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CAVOutputProfileGroup;
class CBurnEngine;
class CBurnerDeviceList;
class CBurnOptionTV;
class CBurnOptRecorder;
class CBurnOptUDF;
class CBurnOptWebAlbumPage;
class CDVDProject;
class CEncodeOptParametersPage;
class CFlatComboBox;
class CMainSkin;
class CMinorSkin;
class CWebAlbumStyleList;
class IBurningEngines;
class IJobStartHost;
struct DVDJobSettings;
struct JobRunView;
struct _RECORDER_OPTIONS_DATA;
enum class EDvdWriter;
class IViewShell;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// What the view works with; every reference must outlive it.
struct BurnViewServices {
    IViewShell& shell;
    IBurningEngines& engines;
    CMainSkin& mainSkin;
    CMinorSkin& minorSkin;
    CWebAlbumStyleList& webAlbumStyles;
    // What the start of a job asks of the program.
    IJobStartHost& jobHost;
};

class CPageBurn : public QWidget {
public:
    static constexpr int IDD = 149;
    // The setting ("General" section) of the address the question about a missing DVD writer offers; with
    // none set, answering Yes opens nothing.
    static constexpr char kSupportAddressSetting[] = "SupportAddress";
    enum Page { kPageUDF, kPageTV, kPageRecorder, kPageParameters, kPageWebAlbum };

    CPageBurn(const BurnViewServices& services, QWidget* pParent = nullptr);
    ~CPageBurn() override;

    // The output-format list filled again for the language, the project's type selected.
    void FillOutputFormatCombo();
    // Selects the item of the project's output type and shows its controls.
    void UpdateOutputFormatCombo();
    void UpdateTargetControls();
    void EnableOutputControls(bool bOn);
    void SelectBurningEngine();
    void ReleaseBurningEngines();
    void BuildBurnerList(int nDriverMode, int nCDWritingMode);
    void BuildStarBurnDeviceList(int nDriverMode, int nCDWritingMode);
    void BuildNeroDriveList();
    void SelectStarBurnDevice();
    void ChooseImageFile();
    void LoadTray();
    void EjectTray();

    // Start button 0: checks the project, the temporary drive's space, the targets and the disc, and runs
    // the job of the output type in its dialog.
    void OnButtonBurnWrite();
    // Marks for encoding every photo album with a photo changed since its cached copy was made.
    void MarkChangedPhotoAlbums();
    void StartVcdJob();
    void StartNeroVcdJob();
    void StartVideoJob(bool bBluray); // the Blu-ray folder, or else the video files
    void StartWebAlbumJob();
    // Shows an option page and selects its tab: the disc tabs for the disc pages, the encode tab else.
    void ShowOptionPage(int nPage);
    // Where the disc image goes.
    std::string GetImagePath() const;
    // The selected recorder of the recorder engine; -1 when it found none.
    int GetSelectedBurner() const { return m_nSelectedBurner; }
    CEvent& GetJobAbortEvent() { return m_jobAbort; }
    CPageContainer& GetPageContainer() { return m_container; }
    CBurnOptUDF* GetUDFPage() const { return m_pUDF; }
    CBurnOptionTV* GetTVPage() const { return m_pTV; }
    CBurnOptRecorder* GetRecorderPage() const { return m_pRecorder; }
    CEncodeOptParametersPage* GetParametersPage() const { return m_pParameters; }
    CBurnOptWebAlbumPage* GetWebAlbumPage() const { return m_pWebAlbum; }
    CSkinToolBar* GetBurnToolBar() const { return m_pBurnToolBar; }
    CSkinToolBar* GetEncodeToolBar() const { return m_pEncodeToolBar; }
    CCoolButtonBar* GetDiscStartBar() const { return m_pDiscStartBar; }
    CCoolButtonBar* GetFileStartBar() const { return m_pFileStartBar; }
    CCoolButtonBar* GetLoadEjectBar() const { return m_pLoadEjectBar; }
    QSize sizeHint() const override { return {760, 540}; }

protected:
    bool event(QEvent* pEvent) override;
    void paintEvent(QPaintEvent* pEvent) override;
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

private:
    struct OutputItem {
        _EmOutputType type;
        int nGroupId; // the profile group's identifier for a video file; -1 otherwise
    };
    void CreateControls();
    // The project for a VCD start, its output options stored; null, the user told, when it has no album.
    CDVDProject* ProjectWithAlbums();
    void BindBars();
    void InitValues();
    LRESULT OnMessage(CMessage& message);
    std::optional<OutputItem> ItemAt(int nIndex) const;
    std::optional<int> FindOutputItem() const;
    void OnOutputFormatChosen(int nIndex);
    // Shows the controls, bars and page of an output type; bChosen for the user's choice, which also
    // stores the type (and the disc format).
    void ShowOutputType(const OutputItem& item, bool bChosen);
    void OnEngineSettingsChanged();
    // The question that no recorder was found, posted to the view: asked once however often it is
    // posted before it shows, and not at all when a start took it back.
    void PostNoRecorderQuestion();
    void OnNoRecorderFound();
    // Whether the built-in engine in use found no recorder to burn with (its recorder list is empty).
    bool HasNoRecorder() const;
    // Without a recorder only an image can be made: the project's targets say so, and eject is disabled.
    void ChooseImageWithoutRecorder();
    // The targets and the image path of the project shown in the controls.
    void ShowProjectTargets();
    void OnRecorderChosen(int nIndex);
    void OnNeroDriveChosen(int nIndex);
    void OnQualityChosen(int nIndex);
    void OnBurnOrImageClicked();
    void ShowEngineTargets(bool bBuiltIn);
    void MoveTray(bool bLoad);
    void PlaceToolBars();
    CDVDProject* Project() const;
    // The steps of a start the jobs share: the project has albums and nothing broken; the targets and
    // the option pages stored into the project; the image path checked and stored. False: stop.
    bool CheckProjectForOutput(CDVDProject& project);
    void StoreOutputOptions(CDVDProject& project);
    bool StoreImagePath(CDVDProject& project, bool bCueSheet);
    // The selected drive of the external engine; false when none is.
    bool GetSelectedNeroDrive(std::string& strDrive) const;
    void StartDvdJob(CDVDProject& project);
    // What writes the DVD folder out: nothing burned, or the engine of the Recorder settings.
    EDvdWriter ChooseDvdWriter(bool bBurn) const;
    // The recorder engine built for a job that burns; false when it found no recorder (the question
    // posted says so).
    bool BuildRecorderForJob(const _RECORDER_OPTIONS_DATA& options);
    // The chosen engine's recorder checked and handed to the job; false: stop (the user was told).
    bool PrepareDvdWriter(DVDJobSettings& settings, _RECORDER_OPTIONS_DATA& options);
    JobRunView JobView();

    IViewShell& m_shell;
    IBurningEngines& m_engines;
    CMainSkin& m_mainSkin;
    CMinorSkin& m_minorSkin;
    CWebAlbumStyleList& m_webAlbumStyles;

    CBurnOptUDF* m_pUDF = nullptr;
    CBurnOptionTV* m_pTV = nullptr;
    CBurnOptRecorder* m_pRecorder = nullptr;
    CEncodeOptParametersPage* m_pParameters = nullptr;
    CBurnOptWebAlbumPage* m_pWebAlbum = nullptr;
    CPageContainer m_container;

    CFlatComboBox* m_pOutputFormat = nullptr;
    QCheckBox* m_pBurn = nullptr;
    QCheckBox* m_pImage = nullptr;
    QLineEdit* m_pImagePath = nullptr;
    QPushButton* m_pImageBrowse = nullptr;
    QLabel* m_pRecorderLabel = nullptr;
    QComboBox* m_pRecorders = nullptr;
    QComboBox* m_pNeroDrives = nullptr;
    QLabel* m_pQualityLabel = nullptr;
    QComboBox* m_pQuality = nullptr;
    QCheckBox* m_pPadding = nullptr;
    QWidget* m_pImageBarPlace = nullptr;
    QWidget* m_pLoadEjectPlace = nullptr;
    QWidget* m_pStartPlace = nullptr;
    QWidget* m_pTabPlace = nullptr;
    QWidget* m_pContainerPlace = nullptr;

    std::unique_ptr<CBurnerDeviceList> m_pDevices;
    bool m_bStarBurnStarted = false;
    bool m_bNoRecorderQuestionDue = false;
    std::unique_ptr<CBurnEngine> m_pEngine;
    int m_nSelectedBurner = 0;
    CEvent m_jobAbort{CEvent::Mode::ManualReset, false};
    IJobStartHost& m_jobHost;
    CQRXSingleFlag m_startFlag{"ButtonBurnWritePressed"};

    // The skin's bars, shown here while the view exists.
    QPointer<CSkinToolBar> m_pBurnToolBar;
    QPointer<CSkinToolBar> m_pEncodeToolBar;
    QPointer<CCoolButtonBar> m_pDiscStartBar;
    QPointer<CCoolButtonBar> m_pFileStartBar;
    QPointer<CCoolButtonBar> m_pImageFileBar;
    QPointer<CCoolButtonBar> m_pLoadEjectBar;
};
