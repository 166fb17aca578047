// From the explore bar into albums as a user goes: Add All into the album the list shows, a mouse click
// on another album, removing its photos, the new rows' thumbnails and details, and files that hold no
// readable picture.
#include "explore_bar_beside.h"
#include "organizer_fixture.h"

#include "organizer/album_options_dlg.h"
#include "organizer/explore_bar_dlg.h"
#include "shellcore/shell_globals.h"
#include "organizer/photo_list_views.h"
#include "testsupport/file_bytes.h"
#include "ui/ctrl_id.h"

#include "korrin/break_link_info.h"
#include "korrin/dvd_image.h"
#include "testsupport/tool_run.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <latch>
#include <stdexcept>
#include <thread>

namespace {

namespace fs = std::filesystem;

// A holiday folder as a camera leaves it: 100 photos of 2048 x 1536, made once with ffmpeg, and beside
// them a photo cut off within its data and a text file named as a photo.
const fs::path& HolidayFolder()
{
    static const fs::path folder = [] {
        const fs::path dir = testsupport::SharedScratchFolder() / "holiday";
        fs::create_directories(dir);
        const testsupport::ToolRun run = testsupport::RunTool({"ffmpeg", "-nostdin", "-v", "error", "-f", "lavfi", "-i",
                                                               "testsrc2=size=2048x1536:rate=25", "-frames:v", "100",
                                                               "-q:v", "4", (dir / "IMG_%04d.jpg").string()});
        if (run.exitCode != 0)
            throw std::runtime_error("ffmpeg made no holiday photos: " + run.errors);
        const std::string strBytes = testsupport::ReadText(dir / "IMG_0001.jpg");
        std::ofstream(dir / "IMG_cut.jpg", std::ios::binary) << strBytes.substr(0, strBytes.size() / 2);
        std::ofstream(dir / "notes.jpg") << "Hotel: 3 nights, breakfast at 8\n";
        return dir;
    }();
    return folder;
}

// Threads that make thumbnails of a folder's photos over and over, each through photos of its own,
// as the thumbnail loaders of the program's lists do, until they are stopped.
class BusyDecoders {
public:
    BusyDecoders(const fs::path& folder, int nThreads) : m_started(nThreads)
    {
        std::vector<std::string> paths;
        for (const auto& entry : fs::directory_iterator(folder))
            paths.push_back(entry.path().string());
        std::sort(paths.begin(), paths.end());
        for (int i = 0; i < nThreads; ++i)
            m_threads.emplace_back([this, paths] {
                std::vector<std::unique_ptr<CDVDImage>> photos;
                for (const std::string& strPath : paths) {
                    photos.push_back(std::make_unique<CDVDImage>(nullptr));
                    photos.back()->Put_strPathName(strPath);
                }
                m_started.count_down();
                while (!m_bStop)
                    for (size_t n = 0; n < photos.size() && !m_bStop; ++n)
                        photos[n]->GetThumbnail(false, false);
            });
        m_started.wait();
    }
    ~BusyDecoders()
    {
        m_bStop = true;
        for (std::thread& thread : m_threads)
            thread.join();
    }

private:
    std::latch m_started;
    std::atomic<bool> m_bStop{false};
    std::vector<std::thread> m_threads;
};

class ExploreToAlbumTest : public OrganizerTest {
protected:
    ExploreToAlbumTest()
    {
        for (const char* pszName : {"s1.jpg", "s2.jpg", "s3.jpg"})
            Photo("Spring", pszName);
        for (const char* pszName : {"u1.jpg", "u2.jpg"})
            Photo("Summer", pszName);
        GetUIContext().m_pExploreBar = &m_bar;
        m_editor->SetSelectedFolderSource([this] { return m_strShown; });
        // The organize view's arrangement: the editor above the bar.
        m_beside.Window().resize(1024, 900);
        m_editor->setGeometry(0, 0, 1024, 600);
        m_bar.setGeometry(0, 600, 1024, 300);
        m_beside.Window().show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&m_beside.Window()));
    }
    ~ExploreToAlbumTest() override
    {
        m_editor->GetPhotoSheet()->GetPhotoPage()->StopThumbnailLoader(1);
        GetUIContext().m_pExploreBar = nullptr;
    }

    // The bar shows a folder of the scratch folder, its thumbnails made.
    void Show(const std::string& strFolder)
    {
        m_strShown = (m_scratch / strFolder).string();
        m_bar.ShowFolder(m_strShown);
        m_bar.WaitForThumbnails();
    }
    // Albums A and B, filled by Add All from Spring and Summer.
    void TwoAlbumsByAddAll()
    {
        MakeAlbums("AB");
        m_editor->SelectAlbum(Album(0));
        Show("Spring");
        m_editor->AddAllFiles();
        m_editor->SelectAlbum(Album(1));
        Show("Summer");
        m_editor->AddAllFiles();
    }
    CDVDAlbumImage* Album(int nIndex) const
    {
        return static_cast<CDVDAlbumImage*>(m_project.GetDVDAlbumArray().GetAt(nIndex));
    }
    // The mouse as a user clicks an entry of the album list.
    void ClickAlbum(int nEntry)
    {
        CMyListBoxA* list = m_editor->GetAlbumList();
        const QRect rect = list->visualItemRect(list->item(nEntry));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    }
    static std::vector<std::string> FileNames(const CDVDAlbumImage& album)
    {
        std::vector<std::string> names;
        for (const CDVDImage* pPhoto : album.GetDVDImageArray())
            names.push_back(fs::path(pPhoto->Get_strPathName()).filename());
        return names;
    }
    // Waits for the photo page's walk over its rows and takes the results it posted.
    void WaitForPhotoThumbnails()
    {
        ASSERT_TRUE(QTest::qWaitFor([this] { return !PhotoPage()->IsThumbnailLoaderRunning(); }, 20000));
        QCoreApplication::processEvents();
    }

    ExploreBarBeside m_beside{*m_editor};
    CExploreBarDlg& m_bar = m_beside.Bar();
    std::string m_strShown;
};

