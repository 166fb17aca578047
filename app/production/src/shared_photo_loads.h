// Photos that more than one piece of an album shows (a piece opens with the last photos of the piece
// before it): each is decoded once, by the first piece that asks for it, and copied to the others.
// A photo is let go once every piece that shows it has taken it, so memory stays flat however long
// the album is.
#pragma once

#include "cximage/ximage.h"

#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>

class CSharedPhotoLoads {
public:
    using LoadProc = std::function<void(int nIndex, CxImage& image)>;

    // takers: for each photo, how many pieces load it.
    CSharedPhotoLoads(std::map<int, int> takers, LoadProc fnLoad);
    CSharedPhotoLoads(const CSharedPhotoLoads&) = delete;
    CSharedPhotoLoads& operator=(const CSharedPhotoLoads&) = delete;

    // Photo nIndex for one of its pieces: loaded here when no other piece has asked for it yet, else
    // the other's picture, waited for while it loads. Safe from any thread.
    void Load(int nIndex, CxImage& image);

private:
    struct Shared {
        int nLeft = 0; // pieces still to take it
        bool bLoading = false;
        bool bLoaded = false;
        CxImage image;
    };

    const LoadProc m_fnLoad;
    std::mutex m_lock;
    std::condition_variable m_loaded;
    std::map<int, Shared> m_shared; // the photos more than one piece takes
};
