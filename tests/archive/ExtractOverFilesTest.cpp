// Extracting over a folder that holds the user's files of the members' names: only
// a whole member takes a file's place, for every format with an extractor.
#include <gtest/gtest.h>

#include "ExtractTestSupport.h"
#include "archive/TempExtraction.h"

namespace kv::arc::test {
namespace {

TEST(ExtractOverFiles, ADamagedOrCancelledMemberLeavesTheUsersFileAsItWas) {
    struct Case {
        int code;
        const char* archive;
        bool checksum;
    } cases[] = {
        {tcZIP, "made/deflate.zip", true},
        {tcLHA, "made/h1-lh5.lzh", true},
        {tcARJ, "made/method0.arj", true},  // stored: a cut member once came out short, as if whole
        {tcARJ, "made/method1.arj", true},
        {tcARC, "made/flat.arc", true},
        {tcZOO, "historic/unarc-rs/tests/zoo/default.zoo", true},
        {tcTAR, "made/gnu.tar", false},
        {tcGZ, "made/readme.txt.gz", true},
    };
    for (const Case& c : cases) CheckUserFilesSurviveDamage(c.code, c.archive, c.checksum);
}

}  // namespace
}  // namespace kv::arc::test
