#include "korrin/image_sprite.h"

#include "korrin/dvd_image.h"
#include "korrin/image_props.h"
#include "korrin/image_text.h"
#include "text_util.h"

CDVDImageSprite::CDVDImageSprite(const CDVDImageSprite& other, CDVDImage* pOwner)
    : m_pOwner(pOwner), m_eType(other.m_eType), m_ptPosition(other.m_ptPosition), m_szSize(other.m_szSize),
      m_fFactor(other.m_fFactor), m_eRange(other.m_eRange)
{
}

bool CDVDImageSprite::operator==(const CDVDImageSprite& other) const
{
    return m_ptPosition == other.m_ptPosition && m_eType == other.m_eType && m_eRange == other.m_eRange;
}

int CDVDImageSprite::Scale(int32_t nValue) const
{
    return static_cast<int>(static_cast<float>(nValue) * m_fFactor + 0.5f);
}

CPoint CDVDImageSprite::Get_ptPosition() const
{
    return {Scale(m_ptPosition.x), Scale(m_ptPosition.y)};
}

void CDVDImageSprite::Set_ptPosition(const CPoint& pt)
{
    if (pt == m_ptPosition)
        return;
    m_ptPosition = pt;
    ReportChange();
}

CSize CDVDImageSprite::Get_szSize() const
{
    return {Scale(m_szSize.cx), Scale(m_szSize.cy)};
}

void CDVDImageSprite::Set_szSize(const CSize& sz)
{
    if (sz == m_szSize)
        return;
    m_szSize = sz;
    ReportChange();
}

void CDVDImageSprite::Set_srRange(ESpriteRange eRange)
{
    if (eRange == m_eRange)
        return;
    m_eRange = eRange;
    ReportChange();
}

void CDVDImageSprite::ReportChange() const
{
    if (m_pOwner)
        m_pOwner->Set_bDirty(1);
}

CDVDImageSprite* CreateSpriteForType(const std::string& strType, CDVDImage* pOwner)
{
    if (EqualNoCase(strType, "text"))
        return new CDVDImageText(pOwner);
    if (EqualNoCase(strType, "props"))
        return new CDVDImageProps(pOwner);
    return nullptr;
}

const char* SpriteElementName(const CDVDImageSprite& sprite)
{
    return sprite.IsKindOf(CDVDImageSprite::Text) ? "text" : "props";
}
