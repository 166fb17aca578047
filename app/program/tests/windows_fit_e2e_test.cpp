// The program's pages and dialogs at the smallest size they are shown at (the main window at 1024 x
// 768, a dialog at its least size), with the skins and pictures the program ships: every control lies
// inside its parent and no two controls side by side overlap, a group frame and the controls within it
// aside.
#include "program/program_pages.h"

#include "main_window_fixture.h"

#include "shell/dialog_runner.h"
#include "shell/organize_page.h"

#include "burnview/page_burn.h"
#include "menuview/page_menu.h"
#include "organizer/album_editor_dlg.h"
#include "organizer/album_prop_sheet.h"
#include "shelldialogs/random_transition_dlg.h"
#include "shellcore/transition_catalogue.h"
#include "ui/ctrl_id.h"

#include "korrin/album_movie.h"
#include "korrin/output_codes.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>

#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

// A widget as a fault names it: its class, control id and place.
std::string Describe(const QWidget& widget)
{
    std::string text = widget.metaObject()->className();
    if (const int nId = ui::GetCtrlId(&widget))
        text += " " + std::to_string(nId);
    const QRect r = widget.geometry();
    return text + " at " + std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
           std::to_string(r.height());
}

// Qt's own compound controls lay out their parts themselves; only what the program placed is checked.
bool PlacesItsOwnParts(const QWidget& widget)
{
    return qobject_cast<const QAbstractScrollArea*>(&widget) || qobject_cast<const QComboBox*>(&widget) ||
           qobject_cast<const QAbstractSpinBox*>(&widget);
}

bool FrameEncloses(const QWidget& frame, const QWidget& control)
{
    return qobject_cast<const QGroupBox*>(&frame) && frame.geometry().contains(control.geometry());
}

// A bare QWidget without children or a filled background paints nothing: it only keeps a place in a
// layout, which the page then covers with a control of its own (the burn step's tab bar lies over its
// place, widened to the page). What lies over it hides nothing. The exact type is asked, as a class
// without a meta-object of its own answers to QWidget's.
bool KeepsAPlaceOnly(const QWidget& widget)
{
    return typeid(widget) == typeid(QWidget) && widget.children().isEmpty() && !widget.autoFillBackground();
}

// The faults of the shown controls under parent, with the path of parents that leads to each.
void CollectFaults(const QWidget& parent, const std::string& strPath, std::vector<std::string>& faults)
{
    std::vector<const QWidget*> shown;
    for (const QObject* pChild : parent.children()) {
        const auto* pWidget = qobject_cast<const QWidget*>(pChild);
        if (pWidget && !pWidget->isWindow() && !pWidget->isHidden() && !pWidget->geometry().isEmpty())
            shown.push_back(pWidget);
    }
    for (size_t i = 0; i < shown.size(); ++i) {
        const QWidget& control = *shown[i];
        if (!parent.rect().contains(control.geometry()))
            faults.push_back(strPath + ": " + Describe(control) + " leaves its parent of " +
                             std::to_string(parent.width()) + "x" + std::to_string(parent.height()));
        for (size_t j = i + 1; j < shown.size(); ++j) {
            const QWidget& other = *shown[j];
            if (control.geometry().intersects(other.geometry()) && !FrameEncloses(control, other) &&
                !FrameEncloses(other, control) && !KeepsAPlaceOnly(control) && !KeepsAPlaceOnly(other))
                faults.push_back(strPath + ": " + Describe(control) + " overlaps " + Describe(other));
        }
        if (!PlacesItsOwnParts(control))
            CollectFaults(control, strPath + " > " + Describe(control), faults);
    }
}

std::vector<std::string> FaultsOf(const QWidget& root)
{
    std::vector<std::string> faults;
    CollectFaults(root, Describe(root), faults);
    return faults;
}

