// The skin's bars that one window shows while it lives. The skin owns them; the window takes each as a
// child and, when it goes, gives it back silenced and without a parent, so that the skin can lend it
// again. A window made while no skin exists gets bare bars of its own (no pictures, no buttons).
#pragma once

#include <vector>

class CCoolButtonBar;
class CSkinToolBar;
class QWidget;

class CSkinBarLease {
public:
    explicit CSkinBarLease(QWidget* pWindow) : m_pWindow(pWindow) {}
    ~CSkinBarLease();
    CSkinBarLease(const CSkinBarLease&) = delete;
    CSkinBarLease& operator=(const CSkinBarLease&) = delete;

    // The bar (or a bare one when it is null), now a visible child of the window.
    CCoolButtonBar* Take(CCoolButtonBar* pSkinBar);
    CSkinToolBar* Take(CSkinToolBar* pSkinBar);

private:
    QWidget* m_pWindow;
    std::vector<CCoolButtonBar*> m_buttonBars;
    std::vector<CSkinToolBar*> m_tabBars;
};
