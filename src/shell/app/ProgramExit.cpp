#include "shell/app/ProgramExit.h"

#include "archive/TempExtraction.h"
#include "shell/app/ProgramValues.h"
#include "shell/settings/SettingsSave.h"
#include "ui/UserPrompt.h"

namespace kv {

void FinishProgram(SettingsStore& settings, SectionStore& programStore, arc::TempExtraction& extraction,
                   ui::UserPrompt& prompt) {
    // The user's changes would go without a word otherwise.
    if (settings.Modified())
        SaveSettings(settings, programStore, prompt);
    // The program's own extraction folders, wherever the setting pointed when each was made.
    extraction.CleanupExtractedFiles(TempRemovalMode(settings.Get().tempRemoval));
}

}  // namespace kv
