#pragma once

#include <cstdint>
#include <string>

namespace Orvex::DSI {

// 0: no collation type; 1 to 12 select a keyword of the SQL engine's collator factory.
typedef std::uint32_t DSICollationType;

// How the SQL engine collates a column's values.
struct DSICollatingSequence
{
    std::string m_language = "en";
    std::string m_country;   // appended as "_" + country when not empty
    std::string m_variant;   // appended as "_" + variant when not empty
    std::uint32_t m_collatorKind = 0;  // 0: plain collator; else a Unicode collator for the locale
    DSICollationType m_collationType = 0;
    bool m_isCaseSensitive = true;
    bool m_isAccentSensitive = true;
    bool m_isKanaSensitive = false;
};

} // namespace Orvex::DSI
