#pragma once

#include "SQLEngine/AEBuilder/SEFnArgType.h"
#include "SQLEngine/SEScalarFnID.h"
#include "Support/AutoPtr.h"
#include "Support/orvex_wstring.h"

#include <cstdint>
#include <vector>

namespace Orvex {
namespace DSI {
struct DSIColumnMetadata;
}
namespace Support {
class SqlTypeMetadata;
class TDWExactNumericType;
}
namespace SQLEngine {

class AEValueExpr;
class AEValueList;
class DSIExtDataEngineContext;

// The value of a constant argument (a literal, or a minus over one), negated under the minus; a
// text that does not convert is the user's error, naming the text.
int GetIntegerLiteralValue(AEValueExpr* argument);
double GetDoubleLiteralValue(AEValueExpr* argument);

// The catalogue of the scalar functions: what a call returns, what it expects of each argument, and
// whether its arguments are acceptable. It keeps no state: every operation is static.
class AEScalarFnMetadataFactory
{
public:
    // Fills the result type, the column description (left empty where a function makes none) and
    // one expected type per argument; all three are empty on entry and the caller owns them after.
    static void MakeNewMetadata(DSIExtDataEngineContext* context, const Support::orvex_wstring& name,
        SEScalarFnID id, AEValueList* arguments, Support::AutoPtr<Support::SqlTypeMetadata>& result,
        Support::AutoPtr<DSI::DSIColumnMetadata>& columnMetadata, std::vector<Support::SqlTypeMetadata*>& expected);

    // Checks the call's arguments; returns quietly or raises the user error.
    static void ValidateMetadata(DSIExtDataEngineContext* context, const Support::orvex_wstring& name,
        SEScalarFnID id, AEValueList* arguments);

    // Raises "IncompatibleArgTypeForScalarFn" when sqlType converts to none of the class's types;
    // position counts from 1.
    static bool ValidateArgumentType(SEScalarFnID id, short sqlType, SEFnArgType argClass, unsigned short position);

    // The character description of a model type and length: narrow, wide or (for any other model)
    // wide of length 256; the octet length saturates at the largest 32-bit length.
    static Support::AutoPtr<Support::SqlTypeMetadata> MakeCharacterMetadata(short modelType, std::uint64_t length);

    // The domain checks, for constants while preparing and for every value while executing: plain
    // comparisons, so a NaN passes and -0 counts as 0; the error is built only on failure.
    static void ValidateLogArgs(double x)
    {
        if (x <= 0)
        {
            ThrowDomainError("LOG");
        }
    }
    static void ValidateLog10Args(double x)
    {
        if (x <= 0)
        {
            ThrowDomainError("LOG10");
        }
    }
    static void ValidateSqrtArgs(double x)
    {
        if (x < 0)
        {
            ThrowDomainError("SQRT");
        }
    }
    static void ValidateACosArgs(double x)
    {
        if (x < -1 || x > 1)
        {
            ThrowDomainError("ACOS");
        }
    }
    static void ValidateASinArgs(double x)
    {
        if (x < -1 || x > 1)
        {
            ThrowDomainError("ASIN");
        }
    }
    static void ValidateATan2Args(double y, double x)
    {
        if (0 == y && 0 == x)
        {
            ThrowDomainError("ATAN2");
        }
    }
    static void ValidateCotArgs(double x)
    {
        if (0 == x)
        {
            ThrowDomainError("COT");
        }
    }
    static void ValidatePowerArgs(double base, int exponent)
    {
        if (0 == base && exponent < 0)
        {
            ThrowDomainError("POWER");
        }
    }
    static void ValidateModArgs(double divisor)
    {
        if (0 == divisor)
        {
            ThrowDivisionByZero();
        }
    }
    static void ValidateModArgs(const Support::TDWExactNumericType& divisor);

    AEScalarFnMetadataFactory() = delete;

private:
    [[noreturn]] static void ThrowDomainError(const char* functionName);
    [[noreturn]] static void ThrowDivisionByZero();
};

} // namespace SQLEngine
} // namespace Orvex
