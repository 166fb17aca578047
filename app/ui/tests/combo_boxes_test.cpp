#include "windowtests/flat_skin_program.h"

#include "ui/flat_combo_box.h"
#include "ui/font_combo_box.h"
#include "ui/gdi_geometry.h"
#include "ui/minor_skin.h"
#include "ui/program_bitmap.h"

#include "draw/font.h"
#include "korrin/output_profile.h"

#include <QPainter>
#include <QStyleOptionComboBox>

#include <gtest/gtest.h>

namespace {

TEST(FlatComboBox, PictureSlotByKindAndGroupId)
{
    struct Case {
        int nKind;
        std::optional<int> groupId; // none: no group
        int nSlot;
    } const cases[] = {
        {0, {}, 0},  {4, {}, 4}, {5, {}, 5},  {5, 0, 5}, {5, 10, 15}, {5, 11, 0}, // 16 modulo 16
        {5, -3, 2}, // a negative id from a profile file still names a slot
        {5, -21, 0}, {6, {}, 0}, {-1, {}, 0},
    };
    for (const Case& c : cases) {
        CAVOutputProfileGroup group(nullptr);
        if (c.groupId)
            group.Set_nID(*c.groupId);
        const OutputFormatItem item{static_cast<_EmOutputType>(c.nKind), c.groupId ? &group : nullptr};
        EXPECT_EQ(ui::FormatPictureSlot(item), c.nSlot) << c.nKind << " " << c.groupId.value_or(-999);
    }
}

TEST(FlatComboBox, AnEntryWithoutDataShowsOnlyItsBackground)
{
    FormatGroupSkin skin;
    skin.bk_color = 0x00FF00;
    skin.picture = [](int, bool) {
        QImage picture(46, 30, QImage::Format_RGB32);
        picture.fill(Qt::red);
        return picture;
    };
    CFlatComboBox box(skin);
    OutputFormatItem dvd{_EmOutputType::DVD, nullptr};
    box.AddFormat("DVD", &dvd);
    box.AddFormat("Bare", nullptr);
    const auto coloursOf = [&box](int nIndex) {
        QImage image(200, CFlatComboBox::kItemHeight, QImage::Format_RGB32);
        QPainter painter(&image);
        box.DrawEntry(painter, image.rect(), nIndex, false, true);
        painter.end();
        QSet<QRgb> colours;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                colours.insert(image.pixel(x, y));
        return colours;
    };
    EXPECT_EQ(coloursOf(1), QSet<QRgb>{qRgb(0, 255, 0)});
    const QSet<QRgb> withData = coloursOf(0);
    EXPECT_TRUE(withData.contains(qRgb(255, 0, 0))) << "the picture";
    EXPECT_GT(withData.size(), 2) << "and the name";
}

// With the skin's group the list shows each slot's picture and the field its thumbnail, in the group's
// colours; the flat skin's picture j is (0xC2, 0, j).
TEST(FlatComboBox, DrawsTheSkinsPictureOfTheEntrysSlot)
{
    CMinorSkin skin;
    skin.LoadSkin(kFlatProgramFolder, "pux.xml", false);
    CFlatComboBox box(ui::FormatGroupSkinOf(skin.m_formatGroup));
    CAVOutputProfileGroup group(nullptr);
    group.Set_nID(3);
    const OutputFormatItem vcd{_EmOutputType::VCD, nullptr}, files{_EmOutputType::VideoFile, &group};
    box.AddFormat("VCD", &vcd, 11);
    box.AddFormat("Video files", &files, 12);
    EXPECT_EQ(box.itemData(1).toInt(), 12) << "the owner's data";
    for (const bool bInList : {true, false})
        for (const auto& [nIndex, nSlot] : {std::pair{0, 1}, {1, 8}}) {
            QImage image(200, bInList ? CFlatComboBox::kItemHeight : CFlatComboBox::kFieldHeight, QImage::Format_RGB32);
            QPainter painter(&image);
            box.DrawEntry(painter, image.rect(), nIndex, false, bInList);
            painter.end();
            EXPECT_EQ(image.pixelColor(14, 10), QColor(0xC2, 0, nSlot)) << nIndex << bInList;
            EXPECT_EQ(image.pixelColor(image.width() - 2, 2), ui::ToQColor(skin.m_formatGroup.m_clrBackground));
            // The thumbnail is stretched to the field's height, the picture keeps its 30 rows.
            const int nBottom = bInList ? 30 : image.height() - 1;
            EXPECT_EQ(image.pixelColor(14, nBottom), QColor(0xC2, 0, nSlot)) << nIndex << bInList;
        }
}

std::vector<std::string> SomeFamilies()
{
    return {"Liberation Sans", "BOOKSHELF symbol 7", "Liberation Serif", "Liberation Mono"};
}

TEST(FontComboBox, ListsTheFamiliesButBookshelfSymbol7)
{
    int nAsked = 0;
    CFontComboBox box(nullptr, [&nAsked] {
        ++nAsked;
        return SomeFamilies();
    });
    box.FillFontList();
    ASSERT_EQ(box.count(), 3);
    EXPECT_EQ(box.GetFontCount(), 3);
    EXPECT_EQ(box.itemText(1), "Liberation Serif");
    EXPECT_EQ(box.itemData(1).toInt(), CFontComboBox::kTrueTypeBit);
    EXPECT_EQ(box.currentIndex(), 0);

    // Unchanged settings refill nothing; a change with refill does.
    box.SetDisplayStyle(CFontComboBox::kNameAndSample, true);
    box.SetPreviewHeight(16, true);
    EXPECT_EQ(nAsked, 1);
    box.SetPreviewHeight(20, false);
    EXPECT_EQ(nAsked, 1);
    box.SetPreviewHeight(24, true);
    EXPECT_EQ(nAsked, 2);
}

TEST(FontComboBox, AFaceNotInstalledShowsTheFamilyItIsDrawnWithOrTheSystemsSansSerif)
{
    // The list starts with a font that draws nothing like the missing faces.
    CFontComboBox box(nullptr, [] {
        return std::vector<std::string>{"DejaVu Math TeX Gyre", "Liberation Sans", ResolveFontFamily("sans-serif")};
    });
    box.FillFontList();
    // Before a face is chosen the list shows the system's sans-serif, not the first family.
    EXPECT_EQ(box.currentText(), QString::fromStdString(ResolveFontFamily("sans-serif")));
    const struct {
        const char* pszFace;
        QString expected;
    } cases[] = {
        {"Liberation S", "Liberation Sans"},                                         // a prefix picks the entry
        {"Arial", "Liberation Sans"},                                                // its metric twin
        {"No Such Face 7", QString::fromStdString(ResolveFontFamily("sans-serif"))}, // the system's sans-serif
    };
    for (const auto& c : cases)
        EXPECT_EQ(box.itemText(box.FindFaceEntry(c.pszFace)), c.expected) << c.pszFace;
    box.clear();
    EXPECT_EQ(box.FindFaceEntry("Arial"), -1);

    // A face whose stand-in is not listed either shows the system's sans-serif.
    CFontComboBox noTwin(nullptr, [] {
        return std::vector<std::string>{"DejaVu Math TeX Gyre", ResolveFontFamily("sans-serif")};
    });
    noTwin.FillFontList();
    EXPECT_EQ(noTwin.itemText(noTwin.FindFaceEntry("Arial")), QString::fromStdString(ResolveFontFamily("sans-serif")));
}

TEST(FontComboBox, SamplesInTheListStartBehindTheWidestName)
{
    CFontComboBox box(nullptr, SomeFamilies);
    box.FillFontList();
    for (int i = 0; i < box.count(); ++i)
        box.MeasureEntry(i);
    const int nWidest = box.GetMaxNameWidth();
    int nExpected = 0;
    for (const char* name : {"Liberation Sans", "Liberation Serif", "Liberation Mono"})
        nExpected = std::max(nExpected, QFontMetrics(box.font()).horizontalAdvance(name));
    EXPECT_EQ(nWidest, nExpected);
    for (int i = 0; i < box.count(); ++i) {
        EXPECT_EQ(box.SampleOffset(i, true), 35 + nWidest) << i;
        EXPECT_EQ(box.SampleOffset(i, false, 1000), 35 + QFontMetrics(box.font()).horizontalAdvance(box.itemText(i)));
    }
}

// The menu text tab's font box: each font's name, then "Sample" in it, 19 pixels high.
void ShowNameAndSample(CFontComboBox& box)
{
    box.m_strSample = "Sample";
    box.SetDisplayStyle(CFontComboBox::kNameAndSample, false);
    box.SetPreviewHeight(19, false);
    box.FillFontList();
}

// In a selection field too narrow for name and sample the name gives way: the whole sample stays.
TEST(FontComboBox, AFieldKeepsTheWholeSampleBehindAShortenedName)
{
    CFontComboBox box(nullptr, SomeFamilies);
    ShowNameAndSample(box);
    const int nName = QFontMetrics(box.font()).horizontalAdvance(box.itemText(0));
    QFont preview(box.itemText(0));
    preview.setPixelSize(19);
    const int nSample = QFontMetrics(preview).horizontalAdvance("Sample");
    for (const int nField : {120, 160, 35 + nName + nSample, 35 + nName + 200}) {
        const int nOffset = box.SampleOffset(0, false, nField);
        EXPECT_LE(nOffset + nSample, nField) << "field " << nField;
        EXPECT_EQ(nOffset == 35 + nName, nField >= 35 + nName + nSample) << "field " << nField;
    }
}

// Laid out at the width it asks for, the selection field shows every name whole before the sample.
TEST(FontComboBox, AFieldAtTheWidthItAsksForShowsEveryNameWhole)
{
    CFontComboBox box(nullptr, SomeFamilies);
    ShowNameAndSample(box);
    box.resize(box.sizeHint());
    QStyleOptionComboBox option;
    option.initFrom(&box);
    const int nField =
        box.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &box).width();
    for (int i = 0; i < box.count(); ++i)
        EXPECT_EQ(box.SampleOffset(i, false, nField), 35 + QFontMetrics(box.font()).horizontalAdvance(box.itemText(i)))
            << box.itemText(i).toStdString();
}

TEST(ProgramBitmap, TrueTypeSignIsOneCellOnWhite)
{
    ASSERT_TRUE(ui::RegisterProgramResources(PROGRAM_RCC));
    const QImage sign = ui::LoadProgramBitmap(180);
    ASSERT_FALSE(sign.isNull());
    EXPECT_EQ(sign.width(), 15);
    EXPECT_EQ(sign.pixel(0, 0), qRgb(255, 255, 255)) << "white shows through";
    EXPECT_EQ(sign.pixel(9, 10), qRgb(0, 0, 0)) << "the black T's stem";
    EXPECT_TRUE(ui::LoadProgramBitmap(99999).isNull());
}

} // namespace
