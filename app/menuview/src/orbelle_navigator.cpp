/*
 * An option page for DVD menu navigation: whether the disc uses a menu, what plays after an album
 * ends, and whether a slideshow follows. LoadOptions copies the project's disc menu options into
 * the controls. Each control's handler writes its own field back and marks the project changed
 * only when the value differs. The play-mode entries come from the language file, with built-in
 * texts used when the translation does not fit.
 */
#include "menuview/orbelle_navigator.h"

#include "menu_widgets.h"

#include "menuview/dialog_texts.h"
#include "menuview/menu_messages.h"

#include "ui/ctrl_id.h"
#include "ui/message_event.h"

#include "shellcore/localization.h"
#include "shellcore/play_modes.h"

#include "korrin/dvd_project.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>

COrbelleNavigator::COrbelleNavigator(CDVDProject* pProject, QWidget* parent)
    : QWidget(parent), m_pProject(pProject), m_pUseMenu(new QCheckBox), m_pPlayMode(new QComboBox),
      m_pPlaySlideshow(new QCheckBox)
{
    ui::SetCtrlId(this, IDD);
    PaintWithMenuPageColour(this);
    ui::SetCtrlId(m_pUseMenu, IDC_USE_MENU);
    ui::SetCtrlId(m_pPlayMode, IDC_PLAY_MODE);
    ui::SetCtrlId(m_pPlaySlideshow, IDC_PLAY_SLIDESHOW);

    auto* pGroup = new QGroupBox(QString::fromStdString(MenuLabelText("DVD Menu Navigation(Only DVD Disc)")));
    auto* pGroupLayout = new QVBoxLayout(pGroup);
    pGroupLayout->addWidget(m_pUseMenu);
    pGroupLayout->addWidget(new QLabel(QString::fromStdString(MenuLabelText("After playing over current album:"))));
    pGroupLayout->addWidget(m_pPlayMode);
    pGroupLayout->addWidget(m_pPlaySlideshow);
    pGroupLayout->addStretch();
    auto* pLayout = new QVBoxLayout(this);
    pLayout->addWidget(pGroup);

    LocalizeMenuDialog(this, IDD);
    // The list is filled before LoadOptions so the index it sets exists. The signals are connected
    // afterwards, so this first load runs no handler.
    FillPlayModes();
    LoadOptions();
    connect(m_pUseMenu, &QCheckBox::clicked, this, [this] { OnUseMenu(); });
    connect(m_pPlayMode, &QComboBox::currentIndexChanged, this, [this] { OnPlayMode(); });
    connect(m_pPlaySlideshow, &QCheckBox::clicked, this, [this] { OnPlaySlideshow(); });
}

void COrbelleNavigator::FillPlayModes()
{
    const QSignalBlocker blocker(m_pPlayMode);
    // The current row is kept across a refill, for example after a language change. On the first
    // fill it is -1.
    const int nCurrent = m_pPlayMode->currentIndex();
    m_pPlayMode->clear();
    const CLanguageFile language(GetLanguageFilePath());
    std::vector<std::string> items = ParseLangItemList(language.GetControlText(IDD, IDC_PLAY_MODE));
    // A translation whose entry count differs from the built-in list is ignored, and all the
    // built-in texts are used instead.
    if (items.size() != std::size(kPlayModeTexts))
        items.assign(std::begin(kPlayModeTexts), std::end(kPlayModeTexts));
    for (const std::string& item : items)
        m_pPlayMode->addItem(QString::fromStdString(item));
    m_pPlayMode->setCurrentIndex(nCurrent);
}

void COrbelleNavigator::LoadOptions()
{
    const _DISKMENU_OPTIONS_DATA& menu = m_pProject->GetOptionsData()->optDiskMenuData;
    const QSignalBlocker blocker(m_pPlayMode);
    m_pUseMenu->setChecked(menu.bUseDVDMenu != 0);
    m_pPlaySlideshow->setChecked(menu.bPlaySlideshowAfterPlayingMenu != 0);
    // A value from a project file may lie outside the list.
    m_pPlayMode->setCurrentIndex(((menu.nPlayMode % 4) + 4) % 4);
    m_pPlayMode->setEnabled(menu.bUseDVDMenu != 0);
}

bool COrbelleNavigator::event(QEvent* event)
{
    if (event->type() != ui::MessageEvent::EventType())
        return QWidget::event(event);
    auto* pMessage = static_cast<ui::MessageEvent*>(event);
    const bool bLanguage = pMessage->Message().nMessage == WM_LANGUAGE_CHANGED;
    // On a language change the shared handler relocalizes the page, and then the play-mode entries
    // are rebuilt from the new language file. On a project load, LoadOptions runs instead.
    if (HandleTabPageMessage(this, IDD, *pMessage, [this] { LoadOptions(); }) && bLanguage)
        FillPlayModes();
    return true;
}

void COrbelleNavigator::OnUseMenu()
{
    _DISKMENU_OPTIONS_DATA& menu = m_pProject->GetOptionsData()->optDiskMenuData;
    const int32_t bUse = m_pUseMenu->isChecked() ? 1 : 0;
    // Only a real change marks the project changed and posts WM_DISC_CONTENT_CHANGED to the main
    // window. The other two controls follow the checkbox either way.
    if (bUse != menu.bUseDVDMenu) {
        menu.bUseDVDMenu = bUse;
        m_pProject->Put_bDirty(1);
        ::PostMessage(CDVDProject::GetGlobalMainHWnd(), WM_DISC_CONTENT_CHANGED, 0, 0);
    }
    m_pPlayMode->setEnabled(bUse != 0);
    m_pPlaySlideshow->setEnabled(bUse != 0);
}

void COrbelleNavigator::OnPlayMode()
{
    _DISKMENU_OPTIONS_DATA& menu = m_pProject->GetOptionsData()->optDiskMenuData;
    // A current index of -1, from an empty list, is stored as mode 0.
    const int nMode = std::max(m_pPlayMode->currentIndex(), 0);
    if (nMode != menu.nPlayMode) {
        menu.nPlayMode = nMode;
        m_pProject->Put_bDirty(1);
    }
}

void COrbelleNavigator::OnPlaySlideshow()
{
    _DISKMENU_OPTIONS_DATA& menu = m_pProject->GetOptionsData()->optDiskMenuData;
    const int32_t bPlay = m_pPlaySlideshow->isChecked() ? 1 : 0;
    // As with the other handlers, an unchanged value leaves the project untouched.
    if (bPlay != menu.bPlaySlideshowAfterPlayingMenu) {
        menu.bPlaySlideshowAfterPlayingMenu = bPlay;
        m_pProject->Put_bDirty(1);
    }
}
