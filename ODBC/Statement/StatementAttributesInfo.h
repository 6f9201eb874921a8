#pragma once

#include "Support/AttributeData.h"

namespace Orvex
{
namespace ODBC
{
// The fixed table of the statement attributes: their value kinds, which the
// ODBC layer keeps itself and which may not be set. Read-only, no lock.
class StatementAttributesInfo
{
public:
    static bool IsStatementAttribute(long attribute);

    // Throws "UnknownAttribute" for an id outside the table.
    static Support::AttributeType GetAttributeType(long attribute);

    static bool IsReadOnlyAttribute(long attribute);

    static bool IsNonDSIAttribute(long attribute);

    StatementAttributesInfo() = delete;
};
}
}
