/*
 * Computes the column and display sizes of an SQL type from its current length and precision, and
 * checks the values that feed those sizes. Types whose size depends on neither, such as integers
 * and DATE, answer with the stored figures. The category flags and the TDW type pick the rule, so
 * both must be in place before the size getters or the checked setters apply the right one. A
 * change of sign is handed to the process-wide factory, which writes its results back through the
 * setters.
 */
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

#include "Support/TypedDataWrapper/SingletonWrapperT.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"
#include "Support/TypedDataWrapper/TDWErrorUtilities.h"

#include <sqlext.h>

namespace Orvex {
namespace Support {

namespace {

// Leading and fractional precision limits of intervals, times and timestamps.
constexpr short MAX_INTERVAL_PRECISION = 9;

// Column size of an interval from its leading precision P and seconds
// precision S; the display size is one more (room for the sign).
bool IntervalColumnSize(short sqlType, unsigned int p, unsigned int s, unsigned int& size)
{
    // The constants count the fixed characters between the fields. DAY TO SECOND with P = 2 and S
    // = 6 gives 2 + 6 + 10 = 18: two day digits, a space, hh:mm:ss, the point and six fraction
    // digits.
    switch (sqlType)
    {
        case SQL_INTERVAL_YEAR:
        case SQL_INTERVAL_MONTH:
        case SQL_INTERVAL_DAY:
        case SQL_INTERVAL_HOUR:
        case SQL_INTERVAL_MINUTE:
            size = p;
            return true;
        case SQL_INTERVAL_SECOND:
            size = p + s + 1;
            return true;
        case SQL_INTERVAL_YEAR_TO_MONTH:
        case SQL_INTERVAL_DAY_TO_HOUR:
        case SQL_INTERVAL_HOUR_TO_MINUTE:
            size = p + 3;
            return true;
        case SQL_INTERVAL_DAY_TO_MINUTE:
            size = p + 6;
            return true;
        case SQL_INTERVAL_DAY_TO_SECOND:
            size = p + s + 10;
            return true;
        case SQL_INTERVAL_HOUR_TO_SECOND:
            size = p + s + 7;
            return true;
        case SQL_INTERVAL_MINUTE_TO_SECOND:
            size = p + s + 4;
            return true;
        default:
            // The output is left untouched here, so callers must test the result before they use
            // it.
            return false;
    }
}

// Column size of TIME and TIMESTAMP: the fraction adds its point and digits.
unsigned int TimeColumnSize(unsigned int wholeSeconds, short precision)
{
    // A TIMESTAMP of precision 6 gives 19 + 1 + 6 = 26; a TIME of precision 0 stays at 8, with no
    // point.
    return 0 == precision ? wholeSeconds : wholeSeconds + 1 + precision;
}

} // namespace

SqlTypeMetadata::SqlTypeMetadata() :
    m_columnSize(0),
    m_displaySize(0),
    m_dataSourceType(0),
    m_sqlType(0),
    m_userDataType(0),
    m_verboseType(0),
    m_intervalCode(0),
    m_lengthOrIntervalPrecision(0),
    m_scale(0),
    m_precision(0),
    m_createParams(L""),
    m_literalPrefix(L""),
    m_literalSuffix(L""),
    m_localTypeName(L""),
    m_typeName(L""),
    m_bufferOwnership(TDW_BUFFER_OWNED),
    m_isFixedPrecScale(false),
    m_isUnsigned(false),
    m_isWideType(false),
    m_hasPrecision(false)
{
}

void SqlTypeMetadata::CheckValidity() const
{
    if (IsExactNumericType())
    {
        if (m_precision < 0)
        {
            TDWErrorUtilities::ThrowPrecLessThanZero();
        }
        if (m_scale < 0)
        {
            TDWErrorUtilities::ThrowScaleLessThanZero();
        }
    }
}

unsigned int SqlTypeMetadata::GetColumnSize(unsigned int length) const
{
    if (IsBinaryType() || IsCharacterType() || IsWideCharacterType())
    {
        return length;
    }
    if (IsExactNumericType())
    {
        return static_cast<unsigned int>(m_precision);
    }
    if (TDW_SQL_TYPE_TIMESTAMP == GetTDWType())
    {
        return TimeColumnSize(19, m_precision);
    }
    if (TDW_SQL_TYPE_TIME == GetTDWType())
    {
        return TimeColumnSize(8, m_precision);
    }
    unsigned int size = 0;
    if (IsIntervalType() &&
        IntervalColumnSize(m_sqlType, static_cast<unsigned int>(m_lengthOrIntervalPrecision),
                           static_cast<unsigned int>(m_precision), size))
    {
        return size;
    }
    // Also reached by an interval whose SQL code the helper does not know.
    return m_columnSize;
}

unsigned int SqlTypeMetadata::GetDisplaySize(unsigned int length) const
{
    if (IsCharacterType() || IsWideCharacterType())
    {
        return length;
    }
    if (IsBinaryType())
    {
        // Each byte is shown as two hex digits; the 0x literal prefix is not counted.
        return 2 * length;
    }
    if (IsExactNumericType())
    {
        // Two more than the digits, for a sign and a decimal point: precision 38 displays in 40.
        return static_cast<unsigned int>(m_precision + 2);
    }
    if (TDW_SQL_TYPE_TIMESTAMP == GetTDWType() || TDW_SQL_TYPE_TIME == GetTDWType())
    {
        return GetColumnSize(length);
    }
    unsigned int size = 0;
    if (IsIntervalType() &&
        IntervalColumnSize(m_sqlType, static_cast<unsigned int>(m_lengthOrIntervalPrecision),
                           static_cast<unsigned int>(m_precision), size))
    {
        return size + 1;
    }
    return m_displaySize;
}

void SqlTypeMetadata::SetLengthOrIntervalPrecision(SQLULEN value)
{
    // The limit holds only once the interval flag is set; for other types the same field is a
    // plain length of any size. A rejected value leaves the old one in place.
    if (IsIntervalType() && value > static_cast<SQLULEN>(MAX_INTERVAL_PRECISION))
    {
        TDWErrorUtilities::ThrowMaxPrecisionExceeded(value);
    }
    m_lengthOrIntervalPrecision = value;
}

void SqlTypeMetadata::SetPrecision(short precision)
{
    // Families not named in this chain, such as character and integer types, take any precision
    // unchecked.
    if (IsIntervalType())
    {
        if (precision > MAX_INTERVAL_PRECISION)
        {
            TDWErrorUtilities::ThrowMaxPrecisionExceeded(precision);
        }
        if (precision < 0)
        {
            TDWErrorUtilities::ThrowPrecLessThanZero();
        }
    }
    else if (IsExactNumericType())
    {
        if (precision < 0)
        {
            TDWErrorUtilities::ThrowPrecLessThanZero();
        }
        // Keeps the octet length in step with the precision: 10 digits give 12. It happens only
        // when the exact-numeric flag is already on.
        SetOctetLength(static_cast<SQLULEN>(precision) + 2);
    }
    else if (TDW_SQL_TYPE_TIMESTAMP == GetTDWType() || TDW_SQL_TYPE_TIME == GetTDWType())
    {
        if (precision < 0)
        {
            TDWErrorUtilities::ThrowPrecLessThanZero();
        }
        if (precision > MAX_INTERVAL_PRECISION)
        {
            TDWErrorUtilities::ThrowMaxPrecisionExceeded(precision);
        }
    }
    m_precision = precision;
}

void SqlTypeMetadata::SetIsUnsigned(bool isUnsigned)
{
    SingletonWrapperT<SqlTypeMetadataFactory>::s_instance->SetTypeSign(*this, isUnsigned);
}

void SqlTypeMetadata::OnSqlTypeSet()
{
    // This is a snapshot of the flags, not a live view, so it has to run again after they change.
    m_hasPrecision = IsApproximateNumericType() || IsExactNumericType() || IsTimeType() ||
                     IsIntervalType();
}

} // namespace Support
} // namespace Orvex
