/*
 * Checks CMinorSkin, which loads the program's secondary skin pictures and button bars from a skin
 * XML over the flat-colour test pictures, and checks what ReloadSkin does with a second skin.
 * Pictures are told apart by a sampled pixel, whose blue channel is the picture's index. The first
 * test reads the shipped flat skin: sort arrows recoloured from the palette, image lists cut from
 * strips, hint and format slots with wrapping indexes, album list paths and button bars. A fixture
 * writes two more skins and a private language file. These show what a reload keeps, what a fresh
 * load takes, and how tooltips are translated.
 */
#include "ui/minor_skin.h"

#include "windowtests/flat_skin_program.h"

#include "shellcore/localization.h"
#include "shellcore/settings_object.h"

#include <QApplication>
#include <QHelpEvent>
#include <QPalette>
#include <QToolTip>

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// The flat skin's pictures are flat colours (red, 0, index): misc 0xC0, hints 0xC1, output formats 0xC2.
const std::string kFlatRoot = kFlatProgramFolder + "/skins/default";

// Reads one pixel; the top-left default is enough because the pictures are flat.
QColor At(const QImage& image, int x = 0, int y = 0)
{
    return image.pixelColor(x, y);
}

TEST(MinorSkin, ReadsTheFlatSkin)
{
    // 3-D colours unlike any grey, so that the sort arrows show the mapping.
    const QPalette previous = QApplication::palette();
    QPalette palette = previous;
    palette.setColor(QPalette::Dark, QColor(0x40, 0, 0));
    palette.setColor(QPalette::Button, QColor(0, 0x40, 0));
    palette.setColor(QPalette::Midlight, QColor(0, 0, 0x40));
    QApplication::setPalette(palette);
    CMinorSkin skin;
    skin.LoadSkin(kFlatProgramFolder, "pux.xml", false);
    QApplication::setPalette(previous);
    EXPECT_EQ(skin.GetProgramFolder(), kFlatProgramFolder);
    EXPECT_EQ(skin.GetSkinFileName(), "pux.xml");

    // Sort arrows: four bands, the three grey tones mapped to the application's 3-D colours.
    const QImage& arrow = skin.m_miscBitmaps.m_sortArrows[1];
    // The arrow is 12 wide in four bands of 3 pixels, so x = 1, 4, 7 and 10 each sample one band.
    ASSERT_EQ(arrow.size(), QSize(12, 8));
    EXPECT_EQ(At(arrow, 1), QColor(0x40, 0, 0));
    EXPECT_EQ(At(arrow, 4), QColor(0, 0x40, 0));
    EXPECT_EQ(At(arrow, 7), QColor(0, 0, 0x40));
    EXPECT_EQ(At(arrow, 10), QColor(0xC0, 0, 1)) << "other colours stay";

    struct List {
        const char* name;
        const CImageList& list;
        QSize size;
        int nCount;
        int nLastId; // the misc bitmap the last image comes from
    } const lists[] = {
        {"photo frames", skin.m_miscBitmaps.m_photoFrames, {112, 86}, 3, 4},
        {"placeholder", skin.m_miscBitmaps.m_placeholder, {32, 32}, 1, 5},
        {"status icons", skin.m_miscBitmaps.m_statusIcons, {11, 11}, 4, 9},
        {"thumbnail frames", skin.m_miscBitmaps.m_thumbnailFrames, {78, 78}, 3, 12},
        {"timeline icons", skin.m_miscBitmaps.m_timelineIcons, {13, 13}, 1, 13},
        {"album list icons", skin.m_miscBitmaps.m_albumListIcons, {16, 16}, 3, 14}, // one strip of three
        {"drag list icons", skin.m_miscBitmaps.m_dragListIcons, {16, 16}, 3, 15},
    };
    // Each list's last image must be the flat picture of its misc bitmap id, which shows both how
    // many images were cut and which file they came from.
    for (const List& l : lists) {
        EXPECT_EQ(l.list.GetImageSize(), l.size) << l.name;
        ASSERT_EQ(l.list.GetImageCount(), l.nCount) << l.name;
        EXPECT_EQ(At(l.list.GetImage(l.nCount - 1)), QColor(0xC0, 0, l.nLastId)) << l.name;
    }
    // Trim bitmaps are kept as separate images; the first one comes from misc bitmap 16.
    EXPECT_EQ(skin.m_miscBitmaps.m_trimBitmaps[2].size(), QSize(9, 16));
    EXPECT_EQ(At(skin.m_miscBitmaps.m_trimBitmaps[0]), QColor(0xC0, 0, 16));

    // Slots count modulo 13 and 16, negative numbers from the end.
    EXPECT_EQ(At(skin.m_hintBitmaps.GetHintBitmap(-1)), QColor(0xC1, 0, 12));
    // With 13 hint slots, 13 wraps to slot 0, just as -1 gives slot 12.
    EXPECT_EQ(At(skin.m_hintBitmaps.GetHintBitmap(13)), QColor(0xC1, 0, 0));
    QImage bitmap, thumbnail;
    // With 16 format slots, -17 counts from the end and lands on slot 15; the thumbnail is a
    // smaller 37 by 24 image of the same flat picture.
    skin.m_formatGroup.GetBitmap(-17, bitmap, thumbnail);
    EXPECT_EQ(bitmap.size(), QSize(46, 30));
    EXPECT_EQ(At(bitmap), QColor(0xC2, 0, 15));
    EXPECT_EQ(thumbnail.size(), QSize(37, 24));
    EXPECT_EQ(At(thumbnail, 18, 12), QColor(0xC2, 0, 15));

    // Album list pictures are stored as full paths built from the skin root and the album_list
    // folder.
    EXPECT_EQ(skin.m_albumList.GetSelectedImage(), kFlatRoot + "/album_list/selected.bmp");
    EXPECT_EQ(skin.m_albumList.GetGrayedVideoImage(), kFlatRoot + "/album_list/grayed_video.bmp");

    // Both bars of one entry carry its strips and buttons; each dialog bar its own.
    EXPECT_EQ(skin.m_photoEditResetButton2.GetSize(), QSize(52, 22));
    EXPECT_EQ(skin.m_photoEditResetButton.GetSize(), QSize(52, 22));
    // The second bar of an entry gets the same button count as the first.
    EXPECT_EQ(skin.m_albumPreviewStopButton2.GetButtonCount(), skin.m_albumPreviewStopButton.GetButtonCount());
    EXPECT_EQ(skin.m_audioTrimButton.GetButtonCount(), 7);
    EXPECT_EQ(skin.m_videoClipsToolbar.GetSize(), QSize(216, 26));
    EXPECT_EQ(skin.m_audioTrimButton.grab().toImage().pixelColor(5, 5), QColor(0xA0, 13, 0))
        << "the tenth dialog bar's normal strip";
}

