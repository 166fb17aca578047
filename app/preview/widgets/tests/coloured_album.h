// An album of three photos, solid red, green and blue PNGs of one size written into a folder, each shown
// for 1 s after a transition of 1 s.
#pragma once

#include "korrin/album_image.h"
#include "korrin/dvd_project.h"

#include <QImage>
#include <QSize>

#include <filesystem>
#include <string>

inline CDVDAlbumImage* AddColouredAlbum(CDVDProject& project, const std::filesystem::path& folder, QSize size)
{
    CDVDAlbumImage* pAlbum = project.AllocImageAlbum();
    project.AddAlbum(pAlbum);
    const QColor colours[] = {Qt::red, Qt::green, Qt::blue};
    for (int i = 0; i < 3; ++i) {
        QImage photo(size, QImage::Format_RGB32);
        photo.fill(colours[i]);
        const std::string path = (folder / ("p" + std::to_string(i) + ".png")).string();
        photo.save(QString::fromStdString(path), "PNG");
        auto* pPhoto = new CDVDImage(pAlbum);
        pPhoto->Put_strPathName(path);
        pPhoto->Put_nOneDuration(1);
        pPhoto->Put_nTwoDuration(1);
        pAlbum->AddDVDImage(pPhoto);
    }
    return pAlbum;
}
