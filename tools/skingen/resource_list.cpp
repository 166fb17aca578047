/*
 * Writes the resource library's bitmaps, then a Qt resource list under the "/bitmap" prefix that
 * names each bitmap by its file stem; if a bitmap fails, no list is written.
 */
#include "resource_list.h"

#include "pictures.h"

namespace skingen {

bool WriteResourceList(const SkinDescription& skin, Style style, const std::filesystem::path& folder)
{
    // 0xC4 is the red that marks this list's pictures in the flat test skin.
    if (!WritePictures(skin.resources, 0xC4, style, folder))
        return false;
    return WriteXmlFile(folder / "resquill.qrc", [&skin](QXmlStreamWriter& xml) {
        xml.writeStartElement("RCC");
        xml.writeStartElement("qresource");
        xml.writeAttribute("prefix", "/bitmap");
        for (const Picture& picture : skin.resources) {
            xml.writeStartElement("file");
            // The file "101.bmp" is bitmap 101.
            xml.writeAttribute("alias", QString::fromStdString(picture.file).section('.', 0, 0));
            xml.writeCharacters(QString::fromStdString(picture.file));
            xml.writeEndElement();
        }
        // These close "qresource" and then "RCC", in the reverse order of their starts.
        xml.writeEndElement();
        xml.writeEndElement();
    });
}

} // namespace skingen
