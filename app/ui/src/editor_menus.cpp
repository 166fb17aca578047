/*
 * Owns the editor's popup menus and lets any widget reach them by climbing to its top-level window
 * and finding the CEditorMenus child there. TrackEditorPopup runs an optional init callback on the
 * menu, shows it at a screen point, and returns the chosen action's data as an unsigned id.
 */
#include "ui/editor_menus.h"

#include <QMenu>
#include <QWidget>

CEditorMenus::~CEditorMenus()
{
    for (QMenu* pPopup : m_popups)
        delete pPopup;
}

QMenu* CEditorMenus::GetPopup(int nPopup) const
{
    // Any index outside 0 to kEditorPopupCount - 1 gives nullptr rather than reading past the
    // array.
    return nPopup >= 0 && nPopup < kEditorPopupCount ? m_popups[static_cast<size_t>(nPopup)] : nullptr;
}

void CEditorMenus::SetPopups(const std::array<QMenu*, kEditorPopupCount>& popups)
{
    for (QMenu* pOld : m_popups)
        delete pOld;
    m_popups = popups;
}

QMenu* FindEditorPopup(const QWidget* pWidget, int nPopup)
{
    if (!pWidget)
        return nullptr;
    const QWidget* pTop = pWidget;
    while (pTop->parentWidget())
        pTop = pTop->parentWidget();
    const auto* pMenus = pTop->findChild<CEditorMenus*>();
    return pMenus ? pMenus->GetPopup(nPopup) : nullptr;
}

unsigned TrackEditorPopup(const QWidget* pWidget, int nPopup, QPoint screenPoint,
                          const std::function<void(QMenu&)>& init)
{
    QMenu* pMenu = FindEditorPopup(pWidget, nPopup);
    if (!pMenu)
        return 0;
    if (init)
        init(*pMenu);
    const QAction* pChosen = pMenu->exec(screenPoint);
    // 0 means both "no menu" and "nothing chosen", so an action whose data is 0 reads the same as
    // a cancel.
    return pChosen ? pChosen->data().toUInt() : 0;
}
