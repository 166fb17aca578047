// What the burn view's option pages have in common: a page of the skin's tab-page colour (kind 6)
// whose values load when it is shown and are stored when it is hidden and when the main window asks
// for pending edits (2046); it takes its texts from the language file when made and on a language
// change (4824). Other numbered messages go to OnMessage.
#pragma once

#include "core/messages.h"

#include <QWidget>

struct CMessage;

class COptionPage : public QWidget {
public:
    COptionPage(int nDialogID, QWidget* pParent);

    int GetDialogID() const { return m_nDialogID; }
    // Makes the page ready: localises it and loads its values once. Pages call it at the end of their
    // constructor, when their controls exist.
    void InitPage();

protected:
    virtual void LoadValues() {}
    virtual void StoreValues() {}
    // After a language change has given the controls their texts again.
    virtual void OnLanguageChanged() {}
    // Any other numbered message; the result goes back to a sender.
    virtual LRESULT OnMessage(CMessage& message);
    // Whether the page paints its background and loads and stores on show and hide.
    bool m_bProjectPage = true;

    bool event(QEvent* pEvent) override;
    void showEvent(QShowEvent* pEvent) override;
    void hideEvent(QHideEvent* pEvent) override;
    void paintEvent(QPaintEvent* pEvent) override;

private:
    int m_nDialogID;
};
