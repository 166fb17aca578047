// The libraries' process-wide font caches are freed after the last test, for the leak checker.
#include <gtest/gtest.h>

#include "draw/font.h"

namespace {

class ReleaseCaches : public testing::Environment {
public:
    void TearDown() override { ReleaseDrawingCaches(); }
};

testing::Environment* const g_pReleaseCaches = testing::AddGlobalTestEnvironment(new ReleaseCaches);

} // namespace
