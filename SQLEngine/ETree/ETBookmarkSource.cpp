#include "SQLEngine/ETree/ETBookmarkSource.h"

#include "SQLEngine/SEErrorPlace.h"

namespace Orvex {
namespace SQLEngine {

namespace {

constexpr const char* SOURCE_PATH = "ETBookmarkSource";
constexpr int NULL_SOURCE_LINE = 22;

} // namespace

IBookmarkComparator* ETBookmarkSource::GetBookmarkComparatorHelper(const ETBookmarkSource* source)
{
    if (nullptr == source)
    {
        throw SEInvalidArgumentException(SE_EK_INVALID_ARG, SEErrorPlace(SOURCE_PATH, NULL_SOURCE_LINE));
    }
    return source->GetBookmarkComparator();
}

} // namespace SQLEngine
} // namespace Orvex
