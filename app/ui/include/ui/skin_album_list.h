// The six pictures of the album list box's rows: normal, selected and greyed, for photo and video albums.
#pragma once

#include <array>
#include <string>

class CMinorSkin;

class CSkinAlbumList {
public:
    explicit CSkinAlbumList(const CMinorSkin* pOwner) : m_pOwner(pOwner) {}

    // Empties the six paths, then takes each one the skin names, when it names the skin's and the list's
    // folders.
    void Load();

    const std::string& GetNormalImage() const { return m_paths[0]; }
    const std::string& GetSelectedImage() const { return m_paths[1]; }
    const std::string& GetGrayedImage() const { return m_paths[2]; }
    // Each the photo albums' picture when the skin names none for video albums.
    const std::string& GetNormalVideoImage() const { return VideoOr(3, 0); }
    const std::string& GetSelectedVideoImage() const { return VideoOr(4, 1); }
    const std::string& GetGrayedVideoImage() const { return VideoOr(5, 2); }

private:
    const std::string& VideoOr(int nVideo, int nPhoto) const
    {
        return m_paths[nVideo].empty() ? m_paths[nPhoto] : m_paths[nVideo];
    }

    const CMinorSkin* m_pOwner;
    std::array<std::string, 6> m_paths;
};
