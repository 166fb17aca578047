// Every test of this program fails when code asks for a string id the built-in table lacks.
#include "shellcore/string_table.h"

#include <gtest/gtest.h>

namespace {

class MissingStringGuard : public ::testing::Environment {
public:
    void SetUp() override
    {
        SetMissingStringHandler([](uint32_t nID) { ADD_FAILURE() << "string " << nID << " is not in the table"; });
    }
};

const auto* const g_pGuard = ::testing::AddGlobalTestEnvironment(new MissingStringGuard);

} // namespace
