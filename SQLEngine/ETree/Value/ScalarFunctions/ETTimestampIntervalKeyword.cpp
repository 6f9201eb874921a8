/*
 * Translates the text of an interval argument into its enum value by a linear search through the
 * keyword table. Keywords holds the table's names as wide strings at the same indexes, so a hit at
 * k selects row k of the table.
 */
#include "SQLEngine/ETree/Value/ScalarFunctions/ETTimestampIntervalKeyword.h"

#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/orvex_wstring.h"

#include <array>

namespace Orvex {
namespace SQLEngine {

namespace {
// Made once: the keywords are compared on every row.
const std::array<Support::orvex_wstring, ET_TIMESTAMP_INTERVAL_COUNT>& Keywords()
{
    // Initialization of a local static runs once even when several threads arrive together;
    // afterwards the array is only read.
    static const std::array<Support::orvex_wstring, ET_TIMESTAMP_INTERVAL_COUNT> keywords = [] {
        std::array<Support::orvex_wstring, ET_TIMESTAMP_INTERVAL_COUNT> made;
        for (int k = 0; k < ET_TIMESTAMP_INTERVAL_COUNT; ++k)
        {
            made[k] = ET_TIMESTAMP_INTERVAL_TABLE[k].m_keyword;
        }
        return made;
    }();
    return keywords;
}
} // namespace

bool ETTimestampIntervalKeyword::Match(Support::SqlData& holder, ETTimestampInterval& interval)
{
    const unsigned int length = holder.GetLength();
    // A zero length leaves the holder's buffer and metadata untouched.
    const Support::orvex_wstring text = (0 == length)
        ? Support::orvex_wstring("")
        : Support::orvex_wstring(static_cast<const unsigned char*>(holder.GetBuffer()), static_cast<int>(length),
              holder.GetMetadata()->GetEncoding());
    for (int k = 0; k < ET_TIMESTAMP_INTERVAL_COUNT; ++k)
    {
        if (text.IsEqual(Keywords()[k], false))
        {
            interval = ET_TIMESTAMP_INTERVAL_TABLE[k].m_interval;
            return true;
        }
    }
    // The caller's interval keeps its previous value here.
    return false;
}

} // namespace SQLEngine
} // namespace Orvex
