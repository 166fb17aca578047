/*
 * Turns a SkinDescription into the skin XML: a root "skins" element holding the skin folder, the
 * window colours, each tab bar and step bar, the album list pictures and a "skin_minor" section of
 * picture groups and dialog bars. WriteSkinFile gives a lambda to WriteXmlFile, which supplies the
 * writer. The helpers only append to that writer, so the order of calls in the lambda is the order
 * of elements in the file. In every helper an element's attributes come before its first child,
 * since the writer only takes attributes right after an element is started.
 */
#include "skin_file.h"

#include "picture_io.h"

#include <QXmlStreamWriter>

namespace skingen {

namespace {

// Gives "0x" and at least six upper-case hex digits: 0x1e3250 becomes "0x1E3250" and 0xff becomes
// "0x0000FF". toUpper also turns the prefix into "0X", and replace turns it back.
QString Colour(unsigned value)
{
    return QString("0x%1").arg(value, 6, 16, QChar('0')).toUpper().replace("0X", "0x");
}

// The background's split and button offsets all equal kButtonX0. Each label gets one hotspot at
// its tab's place, and each possible selection gets one position element.
void WriteTabBar(QXmlStreamWriter& xml, const TabBar& bar)
{
    const int count = static_cast<int>(bar.labels.size());
    xml.writeStartElement(QString::fromStdString(bar.name));
    xml.writeAttribute("folder", QString::fromStdString(bar.folder));
    xml.writeAttribute("count", QString::number(count));

    xml.writeStartElement("background");
    xml.writeAttribute("split_x", QString::number(kButtonX0));
    xml.writeAttribute("split_width", QString::number(kButtonX0));
    xml.writeAttribute("button_x0", QString::number(kButtonX0));
    xml.writeAttribute("tab_height", QString::number(bar.height));
    xml.writeEndElement();

    for (int i = 0; i < count; ++i) {
        xml.writeStartElement("hotspot");
        xml.writeAttribute("id", QString::number(i));
        xml.writeAttribute("x", QString::number(TabLeft(bar, i)));
        xml.writeAttribute("y", "0");
        xml.writeAttribute("width", QString::number(bar.tabWidth));
        xml.writeAttribute("height", QString::number(bar.height));
        xml.writeEndElement();
    }
    // Every tab's picture lies where the tab lies, whichever tab is selected.
    for (int s = 0; s < count; ++s) {
        xml.writeStartElement("position");
        xml.writeAttribute("id", QString::number(s));
        for (int h = 0; h < count; ++h)
            xml.writeAttribute(QString("x%1").arg(h), QString::number(TabLeft(bar, h)));
        xml.writeEndElement();
    }
    xml.writeEndElement();
}

// The folder attribute is the bar's name. Each name in kStripNames becomes an attribute that names
// "<name>.bmp" in that folder. A button_height of zero writes no such attribute, and each button's
// id is its index in bar.buttons.
void WriteButtonBar(QXmlStreamWriter& xml, const ButtonBar& bar)
{
    xml.writeStartElement(QString::fromStdString(bar.name));
    xml.writeAttribute("folder", QString::fromStdString(bar.name));
    for (const char* strip : kStripNames)
        xml.writeAttribute(strip, QString(strip) + ".bmp");
    xml.writeAttribute("button_count", QString::number(bar.buttons.size()));
    if (bar.buttonHeight != 0)
        xml.writeAttribute("button_height", QString::number(bar.buttonHeight));
    for (size_t i = 0; i < bar.buttons.size(); ++i) {
        const BarButton& button = bar.buttons[i];
        xml.writeStartElement("button");
        xml.writeAttribute("id", QString::number(i));
        xml.writeAttribute("x", QString::number(button.x));
        xml.writeAttribute("y", QString::number(button.y));
        xml.writeAttribute("width", QString::number(button.width));
        xml.writeAttribute("height", QString::number(button.height));
        xml.writeAttribute("tips", QString::fromStdString(button.tip));
        xml.writeEndElement();
    }
    xml.writeEndElement();
}

// A group's element with its folder (and any further attributes) and one "bitmap" per picture.
void WritePictureGroup(QXmlStreamWriter& xml, const PictureGroup& group, const QXmlStreamAttributes& extra = {})
{
    xml.writeStartElement(QString::fromStdString(group.element));
    xml.writeAttribute("folder", QString::fromStdString(group.folder));
    // The extra attributes go in before the first bitmap child is started, which is the last point
    // where the writer still adds attributes to this element.
    xml.writeAttributes(extra);
    for (size_t i = 0; i < group.pictures.size(); ++i) {
        xml.writeStartElement("bitmap");
        xml.writeAttribute("id", QString::number(i));
        xml.writeAttribute(group.attribute, QString::fromStdString(group.pictures[i].file));
        xml.writeEndElement();
    }
    xml.writeEndElement();
}

void WriteSkinMinor(QXmlStreamWriter& xml, const SkinDescription& skin)
{
    xml.writeStartElement("skin_minor");
    WritePictureGroup(xml, skin.misc);
    WritePictureGroup(xml, skin.hints);
    static const char* const formatColourNames[] = {"bk_color", "bk_select_color", "text_color", "text_select_color"};
    QXmlStreamAttributes colours;
    // The i-th format colour takes the i-th of the four names, so formatColours runs: background,
    // selected background, text, selected text.
    for (size_t i = 0; i < skin.formatColours.size(); ++i)
        colours.append(formatColourNames[i], Colour(skin.formatColours[i]));
    WritePictureGroup(xml, skin.formats, colours);
    for (const ButtonBar& bar : skin.dialogBars)
        WriteButtonBar(xml, bar);
    xml.writeEndElement();
}

void WriteAlbumList(QXmlStreamWriter& xml, const SkinDescription& skin)
{
    static const char* const names[] = {"normal",       "selected",       "grayed",
                                        "normal_video", "selected_video", "grayed_video"};
    xml.writeStartElement("album_list");
    xml.writeAttribute("folder", QString::fromStdString(skin.albumListFolder));
    // Album rows map in order onto the six names; the fourth to sixth are the video rows.
    for (size_t i = 0; i < skin.albumRows.size(); ++i)
        xml.writeAttribute(names[i], QString::fromStdString(skin.albumRows[i].file));
    xml.writeEndElement();
}

} // namespace

bool WriteSkinFile(const SkinDescription& skin, const std::filesystem::path& path)
{
    // The result is WriteXmlFile's; the lambda only fills in the elements.
    return WriteXmlFile(path, [&skin](QXmlStreamWriter& xml) {
        xml.writeStartElement("skins");
        // The skin element carries only its folder and is closed before the colours.
        xml.writeStartElement("skin");
        xml.writeAttribute("folder", QString::fromStdString(skin.folder));
        xml.writeEndElement();

        static const char* const colourNames[] = {"main_dlg",  "organize_page",   "menu_page",
                                                  "burn_page", "photo_configure", "tab_page"};
        xml.writeStartElement("window_color");
        // Window colours take the six names in order, from the main dialog to the tab page.
        for (size_t i = 0; i < skin.windowColours.size(); ++i)
            xml.writeAttribute(colourNames[i], Colour(skin.windowColours[i]));
        xml.writeEndElement();

        for (const TabBar& bar : skin.tabBars)
            WriteTabBar(xml, bar);
        for (const ButtonBar& bar : skin.stepBars)
            WriteButtonBar(xml, bar);
        WriteAlbumList(xml, skin);
        WriteSkinMinor(xml, skin);
        xml.writeEndElement();
    });
}

} // namespace skingen
