#include "SQLEngine/DSIExt/DSIExtIndex.h"

#include "SQLEngine/SEErrorPlace.h"

namespace Orvex {
namespace SQLEngine {

namespace {

// The place this error reports is fixed, so that diagnostics stay the same across builds.
constexpr const char* SOURCE_PATH = "Include/SQLEngine/DSIExt/DSIExtIndex";
constexpr int NO_BOOKMARK_LINE = 107;
constexpr const char* GET_TABLE_BOOKMARK = "GetTableBookmark";

} // namespace

const unsigned char* DSIExtIndex::GetTableBookmark() const
{
    if (nullptr == m_tableBookmark)
    {
        throw SEInvalidOperationException(
            SE_EK_INVALID_OPR, SEErrorPlace(GET_TABLE_BOOKMARK, SOURCE_PATH, NO_BOOKMARK_LINE));
    }
    return m_tableBookmark;
}

} // namespace SQLEngine
} // namespace Orvex
