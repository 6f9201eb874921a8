/*
 * Turns the text of a SQL constant into a typed tree node. The constructor strips the quotes,
 * derives a SQL type with precision and scale from the text, and passes them to the three-argument
 * UpdateSqlType, which builds the metadata and resets the literal kind to match. Retyping later
 * goes through the one-argument UpdateSqlType, which reads the stored text again and ends in the
 * same place. Kind, SQL type and metadata therefore have to change together, because comparison,
 * logging and column size branch on the kind.
 */
#include "SQLEngine/AETree/Value/AELiteral.h"

#include "DSI/DSIColumnMetadata.h"
#include "SQLEngine/AETree/AENodeType.h"
#include "SQLEngine/AETree/AENodeVisitor.h"
#include "SQLEngine/AETree/AEUtils.h"
#include "SQLEngine/SEErrorPlace.h"
#include "SQLEngine/SESqlErrorException.h"
#include "Support/NumberConverter.h"
#include "Support/SupportException.h"
#include "Support/TypedDataWrapper/SingletonWrapperT.h"
#include "Support/TypedDataWrapper/SqlDataTypeUtilities.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"
#include "Support/TypedDataWrapper/TDWDate.h"
#include "Support/TypedDataWrapper/TDWExactNumericType.h"
#include "Support/TypedDataWrapper/TDWGuid.h"
#include "Support/TypedDataWrapper/TDWTime.h"
#include "Support/TypedDataWrapper/TDWTimestamp.h"
#include "Support/TypedDataWrapper/TypeConversionInfo.h"

#include <sql.h>
#include <sqlext.h>

#include <string>

