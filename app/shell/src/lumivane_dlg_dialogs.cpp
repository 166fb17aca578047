// The main window's commands that open the shell's dialogs, and the update check it starts.
#include "shell/lumivane_dlg.h"

#include "shell/command_ids.h"
#include "shell/dialog_runner.h"
#include "shell/main_window_messages.h"
#include "shell/tool_dialogs.h"

#include "shellcore/app_settings.h"
#include "shellcore/shell_globals.h"

#include "shelldialogs/about_dlg.h"
#include "shelldialogs/new_version_dlg.h"
#include "shelldialogs/options_dlg.h"
#include "shelldialogs/report_dialogs.h"
#include "shelldialogs/update_check.h"
#include "shelldialogs/web_addresses.h"

#include "ui/message_event.h"

namespace {} // namespace

bool CLumivaneDlg::OnDialogCommand(int nId)
{
    switch (nId) {
    case cmd::ID_HELP_ABOUT: {
        std::vector<std::string> languageFiles;
        for (const LanguageEntry& entry : m_languages)
            languageFiles.push_back(entry.strFile);
        CAboutDlg dlg(std::move(languageFiles), this);
        RunDialog(dlg);
        return true;
    }
    case cmd::ID_VIEW_OPTIONS: {
        COptionsDlg dlg(this, &m_minorSkin);
        if (RunDialog(dlg) != QDialog::Accepted)
            return true;
        if (dlg.ProjectOptionsChanged()) {
            RefreshPages();
            UpdateStatus();
        }
        if (dlg.CorrectionChanged())
            ui::SendMessageToDescendants(this, WM_TV_ASPECT_CHANGED, 0, 0);
        return true;
    }
    case cmd::ID_HELP_UPGRADE: {
        CNewVersionDlg dlg(true, this);
        RunDialog(dlg);
        return true;
    }
    case cmd::ID_AUDIO_CD_RIPPER:
    case cmd::ID_SOUND_RECORDER: {
        const std::unique_ptr<QDialog> pDlg = CreateToolDialog(nId, this);
        if (!pDlg)
            return true;
        // The CD is read through the recorder engine: the burn view takes it up before the dialog runs.
        if (nId == cmd::ID_AUDIO_CD_RIPPER && GetAppSettings().m_recorder.SwitchToBrevantaEngine())
            ui::SendMessage(BurnView(), WM_ENGINE_SETTINGS_CHANGED, 0, 0);
        RunDialog(*pDlg);
        return true;
    }
    default: return false;
    }
}

void CLumivaneDlg::StartUpdateCheck()
{
    SetUpdateNotifyWindow(ui::WindowHandle(this));
    // Without an update address nothing starts, and nothing is to be reported.
    ::StartUpdateCheck(ReadWebAddress(kUpdateBaseAddress));
}

bool CLumivaneDlg::OnUpdateCheckMessage(const CMessage& message)
{
    switch (message.nMessage) {
    case WM_NEW_VERSION_FOUND: {
        // The dialog formats the answer as it does for its own check.
        CNewVersionDlg dlg(false, this);
        ui::SendMessage(&dlg, message.nMessage, message.wParam, message.lParam);
        RunDialog(dlg);
        return true;
    }
    case WM_LATEST_VERSION: return true;
    // The error text goes with the message; the start-up check shows nothing.
    case WM_VERSION_CHECK_FAILED: return true;
    default: return false;
    }
}

void CLumivaneDlg::ShowMissingFiles(const std::vector<std::string>& missing)
{
    if (missing.empty())
        return;
    CMissingFilesDlg dlg(missing, this);
    RunDialog(dlg);
}
