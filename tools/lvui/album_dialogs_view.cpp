/*
 * Builds stand-alone Qt widgets that show the album dialogs outside their usual windows. Each view
 * loads a skin, then embeds its dialog as a plain child filling the view's layout. The properties
 * view also hands its dialog a member album and a sample name before running the dialog's
 * initialisation.
 */
#include "album_dialogs_view.h"

#include "organizer/album_dialogs.h"

#include "ui/minor_skin.h"

#include "korrin/album_image.h"

#include <QCoreApplication>
#include <QVBoxLayout>

namespace {

// The dialog inside a window of its own, after the skin its header picture comes from.
template <class Dialog>
class SkinnedDialogView : public QWidget {
public:
    SkinnedDialogView()
    {
        m_skin.LoadSkin(QCoreApplication::applicationDirPath().toStdString(), "pux.xml", false);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        m_pDialog = new Dialog(this);
        // Qt::Widget makes the dialog a child inside the layout instead of a top-level window of
        // its own.
        m_pDialog->setWindowFlags(Qt::Widget);
        layout->addWidget(m_pDialog);
    }

protected:
    CMinorSkin m_skin;
    Dialog* m_pDialog;
};

class AlbumPropertiesView : public SkinnedDialogView<CAlbumPropertiesDlg> {
public:
    AlbumPropertiesView()
    {
        // The album is a member, so this pointer stays valid for as long as the view and its
        // dialog live.
        m_pDialog->m_pAlbum = &m_album;
        m_pDialog->m_strAlbumName = "Summer at the lake";
        m_pDialog->OnInitDialog();
    }

private:
    CDVDAlbumImage m_album{nullptr};
};

} // namespace

std::unique_ptr<QWidget> MakeAlbumNameView()
{
    return std::make_unique<SkinnedDialogView<CAlbumNameDlg>>();
}

std::unique_ptr<QWidget> MakeAlbumPropertiesView()
{
    return std::make_unique<AlbumPropertiesView>();
}
