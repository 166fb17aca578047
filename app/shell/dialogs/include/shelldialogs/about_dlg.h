// Help > About: the product picture (bitmap 101 of the resource library) with "Legal Notice" and
// "Close" at the right below it; and the two dialogs it opens, the legal notice and the translators'
// credits.
#pragma once

#include <QDialog>
#include <QImage>

#include <filesystem>
#include <string>
#include <vector>

class QPlainTextEdit;

class CAboutDlg : public QDialog {
public:
    static constexpr int IDD = 100;
    static constexpr int IDC_LEGAL_NOTICE = 1502;
    static constexpr int IDC_CREDITS = 1503;
    static constexpr int IDC_PICTURE = 1504;
    // Below the picture: room for the buttons.
    static constexpr int kButtonBandHeight = 46;

    // languageFiles: the language table's files, for the credits. The picture comes from the program's
    // resource library unless another is given.
    explicit CAboutDlg(std::vector<std::string> languageFiles = {}, QWidget* pParent = nullptr,
                       const std::filesystem::path& resourceLibrary = {});

    // False when the picture cannot be loaded: the dialog keeps its first size and caption.
    bool IsPictureLoaded() const { return !m_picture.isNull(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool OnInitDialog(const std::filesystem::path& resourceLibrary);

    std::vector<std::string> m_languageFiles;
    QImage m_picture;
    QWidget* m_pPicture;
};

// "Legal Notice": the file "legal-notice.txt" of the program folder, read-only; empty when the file is
// missing or empty.
class CLegalNoticeDlg : public QDialog {
public:
    static constexpr int IDD = 383;
    static constexpr int IDC_TEXT = 1085;

    explicit CLegalNoticeDlg(QWidget* pParent = nullptr);

    // The notice of a program folder.
    static std::string ReadLegalNotice(const std::string& strProgramFolder);
};

// "Credits": the translators of each language file.
class CCreditsDlg : public QDialog {
public:
    static constexpr int IDD = 385;
    static constexpr int IDC_SPECIAL_THANKS = 1625;
    static constexpr int IDC_TEXT = 1085;

    explicit CCreditsDlg(const std::vector<std::string>& languageFiles, QWidget* pParent = nullptr);
};
