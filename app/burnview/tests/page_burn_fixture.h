// What the burn view's tests share: the view made with the program's skins, profiles and styles, a
// scripted start host, and the controls by id.
#pragma once

#include "view_fixture.h"

#include "burnview/job_start_host.h"
#include "burnview/page_burn.h"

#include "production/web_album_style_list.h"
#include "ui/ctrl_id.h"
#include "ui/main_skin.h"
#include "ui/minor_skin.h"

#include <QCheckBox>
#include <QComboBox>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// The program's side of a start: saving succeeds unless told otherwise; the rest is recorded.
class ScriptedJobHost : public IJobStartHost {
public:
    // Each save is counted and runs onSave before answering with bSaves, so a test can press Start
    // again from inside a save.
    bool SaveProjectBeforeOutput() override
    {
        ++nSaves;
        if (onSave)
            onSave();
        return bSaves;
    }
    uint64_t GetEstimatedOutputMB() override { return nEstimateMB; }
    bool WarnDiskSpace(QWidget*) override
    {
        ++nSpaceWarnings;
        // Answering true means the user went to make room; the start tests expect the start to
        // stop there without saving.
        return bCleanUp;
    }
    void ShowInvalidObjects(QWidget*, const CDVDAlbumArray& emptyAlbums, CAlbumBreakLinkInfoArray&) override
    {
        ++nInvalidShown;
        // Only the names from the last report shown are kept.
        emptyAlbumNames.clear();
        for (const CDVDAlbumBase* pAlbum : emptyAlbums)
            emptyAlbumNames.push_back(pAlbum->Get_strAlbumName());
    }
    CDVDMenu* GetDiscMenu() override { return nullptr; }
    bool SelectDefaultMenuTemplate() override { return false; }
    std::string GetProjectPath() override { return {}; }

    int nSaves = 0;
    bool bSaves = true;
    std::function<void()> onSave;
    uint64_t nEstimateMB = 0;
    int nSpaceWarnings = 0;
    bool bCleanUp = true;
    int nInvalidShown = 0;
    std::vector<std::string> emptyAlbumNames; // of the last report shown
};

class PageBurnTest : public ViewTest {
protected:
    PageBurnTest()
    {
        m_styles.SetTemplateFolder((m_scratch / "web_template").string());
        m_styles.Load();
        m_bluRay.Init();
        m_project.Set_pProfileBlueRay(&m_bluRay);
        CAVOutputProfileManager& manager = CDVDProject::GetAVOutputProfileManager();
        if (manager.Get_nProfileGroupCount() == 0)
            manager.InitProfileManager(true);
    }
    // The view is destroyed first, while the skins, styles and host it was given still exist.
    ~PageBurnTest() override { m_pView.reset(); }

    CPageBurn& MakeView()
    {
        // Each call replaces any earlier view. Processing events lets the new view handle what it
        // posted while starting, before a test acts on it.
        m_pView = std::make_unique<CPageBurn>(
            BurnViewServices{m_shell, m_engines, m_mainSkin, m_minorSkin, m_styles, m_host});
        m_pView->show();
        QCoreApplication::processEvents();
        return *m_pView;
    }
    QWidget* Ctrl(int nID) const { return ui::FindCtrl(m_pView.get(), nID); }
    // The cast is unchecked, so the id must hold a check box.
    bool Checked(int nID) const { return static_cast<QCheckBox*>(Ctrl(nID))->isChecked(); }
    QComboBox* Combo(int nID) const { return static_cast<QComboBox*>(Ctrl(nID)); }
    int AskedCount(uint32_t nTextId) const
    {
        return static_cast<int>(std::count_if(m_shell.asked.begin(), m_shell.asked.end(),
                                              [&](const BurnQuestion& q) { return q.nTextId == nTextId; }));
    }
    // Chooses the output-format item of the type as the user does.
    void Choose(int nType)
    {
        QComboBox* pList = Combo(1243);
        // The item is found by the type stored as its data, not by its position, so a type missing
        // from the list clears the selection. Processing events lets the change's handlers run.
        pList->setCurrentIndex(pList->findData(nType));
        QCoreApplication::processEvents();
    }

    CMainSkin m_mainSkin;
    CMinorSkin m_minorSkin;
    CWebAlbumStyleList m_styles;
    CAVOutputProfileBlueRay m_bluRay;
    ScriptedJobHost m_host;
    std::unique_ptr<CPageBurn> m_pView;
};
