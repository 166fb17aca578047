#include "toolkit_view.h"

#include "ui/disc_capacity_gauge.h"
#include "ui/drag_value_static.h"
#include "ui/gdi_geometry.h"
#include "ui/main_skin.h"
#include "ui/percent_progress_ctrl.h"
#include "ui/qzn_status_bar.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Holds the skin whose bars it shows; the skin goes first, taking its bars out of the view.
class ToolkitView : public QWidget {
public:
    ToolkitView() : m_skin(std::make_unique<CMainSkin>())
    {
        // lvui lies beside the program, whose skin is in "skins" there.
        m_skin->LoadSkin(QCoreApplication::applicationDirPath().toStdString(), "pux.xml", false);
        setAutoFillBackground(true);
        QPalette colours = palette();
        colours.setColor(QPalette::Window, ui::ToQColor(GetSkinColor(0)));
        setPalette(colours);
        auto* layout = new QVBoxLayout(this);
        for (CSkinToolBar* bar : {m_skin->GetMainToolBar(), m_skin->GetEditToolBar(), m_skin->GetPhotoToolBar()}) {
            bar->setFixedSize(1024, bar->GetTabHeight());
            layout->addWidget(bar);
        }
        m_skin->GetEditToolBar()->SetCurSel(2);
        // A step button bar with one button disabled, so that two of its strips show.
        CCoolButtonBar* buttons = m_skin->GetTransitionButtonBar();
        buttons->setFixedSize(buttons->GetSize());
        buttons->DisableButton(1, false);
        layout->addWidget(buttons);
        auto* gauge = new CDiscCapacityGauge(this);
        gauge->setFixedSize(404, 40);
        gauge->SetUsage(4800, 1);
        layout->addWidget(gauge);
        auto* progress = new CPercentProgressCtrl(this);
        progress->setFixedSize(404, 20);
        progress->SetPos(50);
        layout->addWidget(progress);
        auto* readout = new CDragValueStatic(this);
        readout->setFixedSize(160, 50);
        readout->SetText("12:34.5");
        layout->addWidget(readout);
        layout->addWidget(MakeStatusBar());
    }

private:
    // A stretching text pane, then a pane with a progress bar and one with a button.
    QWidget* MakeStatusBar()
    {
        auto* bar = new QZNStatusBar(this);
        bar->SetIndicators({1, 2, 3});
        bar->SetPaneInfo(0, 1, ui::SBPS_STRETCH, 200);
        bar->SetPaneInfo(1, 2, 0, 240);
        bar->SetPaneInfo(2, 3, 0, 90);
        bar->SetPaneText(0, "Ready");
        auto* progress = new CPercentProgressCtrl;
        progress->SetPos(30);
        bar->AddPaneControl(progress, 2, true);
        bar->AddPaneControl(new QPushButton("Stop"), 3, true);
        return bar;
    }

    std::unique_ptr<CMainSkin> m_skin;
};

} // namespace

std::unique_ptr<QWidget> MakeToolkitView()
{
    return std::make_unique<ToolkitView>();
}
