// The program's own cursors and icons, drawn when first asked for rather than painted by hand:
// cursor 293 (the arrow with a small boxed plus: "copy here") and icon 132 (a page with a round blue
// play button: a music clip); the other icons come from the resource file (ui/program_bitmap.h).
#pragma once

#include <QCursor>
#include <QPixmap>

namespace ui {

inline constexpr int IDC_DROP_COPY = 293;
inline constexpr int IDI_MUSIC_CLIP = 132;

// The arrow cursor for an id the program does not have.
QCursor LoadProgramCursor(int nId);
// Icon 132 is 32 x 32; a null pixmap for an id the program does not have.
QPixmap LoadProgramIcon(int nId);

} // namespace ui
