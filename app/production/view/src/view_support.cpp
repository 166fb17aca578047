#include "productionview/view_support.h"

#include "productionview/view_messages.h"

#include "ui/ctrl_id.h"
#include "ui/gdi_geometry.h"
#include "ui/main_skin.h"

#include "shellcore/localization.h"

#include "korrin/dvd_project.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <strings.h>

void LocalizeDialog(QWidget* pDialog, int nDialogID)
{
    const CLanguageFile file(GetLanguageFilePath());
    if (const std::string title = file.GetDialogTitle(nDialogID); !title.empty())
        pDialog->setWindowTitle(QString::fromStdString(title));
    for (QWidget* pChild : pDialog->findChildren<QWidget*>()) {
        const int nID = ui::GetCtrlId(pChild);
        if (nID == 0)
            continue;
        const std::string text = file.GetControlText(nDialogID, nID);
        if (text.empty())
            continue;
        if (auto* pButton = qobject_cast<QAbstractButton*>(pChild))
            pButton->setText(QString::fromStdString(text));
        else if (auto* pLabel = qobject_cast<QLabel*>(pChild))
            pLabel->setText(QString::fromStdString(text));
        else if (auto* pGroup = qobject_cast<QGroupBox*>(pChild))
            pGroup->setTitle(QString::fromStdString(text));
    }
}

QColor SkinColour(int nKind)
{
    return ui::ToQColor(GetSkinColor(nKind));
}

QColor SkinColourRaised(int nKind)
{
    const QColor colour = SkinColour(nKind);
    const auto raise = [](int n) { return n >= 248 ? 255 : n + 8; };
    return QColor(raise(colour.red()), raise(colour.green()), raise(colour.blue()));
}

void PaintRoundedPage(QPainter& painter, const QWidget& page, const QColor& outer, const QColor& inner)
{
    painter.fillRect(page.rect(), outer);
    painter.setPen(Qt::black);
    painter.setBrush(inner);
    painter.drawRoundedRect(page.rect().adjusted(1, 1, -2, -2), 6, 6);
}

QRect PlacedRect(WPARAM wParam, LPARAM lParam)
{
    const auto low = [](uint64_t n) { return static_cast<int>(n & 0xFFFF); };
    const auto high = [](uint64_t n) { return static_cast<int>((n >> 16) & 0xFFFF); };
    const auto size = static_cast<uint64_t>(lParam);
    return {low(wParam), high(wParam), low(size), high(size)};
}

void PostToMainWindow(UINT nMessage, WPARAM wParam, LPARAM lParam, std::string payload)
{
    if (const HWND hMain = CDVDProject::GetGlobalMainHWnd())
        PostMessage(hMain, nMessage, wParam, lParam, std::move(payload));
}

void PostStatusText(const std::string& strText)
{
    PostToMainWindow(WM_STATUS_PANE_TEXT, 0, 0, strText.substr(0, 254));
}

std::string TrimBlanks(const std::string& strText)
{
    const size_t nFirst = strText.find_first_not_of(' ');
    if (nFirst == std::string::npos)
        return {};
    return strText.substr(nFirst, strText.find_last_not_of(' ') - nFirst + 1);
}

bool SameTextNoCase(const std::string& a, const std::string& b)
{
    return strcasecmp(a.c_str(), b.c_str()) == 0;
}
