#include "previewcore/share_enumerator.h"

// Gives one process-wide instance, built on the first call.
CShareEnumerator& CShareEnumerator::Local()
{
    static CShareEnumerator shares;
    return shares;
}
