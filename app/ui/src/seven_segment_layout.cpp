/*
 * Turns a string into the line segments that draw it as seven-segment digits. SevenSegmentSize
 * derives a stroke thickness T and a segment length L from the client height. LayOutSevenSegments
 * pads the text on the left to a minimum width and moves an x position along character by
 * character. At each x it gets the seven segment positions from SegmentLines and the lit set from
 * SegmentsOf. Colons and decimal points get their own short lines, and the result is one flat list
 * of lines.
 */
#include "ui/seven_segment_layout.h"

#include <algorithm>
#include <array>

namespace ui {

namespace {

// The order a to g serves as the bit position and as the index into the array SegmentLines
// returns, so the two must stay in step; kSegments doubles as the count.
enum Segment { kA, kB, kC, kD, kE, kF, kG, kSegments };

// The segments of each character as bits 1 << Segment.
int SegmentsOf(char c)
{
    // Builds the bit mask of a list of segments, e.g. {kB, kC} gives (1 << 1) | (1 << 2) = 6.
    constexpr auto bits = [](std::initializer_list<Segment> segments) {
        int n = 0;
        for (Segment s : segments)
            n |= 1 << s;
        return n;
    };
    switch (c) {
    case '0': return bits({kA, kB, kC, kD, kE, kF});
    case '1': return bits({kB, kC});
    case '2': return bits({kA, kB, kD, kE, kG});
    case '3': return bits({kA, kB, kC, kD, kG});
    case '4': return bits({kB, kC, kF, kG});
    case '5': return bits({kA, kC, kD, kF, kG});
    case '6': return bits({kA, kC, kD, kE, kF, kG});
    case '7': return bits({kA, kB, kC});
    case '8': return bits({kA, kB, kC, kD, kE, kF, kG});
    case '9': return bits({kA, kB, kC, kD, kF, kG});
    case '-': return bits({kG});
    // Any other character, including the padding space, lights nothing but still takes a digit's
    // width, and with bShowUnlit it still gets its unlit outline.
    default: return 0;
    }
}

std::array<SegmentLine, kSegments> SegmentLines(int x, SegmentSize size)
{
    // With T = 3, L = 21 and x = 0, the top runs from (6, 3) to (21, 3), the middle lies at y = L
    // + 3T = 30 and the bottom at y = 2L + 4T = 54.
    const int T = size.T, L = size.L;
    return {{
        {{x + 2 * T, T}, {x + L, T}},                         // a, top
        {{x + T + L, 2 * T}, {x + T + L, L + 2 * T}},         // b, upper right
        {{x + T + L, L + 4 * T}, {x + T + L, 2 * L + 3 * T}}, // c, lower right
        {{x + 2 * T, 2 * L + 4 * T}, {x + L, 2 * L + 4 * T}}, // d, bottom
        {{x + T, L + 4 * T}, {x + T, 2 * L + 3 * T}},         // e, lower left
        {{x + T, 2 * T}, {x + T, L + 2 * T}},                 // f, upper left
        {{x + 2 * T, L + 3 * T}, {x + L, L + 3 * T}},         // g, middle
    }};
}

} // namespace

SegmentSize SevenSegmentSize(int nClientBottom, int nMargin, bool bUseMargin)
{
    // With a margin, the height is nClientBottom + 2 - nMargin, e.g. 100 and 10 give 92, so T =
    // int(5.52) = 5 and L = int(32.2) = 32; each is at least 1.
    const int h = bUseMargin ? nClientBottom + 2 - nMargin : nClientBottom;
    return {std::max(1, static_cast<int>(0.06 * h)), std::max(1, static_cast<int>(0.35 * h))};
}

std::vector<SegmentLine> LayOutSevenSegments(const std::string& text, int nMinChars, SegmentSize size, bool bShowUnlit)
{
    const int T = size.T, L = size.L;
    // Left-pads with spaces, e.g. "12" with nMinChars 5 becomes "   12"; a text already as long or
    // longer is unchanged, as the count is clamped at 0.
    const std::string padded = std::string(std::max(0, nMinChars - static_cast<int>(text.size())), ' ') + text;
    std::vector<SegmentLine> lines;
    int x = 0;
    for (size_t i = 0; i < padded.size(); ++i) {
        const char c = padded[i];
        if (i > 0)
            x += c == ':' ? T + L : padded[i - 1] == ':' ? L + 1 : L + 4 * T;
        if (c == ':') {
            // A colon is two short lit dashes at heights L and 2L + T, with no segment outlines
            // even when bShowUnlit is set.
            lines.push_back({{x + 4 * T, L}, {x + L / 2 + 2 * T, L}, true});
            lines.push_back({{x + 4 * T, 2 * L + T}, {x + L / 2 + 2 * T, 2 * L + T}, true});
            continue;
        }
        const auto segments = SegmentLines(x, size);
        if (bShowUnlit)
            for (SegmentLine line : segments)
                lines.push_back(line);
        // A point still gets the unlit outlines above, then one short lit line on the bottom row
        // from x + 2T to x + L/2, and no lit segments.
        if (c == '.') {
            lines.push_back({{x + 2 * T, 2 * L + 4 * T}, {x + L / 2, 2 * L + 4 * T}, true});
            continue;
        }
        const int lit = SegmentsOf(c);
        // Lit lines are added after any unlit outlines of the same character, in segment order a
        // to g.
        for (int s = 0; s < kSegments; ++s)
            if (lit & (1 << s))
                lines.push_back({segments[s].from, segments[s].to, true});
    }
    return lines;
}

} // namespace ui
