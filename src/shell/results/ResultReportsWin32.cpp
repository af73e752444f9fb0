// The report command: the generator over the lists of the main window, the
// search window, the user list and the compare window, and the custom
// selection of the catalogs.
#include "shell/results/ResultWindowsWin32.h"

#include "catalog/model/Forest.h"
#include "controls/IconList.h"
#include "search/compare/CompareFormWin32.h"
#include "search/compare/CompareView.h"
#include "search/reports/RepSettingsFormWin32.h"
#include "search/reports/ReportGenFormWin32.h"
#include "search/results/ResultColumns.h"
#include "search/userlist/UserListFormWin32.h"
#include "search/window/SearchFormWin32.h"
#include "shell/browse/BrowseViewsWin32.h"
#include "shell/browse/CatalogBrowser.h"
#include "shell/browse/ItemColumns.h"
#include "shell/browse/ItemListSources.h"
#include "shell/browse/ItemListWin32.h"
#include "shell/browse/ListReportCells.h"
#include "shell/commands/CommandRules.h"
#include "shell/commands/CommandTable.h"
#include "shell/commands/SearchRefusal.h"
#include "shell/folderbrowse/FolderPicker.h"
#include "shell/settings/SettingsStore.h"
#include "ui/CommonDialogs.h"
#include "ui/CommonFontDialog.h"
#include "ui/CommonPrintDialog.h"
#include "ui/SharedImages.h"
#include "ui/SystemHelpers.h"

