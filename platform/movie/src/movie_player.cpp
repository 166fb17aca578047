#include "movie/movie_player.h"

#include "draw/font_stack.h"
#include "draw/surface.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <numbers>
#include <vector>

namespace {

struct SurfaceDeleter {
    void operator()(cairo_surface_t* p) const { cairo_surface_destroy(p); }
};
using SurfacePtr = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

struct CairoDeleter {
    void operator()(cairo_t* p) const { cairo_destroy(p); }
};
using CairoPtr = std::unique_ptr<cairo_t, CairoDeleter>;

struct LayoutDeleter {
    void operator()(PangoLayout* p) const { g_object_unref(p); }
};
using LayoutPtr = std::unique_ptr<PangoLayout, LayoutDeleter>;

SurfacePtr NewSurface(int nWidth, int nHeight)
{
    SurfacePtr p(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(nWidth, 1), std::max(nHeight, 1)));
    return cairo_surface_status(p.get()) == CAIRO_STATUS_SUCCESS ? std::move(p) : nullptr;
}

void SetColour(cairo_t* cr, uint32_t clr, double opacity)
{
    cairo_set_source_rgba(cr, ((clr >> 16) & 0xFF) / 255.0, ((clr >> 8) & 0xFF) / 255.0, (clr & 0xFF) / 255.0, opacity);
}

// Stage units to frame pixels and the layer's keyframed place; afterwards (0, 0) is the layer's top
// left corner in stage units.
void PlaceLayer(cairo_t* cr, double sx, double sy, double x, double y, double w, double h, const MovieKey& state)
{
    cairo_scale(cr, sx, sy);
    cairo_translate(cr, x + w / 2 + state.x, y + h / 2 + state.y);
    cairo_rotate(cr, state.rotation * std::numbers::pi / 180);
    cairo_scale(cr, state.scale, state.scale);
    cairo_translate(cr, -w / 2, -h / 2);
}

} // namespace

// What a frame draws, in order: a run of unchanging layers drawn once, a moving layer drawn once into
// a sprite that each frame places, or a hole.
struct CMoviePlayer::Item {
    enum class Kind { Run, Sprite, Hole } kind = Kind::Run;
    SurfacePtr pSurface;
    const MovieLayer* pLayer = nullptr;
    double x = 0, y = 0, width = 0, height = 0; // the sprite's or hole's box, stage units
};

struct CMoviePlayer::Resources {
    std::vector<MovieLayer> layers; // the movie's, in their shapes for the frame size
    SurfacePtr pPrefix;             // the unchanging layers before the first moving one, holes included
    std::vector<Item> items;
    SurfacePtr pMovie;      // the movie's own picture of the current frame, with its coverage
    bool bComposed = false; // pMovie shows movie time tComposed
    double tComposed = 0;
    std::vector<cairo_rectangle_int_t> lastBoxes; // where the moving items lie in pMovie
};

namespace {

// A picture of the movie's, kept for as long as the player is prepared.
struct PictureSource {
    SurfacePtr pPng;                      // PNG files keep their alpha through Cairo's own reader
    std::unique_ptr<CDrawSurface> pOther; // the other formats through the image library

