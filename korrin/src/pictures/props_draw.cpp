// Drawing clip-art and frame sprites: the picture file stretched into the box, and the tracker.
#include "korrin/image_props.h"

#include "cximage/ximage.h"
#include "draw/dc.h"
#include "draw/metafile.h"
#include "korrin/emf.h"
#include "metafile_svg.h"
#include "picture_util.h"
#include "sprite_tracker.h"

namespace {

bool IsRasterExtension(const std::string& strExt)
{
    for (const char* psz : {"JPG", "JPEG", "BMP", "PNG", "TIF", "TIFF", "PCX"})
        if (strExt == psz)
            return true;
    return false;
}

// The picture of `strPath` stretched into the box; a file that is missing, unreadable or of an unknown
// kind draws nothing.
void DrawPictureFile(CDrawDC& dc, const std::string& strPath, const CxRect& box)
{
    const std::string strExt = UpperExtension(strPath);
    if (strExt == "EMF" || strExt == "WMF") {
        CEMF metafile;
        if (metafile.Load(strPath))
            metafile.Draw(dc, box);
    } else if (IsRasterExtension(strExt)) {
        const CxImage image(strPath.c_str(), CXIMAGE_FORMAT_UNKNOWN);
        if (image.IsValid())
            image.Stretch(dc, box.left, box.top, box.Width(), box.Height());
    }
}

// A metafile's picture, as its converter made it, stretched into the box; 0 when there is none.
int DrawConverted(CDrawDC& dc, const std::string& strSvg, const CxRect& box)
{
    if (strSvg.empty())
        return 0;
    DrawSvg(dc, strSvg, box);
    return 1;
}

} // namespace

int CDVDImageProps::Draw(CDrawDC& dc, const CPoint& ptOrigin, TrackerState eState) const
{
    if (m_strPathName.empty())
        return 0;
    const CxRect box = BoxAt(ptOrigin);
    DrawPictureFile(dc, m_strPathName, box);
    if (eState != TrackerNone)
        DrawGdiTracker(dc, box, Get_srRange());
    return 1;
}

CxRect CDVDImageProps::BoxAt(const CPoint& ptOrigin) const
{
    const CPoint pt = Get_ptPosition();
    const CSize sz = Get_szSize();
    return {pt.x + ptOrigin.x, pt.y + ptOrigin.y, pt.x + ptOrigin.x + sz.cx, pt.y + ptOrigin.y + sz.cy};
}

int CDVDImageProps::DrawWMFFile(CDrawDC& dc, const CPoint& ptOrigin, TrackerState) const
{
    return DrawConverted(dc, WindowsMetafileSvg(m_strPathName), BoxAt(ptOrigin));
}

int CDVDImageProps::DrawEMHFile(CDrawDC& dc, const CPoint& ptOrigin, TrackerState) const
{
    return DrawConverted(dc, EnhancedMetafileSvg(m_strPathName), BoxAt(ptOrigin));
}

int CDVDImageFrame::Draw(CDrawDC& dc, const CxRect& rect) const
{
    if (Get_strPathName().empty())
        return 0;
    DrawPictureFile(dc, Get_strPathName(), rect);
    return 1;
}
