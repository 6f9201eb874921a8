#pragma once

#include "Support/TypedDataWrapper/TypeMetadata.h"

namespace Orvex {
namespace Support {

// The category flags of a type description as a bit set, so that the
// defaults tables can name them in one column.
enum TypeCategoryFlag : unsigned int
{
    TCF_NONE = 0,
    TCF_APPROXIMATE_NUMERIC = 1u << 0,
    TCF_BINARY = 1u << 1,
    TCF_CHARACTER = 1u << 2,
    TCF_DATETIME = 1u << 3,
    TCF_EXACT_NUMERIC = 1u << 4,
    TCF_INTEGER = 1u << 5,
    TCF_INTERVAL = 1u << 6,
    TCF_LOB = 1u << 7,
    TCF_TIME = 1u << 8,
    TCF_WIDE_CHARACTER = 1u << 9
};

// Sets the flags named in `flags`; the others are left as they are.
inline void SetTypeCategoryFlags(TypeMetadata& metadata, unsigned int flags)
{
    if (flags & TCF_APPROXIMATE_NUMERIC) metadata.SetIsApproximateNumericType(true);
    if (flags & TCF_BINARY) metadata.SetIsBinaryType(true);
    if (flags & TCF_CHARACTER) metadata.SetIsCharacterType(true);
    if (flags & TCF_DATETIME) metadata.SetIsDatetimeType(true);
    if (flags & TCF_EXACT_NUMERIC) metadata.SetIsExactNumericType(true);
    if (flags & TCF_INTEGER) metadata.SetIsIntegerType(true);
    if (flags & TCF_INTERVAL) metadata.SetIsIntervalType(true);
    if (flags & TCF_LOB) metadata.SetIsLOBType(true);
    if (flags & TCF_TIME) metadata.SetIsTimeType(true);
    if (flags & TCF_WIDE_CHARACTER) metadata.SetIsWideCharacterType(true);
}

} // namespace Support
} // namespace Orvex

