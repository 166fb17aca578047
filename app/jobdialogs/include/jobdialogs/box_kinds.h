// The message box's icon and buttons for a job's question kinds.
#pragma once

#include "production/burn_prompter.h"

#include <QMessageBox>

QMessageBox::Icon ToQtIcon(EBoxIcon eIcon);
QMessageBox::StandardButtons ToQtButtons(EBoxButtons eButtons);
