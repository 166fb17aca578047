/*
 * Reads and writes the Sprite_Data wrapper elements. Reading selects each wrapper by its id
 * attribute, makes a sprite of the named type and lets that sprite read its own child. Writing
 * opens the wrapper with its id and type, and the sprite then writes its own element.
 */
#include "sprite_xml.h"

#include "korrin/dvd_project.h"
#include "xml/xml_parse.h"
#include "xml_ids.h"

void ReadSpriteList(CXMLParse& reader, const std::string& strParent, CDVDProject* pProject, CDVDImage* pOwner,
                    CDVDImageSpriteArray& sprites)
{
    const std::string strElements = strParent + "/Sprite_Data";
    for (const int nId : ReadIdsNotingLosses(reader, strElements, pProject)) {
        // Selects the one wrapper with this id, for example parent/Sprite_Data[@id="3"].
        const std::string strSprite = strElements + "[@id=\"" + std::to_string(nId) + "\"]";
        std::string strType;
        reader.GetElementAttribute(strSprite, "type", strType);
        CDVDImageSprite* pSprite = CreateSpriteForType(strType, pOwner);
        // A sprite of an unknown type is skipped, and it is recorded as lost only when a project
        // was given.
        if (!pSprite) {
            if (pProject)
                pProject->NoteLostOnRead(strSprite + ": a sprite of the unknown type \"" + strType + "\"");
            continue;
        }
        // Each kind reads itself from its own child: "text" or "props".
        pSprite->Read(reader, strSprite + "/" + SpriteElementName(*pSprite));
        sprites.Add(pSprite);
    }
}

CSpriteElement::CSpriteElement(CQRXXMLDocument& document, int nDepth, int nIndex, const char* szType)
    : CQRXXMLNodeWrite(document, nDepth, "Sprite_Data", false)
{
    AddAttrib("id", nIndex);
    AddAttrib("type", szType);
    Flush();
}
