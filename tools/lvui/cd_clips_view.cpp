/*
 * Builds two views: the audio CD import dialog set on a cue image, and a video clips page over a
 * movie album of four sample clips. Both views share one lazily loaded skin. The import view
 * writes a silent disc image when none is given and sets its cue path in an environment variable
 * before the dialog is built. It then selects that image in the device list, emits activated so
 * the dialog reacts to the choice, and checks two track rows. The clips view installs its own
 * project as the global one and clears it again in its destructor.
 */
#include "cd_clips_view.h"

#include "organizer/video_clips_page.h"
#include "audiotools/import_audio_cd_dlg.h"

#include "ui/minor_skin.h"

#include "korrin/album_movie.h"
#include "korrin/dvd_project.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace {

CMinorSkin& Skin()
{
    // These are function statics, so the skin is built once and loaded on the first call, and both
    // views get references to the same object. applicationDirPath needs the QApplication, so the
    // first call must come after it exists.
    static CMinorSkin skin;
    static bool bLoaded = false;
    if (!bLoaded) {
        skin.LoadSkin(QCoreApplication::applicationDirPath().toStdString(), "pux.xml", false);
        bLoaded = true;
    }
    return skin;
}

// A disc of three tracks (20 s, 3 min 5 s, 47 s) of silence, kept while lvui runs.
std::string MadeUpDisc()
{
    // This is static so the folder and its files last until the program exits. A QTemporaryDir
    // removes its folder when it is destroyed. A second call rewrites the same two files.
    static QTemporaryDir folder;
    const std::string strBin = QDir(folder.path()).filePath("disc.bin").toStdString();
    const std::string strCue = QDir(folder.path()).filePath("disc.cue").toStdString();
    // Audio CD sectors run 75 per second at 2352 bytes each. 20 + 185 + 47 = 252 s gives 18900
    // sectors, which is 44452800 zero bytes.
    const uint32_t nSectors = (20 + 185 + 47) * 75;
    std::ofstream(strBin, std::ios::binary) << std::string(size_t(nSectors) * 2352, '\0');
    // INDEX times are minutes:seconds:frames. Track 2 starts at 20 s and track 3 at 20 + 185 = 205
    // s, which is 03:25. That leaves 47 s for track 3.
    std::ofstream(strCue) << "FILE \"disc.bin\" BINARY\n"
                             "  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n"
                             "  TRACK 02 AUDIO\n    INDEX 01 00:20:00\n"
                             "  TRACK 03 AUDIO\n    INDEX 01 03:25:00\n";
    return strCue;
}

// A 160 x 120 thumbnail of two colours, bottom-up BGR rows as the clip keeps them.
void PaintThumbnail(_DV_LIST_ITEM_DATA& clip, uint8_t red, uint8_t green, uint8_t blue)
{
    clip.nThumbnailWidth = 160;
    clip.nThumbnailHeight = 120;
    // Three bytes a pixel with no row padding: 160 × 3 = 480 bytes a row, 57600 bytes in all.
    clip.thumbnailBits.resize(160 * 3 * 120);
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 160; ++x) {
            uint8_t* p = &clip.thumbnailBits[size_t(y * 160 + x) * 3];
            // The rows are bottom-up, so y > 50 is the upper part of the picture. It gets the sky
            // colour, and the lower part gets the clip's own colour. Byte order is blue, green,
            // red.
            const bool bSky = y > 50;
            p[0] = bSky ? 230 : blue;
            p[1] = bSky ? 200 : green;
            p[2] = bSky ? 150 : red;
        }
}

