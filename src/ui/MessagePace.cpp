/*
 * Limits message pumping during long work to the first call and then once per 20 milliseconds;
 * unsigned subtraction keeps the interval right across tick-count wrap-around.
 */
#include "ui/MessagePace.h"

#include <windows.h>

namespace kv::ui {

std::uint32_t SystemTicks() { return GetTickCount(); }

bool MessagePace::Due() {
    const std::uint32_t now = clock_();
    if (started_ && now - last_ < kInterval)
        return false;
    started_ = true;
    last_ = now;
    return true;
}

}  // namespace kv::ui
