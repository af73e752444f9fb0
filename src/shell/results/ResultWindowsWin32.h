#pragma once
// The result windows and their commands: the search window, the user list,
// Compare to Media and the file check with the compare window, and the report
// generator over their lists. They share their windows, result lists and cells.
#include <windows.h>

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/CatalogLifeCycle.h"
#include "search/compare/CheckFilesFormWin32.h"
#include "search/compare/CompareFormWin32.h"
#include "search/results/FoundItemCommands.h"
#include "search/results/ResultList.h"
#include "search/userlist/UserListFormWin32.h"
#include "search/window/SearchFormWin32.h"
#include "shell/app/IdleSequence.h"
#include "shell/browse/SearchListCells.h"
#include "shell/commands/CommandIds.h"
#include "shell/commands/CommandTarget.h"
#include "shell/commands/CommandWindow.h"

namespace kv {

class BrowseViewsWin32;
class CatalogBrowser;
class Forest;
class IFileSystem;
class IFolderPicker;
class ItemListSources;
class ItemListWin32;
class Node;
class SectionStore;
class SettingsStore;
class TIconList;
struct CommandStates;
struct ListColumnLayout;
struct ListReportSource;
struct ReportWindowFacts;
enum class ReportOrigin;
namespace ui {
class TCustomEnhListView;
class TExtListView;
class TreeView;
}

// What the result windows ask of the main window.
class ResultWindowsHost : public CommandWindow {
public:
    virtual void updateStatusBar() = 0;
    virtual const CommandStates& commandStates() const = 0;
    virtual Forest& forest() = 0;
    virtual BrowseViewsWin32& browse() = 0;
    virtual CatalogBrowser& browser() = 0;
    virtual ItemListWin32& itemList() = 0;
    // The main item list's view and the catalog tree, whose pictures the lists take.
    virtual ui::TExtListView& itemListView() = 0;
    virtual ui::TreeView& catalogTree() = 0;
    virtual Node* selected() = 0;
    // The list's selected rows (allSelected) or the command's one target.
    virtual std::vector<const ItemHead*> commandRows(CommandSource source, bool allSelected) = 0;
    virtual std::optional<CommandTarget> commandTarget(CommandSource source) = 0;
    // The program's item lists, which these windows' lists join while they exist.
    virtual ItemListSources& itemLists() = 0;
    virtual void UnregisterItemList(const ui::TCustomEnhListView& listView) = 0;
    virtual TIconList* iconList() = 0;
    virtual int itemLargeIcon(const ItemHead* item) = 0;
    // The main item list's font (null: the control's own).
    virtual HFONT listFont() = 0;
    // A toolbar button's picture strip by the button's name (null: none).
    virtual HBITMAP buttonGlyph(std::string_view buttonName) const = 0;
    virtual HWND mainWindow() = 0;
    // The other families' commands these windows start.
    virtual IFolderPicker& folderPicker() = 0;
    virtual std::optional<std::string> mediumRootOf(const ItemHead* item, bool allowManual) = 0;
    virtual void columnsSetup(int list) = 0;
    virtual void saveColumnsSettings(int list, ui::TExtListView& view) = 0;
    virtual void showItemProperties(ItemHead& item) = 0;
    virtual void editItemDescription(ItemHead& item) = 0;
    virtual void runFoundCommand(FoundAction action, std::span<ItemHead* const> selected, ItemHead* focused) = 0;

protected:
    ~ResultWindowsHost() = default;
};

struct ResultWindowServices {
    SettingsStore& settings;
    SectionStore& programStore;
    // Below HKEY_CURRENT_USER: where the windows keep their places.
    std::string programKey;
    IFileSystem& files;
};

class ResultWindows : public ToolWindows, public IItemLocator, public IFoundItemCommands {
public:
    ResultWindows(ResultWindowsHost& window, ResultWindowServices services);
    ~ResultWindows() override;

    // The search window, made on first use and kept.
    TSearchForm& searchForm();
    bool searchFormExists() const { return searchForm_ != nullptr; }
    // The user list, made on first use and kept.
    TUserListForm& userListForm();
    TUserListForm* userListFormIfAny() { return userListForm_.get(); }
    TSearchForm* searchFormIfAny() { return searchForm_.get(); }
    TCompareForm* compareFormIfAny() { return compareForm_; }
    void closeSearchForm();
    void closeUserListForm();

