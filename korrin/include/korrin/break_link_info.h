// The report of one album's missing files, or of its photos whose files cannot be read, as the
// project's link check fills it.
#pragma once

#include "korrin/dvd_image.h"

#include <memory>
#include <string>
#include <vector>

class CDVDAlbumBase;
class CDVDAlbumImage;

class CAlbumBreakLinkInfo {
public:
    virtual ~CAlbumBreakLinkInfo() = default;

    CDVDAlbumBase* Get_pAlbumBase() const { return m_pAlbum; }
    void Set_pAlbumBase(CDVDAlbumBase* pAlbum) { m_pAlbum = pAlbum; }
    // Null for a video album.
    CDVDAlbumImage* Get_pImageAlbum() const { return m_pImageAlbum; }
    void Set_pImageAlbum(CDVDAlbumImage* pAlbum) { m_pImageAlbum = pAlbum; }
    // The album's photos whose files are missing; not owned.
    CDVDImageArray& GetDVDImageArray() { return m_images; }
    int GetDVDImageCount() const { return m_images.GetCount(); }
    // Other missing files: music, sound and clips.
    std::vector<std::string>& GetStringArrayFileName() { return m_files; }
    // The album's photos whose files are there but hold no picture that can be read; not owned.
    CDVDImageArray& GetUnreadableImageArray() { return m_unreadable; }
    int GetUnreadableImageCount() const { return m_unreadable.GetCount(); }

private:
    CDVDAlbumBase* m_pAlbum = nullptr;
    CDVDAlbumImage* m_pImageAlbum = nullptr;
    CDVDImageArray m_images;
    std::vector<std::string> m_files;
    CDVDImageArray m_unreadable;
};

using CAlbumBreakLinkInfoArray = std::vector<std::unique_ptr<CAlbumBreakLinkInfo>>;
