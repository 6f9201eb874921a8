#pragma once

#include "Support/AttributeData.h"

namespace Orvex
{
namespace ODBC
{
// The attribute set of one statement. So far only the value rule that
// connection-level statement attributes are checked against.
class StatementAttributes
{
public:
    // False for a scrollable or non-forward-only cursor, a concurrency other
    // than read-only, a sensitivity other than insensitive, and bookmarks.
    static bool IsValueSupported(long attribute, const Support::AttributeData* value);

    StatementAttributes() = delete;
};
}
}
