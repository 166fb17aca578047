/*
 * Helpers shared by the production view: skin colours as Qt colours and a lightened variant, a
 * rounded page background, a rectangle unpacked from a message's two parameters, status text
 * posted to the main window, and two string helpers. Posting goes through the project's global
 * main window handle and does nothing when there is none.
 */
#include "productionview/view_support.h"

#include "productionview/view_messages.h"

#include "ui/gdi_geometry.h"
#include "ui/main_skin.h"

#include "korrin/dvd_project.h"

#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <strings.h>

QColor SkinColour(int nKind)
{
    return ui::ToQColor(GetSkinColor(nKind));
}

QColor SkinColourRaised(int nKind)
{
    const QColor colour = SkinColour(nKind);
    // Each channel gains 8 but stops at 255, so 100 becomes 108 and 250 becomes 255.
    const auto raise = [](int n) { return n >= 248 ? 255 : n + 8; };
    return QColor(raise(colour.red()), raise(colour.green()), raise(colour.blue()));
}

void PaintRoundedPage(QPainter& painter, const QWidget& page, const QColor& outer, const QColor& inner)
{
    painter.fillRect(page.rect(), outer);
    painter.setPen(Qt::black);
    painter.setBrush(inner);
    // The rectangle is inset one pixel on the top and left and two on the bottom and right, so the
    // black outline is drawn inside the widget.
    painter.drawRoundedRect(page.rect().adjusted(1, 1, -2, -2), 6, 6);
}

QRect PlacedRect(WPARAM wParam, LPARAM lParam)
{
    const auto low = [](uint64_t n) { return static_cast<int>(n & 0xFFFF); };
    const auto high = [](uint64_t n) { return static_cast<int>((n >> 16) & 0xFFFF); };
    const auto size = static_cast<uint64_t>(lParam);
    // wParam holds the left edge in its low 16 bits and the top edge in the high 16 bits. lParam
    // holds the width and height the same way, so lParam 0x00F00140 gives width 320 and height
    // 240.
    return {low(wParam), high(wParam), low(size), high(size)};
}

void PostToMainWindow(UINT nMessage, WPARAM wParam, LPARAM lParam, std::string payload)
{
    if (const HWND hMain = CDVDProject::GetGlobalMainHWnd())
        PostMessage(hMain, nMessage, wParam, lParam, std::move(payload));
}

void PostStatusText(const std::string& strText)
{
    // The text is cut to its first 254 characters before it is posted.
    PostToMainWindow(WM_STATUS_PANE_TEXT, 0, 0, strText.substr(0, 254));
}

std::string TrimBlanks(const std::string& strText)
{
    const size_t nFirst = strText.find_first_not_of(' ');
    if (nFirst == std::string::npos)
        return {};
    // Only spaces are trimmed, not tabs. An empty or all-space string gives an empty string.
    return strText.substr(nFirst, strText.find_last_not_of(' ') - nFirst + 1);
}

bool SameTextNoCase(const std::string& a, const std::string& b)
{
    return strcasecmp(a.c_str(), b.c_str()) == 0;
}
