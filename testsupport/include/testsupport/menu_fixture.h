// A small menu template written at test time, and projects with albums to lay out on it. Header only:
// the test programs that include it link the project model (Korrin) themselves.
#pragma once

#include "cximage/ximage.h"
#include "korrin/album_image.h"
#include "korrin/dvd_project.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace menutest {

namespace fs = std::filesystem;

// A w x h picture of one colour (0x00BBGGRR) with a centred rectangle of another.
inline void WritePicture(const fs::path& path, int w, int h, COLORREF clrFill, COLORREF clrInner = 0xFFFFFFFF)
{
    // Fills the picture pixel by pixel: the inner colour covers the middle half of each axis, e.g.
    // columns 32 to 96 and rows 25 to 74 of a 130 x 100 picture, and the fill colour covers the
    // rest.
    CxImage image;
    // At 24 bits a pixel there is no alpha, so what shows through comes from the template's
    // transparent colour attributes.
    image.Create(uint32_t(w), uint32_t(h), 24);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool bInner = clrInner != 0xFFFFFFFF && x >= w / 4 && x < 3 * w / 4 && y >= h / 4 && y < 3 * h / 4;
            // RGBtoRGBQUAD takes the 0x00BBGGRR value and reorders it into the picture's pixel
            // form.
            image.SetPixelColor(x, y, CxImage::RGBtoRGBQUAD(bInner ? clrInner : clrFill));
        }
    image.Save(path.string().c_str(), CXIMAGE_FORMAT_PNG);
}

// Attribute text spliced into the template as it stands; the defaults give six slots shown as
// pictures, with a three-colour palette.
struct TemplateOptions {
    std::string strCount = "6";
    std::string strStyle = "image";
    std::string strThumbnailVisible = "true";
    // Goes in verbatim just before the subpicture section, so a test can swap in a palette of
    // another size or other colours.
    std::string strPalette =
        R"(<palette count="3"><color id="0" value="0x000000"/><color id="1" value="0x0000ff"/><color id="2" value="0xffffff"/></palette>)";
    // Left empty, the autoalign attribute is left out of every album subpicture entry.
    std::string strAutoAlign;
};

