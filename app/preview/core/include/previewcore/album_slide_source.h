// The slides of a photo album as the preview's queue decodes them: from the photo cache's reduced copy
// when there is one, else from the photo's own file, at 768 x 576 (1024 x 576 for a 16:9 project).
#pragma once

#include "previewcore/preview_slide_queue.h"

class CDVDAlbumImage;
class CPhotoCache;

class CAlbumSlideSource : public IPreviewSlideSource {
public:
    // The album and the cache (may be null) must outlive the loader.
    CAlbumSlideSource(CDVDAlbumImage& album, CPhotoCache* pPhotoCache);

    int SlideCount() const override;
    COLORREF Background() const override;
    void Decode(int nIndex, CxImage& image) override;

private:
    CDVDAlbumImage& m_album;
    CPhotoCache* m_pPhotoCache;
    int m_nDecodeWidth;
    int m_nDecodeHeight = 576;
};

// The project's TV aspect option says 16:9.
bool IsWideProject(const CDVDAlbumImage& album);
