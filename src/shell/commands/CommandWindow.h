#pragma once
// What every command family asks of the main window: its questions, the wait
// window, the status bar, the command states and whether a search runs.
#include <string>

namespace kv {

class WaitProgress;
namespace ui {
class UserPrompt;
}

class CommandWindow {
public:
    virtual ui::UserPrompt& prompt() = 0;
    virtual WaitProgress& progress() = 0;
    // Busy texts go to the status bar; empty resets it.
    virtual void ShowStatus(const std::string& text, bool busy) = 0;
    // Command states (CommandGroup bits).
    virtual void updateCommands(int scope) = 0;
    // A search walks the catalogs: commands that change them are refused meanwhile.
    virtual bool searchRunning() = 0;

protected:
    ~CommandWindow() = default;
};

}  // namespace kv
