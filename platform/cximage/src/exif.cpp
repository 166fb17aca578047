// The photo's date and time from its EXIF block, through libexif.

#include <libexif/exif-data.h>

#include <memory>

#include "codecs.h"

namespace cximage {
namespace {

struct ExifUnref {
    void operator()(ExifData* data) const { exif_data_unref(data); }
};

std::string AsciiValue(const ExifEntry* entry)
{
    if (!entry || entry->format != EXIF_FORMAT_ASCII || !entry->data)
        return {};
    std::string text;
    for (unsigned int i = 0; i < entry->size && entry->data[i] != '\0'; ++i) {
        const char c = static_cast<char>(entry->data[i]);
        if (c < ' ' || c > '~')
            return {}; // not a date
        text.push_back(c);
    }
    return text;
}

} // namespace

std::string ReadExifDateTime(const uint8_t* data, size_t size)
{
    if (size > UINT32_MAX)
        return {};
    std::unique_ptr<ExifData, ExifUnref> exif(exif_data_new_from_data(data, unsigned(size)));
    if (!exif)
        return {};
    // When the picture was taken, else when it was digitised, else when the file was last changed.
    const std::pair<ExifIfd, ExifTag> candidates[] = {
        {EXIF_IFD_EXIF, EXIF_TAG_DATE_TIME_ORIGINAL},
        {EXIF_IFD_EXIF, EXIF_TAG_DATE_TIME_DIGITIZED},
        {EXIF_IFD_0, EXIF_TAG_DATE_TIME},
    };
    for (const auto& [ifd, tag] : candidates) {
        std::string text = AsciiValue(exif_content_get_entry(exif->ifd[ifd], tag));
        if (!text.empty())
            return text;
    }
    return {};
}

} // namespace cximage
