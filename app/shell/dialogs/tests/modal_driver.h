// Runs a modal dialog's loop with a step that acts on the dialog once it shows: the step gets the
// active modal widget and typically reads it and closes it.
#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>

// Calls step with the modal widget as soon as one is active; retried until then.
inline void WhenModal(std::function<void(QWidget*)> step)
{
    QTimer::singleShot(0, [step = std::move(step)]() mutable {
        if (QWidget* modal = QApplication::activeModalWidget())
            step(modal);
        else
            WhenModal(std::move(step));
    });
}
