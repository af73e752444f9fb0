#pragma once
// The setup commands: "Program Settings" on a page, the setup wizard and
// "Columns Setup", with the dialogs they keep between uses.
#include <memory>
#include <string>
#include <vector>

#include "shell/setup/ColumnsFormWin32.h"
#include "shell/setup/OptionsFormWin32.h"

namespace kv {

class IFolderPicker;
class ItemListWin32;
class SectionStore;
class SettingsStore;
struct Settings;
struct ToolbarControl;
namespace ui {
class TExtListView;
}

// What the setup commands ask of the main window.
class SetupWindow {
public:
    virtual void applySettings(const Settings& settings) = 0;
    virtual IFolderPicker& folderPicker() = 0;
    // The main toolbar's controls, which the customiser fits its layout to.
    virtual std::vector<ToolbarControl> toolbarControls() = 0;
    // The main item list, whose disk and file columns are set up here.
    virtual ItemListWin32& itemList() = 0;
    // The live view of a result list (ColumnsList); make: its window is made
    // first where it is kept. Null while no window shows the list.
    virtual ui::TExtListView* resultListView(int list, bool make) = 0;

protected:
    ~SetupWindow() = default;
};

class SetupCommands {
public:
    SetupCommands(SetupWindow& window, SettingsStore& settings, SectionStore& programStore, std::string programDir);
    ~SetupCommands();

    // "Program Settings" on a page (1..8).
    void ShowOptions(int page);
    // The setup wizard (firstRun: at a first start).
    void MenuSetupWizardClick(bool firstRun);
    // On a list (ColumnsList; -1: the one the main list shows).
    void ColumnsSetupClick(int list = -1);
    // Keeps a tool window's column layout; an internal error while Columns Setup shows.
    void SaveColumnsSettings(int list, ui::TExtListView& view);
    TOptionsForm& optionsForm();
    TOptionsForm* optionsFormIfAny() { return optionsForm_.get(); }

private:
    OptionsServices optionsServices();
    ColumnsServices columnsServices();

    SetupWindow& window_;
    SettingsStore& settings_;
    SectionStore& programStore_;
    std::string programDir_;
    std::unique_ptr<TOptionsForm> optionsForm_;
    std::unique_ptr<TColumnsForm> columnsForm_;
};

}  // namespace kv
