// The dialogs that report problems: the error report after a failed production job, the empty albums
// and missing files before output, the missing files after a project opened, and the log viewer the
// error report opens. The report texts are read-only; "Save" writes them to a text file.
#pragma once

#include "korrin/album_base.h"
#include "korrin/break_link_info.h"

#include <QDialog>
#include <QImage>

#include <filesystem>
#include <string>
#include <vector>

class CDVDProject;
class CMinorSkin;
class QPlainTextEdit;

class CErrorReportDlg : public QDialog {
public:
    static constexpr int IDD = 262;
    static constexpr int IDC_VIEW_LOG = 3;
    static constexpr int IDC_HINT = 1453;
    static constexpr int IDC_APOLOGY = 1316;
    static constexpr int IDC_ERROR = 1317;
    static constexpr int IDC_TROUBLE_SHOOTING = 1319;

    // The skin gives the hint picture (none without one).
    explicit CErrorReportDlg(const std::string& strError, QWidget* pParent = nullptr, CMinorSkin* pSkin = nullptr);

private:
    QImage m_hintBitmap;
};

class CErrorMessageDlg : public QDialog {
public:
    static constexpr int IDD = 294;
    static constexpr int IDC_REPORT = 1346;
    static constexpr int IDC_SAVE = 1348;
    static constexpr int IDC_CLOSE = 1286;

    explicit CErrorMessageDlg(QWidget* pParent = nullptr);

    // The project's empty albums and broken links, as CDVDProject::FindInvalidObject gives them.
    void SetData(const CDVDProject& project, const CDVDAlbumArray* pEmptyAlbums,
                 CAlbumBreakLinkInfoArray* pBrokenLinks);

private:
    std::string m_strReport;
    QPlainTextEdit* m_pReport;
};

class CMissingFilesDlg : public QDialog {
public:
    static constexpr int IDD = 190;
    static constexpr int IDC_LIST = 1237;
    static constexpr int IDC_SAVE = 1259;

    explicit CMissingFilesDlg(const std::vector<std::string>& paths, QWidget* pParent = nullptr);

private:
    std::string m_strList;
};

// The log, read-only, as it stood when the viewer opened.
class CLogViewerDlg : public QDialog {
public:
    static constexpr qint64 kMaxShownBytes = 4 << 20; // the end of a longer log

    explicit CLogViewerDlg(const std::filesystem::path& log, QWidget* pParent = nullptr);
    QString GetText() const;

private:
    QPlainTextEdit* m_pText;
};