namespace Orvex {
namespace SQLEngine {

namespace {
constexpr const char* LITERAL_SOURCE_PATH = "AETree/Value/AELiteral";
constexpr short MAX_DECIMAL_LITERAL_PRECISION = 38;

Support::SqlDataTypeUtilities* Types()
{
    return Support::SingletonWrapperT<Support::SqlDataTypeUtilities>::s_instance;
}

// Byte widths, whatever the sign.
unsigned int GetIntColumnSize(short sqlType, bool /*isUnsigned*/)
{
    switch (sqlType)
    {
        case SQL_TINYINT: return 1;
        case SQL_SMALLINT: return 2;
        case SQL_INTEGER: return 4;
        case SQL_BIGINT: return 8;
        default: SE_THROW_INVALID_ARG(LITERAL_SOURCE_PATH);
    }
}

// Precision and scale of a numeric text; the parser's refusal is the user's literal being too long.
void ParseExactNumeric(const Support::orvex_wstring& text, short& precision, short& scale)
{
    Support::TDWExactNumericType value;
    try
    {
        value.Set(text, true);
    }
    catch (const Support::SupportException&)
    {
        throw SESqlErrorException(SESqlError(MaxPrecisionExceeded), {text, Support::orvex_wstring(L"72")});
    }
    // Precision is taken from the parsed value, while the scale is counted from its plain decimal
    // form: "12.345" has 6 characters with the point at index 2, so the scale is 6 - 2 - 1 = 3.
    precision = value.GetPrecision();
    // The exact text carries exactly the fraction digits that a negative exponent gives.
    const std::string exact = value.ToString(true);
    const std::string::size_type point = exact.find('.');
    scale = std::string::npos == point ? 0 : static_cast<short>(exact.size() - point - 1);
}

// The characters after the last "." of the text without trailing blanks; 0 without a ".".
short FractionDigits(const Support::orvex_wstring& text)
{
    // Blanks are cut first because they would count as digits: "10:20:30.250  " trims to 12
    // characters with the point at 8, which gives 3. Trailing zeros do count.
    Support::orvex_wstring trimmed(text);
    trimmed.RTrim();
    const int point = trimmed.FindLast(Support::orvex_wstring(L"."));
    return point < 0 ? 0 : static_cast<short>(trimmed.GetLength() - point - 1);
}

// The sign flag only alters the integer wording. A kind outside the list throws, so logging a
// literal can fail.
const wchar_t* KindText(PSLiteralType kind, bool isUnsigned)
{
    switch (kind)
    {
        case PS_LITERAL_APPROXNUM: return L"Approximate Numeric Literal";
        case PS_LITERAL_BINARY: return L"Binary Literal";
        case PS_LITERAL_CHARSTR: return L"Character String Literal";
        case PS_LITERAL_DATATYPE: return L"SQL Data Type Keyword Literal";
        case PS_LITERAL_DATE: return L"Date Literal";
        case PS_LITERAL_DECIMAL: return L"Decimal Numeric Literal";
        case PS_LITERAL_GUID: return L"Guid Literal";
        case PS_LITERAL_TIME: return L"Time Literal";
        case PS_LITERAL_TIMESTAMP: return L"Date Time Literal";
        case PS_LITERAL_USINT: return isUnsigned ? L"Unsigned Integer Literal" : L"Signed Integer Literal";
        default: SE_THROW_INVALID_ARG(LITERAL_SOURCE_PATH);
    }
}
} // namespace

AELiteral::AELiteral(PSLiteralType kind, const Support::orvex_wstring& text, bool driverIsUnicode,
    bool literalsAreDoubles, bool isUnsigned)
    : m_kind(kind), m_text(text), m_isUnsigned(isUnsigned)
{
    // Tested before the quotes go, so that '' (an empty quoted literal) passes.
    if (0 == text.GetLength())
    {
        SE_THROW_INVALID_ARG(LITERAL_SOURCE_PATH);
    }
    // Must precede the typing below: the parsers get the text without quotes, and character
    // lengths are taken from m_text.
    m_text = AEUtils::StripCharFromEnds(text, Support::orvex_wstring(L"'"));
    short precision = 0;
    short scale = 0;
    m_sqlType = GetSqlTypeForLiteral(kind, m_text, precision, scale, driverIsUnicode, literalsAreDoubles);
    // The one-argument overload would return at once here, since m_sqlType already equals the new
    // type, and no metadata would be made.
    UpdateSqlType(m_sqlType, scale, precision);
    GetColumnMetadata()->m_collatingCoercibility = 0;
}

// Chooses the type and fills precision and scale where the text decides them; otherwise they keep
// the zeros passed in by the constructor. Reads m_isUnsigned, which must be set before the call.
short AELiteral::GetSqlTypeForLiteral(PSLiteralType kind, const Support::orvex_wstring& text, short& precision,
    short& scale, bool driverIsUnicode, bool /*literalsAreDoubles*/)
{
    switch (kind)
    {
        case PS_LITERAL_APPROXNUM:
        case PS_LITERAL_DECIMAL:
            ParseExactNumeric(text, precision, scale);
            // Exponent notation alone does not make a double: 1E2 has a small precision and
            // becomes SQL_DECIMAL, after which its kind is changed to decimal as well. A text that
            // parses with precision 39 becomes SQL_DOUBLE.
            return precision > MAX_DECIMAL_LITERAL_PRECISION ? SQL_DOUBLE : SQL_DECIMAL;
        case PS_LITERAL_BINARY: return SQL_LONGVARBINARY;
        case PS_LITERAL_CHARSTR: return driverIsUnicode ? SQL_WCHAR : SQL_CHAR;
        case PS_LITERAL_DATATYPE: return SQL_CHAR;
        // The parsed date is discarded, as a date's type takes nothing from its text.
        case PS_LITERAL_DATE: Support::TDWDate(text, true); return SQL_TYPE_DATE;
        case PS_LITERAL_GUID: Support::TDWGuid(text, true); return SQL_GUID;
        case PS_LITERAL_TIME:
            // Digits are counted only for a non-zero fraction, so 10:20:30.250 has precision 3 and
            // 10:20:30.000 has precision 0.
            if (0 != Support::TDWTime(text, true).m_fraction)
            {
                precision = FractionDigits(text);
            }
            return SQL_TYPE_TIME;
        case PS_LITERAL_TIMESTAMP:
            if (0 != Support::TDWTimestamp(text, true).m_fraction)
            {
                precision = FractionDigits(text);
            }
            return SQL_TYPE_TIMESTAMP;
        case PS_LITERAL_USINT:
        {
            const unsigned long long value = Support::NumberConverter::ConvertWStringToUInt64(text, true);
            // The limits are a step narrower than the types chosen.
            const unsigned long long smallLimit = m_isUnsigned ? 255 : 127;
            const unsigned long long integerLimit = m_isUnsigned ? 65535 : 32767;
            const Support::TypeConversionInfo& info = Support::TypeConversionInfo::s_instance;
            // With both smaller types supported, 200 is SMALLINT when unsigned (up to 255) but
            // INTEGER when signed (over 127); 40000 is INTEGER when unsigned and BIGINT when
            // signed. An unsupported type is passed over for the next wider one, and BIGINT is the
            // last resort without a support test.
            if (info.IsSupportedSQLType(SQL_SMALLINT) && value <= smallLimit)
            {
                return SQL_SMALLINT;
            }
            if (info.IsSupportedSQLType(SQL_INTEGER) && value <= integerLimit)
            {
                return SQL_INTEGER;
            }
            return SQL_BIGINT;
        }
        default: SE_THROW_INVALID_ARG(LITERAL_SOURCE_PATH);
    }
}

// Sets the kind from the type, not from how the constant was written: a data type keyword, typed
// SQL_CHAR, ends up as a character string. A type that matches no branch, such as SQL_GUID, keeps
// its kind and the lengths the factory gave it.
void AELiteral::UpdateSqlType(short sqlType, short scale, short precision)
{
    m_sqlType = sqlType;
    Support::AutoPtr<Support::SqlTypeMetadata> type(
        Support::SingletonWrapperT<Support::SqlTypeMetadataFactory>::s_instance->CreateNewSqlTypeMetadata(
            sqlType, m_isUnsigned, Support::TDW_BUFFER_OWNED));
    if (Types()->IsAnyCharacterType(sqlType) || Types()->IsBinaryType(sqlType))
    {
        // Counts the characters left after the quotes are gone, so 'abc' has length 3.
        type->SetLengthOrIntervalPrecision(static_cast<SQLULEN>(m_text.GetLength()));
        m_kind = Types()->IsBinaryType(sqlType) ? PS_LITERAL_BINARY : PS_LITERAL_CHARSTR;
    }
    else if (Types()->IsExactNumericType(sqlType))
    {
        type->SetScale(scale);
        m_kind = PS_LITERAL_DECIMAL;
    }
    else if (Types()->IsApproximateNumericType(sqlType))
    {
        type->SetScale(scale);
        m_kind = PS_LITERAL_APPROXNUM;
    }
    else if (SQL_TYPE_TIMESTAMP == sqlType || SQL_TIMESTAMP == sqlType)
    {
        type->SetPrecision(precision);
        m_kind = PS_LITERAL_TIMESTAMP;
        // Display width in characters: 19 for yyyy-mm-dd hh:mm:ss, plus the point and the fraction
        // digits. Precision 3 gives 23.
        type->SetLengthOrIntervalPrecision(0 == precision ? 19 : static_cast<SQLULEN>(precision) + 20);
    }
    else if (SQL_TYPE_DATE == sqlType || SQL_DATE == sqlType)
    {
        m_kind = PS_LITERAL_DATE;
    }
    else if (SQL_TYPE_TIME == sqlType || SQL_TIME == sqlType)
    {
        type->SetPrecision(precision);
        m_kind = PS_LITERAL_TIME;
        // The same count for hh:mm:ss: 8 without a fraction, 12 with precision 3.
        type->SetLengthOrIntervalPrecision(0 == precision ? 8 : static_cast<SQLULEN>(precision) + 9);
    }
    else if (Types()->IsIntegerType(sqlType))
    {
        m_kind = PS_LITERAL_USINT;
    }
    // Ownership moves to the node here, so every setting on the new type has to come before this
    // line.
    SetMetadata(std::move(type));
}

void AELiteral::UpdateSqlType(short sqlType)
{
    if (sqlType == m_sqlType)
    {
        return;
    }
    short precision = 0;
    short scale = 0;
    // Scale and precision are not stored as members, so they are worked out again from the text.
    // '12.75 ' retyped to SQL_DECIMAL loses its blank and gets scale 2. A text that is not an
    // acceptable number throws here, before any member has changed.
    if (Types()->IsExactNumericType(sqlType))
    {
        Support::orvex_wstring trimmed(m_text);
        trimmed.RTrim();
        ParseExactNumeric(trimmed, precision, scale);
    }
    else if (SQL_TYPE_TIMESTAMP == sqlType || SQL_TIMESTAMP == sqlType)
    {
        precision = FractionDigits(m_text);
    }
    UpdateSqlType(sqlType, scale, precision);
}

void AELiteral::AcceptVisitor(AENodeVisitor& visitor)
{
    visitor.VisitLiteral(this);
}

AENode* AELiteral::Clone() const
{
    return new AELiteral(*this);
}

AENodeType AELiteral::GetNodeType() const
{
    return AE_NT_LITERAL;
}

Support::orvex_wstring AELiteral::GetLogString() const
{
    return Support::orvex_wstring(L"AELiteral: ") + m_text + Support::orvex_wstring(L"; ") +
           Support::orvex_wstring(KindText(m_kind, m_isUnsigned));
}

// Compares kind and text, not numeric value: decimals 1.0 and 1.00 are unequal. The SQL type and
// the sign flag are not looked at.
bool AELiteral::IsEqual(const AENode* other) const
{
    if (!other || AE_NT_LITERAL != other->GetNodeType())
    {
        return false;
    }
    const AELiteral* literal = static_cast<const AELiteral*>(other);
    // Relies on the enum's order: a kind placed after PS_LITERAL_USINT never compares equal.
    if (m_kind != literal->m_kind || m_kind > PS_LITERAL_USINT)
    {
        return false;
    }
    switch (m_kind)
    {
        case PS_LITERAL_APPROXNUM:
        case PS_LITERAL_GUID: return m_text.IsEqual(literal->m_text, false);
        // Such a literal is not even equal to itself.
        case PS_LITERAL_BINARY:
        case PS_LITERAL_DATATYPE: return false;
        default: return m_text == literal->m_text;
    }
}

// The unit depends on the kind: precision for decimal and approximate numbers, bytes for integers
// (2 for SMALLINT), and the metadata length for the rest.
std::uintptr_t AELiteral::GetColumnSize()
{
    switch (m_kind)
    {
        case PS_LITERAL_APPROXNUM:
        case PS_LITERAL_DECIMAL: return static_cast<std::uintptr_t>(GetMetadata()->GetPrecision());
        case PS_LITERAL_USINT: return GetIntColumnSize(m_sqlType, m_isUnsigned);
        case PS_LITERAL_BINARY:
        case PS_LITERAL_CHARSTR:
        case PS_LITERAL_DATE:
        case PS_LITERAL_GUID:
        case PS_LITERAL_TIME:
        case PS_LITERAL_TIMESTAMP: return static_cast<std::uintptr_t>(GetMetadata()->GetLengthOrIntervalPrecision());
        default: SE_THROW_INVALID_ARG(LITERAL_SOURCE_PATH);
    }
}

} // namespace SQLEngine
} // namespace Orvex
