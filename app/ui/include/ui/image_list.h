// A list of equal-sized images, filled from pictures that hold one or more images side by side.
#pragma once

#include <QColor>
#include <QImage>
#include <QSize>

#include <optional>
#include <vector>

class CImageList {
public:
    // Empties the list and sets its images' size; pixels of the mask colour become transparent.
    void Create(QSize imageSize, std::optional<QColor> mask = std::nullopt);
    // Adds the picture whole: one image per image width across it, from its top (a narrower rest is
    // left out). The index of the first image added; -1 when none was.
    int Add(const QImage& picture);
    int GetImageCount() const { return static_cast<int>(m_images.size()); }
    QSize GetImageSize() const { return m_size; }
    // Null outside the list.
    QImage GetImage(int nIndex) const;

private:
    QSize m_size;
    std::optional<QColor> m_mask;
    std::vector<QImage> m_images;
};
