// Reading the "Sprite_Data" elements that photos and albums hold.
#pragma once

#include "korrin/image_sprite.h"

#include <string>

class CDVDImage;
class CXMLParse;

// Appends the captions and clip-art of the "Sprite_Data" children of `strParent` (ids 0 to
// nCount - 1), in id order, owned by `pOwner`; elements without a known "type" are skipped.
void ReadSpriteList(CXMLParse& reader, const std::string& strParent, int nCount, CDVDImage* pOwner,
                    CDVDImageSpriteArray& sprites);
