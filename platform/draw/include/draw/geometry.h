// Floating-point points and rectangles of the GDI+ side (world units), and the integer size of the GDI
// side. Integer rectangles are CxRect: right and bottom exclusive.
#pragma once

struct CDrawPointF {
    float x = 0;
    float y = 0;
};

struct CDrawRectF {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    float Right() const { return x + width; }
    float Bottom() const { return y + height; }
};

struct CDrawSize {
    int cx = 0;
    int cy = 0;
    bool operator==(const CDrawSize&) const = default;
};
