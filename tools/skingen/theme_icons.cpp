/*
 * Finds a symbolic SVG icon in the theme folders under ICON_THEME_DIR and renders it with librsvg
 * onto a cairo ARGB32 surface of the requested size. Only each pixel's alpha is then copied into a
 * QImage of the given colour. The unique_ptr deleters release the GObject handle and the cairo
 * objects on every return, and the declaration order destroys the context before its surface.
 */
#include "theme_icons.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <cstdio>
#include <memory>

namespace skingen {

namespace {

struct SurfaceDeleter {
    void operator()(cairo_surface_t* p) const { cairo_surface_destroy(p); }
};
struct CairoDeleter {
    void operator()(cairo_t* p) const { cairo_destroy(p); }
};
struct ObjectDeleter {
    void operator()(void* p) const { g_object_unref(p); }
};

} // namespace

QImage ThemeIcon(const std::string& name, int size, const QColor& colour)
{
    std::string path;
    // The first folder holding the file wins. When none does, path keeps the "ui" candidate, and
    // the load below fails and reports that path.
    for (const char* folder : {"actions", "devices", "emblems", "mimetypes", "places", "status", "ui"}) {
        path = std::string(ICON_THEME_DIR) + "/" + folder + "/" + name + ".svg";
        if (g_file_test(path.c_str(), G_FILE_TEST_EXISTS))
            break;
    }
    GError* error = nullptr;
    const std::unique_ptr<RsvgHandle, ObjectDeleter> handle(rsvg_handle_new_from_file(path.c_str(), &error));
    if (!handle) {
        std::fprintf(stderr, "skingen: %s: %s\n", path.c_str(), error ? error->message : "cannot be read");
        g_clear_error(&error);
        return {};
    }
    const std::unique_ptr<cairo_surface_t, SurfaceDeleter> surface(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size));
    const std::unique_ptr<cairo_t, CairoDeleter> cr(cairo_create(surface.get()));
    const RsvgRectangle viewport{0, 0, double(size), double(size)};
    if (!rsvg_handle_render_document(handle.get(), cr.get(), &viewport, &error)) {
        std::fprintf(stderr, "skingen: %s: %s\n", path.c_str(), error ? error->message : "cannot be drawn");
        g_clear_error(&error);
        return {};
    }
    cairo_surface_flush(surface.get());
    // Only the shape is the theme's; the colour is ours.
    QImage icon(size, size, QImage::Format_ARGB32);
    const unsigned char* data = cairo_image_surface_get_data(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    for (int y = 0; y < size; ++y) {
        // Rows are stride bytes apart, which may be more than 4 × size. Cairo keeps alpha in a
        // pixel's top byte, and premultiplication does not change alpha.
        const auto* row = reinterpret_cast<const uint32_t*>(data + y * stride);
        for (int x = 0; x < size; ++x)
            icon.setPixelColor(x, y, QColor(colour.red(), colour.green(), colour.blue(), int(row[x] >> 24)));
    }
    return icon;
}

} // namespace skingen
