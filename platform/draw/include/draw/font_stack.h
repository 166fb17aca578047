// The font stack (fontconfig, Pango over Cairo) holds process-wide state that it sets up on first use,
// Pango partly on a start-up thread of its own. Threads that measure their first text at once race
// with that set-up and with each other.
#pragma once

// Sets the font stack up once for the whole process: loads fontconfig's configuration, then measures
// one text so that Pango's font map and types exist and its start-up thread has done its work. The
// drawing layer calls it before every text and picture it draws: whichever thread comes first does the
// set-up while any other waits for it, so no program or test has to remember it. False when fontconfig
// could not load its configuration (text is then drawn in Pango's fallback font).
bool InitFontStack();
