// A text that is a link: link colours (underlined by default), a hand cursor, the address as its tool
// tip, and a click opens the address. Only web and mail addresses (http, https, mailto) are opened, by
// the desktop's own handler; anything else is refused and reported like a failed opening.
#pragma once

#include "cximage/dib.h"

#include <QLabel>
#include <QUrl>

#include <functional>
#include <string>

namespace ui {

// The text after "Unable to open hyperlink:\n\n" for a failed opening's result.
std::string HyperlinkErrorText(int nResult);
// Whether the address is one the link may hand to the desktop.
bool IsOpenableLink(const QUrl& url);

} // namespace ui

class CLinkStatic : public QLabel {
public:
    static constexpr COLORREF kSystemHighlight = 0xFFFFFFFF;
    // What opening returns: above 32 is success.
    static constexpr int kDenied = 5;
    static constexpr int kNoAssociation = 31;
    static constexpr int kOpened = 33;

    explicit CLinkStatic(QWidget* parent = nullptr);

    // Makes the text the link: an empty address takes the text, an empty text the address.
    void SetUp();
    void SetURL(const QString& url);
    const QString& GetURL() const { return m_strURL; }
    void SetColors(COLORREF crLink, COLORREF crVisited, COLORREF crHover = kSystemHighlight);
    void SetUnderline(bool bUnderline);
    void SetAutoSize(bool bAdjustToFit);

    // The colour the text is drawn in now.
    QColor TextColor() const;
    bool IsVisited() const { return m_bVisited; }

    // Opens the address; false (after the warning) when that failed.
    bool Open();

    // Tests replace the desktop's handler; an empty opener restores it.
    static void SetUrlOpener(std::function<bool(const QUrl&)> opener);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void FitToText();
    void ApplyLook();

    COLORREF m_crLink = 0x1CEEE6;    // (230, 238, 28)
    COLORREF m_crVisited = 0x00FF00; // (0, 255, 0)
    COLORREF m_crHover = 0x1ECE05;   // (5, 206, 30)
    bool m_bOverControl = false;
    bool m_bVisited = false;
    bool m_bUnderline = true;
    bool m_bAdjustToFit = true;
    QString m_strURL;
};
