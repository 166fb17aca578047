/*
 * Lists installed font families in an owner-drawn combo box, showing each as a name, a preview in
 * its own face, a sample string, or a mix, depending on the display style. FillFontList reloads
 * the list from the families callback and caches a preview font for each name at the preview
 * height. MeasureEntry runs over every row before the popup opens and records the widest name and
 * sample, which the name-and-sample style lines up on. DrawEntry paints both the list rows and the
 * closed field. Changing the height or style refills the list only when the caller asks.
 */
#include "ui/font_combo_box.h"

#include "ui/gdi_geometry.h"
#include "ui/owner_draw.h"
#include "ui/program_bitmap.h"
#include "ui/truetype_fonts.h"

#include "core/log.h"
#include "draw/font.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QPainter>
#include <QStyleOptionComboBox>
#include <QScrollBar>

namespace {

// Bitmap id of the strip whose leftmost kSignWidth columns form the sign.
constexpr int kTrueTypeSignBitmap = 180;
constexpr int kSignWidth = 15;
// What a face that is not installed, and the list before anything is chosen, show.
constexpr const char* kSystemSans = "sans-serif";

// The sign's white shows what lies behind it.
QImage TrueTypeSign()
{
    // If the bitmap cannot be loaded, the null image is returned as is.
    const QImage strip = ui::LoadProgramBitmap(kTrueTypeSignBitmap);
    if (strip.isNull())
        return strip;
    // The copy is converted to ARGB32 so its pixels can carry alpha; only pure white becomes
    // transparent.
    QImage sign = strip.copy(0, 0, kSignWidth, strip.height()).convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < sign.height(); ++y)
        for (int x = 0; x < sign.width(); ++x)
            if (sign.pixel(x, y) == qRgb(255, 255, 255))
                sign.setPixel(x, y, qRgba(0, 0, 0, 0));
    return sign;
}

bool IsExcludedFamily(const std::string& family)
{
    // Only this one family is left out, matched case-insensitively.
    return QString::fromStdString(family).compare("Bookshelf Symbol 7", Qt::CaseInsensitive) == 0;
}

} // namespace

CFontComboBox::CFontComboBox(QWidget* parent, std::function<std::vector<std::string>()> families)
    : QComboBox(parent), m_crText(ui::ToColorRef(QApplication::palette().color(QPalette::WindowText))),
      m_families(families ? std::move(families) : ui::ListTrueTypeFamilies)
{
    // Row heights come from MeasureEntry, which also updates the widest-name and widest-sample
    // values.
    setItemDelegate(new ui::OwnerDrawDelegate(
        this,
        [this](QPainter& painter, const QRect& rect, int nRow, bool bSelected) {
            DrawEntry(painter, rect, nRow, bSelected, true);
        },
        [this](int nRow) { return MeasureEntry(nRow); }));
}

void CFontComboBox::FillFontList()
{
    m_imgTrueType = TrueTypeSign();
    clear();
    m_mapFonts.clear();
    m_nFontCount = 0;
    for (const std::string& family : m_families()) {
        if (IsExcludedFamily(family))
            continue;
        ++m_nFontCount;
        const QString name = QString::fromStdString(family);
        // Every entry gets kTrueTypeBit, so every row draws the sign.
        addItem(name, kTrueTypeBit);
        QFont preview(name);
        // Previews are cached at the current pixel height, so they keep the old height until the
        // list is filled again.
        preview.setPixelSize(m_nHeight);
        m_mapFonts[name] = preview;
    }
    TheLog().WriteFormat("EnumFont Count=%d", m_nFontCount);
    // The list starts on sans-serif, using FindFaceEntry's fallbacks.
    setCurrentIndex(FindFaceEntry(kSystemSans));
}

// Tries the first entry whose text starts with the face, ignoring case, so "Aria" finds "Arial".
// Next it tries an exact, case-insensitive match of the resolved face, then of the resolved
// sans-serif. Failing those it takes row 0, or -1 when the list is empty.
int CFontComboBox::FindFaceEntry(const std::string& strFace) const
{
    if (const int nFound = findText(QString::fromStdString(strFace), Qt::MatchStartsWith); nFound >= 0)
        return nFound;
    for (const std::string& strFamily : {ResolveFontFamily(strFace), ResolveFontFamily(kSystemSans)})
        if (const int nFound = findText(QString::fromStdString(strFamily), Qt::MatchFixedString); nFound >= 0)
            return nFound;
    return count() > 0 ? 0 : -1;
}

void CFontComboBox::ChangeSetting(int& nSetting, int nValue, bool bRefill)
{
    // Setting the same value again does nothing, not even a refill.
    if (nValue == nSetting)
        return;
    nSetting = nValue;
    if (bRefill)
        FillFontList();
}

void CFontComboBox::SetPreviewHeight(int nHeight, bool bRefill)
{
    ChangeSetting(m_nHeight, nHeight, bRefill);
}

void CFontComboBox::SetDisplayStyle(int nStyle, bool bRefill)
{
    ChangeSetting(m_nStyle, nStyle, bRefill);
}

// Not const because it widens the stored maxima, which are only ever raised; the row height is
// always the preview height plus 4, whatever the style.
int CFontComboBox::MeasureEntry(int nIndex)
{
    QFont measuring(itemText(nIndex));
    measuring.setPixelSize(m_nHeight);
    if (m_nStyle == kNameAndSample) {
        m_nMaxNameWidth = std::max(m_nMaxNameWidth, QFontMetrics(font()).horizontalAdvance(itemText(nIndex)));
        m_nMaxSampleWidth = std::max(m_nMaxSampleWidth, QFontMetrics(measuring).horizontalAdvance(m_strSample));
    }
    return m_nHeight + 4;
}

