// The organize page's popups in a test's window tree, as the page loads them for its panes, and a user
// who looks at the next popup that opens and chooses one of its items.
#pragma once

#include "shell/editor_menu.h"
#include "shell/main_menu.h"
#include "ui/editor_menus.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include <array>
#include <functional>
#include <map>
#include <string>

// The popups become the tree's; the window owns them.
inline void LoadEditorMenus(QWidget* pWindow)
{
    auto* pMenus = new CEditorMenus(pWindow);
    std::array<QMenu*, kEditorPopupCount> popups{};
    for (size_t i = 0; i < popups.size(); ++i)
        popups[i] = BuildPopupMenu(EditorMenuTable()[i], nullptr);
    pMenus->SetPopups(popups);
}

// What a popup showed as it opened: its name and each command item's state.
struct OpenedPopup {
    struct State {
        bool bEnabled;
        bool bChecked;
    };
    bool bOpened = false;
    std::string strName;
    std::map<unsigned, State> items;

    bool Enabled(unsigned nCommand) const { return items.count(nCommand) && items.at(nCommand).bEnabled; }
    bool Checked(unsigned nCommand) const { return items.count(nCommand) && items.at(nCommand).bChecked; }
};

// Runs open, which should open a popup; once it shows, its state is noted and the item of nChoose is
// chosen with the keyboard (0, or a disabled item: the popup is closed without a choice).
inline OpenedPopup AnswerPopup(unsigned nChoose, const std::function<void()>& open)
{
    OpenedPopup seen;
    QTimer answer;
    answer.setSingleShot(true);
    QObject::connect(&answer, &QTimer::timeout, [&seen, nChoose] {
        auto* pMenu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!pMenu)
            return;
        seen.bOpened = true;
        seen.strName = pMenu->title().toStdString();
        QAction* pChosen = nullptr;
        for (QAction* pAction : pMenu->actions()) {
            const unsigned nCommand = pAction->data().toUInt();
            if (pAction->isSeparator() || pAction->menu() || nCommand == 0)
                continue;
            seen.items[nCommand] = {pAction->isEnabled(), pAction->isChecked()};
            if (nCommand == nChoose && pAction->isEnabled())
                pChosen = pAction;
        }
        if (!pChosen) {
            pMenu->close();
            return;
        }
        pMenu->setActiveAction(pChosen);
        QTest::keyClick(pMenu, Qt::Key_Return);
    });
    answer.start(0);
    open();
    return seen;
}

// A right click's menu request at a point of a widget.
inline void RequestContextMenu(QWidget* pWidget, QPoint point)
{
    QContextMenuEvent event(QContextMenuEvent::Mouse, point, pWidget->mapToGlobal(point));
    QApplication::sendEvent(pWidget, &event);
}
