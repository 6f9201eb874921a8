#pragma once

#include "SQLEngine/SEScalarFnID.h"

namespace Orvex {
namespace SQLEngine {

// Which type decides between the byte-string and the wide instance of a string function.
enum class ETStringInstanceDecider
{
    RESULT_TYPE,
    FIRST_EXPECTED_ARGUMENT,
    ARGUMENT_NODE
};

// What a deciding type that is neither narrow nor wide character gives.
enum class ETStringInstanceOtherType
{
    INVALID_SQL_DATA_TYPE,
    WIDE_INSTANCE
};

// A narrow character type (SQL_CHAR, SQL_VARCHAR, SQL_LONGVARCHAR) gives the byte-string instance,
// a wide one (SQL_WCHAR, SQL_WVARCHAR, SQL_WLONGVARCHAR) the wide instance. The error line is the
// one "InvalidSqlDataType" reports, 0 where no error is raised.
struct ETStringInstanceRow
{
    SEScalarFnID m_function;
    ETStringInstanceDecider m_decider;
    ETStringInstanceOtherType m_otherType;
    int m_errorLine;
};

// clang-format off
constexpr ETStringInstanceRow ET_STRING_INSTANCE_TABLE[] = {
    {SE_FN_ASCII, ETStringInstanceDecider::FIRST_EXPECTED_ARGUMENT, ETStringInstanceOtherType::INVALID_SQL_DATA_TYPE, 198},
    {SE_FN_LCASE, ETStringInstanceDecider::RESULT_TYPE, ETStringInstanceOtherType::INVALID_SQL_DATA_TYPE, 365},
    {SE_FN_LOWER, ETStringInstanceDecider::RESULT_TYPE, ETStringInstanceOtherType::INVALID_SQL_DATA_TYPE, 365},
    {SE_FN_UCASE, ETStringInstanceDecider::RESULT_TYPE, ETStringInstanceOtherType::INVALID_SQL_DATA_TYPE, 562},
    {SE_FN_UPPER, ETStringInstanceDecider::RESULT_TYPE, ETStringInstanceOtherType::INVALID_SQL_DATA_TYPE, 562},
    {SE_FN_LENGTH, ETStringInstanceDecider::ARGUMENT_NODE, ETStringInstanceOtherType::WIDE_INSTANCE, 0},
    {SE_FN_INSERT, ETStringInstanceDecider::RESULT_TYPE, ETStringInstanceOtherType::WIDE_INSTANCE, 0},
    {SE_FN_LEFT, ETStringInstanceDecider::RESULT_TYPE, ETStringInstanceOtherType::INVALID_SQL_DATA_TYPE, 370},
    {SE_FN_RIGHT, ETStringInstanceDecider::RESULT_TYPE, ETStringInstanceOtherType::INVALID_SQL_DATA_TYPE, 481},
    {SE_FN_SUBSTRING3, ETStringInstanceDecider::RESULT_TYPE, ETStringInstanceOtherType::INVALID_SQL_DATA_TYPE, 536},
    {SE_FN_SUBSTRING2, ETStringInstanceDecider::RESULT_TYPE, ETStringInstanceOtherType::INVALID_SQL_DATA_TYPE, 531},
    {SE_FN_REPLACE, ETStringInstanceDecider::RESULT_TYPE, ETStringInstanceOtherType::INVALID_SQL_DATA_TYPE, 476},
    {SE_FN_LTRIM, ETStringInstanceDecider::RESULT_TYPE, ETStringInstanceOtherType::INVALID_SQL_DATA_TYPE, 407},
    {SE_FN_RTRIM, ETStringInstanceDecider::RESULT_TYPE, ETStringInstanceOtherType::INVALID_SQL_DATA_TYPE, 491},
    {SE_FN_LOCATE2, ETStringInstanceDecider::FIRST_EXPECTED_ARGUMENT, ETStringInstanceOtherType::INVALID_SQL_DATA_TYPE, 387},
    {SE_FN_LOCATE3, ETStringInstanceDecider::FIRST_EXPECTED_ARGUMENT, ETStringInstanceOtherType::INVALID_SQL_DATA_TYPE, 392},
    {SE_FN_SOUNDEX, ETStringInstanceDecider::FIRST_EXPECTED_ARGUMENT, ETStringInstanceOtherType::INVALID_SQL_DATA_TYPE, 516},
};
// clang-format on

} // namespace SQLEngine
} // namespace Orvex
