/*
 * Builds the message refusing video albums on the named output and naming the album to remove.
 */
#include "production/video_album_refusal.h"

std::string GetVideoAlbumRefusal(int nAlbum, const char* pszOutput)
{
    return "Video albums cannot be put on " + std::string(pszOutput) + " yet; remove album no. " +
           std::to_string(nAlbum) + ".";
}
