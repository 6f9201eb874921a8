/*
 * Gives the C interval conversion tests their common parts: fixtures that hold the conversion
 * switches, a plain description of an interval's fields, a function that writes them into the ODBC
 * structure, and a factory for the converter of a kind. A test fills a CInterval, sets its
 * precisions separately, and asks MakeCToSql for the converter. The same C type has to be used
 * throughout, because the union member, interval_type and the converter class each depend on it.
 */
#pragma once

#include "Support/TypedDataWrapper/Conversions/CTSIntervalDayHourCvt.h"
#include "Support/TypedDataWrapper/Conversions/CTSIntervalDayMinuteCvt.h"
#include "Support/TypedDataWrapper/Conversions/CTSIntervalDaySecondCvt.h"
#include "Support/TypedDataWrapper/Conversions/CTSIntervalHourMinuteCvt.h"
#include "Support/TypedDataWrapper/Conversions/CTSIntervalHourSecondCvt.h"
#include "Support/TypedDataWrapper/Conversions/CTSIntervalMinuteSecondCvt.h"
#include "Support/TypedDataWrapper/Conversions/CTSIntervalSecondCvt.h"
#include "Support/TypedDataWrapper/Conversions/CTSIntervalSingleFieldCvt.h"
#include "Support/TypedDataWrapper/Conversions/ConversionSwitchesGuard.h"
#include "Support/TypedDataWrapper/Conversions/IntervalTestSupport.h"
#include "Support/TypedDataWrapper/Conversions/KernelTestSupport.h"
#include "Support/TypedDataWrapper/TDWExactNumericType.h"

#include <sqlext.h>

#include <memory>

namespace Orvex {
namespace Support {
namespace IntervalTest {

// The typed-data singletons, a process string converter for the wide
// targets, and the conversion switches restored after each test.
class CIntervalFixture : public KernelTest::KernelFixture
{
protected:
    // googletest builds a new fixture object for each test, so the guard lives for one test; as a
    // member it is destroyed before the kernel base.
    TypedDataTest::ConversionSwitchesGuard m_guard;
};

// Uses WithParamInterface, not TestWithParam, because KernelFixture already brings the googletest
// base class and a second one would be ambiguous.
template <typename T>
class CIntervalFixtureT : public KernelTest::KernelFixture, public ::testing::WithParamInterface<T>
{
protected:
    TypedDataTest::ConversionSwitchesGuard m_guard;
};

// The fields of an application's structure as a test writes them; only the
// ones of the structure's kind are read.
struct CFields
{
    SQLUINTEGER m_day;
    SQLUINTEGER m_hour;
    SQLUINTEGER m_minute;
    SQLUINTEGER m_second;
    SQLUINTEGER m_fraction;
};

// A structure of C type cType; YEAR and MONTH structures take m_day as
// their count.
inline void Fill(CInterval& source, short cType, const CFields& fields, SQLSMALLINT sign)
{
    SQL_INTERVAL_STRUCT& s = source.Structure();
    // Relies on ODBC numbering both sets of codes in the same order: SQL_C_INTERVAL_DAY is two
    // above the YEAR code and so becomes SQL_IS_DAY.
    s.interval_type = static_cast<SQLINTERVAL>(cType - SQL_C_INTERVAL_YEAR + SQL_IS_YEAR);
    s.interval_sign = sign;
    // year_month and day_second share a union, so the writes further down would overwrite a YEAR
    // or MONTH count; hence the early returns.
    if (SQL_C_INTERVAL_YEAR == cType)
    {
        s.intval.year_month.year = fields.m_day;
        return;
    }
    if (SQL_C_INTERVAL_MONTH == cType)
    {
        s.intval.year_month.month = fields.m_day;
        return;
    }
    // All five are written whatever the kind, which lets a test put junk such as hour 9 into a
    // SECOND interval and check that it is not read.
    s.intval.day_second.day = fields.m_day;
    s.intval.day_second.hour = fields.m_hour;
    s.intval.day_second.minute = fields.m_minute;
    s.intval.day_second.second = fields.m_second;
    s.intval.day_second.fraction = fields.m_fraction;
}

// The member of T of the family that serves the C interval type cType.
template <typename T>
std::unique_ptr<ICToSqlConverter> MakeCToSql(short cType)
{
    switch (cType)
    {
        case SQL_C_INTERVAL_DAY_TO_HOUR:
            return std::make_unique<CTSIntervalDayHourCvt<T>>();
        case SQL_C_INTERVAL_DAY_TO_MINUTE:
            return std::make_unique<CTSIntervalDayMinuteCvt<T>>();
        case SQL_C_INTERVAL_DAY_TO_SECOND:
            return std::make_unique<CTSIntervalDaySecondCvt<T>>();
        case SQL_C_INTERVAL_HOUR_TO_MINUTE:
            return std::make_unique<CTSIntervalHourMinuteCvt<T>>();
        case SQL_C_INTERVAL_HOUR_TO_SECOND:
            return std::make_unique<CTSIntervalHourSecondCvt<T>>();
        case SQL_C_INTERVAL_MINUTE_TO_SECOND:
            return std::make_unique<CTSIntervalMinuteSecondCvt<T>>();
        case SQL_C_INTERVAL_SECOND:
            return std::make_unique<CTSIntervalSecondCvt<T>>();
        case SQL_C_INTERVAL_YEAR:
            // The template constant has to name the same field as the case label; nothing else
            // ties the two together.
            return std::make_unique<CTSIntervalSingleFieldCvt<TDW_SQL_C_INTERVAL_YEAR, T>>();
        case SQL_C_INTERVAL_MONTH:
            return std::make_unique<CTSIntervalSingleFieldCvt<TDW_SQL_C_INTERVAL_MONTH, T>>();
        case SQL_C_INTERVAL_DAY:
            return std::make_unique<CTSIntervalSingleFieldCvt<TDW_SQL_C_INTERVAL_DAY, T>>();
        case SQL_C_INTERVAL_HOUR:
            return std::make_unique<CTSIntervalSingleFieldCvt<TDW_SQL_C_INTERVAL_HOUR, T>>();
        case SQL_C_INTERVAL_MINUTE:
            return std::make_unique<CTSIntervalSingleFieldCvt<TDW_SQL_C_INTERVAL_MINUTE, T>>();
        default:
            // ADD_FAILURE marks the test as failed without stopping it, and the callers use the
            // pointer at once, so a further kind needs its case here first.
            ADD_FAILURE() << "no C interval type " << cType;
            return nullptr;
    }
}

} // namespace IntervalTest
} // namespace Support
} // namespace Orvex
