#include "resource_list.h"

#include "pictures.h"

#include <QFile>
#include <QXmlStreamWriter>

#include <cstdio>

namespace skingen {

bool WriteResourceList(const SkinDescription& skin, Style style, const std::filesystem::path& folder)
{
    if (!WritePictures(skin.resources, 0xC4, style, folder))
        return false;
    const std::filesystem::path list = folder / "resquill.qrc";
    QFile file(QString::fromStdString(list.string()));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "skingen: cannot write %s\n", list.c_str());
        return false;
    }
    QXmlStreamWriter xml(&file);
    xml.setAutoFormatting(true);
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
    xml.writeEndElement();
    xml.writeEndElement();
    file.close();
    if (xml.hasError() || file.error() != QFileDevice::NoError) {
        std::fprintf(stderr, "skingen: cannot write %s\n", list.c_str());
        return false;
    }
    return true;
}

} // namespace skingen
