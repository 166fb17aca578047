/*
 * Keeps one process-wide list of transitions: the built-in library's factories first, then those
 * of each .so plug-in in the program's Transition folder, in file-name order. Each entry holds the
 * trimmed name tagged with its library in brackets, its factory, and a 40 by 30 icon cut from a
 * shared strip bitmap. Plug-in handles stay open until UnloadPlugins, which first cuts the list
 * back to where plug-in entries begin, so no entry keeps a factory from a closed library.
 * LoadBuiltinTransitions empties everything, so calling it after LoadTransitionPlugins drops the
 * plug-ins.
 */
#include "shellcore/transition_catalogue.h"

#include "core/log.h"
#include "core/nocase.h"
#include "core/text.h"
#include "korrin/dvd_image.h"
#include "korrin/dvd_project.h"

#include <algorithm>
#include <dlfcn.h>

namespace fs = std::filesystem;

namespace {

constexpr int kIconWidth = 40;
constexpr int kIconHeight = 30;
constexpr const char* kBuiltinTag = "TransitionLib";

struct Catalogue {
    std::vector<TransitionEntry> entries;
    std::vector<void*> plugins;           // dlopen handles, unloaded by FreeTransitionList
    std::vector<size_t> firstPluginEntry; // where each loading of plug-ins began in `entries`
};

Catalogue& TheCatalogue()
{
    static Catalogue catalogue;
    return catalogue;
}

CxImage LoadTransitionIconStrip(const fs::path& programFolder)
{
    CxImage strip;
    strip.Load((programFolder / "images" / "trans_icon.bmp").c_str(), CXIMAGE_FORMAT_BMP);
    return strip;
}

// The two-call protocol: the count first, then the table.
std::vector<CreateTransitionProc> ReadFactoryTable(GetTransitionLibInfoProc pfnInfo)
{
    _tagTransitionLibInfo info{};
    const int nCount = pfnInfo(&info, nullptr);
    // A non-positive count yields an empty table, and the second call is not made.
    if (nCount <= 0)
        return {};
    std::vector<CreateTransitionProc> table(static_cast<size_t>(nCount));
    info = {};
    pfnInfo(&info, table.data());
    return table;
}

void AddEntries(const std::vector<CreateTransitionProc>& table, const std::string& strTag, const CxImage& strip)
{
    for (const CreateTransitionProc pfnCreate : table) {
        if (!pfnCreate)
            continue;
        // The instance lives only long enough to read its name and bitmap tag.
        std::unique_ptr<CTransition> pTransition(pfnCreate());
        if (!pTransition)
            continue;
        char name[100] = {};
        pTransition->GetTransitionName(name, sizeof name);
        TransitionEntry entry;
        // For example, a transition named " Fade" in the built-in library becomes
        // "Fade[TransitionLib]"; StripTransitionLibTag undoes this.
        entry.strName = Trim(std::string(name) + "[" + strTag + "]");
        entry.pfnCreate = pfnCreate;
        if (strip.IsValid())
            entry.icon = CutTransitionIcon(strip, pTransition->GetBitmapTag());
        CDVDImage::AddTransID2Cache(entry.strName, pTransition->GetBitmapTag());
        TheCatalogue().entries.push_back(std::move(entry));
    }
}

void UnloadPlugins()
{
    Catalogue& catalogue = TheCatalogue();
    if (!catalogue.firstPluginEntry.empty())
        catalogue.entries.resize(catalogue.firstPluginEntry.front());
    catalogue.firstPluginEntry.clear();
    for (void* pHandle : catalogue.plugins)
        dlclose(pHandle);
    catalogue.plugins.clear();
}

} // namespace

