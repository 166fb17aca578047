// The program's project (CDVDProject's global one) set for a test's time. The program never unsets it
// (a null is ignored), and later code reads it, so at the end it is left on a project of default
// settings that outlives every test instead of on one that is gone.
#pragma once

#include "korrin/dvd_project.h"

class ScopedGlobalProject {
public:
    explicit ScopedGlobalProject(CDVDProject& project) { CDVDProject::SetGlobalDVDProject(&project); }
    ~ScopedGlobalProject()
    {
        static CDVDProject idle;
        CDVDProject::SetGlobalDVDProject(&idle);
    }
    ScopedGlobalProject(const ScopedGlobalProject&) = delete;
    ScopedGlobalProject& operator=(const ScopedGlobalProject&) = delete;
};
