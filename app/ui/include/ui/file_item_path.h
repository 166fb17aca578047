// A file path split into its parts (drive, folder, name, extension, as the run-time path splitter gives
// them; the drive is empty here), with what the desktop knows of the file: its type and its icon.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

class CFileItemPath {
public:
    explicit CFileItemPath(std::string strPath);
    // The finder's current entry; the entry is kept.
    explicit CFileItemPath(const std::filesystem::directory_entry& finder);

    const std::string& GetPath() const { return m_strPath; }
    const std::string& GetDrive() const { return m_strDrive; }
    const std::string& GetDir() const { return m_strDir; }
    const std::string& GetFileName() const { return m_strFileName; }
    const std::string& GetExt() const { return m_strExt; }
    const std::optional<std::filesystem::directory_entry>& GetFinder() const { return m_finder; }

    // The drive and the folder, with its trailing separator.
    std::string GetFolder() const { return m_strDrive + m_strDir; }
    // The type's description ("JPEG image"), by the file's name and contents.
    std::string GetTypeName() const;
    // The type's name ("image/jpeg").
    std::string GetMimeType() const;
    // "/" exists without a look at the disk; another path ending in a separator does not; anything else
    // exists when the file system has an entry of that name (a dangling link too).
    bool Exists() const;
    // The index of the file's small icon in the system image list.
    int GetSysIconIndex() const;

private:
    void Split();

    std::string m_strPath;
    std::string m_strDrive;
    std::string m_strDir;
    std::string m_strFileName;
    std::string m_strExt;
    std::optional<std::filesystem::directory_entry> m_finder;
};
