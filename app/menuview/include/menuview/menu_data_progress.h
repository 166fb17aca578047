// While the menu view builds the disc menu, the main window's project progress is armed with
// "Init DVD Menu Data...": the menu engine reports the pictures it prepares through the project's
// progress routine, and the main window shows its progress popup when the build takes long, until the
// report of the end. The program registers how the main window's progress is switched; without it (a
// view made on its own) nothing is armed.
//
// The popup handles waiting messages while it shows: a message that would build the menu again must
// wait until the build under way is done, since a build inside a build frees what the outer one uses.
#pragma once

#include <cstdint>
#include <functional>

// Arms the main window's project progress with the text of the string id (bOn), or ends it.
using ProjectProgressSwitch = std::function<void(bool bOn, uint32_t nStringId)>;
void RegisterProjectProgressSwitch(ProjectProgressSwitch fnSwitch);

class CMenuDataProgress {
public:
    CMenuDataProgress();
    ~CMenuDataProgress();
    CMenuDataProgress(const CMenuDataProgress&) = delete;
    CMenuDataProgress& operator=(const CMenuDataProgress&) = delete;

    static bool IsBuilding() { return s_nBuilding > 0; }

private:
    static inline int s_nBuilding = 0;
    ProjectProgressSwitch m_fnSwitch;
};