int CFontComboBox::SampleWidth(int nIndex) const
{
    const auto found = m_mapFonts.find(itemText(nIndex));
    // Names without a cached preview are measured in the widget's font.
    return QFontMetrics(found != m_mapFonts.end() ? found->second : font()).horizontalAdvance(m_strSample);
}

QString CFontComboBox::FieldName(int nIndex, int nFieldWidth) const
{
    // The name gets the field width less 35 and less the sample width, never below 0; a 200-pixel
    // field with a 90-pixel sample leaves 75 pixels before eliding.
    return QFontMetrics(font()).elidedText(itemText(nIndex), Qt::ElideRight,
                                           std::max(0, nFieldWidth - 35 - SampleWidth(nIndex)));
}

QSize CFontComboBox::sizeHint() const
{
    QSize hint = QComboBox::sizeHint();
    // Only the name-and-sample style can need more width than Qt's hint.
    if (m_nStyle != kNameAndSample)
        return hint;
    int nNeeded = 0;
    for (int i = 0; i < count(); ++i)
        nNeeded = std::max(nNeeded, 35 + QFontMetrics(font()).horizontalAdvance(itemText(i)) + SampleWidth(i));
    QStyleOptionComboBox option;
    option.initFrom(this);
    option.rect = QRect(QPoint(), hint);
    const int nField =
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this).width();
    // Grows the hint by the widest row's shortfall against the edit field: a need of 260 against a
    // 180-pixel field adds 80.
    hint.rwidth() += std::max(0, nNeeded - nField);
    return hint;
}

int CFontComboBox::SampleOffset(int nIndex, bool bInList, int nFieldWidth) const
{
    // In the list, every sample starts after the widest name so the samples line up; in the field,
    // it follows this entry's elided name.
    const int nNameWidth =
        bInList ? m_nMaxNameWidth : QFontMetrics(font()).horizontalAdvance(FieldName(nIndex, nFieldWidth));
    return 35 + nNameWidth;
}

void CFontComboBox::DrawEntry(QPainter& painter, const QRect& rect, int nIndex, bool bSelected, bool bInList) const
{
    if (nIndex < 0 || nIndex >= count())
        return;
    painter.save();
    const QPalette& colours = palette();
    QColor sampleColour = ui::ToQColor(m_crText);
    if (bSelected) {
        painter.fillRect(rect, colours.color(QPalette::Highlight));
        painter.setPen(colours.color(QPalette::HighlightedText));
        sampleColour = colours.color(QPalette::HighlightedText);
    } else {
        painter.fillRect(rect, colours.color(QPalette::Base));
        painter.setPen(colours.color(QPalette::Text));
    }
    if (itemData(nIndex).toInt() & kTrueTypeBit)
        painter.drawImage(rect.topLeft() + QPoint(5, 4), m_imgTrueType);

    const QString name = itemText(nIndex);
    const auto found = m_mapFonts.find(name);
    const QFont preview = found != m_mapFonts.end() ? found->second : font();
    // Draws at x from the row's left edge and returns the text's width, so style 3 can place the
    // name after the sample.
    const auto write = [&painter, &rect](int x, const QFont& font, const QString& text) {
        painter.setFont(font);
        painter.drawText(QRect(rect.left() + x, rect.top(), rect.width() - x, rect.height()),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
        return QFontMetrics(font).horizontalAdvance(text);
    };
    // The sample is always drawn in sampleColour, and the pen is restored afterwards for the text
    // that follows.
    const auto writeSample = [&](int x) {
        const QPen pen = painter.pen();
        painter.setPen(sampleColour);
        const int nWidth = write(x, preview, m_strSample);
        painter.setPen(pen);
        return nWidth;
    };
    // Style 0 shows the name in its own face, 1 the name in the widget font, 3 the sample then the
    // name, and 4 the sample alone; other values draw only the background.
    switch (m_nStyle) {
    case 0: write(25, preview, name); break;
    case 1: write(25, font(), name); break;
    case kNameAndSample:
        write(25, font(), bInList ? name : FieldName(nIndex, rect.width()));
        writeSample(SampleOffset(nIndex, bInList, rect.width()));
        break;
    // The sample starts at 25, so a 100-pixel sample ends at 125 and the name starts at 135.
    case 3: write(35 + writeSample(25), font(), name); break;
    case 4: writeSample(25); break;
    default: break;
    }
    painter.restore();
}

void CFontComboBox::showPopup()
{
    // Every row is measured first so the maxima are current before the view is widened.
    for (int i = 0; i < count(); ++i)
        MeasureEntry(i);
    if (m_nStyle == kNameAndSample)
        view()->setMinimumWidth(view()->verticalScrollBar()->sizeHint().width() + m_nMaxSampleWidth + m_nMaxNameWidth +
                                35);
    QComboBox::showPopup();
}

void CFontComboBox::paintEvent(QPaintEvent*)
{
    ui::PaintOwnerDrawnCombo(this, [this](QPainter& painter, const QRect& field) {
        // The closed field is always drawn unselected.
        DrawEntry(painter, field, currentIndex(), false, false);
    });
}
