// The folders this computer shares, by which the folder tree marks a folder shared. This system offers
// the program no share list to read, so no folder counts as shared.
#pragma once

#include <string>

class CShareEnumerator {
public:
    // The process-wide list, read again on every rebuild of the tree.
    static CShareEnumerator& Local();

    // Reads the share list again: there is none to read here.
    void Refresh() {}
    bool IsShared(const std::string&) const { return false; }
};
