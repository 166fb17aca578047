// Draws the pictures of the menu templates that ship with the program, and each template's preview
// from its own first page: template_pictures TEMPLATE_FOLDER (holding the copied "*.xml" files).
//
// Pictures that are keyed (frames, page buttons) use magenta around what shows; highlight pictures
// use only their template's palette colours and are drawn without smoothing so that no other colour
// appears.
#include "orbelle/dvd_menu.h"

#include "cximage/ximage.h"
#include "draw/brush.h"
#include "draw/colour.h"
#include "draw/dc.h"
#include "draw/graphics.h"
#include "draw/surface.h"
#include "korrin/album_image.h"
#include "korrin/dvd_project.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr COLORREF kKey = 0x00FF00FF;
constexpr COLORREF kClear = 0x00000000;
constexpr COLORREF kSelected = 0x0000E0FF;
constexpr COLORREF kActivated = 0x00FFFFFF;

bool Save(const CDrawSurface& surface, const fs::path& path)
{
    CxImage image;
    const uint32_t type = path.extension() == ".jpg" ? CXIMAGE_FORMAT_JPG : CXIMAGE_FORMAT_PNG;
    if (!surface.ToImage(image) || !image.Save(path.string().c_str(), type)) {
        std::fprintf(stderr, "template_pictures: cannot write %s\n", path.string().c_str());
        return false;
    }
    return true;
}

// A vertical gradient with a soft band of light across it.
bool Background(const fs::path& path, ARGB top, ARGB bottom, ARGB band)
{
    CDrawSurface surface(768, 576);
    CDrawGraphics graphics(surface);
    graphics.FillRectangle(CDrawBrush::LinearGradient({0, 0, 768, 576}, top, bottom, 90), {0, 0, 768, 576});
    const std::vector<CDrawBrush::BlendStop> stops = {{band & 0x00FFFFFF, 0}, {band, 0.5f}, {band & 0x00FFFFFF, 1}};
    graphics.FillRectangle(CDrawBrush::LinearGradient({0, 300, 768, 160}, stops, 90), {0, 300, 768, 160});
    return Save(surface, path);
}

// A picture frame: a light border with a bevel around a keyed window.
bool Frame(const fs::path& path)
{
    CDrawSurface surface(180, 140);
    CDrawDC dc(surface);
    dc.FillSolidRect({0, 0, 180, 140}, 0x00F4F0EC);
    dc.FrameRect({0, 0, 180, 140}, 0x00A08070);
    dc.FrameRect({8, 8, 172, 132}, 0x00C0A898);
    dc.FillSolidRect({10, 10, 170, 130}, kKey);
    return Save(surface, path);
}

// A round page button with an arrow pointing left or right.
bool PageButton(const fs::path& path, bool bNext)
{
    CDrawSurface surface(40, 40);
    CDrawDC dc(surface);
    dc.FillSolidRect({0, 0, 40, 40}, kKey);
    dc.SelectPen(PS_SOLID, 2, 0x00A08070);
    dc.SelectBrush(0x00F4F0EC);
    dc.Ellipse({1, 1, 39, 39});
    dc.SelectPen(PS_NULL, 0, 0);
    dc.SelectBrush(0x00804020);
    if (bNext)
        dc.Polygon({{15, 10}, {29, 20}, {15, 30}});
    else
        dc.Polygon({{25, 10}, {11, 20}, {25, 30}});
    return Save(surface, path);
}

// A highlight outline of the colour (nothing for the clear colour) around a w x h picture.
bool Outline(const fs::path& path, int w, int h, COLORREF clr)
{
    CDrawSurface surface(w, h);
    CDrawDC dc(surface);
    dc.FillSolidRect({0, 0, w, h}, kClear);
    if (clr != kClear)
        for (int i = 0; i < 4; ++i)
            dc.FrameRect({i, i, w - i, h - i}, clr);
    return Save(surface, path);
}

