// The flat test skin, whose pictures are flat colours naming them (tools/skingen), and program folders
// of tests' own skin files over its pictures.
#pragma once

#include "testsupport/scratch_folder.h"

#include <filesystem>
#include <string>

// The flat skin lies in "<FLAT_SKIN_DIR>/pux.xml", so its program folder is the one above.
inline const std::string kFlatProgramFolder = std::filesystem::path(FLAT_SKIN_DIR).parent_path().string();

// A scratch program folder whose "skins/default" is the flat skin's picture folder.
class FlatSkinProgram {
public:
    FlatSkinProgram()
    {
        std::filesystem::create_directories(m_folder / "skins");
        std::filesystem::create_directory_symlink(std::filesystem::path(FLAT_SKIN_DIR) / "default",
                                                  m_folder / "skins" / "default");
    }
    std::string Path() const { return m_folder.Path().string(); }
    // Writes the skin file "skins/<name>".
    void WriteSkin(const std::string& name, const std::string& xml) const { m_folder.Write("skins/" + name, xml); }

private:
    testsupport::ScratchFolder m_folder;
};
