/*
 * Prepares the process for the UI: C-locale number formatting, SIGPIPE ignored, message delivery
 * installed.
 */
#include "ui/startup.h"

#include "core/signals.h"
#include "ui/message_event.h"

#include <clocale>

namespace ui {

void PrepareApplication()
{
    setlocale(LC_NUMERIC, "C");
    IgnoreSigPipe();
    InstallMessageDelivery();
}

} // namespace ui
