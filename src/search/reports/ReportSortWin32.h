#pragma once
// The sort by source as the user sees it: the progress window says "Sorting
// items by source...", Cancel stops the report, and Esc asks whether to go on
// with what is sorted so far.
#include <vector>

#include "catalog/model/ItemHead.h"
#include "ui/UserPrompt.h"

namespace kv {

// A progress window that shows is reused and gets its text back; otherwise
// one shows for the sort alone. False when cancelled: the report stops then.
bool SortRowsWithProgress(std::vector<const ItemHead*>& rows, ui::UserPrompt& prompt);

}  // namespace kv