class ClipsView : public QWidget {
public:
    explicit ClipsView(bool bDetails)
    {
        CDVDProject::SetGlobalDVDProject(&m_project);
        m_pAlbum = m_project.AllocMovieAlbum();
        m_project.AddAlbum(m_pAlbum);
        const std::string strProgram = QCoreApplication::applicationFilePath().toStdString();
        struct Sample {
            const char* pszFile;
            int nWidth, nHeight, bDV;
            uint32_t nStart, nEnd;
            uint8_t red, green, blue;
        };
        // The first and third samples point at the program's own file so that file exists on disk.
        // The other two paths are made up and need not exist.
        for (const Sample& sample : {Sample{strProgram.c_str(), 720, 576, 1, 0, 65000, 40, 140, 60},
                                     Sample{"/videos/holiday/beach.mpg", 720, 480, 1, 12000, 3732000, 180, 120, 40},
                                     Sample{strProgram.c_str(), 1280, 720, 0, 1500, 9000, 90, 60, 150},
                                     Sample{"/videos/party.avi", 640, 480, 0, 0, 42000, 200, 60, 60}}) {
            _DV_LIST_ITEM_DATA* pClip = CDVDAlbumMovie::AllocVideoItemData();
            pClip->strFile = pClip->strFileSrc = sample.pszFile;
            pClip->videoFormat.biWidth = sample.nWidth;
            pClip->videoFormat.biHeight = sample.nHeight;
            pClip->bDVVideo = sample.bDV;
            pClip->segments = {{0, 1000, sample.nStart, sample.nEnd}};
            PaintThumbnail(*pClip, sample.red, sample.green, sample.blue);
            m_pAlbum->AddVideoItemData(pClip, false);
        }
        // The page is given the address of m_pAlbum, not the album itself, so the member must stay
        // put while the page lives.
        m_pPage = new CVideoClipsPage(&m_pAlbum, &Skin().m_videoClipsToolbar, this);
        auto* pLayout = new QVBoxLayout(this);
        pLayout->setContentsMargins(0, 0, 0, 0);
        pLayout->addWidget(m_pPage);
        // The list is filled before the details switch and the selection, so row 1 (the second
        // clip) exists to be selected. UpdateButtons then reflects that selection.
        m_pPage->FillList(m_pAlbum);
        if (bDetails)
            m_pPage->SetDetailsView();
        m_pPage->CurrentView()->selectionModel()->select(m_pPage->Model().index(1, 0),
                                                         QItemSelectionModel::Select | QItemSelectionModel::Rows);
        m_pPage->UpdateButtons();
        setFixedSize(760, 420);
    }
    ~ClipsView() override
    {
        // The page is deleted here, explicitly. As a child widget it would otherwise be deleted by
        // the QWidget base destructor, which runs after m_project and m_pAlbum are already
        // destroyed.
        delete m_pPage;
        CDVDProject::SetGlobalDVDProject(nullptr);
    }

private:
    CDVDProject m_project;
    CDVDAlbumMovie* m_pAlbum = nullptr;
    CVideoClipsPage* m_pPage = nullptr;
};

} // namespace

std::unique_ptr<QWidget> MakeImportAudioCDView(const QStringList& options)
{
    std::string strCue;
    // Either exactly --cue and a path, or no options at all, in which case the made-up disc is
    // used.
    if (options.size() == 2 && options[0] == "--cue")
        strCue = options[1].toStdString();
    else if (options.isEmpty())
        strCue = MadeUpDisc();
    else
        throw std::invalid_argument("the view takes --cue DISC.cue only");
    // The last argument, 1, overwrites any value already set. This must happen before the dialog
    // is constructed.
    setenv(kCDImagesVariable, strCue.c_str(), 1);
    auto pDialog = std::make_unique<CImportAudioCDDlg>(nullptr, &Skin());
    // The device list must hold the image under its cue path. Otherwise the input is rejected as
    // invalid, with exit status 2.
    const int nImage = pDialog->m_pDevice->findText(QString::fromStdString(strCue));
    if (nImage < 0)
        throw std::invalid_argument("the image " + strCue + " is not listed");
    pDialog->m_pDevice->setCurrentIndex(nImage);
    // setCurrentIndex does not emit activated, which QComboBox sends only on a user's choice. So
    // it is emitted by hand to run the dialog's handling of the chosen drive.
    emit pDialog->m_pDevice->activated(nImage);
    QApplication::processEvents();
    // Rows 0 and 2 are the first and third tracks. A row that does not exist is skipped instead of
    // failing.
    for (int nRow : {0, 2})
        if (QTreeWidgetItem* pRow = pDialog->m_pTracks->topLevelItem(nRow))
            pRow->setCheckState(CImportAudioCDDlg::kColumnNumber, Qt::Checked);
    return pDialog;
}

std::unique_ptr<QWidget> MakeVideoClipsPageView(const QStringList& options)
{
    // Accepts no options or exactly --details. Anything else is invalid.
    if (options.size() > 1 || (options.size() == 1 && options[0] != "--details"))
        throw std::invalid_argument("the view takes --details only");
    return std::make_unique<ClipsView>(options.size() == 1);
}
