/*
 * Helpers shared by skingen's picture writers: a blank picture, a BMP save, folder creation, an
 * XML write and a printf name. Each writer that can fail returns false and prints one line naming
 * the path on stderr.
 */
#include "picture_io.h"

#include <QFile>

#include <cstdio>
#include <system_error>

namespace skingen {

QImage BlankPicture(int width, int height)
{
    // RGB32 has no alpha; the picture starts black.
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::black);
    return image;
}

bool SaveBitmap(const QImage& image, const std::filesystem::path& path)
{
    if (image.save(QString::fromStdString(path.string()), "BMP"))
        return true;
    std::fprintf(stderr, "skingen: cannot write %s\n", path.c_str());
    return false;
}

bool MakeFolder(const std::filesystem::path& folder)
{
    std::error_code error;
    // The error_code overload reports failure without throwing; a folder that already exists is
    // not an error.
    std::filesystem::create_directories(folder, error);
    if (!error)
        return true;
    std::fprintf(stderr, "skingen: cannot make %s: %s\n", folder.c_str(), error.message().c_str());
    return false;
}

bool WriteXmlFile(const std::filesystem::path& path, const std::function<void(QXmlStreamWriter&)>& body)
{
    QFile file(QString::fromStdString(path.string()));
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        QXmlStreamWriter xml(&file);
        xml.setAutoFormatting(true);
        xml.writeStartDocument();
        body(xml);
        xml.writeEndDocument();
        file.close();
        // Both the XML writer's error and the file's are checked after close; a failed open also
        // ends at the message below.
        if (!xml.hasError() && file.error() == QFileDevice::NoError)
            return true;
    }
    std::fprintf(stderr, "skingen: cannot write %s\n", path.c_str());
    return false;
}

std::string FormatName(const char* format, int a, int b)
{
    // snprintf cuts names longer than 63 characters.
    char name[64];
    std::snprintf(name, sizeof name, format, a, b);
    return name;
}

} // namespace skingen
