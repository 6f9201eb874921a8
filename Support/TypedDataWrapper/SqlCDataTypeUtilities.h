#pragma once

#include "Support/orvex_wstring.h"

namespace Orvex {
namespace Support {

// Questions about ODBC C type codes; virtual so that a data source can widen them.
class SqlCDataTypeUtilities
{
public:
    SqlCDataTypeUtilities() = default;
    virtual ~SqlCDataTypeUtilities() = default;

    virtual bool IsCharacterOrBinaryType(short cType);
    virtual bool IsApproximateNumericType(short cType);
    virtual bool IsExactNumericType(short cType);
    virtual bool IsDatetimeType(short cType);
    virtual bool IsIntegerType(short cType);
    virtual bool IsIntervalType(short cType);
    virtual bool IsTimeType(short cType);

    // Codes without a name give their decimal text.
    virtual orvex_wstring GetStringForCType(short cType);

    // Whether the C type takes a precision; true for unknown codes.
    virtual bool RequiresPrecision(short cType);

private:
    SqlCDataTypeUtilities(const SqlCDataTypeUtilities&) = delete;
    SqlCDataTypeUtilities& operator=(const SqlCDataTypeUtilities&) = delete;
};

} // namespace Support
} // namespace Orvex

