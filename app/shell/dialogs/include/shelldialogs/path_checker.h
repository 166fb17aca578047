// Tells whether a path exists, before something is written over it.
#pragma once

#include <string>

class CPathChecker {
public:
    explicit CPathChecker(std::string strPath) : m_strPath(std::move(strPath)) {}
    virtual ~CPathChecker() = default;

    // A folder path answers the same with or without one trailing separator ("/" or "\"). A link
    // counts as an entry even when what it points to is gone.
    bool Exists() const;

private:
    std::string m_strPath;
};
