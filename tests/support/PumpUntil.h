#pragma once
// Waiting in a test for what it means, never for a set time.
#include <functional>

namespace kv::uitest {

// Runs the message loop until done() holds, sleeping until the next message
// or due timer between checks; a hang is the test runner's to end.
void pumpUntil(const std::function<bool()>& done);

}  // namespace kv::uitest
