// Draws each album theme's preview picture at build time: the theme's own first frame around a sample
// photo drawn here, as the theme page shows it. Usage: theme_previews PROGRAM_FOLDER.
#include "korrin/album_theme.h"
#include "korrin/data_folder.h"

#include "cximage/ximage.h"
#include "draw/brush.h"
#include "draw/font.h"
#include "draw/graphics.h"
#include "draw/surface.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 240;

// A sky over hills with a sun: enough to show where and how a theme places the photo.
CxImage SamplePhoto()
{
    CxImage photo;
    photo.Create(kWidth, kHeight, 24);
    for (int y = 0; y < kHeight; ++y) {
        uint8_t* row = photo.GetBits(uint32_t(kHeight - 1 - y));
        for (int x = 0; x < kWidth; ++x) {
            const double hill = 160 + 24 * std::sin(x / 40.0);
            const double sun = std::hypot(x - 230.0, y - 70.0);
            int r = 110 + y / 3, g = 170 + y / 4, b = 235;
            if (sun < 28)
                r = 255, g = 220, b = 120;
            else if (y > hill)
                r = 60, g = 140 - (y - int(hill)) / 2, b = 50;
            row[3 * x] = uint8_t(b);
            row[3 * x + 1] = uint8_t(g);
            row[3 * x + 2] = uint8_t(r);
        }
    }
    return photo;
}

// The entry for no theme: the plain photo, as an album without a theme shows it, under the entry's name.
bool DrawNoThemePreview(const std::string& strFile)
{
    const std::unique_ptr<CDrawSurface> pSurface = CDrawSurface::FromImage(SamplePhoto());
    if (!pSurface)
        return false;
    CDrawGraphics graphics(*pSurface);
    graphics.SetAntiAlias(true);
    const CDrawFont font("Liberation Sans", 40, FW_BOLD);
    const std::string strName = "No Theme";
    const CDrawRectF extent = graphics.MeasureString(strName, font, {0, 0});
    const CDrawPointF origin{(kWidth - extent.width) / 2, (kHeight - extent.height) / 2};
    graphics.DrawString(strName, font, CDrawBrush::Solid(0xC0000000), {origin.x + 2, origin.y + 2});
    graphics.DrawString(strName, font, CDrawBrush::Solid(0xFFFFFFFF), origin);
    CxImage preview;
    return pSurface->ToImage(preview) && preview.Save(strFile.c_str(), CXIMAGE_FORMAT_JPG);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: theme_previews PROGRAM_FOLDER\n");
        return 2;
    }
    const std::string strProgram = argv[1];
    int nFailed = 0;
    for (const auto& entry : std::filesystem::directory_iterator(FindDataFolder(strProgram, "theme"))) {
        if (entry.path().extension() != ".xml")
            continue;
        _ALBUM_THEME theme;
        CAlbumEffect::ParseAlbumTheme(entry.path().string(), theme, strProgram);
        if (CAlbumEffect::IsThemeNone(&theme)) {
            if (!DrawNoThemePreview(theme.strPreviewFile)) {
                std::fprintf(stderr, "theme_previews: cannot draw %s\n", theme.strPreviewFile.c_str());
                ++nFailed;
            }
            continue;
        }
        CAlbumEffect effect;
        effect.SetTheme(&theme);
        _ALBUM_THEME_TEXT text;
        text.strText = theme.strName;
        effect.SetThemeAlbumText(&text);
        CxImage slide = SamplePhoto();
        bool bDrawn = effect.Init(kWidth, kHeight, 25) && effect.StartEffect();
        bDrawn = bDrawn && effect.AddEffect(slide, 0) && slide.Save(theme.strPreviewFile.c_str(), CXIMAGE_FORMAT_JPG);
        effect.StopEffect();
        if (!bDrawn) {
            std::fprintf(stderr, "theme_previews: cannot draw %s\n", theme.strPreviewFile.c_str());
            ++nFailed;
        }
    }
    return nFailed == 0 ? 0 : 1;
}