TEST_F(ExploreToAlbumTest, AClickedAlbumFillsThePhotoPageAndRemoveFreesOnlyItsPhotos)
{
    TwoAlbumsByAddAll();
    ASSERT_EQ(FileNames(*Album(0)), (std::vector<std::string>{"s1.jpg", "s2.jpg", "s3.jpg"}));
    ASSERT_EQ(FileNames(*Album(1)), (std::vector<std::string>{"u1.jpg", "u2.jpg"}));
    ASSERT_EQ(PhotoPage()->GetAlbum(), Album(1));

    ClickAlbum(0);
    EXPECT_EQ(m_editor->GetCurrentAlbum(), Album(0));
    EXPECT_EQ(PhotoPage()->GetAlbum(), Album(0)) << "a click refills the photo page";
    EXPECT_EQ(Column(CAlbumPhotoDlg::kNumber), (std::vector<std::string>{"0001", "0002", "0003"}));

    SelectRows({0});
    m_editor->RemoveSelectedPhotos();
    EXPECT_EQ(FileNames(*Album(0)), (std::vector<std::string>{"s2.jpg", "s3.jpg"}));
    EXPECT_EQ(FileNames(*Album(1)), (std::vector<std::string>{"u1.jpg", "u2.jpg"}));
    // Both covers are drawn from photos their albums hold (ASan sees a freed one).
    EXPECT_EQ(Album(0)->Get_pAlbumImage(), Album(0)->GetDVDImageArray().GetAt(0));
    EXPECT_EQ(Album(1)->Get_pAlbumImage(), Album(1)->GetDVDImageArray().GetAt(0));
    m_editor->GetAlbumList()->viewport()->grab();

    // Add All goes into the album the list shows.
    m_editor->AddAllFiles();
    EXPECT_EQ(FileNames(*Album(0)), (std::vector<std::string>{"s2.jpg", "s3.jpg", "u1.jpg", "u2.jpg"}));
    EXPECT_EQ(Album(1)->GetDVDImageCount(), 2);
}