    // Search for Items opens the search window in its normal mode, Scan for
    // Duplicates in its duplicates mode (unless a search runs).
    void SearchClick(bool duplicates = false);
    void ViewUserListClick();
    void AddToUserListClick(CommandSource source);
    // Compare to Media and the file check, each ending in the compare window.
    void CompareClick(CommandSource source);
    void CheckFilesClick();
    void ReportGenClick();
    void SearchReportClick();
    // The report generator; any window with a list calls it with itself as the origin.
    void OpenReportGenerator(ReportOrigin origin);

    // The worker, or a found-list sort pumping messages.
    bool searchRunning();
    bool searchWorkerRunning();
    void cancelSearch();
    // The search window is the active one: its own buttons take the commands.
    bool foundWindowActive() const;
    void rebuildCategoryLists();
    // The found, user and compare lists that exist; a size-format change
    // repaints those that show.
    std::vector<ui::TCustomEnhListView*> toolWindowLists();
    void RepaintToolWindowLists();
    // A rename changed a name the found list and the user list show.
    void repaintResultLists();
    // The window (a root window) is one of these.
    bool isToolWindow(HWND root) const;
    // Rows are being dragged from the found list or the compare list.
    bool dragging() const;
    bool statusRefreshPending(StatusWindow window);
    void updateStatus(StatusWindow window);

    // ToolWindows
    bool exists(ToolWindow window) const override;
    bool isEnabled(ToolWindow window) const override;
    void setEnabled(ToolWindow window, bool enabled) override;
    void hide(ToolWindow window) override;
    void clearLists(ToolWindow window) override;
    void rebuildSearchScope() override;

    // IItemLocator: going to a hit of the search window.
    void GoToItem(ItemHead& item) override;

    // IFoundItemCommands: the hit actions of the result windows.
    bool Offers(FoundAction action) const override;
    void EditItemDescription(ItemHead& item) override;
    void ShowItemProperties(ItemHead& item) override;
    void RunFoundCommand(FoundAction action, std::span<ItemHead* const> selected, ItemHead* focused) override;
    void AddToUserList(std::span<ItemHead* const> selected) override;

    // A search walks the catalogs: opening and saving are refused meanwhile.
    std::function<bool()> searchActive;
    // Tests: runs with the filled compare window in place of its modal loop.
    std::function<void(TCompareForm&)> compareShown;
    // Tests: answers the filled file-check dialog in place of its modal loop (true: Search).
    std::function<bool(TCheckFilesForm&)> checkFilesShown;

private:
    // The cells, icons and order of the main window's rows, for another list's columns.
    std::unique_ptr<SearchListCells> makeListCells(ItemListKind list);
    void registerSearchList(TSearchForm& form);
    // The found list shows the main list's cells and icons, in its kept column layout.
    void attachFoundCells(TSearchForm& form);
    void saveFoundLayout(TSearchForm& form);
    // Rows of freed records leave the search window's and the user list's lists.
    void hookResultListRenumbering();
    // Rows dragged from the main tree or list onto the user list.
    void hookUserListDrops();
    // What the user list and the compare window take alike from the main window.
    void fillToolWindowServices(ToolWindowServices& s);
    // Status texts of the result windows: a record's summary, the totals of rows.
    static std::string RecordSummaryText(const ItemHead& rec);
    static std::string RecordsTotalsText(std::span<ItemHead* const> items);
    void showCompareResults(CompareResults results, const std::string& description, const Node* compared);
    CompareFormServices compareFormServices();
    // The size and date texts of files found only on a medium, as the lists show sizes and dates.
    MediaCellFormats mediaCellFormats();
    const FoundCellProvider& compareCells();
    // What the report generator asks of the windows.
    ReportWindowFacts reportWindowFacts();
    ListReportSource reportListSource(int source);
    ListColumnLayout reportColumnLayout(int source);
    std::function<void()> reportSettingsDialog();
    // The icons of report rows.
    std::function<int(const ItemHead&)> reportIcon();

    ResultWindowsHost& window_;
    ResultWindowServices services_;
    ResultListSet resultLists_;
    // What the found list shows and sorts by; outlives the search window.
    std::unique_ptr<SearchListCells> foundCells_;
    std::unique_ptr<TSearchForm> searchForm_;
    std::unique_ptr<SearchListCells> userCells_;
    std::unique_ptr<TUserListForm> userListForm_;
    std::unique_ptr<SearchListCells> compareCells_;
    // While the compare window is shown.
    TCompareForm* compareForm_ = nullptr;
    // The folder last checked against the catalogs.
    std::string lastCheckFolder_;
};

}  // namespace kv
