/*
 * An image sprite that stores one image path. Equality adds a case-insensitive path match to the
 * base sprite's test and fails for any other sprite type. Read sets position and size from the
 * attributes and takes the path from the element text. Write emits a sprite element, then a
 * "props" element one level deeper with the same geometry and path.
 */
#include "korrin/image_props.h"

#include "core/files.h"
#include "korrin/xml_node_write.h"
#include "sprite_xml.h"
#include "text_util.h"
#include "xml/xml_parse.h"

bool CDVDImageProps::operator==(const CDVDImageSprite& other) const
{
    const auto* pOther = dynamic_cast<const CDVDImageProps*>(&other);
    return pOther && CDVDImageSprite::operator==(other) && EqualNoCase(m_strPathName, pOther->m_strPathName);
}

bool CDVDImageProps::IsExternalImage() const
{
    // Both sides are case-folded, and the executable's folder may appear anywhere in the path, not
    // only at its start.
    return FoldCase(m_strPathName).find(FoldCase(GetExeFilePath().string())) == std::string::npos;
}

int CDVDImageProps::Read(CXMLParse& reader, const std::string& strPath)
{
    CPoint pt = Get_ptOrgPosition();
    CSize sz = Get_szOrgSize();
    reader.GetElementAttribute(strPath, "x0", pt.x);
    reader.GetElementAttribute(strPath, "y0", pt.y);
    reader.GetElementAttribute(strPath, "cx", sz.cx);
    reader.GetElementAttribute(strPath, "cy", sz.cy);
    SetOrgGeometry(pt, sz);
    reader.GetElementText(strPath, m_strPathName);
    return 1;
}

int CDVDImageProps::Write(CQRXXMLDocument& document, int nDepth, int nIndex) const
{
    const CSpriteElement sprite(document, nDepth, nIndex, "props");
    CQRXXMLNodeWrite props(document, nDepth + 1, "props", true);
    props.AddAttrib(Get_ptOrgPosition());
    props.AddAttrib(Get_szOrgSize());
    props.SetNodeValue(m_strPathName);
    props.Flush();
    return 1;
}
