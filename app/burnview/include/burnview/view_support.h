// Small pieces the burn step's windows share: the skin's backgrounds and what they post to the main
// window. Their dialog texts come through the toolkit's LocalizeDialog.
#pragma once

#include "core/messages.h"

#include "ui/ctrl_id.h"
#include "ui/localize_dialog.h"

#include <QColor>
#include <QRect>

#include <cstdint>
#include <string>
#include <utility>

class CDVDProject;
class CPhotoCache;
class QPainter;
class QWidget;

// A skin colour (GetSkinColor) as Qt's, and the same with each channel raised by 8 (255 from 248 up).
QColor SkinColour(int nKind);
QColor SkinColourRaised(int nKind);

// The step page's background: the whole rectangle in the outer colour, then a rounded rectangle
// (corner 12 x 12) one pixel inside it, filled with the inner colour and outlined in black.
void PaintRoundedPage(QPainter& painter, const QWidget& page, const QColor& outer, const QColor& inner);

// The rectangle of a placing message (2045): x and y in the low and high halves of wParam, width and
// height in those of lParam.
QRect PlacedRect(WPARAM wParam, LPARAM lParam);

// Posts to the main window (CDVDProject::GetGlobalMainHWnd); nothing when there is none.
void PostToMainWindow(UINT nMessage, WPARAM wParam = 0, LPARAM lParam = 0, std::string payload = {});
// Status pane 4's text (a copy of at most 254 characters, as the pane takes it).
void PostStatusText(const std::string& strText);

// Marks for encoding every photo album with a photo changed since its cached copy was made.
void MarkAlbumsWithChangedPhotos(CDVDProject& project, CPhotoCache& cache);

// A new control carrying its control id.
template <typename T, typename... Args>
T* MakeCtrl(int nID, Args&&... args)
{
    T* pCtrl = new T(std::forward<Args>(args)...);
    ui::SetCtrlId(pCtrl, nID);
    return pCtrl;
}
