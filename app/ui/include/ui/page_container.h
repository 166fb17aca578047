// Several child pages laid over one rectangle, one shown at a time (the main window's step views, the
// burn view, the output profile pages). Not a window itself.
#pragma once

#include "core/messages.h"

#include <QPointer>
#include <QRect>
#include <QWidget>

#include <vector>

class CPageContainer {
public:
    CPageContainer() = default;
    // With m_bOwnsPages, deletes every page that still exists.
    ~CPageContainer();
    CPageContainer(const CPageContainer&) = delete;
    CPageContainer& operator=(const CPageContainer&) = delete;

    // Appends the page and moves it (keeping its size) onto the container's top-left corner, or centres
    // it there with m_bCentre (never above or left of the corner). False for a null page.
    bool AddPage(QWidget* page);
    // Shows page n and hides the others; -1 hides them all and keeps the current page. False, changing
    // nothing, for an n that names no page.
    bool ShowPage(int n);
    int GetCurrentPage() const { return m_nCurrent; }
    int GetPageCount() const { return static_cast<int>(m_pages.size()); }

    // Sends (bSend) or posts the message to one page; an index outside the pages does nothing.
    void SendToPage(int nIndex, bool bSend, UINT nMessage, WPARAM wParam, LPARAM lParam);
    void SendToAllPages(bool bSend, UINT nMessage, WPARAM wParam, LPARAM lParam);

    QRect m_rcContainer; // in global (screen) coordinates; set before pages are added
    bool m_bCentre = false;
    bool m_bOwnsPages = false;

private:
    std::vector<QPointer<QWidget>> m_pages;
    int m_nCurrent = -1;
};
