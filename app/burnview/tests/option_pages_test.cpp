// The burn view's option pages: what they load and store, and when a change marks the albums.
#include "view_fixture.h"

#include "burnview/burn_opt_recorder.h"
#include "burnview/burn_opt_udf.h"
#include "burnview/burn_opt_web_album_page.h"
#include "burnview/burn_option_tv.h"
#include "burnview/view_messages.h"

#include "production/web_album_style_list.h"
#include "ui/ctrl_id.h"
#include "ui/message_event.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>

namespace {

// Receives the numbered messages posted to it.
class PreviewRecorder : public QWidget {
public:
    // This counts only WM_TV_ASPECT_CHANGED messages, and other event types go on to QWidget.
    int nAspectChanges = 0;

protected:
    bool event(QEvent* pEvent) override
    {
        if (pEvent->type() != ui::MessageEvent::EventType())
            return QWidget::event(pEvent);
        if (static_cast<ui::MessageEvent*>(pEvent)->Message().nMessage == WM_TV_ASPECT_CHANGED)
            ++nAspectChanges;
        // Every message event is reported as handled, whatever its number.
        return true;
    }
};

template <typename T>
T* Find(QWidget* pPage, int nID)
{
    // The cast is unchecked, so the caller must name the widget type that the id holds.
    return static_cast<T*>(ui::FindCtrl(pPage, nID));
}

using OptionPagesTest = ViewTest;

TEST_F(OptionPagesTest, CopiesBelowOneAreStoredAsOne)
{
    for (const int nCopies : {0, -3}) {
        SCOPED_TRACE(nCopies);
        m_project.GetOptionsData()->optRecorderData.nCopies = nCopies;
        CBurnOptRecorder page;
        page.show();
        // Showing the page already rewrites a stored count of 0 or below to 1, before any edit.
        EXPECT_EQ(m_project.GetOptionsData()->optRecorderData.nCopies, 1);
        Find<QSpinBox>(&page, 1149)->setValue(0);
        page.hide();
        // A spin box set to 0 is still stored as 1 when the page hides.
        EXPECT_EQ(m_project.GetOptionsData()->optRecorderData.nCopies, 1);
    }
}

TEST_F(OptionPagesTest, ShowingTheRecorderPageResetsTheSpeed)
{
    struct Case {
        int nDiscFormat;
        const char* pszSpeed;
    };
    // Disc formats 1 and 2 show the maximum speed, and format 0 shows a fixed entry. In each case
    // the stored speed 3 is replaced by the format's default once the page hides.
    for (const Case& c : {Case{1, "Max. Speed"}, Case{2, "Max. Speed"}, Case{0, "2(2.4)x (2770/3324 kb/s)"}}) {
        SCOPED_TRACE(c.nDiscFormat);
        m_project.SetOutputDiscFormat(c.nDiscFormat);
        m_project.GetOptionsData()->optRecorderData.nSpeed = 3;
        CBurnOptRecorder page;
        page.show();
        EXPECT_EQ(Find<QComboBox>(&page, 1058)->currentText().toStdString(), c.pszSpeed);
        page.hide();
        EXPECT_EQ(m_project.GetOptionsData()->optRecorderData.nSpeed,
                  CBurnOptRecorder::DefaultSpeed(m_project.GetOutputDiscFormat()));
    }
}

TEST_F(OptionPagesTest, FileSystemTextsAreCutAndStoredOnlyWhenChanged)
{
    m_project.GetOptionsData()->optUDFData.szCopyright = std::string(40, 'c');
    CBurnOptUDF page(m_shell);
    page.show();
    EXPECT_EQ(Find<QLineEdit>(&page, 1047)->text().size(), 37);
    m_project.GetOptionsData()->optUDFData.szCopyright = std::string(37, 'c');
    m_project.Put_bDirty(0);
    // The project value now equals the 37 characters shown and the dirty flag is cleared, so
    // hiding finds nothing changed and the project stays clean.
    page.hide();
    EXPECT_EQ(m_project.Get_bDirty(), 0);
    page.show();
    Find<QLineEdit>(&page, 1042)->setText("HOLIDAY");
    // This message stores pending edits without hiding the page, and a real change marks the
    // project.
    ui::SendMessage(&page, WM_STORE_PENDING_EDITS, 0, 0);
    EXPECT_EQ(m_project.GetOptionsData()->optUDFData.szVolumeLabel, "HOLIDAY");
    EXPECT_EQ(m_project.Get_bDirty(), 1);
}

TEST_F(OptionPagesTest, StandardAndAntiFlickerMarkAlbumsOnlyWhenThePageHides)
{
    AddAlbum();
    CBurnOptionTV page(CBurnOptionTV::Mode::Project);
    page.show();
    // This clicks the standard the project does not use: 1050 for a PAL project and 1049
    // otherwise.
    Find<QRadioButton>(&page, m_project.Get_bPAL() ? 1050 : 1049)->click();
    Find<QCheckBox>(&page, 1056)->click();
    // While the page is shown, neither click marks the albums.
    EXPECT_FALSE(AllAlbumsMarked(m_project));
    page.hide();
    EXPECT_TRUE(AllAlbumsMarked(m_project));
}

TEST_F(OptionPagesTest, AspectChangeRefreshesBothPreviews)
{
    AddAlbum();
    PreviewRecorder slideshow, menu;
    CBurnOptionTV page(CBurnOptionTV::Mode::Project);
    page.SetPreviews(&slideshow, &menu);
    page.show();
    auto* pAspect = Find<QComboBox>(&page, 1055);
    // Stepping to the next of three entries, wrapping from 2 back to 0, always changes the
    // selection.
    pAspect->setCurrentIndex((pAspect->currentIndex() + 1) % 3);
    // The preview notices are posted, so events are processed before they are counted.
    QCoreApplication::processEvents();
    EXPECT_EQ(slideshow.nAspectChanges, 1);
    EXPECT_EQ(menu.nAspectChanges, 1);
    // The stored correction is the combo's index.
    EXPECT_EQ(m_project.GetTVCorrection(), pAspect->currentIndex());
    EXPECT_TRUE(AllAlbumsMarked(m_project));
}

TEST_F(OptionPagesTest, RecordModeLeavesTheProjectAlone)
{
    _TV_OPTIONS_DATA record;
    record.bPAL = 1;
    record.nCorrection = 2;
    CBurnOptionTV page(CBurnOptionTV::Mode::Record);
    page.SetTVOptions(record);
    page.show();
    // In Record mode, 1050 clears the PAL flag only in the page's own copy, and the project's TV
    // options keep their default values.
    Find<QRadioButton>(&page, 1050)->click();
    page.hide();
    _TV_OPTIONS_DATA read;
    page.GetTVOptions(read);
    EXPECT_EQ(read.bPAL, 0);
    EXPECT_EQ(read.nCorrection, 2);
    EXPECT_EQ(m_project.GetOptionsData()->optTVData, _TV_OPTIONS_DATA{});
}

TEST_F(OptionPagesTest, RelativeWebAlbumFolderIsStoredAbsolute)
{
    CWebAlbumStyleList styles;
    styles.SetTemplateFolder((m_scratch / "web_template").string());
    styles.Load();
    CBurnOptWebAlbumPage page(styles, m_shell);
    // The stored path is the scratch folder joined with the typed text, with its surrounding
    // spaces trimmed.
    Find<QLineEdit>(&page, 1194)->setText("  albums/summer ");
    ui::SendMessage(&page, WM_COMMIT_WEB_ALBUM_FOLDER, 0, 0);
    const std::string expected = (m_scratch / "albums/summer").string();
    EXPECT_EQ(GetAppSettings().m_avOutputProfile.m_strOutputFolder, expected);
    EXPECT_EQ(styles.GetOutputFolder(), expected);
    // Committing the folder also creates it.
    EXPECT_TRUE(std::filesystem::is_directory(expected));
}

} // namespace
