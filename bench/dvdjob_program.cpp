// The program's DVD job as a user starts it, without a screen: the program starts on the project file,
// its burn step writes a DVD image, and the job's wall and processor time (the program's own, all its
// threads, and its tools') from the Start button to the job dialog's end go into TIMES as "WALL CPU".
// Every box is answered with OK, the save question with No. Run with QT_QPA_PLATFORM=offscreen and a
// home folder of its own (dvdjob_bench does), so that the settings and the running instance are its own.
//
// usage: dvdjob_program PROJECT.lmv OUT.iso TIMES
#include "dvdjob_photos.h"

#include "program/program_pages.h"
#include "shell/lumivane_app.h"
#include "shell/lumivane_dlg.h"
#include "shell/project_prompter.h"

#include "burnview/page_burn.h"
#include "burnview/view_messages.h"
#include "jobdialogs/job_boxes.h"
#include "korrin/dvd_project.h"
#include "ui/ctrl_id.h"
#include "ui/dialog_font.h"
#include "ui/message_box.h"
#include "ui/message_event.h"
#include "ui/startup.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <filesystem>

namespace {

class NoSavePrompter : public CProjectPrompter {
public:
    int AskYesNoCancel(QWidget*, const std::string&) override { return IDNO; }
    bool PromptOpenPath(QWidget*, const std::string&, std::string&) override { return false; }
    bool PromptSaveAsPath(QWidget*, const std::string&, const std::string&, std::string&) override { return false; }
    void ShowError(QWidget*, const std::string& strText) override { std::fprintf(stderr, "%s\n", strText.c_str()); }
};

// Once the main window shows the project: the burn step writes the image only, to strIso.
void StartJob(const std::string& strIso, const std::string& strTimes, bool& bMade)
{
    CLumivaneDlg* pMain = GetLumivaneDlg();
    if (!pMain || TheAppProject().GetAlbumCount() == 0) { // the project file is opened by a posted message
        QTimer::singleShot(10, [strIso, strTimes, &bMade] { StartJob(strIso, strTimes, bMade); });
        return;
    }
    pMain->SwitchStep(2);
    QWidget* pBurn = ui::FindCtrl(pMain, CPageBurn::IDD);
    auto* pToDisc = qobject_cast<QCheckBox*>(ui::FindCtrl(pBurn, 1199));
    auto* pToImage = qobject_cast<QCheckBox*>(ui::FindCtrl(pBurn, 1203));
    auto* pImagePath = qobject_cast<QLineEdit*>(ui::FindCtrl(pBurn, 1204));
    if (pToDisc && pToImage && pImagePath) {
        pToDisc->setChecked(false);
        pToImage->setChecked(true);
        pImagePath->setText(QString::fromStdString(strIso));
        const double dCpuStart = BenchCpuSeconds();
        const auto start = std::chrono::steady_clock::now();
        ui::SendMessage(pBurn, WM_START_BUTTON, 0, 0); // returns when the job dialog has ended
        const double dWall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (FILE* pFile = std::fopen(strTimes.c_str(), "w")) {
            std::fprintf(pFile, "%f %f\n", dWall, BenchCpuSeconds() - dCpuStart);
            std::fclose(pFile);
        }
        std::error_code ec;
        bMade = std::filesystem::file_size(strIso, ec) > 0 && !ec;
    }
    pMain->close();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: dvdjob_program PROJECT.lmv OUT.iso TIMES\n");
        return 2;
    }
    const std::string strIso = argv[2], strTimes = argv[3];
    QApplication application(argc, argv);
    ui::PrepareApplication();
    QApplication::setFont(ui::DialogFont());
    CLumivaneApp& app = TheApp();
    app.SetCommandLine({argv[1]});
    app.SetPrompter(std::make_unique<NoSavePrompter>());
    ui::SetMessageBoxHandler([](QWidget*, const ui::BoxRequest&) {});
    SetJobBoxHandler([](QWidget*, const BurnQuestion&) { return EBoxAnswer::Ok; });
    RegisterProgramPages();
    bool bMade = false;
    QTimer::singleShot(0, [&] { StartJob(strIso, strTimes, bMade); });
    app.InitInstance();
    app.ExitInstance();
    FreeProgramPages();
    if (!bMade)
        std::fprintf(stderr, "dvdjob_program: the program made no image %s\n", strIso.c_str());
    return bMade ? 0 : 1;
}
