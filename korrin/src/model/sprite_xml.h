// The "Sprite_Data" elements that photos and albums hold: each wraps one sprite's own element.
#pragma once

#include "korrin/image_sprite.h"
#include "korrin/xml_node_write.h"

#include <string>

class CDVDImage;
class CDVDProject;
class CXMLParse;

// Appends the captions and clip-art of the "Sprite_Data" children of `strParent`, in id order, owned
// by `pOwner`; elements that cannot be read are skipped and named to the project as lost.
void ReadSpriteList(CXMLParse& reader, const std::string& strParent, CDVDProject* pProject, CDVDImage* pOwner,
                    CDVDImageSpriteArray& sprites);

// A sprite's "Sprite_Data" element at nDepth, opened with its "id" and "type": the sprite writes its
// own element as the child.
class CSpriteElement : public CQRXXMLNodeWrite {
public:
    CSpriteElement(CQRXXMLDocument& document, int nDepth, int nIndex, const char* szType);
};
