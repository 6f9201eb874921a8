#pragma once

#include "Support/AttributeData.h"

#include <vector>

namespace Orvex
{
namespace ODBC
{
// The fixed table of the statement attributes: their value kinds, where each
// is kept and which may not be set. Read-only, no lock.
class StatementAttributesInfo
{
public:
    static bool IsStatementAttribute(long attribute);

    // Throws "UnknownAttribute" for an id outside the table.
    static Support::AttributeType GetAttributeType(long attribute);

    static bool IsReadOnlyAttribute(long attribute);

    // Kept by the ODBC layer itself.
    static bool IsNonDSIAttribute(long attribute);

    // Kept by the DSI statement as a statement property.
    static bool IsDSIOnlyAttribute(long attribute);

    // A header field of one of the statement's descriptors.
    static bool IsDescHeaderAttribute(long attribute);

    // The handle of one of the statement's descriptors.
    static bool IsDescHandleAttribute(long attribute);

    // The DSI statement may substitute a similar value.
    static bool IsModifiableAttribute(long attribute);

    // In ascending order.
    static const std::vector<long>& GetODBCOnlyAttributes();
    static const std::vector<long>& GetDSIOnlyAttributes();

    StatementAttributesInfo() = delete;
};
}
}
