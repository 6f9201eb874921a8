#pragma once

#include "SQLEngine/ETree/ETDataRequest.h"
#include "Support/TypedDataWrapper/TDWDate.h"
#include "Support/TypedDataWrapper/TDWDayHourInterval.h"
#include "Support/TypedDataWrapper/TDWDayMinuteInterval.h"
#include "Support/TypedDataWrapper/TDWDaySecondInterval.h"
#include "Support/TypedDataWrapper/TDWExactNumericType.h"
#include "Support/TypedDataWrapper/TDWGuid.h"
#include "Support/TypedDataWrapper/TDWHourMinuteInterval.h"
#include "Support/TypedDataWrapper/TDWHourSecondInterval.h"
#include "Support/TypedDataWrapper/TDWMinuteSecondInterval.h"
#include "Support/TypedDataWrapper/TDWSecondInterval.h"
#include "Support/TypedDataWrapper/TDWSingleFieldInterval.h"
#include "Support/TypedDataWrapper/TDWTime.h"
#include "Support/TypedDataWrapper/TDWTimestamp.h"
#include "Support/TypedDataWrapper/TDWType.h"
#include "Support/TypedDataWrapper/TDWYearMonthInterval.h"
#include "Support/orvex_wstring.h"

#include <string>

namespace Orvex
{
namespace Support
{
class SqlTypeMetadata;
}
namespace SQLEngine
{

class ETParameter;
class ETValueExpr;

// One argument of a procedure call as the procedure's Execute sees it: the parameter's type and
// the execution expression of the argument written for it. Each read evaluates the expression
// afresh; writes go to the output holder of the dynamic parameter the argument is. A value is read
// and written only through the accessors of its parameter's own type (the variable-length and
// approximate kinds answer to their base type's accessors); there is no conversion.
class DSIExtParameterValue
{
public:
    // Neither the type nor the expression is owned; the expression is null when the call gave no
    // argument (the return value of a call written without "? =").
    DSIExtParameterValue(Support::SqlTypeMetadata* type, ETValueExpr* expression, bool isDefault);

    bool IsDefaultValue() const { return m_isDefault; }
    // Whether the last read found NULL (or no expression).
    bool IsNull() const { return m_isNull; }

    // Marks the output NULL or not, whatever the type; nothing without an output parameter.
    void SetNull(bool isNull);

    // Getters return the null result of their type for NULL or no expression: 0, a
    // default-constructed value, an unchanged string argument, or a null pointer with length 0.
    signed char GetInt8Value();
    unsigned char GetUInt8Value();
    short GetInt16Value();
    unsigned short GetUInt16Value();
    int GetInt32Value();
    unsigned int GetUInt32Value();
    long long GetInt64Value();
    unsigned long long GetUInt64Value();
    float GetSingleValue();
    double GetDoubleValue();
    unsigned char GetBitValue();
    Support::TDWExactNumericType GetNumericValue();
    Support::TDWGuid GetGuidValue();
    Support::TDWDate GetDateValue();
    Support::TDWTime GetTimeValue();
    Support::TDWTimestamp GetTimestampValue();
    // Bytes in the column's encoding.
    void GetStringValue(std::string& value);
    void GetWideStringValue(Support::orvex_wstring& value);
    // Points into this value's holder, valid until its next read.
    const unsigned char* GetBinaryValue(unsigned int& length);
    Support::TDWSingleFieldInterval GetDayValue();
    Support::TDWDayHourInterval GetDayHourValue();
    Support::TDWDayMinuteInterval GetDayMinuteValue();
    Support::TDWDaySecondInterval GetDaySecondValue();
    Support::TDWSingleFieldInterval GetHourValue();
    Support::TDWHourMinuteInterval GetHourMinuteValue();
    Support::TDWHourSecondInterval GetHourSecondValue();
    Support::TDWSingleFieldInterval GetMinuteValue();
    Support::TDWMinuteSecondInterval GetMinuteSecondValue();
    Support::TDWSingleFieldInterval GetMonthValue();
    Support::TDWSecondInterval GetSecondValue();
    Support::TDWSingleFieldInterval GetYearValue();
    Support::TDWYearMonthInterval GetYearMonthValue();

    // Setters write only when the argument is a dynamic parameter with an output holder, directly
    // or under a conversion; otherwise they do nothing.
    void SetInt8Value(signed char value);
    void SetUInt8Value(unsigned char value);
    void SetInt16Value(short value);
    void SetUInt16Value(unsigned short value);
    void SetInt32Value(int value);
    void SetUInt32Value(unsigned int value);
    void SetInt64Value(long long value);
    void SetUInt64Value(unsigned long long value);
    void SetSingleValue(float value);
    void SetDoubleValue(double value);
    void SetBitValue(unsigned char value);
    void SetNumericValue(const Support::TDWExactNumericType& value);
    void SetGuidValue(const Support::TDWGuid& value);
    void SetDateValue(const Support::TDWDate& value);
    void SetTimeValue(const Support::TDWTime& value);
    void SetTimestampValue(const Support::TDWTimestamp& value);
    void SetStringValue(const std::string& value);
    void SetWideStringValue(const Support::orvex_wstring& value);
    void SetBinaryValue(const unsigned char* value, unsigned int length);
    void SetDayValue(const Support::TDWSingleFieldInterval& value);
    void SetDayHourValue(const Support::TDWDayHourInterval& value);
    void SetDayMinuteValue(const Support::TDWDayMinuteInterval& value);
    void SetDaySecondValue(const Support::TDWDaySecondInterval& value);
    void SetHourValue(const Support::TDWSingleFieldInterval& value);
    void SetHourMinuteValue(const Support::TDWHourMinuteInterval& value);
    void SetHourSecondValue(const Support::TDWHourSecondInterval& value);
    void SetMinuteValue(const Support::TDWSingleFieldInterval& value);
    void SetMinuteSecondValue(const Support::TDWMinuteSecondInterval& value);
    void SetMonthValue(const Support::TDWSingleFieldInterval& value);
    void SetSecondValue(const Support::TDWSecondInterval& value);
    void SetYearValue(const Support::TDWSingleFieldInterval& value);
    void SetYearMonthValue(const Support::TDWYearMonthInterval& value);

private:
    // "InvalidOperation" when the accessor's type is not the value's normalised type.
    static void CheckType(Support::TDWType expected, Support::TDWType actual);
    // "CannotRetrieveDefaultParam" for a value marked default.
    static void CheckDefault(bool isDefault);

    // Checks, clears the holder and evaluates the expression; false for NULL or no expression.
    bool Retrieve(Support::TDWType expected);
    // The output holder of the parameter the argument is, after the type check; null for none.
    Support::SqlData* OutputData(Support::TDWType expected);

    template <typename T>
    T GetFixed(Support::TDWType expected);
    template <typename T>
    void SetFixed(Support::TDWType expected, const T& value);
    void SetBytes(Support::TDWType expected, const void* bytes, unsigned int length);

    ETDataRequest m_request;
    ETValueExpr* m_expression;
    Support::TDWType m_type;
    bool m_isNull = false;
    bool m_isDefault;
};

} // namespace SQLEngine
} // namespace Orvex
