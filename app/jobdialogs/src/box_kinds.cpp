/*
 * Maps the job boxes' own icon and button kinds onto Qt's message box enums, so callers describe a
 * box without Qt types.
 */
#include "jobdialogs/box_kinds.h"

QMessageBox::Icon ToQtIcon(EBoxIcon eIcon)
{
    switch (eIcon) {
    case EBoxIcon::Error: return QMessageBox::Critical;
    case EBoxIcon::Warning: return QMessageBox::Warning;
    case EBoxIcon::Question: return QMessageBox::Question;
    case EBoxIcon::Information: return QMessageBox::Information;
    case EBoxIcon::None: break;
    }
    // EBoxIcon::None, and any value not listed above, gets no icon.
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons ToQtButtons(EBoxButtons eButtons)
{
    switch (eButtons) {
    case EBoxButtons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case EBoxButtons::RetryCancel: return QMessageBox::Retry | QMessageBox::Cancel;
    case EBoxButtons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case EBoxButtons::Ok: break;
    }
    return QMessageBox::Ok;
}
