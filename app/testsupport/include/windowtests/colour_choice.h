// Chooses a colour on a colour button as a user does: a click opens its palette, where "Other..." gives
// the colour; the messages the button posts are then delivered.
#pragma once

#include "core/messages.h"
#include "ui/color_pick_button.h"

#include <QApplication>
#include <QTimer>

#include <optional>

inline void ChooseColourOn(CColorPickButton& button, COLORREF colour)
{
    CColorPaletteDlg::SetOtherColourChooser([colour](QWidget*) { return std::optional<COLORREF>(colour); });
    // The palette runs modally: once it is up, "Other..." is pressed in it.
    QTimer::singleShot(0, [] {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* palette = dynamic_cast<CColorPaletteDlg*>(window); palette && palette->isVisible())
                palette->ChooseOther();
    });
    button.click();
    CColorPaletteDlg::SetOtherColourChooser(nullptr);
    PumpMessages();
}
