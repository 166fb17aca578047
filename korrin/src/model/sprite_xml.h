// The "Sprite_Data" elements that photos and albums hold: each wraps one sprite's own element.
#pragma once

#include "korrin/image_sprite.h"
#include "korrin/xml_node_write.h"

#include <string>

class CDVDImage;
class CXMLParse;

// Appends the captions and clip-art of the "Sprite_Data" children of `strParent` (ids 0 to
// nCount - 1), in id order, owned by `pOwner`; elements without a known "type" are skipped.
void ReadSpriteList(CXMLParse& reader, const std::string& strParent, int nCount, CDVDImage* pOwner,
                    CDVDImageSpriteArray& sprites);

// A sprite's "Sprite_Data" element at nDepth, opened with its "id" and "type": the sprite writes its
// own element as the child.
class CSpriteElement : public CQRXXMLNodeWrite {
public:
    CSpriteElement(CQRXXMLDocument& document, int nDepth, int nIndex, const char* szType);
};
