// Controls of the shell's dialogs, each made with its control id.
#pragma once

#include "ui/ctrl_id.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

template <class Control, class... Args>
Control* MakeCtrl(int nId, Args&&... args)
{
    auto* control = new Control(std::forward<Args>(args)...);
    ui::SetCtrlId(control, nId);
    return control;
}

inline QPushButton* MakeButton(const char* pszText, int nId, QWidget* pParent)
{
    return MakeCtrl<QPushButton>(nId, pszText, pParent);
}

// A read-only text that shows a report or a notice as it stands.
inline QPlainTextEdit* MakeReadOnlyText(int nId, QWidget* pParent)
{
    auto* edit = MakeCtrl<QPlainTextEdit>(nId, pParent);
    edit->setReadOnly(true);
    edit->setLineWrapMode(QPlainTextEdit::NoWrap);
    return edit;
}
