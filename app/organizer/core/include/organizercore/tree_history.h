// The folder tree's back and forward lists. They hold paths rather than items, so that entries
// recorded before the tree was rebuilt still lead to the same folders afterwards.
#pragma once

#include <optional>
#include <string>
#include <vector>

class CTreeHistory {
public:
    // Entries kept beyond which the oldest is dropped before a new one goes in (so at most 21 remain).
    static constexpr size_t kLimit = 20;

    // A selection moved away from strPrevious (not by Back or Forward).
    void Record(const std::string& strPrevious);
    // The folder to select going back from strCurrent, which the forward list takes; none when empty.
    std::optional<std::string> Back(const std::string& strCurrent);
    std::optional<std::string> Forward(const std::string& strCurrent);

    const std::vector<std::string>& BackList() const { return m_back; }
    const std::vector<std::string>& ForwardList() const { return m_forward; }

private:
    std::vector<std::string> m_back;
    std::vector<std::string> m_forward;
};
