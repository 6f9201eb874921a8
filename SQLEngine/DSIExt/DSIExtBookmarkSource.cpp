/*
 * Guards the two pointers a bookmark source depends on: the comparator is checked once at
 * construction, the current bookmark on each read.
 */
#include "SQLEngine/DSIExt/DSIExtBookmarkSource.h"

#include "SQLEngine/SEErrorPlace.h"

namespace Orvex {
namespace SQLEngine {

namespace {

constexpr const char* SOURCE_PATH = "Include/SQLEngine/DSIExt/DSIExtBookmarkSource";
constexpr const char* CONSTRUCTOR_NAME = "DSIExtBookmarkSource";
constexpr const char* GET_BOOKMARK_NAME = "GetBookmark";
constexpr int NULL_COMPARATOR_LINE = 126;
constexpr int NO_BOOKMARK_LINE = 72;

} // namespace

DSIExtBookmarkSource::DSIExtBookmarkSource(IBookmarkComparator* comparator) : m_comparator(comparator)
{
    // Throwing here means no source exists without a comparator, so its getter needs no check.
    if (nullptr == comparator)
    {
        throw SEInvalidOperationException(
            SE_EK_INVALID_OPR, SEErrorPlace(CONSTRUCTOR_NAME, SOURCE_PATH, NULL_COMPARATOR_LINE));
    }
}

const unsigned char* DSIExtBookmarkSource::GetBookmark() const
{
    // Null before the first bookmark is set as well as after the end.
    if (nullptr == m_bookmark)
    {
        throw SEInvalidOperationException(SE_EK_INVALID_OPR, SEErrorPlace(GET_BOOKMARK_NAME, SOURCE_PATH, NO_BOOKMARK_LINE));
    }
    return m_bookmark;
}

} // namespace SQLEngine
} // namespace Orvex
