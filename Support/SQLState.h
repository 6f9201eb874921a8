#pragma once

#include <string>

namespace Orvex {
namespace Support {

// A SQLSTATE: five characters followed by zero bytes. All bytes zero means
// unset; any other content ("00000" included) is set.
class SQLState
{
public:
    SQLState() { Clear(); }

    // Copies the first five characters of the text (fewer when it is shorter)
    // and zero-fills the rest.
    explicit SQLState(const char* text);

    void Clear();
    bool IsSet() const;
    const char* c_str() const { return m_state; }

    // Trims white space, then overlays the first five characters onto "00000":
    // "HY" gives "HY000", an empty text "00000" (which counts as set).
    static SQLState FromString(std::string text);

    bool operator==(const SQLState& other) const;
    bool operator!=(const SQLState& other) const { return !(*this == other); }
    bool operator<(const SQLState& other) const;

private:
    static constexpr int STATE_LENGTH = 5;
    char m_state[8];
};

} // namespace Support
} // namespace Orvex
