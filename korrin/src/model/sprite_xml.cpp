#include "sprite_xml.h"

#include "xml/xml_parse.h"
#include "xml_ids.h"

void ReadSpriteList(CXMLParse& reader, const std::string& strParent, int nCount, CDVDImage* pOwner,
                    CDVDImageSpriteArray& sprites)
{
    const std::string strElements = strParent + "/Sprite_Data";
    for (const int nId : ReadIds(reader, strElements, nCount)) {
        const std::string strSprite = strElements + "[@id=\"" + std::to_string(nId) + "\"]";
        std::string strType;
        if (reader.GetElementAttribute(strSprite, "type", strType) != 0)
            continue;
        CDVDImageSprite* pSprite = CreateSpriteForType(strType, pOwner);
        if (!pSprite)
            continue;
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
