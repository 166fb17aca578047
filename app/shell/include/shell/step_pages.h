// How the main window gets its step pages (0 organize, 1 choose menu, 2 burn) without knowing their
// types: the program registers a factory per step before the window is built; a step without one gets
// the page that stands for it. The pages also tell the window the few facts its menu updates need.
#pragma once

#include "shell/command_update.h"

#include <functional>

class QWidget;

// Makes the step's page as a child of pParent. The page then belongs to its parent.
using StepPageFactory = std::function<QWidget*(QWidget* pParent)>;
// Fills in what only the pages know (a preview playing, the burn view's option page).
using CommandStateProvider = std::function<void(CommandState& state)>;
// Called after the window chose the output type (Create commands, the status bar's selector), so that
// the burn step shows it too.
using OutputTypeListener = std::function<void()>;

// False, changing nothing, for a step other than 0, 1 or 2. An empty factory removes the step's.
bool RegisterStepPage(int nStep, StepPageFactory factory);
// The registered page; else the organize host (CPageEditorNew) for step 0 and an empty page with the
// step's control id (147, 175) for the others.
QWidget* CreateStepPage(int nStep, QWidget* pParent);

void RegisterCommandStateProvider(CommandStateProvider provider);
void ProvideCommandState(CommandState& state);

void RegisterOutputTypeListener(OutputTypeListener listener);
void NotifyOutputTypeChosen();
