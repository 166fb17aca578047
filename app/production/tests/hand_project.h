// A project file as a person might write it, with only what a reader needs: one album "Trip" of
// photos, each shown `seconds` and moved into the next in one more, over one music file; `albumXml`
// goes into the album's element after the photos.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace lvdevtest {

inline void WriteHandProject(const std::filesystem::path& project, const std::filesystem::path& music,
                             const std::vector<std::filesystem::path>& photos, int seconds = 1,
                             const std::string& tempFilePath = {}, const std::string& albumXml = {})
{
    std::ofstream out(project);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n"
           "<Pictavo_Project version=\"7.00\" album_count=\"1\">\n";
    if (!tempFilePath.empty())
        out << " <Temp_File_Path>" << tempFilePath << "</Temp_File_Path>\n";
    out << " <Album_Data id=\"0\" type=\"stillimage\" name=\"Trip\" image_count=\"" << photos.size()
        << "\" duration_t_one=\"" << seconds << "\" duration_t_two=\"1\" bk_music_count=\"1\">\n"
        << "  <Background_Music id=\"0\">" << music.string() << "</Background_Music>\n";
    for (size_t i = 0; i < photos.size(); ++i)
        out << "  <Image_Data id=\"" << i << "\" angle=\"0\"><File_Name>" << photos[i].string()
            << "</File_Name></Image_Data>\n";
    out << albumXml
        << " </Album_Data>\n"
           "</Pictavo_Project>\n";
}

} // namespace lvdevtest