TEST_F(ExploreToAlbumTest, RemoveLeavesAPhotoOfAnotherAlbumInItsAlbum)
{
    TwoAlbumsByAddAll();
    m_editor->SelectAlbum(Album(0));
    // The page lists B's photos while A is the selected album, as a stale page would.
    PhotoPage()->FillPhotoList(Album(1), 1);
    CDVDImage* pCover = Album(1)->Get_pAlbumImage();
    SelectRows({0});
    m_editor->RemoveSelectedPhotos();
    EXPECT_EQ(Album(0)->GetDVDImageCount(), 3);
    EXPECT_EQ(FileNames(*Album(1)), (std::vector<std::string>{"u1.jpg", "u2.jpg"}));
    EXPECT_EQ(Album(1)->Get_pAlbumImage(), pCover);
    EXPECT_EQ(pCover->Get_strPathName(), (m_scratch / "Summer" / "u1.jpg").string());
}

TEST_F(ExploreToAlbumTest, PhotosAddedFromTheBarShowTheirThumbnailsAndDetailsAtOnce)
{
    MakeAlbums("A");
    Show("Spring");
    m_editor->AddAllFiles();
    WaitForPhotoThumbnails();
    Show("Summer");
    m_bar.FileList().clearSelection();
    for (int i = 0; i < m_bar.FileList().count(); ++i)
        if (m_bar.ItemAt(i)->kind == ExplorePhoto)
            m_bar.FileList().item(i)->setSelected(true);
    m_editor->AddSelectedFiles(1, 0, 0);
    WaitForPhotoThumbnails();
    ASSERT_EQ(PhotoList()->topLevelItemCount(), 5);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const QTreeWidgetItem* row = PhotoList()->topLevelItem(i);
        EXPECT_FALSE(row->data(0, photolist::kThumbnailRole).value<QImage>().isNull());
        EXPECT_EQ(row->text(CAlbumPhotoDlg::kDimensions).trimmed(), "64 x 48");
        EXPECT_FALSE(row->text(CAlbumPhotoDlg::kName).isEmpty());
    }
}

TEST_F(ExploreToAlbumTest, FilesWithoutAReadablePictureAreNamedWhenAddedAndBeforeOutput)
{
    const fs::path folder = m_scratch / "Spring";
    std::ofstream(folder / "empty.jpg").flush();
    std::ofstream(folder / "notes.jpg") << "not a picture\n";
    {
        // A detailed photo cut off within its picture data.
        const std::string strWhole = (m_scratch / "whole.jpg").string();
        testsupport::MakePicture(320, 240, [](int x, int y) {
            return testsupport::Rgb{uint8_t(x * 7 ^ y * 13), uint8_t(x * y), uint8_t(x + y)};
        }).Save(strWhole.c_str(), CXIMAGE_FORMAT_JPG);
        const std::string strBytes = testsupport::ReadText(strWhole);
        std::ofstream(folder / "cut.jpg", std::ios::binary) << strBytes.substr(0, strBytes.size() * 3 / 5);
    }
    MakeAlbums("A");
    Show("Spring");
    m_editor->AddAllFiles();
    EXPECT_EQ(Album(0)->GetDVDImageCount(), 6);
    ASSERT_EQ(m_boxes.size(), 1u);
    const std::string& strBox = m_boxes[0];
    for (const char* pszName : {"empty.jpg", "notes.jpg", "cut.jpg"})
        EXPECT_NE(strBox.find((folder / pszName).string()), std::string::npos) << pszName;
    for (const char* pszName : {"s1.jpg", "s2.jpg", "s3.jpg"})
        EXPECT_EQ(strBox.find(pszName), std::string::npos) << pszName;

    CDVDAlbumArray emptyAlbums;
    CAlbumBreakLinkInfoArray report;
    m_project.FindInvalidObject(emptyAlbums, report);
    ASSERT_EQ(report.size(), 1u);
    std::vector<std::string> unreadable;
    for (const CDVDImage* pPhoto : report[0]->GetUnreadableImageArray())
        unreadable.push_back(fs::path(pPhoto->Get_strPathName()).filename());
    EXPECT_EQ(unreadable, (std::vector<std::string>{"cut.jpg", "empty.jpg", "notes.jpg"})) << "in album order";
    EXPECT_EQ(report[0]->GetDVDImageCount(), 0) << "none is missing";
}

