// Small helpers every picture writer of skingen shares.
#pragma once

#include <QImage>
#include <QXmlStreamWriter>

#include <filesystem>
#include <functional>
#include <string>

namespace skingen {

// The program's skin is drawn; the test skin is flat, each picture one colour that names it.
enum class Style { Drawn, Flat };

// A black picture of that size.
QImage BlankPicture(int width, int height);
// Writes the picture as BMP; false, with a line on stderr, on failure.
bool SaveBitmap(const QImage& image, const std::filesystem::path& path);
// Makes the folder and its parents; false, with a line on stderr, on failure.
bool MakeFolder(const std::filesystem::path& folder);
// Writes an XML file whose content the body writes; false, with a line on stderr, on failure.
bool WriteXmlFile(const std::filesystem::path& path, const std::function<void(QXmlStreamWriter&)>& body);
// A name from a printf format with up to two numbers.
std::string FormatName(const char* format, int a, int b = 0);

} // namespace skingen
