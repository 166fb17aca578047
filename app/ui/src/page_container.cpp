/*
 * Keeps a list of page widgets placed in one rectangle and shows one of them at a time. AddPage
 * moves each page to the container's top-left corner, or centres it there, and ShowPage hides all
 * the others. SendToPage and SendToAllPages deliver a message to pages either at once or queued.
 * Pages are held through QPointer, so a page deleted elsewhere becomes null and is skipped.
 */
#include "ui/page_container.h"

#include "ui/message_event.h"

#include <algorithm>

CPageContainer::~CPageContainer()
{
    // Without ownership the pages are left to their parents. Pages already deleted are null here,
    // and deleting null does nothing.
    if (!m_bOwnsPages)
        return;
    for (const QPointer<QWidget>& page : m_pages)
        delete page.data();
}

bool CPageContainer::AddPage(QWidget* page)
{
    if (!page)
        return false;
    m_pages.emplace_back(page);
    const QWidget* parent = page->parentWidget();
    // The container rectangle is in global coordinates, so it is mapped into the page's parent
    // before the page is moved.
    const QRect container =
        parent ? QRect(parent->mapFromGlobal(m_rcContainer.topLeft()), m_rcContainer.size()) : m_rcContainer;
    QPoint topLeft = container.topLeft();
    // Example: a container 200 wide and a page 120 wide give an x offset of 40. A page wider than
    // the container gets 0, so it starts at the container's edge rather than left of it.
    if (m_bCentre)
        topLeft += QPoint(std::max(0, (container.width() - page->width()) / 2),
                          std::max(0, (container.height() - page->height()) / 2));
    page->move(topLeft);
    return true;
}

bool CPageContainer::ShowPage(int n)
{
    // An index of -1 hides every page and leaves m_nCurrent unchanged.
    if (n < -1 || n >= GetPageCount())
        return false;
    for (int i = 0; i < GetPageCount(); ++i)
        if (i != n && m_pages[i])
            m_pages[i]->hide();
    if (n == -1)
        return true;
    m_nCurrent = n;
    if (m_pages[n] && m_pages[n]->isHidden())
        m_pages[n]->show();
    return true;
}

void CPageContainer::SendToPage(int nIndex, bool bSend, UINT nMessage, WPARAM wParam, LPARAM lParam)
{
    // Out-of-range indexes and deleted pages are ignored without error.
    if (nIndex < 0 || nIndex >= GetPageCount() || !m_pages[nIndex])
        return;
    if (bSend)
        ui::SendMessage(m_pages[nIndex], nMessage, wParam, lParam);
    else
        ui::PostMessage(m_pages[nIndex], nMessage, wParam, lParam);
}

void CPageContainer::SendToAllPages(bool bSend, UINT nMessage, WPARAM wParam, LPARAM lParam)
{
    for (int i = 0; i < GetPageCount(); ++i)
        SendToPage(i, bSend, nMessage, wParam, lParam);
}
