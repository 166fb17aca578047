/*
 * Builds one grid of the toolkit's popups and pickers: a balloon tip and a progress popup as
 * grabbed pictures, a transition preview held at frame 30 of catalogue entry 2, the transition
 * list, the clip-art picker over the program's ArtClip .emf files, and the text-effect picker over
 * effect_list.xml. Captions go in rows 0, 2 and 4, above their widgets in rows 1, 3 and 5. The
 * view owns the preview's background colour and the effects the texture list points into, so both
 * live as long as the widgets using them.
 */
#include "popups_view.h"
#include "popup_pictures.h"

#include "xml/xml_parse.h"
#include "shellcore/transition_catalogue.h"
#include "ui/emf_list_box.h"
#include "ui/program_resources.h"
#include "ui/progress_popup.h"
#include "ui/texture_list_box.h"
#include "ui/transition_list_box.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QGridLayout>
#include <QLabel>

namespace {

constexpr int kHeartIris = 2;
constexpr int kPreviewFrame = 30;

// A window of its own (balloon, popup) shown in the view as the picture it draws.
QLabel* PictureOf(QWidget& window, QWidget* pParent)
{
    // The label keeps what the window drew at this moment; later changes to the window do not
    // reach it.
    auto* label = new QLabel(pParent);
    label->setPixmap(window.grab());
    return label;
}

QLabel* Caption(const QString& text, QWidget* pParent)
{
    auto* label = new QLabel(text, pParent);
    label->setStyleSheet("font-weight: bold");
    return label;
}

class PopupsView : public QWidget {
public:
    PopupsView()
    {
        const QString program = QCoreApplication::applicationDirPath();
        auto* grid = new QGridLayout(this);

        grid->addWidget(Caption("Balloon tip", this), 0, 0);
        auto* balloon = new QLabel(this);
        balloon->setPixmap(BalloonPicture("Drag a music clip onto the timeline\nto play it under these photos.",
                                          ui::LoadProgramIcon(ui::IDI_MUSIC_CLIP)));
        grid->addWidget(balloon, 1, 0, Qt::AlignTop);

        // A local: it goes when the constructor ends, so its title and picture are taken here
        // first.
        CProgressPopup popup(nullptr, "Saving project", true, false);
        popup.SetRange(0, 1000, 1);
        popup.SetText("Writing \"Holiday 2026.lmv\"\n12 of 31 albums");
        popup.SetPos(421);
        grid->addWidget(Caption("Progress popup: " + popup.GetWindow()->windowTitle(), this), 0, 1);
        grid->addWidget(PictureOf(*popup.GetWindow(), this), 1, 1, Qt::AlignTop);

        // PreviewAtFrame loads the built-in transitions before the catalogue is read below, and
        // throws when entry kHeartIris is missing, so indexing the catalogue is in range once it
        // returns.
        grid->addWidget(PreviewAtFrame(kHeartIris, kPreviewFrame, &m_background, this), 3, 0);
        const std::vector<TransitionEntry>& catalogue = GetTransitionList();
        grid->addWidget(Caption(QString("Transition preview, frame %1 of \"%2\"")
                                    .arg(kPreviewFrame)
                                    .arg(QString::fromStdString(catalogue[kHeartIris].strName)),
                                this),
                        2, 0);

        auto* transitions = new CTransitionListBox(catalogue, this);
        // Adds the eight entries numbered 1 to 8 and selects the second row.
        for (int i = 1; i <= 8; ++i)
            transitions->AddTransition(i);
        transitions->setCurrentRow(1);
        transitions->setFixedSize(300, 250);
        grid->addWidget(Caption("Transition list", this), 2, 1);
        grid->addWidget(transitions, 3, 1, Qt::AlignTop);

        auto* clipArt = new CEmfListBox(this);
        QDirIterator files(program + "/ArtClip", {"*.emf"}, QDir::Files, QDirIterator::Subdirectories);
        QStringList paths;
        while (files.hasNext())
            paths << files.next();
        // Sorted so the picker's order does not hang on the order the folder is walked in; a
        // missing or empty ArtClip folder leaves the list empty.
        paths.sort();
        for (const QString& path : paths)
            clipArt->AddFile(path);
        clipArt->setCurrentRow(0);
        clipArt->setFixedSize(384, 100);
        grid->addWidget(Caption("Clip-art picker", this), 4, 0);
        grid->addWidget(clipArt, 5, 0, Qt::AlignTop);

        CXMLParse effects;
        effects.InitXMLParse((program + "/texteffect/effect_list.xml").toStdString());
        // Sized before any effect is added, so the vector never reallocates and the pointers given
        // to the texture list stay valid.
        m_effects.resize(6);
        auto* textures = new CTextureListBox(this);
        for (size_t i = 0; i < m_effects.size(); ++i)
            if (CPhotoTextEffect::ReadEffectFromXML(effects, "/TEXT_EFFECT/data[@id='" + std::to_string(i) + "']",
                                                    m_effects[i]))
                textures->AddEffect(&m_effects[i]);
        textures->setCurrentRow(1);
        textures->setFixedSize(300, 140);
        grid->addWidget(Caption("Text-effect picker", this), 4, 1);
        grid->addWidget(textures, 5, 1);
    }

private:
    // The preview reads the colour through a pointer, so it lives in the view; 0 is black.
    COLORREF m_background = 0;
    std::vector<_TextEffect> m_effects;
};

} // namespace

std::unique_ptr<QWidget> MakePopupsView()
{
    return std::make_unique<PopupsView>();
}
