/*
 * Tests the text reports and small dialogs: the error report built from empty albums and
 * broken-link records, the missing-files list and its save, the error and log viewers, the legal
 * notice, the translation credits, the About layout and the disk-space warning. The fixture builds
 * five named albums so that report lines can be checked by album position. Report text uses CRLF
 * line ends throughout, while text shown in widgets uses plain newlines. Several tests swap in a
 * file-prompt handler or a message window and reset or destroy it before their checks.
 */
#include "dialogs_fixture.h"
#include "shelldialogs/about_dlg.h"
#include "shelldialogs/disk_space_warning_dlg.h"
#include "shelldialogs/file_prompts.h"
#include "shelldialogs/report_dialogs.h"
#include "shelldialogs/report_text.h"

#include "ui/ctrl_id.h"

#include "korrin/album_image.h"
#include "korrin/album_movie.h"
#include "korrin/dvd_image.h"
#include "korrin/dvd_project.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPlainTextEdit>

#include <fstream>
#include <sstream>

namespace {

// Binary mode keeps the CRLF pairs as written, which the save test compares byte for byte.
std::string ReadBytes(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

void Press(const QWidget& dlg, int nId)
{
    static_cast<QAbstractButton*>(ui::FindCtrl(&dlg, nId))->click();
}

// Albums named A1 to A5: photo albums but for a video album at position 5.
class ReportTest : public DialogTest {
protected:
    // Album 5 is a video album so records for non-photo albums can be checked; album names A1 to
    // A5 let report lines be matched by position.
    ReportTest()
    {
        m_project.NewProject();
        for (int i = 1; i <= 5; ++i) {
            CDVDAlbumBase* album =
                i == 5 ? static_cast<CDVDAlbumBase*>(new CDVDAlbumMovie(&m_project)) : new CDVDAlbumImage(&m_project);
            album->Set_strAlbumName("A" + std::to_string(i));
            m_project.AddAlbum(album);
        }
    }
    // Takes a 1-based position, matching the #NN numbers printed in the report.
    CDVDAlbumBase* Album(int nPosition) const { return m_project.GetDVDAlbumArray().GetAt(nPosition - 1); }

    CDVDProject m_project;
};

TEST_F(ReportTest, EmptyAlbumsAndMissingFilesAreListedByPosition)
{
    CDVDAlbumArray empty;
    empty.Add(Album(1));
    empty.Add(Album(3));
    CAlbumBreakLinkInfoArray none;
    // Both headings always appear; here the empty-album list names positions 1 and 3 and the
    // missing-files section is empty.
    EXPECT_EQ(FormatErrorReport(m_project, &empty, &none), "There are no photos in the following albums:\r\n"
                                                           "   (#01) Album Name: A1\r\n"
                                                           "   (#03) Album Name: A3\r\n"
                                                           "\r\n"
                                                           "The following files are missing:\r\n");

    auto* photoAlbum = static_cast<CDVDAlbumImage*>(Album(2));
    std::vector<CDVDImage*> photos;
    for (int i = 1; i <= 4; ++i) {
        auto* photo = new CDVDImage(photoAlbum);
        photo->Put_strPathName("/pics/p" + std::to_string(i) + ".jpg");
        photoAlbum->AddDVDImage(photo);
        photos.push_back(photo);
    }
    CAlbumBreakLinkInfoArray links;
    auto photoRecord = std::make_unique<CAlbumBreakLinkInfo>();
    photoRecord->Set_pAlbumBase(photoAlbum);
    photoRecord->Set_pImageAlbum(photoAlbum);
    // The fourth photo of album 2; the report numbers it #0004 by its 1-based place in the album.
    photoRecord->GetDVDImageArray().Add(photos[3]);
    // A file name carried without a photo, such as music, is printed as #0000.
    photoRecord->GetStringArrayFileName().push_back("/music/song.mp3");
    links.push_back(std::move(photoRecord));
    auto videoRecord = std::make_unique<CAlbumBreakLinkInfo>();
    // A video album's record holds only file names, so each line reads #0000 under heading #05.
    videoRecord->Set_pAlbumBase(Album(5));
    videoRecord->GetStringArrayFileName().push_back("/clips/c.avi");
    links.push_back(std::move(videoRecord));
    CDVDAlbumArray noEmpty;
    EXPECT_EQ(FormatErrorReport(m_project, &noEmpty, &links), "There are no photos in the following albums:\r\n"
                                                              "\r\n"
                                                              "The following files are missing:\r\n"
                                                              "   (#02) Album Name: A2\r\n"
                                                              "      #0004  /pics/p4.jpg\r\n"
                                                              "      #0000  /music/song.mp3\r\n"
                                                              "   (#05) Album Name: A5\r\n"
                                                              "      #0000  /clips/c.avi\r\n");
}

TEST_F(ReportTest, PhotosThatCannotBeReadFollowTheMissingFilesUnderTheirOwnHeading)
{
    auto* photoAlbum = static_cast<CDVDAlbumImage*>(Album(3));
    std::vector<CDVDImage*> photos;
    for (int i = 1; i <= 3; ++i) {
        auto* photo = new CDVDImage(photoAlbum);
        photo->Put_strPathName("/pics/p" + std::to_string(i) + ".jpg");
        photoAlbum->AddDVDImage(photo);
        photos.push_back(photo);
    }
    CAlbumBreakLinkInfoArray links;
    auto missing = std::make_unique<CAlbumBreakLinkInfo>();
    missing->Set_pAlbumBase(photoAlbum);
    missing->Set_pImageAlbum(photoAlbum);
    missing->GetDVDImageArray().Add(photos[0]);
    links.push_back(std::move(missing));
    auto unreadable = std::make_unique<CAlbumBreakLinkInfo>();
    unreadable->Set_pAlbumBase(photoAlbum);
    unreadable->Set_pImageAlbum(photoAlbum);
    // Unreadable photos get their own heading after the missing files, and the album heading is
    // repeated there.
    unreadable->GetUnreadableImageArray().Add(photos[1]);
    unreadable->GetUnreadableImageArray().Add(photos[2]);
    links.push_back(std::move(unreadable));
    CDVDAlbumArray noEmpty;
    EXPECT_EQ(FormatErrorReport(m_project, &noEmpty, &links), "There are no photos in the following albums:\r\n"
                                                              "\r\n"
                                                              "The following files are missing:\r\n"
                                                              "   (#03) Album Name: A3\r\n"
                                                              "      #0001  /pics/p1.jpg\r\n"
                                                              "\r\n"
                                                              "The following files cannot be read as photos:\r\n"
                                                              "   (#03) Album Name: A3\r\n"
                                                              "      #0002  /pics/p2.jpg\r\n"
                                                              "      #0003  /pics/p3.jpg\r\n");
}

TEST_F(DialogTest, SavedReportsKeepTheirLineBreaks)
{
    const std::filesystem::path saved = m_folder / "list.txt";
    // The handler checks that the prompt is a save prompt and returns the target path.
    SetFilePromptHandler([&](QWidget*, const FilePrompt& prompt) {
        EXPECT_TRUE(prompt.bSave);
        return std::vector<std::string>{saved.string()};
    });
    CMissingFilesDlg dlg({"/a/one.jpg", "/b/two.mp3"});
    EXPECT_EQ(static_cast<QPlainTextEdit*>(ui::FindCtrl(&dlg, CMissingFilesDlg::IDC_LIST))->toPlainText(),
              "/a/one.jpg\n/b/two.mp3\n");
    Press(dlg, CMissingFilesDlg::IDC_SAVE);
    SetFilePromptHandler({});
    // The widget shows LF line ends while the saved file gets CRLF: each line ends in \r\n on
    // disk.
    EXPECT_EQ(ReadBytes(saved), "/a/one.jpg\r\n/b/two.mp3\r\n");
}

TEST_F(DialogTest, ErrorReportShowsTheErrorAndTheLog)
{
    CErrorReportDlg dlg("mplex failed");
    EXPECT_EQ(static_cast<QLabel*>(ui::FindCtrl(&dlg, CErrorReportDlg::IDC_ERROR))->text(),
              "Error Information:\nmplex failed");
    EXPECT_EQ(static_cast<QLabel*>(ui::FindCtrl(&dlg, CErrorReportDlg::IDC_TROUBLE_SHOOTING))->text(),
              "Click to get trouble shooting help?");
    const std::filesystem::path log = m_folder.Write("jyx.log", "12:00 started\n12:01 ERROR mplex failed\n");
    CLogViewerDlg viewer(log);
    // The log viewer shows the file's text unchanged and does not allow editing.
    EXPECT_EQ(viewer.GetText(), "12:00 started\n12:01 ERROR mplex failed\n");
    EXPECT_TRUE(viewer.findChild<QPlainTextEdit*>()->isReadOnly());
}

TEST_F(DialogTest, LegalNoticeShowsTheFileAsItStands)
{
    // A missing file and an empty file both give an empty notice; a present one is returned with
    // its CRLF intact.
    EXPECT_EQ(CLegalNoticeDlg::ReadLegalNotice(m_folder.Path().string()), "");
    m_folder.Write("legal-notice.txt", "");
    EXPECT_EQ(CLegalNoticeDlg::ReadLegalNotice(m_folder.Path().string()), "");
    m_folder.Write("legal-notice.txt", "Notice\r\nline two");
    EXPECT_EQ(CLegalNoticeDlg::ReadLegalNotice(m_folder.Path().string()), "Notice\r\nline two");
}

TEST_F(DialogTest, CreditsHaveOneParagraphPerLanguage)
{
    m_folder.Write("lang_eng.ini", "[General]\nlanguage=English\nversion=1.2\ntranslator=Ann Lee\n");
    m_folder.Write("lang_fr.ini", "[General]\nlanguage=Francais\n");
    // Each language file yields one paragraph: CRLF, then language, version and translator, then
    // two CRLFs.
    EXPECT_EQ(FormatTranslationCredits({"lang_eng.ini"}, m_folder.Path()),
              "\r\nEnglish translation version 1.2 : Ann Lee\r\n\r\n");
    // Missing keys leave their places blank, and the "../" entry adds nothing to the result.
    EXPECT_EQ(FormatTranslationCredits({"lang_fr.ini", "../lang_eng.ini"}, m_folder.Path()),
              "\r\nFrancais translation version  : \r\n\r\n");
}

TEST_F(DialogTest, AboutIsThePictureWithTheButtonsBelow)
{
    CAboutDlg about({}, nullptr, FLAT_RESOURCES);
    ASSERT_TRUE(about.IsPictureLoaded());
    about.show();
    const QWidget* picture = ui::FindCtrl(&about, CAboutDlg::IDC_PICTURE);
    // The dialog is exactly the picture plus a fixed button band below it, and the picture sits
    // one pixel down.
    EXPECT_EQ(about.size(), QSize(picture->width(), picture->height() + CAboutDlg::kButtonBandHeight));
    EXPECT_EQ(picture->pos(), QPoint(0, 1));
    const QWidget* close = ui::FindCtrl(&about, 1);
    const QWidget* legal = ui::FindCtrl(&about, CAboutDlg::IDC_LEGAL_NOTICE);
    // The close button (id 1) keeps 30 pixels to the right edge, 12 pixels from the legal-notice
    // button, and its top is 10 pixels below the picture.
    EXPECT_EQ(about.width() - (close->geometry().right() + 1), 30);
    EXPECT_EQ(close->x() - (legal->geometry().right() + 1), 12);
    EXPECT_EQ(close->y(), picture->geometry().bottom() + 1 + 10);
    EXPECT_TRUE(ui::FindCtrl(&about, CAboutDlg::IDC_CREDITS)->isHidden());
    EXPECT_EQ(about.windowTitle(), "About Lumivane");

    // A library without the picture: the dialog keeps its first size and caption.
    CAboutDlg bare({}, nullptr, PROGRAM_RCC);
    EXPECT_FALSE(bare.IsPictureLoaded());
    EXPECT_EQ(bare.windowTitle(), "About");
}

TEST_F(DialogTest, DiskSpaceWarningYesAsksForTheOptions)
{
    std::vector<std::pair<UINT, WPARAM>> posted;
    // Records every message the main window receives so the posted command can be checked.
    const HWND hMain = CreateMessageWindow(0, [&](CMessage& message) -> LRESULT {
        posted.emplace_back(message.nMessage, message.wParam);
        return 0;
    });
    CDiskSpaceWarningDlg yes(hMain);
    Press(yes, 1);
    CDiskSpaceWarningDlg no(hMain);
    Press(no, 2);
    // Posted messages are delivered only when the queue is pumped, so this must come before the
    // window is destroyed.
    PumpMessages();
    DestroyMessageWindow(hMain);
    EXPECT_EQ(yes.result(), QDialog::Accepted);
    EXPECT_EQ(no.result(), QDialog::Rejected);
    // Only Yes (id 1) posts anything: a WM_COMMAND asking for the options, while No (id 2) rejects
    // silently.
    EXPECT_EQ(posted, (std::vector<std::pair<UINT, WPARAM>>{{ui::WM_COMMAND, ID_OPTIONS_COMMAND}}));
}

} // namespace
