/*
 * Hands out one process-wide instance, constructed on first use.
 */
#include "organizercore/share_enumerator.h"

CShareEnumerator& CShareEnumerator::Local()
{
    static CShareEnumerator shares;
    return shares;
}
