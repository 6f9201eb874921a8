/*
 * Builds, trims and compares five-character states in an eight-byte array. The bytes after the
 * fifth stay zero, which ends the C string and lets the comparisons take in the whole array.
 */
#include "Support/SQLState.h"

#include <cstring>

namespace Orvex {
namespace Support {

SQLState::SQLState(const char* text)
{
    Clear();
    if (text)
    {
        for (int i = 0; i < STATE_LENGTH && text[i] != '\0'; ++i)
        {
            m_state[i] = text[i];
        }
    }
}

void SQLState::Clear()
{
    std::memset(m_state, 0, sizeof(m_state));
}

bool SQLState::IsSet() const
{
    for (char c : m_state)
    {
        if (c != '\0')
        {
            return true;
        }
    }
    return false;
}

SQLState SQLState::FromString(std::string text)
{
    static const char* const WHITE_SPACE = " \t\v\f\r\n";
    const std::string::size_type first = text.find_first_not_of(WHITE_SPACE);
    if (first == std::string::npos)
    {
        text.clear();
    }
    else
    {
        // For "  42S02 " the first kept character is at 2 and the last at 6, so the length is 6 -
        // 2 + 1 = 5.
        text = text.substr(first, text.find_last_not_of(WHITE_SPACE) - first + 1);
    }

    SQLState state("00000");
    // Limits the copy to the state's five characters, so the zero bytes behind them survive.
    const std::string::size_type count = text.size() < STATE_LENGTH ? text.size() : STATE_LENGTH;
    std::memcpy(state.m_state, text.data(), count);
    return state;
}

bool SQLState::operator==(const SQLState& other) const
{
    return std::memcmp(m_state, other.m_state, sizeof(m_state)) == 0;
}

bool SQLState::operator<(const SQLState& other) const
{
    return std::memcmp(m_state, other.m_state, sizeof(m_state)) < 0;
}

} // namespace Support
} // namespace Orvex
