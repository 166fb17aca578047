// Replaying a CDrawPath into a cairo context.
#pragma once

#include <cairo.h>

#include "draw/path.h"

// Appends the path's segments to the current path of `cr` (in its user space).
void AppendPath(cairo_t* cr, const CDrawPath& path);
cairo_fill_rule_t FillRule(const CDrawPath& path);
