/*
 * Sorts command-line words into a project file name, a settings-reset flag and the flags it does
 * not know.
 */
#include "shell/command_line_info.h"

#include <QString>

void CLumivaneCommandLineInfo::ParseParam(const std::string& strParam, bool bFlag)
{
    if (!bFlag) {
        // Only the first plain word names the file; later plain words are dropped.
        if (m_strFileName.empty())
            m_strFileName = strParam;
        return;
    }
    if (QString::fromStdString(strParam).compare(QLatin1String("setup"), Qt::CaseInsensitive) == 0)
        m_bResetSettings = true;
    else
        m_unknownFlags.push_back(strParam);
}

void CLumivaneCommandLineInfo::ParseCommandLine(const std::vector<std::string>& args)
{
    for (const std::string& arg : args) {
        // Two dashes are tried before one, so "--setup" yields "setup", not "-setup"; case is
        // ignored, so "-SETUP" also resets the settings.
        const size_t nMarker = arg.starts_with("--") ? 2 : arg.starts_with('-') ? 1 : 0;
        ParseParam(arg.substr(nMarker), nMarker > 0);
    }
}
