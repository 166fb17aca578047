// skingen: draws the program's skin from its description.
//   skingen OUTDIR [--flat]   writes OUTDIR/pux.xml and the skin's pictures below OUTDIR; with --flat
//                             every picture is one colour that names it (for tests)
#include "skin_file.h"
#include "tab_bar_pictures.h"

#include <QGuiApplication>

#include <cstdio>
#include <cstring>
#include <system_error>

namespace fs = std::filesystem;

int main(int argc, char** argv)
{
    const bool flat = argc == 3 && std::strcmp(argv[2], "--flat") == 0;
    if (argc != 2 && !flat) {
        std::fprintf(stderr, "usage: skingen OUTDIR [--flat]\n");
        return 2;
    }
    // Labels are drawn with fonts, which need the GUI side of Qt but no screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    const skingen::SkinDescription& skin = skingen::Skin();
    const fs::path out = argv[1];
    const fs::path root = out / skin.folder;
    if (!skingen::WriteSkinFile(skin, out / "pux.xml"))
        return 1;
    for (const skingen::TabBar& bar : skin.tabBars) {
        std::error_code error;
        fs::create_directories(root / bar.folder, error);
        if (error) {
            std::fprintf(stderr, "skingen: cannot make %s: %s\n", (root / bar.folder).c_str(), error.message().c_str());
            return 1;
        }
        if (!skingen::WriteTabBarPictures(bar, flat ? skingen::Style::Flat : skingen::Style::Drawn, root / bar.folder))
            return 1;
    }
    return 0;
}
