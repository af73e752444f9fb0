/*
 * Processes pending messages before each check of done(), then blocks until any new message
 * arrives.
 */
#include "PumpUntil.h"

#include <windows.h>

#include "ui/Application.h"

namespace kv::uitest {

void pumpUntil(const std::function<bool()>& done) {
    for (;;) {
        ui::Application::instance().processMessages();
        if (done())
            return;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, INFINITE, QS_ALLINPUT);
    }
}

}  // namespace kv::uitest
