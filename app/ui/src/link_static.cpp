/*
 * Makes a QLabel act as a hyperlink that opens its URL when clicked. SetUp, SetColors,
 * SetUnderline and the hover events all end in ApplyLook, which repaints the font and text colour
 * from the hover, visited and link state. SetURL and SetAutoSize end in FitToText, which shrinks
 * the label to its text when auto-size is on. Open checks the URL and hands it to a replaceable
 * opener that all link labels share, or to the desktop services. It then marks the link visited or
 * reports the failure in a message box.
 */
#include "ui/link_static.h"

#include "ui/gdi_geometry.h"
#include "ui/message_box.h"

#include <QApplication>
#include <QDesktopServices>
#include <QMouseEvent>

#include <utility>

namespace ui {

// Maps a result code to its message. Codes missing from the table get a generic text that carries
// the number, so 7 gives "Unknown Error (7) occurred.".
std::string HyperlinkErrorText(int nResult)
{
    static const std::pair<int, const char*> kTexts[] = {
        {0, "The operating system is out\nof memory or resources."},
        {2, "The specified file was not found."},
        {3, "The specified path was not found."},
        {5, "The operating system denied\naccess to the specified file."},
        {8, "There was not enough memory to complete the operation."},
        {11, "The .EXE file is invalid\n(non-Win32 .EXE or error in .EXE image)."},
        {26, "A sharing violation occurred. "},
        {27, "The filename association is\nincomplete or invalid."},
        {28, "The DDE transaction could not\nbe completed because the request timed out."},
        {29, "The DDE transaction failed."},
        {30, "The DDE transaction could not\nbe completed because other DDE transactions\nwere being processed."},
        {31, "There is no application associated\nwith the given filename extension."},
        {32, "The specified dynamic-link library was not found."},
    };
    for (const auto& [n, text] : kTexts)
        if (n == nResult)
            return text;
    return QString("Unknown Error (%1) occurred.").arg(nResult).toStdString();
}

bool IsOpenableLink(const QUrl& url)
{
    // An invalid URL is refused before its scheme is looked at. The scheme is compared in lower
    // case, so "HTTP" counts as "http".
    const QString scheme = url.scheme().toLower();
    if (!url.isValid())
        return false;
    // A mailto link needs an address in its path. An http or https link needs a host. Any other
    // scheme is refused.
    if (scheme == "mailto")
        return !url.path().isEmpty();
    return (scheme == "http" || scheme == "https") && !url.host().isEmpty();
}

} // namespace ui

namespace {

// One opener is held for the whole process. While it is empty, Open falls back to
// QDesktopServices.
std::function<bool(const QUrl&)>& UrlOpener()
{
    static std::function<bool(const QUrl&)> opener;
    return opener;
}

} // namespace

CLinkStatic::CLinkStatic(QWidget* parent) : QLabel(parent)
{
    setCursor(Qt::PointingHandCursor);
}

void CLinkStatic::SetUrlOpener(std::function<bool(const QUrl&)> opener)
{
    UrlOpener() = std::move(opener);
}

// Whichever of the URL and the caption is empty is filled from the other, so a label designed with
// only its text links to that text.
void CLinkStatic::SetUp()
{
    if (m_strURL.isEmpty())
        m_strURL = text();
    if (text().isEmpty())
        setText(m_strURL);
    ApplyLook();
    FitToText();
    setToolTip(m_strURL);
}

void CLinkStatic::SetURL(const QString& url)
{
    m_strURL = url;
    FitToText();
    setToolTip(m_strURL);
}

void CLinkStatic::SetColors(COLORREF crLink, COLORREF crVisited, COLORREF crHover)
{
    m_crLink = crLink;
    m_crVisited = crVisited;
    // Passing kSystemHighlight picks up the palette's highlight colour at the time of the call.
    // Later palette changes are not followed.
    m_crHover =
        crHover == kSystemHighlight ? ui::ToColorRef(QApplication::palette().color(QPalette::Highlight)) : crHover;
    ApplyLook();
}

void CLinkStatic::SetUnderline(bool bUnderline)
{
    m_bUnderline = bUnderline;
    ApplyLook();
}

void CLinkStatic::SetAutoSize(bool bAdjustToFit)
{
    m_bAdjustToFit = bAdjustToFit;
    FitToText();
}

QColor CLinkStatic::TextColor() const
{
    // Hover wins over visited, and visited wins over the plain link colour.
    return ui::ToQColor(m_bOverControl ? m_crHover : m_bVisited ? m_crVisited : m_crLink);
}

void CLinkStatic::ApplyLook()
{
    QFont underlined = font();
    underlined.setUnderline(m_bUnderline);
    setFont(underlined);
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, TextColor());
    setPalette(colours);
}

// Does nothing unless auto-size is on. Otherwise it shrinks the geometry to the single-line text
// size and keeps the text where the alignment put it. For example, a 30-high box with 14-high text
// and vertical centring moves its top down by 8 and then becomes 14 high.
void CLinkStatic::FitToText()
{
    if (!m_bAdjustToFit)
        return;
    const QSize textSize = fontMetrics().size(Qt::TextSingleLine, text());
    QRect area = geometry();
    const Qt::Alignment align = alignment();
    if (align & Qt::AlignVCenter)
        area.adjust(0, (area.height() - textSize.height()) / 2, 0, 0);
    area.setHeight(textSize.height());
    // Horizontal centring moves the left edge by half the spare width: 100 wide with 40-wide text
    // moves it 30, then the width becomes 40.
    if (align & Qt::AlignHCenter)
        area.adjust((area.width() - textSize.width()) / 2, 0, 0, 0);
    else if (align & Qt::AlignRight)
        area.setLeft(area.right() + 1 - textSize.width());
    area.setWidth(textSize.width());
    setGeometry(area);
}

bool CLinkStatic::Open()
{
    // StrictMode parsing makes a malformed string an invalid URL, which IsOpenableLink then
    // refuses.
    const QUrl url(m_strURL, QUrl::StrictMode);
    int nResult = kDenied;
    if (ui::IsOpenableLink(url)) {
        const bool bOpened = UrlOpener() ? UrlOpener()(url) : QDesktopServices::openUrl(url);
        nResult = bOpened ? kOpened : kNoAssociation;
    }
    // Only results above 32 count as success. Every code in the error table is 32 or lower. On
    // success the visited colour is applied, and on failure the user hears a beep and sees the
    // matching text.
    if (nResult > 32) {
        m_bVisited = true;
        ApplyLook();
        return true;
    }
    QApplication::beep();
    ui::ShowMessageBox(
        this, {"Unable to open hyperlink:\n\n" + ui::HyperlinkErrorText(nResult), "Error", ui::BoxIcon::Warning});
    return false;
}

void CLinkStatic::mouseReleaseEvent(QMouseEvent* event)
{
    // The link opens only when the left button is released inside the label, so pressing and then
    // dragging out cancels the open.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Open();
}

void CLinkStatic::enterEvent(QEnterEvent* event)
{
    // Entering and leaving switch the hover flag and repaint at once, so the hover colour tracks
    // the pointer.
    QLabel::enterEvent(event);
    m_bOverControl = true;
    ApplyLook();
}

void CLinkStatic::leaveEvent(QEvent* event)
{
    QLabel::leaveEvent(event);
    m_bOverControl = false;
    ApplyLook();
}
