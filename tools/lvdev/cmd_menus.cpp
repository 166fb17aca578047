// lvdev menus PROJECT.lmv OUTDIR [--vcd or --svcd]: the project's disc menu pages drawn as
// "page_NN.png" and encoded as DVD menus "menu_out_NN.mpg" (VCD or SVCD menus "menu_NN.mpg") in OUTDIR.
#include "commands.h"
#include "cmd_project.h"

#include "orbelle/dvd_menu.h"

#include "core/log.h"
#include "cximage/ximage.h"
#include "draw/dc.h"
#include "draw/surface.h"
#include "korrin/dvd_project.h"

#include <cstdio>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

// The project's template in the program's "template" folder, or the default one.
fs::path TemplateOf(const CDVDProject& project)
{
    std::string strName = project.GetMenuTemplateName();
    if (strName.empty())
        strName = CDVDProject::GetDefaultDVDMenuTemplate();
    if (strName.empty())
        strName = "19basic.xml";
    // Only the file-name part of the chosen name is kept, so the template always comes from the
    // program's "template" folder: "a/b/19basic.xml" becomes "<exe folder>/template/19basic.xml".
    return fs::path(CDVDProject::GetExeFilePath()) / "template" / fs::path(strName).filename();
}

bool DrawPages(CDVDMenu& menu, const fs::path& outdir)
{
    for (int p = 0; p < menu.GetPageCount(); ++p) {
        // Page p is laid out before it is drawn, and each page gets a new frame-sized surface, so
        // nothing drawn for the previous page is left on it.
        menu.ParsePage(p);
        CDrawSurface surface(CDVDMenu::kFrameWidth, CDVDMenu::kFrameHeight);
        CDrawDC dc(surface);
        menu.Draw(&dc, true);
        char szName[32];
        // Pages are numbered from 1 with two digits: page index 0 is written as "page_01.png" and
        // index 11 as "page_12.png".
        std::snprintf(szName, sizeof szName, "page_%02d.png", p + 1);
        CxImage page;
        // The first page that cannot be turned into an image or saved ends the loop, so the pages
        // after it are not drawn.
        if (!surface.ToImage(page) || !page.Save((outdir / szName).c_str(), CXIMAGE_FORMAT_PNG)) {
            std::fprintf(stderr, "lvdev: cannot write %s\n", (outdir / szName).c_str());
            return false;
        }
    }
    return true;
}

} // namespace

int RunMenus(const LvdevArgs& args)
{
    if (args.Has("vcd") && args.Has("svcd")) {
        std::fprintf(stderr, "lvdev menus: --vcd or --svcd, not both\n");
        return 2;
    }
    const EDiscFormat eDisc = args.Has("vcd")    ? EDiscFormat::VCD
                              : args.Has("svcd") ? EDiscFormat::SVCD
                                                 : EDiscFormat::DVD;
    // Absolute, as the encoders find their files from other working folders.
    std::error_code ec;
    const fs::path outdir = fs::absolute(args.positionals[1], ec);
    const fs::path work = outdir / "work";
    // Given before the project is read, the base holds the project's temporary folder, which goes
    // with it at the end.
    CDVDProject project;
    // The base is set before OpenProjectFile so that the temporary folder the open sets up lies
    // under OUTDIR/work, the folder removed at the end.
    project.Put_strTempFilePathBase(work.string());
    if (!OpenProjectFile(args.positionals[0], project))
        return 1;
    fs::create_directories(outdir, ec);
    const fs::path log = outdir / "lvdev.log";
    if (!TheLog().Open(log))
        std::fprintf(stderr, "lvdev: cannot write the log %s; the menus are made without it\n", log.c_str());
    project.SetOutputDiscFormat(static_cast<int>(eDisc));
    project.GetOptionsData()->optDiskMenuData.bDeleteTemplateFile = 1;

    const fs::path xml = TemplateOf(project);
    CDVDMenu menu;
    menu.SetProject(&project);
    menu.SetBasePath(xml.parent_path().string());
    menu.ChangeTemplate(xml.string());
    // After ChangeTemplate, IsParsed is the only check that the template could be read and laid
    // out.
    if (!menu.IsParsed()) {
        std::fprintf(stderr, "lvdev: cannot lay out the menu template %s\n", xml.c_str());
        return 1;
    }
    if (!DrawPages(menu, outdir))
        return 1;

    const int bPAL = project.Get_bPAL();
    // The width is 720 for a DVD and 704 for VCD or SVCD, and the height is 576 for a PAL project
    // and 480 otherwise, so an NTSC SVCD menu is 704x480.
    menu.SetTVScreenSize(eDisc == EDiscFormat::DVD ? 720 : 704, bPAL ? 576 : 480, bPAL);
    const int nResult = eDisc == EDiscFormat::DVD   ? menu.EncodeAllPages()
                        : eDisc == EDiscFormat::VCD ? menu.EncodeAllPages_VCD()
                                                    : menu.EncodeAllPages_SVCD();
    // The encoders write their details to the log opened in OUTDIR, so the message points there. A
    // zero result from the chosen encoder counts as a failure.
    if (!nResult) {
        std::fprintf(stderr, "lvdev: the menu pages could not be encoded (see %s)\n", log.c_str());
        return 1;
    }
    // The encoders leave each page's MPEG in the project's temporary folder, and each one is moved
    // into OUTDIR under the same name. On a DVD, page index 0 becomes "menu_out_01.mpg".
    const fs::path temp = project.Get_strTempFilePath();
    for (int p = 0; p < menu.GetPageCount(); ++p) {
        char szName[32];
        std::snprintf(szName, sizeof szName, eDisc == EDiscFormat::DVD ? "menu_out_%02d.mpg" : "menu_%02d.mpg", p + 1);
        fs::rename(temp / szName, outdir / szName, ec);
        if (ec) {
            std::fprintf(stderr, "lvdev: cannot move %s into %s: %s\n", szName, outdir.c_str(), ec.message().c_str());
            return 1;
        }
    }
    // The work folder is removed only after every page has been moved. An error from the removal
    // is ignored and the status stays 0.
    fs::remove_all(work, ec);
    return 0;
}
