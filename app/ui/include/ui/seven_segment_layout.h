// Where the value readout draws its seven-segment characters: segment size from the client height, and
// the lines of every character of a text. Pure functions.
#pragma once

#include <QPoint>

#include <string>
#include <vector>

namespace ui {

struct SegmentSize {
    int T = 1; // thickness, also the pen width
    int L = 1; // length
};

// h is the client's bottom, less (margin - 2) when the margin is used; T = 0.06 h and L = 0.35 h, each
// at least 1.
SegmentSize SevenSegmentSize(int nClientBottom, int nMargin, bool bUseMargin);

struct SegmentLine {
    QPoint from;
    QPoint to;
    bool bLit = false;
};

// The lines of the text, padded in front with spaces to nMinChars, characters advancing by L + 4T, by
// T + L before a ":" and by L + 1 after one. With bShowUnlit every position other than a ":" first gets
// all seven segments unlit; characters the readout has no segments for only advance.
std::vector<SegmentLine> LayOutSevenSegments(const std::string& text, int nMinChars, SegmentSize size, bool bShowUnlit);

} // namespace ui
