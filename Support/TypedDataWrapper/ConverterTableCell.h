#pragma once

#include "Support/TypedDataWrapper/TDWType.h"

namespace Orvex {
namespace Support {

// One supported pair of a converter table: the converter that serves it,
// spelled as the class (with its template arguments) or as the name of a
// builder that chooses among classes, and the source and target types.
struct ConverterTableCell
{
    const char* converter;
    TDWType source;
    TDWType target;
};

} // namespace Support
} // namespace Orvex
