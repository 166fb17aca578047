/*
 * Checks that a job's warnings come in one warning box with an OK button: none without warnings,
 * up to five joined by blank lines, and past five the first five and a count of the rest.
 */
#include "jobdialogs/job_boxes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// What a job went without comes in one warning box, at most five warnings long.
TEST(JobWarnings, OneBoxOfTheFirstFiveAndHowManyMore)
{
    std::vector<BurnQuestion> boxes;
    SetJobBoxHandler([&boxes](QWidget*, const BurnQuestion& question) {
        boxes.push_back(question);
        return EBoxAnswer::Ok;
    });
    std::vector<std::string> warnings;
    for (int i = 1; i <= 12; ++i)
        warnings.push_back("Warning " + std::to_string(i) + ".");
    const struct {
        size_t nWarnings;
        const char* text; // null: no box
    } cases[] = {
        {0, nullptr},
        {1, "Warning 1."},
        {5, "Warning 1.\n\nWarning 2.\n\nWarning 3.\n\nWarning 4.\n\nWarning 5."},
        {12, "Warning 1.\n\nWarning 2.\n\nWarning 3.\n\nWarning 4.\n\nWarning 5.\n\nAnd 7 more warnings."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nWarnings);
        boxes.clear();
        // For 12 warnings the box ends in "And 7 more warnings.", since 12 - 5 = 7.
        ShowJobWarnings(nullptr, std::vector<std::string>(warnings.begin(), warnings.begin() + c.nWarnings));
        if (!c.text) {
            EXPECT_TRUE(boxes.empty());
            continue;
        }
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].strText, c.text);
        EXPECT_EQ(boxes[0].eIcon, EBoxIcon::Warning);
        EXPECT_EQ(boxes[0].eButtons, EBoxButtons::Ok);
    }
    // The handler refers to the local boxes vector, which ends with this test, so it is unset
    // here.
    SetJobBoxHandler({});
}

} // namespace
