// Web album test fixtures: a project of small generated photos and a style written by the test.
#pragma once

#include "production/web_album_generator.h"

#include "korrin/album_image.h"
#include "korrin/dvd_image.h"
#include "korrin/dvd_project.h"
#include "testsupport/menu_fixture.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace webtest {

namespace fs = std::filesystem;

class RecordingPrompter : public IWebAlbumPrompter {
public:
    void ShowError(const std::string& strText) override { errors.push_back(strText); }
    std::vector<std::string> errors;
};

inline void WriteFile(const fs::path& path, const std::string& strText)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << strText;
}

inline std::string ReadFile(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// A photo album of the named photos (PNG, w x h, one colour each), written into `folder`.
inline CDVDAlbumImage* AddPhotoAlbum(CDVDProject& project, const std::string& strName, const fs::path& folder,
                                     const std::vector<std::string>& names, int w = 40, int h = 30)
{
    CDVDAlbumImage* pAlbum = project.AllocImageAlbum();
    project.AddAlbum(pAlbum);
    pAlbum->Set_strAlbumName(strName);
    fs::create_directories(folder);
    for (size_t i = 0; i < names.size(); ++i) {
        const fs::path path = folder / names[i];
        if (!fs::exists(path))
            menutest::WritePicture(path, w, h, COLORREF(0x00102030 + 0x000B0705 * i), 0x00F0F0F0);
        auto* pPhoto = new CDVDImage(nullptr);
        pPhoto->Put_strPathName(path.string());
        pAlbum->AddDVDImage(pPhoto);
    }
    return pAlbum;
}

inline std::vector<std::string> Numbered(int nCount)
{
    std::vector<std::string> names;
    for (int i = 0; i < nCount; ++i)
        names.push_back("p" + std::to_string(100 + i) + ".png");
    return names;
}

// A style folder made of the given files (name -> text).
inline fs::path WriteStyle(const fs::path& folder, const std::map<std::string, std::string>& files)
{
    for (const auto& [strName, strText] : files)
        WriteFile(folder / strName, strText);
    return folder;
}

} // namespace webtest
