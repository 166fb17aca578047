// Controls of the job dialogs, each made with its control id, and the pieces they share.
#pragma once

#include "ui/ctrl_id.h"

#include <QLabel>

#include <string>

class CPercentProgressCtrl;
class QCheckBox;
class QGridLayout;
class QWidget;

template <class Control, class... Args>
Control* MakeCtrl(int nId, Args&&... args)
{
    auto* control = new Control(std::forward<Args>(args)...);
    ui::SetCtrlId(control, nId);
    return control;
}

CPercentProgressCtrl* MakeBar(int nId, QWidget* pParent);
QCheckBox* MakeShutdownBox(bool bChecked, QWidget* pParent);
// The hint picture (1453), hidden until the skin's picture is set (CJobDialog::SetHintPicture).
QLabel* MakeHintPicture(QWidget* pParent);
// A "caption: value" row of a grid; returns the value's label.
QLabel* AddValueRow(QGridLayout* grid, int nRow, int nColumn, int nCaptionId, const char* pszCaption, int nValueId);
void SetText(QLabel* label, const std::string& strText);
