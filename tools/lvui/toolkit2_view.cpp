/*
 * Builds a fixed 1040 x 420 widget that lays out toolkit controls in an opened or mid-run state: a
 * colour button with its palette dialog turned into a child, a drop-down list whose popup is moved
 * into the view and placed by the ui helpers, an album list box fed from a made-up project, a
 * balloon picture and one transition preview frame. The view owns the theme and project that the
 * albums point to, so they last as long as the list that shows them. MakeToolkit2View is the only
 * way to build it.
 */
#include "toolkit2_view.h"
#include "popup_pictures.h"

#include "ui/album_list_box.h"
#include "ui/color_pick_button.h"
#include "ui/drop_list.h"
#include "ui/program_resources.h"

#include "korrin/album_image.h"
#include "korrin/album_movie.h"
#include "korrin/dvd_image.h"
#include "korrin/dvd_project.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPainter>

namespace {

// The transition index handed to PreviewAtFrame and the frame the preview is stopped at; the
// caption above the preview prints kPreviewFrame.
constexpr size_t kHeartIris = 2;
constexpr int kPreviewFrame = 30;

// A row background of the album list: a rounded panel in the colour of its state.
QImage RowBackground(const QColor& fill)
{
    // The image starts transparent so the corners outside the rounded panel stay clear; the
    // rectangle starts half a pixel in so the one-pixel antialiased border, ending at 229.5 and
    // 69.5, falls inside the 230 x 70 image.
    QImage image(230, 70, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(fill.darker(140));
    painter.setBrush(fill);
    painter.drawRoundedRect(QRectF(0.5, 0.5, 229, 69), 8, 8);
    return image;
}

AlbumListSkin ViewAlbumListSkin()
{
    // The list gets six backgrounds: normal, selected and greyed, then the same three each
    // darkened by a factor of 110.
    const QColor normal(214, 228, 245), selected(250, 200, 120), greyed(210, 210, 210);
    AlbumListSkin skin;
    skin.backgrounds = {RowBackground(normal),
                        RowBackground(selected),
                        RowBackground(greyed),
                        RowBackground(normal.darker(110)),
                        RowBackground(selected.darker(110)),
                        RowBackground(greyed.darker(110))};
    return skin;
}

// The parent owns the label; adjustSize makes it as large as its text.
QLabel* Caption(const QString& text, QPoint place, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->move(place);
    label->adjustSize();
    return label;
}

// Holds the albums the list shows.
class Toolkit2View : public QWidget {
public:
    Toolkit2View()
    {
        // The fixed size is also the area passed to the palette dialog below.
        setFixedSize(1040, 420);
        setAutoFillBackground(true);

        Caption("Colour button, palette open:", {20, 10}, this);
        auto* colour = new CColorPickButton(this);
        colour->setGeometry(20, 32, 60, 22);
        colour->m_crColor = 0x0000FF;
        // The palette is a window of its own; here it is shown inside the view, where it opens.
        auto* palette = new CColorPaletteDlg(QRect(20, 32, 60, 22), size(), this);
        // With Qt::Widget the palette becomes a child drawn inside the view, moved to y = 54, just
        // under the button at y = 32 with height 22.
        palette->setWindowFlags(Qt::Widget);
        palette->move(20, 54);

        Caption("Drop-down list, open:", {20, 210}, this);
        auto* drop = new CDropListButton(this);
        // The button sits at y = 360 and its caption at y = 210, which leaves room above the
        // button for the popup placed from the button's geometry.
        drop->Create("Portable Player", QRect(20, 360, 220, 22), this, 1124, CDropListButton::kDefault, 0,
                     CDropListButton::kDefault, CDropListButton::kDefault, nullptr, 0xFFFFFF, 0x808080);
        CDropListPopup* popup = drop->GetPopup();
        for (const char* group : {"Portable Player", "Mobile Phone", "Web Video", "HD Video", "Archive"})
            popup->m_pList->AddItem(group);
        // Row 2 of the five groups, "Web Video", is shown as the current one.
        popup->m_pList->setCurrentRow(2);
        // Reparented as a plain widget, the popup is drawn inside the view instead of as a window
        // of its own.
        popup->setParent(this, Qt::Widget);
        // The popup's height comes from the five items and the item height, with the button's
        // maximum list height passed along.
        const int nHeight =
            ui::DropListHeight(popup->m_pList->count(), popup->m_pList->GetItemHeight(), drop->m_nMaxListHeight);
        popup->setGeometry(ui::DropListPopupRect(drop->geometry(), drop->m_nPopupWidth, nHeight));

        Caption("Album list box:", {320, 10}, this);
        // The skin is passed as a function for the list to call, not as a finished skin.
        auto* albums = new CMyListBoxA(ViewAlbumListSkin, this);
        // Three rows and 4 pixels more.
        albums->setGeometry(320, 32, 260, 3 * CMyListBoxA::kRowHeight + 4);
        // The albums must be added before setCurrentRow(0), since row 0 only exists once the list
        // has an album.
        MakeAlbums(*albums);
        albums->setCurrentRow(0);

        Caption("Balloon tip:", {320, 290}, this);
        auto* balloon = new QLabel(this);
        balloon->setPixmap(BalloonPicture("Drop a music clip on an album\nto play it under its photos.",
                                          ui::LoadProgramIcon(ui::IDI_MUSIC_CLIP)));
        balloon->move(320, 312);
        balloon->adjustSize();

        Caption(QString("Transition preview, frame %1:").arg(kPreviewFrame), {620, 10}, this);
        // m_background is passed by address; as a member it lasts as long as the view that owns
        // the preview.
        PreviewAtFrame(kHeartIris, kPreviewFrame, &m_background, this)->move(620, 32);
    }

private:
    // Adds three albums to both the project and the list, in the same order, so the rows read
    // trip, party, clips: a 24-photo album with a cover and the theme, a 9-photo album with a
    // cover, and a movie album with no photos.
    void MakeAlbums(CMyListBoxA& list)
    {
        m_theme.strName = "Lake Shore";
        // The two cover pictures are read from the "images" folder beside the lvui executable.
        const std::string images = QCoreApplication::applicationDirPath().toStdString() + "/images/";
        auto* trip = new CDVDAlbumImage(&m_project);
        trip->Set_strAlbumName("Summer by the lake");
        for (int i = 0; i < 24; ++i)
            trip->AddDVDImage(new CDVDImage(trip));
        // Only the first photo of each photo album gets a file and becomes its cover; the others
        // have no path.
        CDVDImage* pCover = trip->GetDVDImageArray()[0];
        pCover->Put_strPathName(images + "transpreview1.jpg");
        trip->Set_pAlbumImage(pCover);
        trip->SetAlbumTheme(&m_theme);
        auto* party = new CDVDAlbumImage(&m_project);
        party->Set_strAlbumName("Birthday party");
        for (int i = 0; i < 9; ++i)
            party->AddDVDImage(new CDVDImage(party));
        pCover = party->GetDVDImageArray()[0];
        pCover->Put_strPathName(images + "transpreview2.jpg");
        party->Set_pAlbumImage(pCover);
        // Under a drag: drawn selected, texts a pixel up and left.
        party->Set_dwUIData1(1);
        auto* clips = new CDVDAlbumMovie(&m_project);
        clips->Set_strAlbumName("Holiday clips");
        for (CDVDAlbumBase* album : std::initializer_list<CDVDAlbumBase*>{trip, party, clips}) {
            m_project.AddAlbum(album);
            list.AddAlbum(album);
        }
    }

    // m_theme is declared before m_project, so it is destroyed after it and outlives the project
    // that holds the album pointing to it.
    _ALBUM_THEME m_theme;
    CDVDProject m_project;
    COLORREF m_background = 0;
};

} // namespace

std::unique_ptr<QWidget> MakeToolkit2View()
{
    return std::make_unique<Toolkit2View>();
}
