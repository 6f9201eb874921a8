/*
 * Looks up a keyword by using the collation type as a row index.
 */
#include "SQLEngine/DSIExt/DSIExtCollationTypeTable.h"

#include "SQLEngine/DSIExt/DSIExtCollationTypeRows.h"

namespace Orvex {
namespace SQLEngine {

// A missing row would put valid types past the array's end, so differing counts stop the build.
static_assert(
    sizeof(DSIEXT_COLLATION_TYPE_ROWS) / sizeof(DSIEXT_COLLATION_TYPE_ROWS[0]) ==
        DSIExtCollationTypeTable::COLLATION_TYPE_COUNT,
    "one keyword per collation type");

const char* DSIExtCollationTypeTable::GetValue(DSI::DSICollationType type)
{
    return DSIEXT_COLLATION_TYPE_ROWS[type].m_keyword;
}

} // namespace SQLEngine
} // namespace Orvex
