#pragma once

#include "Support/TypedDataWrapper/TDWType.h"

namespace Orvex {
namespace Support {

// One supported pair of a converter table: the source and target types and
// the converter that serves it, spelled as the class (with its template
// arguments) or as the name of a builder that chooses among classes.
struct ConverterTableCell
{
    TDWType source;
    TDWType target;
    const char* converter;
};

} // namespace Support
} // namespace Orvex
