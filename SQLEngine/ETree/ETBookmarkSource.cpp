/*
 * Finds the comparator a new bookmark source needs, taking it from another source or from an index
 * scan once the pointer is known not to be null.
 */
#include "SQLEngine/ETree/ETBookmarkSource.h"

#include "SQLEngine/ETree/Relational/ETIndex.h"
#include "SQLEngine/SEErrorPlace.h"

namespace Orvex {
namespace SQLEngine {

namespace {

constexpr const char* SOURCE_PATH = "ETBookmarkSource";
constexpr int NULL_SOURCE_LINE = 22;
constexpr int NULL_INDEX_LINE = 30;

} // namespace

// Being static, it can run in a derived constructor's initializer list, before the base that needs
// the comparator exists.
IBookmarkComparator* ETBookmarkSource::GetBookmarkComparatorHelper(const ETBookmarkSource* source)
{
    if (nullptr == source)
    {
        throw SEInvalidArgumentException(SE_EK_INVALID_ARG, SEErrorPlace(SOURCE_PATH, NULL_SOURCE_LINE));
    }
    return source->GetBookmarkComparator();
}

IBookmarkComparator* ETBookmarkSource::GetBookmarkComparatorHelper(const ETIndex* index)
{
    if (nullptr == index)
    {
        throw SEInvalidArgumentException(SE_EK_INVALID_ARG, SEErrorPlace(SOURCE_PATH, NULL_INDEX_LINE));
    }
    return index->GetIndex()->GetBookmarkComparator();
}

} // namespace SQLEngine
} // namespace Orvex
