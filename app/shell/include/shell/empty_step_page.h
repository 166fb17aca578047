// A step page of the main window whose view is not built yet: it carries the page's control id and
// takes the page area it is told (message 2045), as the real page will, and shows nothing else.
#pragma once

#include <QWidget>

class CEmptyStepPage : public QWidget {
public:
    CEmptyStepPage(int nPageId, QWidget* pParent);

protected:
    bool event(QEvent* pEvent) override;
};
