/*
 * No Transition copies picture B into the output on every frame, provided both pictures and the
 * output exist.
 */
#include "cximage/ximage.h"
#include "fadrix/transition_basic.h"

int CTransitionNone::GetTransitionName(char* buffer, unsigned int size)
{
    return CopyTransitionName(buffer, size, "No Transition");
}

void CTransitionNone::Transition(int, CxImage* output)
{
    if (m_pImageA != nullptr && m_pImageB != nullptr && output != nullptr)
        output->Copy(*m_pImageB);
}
