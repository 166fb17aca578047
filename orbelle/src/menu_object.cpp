/*
 * Stores the base path without trailing separators; drawing does nothing here.
 */
#include "orbelle/menu_object.h"

#include "menu_util.h"

void CMenuObject::SetBasePath(const std::string& strPath)
{
    m_strBasePath = orbelle::DropTrailingSeparator(strPath);
}

void CMenuObject::Draw(CDrawDC*) {}