// A second skin over the flat pictures: other output-format colours, an album list without video
// pictures, a trimming bar of 51 buttons, a tooltip the language file translates, and no hint folder.
class MinorSkinFixture : public testing::Test {
protected:
    MinorSkinFixture()
    {
        m_program.WriteSkin("other.xml", R"(<skins><skin folder="default"/>
  <album_list folder="album_list" normal="normal.bmp" selected="selected.bmp"/>
  <skin_minor>
    <output_format_group folder="format" bk_color="0x010203" text_color="0x040506">
      <bitmap id="0" file="format_03.bmp"/>
    </output_format_group>
    <audio_trim_button folder="edit_button" normal="normal.bmp" button_count="51"/>
    <photo_edit_reset_button folder="edit_button" normal="normal.bmp" button_count="1">
      <button id="0" x="0" y="0" width="20" height="20" tips="Reset all durations"/>
    </photo_edit_reset_button>
  </skin_minor>
</skins>)");
        // An album list with a picture name but no folder, the case in which no paths are
        // produced.
        m_program.WriteSkin("no_album_folder.xml", R"(<skins><skin folder="default"/>
  <album_list normal="normal.bmp"/></skins>)");
        // A language file of this test's own in the program's language folder.
        fs::create_directories(GetLanguageFolder());
        // The process id in the name keeps concurrent test runs from sharing one file.
        m_langFile = "lang_minor_skin_test_" + std::to_string(getpid()) + ".ini";
        std::ofstream(GetLanguageFolder() / m_langFile) << "[DICTIONARY]\nReset all durations=Alle zurücksetzen\n";
        // The language file setting is saved and replaced so that tooltips are looked up in this
        // file; the destructor restores the setting and removes the file.
        m_previousLangFile = GetLanguageSettings().m_strLangIniFile;
        GetLanguageSettings().m_strLangIniFile = m_langFile;
    }
    ~MinorSkinFixture() override
    {
        GetLanguageSettings().m_strLangIniFile = m_previousLangFile;
        fs::remove(GetLanguageFolder() / m_langFile);
    }

