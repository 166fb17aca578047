// Sets (or, with a null value, removes) an environment variable for one scope and restores what was
// there before.
#pragma once

#include <string>

namespace testsupport {

class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string m_name;
    bool m_bHad = false;
    std::string m_old;
};

} // namespace testsupport
