#pragma once
// A report previewed while it is generated: the progress window until the
// first page, then the preview, which fills as the pages come and stays
// usable meanwhile. Returns once the preview has closed.
#include "report/EmfPageStoreWin32.h"
#include "search/reports/PreviewFormWin32.h"
#include "search/reports/ReportForm.h"
#include "ui/MessagePace.h"

namespace kv {

// Failed: the pages could not be made (not cancelled, and none to show).
enum class PreviewOutcome { Shown, Empty, Cancelled, Failed };

// The preview's Print runs its onPrint, set by the caller. A run that breaks
// off after its first page leaves the preview showing what was made, marked
// incomplete (its onGenerationFailed tells the user).
// The clock paces the messages let run while rows are prepared and laid out.
PreviewOutcome RunPreview(TPreviewForm& preview, ReportForm& form, report::EmfPageStore& pages,
                          const report::PageSetup& page, const report::TextMeasurer& measurer,
                          ui::TickClock clock = ui::SystemTicks);

}  // namespace kv
