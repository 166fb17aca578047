// The program's message boxes. Tests put a handler in place of the box to see what would be shown.
#pragma once

#include <functional>
#include <string>

class QWidget;

namespace ui {

enum class BoxIcon { None, Information, Warning, Error };

struct BoxRequest {
    std::string text;
    std::string caption;
    BoxIcon icon = BoxIcon::None;
};

using MessageBoxHandler = std::function<void(QWidget* parent, const BoxRequest& box)>;

// Shows the box modally with an OK button.
void ShowMessageBox(QWidget* parent, const BoxRequest& box);
// An empty handler restores the real box.
void SetMessageBoxHandler(MessageBoxHandler handler);

} // namespace ui