// "root/menu.xml" with its files in "root/files": six slots in two rows.
inline fs::path WriteTemplate(const fs::path& root, const TemplateOptions& options = {})
{
    const fs::path files = root / "files";
    fs::create_directories(files);
    WritePicture(files / "back.png", 200, 150, 0x00804020);
    WritePicture(files / "frame.png", 130, 100, 0x00FF00FF, 0x0000FF00); // magenta keyed out around green
    WritePicture(files / "prev.png", 40, 30, 0x00FFFFFF, 0x000000FF);
    WritePicture(files / "next.png", 40, 30, 0x00FFFFFF, 0x00FF0000);
    WritePicture(files / "hl_normal.png", 20, 20, 0x00000000);
    WritePicture(files / "hl_select.png", 20, 20, 0x000000F0); // near the palette's red
    WritePicture(files / "hl_active.png", 20, 20, 0x00F0F0F0);

    std::string strXml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<template>\n";
    // count is only the attribute's text: the loops below write six album titles, thumbnails and
    // highlights whatever it says.
    strXml += "<menu folder=\"files\" count=\"" + options.strCount + "\">Test menu</menu>\n";
    strXml += "<main_title visible=\"TRUE\"><text x0=\"100\" y0=\"40\" color=\"0000ff\" font=\"Arial\" size=\"30\" "
              "shadow=\"True\" shadowcolor=\"000000\">title</text></main_title>\n";
    strXml += "<page_title visible=\"true\"><text x0=\"650\" y0=\"520\" color=\"ffffff\" font=\"Arial\" "
              "size=\"20\">p</text></page_title>\n";
    strXml += "<album_title visible=\"true\">";
    // Slot i sits in column i % 3 and row i / 3, so titles land at x 80, 300 or 520 and y 260 or
    // 460; e.g. slot 4 is at (300, 460).
    for (int i = 0; i < 6; ++i)
        strXml += "<text id=\"" + std::to_string(i) + "\" x0=\"" + std::to_string(80 + (i % 3) * 220) + "\" y0=\"" +
                  std::to_string(260 + (i / 3) * 200) + "\" color=\"ffffff\" font=\"Arial\" size=\"18\">x</text>";
    strXml += "</album_title>\n<index_num visible=\"yes\"><text id=\"0\" x0=\"0\" y0=\"0\">1</text></index_num>\n";
    strXml += "<thumbnail visible=\"" + options.strThumbnailVisible + "\">";
    // Each thumbnail frame sits 140 above its title (y 120 or 320), with the photo placed 10 in
    // from the frame's corner at 110 x 80.
    for (int i = 0; i < 6; ++i)
        strXml += "<data id=\"" + std::to_string(i) + "\" frame=\"frame.png\" x0=\"" +
                  std::to_string(80 + (i % 3) * 220) + "\" y0=\"" + std::to_string(120 + (i / 3) * 200) +
                  "\" x0_off=\"10\" y0_off=\"10\" width=\"110\" height=\"80\" transparent=\"ff00ff\"/>";
    strXml += "</thumbnail>\n";
    strXml += "<background style=\"" + options.strStyle +
              "\"><image_src>back.png</image_src>"
              "<avi_src x0=\"500\" y0=\"10\" bk_color=\"00ff00\" transparent=\"000000\">clip.avi</avi_src>"
              "<music_src>tune.mp3</music_src></background>\n";
    strXml += "<button><data name=\"previous\" src=\"prev.png\" x0=\"40\" y0=\"520\" transparent=\"ffffff\"/>"
              "<data name=\"next\" src=\"next.png\" x0=\"690\" y0=\"520\" transparent=\"ffffff\"/></button>\n";
    strXml += options.strPalette + "\n<subpicture>";
    // Highlights start 20 left of each title and 2 below its top; the button rectangle matches the
    // thumbnail frame, 130 x 100 like frame.png.
    for (int i = 0; i < 6; ++i)
        strXml += "<data id=\"" + std::to_string(i) +
                  "\" img_normal=\"hl_normal.png\" img_selected=\"hl_select.png\" "
                  "img_highlight=\"hl_active.png\" x0=\"" +
                  std::to_string(60 + (i % 3) * 220) + "\" y0=\"" + std::to_string(262 + (i / 3) * 200) +
                  "\" btn_x0=\"" + std::to_string(80 + (i % 3) * 220) + "\" btn_y0=\"" +
                  std::to_string(120 + (i / 3) * 200) + "\" btn_width=\"130\" btn_height=\"100\"" +
                  (options.strAutoAlign.empty() ? "" : " autoalign=\"" + options.strAutoAlign + "\"") + "/>";
    // The page buttons' highlights cover exactly the 40 x 30 prev.png and next.png placed at the
    // same corners in the button section.
    strXml += "<data id=\"previous\" img_normal=\"hl_normal.png\" img_selected=\"hl_select.png\" "
              "img_highlight=\"hl_active.png\" "
              "x0=\"40\" y0=\"520\" btn_x0=\"40\" btn_y0=\"520\" btn_width=\"40\" btn_height=\"30\"/>";
    strXml +=
        "<data id=\"next\" img_normal=\"hl_normal.png\" img_selected=\"hl_select.png\" img_highlight=\"hl_active.png\" "
        "x0=\"690\" y0=\"520\" btn_x0=\"690\" btn_y0=\"520\" btn_width=\"40\" btn_height=\"30\"/>";
    strXml += "</subpicture>\n</template>\n";
    const fs::path xml = root / "menu.xml";
    // The temporary stream is flushed and closed at the end of this statement, so the file is
    // complete when its path is returned.
    std::ofstream(xml) << strXml;
    return xml;
}

// Adds photo albums named "Album N" (from 1), each with one photo as its cover when a photo is given.
inline void AddAlbums(CDVDProject& project, int nCount, const fs::path& photo = {})
{
    for (int i = 0; i < nCount; ++i) {
        CDVDAlbumImage* pAlbum = project.AllocImageAlbum();
        // The number comes from the project's album count before this album is added, not from i,
        // so albums already in the project shift the names.
        pAlbum->Set_strAlbumName("Album " + std::to_string(project.GetAlbumCount() + 1));
        if (!photo.empty()) {
            // One photo object serves both as the album's single image and as its cover.
            auto* pImage = new CDVDImage(pAlbum);
            pImage->Put_strPathName(photo.string());
            pAlbum->AddDVDImage(pImage);
            pAlbum->Set_pAlbumImage(pImage);
        }
        project.AddAlbum(pAlbum);
    }
}

} // namespace menutest
