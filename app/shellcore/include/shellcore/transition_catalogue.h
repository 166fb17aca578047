// The process-wide list of every transition the user can pick: the built-in library's first, then
// those of the plug-in libraries in the program folder's "Transition" folder (file names sorted). Each
// entry carries its display name "name[library tag]", its icon tile and the factory that creates it.
#pragma once

#include "fadrix/transition_library.h"

#include "cximage/ximage.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct TransitionEntry {
    std::string strName;                 // "%s[%s]" of the transition's name and its library's tag
    std::shared_ptr<const CxImage> icon; // a 40 x 30 tile of the icon strip; null without a strip
    CreateTransitionProc pfnCreate = nullptr;
};

// Fills the list from the built-in library (tag "TransitionLib"), replacing what it held. TRUE.
int LoadBuiltinTransitions();
// Appends the transitions of the plug-ins "Transition/*.so" under the program folder (or under
// `folder` when given), in file-name order; a plug-in stays loaded until FreeTransitionList. Plug-ins
// loaded before are unloaded first, together with their entries. FALSE when the program folder cannot
// be found.
int LoadTransitionPlugins(const std::filesystem::path& folder = {});
// Empties the list and unloads every plug-in; their factories are invalid from then on.
void FreeTransitionList();

const std::vector<TransitionEntry>& GetTransitionList();
// Every entry's factory in list order; TRUE.
int GetTransitionFactories(std::vector<CreateTransitionProc>& factories);
// The factory of the first entry whose display name equals `name` (both trimmed, without regard to
// case); null for an empty name or no match.
CreateTransitionProc FindTransitionFactory(std::string_view name);
// The display name up to its last "[", trimmed.
std::string StripTransitionLibTag(std::string_view name);

// Tile n (0 for -1 or beyond the strip) of a strip of 40 x 30 tiles in rows; null for a strip narrower
// than one tile.
std::shared_ptr<const CxImage> CutTransitionIcon(const CxImage& strip, int n);
