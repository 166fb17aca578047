// Step 3 of the main window: the page that holds the burn view, centred in the page area the main
// window gives it (message 2045).
#pragma once

#include "burnview/page_burn.h"

#include <QRect>
#include <QWidget>

// Where a control of the given size sits centred in the page.
QRect CentredInPage(QSize page, QSize control);

class CBurnPage : public QWidget {
public:
    static constexpr int IDD = 175;

    CBurnPage(const BurnViewServices& services, QWidget* pParent = nullptr);
    CPageBurn* GetBurnView() const { return m_pView; }

protected:
    bool event(QEvent* pEvent) override;
    void paintEvent(QPaintEvent* pEvent) override;

private:
    QWidget* m_pViewPlace;
    CPageBurn* m_pView;
};
