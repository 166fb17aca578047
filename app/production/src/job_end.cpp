#include "production/job_end.h"

#include <cstddef>

namespace {

struct JobEndText {
    EJobEnd eEnd;
    std::string_view text;
};

constexpr JobEndText kJobEndTexts[] = {
    {EJobEnd::Finished, "Burn to disc finished!"},
    {EJobEnd::Cancelled, "User cancelled the operation."},
    {EJobEnd::Failed, ""},
};

constexpr bool InEnumOrder()
{
    for (size_t i = 0; i < std::size(kJobEndTexts); ++i) {
        if (kJobEndTexts[i].eEnd != static_cast<EJobEnd>(i))
            return false;
    }
    return true;
}
static_assert(InEnumOrder(), "the table is looked up by the end's value");

} // namespace

std::string_view GetJobEndText(EJobEnd eEnd)
{
    return kJobEndTexts[static_cast<size_t>(eEnd)].text;
}