    FlatSkinProgram m_program;
    std::string m_langFile;
    std::string m_previousLangFile;
};

TEST_F(MinorSkinFixture, AReloadKeepsTheFirstColoursAndRefusesAnOversizedBar)
{
    CMinorSkin skin;
    skin.LoadSkin(kFlatProgramFolder, "pux.xml", false);
    // Noted before the reload, to show that a refused bar keeps its old size.
    const QSize trimSize = skin.m_audioTrimButton.GetSize();
    skin.ReloadSkin(m_program.Path(), "other.xml");

    // The format group colours come from the first LoadSkin, and a reload does not read them again
    // even though other.xml sets them.
    EXPECT_EQ(skin.m_formatGroup.m_clrBackground, 0xE8E8E8u) << "read once, at the first load";
    EXPECT_EQ(skin.m_formatGroup.m_clrText, 0x808080u);
    QImage bitmap, thumbnail;
    skin.m_formatGroup.GetBitmap(0, bitmap, thumbnail);
    EXPECT_EQ(At(bitmap), QColor(0xC2, 0, 3)) << "the pictures are the new skin's";
    skin.m_formatGroup.GetBitmap(1, bitmap, thumbnail);
    EXPECT_TRUE(bitmap.isNull() && thumbnail.isNull()) << "a slot the skin does not name";
    // The reload frees the hint pictures, and with no hint folder in the new skin, slot 0 comes
    // back null.
    EXPECT_TRUE(skin.m_hintBitmaps.GetHintBitmap(0).isNull()) << "freed, and the new skin has none";

    EXPECT_EQ(skin.m_albumList.GetNormalVideoImage(), m_program.Path() + "/skins/default/album_list/normal.bmp");
    // A picture the new album_list element does not name yields an empty path rather than the old
    // one.
    EXPECT_EQ(skin.m_albumList.GetGrayedImage(), "");

    EXPECT_EQ(skin.m_audioTrimButton.GetButtonCount(), 7) << "51 buttons are refused";
    EXPECT_EQ(skin.m_audioTrimButton.GetSize(), trimSize);
    // photo_edit_reset_button now takes its strips from the edit_button folder, so its size
    // becomes that of the edit bar.
    EXPECT_EQ(skin.m_photoEditResetButton.GetSize(), QSize(1000, 30)) << "the edit bar's strips now";

    CMinorSkin fresh;
    fresh.LoadSkin(m_program.Path(), "other.xml", false);
    EXPECT_EQ(fresh.m_formatGroup.m_clrBackground, 0x010203u);
    EXPECT_EQ(fresh.m_formatGroup.m_clrText, 0x040506u);
    EXPECT_EQ(fresh.m_formatGroup.m_clrSelectedText, 0xFFFFFFu) << "a colour the skin lacks keeps its default";
    // A reload with an album_list that has no folder clears even the picture it names.
    fresh.ReloadSkin(m_program.Path(), "no_album_folder.xml");
    EXPECT_EQ(fresh.m_albumList.GetNormalImage(), "") << "no album list folder, no pictures";
}

TEST_F(MinorSkinFixture, TooltipsAreTranslatedByTheLanguageFile)
{
    CMinorSkin skin;
    skin.LoadSkin(m_program.Path(), "other.xml", false);
    // The tip text is translated through the DICTIONARY section of the language file the fixture
    // installed; the second reset bar carries the same buttons and tips.
    CCoolButtonBar& bar = skin.m_photoEditResetButton2;
    bar.EnableToolTip(1);
    bar.resize(bar.GetSize());
    bar.show();
    // A help event is sent directly instead of hovering, so the tooltip appears without waiting
    // for a timer.
    QHelpEvent help(QEvent::ToolTip, {10, 10}, bar.mapToGlobal(QPoint(10, 10)));
    QApplication::sendEvent(&bar, &help);
    EXPECT_EQ(QToolTip::text(), "Alle zurücksetzen");
}

} // namespace
