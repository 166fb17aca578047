/*
 * Holds one process-wide renderer factory behind a mutex. Creation copies the factory under the
 * lock and calls it outside the lock, returning null when no factory is set.
 */
#include "orbelle/menu_effect.h"

#include <mutex>

namespace {

std::mutex g_factoryLock;
MenuEffectRendererFactory g_factory;

} // namespace

void SetMenuEffectRendererFactory(MenuEffectRendererFactory factory)
{
    std::lock_guard lock(g_factoryLock);
    g_factory = std::move(factory);
}

std::unique_ptr<CMenuEffectRenderer> CreateMenuEffectRenderer()
{
    MenuEffectRendererFactory factory;
    {
        std::lock_guard lock(g_factoryLock);
        factory = g_factory;
    }
    return factory ? factory() : nullptr;
}
