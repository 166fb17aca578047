/*
 * Maps each tool command id in kToolCommands to a replaceable dialog factory, with one slot per id
 * in a function-local static array. Registering, the presence check and creating all find the slot
 * through FactoryOf, so any id outside the list is refused or yields nothing.
 */
#include "shell/tool_dialogs.h"

#include "shell/command_ids.h"

#include <QDialog>

#include <array>
#include <utility>

namespace {

constexpr std::array kToolCommands = {cmd::ID_AUDIO_CD_RIPPER, cmd::ID_SOUND_RECORDER};

std::array<ToolDialogFactory, kToolCommands.size()>& Factories()
{
    static std::array<ToolDialogFactory, kToolCommands.size()> factories;
    return factories;
}

// Linear search that returns the slot of the matching id, or null for any other id.
ToolDialogFactory* FactoryOf(int nCommandId)
{
    for (size_t i = 0; i < kToolCommands.size(); ++i)
        if (kToolCommands[i] == nCommandId)
            return &Factories()[i];
    return nullptr;
}

} // namespace

bool RegisterToolDialog(int nCommandId, ToolDialogFactory factory)
{
    ToolDialogFactory* pFactory = FactoryOf(nCommandId);
    if (!pFactory)
        return false;
    *pFactory = std::move(factory);
    return true;
}

bool HasToolDialog(int nCommandId)
{
    const ToolDialogFactory* pFactory = FactoryOf(nCommandId);
    return pFactory && *pFactory;
}

std::unique_ptr<QDialog> CreateToolDialog(int nCommandId, QWidget* pMainWindow)
{
    const ToolDialogFactory* pFactory = FactoryOf(nCommandId);
    // Returns null when the id is unknown or its slot is empty. Otherwise the factory decides, and
    // it may itself return null.
    return pFactory && *pFactory ? (*pFactory)(pMainWindow) : nullptr;
}
