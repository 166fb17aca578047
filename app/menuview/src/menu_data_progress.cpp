/*
 * Scoped marker for a menu data build. Construction raises the shared building count and turns on
 * the registered progress switch with the init-menu string. Destruction turns the switch off and
 * lowers the count. Each object keeps its own copy of the switch, so the on and off calls reach
 * the same callback even if another is registered in between.
 */
#include "menuview/menu_data_progress.h"

#include "shellcore/string_table.h"

#include <utility>

namespace {

ProjectProgressSwitch& RegisteredSwitch()
{
    static ProjectProgressSwitch fnSwitch;
    return fnSwitch;
}

} // namespace

void RegisterProjectProgressSwitch(ProjectProgressSwitch fnSwitch)
{
    RegisteredSwitch() = std::move(fnSwitch);
}

CMenuDataProgress::CMenuDataProgress() : m_fnSwitch(RegisteredSwitch())
{
    ++s_nBuilding;
    if (m_fnSwitch)
        m_fnSwitch(true, IDS_INIT_DVD_MENU_DATA);
}

CMenuDataProgress::~CMenuDataProgress()
{
    if (m_fnSwitch)
        m_fnSwitch(false, 0);
    --s_nBuilding;
}
