/*
 * Keeps the option text for each view name and prints the usage. ViewOptionsHelp builds its map
 * once, on the first call; PrintHelp walks Views() and looks each name up there. A view with no
 * entry is reported on stderr and makes the result false, while the other views still print.
 * Entries for names that Views() lacks are never printed.
 */
#include "view_help.h"

#include "views.h"

#include <cstdio>

namespace {

// Option strings shared by several entries; kOrganizeOptions is extended per entry through
// std::string concatenation.
constexpr const char* kProject = "[--project P.lmv]";
constexpr const char* kOrganizeOptions =
    "[--project P.lmv] [--details] [--context-menu photos|transitions|music|timeline|clips]";

} // namespace

const std::map<std::string, std::string>& ViewOptionsHelp()
{
    // A function-local static, initialised once on the first call, with thread-safe initialisation
    // as the language guarantees.
    static const std::map<std::string, std::string> help{
        {"main", "[--menu N | --editor-menu N | --step 0|1|2]"},
        {"painter", ""},
        {"popups", ""},
        {"toolkit", ""},
        {"toolkit2", ""},
        {"options", "[--page 0|1]"},
        {"about", ""},
        {"random-subset", ""},
        {"new-version", ""},
        {"error-report", ""},
        {"missing-files", ""},
        {"error-message", ""},
        {"legal-notice", ""},
        {"credits", ""},
        {"disk-space", ""},
        {"encode-dialog", "[--feed N (0 to 100, the share of the encoding done)]"},
        {"vcd-dialog", ""},
        {"video-dialog", ""},
        {"webalbum-dialog", ""},
        {"erase-dialog", ""},
        {"menu-page", "[--project P.lmv] [--tab 0-4]"},
        {"menu-music", kProject},
        {"menu-background", kProject},
        {"menu-text", kProject},
        {"menu-navigation", kProject},
        {"menu-remote", ""},
        {"organize", std::string(kOrganizeOptions) + " [--album-menu]"},
        {"options-page", kOrganizeOptions},
        {"timeline", "[--project P.lmv] [--album N]"},
        {"photo-options", "[--project P.lmv] [--album N]"},
        {"transition-options", "[--project P.lmv] [--album N]"},
        {"theme-page", kOrganizeOptions},
        {"photo-editor", "[--project P.lmv] [--page duration|panzoom|caption|clipart|subtitle|process]"},
        {"preview", "[--project P.lmv] [--frame N]"},
        {"explore-bar", "[--folder DIR] [--view COMMAND-ID]"},
        {"file-tree", "[--folder DIR]"},
        {"burn-view", "[--type 0-5 (the output type)]"},
        {"burn-option-page", "[--page 0-4]"},
        {"video-profile-page", ""},
        {"extra-files", ""},
        {"menu-play", "[--project P.lmv] [--frame N]"},
        {"album-preview-page", "[--wide]"},
        {"video-preview-page", "[--wide]"},
        {"trim-audio", ""},
        {"record-sound", ""},
        {"import-audio-cd", "[--cue DISC.cue]"},
        {"video-clips-page", "[--details]"},
        {"batch-collect", ""},
        {"album-name", ""},
        {"album-properties", ""},
        {"preview-tab", kOrganizeOptions},
        {"video-sheet", std::string(kOrganizeOptions) + " [--clip FILE] [--preview]"},
    };
    return help;
}

bool PrintHelp()
{
    std::printf("usage: lvui shot NAME [OPTIONS] OUT.png   writes view NAME as PNG\n"
                "       lvui fonts                          the fonts the font box lists\n"
                "       lvui checked-folders DIR            the folders a check folder tree collects\n"
                "       lvui help                           this text\n"
                "views and their options:\n");
    // Stays true only if every view of Views() has an entry.
    bool bComplete = true;
    // Views() is a std::map, so the lines come out sorted by name, not in the order of its table.
    for (const auto& [name, maker] : Views()) {
        const auto entry = ViewOptionsHelp().find(name);
        if (entry == ViewOptionsHelp().end()) {
            std::fprintf(stderr, "lvui: the view %s is not described\n", name.c_str());
            bComplete = false;
            continue;
        }
        // The name is padded to 20 columns, and an empty option string prints as "(no options)",
        // for example "  painter              (no options)".
        std::printf("  %-20s %s\n", name.c_str(), entry->second.empty() ? "(no options)" : entry->second.c_str());
    }
    return bComplete;
}