namespace kv {

namespace {

// Builds one report column per compare list column, keeping its caption, its index as the data
// column and its right or left alignment.
std::vector<ReportColumn> CompareReportColumns() {
    std::vector<ReportColumn> out;
    for (int i = 0; i < kCompareColumnCount; ++i)
        out.push_back({std::string(kCompareListColumns[i].caption), i,
                       kCompareListColumns[i].rightAligned ? report::Alignment::Right : report::Alignment::Left});
    return out;
}

// Prefers the view's own display order. If that cannot be read, it falls back to identity order
// 0..n-1. Widths are always taken in column-index order.
ListColumnLayout LayoutOf(ui::TExtListView& view) {
    ListColumnLayout layout;
    if (!view.GetColumnOrder(layout.order)) {
        layout.order.clear();
        for (int i = 0; i < view.ColumnCount(); ++i)
            layout.order.push_back(i);
    }
    for (int i = 0; i < view.ColumnCount(); ++i)
        layout.widths.push_back(view.ColumnWidth(i));
    return layout;
}

}  // namespace

// A snapshot of which result windows exist and hold rows. The compare fields are filled only while
// a compare window is open; otherwise they keep their defaults.
ReportWindowFacts ResultWindows::reportWindowFacts() {
    ReportWindowFacts f;
    f.searchWindow = searchForm_ != nullptr;
    f.searchHasItems = searchForm_ && searchForm_->CurrentResults().Count() > 0;
    f.searching = searchRunning();
    f.userListWindow = userListForm_ != nullptr;
    f.userListHasItems = userListForm_ && userListForm_->List().Count() > 0;
    f.compareWindow = compareForm_ != nullptr;
    if (compareForm_) {
        f.compareCheckMode = compareForm_->Results().CheckMode;
        f.compareCategory = compareForm_->CurrentCategory();
        f.compareCategoryName = CategoryName(CategoryRow(f.compareCheckMode, f.compareCategory));
    }
    return f;
}

// Builds the rows, columns and cell formatter for one report source. ownedCells keeps the
// formatter alive through the shared_ptr, while cells is the raw pointer the report uses.
ListReportSource ResultWindows::reportListSource(int source) {
    CatalogBrowser& browser = window_.browser();
    ListReportSource s;
    s.sourceId = static_cast<std::size_t>(source);
    auto cellsOf = [&](ItemListKind kind) {
        s.ownedCells = std::make_shared<ListReportCells>(kind, browser.cellContext(), reportIcon());
        s.cells = s.ownedCells.get();
    };
    switch (source) {
    case kSourceSearch:
        cellsOf(ItemListKind::SearchResults);
        s.columns = AllReportColumns(SearchListColumns());
        if (searchForm_) {
            const auto items = searchForm_->CurrentResults().Items();
            s.rows.assign(items.begin(), items.end());
        }
        break;
    case kSourceUser:
    case kSourceCustom:
        cellsOf(ItemListKind::UserList);
        s.columns = AllReportColumns(UserListColumns());
        if (source == kSourceUser && userListForm_) {
            const auto items = userListForm_->List().Items();
            s.rows.assign(items.begin(), items.end());
        }
        // The custom report takes the user list's columns, so the window is there to copy them from.
        if (source == kSourceCustom)
            userListForm();
        break;
    case kSourceCompareMedia:
    case kSourceCheckFiles:
        cellsOf(ItemListKind::CompareResults);
        s.columns = CompareReportColumns();
        if (compareForm_) {
            const int category = compareForm_->CurrentCategory();
            // Only categories above 0 allow sorting. With category 0, or a category past the end
            // of Lists, rows stay empty.
            s.sortable = category > 0;
            // New files exist only on the medium, not as records. Here MediaReportCells replaces
            // the formatter cellsOf made and supplies both rows and cells.
            if (category == kCategoryNew) {
                // As the compare window shows them: its size and date texts, its icons.
                auto media = std::make_shared<MediaReportCells>(
                    compareForm_->Results(), mediaCellFormats(),
                    [this](const std::string& name) {
                        return window_.iconList() ? window_.iconList()->AddIcon(name) : -1;
                    });
                s.rows = media->Rows();
                s.ownedCells = media;
                s.cells = media.get();
            } else if (category > 0 && category < static_cast<int>(compareForm_->Results().Lists.size())) {
                const auto& rows = compareForm_->Results().Lists[static_cast<std::size_t>(category)];
                s.rows.assign(rows.begin(), rows.end());
            }
        }
        break;
    default:
        cellsOf(ItemListKind::Main);
        s.rows = browser.items();
        // When the list starts with the up record, firstRow is 1 so the report skips it.
        s.firstRow = !s.rows.empty() && s.rows.front() == browser.upRecord() ? 1 : 0;
        s.columns =
            AllReportColumns(browser.listTag() == ItemFlags::Catalog ? DiskListColumns() : FileListColumns());
        // The main list's report keeps the browser's row order.
        s.sortable = false;
        break;
    }
    return s;
}

// Matches reportListSource case by case. A search or compare source whose window is closed gets an
// empty layout.
ListColumnLayout ResultWindows::reportColumnLayout(int source) {
    switch (source) {
    case kSourceSearch: return searchForm_ ? LayoutOf(searchForm_->FoundList.View()) : ListColumnLayout{};
    case kSourceUser:
    case kSourceCustom: return LayoutOf(userListForm().UserListView.View());
    case kSourceCompareMedia:
    case kSourceCheckFiles: return compareForm_ ? LayoutOf(compareForm_->CompareListView) : ListColumnLayout{};
    default: return LayoutOf(window_.itemListView());
    }
}

// Gathers lazy callbacks for facts, rows and layouts, so the generator asks for each source's data
// only when it needs it.
void ResultWindows::OpenReportGenerator(ReportOrigin origin) {
    // Reports need a printer, also for their page layout.
    if (!ui::CheckPrinterInstalled(window_.prompt(), ui::PrinterInstalled()))
        return;
    ui::CommonFileDialogs files;
    ui::CommonPrintDialog printer;
    ReportGenSources sources;
    sources.origin = origin;
    sources.facts = [this] { return reportWindowFacts(); };
    sources.list = [this](int source) { return reportListSource(source); };
    sources.columnLayout = [this](int source) { return reportColumnLayout(source); };
    sources.mainShown = [this]() -> const Node* { return window_.browser().shownNode(); };
    sources.forest = &window_.forest();
    sources.nodeImage = [this](const Node* node, bool selected) {
        // imageOf takes a non-const Node, so the const is cast away. With no imageOf set, the
        // picture is -1.
        return window_.catalogTree().imageOf ? window_.catalogTree().imageOf(const_cast<Node*>(node), selected) : -1;
    };
    // Without the shared image lists, both handles stay unset and the report draws no pictures
    // from them.
    if (SharedObjectsReady()) {
        sources.smallImages = SmallImages().handle();
        sources.checkImages = CheckImages().handle();
    }
    sources.layoutFolder = services_.settings.Get().catalogFolder;
    ReportServices services{window_.prompt(), files, printer, &services_.programStore, reportSettingsDialog(),
                            services_.settings.Get().oldButtons};
    // Once the generator window exists, the file and print dialogs are owned by it, so they open
    // over the generator rather than the main window.
    ShowReportGenerator(std::move(sources), services, [&](HWND generator) {
        files.setOwner(generator);
        printer.setOwner(generator);
    });
}

// A fresh font dialog, owned by the main window, is made each time the settings dialog opens.
std::function<void()> ResultWindows::reportSettingsDialog() {
    return [this] {
        ui::CommonFontDialog fonts(window_.mainWindow());
        ShowReportSettings({fonts, &services_.programStore});
    };
}

// Report rows use the same large picture the main lists show for a record.
std::function<int(const ItemHead&)> ResultWindows::reportIcon() {
    return [this](const ItemHead& rec) { return window_.itemLargeIcon(&rec); };
}

void ResultWindows::SearchReportClick() { OpenReportGenerator(ReportOrigin::SearchWindow); }

void ResultWindows::ReportGenClick() { OpenReportGenerator(ReportOrigin::MainWindow); }

}  // namespace kv
