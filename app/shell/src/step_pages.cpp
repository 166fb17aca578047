/*
 * Keeps process-wide registries for the three step pages, one command-state provider and one
 * output-type listener. Each registry is a function-local static, so it exists on first use.
 * Registering replaces whatever was stored before. Creating, providing and notifying all read the
 * stored callable, and they either fall back or do nothing when it is empty.
 */
#include "shell/step_pages.h"

#include "shell/empty_step_page.h"
#include "shell/main_window_messages.h"
#include "shell/organize_page.h"

#include <array>
#include <utility>

namespace {

// Page ids indexed by step number. It must stay as long as the 3-slot factory array, because
// CreateStepPage indexes it with a step that was only checked against that array.
constexpr int kPageIds[] = {IDD_PAGE_ORGANIZE, IDD_PAGE_MENU, IDD_PAGE_BURN};

std::array<StepPageFactory, 3>& Factories()
{
    static std::array<StepPageFactory, 3> factories;
    return factories;
}

CommandStateProvider& Provider()
{
    static CommandStateProvider provider;
    return provider;
}

OutputTypeListener& Listener()
{
    static OutputTypeListener listener;
    return listener;
}

} // namespace

bool RegisterStepPage(int nStep, StepPageFactory factory)
{
    if (nStep < 0 || nStep >= static_cast<int>(Factories().size()))
        return false;
    Factories()[nStep] = std::move(factory);
    return true;
}

QWidget* CreateStepPage(int nStep, QWidget* pParent)
{
    if (nStep < 0 || nStep >= static_cast<int>(Factories().size()))
        return nullptr;
    // A factory that returns null falls through to the built-in page, just as an empty slot does.
    if (const StepPageFactory& factory = Factories()[nStep]) {
        if (QWidget* pPage = factory(pParent))
            return pPage;
    }
    // Step 0 falls back to CPageEditorNew, while steps 1 and 2 get a placeholder that carries
    // their id. For example, step 2 gets IDD_PAGE_BURN.
    if (nStep == 0)
        return new CPageEditorNew(pParent);
    return new CEmptyStepPage(kPageIds[nStep], pParent);
}

void RegisterCommandStateProvider(CommandStateProvider provider)
{
    Provider() = std::move(provider);
}

void ProvideCommandState(CommandState& state)
{
    // With no provider registered, the state stays as the caller built it.
    if (Provider())
        Provider()(state);
}

void RegisterOutputTypeListener(OutputTypeListener listener)
{
    Listener() = std::move(listener);
}

void NotifyOutputTypeChosen()
{
    if (Listener())
        Listener()();
}
