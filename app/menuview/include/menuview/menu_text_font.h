// The project's record of a menu text's look and place: an album title's album menu font or the disc
// title's title font.
#pragma once

class CDVDProject;
class CMenuText;
struct _OrbelleFont;

// Null for other texts, without a project, or for an album title whose album is gone.
_OrbelleFont* MenuFontOf(CDVDProject* pProject, const CMenuText* pText);
// Stores the record back through the owner's setter and marks the project and its menu changed.
void StoreMenuFont(CDVDProject* pProject, const CMenuText* pText, const _OrbelleFont& font);
