/*
 * Tests path sanitising, the language file name and loading bitmaps from a resource library,
 * including how a missing library is reported. The language test writes into the shared settings
 * object and restores it afterwards. The missing-library test opens the global log in a scratch
 * folder so it can read back what was logged.
 */
#include "ui/resource_bitmap.h"
#include "ui/shared_utils.h"

#include "core/files.h"
#include "core/log.h"
#include "shellcore/settings_object.h"
#include "testsupport/scratch_folder.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

namespace fs = std::filesystem;

TEST(SanitizePathName, ReplacesRefusedCharactersAndDoubledSeparators)
{
    const std::string home = GetHomeFolder().string();
    // Home gets a trailing slash only if it lacks one, so the expected paths hold either way.
    const std::string homeSlash = home.back() == '/' ? home : home + "/";
    // Backslashes become slashes, and refused characters become '_'. Of a doubled separator the
    // first becomes '_', so "a///b" gives "a__/b"; only a leading pair is kept. Here 0x01, tab and
    // 0x19 are replaced while 0x1A stays. A relative path is put under home when asked, and the
    // return value is the new length.
    struct Case {
        std::string path;
        bool bMakeAbsolute;
        std::string expected;
    } const cases[] = {
        {"/photos//2024/a:b?.jpg", true, "/photos_/2024/a_b_.jpg"}, // already absolute
        {"photos\\trip\\x.jpg", true, homeSlash + "photos/trip/x.jpg"},
        {"photos\\x", false, "photos/x"},
        {"\\\\server\\share//x", true, "//server/share_/x"}, // a leading pair stays
        {"/a\\/b", false, "/a_/b"},
        {"a///b", false, "a__/b"},
        {"tab\tname\x01\x19\x1a", false, "tab_name__\x1a"},
        {"*?\"<>|:", false, "_______"},
        {"", true, homeSlash},
    };
    for (const Case& c : cases) {
        std::string path = c.path;
        EXPECT_EQ(SanitizePathName(path, '_', c.bMakeAbsolute), c.expected.size()) << c.path;
        EXPECT_EQ(path, c.expected) << c.path;
    }
}

TEST(SharedUtils, TheLanguageFileNameIsAlwaysAPlainName)
{
    CLanguageSettings& settings = GetLanguageSettings();
    // The settings object is shared, so its stored name is saved here and put back after the loop.
    // EXPECT failures do not stop the test, so the restore still runs.
    const std::string previous = settings.m_strLangIniFile;
    struct Case {
        const char* stored;
        const char* name;
    } const cases[] = {{"lang_fra.ini", "lang_fra.ini"}, {"../../etc/passwd", "lang_eng.ini"}, {"", "lang_eng.ini"}};
    // A stored name that climbs out of its folder, or an empty one, falls back to lang_eng.ini.
    for (const Case& c : cases) {
        settings.m_strLangIniFile = c.stored;
        EXPECT_EQ(GetLanguageFileName(), c.name) << c.stored;
    }
    settings.m_strLangIniFile = previous;
}

// The flat test skin's resource library: bitmap 101 is 480 x 300 of (0xC4, 0, 0), 102 400 x 300 of
// (0xC4, 0, 1).
const fs::path kFlatLibrary = fs::path(FLAT_SKIN_DIR).parent_path() / "Resquill_en.rcc";

TEST(LoadResourceBitmap, TakesBitmapsByIdAndMissingOnesSilently)
{
    struct Case {
        int nID;
        QSize size;
        QColor colour;
    } const cases[] = {{101, {480, 300}, QColor(0xC4, 0, 0)}, {102, {400, 300}, QColor(0xC4, 0, 1)}};
    for (const Case& c : cases) {
        QImage bitmap;
        ASSERT_TRUE(LoadResourceBitmap(bitmap, c.nID, kFlatLibrary)) << c.nID;
        EXPECT_EQ(bitmap.size(), c.size);
        EXPECT_EQ(bitmap.pixelColor(10, 10), c.colour);
    }
    // An ID the library lacks fails without touching the output image, so the 1 x 1 image keeps
    // its size.
    QImage kept(1, 1, QImage::Format_RGB32);
    EXPECT_FALSE(LoadResourceBitmap(kept, 103, kFlatLibrary));
    EXPECT_EQ(kept.size(), QSize(1, 1)) << "the bitmap object is left alone";
}

TEST(LoadResourceBitmap, AMissingLibraryIsShownOnTheGuiThreadAndLoggedElsewhere)
{
    testsupport::ScratchFolder folder;
    ASSERT_TRUE(TheLog().Open(folder / "jyx.log"));
    const fs::path missing = folder / "Resquill_en.rcc";

    QString shown;
    // On the GUI thread the failure opens a message box that blocks. The timer polls every 10 ms
    // for a visible box, records its title, text and icon joined by '|', and closes it so
    // LoadResourceBitmap can return.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&shown] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible()) {
                shown = box->windowTitle() + "|" + box->text() + "|" + QString::number(box->icon());
                box->done(0);
            }
    });
    closer.start(10);
    QImage bitmap;
    EXPECT_FALSE(LoadResourceBitmap(bitmap, 101, missing));
    closer.stop();
    EXPECT_EQ(shown, QString("Error|Couldn't load Resquill.dll|%1").arg(QMessageBox::Critical));

    bool bLoaded = true;
    // The same failure is provoked off the GUI thread, with the closer already stopped.
    std::thread worker([&] { bLoaded = LoadResourceBitmap(bitmap, 101, missing); });
    worker.join();
    EXPECT_FALSE(bLoaded);
    // The log is closed, read back whole, and every occurrence of the message counted: both failed
    // loads, on and off the GUI thread, must have logged it.
    TheLog().Close();
    std::ostringstream log;
    log << std::ifstream(folder / "jyx.log").rdbuf();
    const std::string line = "resource library " + missing.string() + " cannot be loaded";
    size_t nLines = 0;
    for (size_t at = log.str().find(line); at != std::string::npos; at = log.str().find(line, at + 1))
        ++nLines;
    EXPECT_EQ(nLines, 2u) << log.str();
}

} // namespace
