// 2 x 3 affine matrices as the pan/zoom engines compose them, and the one warp they all draw with.
#pragma once

#include <cstdint>

class CxImage;

struct Affine {
    double c[2][3] = {{1, 0, 0}, {0, 1, 0}};

    // Applies t after this transform: this becomes t x this. A default matrix is the identity.
    void MatrixMultiple(const Affine& t);
    static Affine Scale(double sx, double sy);
    static Affine Translate(double tx, double ty);
    // The rows (cos a, sin a, 0) and (-sin a, cos a, 0): clockwise on screen for rows stored bottom-up.
    static Affine Rotate(double degrees);
};

// Fills dst with the colour 0x00BBGGRR and draws the whole of src into it through the matrix (which
// maps source memory coordinates to destination memory coordinates) with linear interpolation. Both
// pictures must be valid 24-bit images.
void WarpOnto(const CxImage& src, CxImage& dst, const Affine& m, uint32_t colour);

// Fills a 24-bit picture with the colour 0x00BBGGRR.
void FillImage(CxImage& image, uint32_t colour);