class WindowsFitE2ETest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        RegisterProgramPages();
        SetDialogRunner([](QDialog&) { return int(QDialog::Rejected); });
        // An album of each kind, with photos, music and a clip, as a user's project has them.
        auto* pPhotos = Project().AllocImageAlbum();
        Project().AddAlbum(pPhotos);
        for (int i = 0; i < 3; ++i) {
            auto* pPhoto = new CDVDImage(nullptr);
            pPhoto->Put_strPathName("/photos/photo" + std::to_string(i) + ".jpg");
            pPhotos->AddDVDImage(pPhoto);
        }
        Project().AddAlbum(Project().AllocMovieAlbum());
        Project().ClearAllDirty();
    }
    void TearDown() override
    {
        m_pDialog.reset();
        SetDialogRunner({});
        MainWindowTest::TearDown();
        FreeProgramPages();
    }

public:
    // The main window at its smallest usual size, laid out.
    CLumivaneDlg& Window()
    {
        CLumivaneDlg& dlg = Dlg();
        dlg.resize(1024, 768);
        QCoreApplication::processEvents();
        return dlg;
    }
    CAlbumEditorDlg& Editor()
    {
        return *dynamic_cast<CAlbumEditorDlg*>(ui::FindCtrl(&Window(), CPageEditorNew::IDD_ALBUM_EDITOR));
    }

    std::unique_ptr<QDialog> m_pDialog;
};

TEST_F(WindowsFitE2ETest, EveryControlLiesInItsParentAndBesideItsNeighbours)
{
    const struct {
        const char* pszView;
        std::function<QWidget&(WindowsFitE2ETest&)> show;
    } views[] = {
        {"the photo album's options page",
         [](WindowsFitE2ETest& t) -> QWidget& {
             t.Editor().SelectAlbum(t.Project().GetDVDAlbumArray().GetAt(0));
             t.Editor().SelectAlbumPage(1);
             return t.Window();
         }},
        {"the photo album's theme page",
         [](WindowsFitE2ETest& t) -> QWidget& {
             t.Editor().SelectAlbum(t.Project().GetDVDAlbumArray().GetAt(0));
             t.Editor().SelectAlbumPage(2);
             return t.Window();
         }},
        {"the photo album's preview page",
         [](WindowsFitE2ETest& t) -> QWidget& {
             t.Editor().SelectAlbum(t.Project().GetDVDAlbumArray().GetAt(0));
             t.Editor().SelectAlbumPage(3);
             return t.Window();
         }},
        {"the video album's clips page",
         [](WindowsFitE2ETest& t) -> QWidget& {
             t.Editor().SelectAlbum(t.Project().GetDVDAlbumArray().GetAt(1));
             t.Editor().SelectVideoAlbumPage(0);
             return t.Window();
         }},
        {"the video album's preview page",
         [](WindowsFitE2ETest& t) -> QWidget& {
             t.Editor().SelectAlbum(t.Project().GetDVDAlbumArray().GetAt(1));
             t.Editor().SelectVideoAlbumPage(1);
             return t.Window();
         }},
        {"the menu step's text tab",
         [](WindowsFitE2ETest& t) -> QWidget& {
             CLumivaneDlg& dlg = t.Window();
             dlg.SwitchStep(1);
             // By its id: the page has no meta-object of its own, so findChild<CPageMenu*> takes any widget.
             dynamic_cast<CPageMenu&>(*ui::FindCtrl(&dlg, CPageMenu::IDD)).ShowTab(CPageMenu::kTabText);
             return dlg;
         }},
        {"the burn step's video profile page",
         [](WindowsFitE2ETest& t) -> QWidget& {
             CLumivaneDlg& dlg = t.Window();
             dlg.SelectOutputType(_EmOutputType::VideoFile, 0);
             dlg.SwitchStep(2);
             return dlg;
         }},
        {"the random transition subset dialog",
         [](WindowsFitE2ETest& t) -> QWidget& {
             t.m_pDialog = std::make_unique<CRandomTransitionDlg>(0, &t.Window(), &t.Window().GetMinorSkin());
             t.m_pDialog->show(); // a dialog's layout places its controls when it is shown
             t.m_pDialog->resize(t.m_pDialog->minimumSizeHint());
             return *t.m_pDialog;
         }},
    };
    for (const auto& view : views) {
        QWidget& root = view.show(*this);
        QCoreApplication::processEvents();
        for (const std::string& fault : FaultsOf(root))
            ADD_FAILURE() << view.pszView << ": " << fault;
    }
}

} // namespace
