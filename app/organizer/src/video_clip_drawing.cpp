#include "video_clip_drawing.h"

#include "organizer/video_clips_page.h"

#include "korrin/album_movie.h"

#include <QFont>
#include <QPainter>

#include <array>

namespace clips {

namespace {

constexpr int kSide = CVideoClipsPage::kCellSize;
// The frame is 2 pixels wide, 2 pixels inside the edge; text keeps 2 pixels clear of its inner side.
constexpr int kTextInset = 6;

// Windows colour values (0x00BBGGRR).
QColor FromColorRef(uint32_t cr)
{
    return QColor(int(cr & 0xFF), int(cr >> 8 & 0xFF), int(cr >> 16 & 0xFF));
}

QImage MakeBackground(uint32_t crFill, uint32_t crFrame)
{
    QImage image(kSide, kSide, QImage::Format_RGB32);
    image.fill(FromColorRef(crFill));
    QPainter painter(&image);
    painter.fillRect(QRect(2, 2, kSide - 4, 2), FromColorRef(crFrame));
    painter.fillRect(QRect(2, kSide - 4, kSide - 4, 2), FromColorRef(crFrame));
    painter.fillRect(QRect(2, 2, 2, kSide - 4), FromColorRef(crFrame));
    painter.fillRect(QRect(kSide - 4, 2, 2, kSide - 4), FromColorRef(crFrame));
    return image;
}

// The font that stands in for the Windows face is wider: a value that would run past the cell's inner
// edge is narrowed to end there, so every digit stays in the cell.
void DrawFittedValue(QPainter& painter, QPoint baseLeft, int nRight, const QString& text)
{
    const int nRoom = nRight - baseLeft.x();
    const int nWidth = painter.fontMetrics().horizontalAdvance(text);
    if (nWidth <= nRoom || nRoom <= 0) {
        painter.drawText(baseLeft, text);
        return;
    }
    painter.save();
    painter.translate(baseLeft);
    painter.scale(double(nRoom) / nWidth, 1.0);
    painter.drawText(QPoint(0, 0), text);
    painter.restore();
}

} // namespace

const QImage& Background(int nIndex)
{
    static const std::array<QImage, 3> backgrounds = {
        MakeBackground(0xFFFFFF, 0xFF8000), MakeBackground(0xFF8000, 0x00FF00), MakeBackground(0x804000, 0x00FF00)};
    return backgrounds[size_t(nIndex) % backgrounds.size()];
}

QImage ThumbnailImage(const _DV_LIST_ITEM_DATA& clip)
{
    const int nWidth = clip.nThumbnailWidth;
    const int nHeight = clip.nThumbnailHeight;
    const size_t nStride = (size_t(nWidth) * 3 + 3) & ~size_t(3);
    if (nWidth <= 0 || nHeight <= 0 || clip.thumbnailBits.size() < nStride * size_t(nHeight))
        return {};
    QImage image(nWidth, nHeight, QImage::Format_RGB888);
    for (int y = 0; y < nHeight; ++y) {
        const uint8_t* pSource = clip.thumbnailBits.data() + nStride * size_t(nHeight - 1 - y);
        uint8_t* pTarget = image.scanLine(y);
        for (int x = 0; x < nWidth; ++x) {
            pTarget[3 * x] = pSource[3 * x + 2];
            pTarget[3 * x + 1] = pSource[3 * x + 1];
            pTarget[3 * x + 2] = pSource[3 * x];
        }
    }
    return image;
}

void DrawClipThumbnail(QPainter& painter, const QRect& rcItem, const _DV_LIST_ITEM_DATA& clip, int nBackground)
{
    painter.save();
    painter.setClipRect(rcItem);
    painter.drawImage(rcItem.topLeft(), Background(nBackground));
    painter.setPen(FromColorRef(nBackground == 0 ? 0x555555 : 0xFAFAFA));
    const QImage thumbnail = ThumbnailImage(clip);
    if (!thumbnail.isNull()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRect(rcItem.left() + 24, rcItem.top() + 8, rcItem.width() - 48, 60), thumbnail);
    }
    // Where the Windows face is missing, one of the same metrics stands in. Its letters are whole pixels
    // of the text colour, as the Windows face draws them: smoothed, strokes this thin turn a pale grey.
    QFont font;
    font.setFamilies({"Microsoft Sans Serif", "Liberation Sans", "Arial"});
    font.setPointSizeF(7.2);
    font.setStyleStrategy(QFont::NoAntialias);
    painter.setFont(font);
    const _SEGMENT_ITEM_DATA segment = clip.segments.empty() ? _SEGMENT_ITEM_DATA{} : clip.segments.front();
    const auto line = [&](int nTop, const char* pszLabel, const std::string& strValue) {
        const int nBase = rcItem.top() + nTop + painter.fontMetrics().ascent();
        painter.drawText(QPoint(rcItem.left() + kTextInset, nBase), pszLabel);
        DrawFittedValue(painter, QPoint(rcItem.left() + 34, nBase), rcItem.left() + kSide - kTextInset,
                        QString::fromStdString(strValue));
    };
    line(72, "Dura.: ", CVideoClipsPage::FormatHms(segment.dwMediaEnd - segment.dwMediaStart));
    line(88, "Res.:", CVideoClipsPage::FormatResolution(clip));
    line(104, "From:  ",
         CVideoClipsPage::FormatHms(segment.dwMediaStart) + " ->  " + CVideoClipsPage::FormatHms(segment.dwMediaEnd));
    painter.restore();
}

} // namespace clips
