#pragma once
// When long work lets pending messages run: often enough for the windows to
// answer at once, seldom enough to cost little.
#include <cstdint>
#include <functional>
#include <utility>

namespace kv::ui {

// Milliseconds, wrapping around like the system's tick count.
using TickClock = std::function<std::uint32_t()>;
std::uint32_t SystemTicks();

class MessagePace {
public:
    static constexpr std::uint32_t kInterval = 20;
    explicit MessagePace(TickClock clock = SystemTicks) : clock_(std::move(clock)) {}
    // True the first time, then once the interval has passed since it last was.
    bool Due();
    void setClock(TickClock clock) { clock_ = std::move(clock); }

private:
    TickClock clock_;
    bool started_ = false;
    std::uint32_t last_ = 0;
};

}  // namespace kv::ui
