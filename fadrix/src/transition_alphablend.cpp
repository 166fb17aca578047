/*
 * Alpha Blend fills the whole mask with one level, k times maximum over N clamped to 0 to 255, so
 * the two pictures cross-fade evenly.
 */
#include <algorithm>
#include <cstring>

#include "fadrix/transition_basic.h"

int CTransitionAlphaBlend::GetTransitionName(char* buffer, unsigned int size)
{
    return CopyTransitionName(buffer, size, "Alpha Blend");
}

void CTransitionAlphaBlend::TransitionAlphaChanel(unsigned char* mask, int k, int, int maximum)
{
    const int level = std::clamp(static_cast<int>(static_cast<double>(k) * maximum / m_nTotalFrames), 0, 255);
    std::memset(mask, level, static_cast<size_t>(m_nRoiWidth) * static_cast<size_t>(m_nRoiHeight));
}
