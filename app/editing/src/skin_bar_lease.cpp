/*
 * Lends externally owned skin bars to a window. Take reparents a supplied bar onto the window,
 * shows it and records it. The destructor clears each recorded bar's notification target and
 * detaches it, so it outlives the window. A null argument instead yields a fresh bar parented to
 * the window, which is not recorded and so stays with the window.
 */
#include "editing/skin_bar_lease.h"

#include "ui/cool_button_bar.h"
#include "ui/skin_tool_bar.h"

CSkinBarLease::~CSkinBarLease()
{
    for (CCoolButtonBar* pBar : m_buttonBars) {
        pBar->SetNotifyMessage(0, 0);
        pBar->setParent(nullptr);
    }
    for (CSkinToolBar* pBar : m_tabBars) {
        pBar->SetNotify(0, 0);
        pBar->setParent(nullptr);
    }
}

CCoolButtonBar* CSkinBarLease::Take(CCoolButtonBar* pSkinBar)
{
    if (!pSkinBar)
        return new CCoolButtonBar(CCoolButtonBar::kMaxDialogBarButtons, m_pWindow);
    pSkinBar->setParent(m_pWindow);
    pSkinBar->show();
    m_buttonBars.push_back(pSkinBar);
    return pSkinBar;
}

CSkinToolBar* CSkinBarLease::Take(CSkinToolBar* pSkinBar)
{
    if (!pSkinBar)
        return new CSkinToolBar(m_pWindow);
    pSkinBar->setParent(m_pWindow);
    pSkinBar->show();
    m_tabBars.push_back(pSkinBar);
    return pSkinBar;
}
