#include "timeline_view.h"
#include "view_project.h"

#include "timeline/timeline_ctrl.h"
#include "timeline/photo_options_dlg.h"
#include "timeline/timeline_messages.h"
#include "timeline/transition_options_dlg.h"

#include "shellcore/transition_catalogue.h"
#include "ui/cximage_qimage.h"
#include "ui/message_event.h"
#include "ui/minor_skin.h"

#include "cximage/ximage.h"
#include "korrin/album_image.h"
#include "korrin/album_records.h"
#include "korrin/dvd_image.h"
#include "korrin/dvd_project.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <algorithm>
#include <stdexcept>

namespace {

// A WAV file of silence, 8 kHz mono 16-bit: small, and measured like any song.
void WriteSilence(const QString& file, int nSeconds)
{
    // The data size is seconds × 8000 samples × 2 bytes; for 9 seconds that is 144000 bytes. The
    // RIFF size adds the 36 header bytes that follow it: "WAVE", the 24-byte fmt chunk and the
    // data chunk's 8-byte header.
    const uint32_t dwData = static_cast<uint32_t>(nSeconds) * 8000 * 2;
    QByteArray bytes;
    auto put32 = [&bytes](uint32_t v) { bytes.append(reinterpret_cast<const char*>(&v), 4); };
    auto put16 = [&bytes](uint16_t v) { bytes.append(reinterpret_cast<const char*>(&v), 2); };
    bytes.append("RIFF");
    put32(dwData + 36);
    bytes.append("WAVEfmt ");
    // The fmt chunk is 16 bytes long, with PCM format 1, one channel, 8000 samples per second,
    // 16000 bytes per second, a 2-byte block and 16 bits per sample.
    put32(16);
    put16(1);
    put16(1);
    put32(8000);
    put32(16000);
    put16(2);
    put16(16);
    bytes.append("data");
    put32(dwData);
    bytes.append(QByteArray(static_cast<int>(dwData), 0));
    QFile out(file);
    // A short write is refused like a failed open, so a song is never added from a truncated file.
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write " + file.toStdString());
}

// The album the views show, with what it needs: the skin, the transitions, the project.
class ViewAlbum {
public:
    explicit ViewAlbum(const QStringList& options)
    {
        QString project;
        int nAlbum = 0;
        // A value that is not a number after --album reads as 0, the first photo album. An option
        // without a value is refused.
        for (int i = 0; i < options.size(); ++i) {
            if (options[i] == "--project" && i + 1 < options.size())
                project = options[++i];
            else if (options[i] == "--album" && i + 1 < options.size())
                nAlbum = options[++i].toInt();
            else
                throw std::invalid_argument("the view takes no option " + options[i].toStdString());
        }
        const std::string programFolder = QCoreApplication::applicationDirPath().toStdString();
        m_minorSkin.LoadSkin(programFolder, "pux.xml", false);
        LoadBuiltinTransitions();
        // An entry without an icon gets a null image here, and a blank 40 × 30 picture below, so
        // the icon at each index of the list is the transition at that index of the catalogue.
        for (const TransitionEntry& entry : GetTransitionList())
            m_transitionIcons.push_back(entry.icon ? ui::ToQImage(*entry.icon) : QImage());
        m_icons.Create({40, 30});
        for (const QImage& icon : m_transitionIcons)
            m_icons.Add(icon.isNull() ? QImage(40, 30, QImage::Format_RGB32) : icon);

        // The album is made last, after the skin and the icon list it is shown with.
        m_pAlbum = project.isEmpty() ? MadeUpAlbum() : ProjectAlbum(project.toStdString(), nAlbum);
    }

    CDVDAlbumImage* Album() const { return m_pAlbum; }
    // The third photo, or the last of a shorter album.
    CDVDImage* Photo() const
    {
        const int nCount = m_pAlbum->GetDVDImageCount();
        if (nCount == 0)
            throw std::invalid_argument("the album has no photos");
        // For the made-up album's six photos this is index 2; for an album of two photos it is
        // index 1.
        return m_pAlbum->GetDVDImageArray()[std::min(2, nCount - 1)];
    }
    const CImageList& TransitionIcons() const { return m_icons; }
    const CImageList& TimelineIcons() const { return m_minorSkin.m_miscBitmaps.m_timelineIcons; }

private:
    CDVDAlbumImage* ProjectAlbum(const std::string& strPath, int nAlbum)
    {
        OpenViewProject(m_project, strPath);
        const CDVDAlbumArray& albums = m_project.GetDVDAlbumArray();
        // nAlbum counts photo albums only. For albums [video, photo, photo], "--album 1" picks
        // index 2.
        for (int i = 0, nPhotoAlbum = 0; i < albums.GetCount(); ++i)
            if (albums[i]->IsImageAlbum() && nPhotoAlbum++ == nAlbum)
                return static_cast<CDVDAlbumImage*>(albums[i]);
        throw std::invalid_argument("the project has no photo album " + std::to_string(nAlbum));
    }

