// The output-profile pages of the video-file output: CAlbumVideoProfilePage lists the output-profile
// groups, holds the output-parameters page and the start button; CAlbumVideoPorfileContainerPage
// only holds it, centred.
#pragma once

#include "core/messages.h"

#include "korrin/album_base.h"
#include "korrin/break_link_info.h"
#include "ui/cool_button_bar.h"
#include "ui/flat_combo_box.h"
#include "ui/page_container.h"

#include <QPoint>
#include <QPointer>
#include <QSize>
#include <QWidget>

class CAVOutputProfileGroup;
class CBitmapTabStatic;
class CDVDProject;
class CEncodeOptParametersPage;
class CQRXSingleFlag;
class IViewShell;
class QLabel;

// What the start of a video job needs from the job dialogs.
class IVideoJobLauncher {
public:
    virtual ~IVideoJobLauncher() = default;
    // Shows the project's empty albums and missing files (the error message dialog).
    virtual void ShowInvalidObjects(CDVDAlbumArray& emptyAlbums, CAlbumBreakLinkInfoArray& report) = 0;
    // Runs the video job dialog modally for the video files; it reports to the page.
    virtual void RunVideoJob(QWidget* pNotifyPage) = 0;
};

// Where the container puts its page: centred, raised by 20 pixels when it sits lower than that, never
// above the top.
QPoint CentredProfilePagePos(QSize container, QSize page);

class CAlbumVideoProfilePage : public QWidget {
public:
    static constexpr int IDD = 5104;

    // The start bar is the skin's; the flag is held while a start runs its checks. The group list
    // shows the formats' pictures of the skin's output-format group.
    CAlbumVideoProfilePage(IViewShell& shell, CCoolButtonBar* pStartBar, CQRXSingleFlag& startFlag,
                           FormatGroupSkin formats = {}, QWidget* pParent = nullptr);
    ~CAlbumVideoProfilePage() override;

    void SetJobLauncher(IVideoJobLauncher* pLauncher) { m_pLauncher = pLauncher; }
    void FillGroupList();
    // Start button 0.
    void OnStart();
    CEncodeOptParametersPage* GetParametersPage() const { return m_pParameters; }

protected:
    bool event(QEvent* pEvent) override;
    void paintEvent(QPaintEvent* pEvent) override;
    void resizeEvent(QResizeEvent* pEvent) override;

private:
    void OnGroupChosen(int nIndex);

    IViewShell& m_shell;
    QPointer<CCoolButtonBar> m_pStartBar;
    CQRXSingleFlag& m_startFlag;
    IVideoJobLauncher* m_pLauncher = nullptr;
    CFlatComboBox* m_pGroups;
    QLabel* m_pFormatLabel;
    CBitmapTabStatic* m_pTabStrip;
    QWidget* m_pContainerPlace;
    CPageContainer m_container;
    CEncodeOptParametersPage* m_pParameters;
};

class CAlbumVideoPorfileContainerPage : public QWidget {
public:
    static constexpr int IDD = 386;

    CAlbumVideoPorfileContainerPage(IViewShell& shell, CCoolButtonBar* pStartBar, CQRXSingleFlag& startFlag,
                                    FormatGroupSkin formats = {}, QWidget* pParent = nullptr);
    CAlbumVideoProfilePage* GetProfilePage() const { return m_pPage; }

protected:
    void resizeEvent(QResizeEvent* pEvent) override;

private:
    CAlbumVideoProfilePage* m_pPage;
};
