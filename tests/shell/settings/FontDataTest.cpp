// The settings' font records and the system's logical fonts: one conversion,
// one rule for bold (a weight above normal).
#include <gtest/gtest.h>

#include "shell/settings/FontDataWin32.h"
#include "ui/Fonts.h"

namespace kv {
namespace {

TEST(FontData, BoldIsAWeightAboveNormalInEveryConversion) {
    const struct {
        LONG weight;
        bool bold;
    } cases[] = {{0, false}, {FW_LIGHT, false}, {FW_NORMAL, false}, {FW_MEDIUM, true},
                 {FW_SEMIBOLD, true}, {FW_BOLD, true}, {FW_HEAVY, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.weight);
        LOGFONTA lf{};
        lf.lfHeight = -13;
        lf.lfWeight = c.weight;
        lf.lfItalic = TRUE;
        lstrcpynA(lf.lfFaceName, "Tahoma", LF_FACESIZE);
        EXPECT_EQ(FontStyleOf(lf), c.bold ? 3 : 2);
        const FontData data = FontDataOf(lf);
        EXPECT_EQ(data.style, c.bold ? 3 : 2);
        EXPECT_EQ(data.face, "Tahoma");
        EXPECT_EQ(data.height, -13);
        EXPECT_EQ(ui::fromLogFont(lf, 0).bold, c.bold);
        // And back: the record's bold is the system's bold weight.
        EXPECT_EQ(LogFontOf(data).lfWeight, c.bold ? FW_BOLD : FW_NORMAL);
    }
}

}  // namespace
}  // namespace kv
