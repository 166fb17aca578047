#include "menuview/menu_data_progress.h"

#include "shell/lumivane_dlg.h"
#include "shellcore/shell_globals.h"
#include "shellcore/string_table.h"

CMenuDataProgress::CMenuDataProgress() : m_pMainWindow(GetUIContext().m_pMainWindow)
{
    ++s_nBuilding;
    if (m_pMainWindow)
        m_pMainWindow->BeginProjectProgressID(true, IDS_INIT_DVD_MENU_DATA);
}

CMenuDataProgress::~CMenuDataProgress()
{
    if (m_pMainWindow)
        m_pMainWindow->BeginProjectProgress(false, {});
    --s_nBuilding;
}