    cairo_surface_t* Native() const { return pPng ? pPng.get() : pOther ? pOther->Native() : nullptr; }
};

// The variables' effect on one layer, as it is drawn for this run.
struct LayerLook {
    std::string strText;
    double size = 0;
    double textScaleX = 1; // glyphs across, on top of the stage's fitting (CMoviePlayer::SetPixelAspect)
    uint32_t clrFrom = 0, clrTo = 0;
    bool bGradient = false;
    LayoutPtr pLayout;
    PictureSource picture;
};

// A layout in stage units. Its context keeps no transformation: the glyphs are placed in stage units
// and the drawing context takes them to the frame. Laid out under a frame whose scale differs across
// and down, they would be placed for one scale and drawn at the other (spaced out or crowded).
LayoutPtr MakeLayout(cairo_t* cr, const MovieLayer& layer, const LayerLook& look)
{
    LayoutPtr pLayout(pango_cairo_create_layout(cr));
    PangoContext* pContext = pango_layout_get_context(pLayout.get());
    pango_context_set_matrix(pContext, nullptr);
    // Unhinted metrics: a text measures the same at any frame size.
    cairo_font_options_t* pOptions = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(pOptions, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(pOptions, CAIRO_HINT_STYLE_NONE);
    pango_cairo_context_set_font_options(pContext, pOptions);
    cairo_font_options_destroy(pOptions);
    pango_layout_context_changed(pLayout.get());

    PangoFontDescription* pFont = pango_font_description_from_string(layer.strFont.c_str());
    pango_font_description_set_absolute_size(pFont, look.size * PANGO_SCALE);
    pango_font_description_set_weight(pFont, layer.bBold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_layout_set_font_description(pLayout.get(), pFont);
    pango_font_description_free(pFont);
    pango_layout_set_width(pLayout.get(), int(layer.width / look.textScaleX * PANGO_SCALE));
    pango_layout_set_wrap(pLayout.get(), PANGO_WRAP_WORD_CHAR);
    pango_layout_set_alignment(pLayout.get(), layer.align == MovieAlign::Start ? PANGO_ALIGN_LEFT
                                              : layer.align == MovieAlign::End ? PANGO_ALIGN_RIGHT
                                                                               : PANGO_ALIGN_CENTER);
    // Plain text: a title is never read as markup.
    pango_layout_set_text(pLayout.get(), look.strText.c_str(), -1);
    return pLayout;
}

double LayoutHeight(PangoLayout* pLayout)
{
    PangoRectangle logical;
    pango_layout_get_extents(pLayout, nullptr, &logical);
    return double(logical.height) / PANGO_SCALE;
}

// How far below the layout's top its glyphs reach, which may be past its line box.
double LayoutInkBottom(PangoLayout* pLayout)
{
    PangoRectangle ink, logical;
    pango_layout_get_extents(pLayout, &ink, &logical);
    return double(std::max(ink.y + ink.height, logical.y + logical.height)) / PANGO_SCALE;
}

// Draws the layer where it stands in stage units, on a context already scaled to the frame.
void DrawLayer(cairo_t* cr, const MovieLayer& layer, const LayerLook& look)
{
    cairo_save(cr);
    const double x = layer.x, y = layer.y, w = layer.width, h = layer.height;
    switch (layer.kind) {
    case MovieLayerKind::Hole:
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        cairo_rectangle(cr, x, y, w, h);
        cairo_fill(cr);
        break;
    case MovieLayerKind::Fill:
    case MovieLayerKind::Rect:
    case MovieLayerKind::Ellipse: {
        if (layer.kind == MovieLayerKind::Ellipse) {
            cairo_save(cr);
            cairo_translate(cr, x + w / 2, y + h / 2);
            cairo_scale(cr, std::max(w / 2, 1e-6), std::max(h / 2, 1e-6));
            cairo_arc(cr, 0, 0, 1, 0, 2 * std::numbers::pi);
            cairo_restore(cr);
        } else if (layer.radius > 0) {
            const double r = std::min({layer.radius, w / 2, h / 2});
            cairo_new_sub_path(cr);
            cairo_arc(cr, x + w - r, y + r, r, -std::numbers::pi / 2, 0);
            cairo_arc(cr, x + w - r, y + h - r, r, 0, std::numbers::pi / 2);
            cairo_arc(cr, x + r, y + h - r, r, std::numbers::pi / 2, std::numbers::pi);
            cairo_arc(cr, x + r, y + r, r, std::numbers::pi, 3 * std::numbers::pi / 2);
            cairo_close_path(cr);
        } else {
            cairo_rectangle(cr, x, y, w, h);
        }
        if (look.bGradient) {
            cairo_pattern_t* pGradient = cairo_pattern_create_linear(0, y, 0, y + h);
            for (const auto& [offset, clr] : {std::pair{0.0, look.clrFrom}, std::pair{1.0, look.clrTo}})
                cairo_pattern_add_color_stop_rgba(pGradient, offset, ((clr >> 16) & 0xFF) / 255.0,
                                                  ((clr >> 8) & 0xFF) / 255.0, (clr & 0xFF) / 255.0, layer.opacity);
            cairo_set_source(cr, pGradient);
            cairo_pattern_destroy(pGradient);
        } else {
            SetColour(cr, look.clrFrom, layer.opacity);
        }
        cairo_fill(cr);
        break;
    }
    case MovieLayerKind::Picture: {
        cairo_surface_t* pPicture = look.picture.Native();
        if (!pPicture)
            break;
        const int pw = cairo_image_surface_get_width(pPicture), ph = cairo_image_surface_get_height(pPicture);
        cairo_rectangle(cr, x, y, w, h);
        cairo_clip(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, w / pw, h / ph);
        cairo_set_source_surface(cr, pPicture, 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
        cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
        cairo_paint_with_alpha(cr, layer.opacity);
        break;
    }
    case MovieLayerKind::Text: {
        PangoLayout* pLayout = look.pLayout.get();
        const double textHeight = LayoutHeight(pLayout);
        double top = y;
        if (layer.bScroll)
            top = 0; // a scrolling text's sprite starts at its first line
        else if (layer.valign == MovieAlign::Centre)
            top = y + (h - textHeight) / 2;
        else if (layer.valign == MovieAlign::End)
            top = y + h - textHeight;
        // Narrowed (or widened) across within its box, which it fills as wide as ever.
        cairo_translate(cr, x, 0);
        cairo_scale(cr, look.textScaleX, 1);
        cairo_move_to(cr, 0, top);
        SetColour(cr, look.clrFrom, layer.opacity);
        pango_cairo_show_layout(cr, pLayout);
        break;
    }
    }
    cairo_restore(cr);
}

bool IsPng(const std::string& strFile)
{
    std::string strExt = std::filesystem::path(strFile).extension().string();
    std::transform(strExt.begin(), strExt.end(), strExt.begin(), [](unsigned char c) { return std::tolower(c); });
    return strExt == ".png";
}

// False only for a picture of the movie's own that cannot be read.
bool LoadPicture(const std::string& strPath, bool bRequired, PictureSource& picture, std::string& strError)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(strPath, error)) {
        if (bRequired)
            strError = strPath + ": no such picture";
        return !bRequired;
    }
    if (IsPng(strPath)) {
        SurfacePtr p(cairo_image_surface_create_from_png(strPath.c_str()));
        if (cairo_surface_status(p.get()) == CAIRO_STATUS_SUCCESS)
            picture.pPng = std::move(p);
    } else {
        picture.pOther = CDrawSurface::FromFile(strPath.c_str());
    }
    if (!picture.Native() && bRequired) {
        strError = strPath + ": the picture cannot be read";
        return false;
    }
    return true;
}

} // namespace

CMoviePlayer::CMoviePlayer() = default;
CMoviePlayer::~CMoviePlayer() = default;

bool CMoviePlayer::Load(const std::string& strPath, std::string& strError)
{
    m_pResources.reset();
    m_nWidth = m_nHeight = 0;
    return LoadMovie(strPath, m_movie, strError);
}

void CMoviePlayer::SetVariable(const std::string& strName, const std::string& strValue)
{
    m_variables[strName] = strValue;
}

std::string CMoviePlayer::Variable(const std::string& strName) const
{
    const auto found = strName.empty() ? m_variables.end() : m_variables.find(strName);
    return found == m_variables.end() ? std::string() : found->second;
}

double CMoviePlayer::MovieTime(double dSeconds) const
{
    // A small allowance keeps k / rate on frame k when the division rounds down.
    const double t = std::floor(std::max(dSeconds, 0.0) * m_movie.dFps + 1e-6) / m_movie.dFps;
    if (t < m_movie.dDuration)
        return t;
    return m_movie.bLoop ? std::fmod(t, m_movie.dDuration) : m_movie.dDuration;
}

double MovieShapeScaleX(int nStageWidth, int nStageHeight, int nWidth, int nHeight, double dAspect)
{
    if (dAspect <= 0 || nStageWidth <= 0 || nStageHeight <= 0 || nWidth <= 0 || nHeight <= 0)
        return 1;
    return (double(nHeight) / nStageHeight) / (double(nWidth) / nStageWidth * dAspect);
}

bool CMoviePlayer::Prepare(int nWidth, int nHeight, std::string& strError)
{
    m_pResources.reset();
    m_nWidth = m_nHeight = 0;
    if (nWidth <= 0 || nHeight <= 0) {
        strError = "the frame size " + std::to_string(nWidth) + "x" + std::to_string(nHeight) + " is not positive";
        return false;
    }
    InitFontStack();
    auto pResources = std::make_unique<Resources>();
    pResources->pMovie = NewSurface(nWidth, nHeight);
    if (!pResources->pMovie) {
        strError = "out of memory for " + std::to_string(nWidth) + "x" + std::to_string(nHeight) + " frames";
        return false;
    }
    const double sx = double(nWidth) / m_movie.nStageWidth, sy = double(nHeight) / m_movie.nStageHeight;
    // Letters and shapes shown as wide as they are tall on a display of that pixel shape; as the
    // stage's else. A shape keeps its centre.
    const double shapeScaleX =
        MovieShapeScaleX(m_movie.nStageWidth, m_movie.nStageHeight, nWidth, nHeight, m_dPixelAspect);
    std::vector<MovieLayer>& layers = pResources->layers;
    layers = m_movie.layers;
    for (MovieLayer& layer : layers) {
        if (layer.kind == MovieLayerKind::Fill || layer.kind == MovieLayerKind::Text)
            continue;
        layer.x += layer.width * (1 - shapeScaleX) / 2;
        layer.width *= shapeScaleX;
    }
    // A scratch context for laying out texts before their surfaces exist.
    CairoPtr pScratch(cairo_create(pResources->pMovie.get()));
    cairo_scale(pScratch.get(), sx, sy);

    // Each layer's look for this run; the layers hold no state, the looks live as long as the drawing.
    std::vector<LayerLook> looks(layers.size());
    for (size_t i = 0; i < layers.size(); ++i) {
        const MovieLayer& layer = layers[i];
        LayerLook& look = looks[i];
        look.clrFrom = layer.clrFrom;
        look.clrTo = layer.clrTo;
        look.bGradient = layer.bGradient;
        uint32_t clr = 0;
        if (ParseMovieColour(Variable(layer.strColourVar), clr)) {
            look.clrFrom = look.clrTo = clr;
            look.bGradient = false;
        }
        if (layer.kind == MovieLayerKind::Picture) {
            const std::string strFolder = layer.bPrepared ? m_strPreparedFolder : m_movie.strFolder;
            if (!LoadPicture(strFolder + "/" + layer.strFile, !layer.bPrepared, look.picture, strError))
                return false;
        }
        if (layer.kind == MovieLayerKind::Text) {
            const std::string strText = Variable(layer.strTextVar);
            look.strText = strText.empty() ? layer.strText : strText;
            look.size = layer.size;
            look.textScaleX = shapeScaleX;
            const std::string strSize = Variable(layer.strSizeVar);
            char* pEnd = nullptr;
            const long nSize = std::strtol(strSize.c_str(), &pEnd, 10);
            if (!strSize.empty() && *pEnd == '\0' && nSize > 0 && nSize <= 1000)
                look.size = double(nSize);
            look.pLayout = MakeLayout(pScratch.get(), layer, look);
        }
    }

    const auto draw = [&](cairo_surface_t* pSurface, size_t i, double dx, double dy) {
        CairoPtr cr(cairo_create(pSurface));
        cairo_scale(cr.get(), sx, sy);
        cairo_translate(cr.get(), -dx, -dy);
        DrawLayer(cr.get(), layers[i], looks[i]);
    };
    size_t i = 0;
    for (; i < layers.size() && layers[i].IsStatic(); ++i) {
        if (!pResources->pPrefix && !(pResources->pPrefix = NewSurface(nWidth, nHeight))) {
            strError = "out of memory";
            return false;
        }
        draw(pResources->pPrefix.get(), i, 0, 0);
    }
    for (; i < layers.size(); ++i) {
        const MovieLayer& layer = layers[i];
        std::vector<Item>& items = pResources->items;
        if (layer.kind == MovieLayerKind::Hole) {
            items.push_back({Item::Kind::Hole, nullptr, &layer, layer.x, layer.y, layer.width, layer.height});
            continue;
        }
        if (layer.IsStatic()) {
            if (items.empty() || items.back().kind != Item::Kind::Run)
                items.push_back({Item::Kind::Run, NewSurface(nWidth, nHeight), &layer});
            if (!items.back().pSurface) {
                strError = "out of memory";
                return false;
            }
            draw(items.back().pSurface.get(), i, 0, 0);
            continue;
        }
        Item sprite{Item::Kind::Sprite, nullptr, &layer, layer.x, layer.y, layer.width, layer.height};
        if (layer.bScroll) {
            sprite.y = 0;
            sprite.height = LayoutInkBottom(looks[i].pLayout.get());
        }
        sprite.pSurface =
            NewSurface(int(std::ceil(sprite.width * sx)) + 1, int(std::ceil(std::max(sprite.height, 1.0) * sy)) + 1);
        if (!sprite.pSurface) {
            strError = "out of memory";
            return false;
        }
        draw(sprite.pSurface.get(), i, sprite.x, sprite.y);
        items.push_back(std::move(sprite));
    }
    m_pResources = std::move(pResources);
    m_nWidth = nWidth;
    m_nHeight = nHeight;
    return true;
}

namespace {

// Where an item lies on the frame at this moment, in pixels, a little wider than its box so that the
// smoothing of its edges is inside.
cairo_rectangle_int_t DeviceBox(cairo_t* cr, double w, double h)
{
    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
    for (const auto& [cx, cy] : {std::pair{0.0, 0.0}, std::pair{w, 0.0}, std::pair{0.0, h}, std::pair{w, h}}) {
        double x = cx, y = cy;
        cairo_user_to_device(cr, &x, &y);
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
    }
    const int left = int(std::floor(x0)) - 2, top = int(std::floor(y0)) - 2;
    return {left, top, int(std::ceil(x1)) + 2 - left, int(std::ceil(y1)) + 2 - top};
}

// One pixel of the movie (premultiplied blue, green, red, coverage) over an opaque background pixel;
// three bytes of the result are written.
inline void Over(const uint8_t* pMovie, const uint8_t* pBack, uint8_t* pOut)
{
    const unsigned a = pMovie[3];
    for (int c = 0; c < 3; ++c)
        pOut[c] = uint8_t(pMovie[c] + (pBack[c] * (255 - a) + 127) / 255);
}

// A row at 4 bytes a pixel: whole words where the movie covers all or nothing, as most pixels do.
void OverRow32(const uint8_t* pMovie, const uint8_t* pBack, uint8_t* pOut, int nWidth)
{
    for (int x = 0; x < nWidth; ++x, pMovie += 4, pBack += 4, pOut += 4) {
        uint32_t m, b;
        std::memcpy(&m, pMovie, 4);
        if (m >> 24 == 0xFF) {
            std::memcpy(pOut, &m, 4);
        } else if (m >> 24 == 0) {
            std::memcpy(&b, pBack, 4);
            b |= 0xFF000000u;
            std::memcpy(pOut, &b, 4);
        } else {
            Over(pMovie, pBack, pOut);
            pOut[3] = 0xFF;
        }
    }
}

} // namespace

void CMoviePlayer::ComposeMovie(double t)
{
    Resources& res = *m_pResources;
    bool bMoving = false;
    for (const Item& item : res.items)
        bMoving = bMoving || item.kind == Item::Kind::Sprite || !item.pLayer->IsStatic();
    if (res.bComposed && (!bMoving || t == res.tComposed))
        return;
    const double sx = double(m_nWidth) / m_movie.nStageWidth, sy = double(m_nHeight) / m_movie.nStageHeight;

    cairo_surface_t* pMovie = res.pMovie.get();
    CairoPtr cr(cairo_create(pMovie));
    // Moves the context to where an item lies now, in the item's own units: stage units for a hole,
    // its sprite's pixels for a sprite.
    std::vector<MovieKey> states(res.items.size());
    auto place = [&](size_t i) {
        const Item& item = res.items[i];
        double y = item.y;
        if (item.pLayer->bScroll) // from just below the stage to just above it
            y = m_movie.nStageHeight - (m_movie.nStageHeight + item.height) * (t / m_movie.dDuration);
        PlaceLayer(cr.get(), sx, sy, item.x, y, item.width, item.height, states[i]);
        if (item.kind == Item::Kind::Sprite)
            cairo_scale(cr.get(), 1 / sx, 1 / sy);
    };
    // Where the moving items lie now; with where they lay before, all of the movie that changes.
    std::vector<cairo_rectangle_int_t> boxes;
    for (size_t i = 0; i < res.items.size(); ++i) {
        const Item& item = res.items[i];
        if (item.kind == Item::Kind::Run)
            continue;
        states[i] = MovieStateAt(item.pLayer->keys, t);
        cairo_save(cr.get());
        place(i);
        const bool bSprite = item.kind == Item::Kind::Sprite;
        boxes.push_back(DeviceBox(cr.get(), bSprite ? cairo_image_surface_get_width(item.pSurface.get()) : item.width,
                                  bSprite ? cairo_image_surface_get_height(item.pSurface.get()) : item.height));
        cairo_restore(cr.get());
    }
    // The unchanging pictures go in whole on the first frame, afterwards into those boxes alone, as
    // one path of whole pixels; the moving items lie inside their boxes and are drawn as they are, so
    // a pixel comes out the same however the frames before it went.
    auto fillChanged = [&] {
        if (!res.bComposed) {
            cairo_paint(cr.get());
            return;
        }
        for (const auto* pBoxes : {&res.lastBoxes, &boxes})
            for (const cairo_rectangle_int_t& box : *pBoxes)
                cairo_rectangle(cr.get(), box.x, box.y, box.width, box.height);
        cairo_fill(cr.get());
    };
    cairo_set_operator(cr.get(), CAIRO_OPERATOR_SOURCE);
    if (res.pPrefix)
        cairo_set_source_surface(cr.get(), res.pPrefix.get(), 0, 0);
    else
        cairo_set_source_rgba(cr.get(), 0, 0, 0, 0);
    fillChanged();
    cairo_set_operator(cr.get(), CAIRO_OPERATOR_OVER);
    for (size_t i = 0; i < res.items.size(); ++i) {
        const Item& item = res.items[i];
        if (item.kind == Item::Kind::Run) {
            cairo_set_source_surface(cr.get(), item.pSurface.get(), 0, 0);
            fillChanged();
            continue;
        }
        cairo_save(cr.get());
        place(i);
        if (item.kind == Item::Kind::Hole) {
            cairo_set_operator(cr.get(), CAIRO_OPERATOR_CLEAR);
            cairo_rectangle(cr.get(), 0, 0, item.width, item.height);
            cairo_fill(cr.get());
        } else {
            cairo_set_source_surface(cr.get(), item.pSurface.get(), 0, 0);
            cairo_paint_with_alpha(cr.get(), states[i].opacity);
        }
        cairo_restore(cr.get());
    }
    cr.reset();
    cairo_surface_flush(pMovie);
    res.bComposed = true;
    res.tComposed = t;
    res.lastBoxes = std::move(boxes);
}

void CMoviePlayer::RenderFrame(double dSeconds, const uint8_t* pBackground, uint8_t* pOut, MovieFrameLayout layout)
{
    ComposeMovie(MovieTime(dSeconds));
    cairo_surface_t* pMovie = m_pResources->pMovie.get();
    const uint8_t* pMoviePixels = cairo_image_surface_get_data(pMovie);
    const size_t cbMovieRow = size_t(cairo_image_surface_get_stride(pMovie));
    const size_t nBytes = layout.nBytesPerPixel == 3 ? 3 : 4;
    const size_t cbRow = size_t(m_nWidth) * nBytes;
    std::vector<uint8_t> black;
    if (!pBackground) {
        black.assign(cbRow, 0);
        for (size_t i = 3; nBytes == 4 && i < cbRow; i += 4)
            black[i] = 0xFF;
    }
    for (int y = 0; y < m_nHeight; ++y) {
        const uint8_t* m = pMoviePixels + size_t(y) * cbMovieRow;
        const size_t nRow = size_t(layout.bBottomUp ? m_nHeight - 1 - y : y);
        uint8_t* o = pOut + nRow * cbRow;
        const uint8_t* b = pBackground ? pBackground + nRow * cbRow : black.data();
        if (nBytes == 4) {
            OverRow32(m, b, o, m_nWidth);
            continue;
        }
        for (int x = 0; x < m_nWidth; ++x, m += 4, o += 3, b += 3)
            Over(m, b, o);
    }
}
