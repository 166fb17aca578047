// Clip-art pictures placed on a photo, and border frames drawn round a whole photo.
#pragma once

#include "cximage/dib.h"
#include "korrin/image_sprite.h"

class CDVDImageProps : public CDVDImageSprite {
public:
    explicit CDVDImageProps(CDVDImage* pOwner) : CDVDImageProps(Props, pOwner) {}
    CDVDImageProps(const CDVDImageProps& other, CDVDImage* pOwner)
        : CDVDImageSprite(other, pOwner), m_strPathName(other.m_strPathName)
    {}

    CDVDImageSprite* Clone(CDVDImage* pOwner) const override { return new CDVDImageProps(*this, pOwner); }

    bool operator==(const CDVDImageSprite& other) const override;

    const std::string& Get_strPathName() const { return m_strPathName; }
    void Set_strPathName(const std::string& strPath) { m_strPathName = strPath; }
    // Whether the picture lies outside the program's own folder (a picture the user brought).
    bool IsExternalImage() const;

    // The picture stretched into the sprite's box: a metafile (EMF, WMF) or a raster picture (JPG,
    // JPEG, BMP, PNG, TIF, TIFF, PCX), decoded anew each time. 0 for an empty path, else 1.
    int Draw(CDrawDC& dc, const CPoint& ptOrigin, TrackerState eState) const override;

    // "x0", "y0", "cx", "cy" and the text as the path; missing values keep theirs.
    int Read(CXMLParse& reader, const std::string& strPath) override;
    // "Sprite_Data" with "id" and "type" "props", holding the leaf "props".
    int Write(CQRXXMLDocument& document, int nDepth, int nIndex) const override;

protected:
    CDVDImageProps(ESpriteType eType, CDVDImage* pOwner) : CDVDImageSprite(eType, pOwner) {}

    // The path drawn into the box as a Windows metafile (placeable or plain), or as an enhanced
    // metafile, by what the file holds whatever its extension; no tracker. 0 when the file is no such
    // metafile, else 1.
    int DrawWMFFile(CDrawDC& dc, const CPoint& ptOrigin, TrackerState eState) const;
    int DrawEMHFile(CDrawDC& dc, const CPoint& ptOrigin, TrackerState eState) const;

private:
    // The scaled position and size, moved by the origin.
    CxRect BoxAt(const CPoint& ptOrigin) const;

    std::string m_strPathName;
};

class CDVDImageFrame : public CDVDImageProps {
public:
    explicit CDVDImageFrame(CDVDImage* pOwner) : CDVDImageProps(Frame, pOwner) {}
    CDVDImageFrame(const CDVDImageFrame& other, CDVDImage* pOwner) : CDVDImageProps(other, pOwner) {}

    CDVDImageSprite* Clone(CDVDImage* pOwner) const override { return new CDVDImageFrame(*this, pOwner); }

    using CDVDImageProps::Draw;
    // The frame picture stretched over the whole rectangle. The stored position and size are left
    // alone: a frame's geometry is that of whatever it is drawn over.
    int Draw(CDrawDC& dc, const CxRect& rect) const;
};

using CDVDImageFrameArray = CPointerArray<CDVDImageFrame>;