    // Photos written as small coloured pictures into a scratch folder, with durations of their own on
    // some, a title, an annotation and two songs, so that every kind of item shows.
    CDVDAlbumImage* MadeUpAlbum()
    {
        if (!m_scratch.isValid())
            throw std::runtime_error("no scratch folder for the view's photos");
        const QString folder = m_scratch.path();
        CDVDAlbumImage* pAlbum = m_project.AllocImageAlbum();
        m_project.AddAlbum(pAlbum);
        // The title duration, the third photo's own duration and the fourth photo's annotation
        // each give the timeline an item of another kind.
        pAlbum->GetAlbumEffect().SetTitleDuration(4);
        const QColor colours[] = {Qt::darkCyan,  Qt::darkYellow, Qt::darkMagenta,
                                  Qt::darkGreen, Qt::darkBlue,   Qt::darkRed};
        int n = 0;
        for (const QColor& colour : colours) {
            QImage picture(160, 120, QImage::Format_RGB32);
            picture.fill(colour);
            const QString file = folder + QString("/photo%1.jpg").arg(n);
            picture.save(file);
            auto* pPhoto = new CDVDImage(pAlbum);
            pPhoto->Put_strPathName(file.toStdString());
            if (n == 2)
                pPhoto->Put_nTwoDuration(6);
            if (n == 3)
                pPhoto->SetAnnotation("voice.wav", 4000);
            pAlbum->AddDVDImage(pPhoto);
            ++n;
        }
        // The second photo is made active, so the view shows a selection on a photo other than the
        // first.
        pAlbum->Set_pActiveDVDImage(pAlbum->GetDVDImageArray()[1]);
        // Songs of 9 and 12 seconds are written as silent WAV files and added as the album's
        // background music.
        for (const auto& [name, nSeconds] : {std::pair{"first song.wav", 9}, {"second song.wav", 12}}) {
            const QString file = folder + "/" + name;
            WriteSilence(file, nSeconds);
            pAlbum->AddBackgroundMusic(file.toStdString());
        }
        return pAlbum;
    }

    CMinorSkin m_minorSkin;
    CDVDProject m_project;
    std::vector<QImage> m_transitionIcons;
    CImageList m_icons;
    // The made-up album's files, removed with the view.
    QTemporaryDir m_scratch{QDir::temp().filePath("lvui-timeline-XXXXXX")};
    CDVDAlbumImage* m_pAlbum = nullptr;
};

class TimelineView : public QWidget {
public:
    explicit TimelineView(const QStringList& options) : m_album(options)
    {
        m_pTimeline = std::make_unique<CTimelineCtrl>(&m_album.TimelineIcons(), this);
        CTimelineCtrl* pTimeline = m_pTimeline.get();
        pTimeline->Initialize(&m_album.TransitionIcons());
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(pTimeline);
        // The width is fixed at 900 and the height is the control's own minimum, so the shot's
        // size does not depend on the album.
        setFixedSize(900, pTimeline->minimumHeight());
        pTimeline->SetAlbum(m_album.Album());
        pTimeline->RebuildVideoTrack();
        pTimeline->RebuildMusicTrack();
        // The album's loop-audio flag is sent to the control as a message, after both tracks are
        // built.
        ui::SendMessage(pTimeline, timeline::kMsgSetLoop, m_album.Album()->Get_bLoopAudio(), 0);
    }

private:
    CMinorSkin m_skin;
    ViewAlbum m_album;
    // Last, so that it goes first on every path: it shows the album with the album's icons.
    std::unique_ptr<CTimelineCtrl> m_pTimeline;
};

// A dialog of the photo, kept together with the album it belongs to.
template <class Dialog>
class DialogView : public QWidget {
public:
    explicit DialogView(const QStringList& options) : m_album(options)
    {
        // The dialogs take their header pictures from the program's skin.
        m_skin.LoadSkin(QCoreApplication::applicationDirPath().toStdString(), "pux.xml", false);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        // Photo() throws when the album has no photos, so no dialog is made for an empty album.
        m_pDialog = std::make_unique<Dialog>(m_album.Photo(), this);
        // Plain widget flags embed the dialog in this view instead of letting it open as a window
        // of its own.
        m_pDialog->setWindowFlags(Qt::Widget);
        layout->addWidget(m_pDialog.get());
    }

private:
    CMinorSkin m_skin;
    ViewAlbum m_album;
    // Last, so that it goes first on every path: it shows the album's photo with the skin's pictures.
    std::unique_ptr<Dialog> m_pDialog;
};

} // namespace

std::unique_ptr<QWidget> MakeTimelineView(const QStringList& options)
{
    return std::make_unique<TimelineView>(options);
}

std::unique_ptr<QWidget> MakePhotoOptionsView(const QStringList& options)
{
    return std::make_unique<DialogView<CPhotoOptionsDlg>>(options);
}

std::unique_ptr<QWidget> MakeTransitionOptionsView(const QStringList& options)
{
    return std::make_unique<DialogView<CTransitionOptionsDlg>>(options);
}