// The options page had the album while it was empty; photos added on the photo page show in its
// slideshow length as soon as it is shown again, without a visit to the photo editor.
TEST_F(ExploreToAlbumTest, TheOptionsPageShowsTheLengthOfPhotosAddedElsewhere)
{
    MakeAlbums("A");
    m_editor->SelectAlbumPage(1);
    const auto* pLength =
        qobject_cast<const QLineEdit*>(ui::FindCtrl(m_editor->GetPhotoSheet()->GetOptionsPage(), 1107));
    ASSERT_NE(pLength, nullptr);
    ASSERT_EQ(m_editor->GetPhotoSheet()->GetOptionsPage()->GetAlbum(), Album(0));
    EXPECT_EQ(pLength->text(), "0:00:00");
    Show("Spring");
    m_editor->AddAllFiles();
    ASSERT_EQ(Album(0)->GetDVDImageCount(), 3);
    m_editor->SelectAlbumPage(1);
    EXPECT_NE(pLength->text(), "0:00:00");
    EXPECT_EQ(pLength->text().toStdString(), CAlbumOptionsOneDlg::FormatHms(Album(0)->GetEncodeMusicLength()));
}

// Add All of a large folder on a busy machine: the explore bar's loader still walks the folder, the
// photo cache copies the large photos, and other threads decode the same files. Only the files that
// hold no picture are named, every time, and the check before output names the same ones.
TEST_F(ExploreToAlbumTest, AddAllOfAManyPhotoFolderOnABusyMachineNamesOnlyTheFilesWithoutAPicture)
{
    constexpr int kRuns = 20, kDecoders = 3;
    const fs::path& holiday = HolidayFolder();
    for (int nRun = 0; nRun < kRuns; ++nRun) {
        SCOPED_TRACE("run " + std::to_string(nRun));
        // Each run adds a folder of its own, links to the same files, so that no thumbnail is made yet.
        const std::string strFolder = "Holiday" + std::to_string(nRun);
        const fs::path folder = m_scratch / strFolder;
        fs::create_directories(folder);
        for (const auto& entry : fs::directory_iterator(holiday))
            fs::create_symlink(entry.path(), folder / entry.path().filename());
        MakeAlbums(std::string(1, char('A' + nRun)));
        CDVDAlbumImage* pAlbum = Album(nRun);
        m_editor->SelectAlbum(pAlbum);
        m_boxes.clear();
        {
            m_strShown = folder.string();
            m_bar.ShowFolder(m_strShown); // its thumbnails are made while the photos are added
            const BusyDecoders decoders(folder, kDecoders);
            m_editor->AddAllFiles();
        }
        ASSERT_EQ(pAlbum->GetDVDImageCount(), 102);
        ASSERT_EQ(m_boxes.size(), 1u);
        const std::string& strBox = m_boxes[0];
        EXPECT_EQ(strBox.find("IMG_0"), std::string::npos) << strBox;
        for (const char* pszName : {"IMG_cut.jpg", "notes.jpg"})
            EXPECT_NE(strBox.find((folder / pszName).string()), std::string::npos) << pszName;

        CDVDAlbumArray emptyAlbums;
        CAlbumBreakLinkInfoArray report;
        m_project.FindInvalidObject(emptyAlbums, report);
        std::vector<std::string> unreadable;
        for (const auto& pInfo : report)
            if (pInfo->Get_pImageAlbum() == pAlbum)
                for (const CDVDImage* pPhoto : pInfo->GetUnreadableImageArray())
                    unreadable.push_back(fs::path(pPhoto->Get_strPathName()).filename());
        EXPECT_EQ(unreadable, (std::vector<std::string>{"IMG_cut.jpg", "notes.jpg"}));
    }
}

} // namespace
