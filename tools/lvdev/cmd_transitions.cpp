// lvdev transitions: the transitions a project may name, with the ids lvdev's own commands take, and
// the pan/zoom presets by number.
#include "commands.h"

#include "fadrix/panzoom.h"
#include "shellcore/transition_catalogue.h"

#include <cstdio>

int RunTransitions(const LvdevArgs&)
{
    // The DVD job offers the built-in transitions only; their catalogue order is their id.
    LoadBuiltinTransitions();
    const std::vector<TransitionEntry>& transitions = GetTransitionList();
    std::printf("Transitions (id, then the name a photo's \"trans\" attribute takes):\n");
    for (size_t id = 0; id < transitions.size(); ++id)
        std::printf("%4zu  %s\n", id, transitions[id].strName.c_str());
    std::printf("\nPan/zoom presets (the number a photo's \"panzoom\" attribute takes, then the name):\n");
    for (int i = 0; i < CPanZoomEx::GetPanZoomType_PresetCount(); ++i)
        std::printf("%4d  %s\n", i, CPanZoomEx::GetPanZoomType_Preset(i)->szName);
    FreeTransitionList();
    return 0;
}
