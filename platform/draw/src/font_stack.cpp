#include "draw/font_stack.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>

bool InitFontStack()
{
    // A function-local static: its initialisation runs once, and every other caller waits for it.
    static const bool bReady = [] {
        // fontconfig first, from this thread: Pango's start-up thread then finds it loaded.
        const bool bConfigured = FcInit() == FcTrue;
        cairo_surface_t* pSurface = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
        cairo_t* cr = cairo_create(pSurface);
        PangoLayout* pLayout = pango_cairo_create_layout(cr);
        pango_layout_set_text(pLayout, "Ag", -1);
        int nWidth = 0, nHeight = 0;
        pango_layout_get_pixel_size(pLayout, &nWidth, &nHeight); // loads a font: Pango waits for its thread
        g_object_unref(pLayout);
        cairo_destroy(cr);
        cairo_surface_destroy(pSurface);
        return bConfigured;
    }();
    return bReady;
}
