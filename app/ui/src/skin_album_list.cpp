/*
 * Reads the album list's six picture paths from the skin file into m_paths, in the order of
 * kNames. All entries are cleared first, so an unreadable skin, a missing folder attribute or a
 * missing picture attribute leaves the affected entries empty.
 */
#include "ui/skin_album_list.h"

#include "skin_reading.h"
#include "ui/minor_skin.h"

void CSkinAlbumList::Load()
{
    static const char* const kNames[] = {"normal",       "selected",       "grayed",
                                         "normal_video", "selected_video", "grayed_video"};
    for (std::string& path : m_paths)
        path.clear();
    CXMLParse xml;
    if (!ui::skin::OpenSkinFile(xml, m_pOwner->GetProgramFolder(), m_pOwner->GetSkinFileName()))
        return;
    const std::string element = "//skins/album_list";
    const std::string skinFolder = ui::skin::Attribute(xml, "//skins/skin", "folder");
    const std::string listFolder = ui::skin::Attribute(xml, element, "folder");
    if (skinFolder.empty() || listFolder.empty())
        return;
    const std::string folder = ui::skin::PictureFolder(xml, m_pOwner->GetProgramFolder(), element);
    // Each entry is the group's picture folder, a slash and the attribute of the same index.
    for (size_t i = 0; i < m_paths.size(); ++i)
        if (const std::string file = ui::skin::Attribute(xml, element, kNames[i]); !file.empty())
            m_paths[i] = folder + "/" + file;
}
