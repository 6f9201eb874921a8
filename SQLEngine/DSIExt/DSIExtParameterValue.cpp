/*
 * Lets a procedure read and write one call argument through typed accessors. Getters pass through
 * Retrieve, which checks the type, refuses a default, clears the shared request holder and
 * evaluates the expression into it; the getter then copies or points at the holder's bytes.
 * Setters pass through OutputData, which checks the type and looks for the output holder of a
 * dynamic parameter, and quietly do nothing if there is none. Because reads use the request's
 * holder and writes use the parameter's, a value that was set is not what a getter looks at
 * directly. Both paths compare against the normalised type fixed at construction.
 */
#include "SQLEngine/DSIExt/DSIExtParameterValue.h"

#include "SQLEngine/ETree/ETValueExpr.h"
#include "SQLEngine/ETree/Value/ETParameter.h"
#include "SQLEngine/SEErrorPlace.h"
#include "SQLEngine/SESqlErrorException.h"
#include "Support/TypedDataWrapper/ConversionUtilities.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

#include <cstring>
#include <vector>

namespace Orvex {
namespace SQLEngine {

using namespace Support;

namespace {
constexpr const char* SOURCE_PATH = "DSIExtParameterValue";
// The place the type check reports is fixed, so that diagnostics stay the same across builds.
constexpr int CHECK_TYPE_LINE = 47;

// The variable-length and approximate kinds share the accessors of their base type.
TDWType Normalised(TDWType type)
{
    // Only types whose values have the same layout in the holder may be folded together, since
    // GetFixed and SetFixed cast the buffer on the strength of this result. For example, a DECIMAL
    // parameter becomes NUMERIC here and is then served by GetNumericValue, while REAL falls to
    // the default and stays apart from DOUBLE.
    switch (type)
    {
        case TDW_SQL_VARCHAR:
        case TDW_SQL_LONGVARCHAR: return TDW_SQL_CHAR;
        case TDW_SQL_WVARCHAR:
        case TDW_SQL_WLONGVARCHAR: return TDW_SQL_WCHAR;
        case TDW_SQL_VARBINARY:
        case TDW_SQL_LONGVARBINARY: return TDW_SQL_BINARY;
        case TDW_SQL_DECIMAL: return TDW_SQL_NUMERIC;
        case TDW_SQL_FLOAT: return TDW_SQL_DOUBLE;
        default: return type;
    }
}
} // namespace

// The type is dereferenced here and also handed to the request, so it must not be null. The
// expression may be null, which Retrieve and OutputData handle.
DSIExtParameterValue::DSIExtParameterValue(SqlTypeMetadata* type, ETValueExpr* expression, bool isDefault)
    : m_request(type, false), m_expression(expression), m_type(Normalised(type->GetTDWType())), m_isDefault(isDefault)
{
    m_request.SetMaxSize(-1);
}

void DSIExtParameterValue::CheckType(TDWType expected, TDWType actual)
{
    // Accessors pass a type that is already normalised, so plain equality is enough. A VARCHAR
    // value is stored as CHAR and passes GetStringValue, but GetWideStringValue expects WCHAR and
    // throws.
    if (expected != actual)
    {
        const std::vector<orvex_wstring> place = SEErrorPlace("CheckType", SOURCE_PATH, CHECK_TYPE_LINE);
        throw SEInvalidOperationException(SE_EK_INVALID_OPR, place);
    }
}

void DSIExtParameterValue::CheckDefault(bool isDefault)
{
    if (isDefault)
    {
        throw SESqlErrorException(SESqlError(CannotRetrieveDefaultParam));
    }
}

bool DSIExtParameterValue::Retrieve(TDWType expected)
{
    // The type check comes first, so a wrong accessor is reported as such even on a defaulted
    // parameter. Both checks precede any change to the holder, and a throw leaves the previous
    // read's data in place.
    CheckType(expected, m_type);
    CheckDefault(m_isDefault);
    SqlData* data = m_request.GetSqlData();
    // The same holder serves each read, so the NULL mark and length of the previous one are
    // cleared before the expression writes its result.
    data->SetNull(false);
    data->SetLength(0);
    if (nullptr == m_expression)
    {
        m_isNull = true;
        return false;
    }
    // The expression runs again on each read, so reading an argument twice costs two evaluations.
    m_expression->RetrieveData(m_request);
    if (data->IsNull())
    {
        m_isNull = true;
        return false;
    }
    return true;
}

// Defaulted parameters are not refused here, unlike in Retrieve: only reading a default is an
// error.
SqlData* DSIExtParameterValue::OutputData(TDWType expected)
{
    CheckType(expected, m_type);
    ETValueExpr* argument = m_expression;
    // One conversion is looked through, because a dynamic parameter may be wrapped to match the
    // declared type. A bare parameter passes straight on, a parameter under one conversion is
    // unwrapped, and a conversion of a literal or of another conversion gives null.
    if (argument && ET_NT_CONVERT == argument->GetNodeType())
    {
        ETNode* operand = argument->GetChild(0);
        argument = (ET_NT_PARAMETER == operand->GetNodeType()) ? static_cast<ETValueExpr*>(operand) : nullptr;
    }
    // Literals, columns and other expressions have nowhere to put a result, and a missing argument
    // has no node at all. Both end here before GetAsParameter is called.
    if (nullptr == argument || ET_NT_PARAMETER != argument->GetNodeType())
    {
        return nullptr;
    }
    SqlData* output = argument->GetAsParameter()->GetOutputData();
    if (output)
    {
        // A value is about to be written, so an earlier NULL mark is lifted. As a result,
        // SetNull(true) followed by a value setter leaves the output not NULL; call SetNull last
        // to make it stick.
        output->SetNull(false);
    }
    return output;
}

// T must be the type the holder stores for the expected TDWType, because the buffer is
// reinterpreted without any conversion. The type check inside Retrieve is what justifies the cast;
// NULL gives a value-initialised T, which is 0 for the number types.
template <typename T>
T DSIExtParameterValue::GetFixed(TDWType expected)
{
    if (!Retrieve(expected))
    {
        return T();
    }
    return *static_cast<const T*>(m_request.GetSqlData()->GetBuffer());
}

template <typename T>
void DSIExtParameterValue::SetFixed(TDWType expected, const T& value)
{
    if (SqlData* output = OutputData(expected))
    {
        *static_cast<T*>(output->GetBuffer()) = value;
    }
}

void DSIExtParameterValue::SetBytes(TDWType expected, const void* bytes, unsigned int length)
{
    if (SqlData* output = OutputData(expected))
    {
        output->SetLength(length);
        // An empty value still sets the length to 0 but skips the copy, as memcpy may not be given
        // a null pointer even for zero bytes. SetBinaryValue(nullptr, 0) therefore writes an empty
        // value, not NULL.
        if (0 < length)
        {
            std::memcpy(output->GetBuffer(), bytes, length);
        }
    }
}

void DSIExtParameterValue::SetNull(bool isNull)
{
    // Any type will do: the check is skipped by asking with the value's own.
    if (SqlData* output = OutputData(m_type))
    {
        // OutputData has already cleared the mark, so this matters for true; for false it repeats
        // the same state.
        output->SetNull(isNull);
    }
}

void DSIExtParameterValue::GetStringValue(std::string& value)
{
    // Unlike the fixed-size getters, the string getters report a non-NULL read as well.
    m_isNull = !Retrieve(TDW_SQL_CHAR);
    if (!m_isNull)
    {
        SqlData* data = m_request.GetSqlData();
        // The length comes from the holder and not from a terminator, so zero bytes inside the
        // value are kept.
        value.assign(static_cast<const char*>(data->GetBuffer()), data->GetLength());
    }
}

void DSIExtParameterValue::GetWideStringValue(orvex_wstring& value)
{
    m_isNull = !Retrieve(TDW_SQL_WCHAR);
    if (!m_isNull)
    {
        SqlData* data = m_request.GetSqlData();
        // The holder has raw bytes, so the constructor is given the byte count and the encoding
        // from the type description in order to decode them.
        value = orvex_wstring(static_cast<const unsigned char*>(data->GetBuffer()), static_cast<int>(data->GetLength()),
            m_request.GetMetadata()->GetEncoding());
    }
}

const unsigned char* DSIExtParameterValue::GetBinaryValue(unsigned int& length)
{
    // Set before Retrieve, so the caller sees 0 for NULL and also when a check or the evaluation
    // throws.
    length = 0;
    if (!Retrieve(TDW_SQL_BINARY))
    {
        return nullptr;
    }
    SqlData* data = m_request.GetSqlData();
    length = data->GetLength();
    return static_cast<const unsigned char*>(data->GetBuffer());
}

void DSIExtParameterValue::SetStringValue(const std::string& value)
{
    SetBytes(TDW_SQL_CHAR, value.data(), static_cast<unsigned int>(value.size()));
}

void DSIExtParameterValue::SetWideStringValue(const orvex_wstring& value)
{
    if (SqlData* output = OutputData(TDW_SQL_WCHAR))
    {
        // Wide text cannot go through SetBytes: it has to be converted for the output holder,
        // which the utility does from the holder it is given.
        ConvertWStringToSqlData(value, *output);
    }
}

void DSIExtParameterValue::SetBinaryValue(const unsigned char* value, unsigned int length)
{
    SetBytes(TDW_SQL_BINARY, value, length);
}

// The fixed-size accessors: the type they answer to, the value type the holder stores and the
// setter's argument type.
#define ORVEX_PARAMETER_VALUE_ACCESSORS(Name, Type, Argument, Expected)                         \
    Type DSIExtParameterValue::Get##Name##Value() { return GetFixed<Type>(Expected); }              \
    void DSIExtParameterValue::Set##Name##Value(Argument value) { SetFixed<Type>(Expected, value); }

// This first line, for example, defines GetInt8Value as GetFixed<signed char>(TDW_SQL_STINYINT)
// and SetInt8Value as the matching SetFixed. The type and the TDW constant in a row must agree,
// since the compiler cannot check the buffer cast. Day, Hour, Minute, Month and Year share one
// struct and are told apart only by the constant.
ORVEX_PARAMETER_VALUE_ACCESSORS(Int8, signed char, signed char, TDW_SQL_STINYINT)
ORVEX_PARAMETER_VALUE_ACCESSORS(UInt8, unsigned char, unsigned char, TDW_SQL_UTINYINT)
ORVEX_PARAMETER_VALUE_ACCESSORS(Int16, short, short, TDW_SQL_SSMALLINT)
ORVEX_PARAMETER_VALUE_ACCESSORS(UInt16, unsigned short, unsigned short, TDW_SQL_USMALLINT)
ORVEX_PARAMETER_VALUE_ACCESSORS(Int32, int, int, TDW_SQL_SINTEGER)
ORVEX_PARAMETER_VALUE_ACCESSORS(UInt32, unsigned int, unsigned int, TDW_SQL_UINTEGER)
ORVEX_PARAMETER_VALUE_ACCESSORS(Int64, long long, long long, TDW_SQL_SBIGINT)
ORVEX_PARAMETER_VALUE_ACCESSORS(UInt64, unsigned long long, unsigned long long, TDW_SQL_UBIGINT)
ORVEX_PARAMETER_VALUE_ACCESSORS(Single, float, float, TDW_SQL_REAL)
ORVEX_PARAMETER_VALUE_ACCESSORS(Double, double, double, TDW_SQL_DOUBLE)
ORVEX_PARAMETER_VALUE_ACCESSORS(Bit, unsigned char, unsigned char, TDW_SQL_BIT)
ORVEX_PARAMETER_VALUE_ACCESSORS(Numeric, TDWExactNumericType, const TDWExactNumericType&, TDW_SQL_NUMERIC)
ORVEX_PARAMETER_VALUE_ACCESSORS(Guid, TDWGuid, const TDWGuid&, TDW_SQL_GUID)
ORVEX_PARAMETER_VALUE_ACCESSORS(Date, TDWDate, const TDWDate&, TDW_SQL_TYPE_DATE)
ORVEX_PARAMETER_VALUE_ACCESSORS(Time, TDWTime, const TDWTime&, TDW_SQL_TYPE_TIME)
ORVEX_PARAMETER_VALUE_ACCESSORS(Timestamp, TDWTimestamp, const TDWTimestamp&, TDW_SQL_TYPE_TIMESTAMP)
ORVEX_PARAMETER_VALUE_ACCESSORS(Day, TDWSingleFieldInterval, const TDWSingleFieldInterval&, TDW_SQL_INTERVAL_DAY)
ORVEX_PARAMETER_VALUE_ACCESSORS(DayHour, TDWDayHourInterval, const TDWDayHourInterval&, TDW_SQL_INTERVAL_DAY_TO_HOUR)
ORVEX_PARAMETER_VALUE_ACCESSORS(DayMinute, TDWDayMinuteInterval, const TDWDayMinuteInterval&, TDW_SQL_INTERVAL_DAY_TO_MINUTE)
ORVEX_PARAMETER_VALUE_ACCESSORS(DaySecond, TDWDaySecondInterval, const TDWDaySecondInterval&, TDW_SQL_INTERVAL_DAY_TO_SECOND)
ORVEX_PARAMETER_VALUE_ACCESSORS(Hour, TDWSingleFieldInterval, const TDWSingleFieldInterval&, TDW_SQL_INTERVAL_HOUR)
ORVEX_PARAMETER_VALUE_ACCESSORS(HourMinute, TDWHourMinuteInterval, const TDWHourMinuteInterval&, TDW_SQL_INTERVAL_HOUR_TO_MINUTE)
ORVEX_PARAMETER_VALUE_ACCESSORS(HourSecond, TDWHourSecondInterval, const TDWHourSecondInterval&, TDW_SQL_INTERVAL_HOUR_TO_SECOND)
ORVEX_PARAMETER_VALUE_ACCESSORS(Minute, TDWSingleFieldInterval, const TDWSingleFieldInterval&, TDW_SQL_INTERVAL_MINUTE)
ORVEX_PARAMETER_VALUE_ACCESSORS(MinuteSecond, TDWMinuteSecondInterval, const TDWMinuteSecondInterval&, TDW_SQL_INTERVAL_MINUTE_TO_SECOND)
ORVEX_PARAMETER_VALUE_ACCESSORS(Month, TDWSingleFieldInterval, const TDWSingleFieldInterval&, TDW_SQL_INTERVAL_MONTH)
ORVEX_PARAMETER_VALUE_ACCESSORS(Second, TDWSecondInterval, const TDWSecondInterval&, TDW_SQL_INTERVAL_SECOND)
ORVEX_PARAMETER_VALUE_ACCESSORS(Year, TDWSingleFieldInterval, const TDWSingleFieldInterval&, TDW_SQL_INTERVAL_YEAR)
ORVEX_PARAMETER_VALUE_ACCESSORS(YearMonth, TDWYearMonthInterval, const TDWYearMonthInterval&, TDW_SQL_INTERVAL_YEAR_TO_MONTH)
#undef ORVEX_PARAMETER_VALUE_ACCESSORS

} // namespace SQLEngine
} // namespace Orvex
