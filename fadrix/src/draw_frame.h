// How every engine and transition shows its output on a drawing context.
#pragma once

class CxImage;
class CxDrawContext;

// Draws the image at (0, 0): in its own size when that is width x height, otherwise stretched into
// (0, 0, width, height) with a plain copy.
void DrawFrame(const CxImage& image, CxDrawContext& dc, int width, int height);
