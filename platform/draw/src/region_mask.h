// Regions as coverage masks and as clip groups of a cairo context.
#pragma once

#include <cairo.h>

#include "draw/region.h"

// An A8 surface of the given size, 255 where the region holds the pixel; the caller destroys it.
cairo_surface_t* RenderRegionMask(const CDrawRegion& region, int nWidth, int nHeight);