// A ring around a round page button.
bool Ring(const fs::path& path, COLORREF clr)
{
    CDrawSurface surface(48, 48);
    CDrawDC dc(surface);
    dc.FillSolidRect({0, 0, 48, 48}, kClear);
    if (clr != kClear) {
        dc.SelectPen(PS_SOLID, 3, clr);
        dc.SelectBrush(std::nullopt);
        dc.Ellipse({1, 1, 47, 47});
    }
    return Save(surface, path);
}

// An arrow pointing at an album name.
bool Arrow(const fs::path& path, COLORREF clr)
{
    CDrawSurface surface(24, 24);
    CDrawDC dc(surface);
    dc.FillSolidRect({0, 0, 24, 24}, kClear);
    if (clr != kClear) {
        dc.SelectPen(PS_NULL, 0, 0);
        dc.SelectBrush(clr);
        dc.Polygon({{2, 2}, {22, 12}, {2, 22}});
    }
    return Save(surface, path);
}

// The template's first page for a sample project, at a fifth of its size.
bool Preview(const fs::path& xml, const fs::path& path)
{
    CDVDProject project;
    for (int i = 0; i < 8; ++i) {
        CDVDAlbumImage* pAlbum = project.AllocImageAlbum();
        pAlbum->Set_strAlbumName("Album " + std::to_string(i + 1));
        project.AddAlbum(pAlbum);
    }
    project.GetOrbelleBackgroundMusic().push_back("none"); // the preview needs no music
    CDVDMenu menu;
    menu.SetProject(&project);
    menu.SetBasePath(xml.parent_path().string());
    menu.ChangeTemplate(xml.string());
    if (!menu.IsParsed()) {
        std::fprintf(stderr, "template_pictures: cannot lay out %s\n", xml.string().c_str());
        return false;
    }
    CDrawSurface surface(768, 576);
    CDrawDC dc(surface);
    menu.Draw(&dc, true);
    CxImage page, preview;
    if (!surface.ToImage(page) || !page.Resample(160, 120, CXIMAGE_RESAMPLE_BICUBIC, &preview) ||
        !preview.Save(path.string().c_str(), CXIMAGE_FORMAT_JPG)) {
        std::fprintf(stderr, "template_pictures: cannot write %s\n", path.string().c_str());
        return false;
    }
    return true;
}

bool CommonPictures(const fs::path& folder)
{
    return PageButton(folder / "previous.png", false) && PageButton(folder / "next.png", true) &&
           Ring(folder / "ring_normal.png", kClear) && Ring(folder / "ring_selected.png", kSelected) &&
           Ring(folder / "ring_highlight.png", kActivated);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: template_pictures TEMPLATE_FOLDER\n");
        return 2;
    }
    const fs::path root = argv[1];
    const fs::path basic = root / "19basic";
    const fs::path list = root / "20list";
    std::error_code ec;
    fs::create_directories(basic, ec);
    fs::create_directories(list, ec);
    const bool bDone = Background(basic / "background.jpg", 0xFF102848, 0xFF2A6C8C, 0x40FFFFFF) &&
                       Frame(basic / "frame.png") && Outline(basic / "frame_normal.png", 188, 148, kClear) &&
                       Outline(basic / "frame_selected.png", 188, 148, kSelected) &&
                       Outline(basic / "frame_highlight.png", 188, 148, kActivated) && CommonPictures(basic) &&
                       Background(list / "background.jpg", 0xFF281030, 0xFFB05828, 0x30FFE0C0) &&
                       Arrow(list / "arrow_normal.png", kClear) && Arrow(list / "arrow_selected.png", kSelected) &&
                       Arrow(list / "arrow_highlight.png", kActivated) && CommonPictures(list) &&
                       Preview(root / "19basic.xml", basic / "preview.jpg") &&
                       Preview(root / "20list.xml", list / "preview.jpg");
    return bDone ? 0 : 1;
}
