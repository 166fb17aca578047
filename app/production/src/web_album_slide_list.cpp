// The player style's album: one page, and the list of slides it shows, as XML for a page served over
// HTTP and as a script for a page opened from disk, where the browser lets no page read a file.
#include "web_album_pages.h"

#include "production/web_album_generator.h"
#include "production/web_album_text.h"

#include "korrin/dvd_image.h"
#include "korrin/xml_node_write.h"

#include <cstdio>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// For i = 2 and a photo at /photos/beach.jpg this gives "Image information 2:  beach.jpg", with
// two spaces after the colon; i counts from 0.
std::string ListText(size_t i, const CDVDImage& photo)
{
    // The file's name only: a page made for publishing does not show the user's folders.
    const std::string strName = fs::path(photo.Get_strPathName()).filename().string();
    char szIndex[32];
    std::snprintf(szIndex, sizeof szIndex, "Image information %zu:  ", i);
    return szIndex + strName;
}

// Builds a "Slides" root holding one "slideNode" per photo, in the photos' order. Each node's
// attributes give the thumbnail and slide URLs and sizes, and its value is the photo's label.
std::string SlideListXml(const std::vector<WebAlbumPhoto>& photos)
{
    CQRXXMLDocument document;
    document.FillXMLFileHeader();
    CQRXXMLNodeWrite slides(document, 0, "Slides", false);
    // The root is flushed before its children and released only after the loop, so the calls
    // follow the nesting of the nodes.
    slides.Flush();
    for (size_t i = 0; i < photos.size(); ++i) {
        const WebAlbumPhoto& photo = photos[i];
        // Thumbnail and slide share the URL-encoded title as their file name: the title "Beach 1"
        // gives "thumbs/Beach%201.jpg" and "slides/Beach%201.jpg".
        const std::string strName = EncodeUrlSegment(photo.strTitle);
        CQRXXMLNodeWrite node(document, 1, "slideNode", true);
        node.AddAttrib("jpegURL", "thumbs/" + strName + ".jpg");
        node.AddAttrib("xthumb", photo.szThumbnail.cx);
        node.AddAttrib("ythumb", photo.szThumbnail.cy);
        node.AddAttrib("d_URL", "slides/" + strName + ".jpg");
        node.AddAttrib("xslide", photo.szSlide.cx);
        node.AddAttrib("yslide", photo.szSlide.cy);
        node.AddAttrib("comm", "");
        node.AddAttrib("listtext", ListText(i, *photo.pPhoto));
        node.SetNodeValue(photo.pPhoto->Get_strLabel());
        node.Flush();
        node.Release();
    }
    slides.Release();
    return document.GetText();
}

// Writes the same fields as SlideListXml as a script defining the array slideList, with the label
// as a "label" field. Each quoted value is escaped for a JavaScript string. With no photos it
// gives "var slideList = [\n];\n".
std::string SlideListScript(const std::vector<WebAlbumPhoto>& photos)
{
    std::string strScript = "var slideList = [\n";
    for (size_t i = 0; i < photos.size(); ++i) {
        const WebAlbumPhoto& photo = photos[i];
        const std::string strName = EscapeJavaScript(EncodeUrlSegment(photo.strTitle));
        char szSizes[160];
        std::snprintf(szSizes, sizeof szSizes, "\"xthumb\": %d, \"ythumb\": %d, \"xslide\": %d, \"yslide\": %d",
                      photo.szThumbnail.cx, photo.szThumbnail.cy, photo.szSlide.cx, photo.szSlide.cy);
        // A comma follows every object but the last, so the array has no trailing comma.
        strScript += "  {\"jpegURL\": \"thumbs/" + strName + ".jpg\", \"d_URL\": \"slides/" + strName + ".jpg\", " +
                     szSizes + ", \"listtext\": \"" + EscapeJavaScript(ListText(i, *photo.pPhoto)) +
                     "\", \"label\": \"" + EscapeJavaScript(photo.pPhoto->Get_strLabel()) + "\"}" +
                     (i + 1 < photos.size() ? ",\n" : "\n");
    }
    return strScript + "];\n";
}

} // namespace

int CWebAlbumGenerator::WritePlayerAlbum(const std::vector<WebAlbumPhoto>& photos)
{
    // A value from the template step ends the album there with that value, before either list is
    // written.
    if (const std::optional<int> nEnd = CWebAlbumPages(*this, photos).WriteWholeTemplate("index.htt", "index.html"))
        return *nEnd;
    const fs::path xml = fs::path(m_strOutputFolder) / "slides.xml";
    if (const std::error_code ec = WriteTextFile(xml.string(), SlideListXml(photos)))
        return Fail(-1, "Cannot create " + xml.string() + ": " + ec.message());
    const fs::path script = fs::path(m_strOutputFolder) / "slides.js";
    if (const std::error_code ec = WriteTextFile(script.string(), SlideListScript(photos)))
        return Fail(1, "Cannot write " + script.string() + ": " + ec.message());
    // Both messages are posted only once both lists are written; either failure returns through
    // Fail before this point.
    Post(WM_WEBALBUM_ENDED, 0);
    Post(WM_WEBALBUM_SUCCEEDED, 0);
    return 0;
}
