/*
 * Shows text-effect samples in a wrapping, left-to-right list. Each item stores only a pointer to
 * a _TextEffect. A custom delegate paints every cell by drawing the letter "A" in that effect onto
 * an off-screen image, placing it, and framing the cell according to selection. All cells share
 * one size, which SetItemSize changes and the delegate reads for both its size hint and painting.
 */
#include "ui/texture_list_box.h"

#include "draw/font.h"
#include "draw/graphics.h"
#include "ui/draw_on_qimage.h"

#include <QPainter>
#include <QStyledItemDelegate>

namespace {

// Shrinks the sample drawing: 160 × 0.2666667 is about 43 pixels.
constexpr float kSampleScale = 0.2666667f;
constexpr double kSamplePoints = 120;
constexpr double kDeviceDpi = 96;

// The sample "A" of an effect at its natural size (before scaling), drawn on transparency.
struct Sample {
    // Null when the letter measured empty or the surface was invalid; the delegate checks it
    // before drawing.
    std::unique_ptr<CDrawSurface> bitmap;
    float w = 0; // the measured letter
    float h = 0;
};

// Measures the unscaled letter and allocates an alpha surface half as large again in each
// direction. It then draws the effect into that surface, scaled by kSampleScale, from a (10, 10)
// origin.
Sample DrawSample(CDrawGraphics& graphics, const _TextEffect& record, const std::string& textureFolder)
{
    // A copy: the cell draws the effect at its own size and leaves the owner's record alone.
    _TextEffect effect = record;
    // Forced on the copy so every cell uses the same effect size whatever the record holds.
    effect.nFontSize = 36;
    // 120 points at 96 dpi gives a 160-pixel font.
    const CDrawFont font(effect.strFontName, kSamplePoints * kDeviceDpi / 72, effect.bBold ? FW_BOLD : FW_NORMAL,
                         effect.bItalic != 0, effect.bUnderline != 0);
    const CDrawRectF measured = graphics.MeasureString("A", font, {0, 0});
    Sample sample;
    sample.w = measured.width;
    sample.h = measured.height;
    if (sample.w <= 0 || sample.h <= 0)
        return sample;
    sample.bitmap =
        std::make_unique<CDrawSurface>(int(1.5f * sample.w), int(1.5f * sample.h), CDrawSurface::Format::Alpha);
    // An invalid surface gives an empty sample, so the cell shows only its background and frame.
    if (!sample.bitmap->IsValid())
        return {};
    CDrawGraphics letter(*sample.bitmap);
    letter.ScaleTransform(kSampleScale, kSampleScale);
    CDrawPointF origin{10, 10};
    CPhotoTextEffect::DrawTextA(letter, textureFolder, font, origin, "A", effect);
    return sample;
}

class TextureItemDelegate : public QStyledItemDelegate {
public:
    TextureItemDelegate(CTextureListBox& list, std::string textureFolder)
        : QStyledItemDelegate(&list), m_list(list), m_textureFolder(std::move(textureFolder))
    {}

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override { return m_list.ItemSize(); }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QSize size = m_list.ItemSize();
        QImage canvas(size, QImage::Format_RGB32);
        {
            CDrawSurface surface = ui::SurfaceOn(canvas);
            CDrawGraphics graphics(surface);
            const CDrawRectF r{0, 0, float(size.width()), float(size.height())};
            // White first, so a cell without an effect or sample is still filled.
            graphics.FillRectangle(CDrawBrush::Solid(0xFFFFFFFF), r);
            if (const _TextEffect* pEffect = CTextureListBox::ItemEffect(index)) {
                const Sample sample = DrawSample(graphics, *pEffect, m_textureFolder);
                if (sample.bitmap) {
                    // When the letter is at least as tall as wide, it is offset as if scaled to
                    // the cell's height and centred. Example: cell 100 × 60, letter 40 × 60: 60 ×
                    // 40 / 60 = 40, so x = (100 − 40) / 2 = 30. Wider letters start at 0.
                    const float x = sample.h / sample.w >= 1 ? (r.width - r.height * sample.w / sample.h) / 2 : 0;
                    const float bw = float(sample.bitmap->Width()), bh = float(sample.bitmap->Height());
                    // The bitmap is copied at its own pixel size, not stretched to the cell.
                    graphics.DrawImage(*sample.bitmap, {x, 0, bw, bh}, {0, 0, bw, bh});
                }
            }
            // Frames are drawn as GDI+ does by default, without smoothing.
            graphics.SetAntiAlias(false);
            // Inset 2 pixels on every side.
            const CDrawRectF frame{2, 2, r.width - 4, r.height - 4};
            if (option.state & QStyle::State_Selected) {
                graphics.FillRectangle(CDrawBrush::Solid(0x78C0C0FF), frame);
                graphics.DrawRectangle(CDrawPen(0xDC8080FF, 1), frame);
            } else {
                graphics.DrawRectangle(CDrawPen(0x96C0C0C0, 1), frame);
            }
        }
        // The cell starts one pixel left of and above the item.
        painter->save();
        // The clip keeps the one-pixel shift from spilling outside the item's rectangle.
        painter->setClipRect(option.rect);
        painter->drawImage(option.rect.topLeft() - QPoint(1, 1), canvas);
        painter->restore();
    }

private:
    const CTextureListBox& m_list;
    std::string m_textureFolder;
};

} // namespace

CTextureListBox::CTextureListBox(QWidget* pParent, const std::filesystem::path& programFolder) : QListWidget(pParent)
{
    // The texture folder is passed on as a string ending in '/'.
    setItemDelegate(new TextureItemDelegate(*this, (programFolder / "texteffect" / "texture").string() + "/"));
    setFlow(QListView::LeftToRight);
    setWrapping(true);
    setResizeMode(QListView::Adjust);
    // Every cell's size comes from ItemSize, so uniform sizes hold.
    setUniformItemSizes(true);
}

void CTextureListBox::SetItemSize(int nHeight, int nWidth)
{
    m_nItemHeight = nHeight;
    m_nItemWidth = nWidth;
    // Re-lays out the items so the new size takes effect.
    doItemsLayout();
}

void CTextureListBox::AddEffect(const _TextEffect* pEffect)
{
    auto* item = new QListWidgetItem(this);
    // Only the address is stored. The effect must outlive the item, since ItemEffect turns the
    // address back into a pointer.
    item->setData(Qt::UserRole, QVariant::fromValue(reinterpret_cast<quintptr>(pEffect)));
}

const _TextEffect* CTextureListBox::ItemEffect(const QModelIndex& index)
{
    // An item without UserRole data yields 0, a null pointer, and the delegate then draws no
    // sample.
    return reinterpret_cast<const _TextEffect*>(index.data(Qt::UserRole).value<quintptr>());
}