std::shared_ptr<const CxImage> CutTransitionIcon(const CxImage& strip, int n)
{
    // A strip narrower than 40 or shorter than 30 pixels holds no whole tile and gives null, and
    // an out-of-range tag shows tile 0. For a 200 by 60 strip there are 5 columns and 2 rows, so n
    // = 7 starts at x0 = 7 % 5 * 40 = 80 and y0 = 7 / 5 * 30 = 30.
    const int nColumns = static_cast<int>(strip.GetWidth()) / kIconWidth;
    const int nRows = static_cast<int>(strip.GetHeight()) / kIconHeight;
    if (nColumns == 0 || nRows == 0)
        return nullptr;
    if (n < 0 || n >= nColumns * nRows)
        n = 0;
    const int x0 = n % nColumns * kIconWidth, y0 = n / nColumns * kIconHeight;
    auto pTile = std::make_shared<CxImage>();
    if (!pTile->Create(kIconWidth, kIconHeight, 24))
        return nullptr;
    for (int y = 0; y < kIconHeight; ++y) {
        for (int x = 0; x < kIconWidth; ++x)
            pTile->SetPixelColor(x, y, strip.GetPixelColor(x0 + x, y0 + y));
    }
    return pTile;
}

int LoadBuiltinTransitions()
{
    FreeTransitionList();
    AddEntries(ReadFactoryTable(&Fadrix_GetTransitionLibInfo), kBuiltinTag,
               LoadTransitionIconStrip(CDVDProject::GetExeFilePath()));
    return 1;
}

int LoadTransitionPlugins(const fs::path& folder)
{
    // An empty argument means the executable's folder, and the icon strip is read from that same
    // folder's images subfolder.
    const fs::path programFolder = folder.empty() ? fs::path(CDVDProject::GetExeFilePath()) : folder;
    if (programFolder.empty())
        return 0;
    UnloadPlugins();
    const CxImage strip = LoadTransitionIconStrip(programFolder);

    std::vector<fs::path> files;
    std::error_code ec;
    // Because an error code is passed, a missing or unreadable Transition folder yields no files
    // instead of throwing.
    for (const auto& item : fs::directory_iterator(programFolder / "Transition", ec)) {
        if (item.is_regular_file(ec) && EqualNoCase(item.path().extension().string(), ".so"))
            files.push_back(item.path());
    }
    // Directory order is unspecified, so sorting fixes the order of the entries.
    std::sort(files.begin(), files.end());

    Catalogue& catalogue = TheCatalogue();
    catalogue.firstPluginEntry.push_back(catalogue.entries.size());
    for (const fs::path& file : files) {
        // With RTLD_NOW, a library with unresolved symbols fails here, where it is logged and
        // skipped, rather than at its first call.
        void* pHandle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!pHandle) {
            TheLog().WriteError("Load DLL %s Error! %s", file.c_str(), dlerror());
            continue;
        }
        const auto pfnInfo = reinterpret_cast<GetTransitionLibInfoProc>(dlsym(pHandle, kTransitionPluginEntry));
        if (!pfnInfo) {
            dlclose(pHandle);
            continue;
        }
        catalogue.plugins.push_back(pHandle);
        // The file stem becomes the tag, so Wipes.so gives names ending in "[Wipes]".
        AddEntries(ReadFactoryTable(pfnInfo), file.stem().string(), strip);
    }
    return 1;
}

void FreeTransitionList()
{
    UnloadPlugins();
    TheCatalogue().entries.clear();
}

const std::vector<TransitionEntry>& GetTransitionList()
{
    return TheCatalogue().entries;
}

int GetTransitionFactories(std::vector<CreateTransitionProc>& factories)
{
    factories.clear();
    for (const TransitionEntry& entry : TheCatalogue().entries)
        factories.push_back(entry.pfnCreate);
    return 1;
}

// Compares the trimmed name case-insensitively against the full tagged names and returns the first
// hit. An empty or all-space name gives null.
CreateTransitionProc FindTransitionFactory(std::string_view name)
{
    const std::string strName = Trim(name);
    if (strName.empty())
        return nullptr;
    for (const TransitionEntry& entry : TheCatalogue().entries) {
        if (EqualNoCase(entry.strName, strName))
            return entry.pfnCreate;
    }
    return nullptr;
}

std::string StripTransitionLibTag(std::string_view name)
{
    // Only the last '[' counts, and a name without one is just trimmed.
    const size_t bracket = name.rfind('[');
    return Trim(bracket == std::string_view::npos ? name : name.substr(0, bracket));
}
