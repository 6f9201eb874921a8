/*
 * Maps each scalar-function id to the way its node is built. The factory uses the id directly as
 * an index, reads the selection to learn what must be decided first, then calls the row's maker;
 * the line serves only the errors. Since position stands for identity, two compile-time checks at
 * the end tie the rows to the id enumeration, and a wrong table does not build. Taking the address
 * of a maker instantiates it for its class, which is why the headers of the function classes are
 * included here.
 */
#pragma once

#include "SQLEngine/ETree/Value/ETScalarFnMakers.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETAbsFn.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETACosFn.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETAsciiFn.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETASinFn.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETATan2Fn.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETATanFn.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETCeilingFn.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETCharFn.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETConcatFn.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETCosFn.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETCotFn.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETCurDateFn.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETCurrentTime1Fn.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETCurTimeFn.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETCurTimestamp1Fn.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETCurTimestampFn.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETDatabaseFn.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETDayNameFn.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETDayOfMonthFn.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETDayOfWeekFn.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETDayOfYearFn.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETDegreesFn.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETExpFn.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETFloorFn.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETHourFn.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETIfNullFn.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETInsertFn.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETLCaseFn.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETLeftFn.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETLengthFn.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETLocate2Fn.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETLocate3Fn.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETLog10Fn.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETLogFn.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETLTrimFn.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETMinuteFn.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETModFn.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETMonthFn.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETMonthNameFn.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETNowFn.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETNullFn.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETPiFn.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETPowerFn.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETQuarterFn.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETRadiansFn.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETRand0Fn.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETRand1Fn.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETRepeatFn.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETReplaceFn.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETRightFn.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETRoundFn.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETRTrimFn.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETSecondFn.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETSignFn.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETSinFn.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETSoundExFn.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETSqrtFn.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETSubstring2Fn.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETSubstring3Fn.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETTanFn.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETTimestampAddFn.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETTimestampDiffFn.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETTruncateFn.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETUCaseFn.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETUserFn.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETWeekFn.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETWeekIsoFn.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETYearFn.h"
#include "SQLEngine/SEScalarFnID.h"

#include <cstddef>

namespace Orvex {
namespace SQLEngine {

// How the factory chooses the instance of a function's class.
enum class ETScalarFnSelection
{
    // One class, whatever the types.
    FIXED,
    // The byte-string or wide instance, as the string-instance table decides for the function.
    CHARACTER_WIDTH,
    // The instance on the value type of the result type; SIGN too, so that an unsigned argument
    // reaches an unsigned instance (0 or 1) rather than the signed one of its width.
    NUMERIC,
    // Never built here: "LogicError".
    REFUSED
};

// One function id: its selection, the maker of its class and the line its error reports
// ("InvalidSqlDataType" for NUMERIC, "LogicError" for REFUSED, 0 for the others; the character
// functions' lines are in the string-instance table).
struct ETScalarFnRow
{
    // The id that the row's position must equal. The factory finds a row by index and does not
    // compare this field; it is there for the order check below and for the reader. ASCII is id 0,
    // CHAR is 1 and CONCAT is 2, so a new function's row has to stand at exactly the place its id
    // has in the enumeration, not simply at the end of the group it seems to belong to.
    SEScalarFnID m_id;
    // Must agree with the maker. A Width maker in a row not marked CHARACTER_WIDTH would compile,
    // but the factory would leave the width flag false and the byte-string instance would be built
    // even for wide text. CHARACTER_WIDTH in turn requires a row in the string-instance table, or
    // the lookup fails. Handling strings is not enough to need it: CONCAT and REPEAT are FIXED
    // because each has a single class. NUMERIC and FIXED take the same path through the factory,
    // as the numeric maker picks its instance from the value type already in the call.
    ETScalarFnSelection m_selection;
    // The kind of maker follows from the constructor of the class: Nullary for one without
    // parameters, WithArguments for one that takes the argument list, WithContext for DATABASE and
    // USER. SPACE has a maker of its own. Several ids may share one class, so a change to it
    // reaches them all: CURDATE and CURRENT_DATE both build ETCurDateFn, LCASE and LOWER both
    // build ETLCaseFn. Null is allowed only together with REFUSED, because the factory calls the
    // maker of any other row without testing it.
    ETScalarFnMakers::Maker m_maker;
    // A fixed number that goes into the error, unrelated to where the row stands, so it does not
    // change when rows move. If ABS has a result type without a numeric instance, its maker
    // answers null and the factory reports InvalidSqlDataType with 193; CONVERT always reports
    // LogicError with 245. A 0 is not reported, because the makers of those rows either return a
    // node or throw by themselves, and a character function's type error takes its line from the
    // other table.
    int m_line;
};

// clang-format off
constexpr ETScalarFnRow ET_SCALAR_FN_TABLE[] = {
    {SE_FN_ASCII, ETScalarFnSelection::CHARACTER_WIDTH, &ETScalarFnMakers::Width<ETAsciiFn>, 0},
    {SE_FN_CHAR, ETScalarFnSelection::FIXED, &ETScalarFnMakers::WithArguments<ETCharFn>, 0},
    {SE_FN_CONCAT, ETScalarFnSelection::FIXED, &ETScalarFnMakers::WithArguments<ETConcatFn>, 0},
    {SE_FN_INSERT, ETScalarFnSelection::CHARACTER_WIDTH, &ETScalarFnMakers::Width<ETInsertFn>, 0},
    {SE_FN_LCASE, ETScalarFnSelection::CHARACTER_WIDTH, &ETScalarFnMakers::Width<ETLCaseFn>, 0},
    {SE_FN_LEFT, ETScalarFnSelection::CHARACTER_WIDTH, &ETScalarFnMakers::Width<ETLeftFn>, 0},
    {SE_FN_LENGTH, ETScalarFnSelection::CHARACTER_WIDTH, &ETScalarFnMakers::Width<ETLengthFn>, 0},
    {SE_FN_LOCATE2, ETScalarFnSelection::CHARACTER_WIDTH, &ETScalarFnMakers::Width<ETLocate2Fn>, 0},
    {SE_FN_LOCATE3, ETScalarFnSelection::CHARACTER_WIDTH, &ETScalarFnMakers::Width<ETLocate3Fn>, 0},
    {SE_FN_LTRIM, ETScalarFnSelection::CHARACTER_WIDTH, &ETScalarFnMakers::Width<ETLTrimFn>, 0},
    {SE_FN_REPEAT, ETScalarFnSelection::FIXED, &ETScalarFnMakers::WithArguments<ETRepeatFn>, 0},
    {SE_FN_REPLACE, ETScalarFnSelection::CHARACTER_WIDTH, &ETScalarFnMakers::Width<ETReplaceFn>, 0},
    {SE_FN_RIGHT, ETScalarFnSelection::CHARACTER_WIDTH, &ETScalarFnMakers::Width<ETRightFn>, 0},
    {SE_FN_RTRIM, ETScalarFnSelection::CHARACTER_WIDTH, &ETScalarFnMakers::Width<ETRTrimFn>, 0},
    {SE_FN_SOUNDEX, ETScalarFnSelection::CHARACTER_WIDTH, &ETScalarFnMakers::Width<ETSoundExFn>, 0},
    {SE_FN_SPACE, ETScalarFnSelection::FIXED, &ETScalarFnMakers::Space, 0},
    {SE_FN_SUBSTRING3, ETScalarFnSelection::CHARACTER_WIDTH, &ETScalarFnMakers::Width<ETSubstring3Fn>, 0},
    {SE_FN_SUBSTRING2, ETScalarFnSelection::CHARACTER_WIDTH, &ETScalarFnMakers::Width<ETSubstring2Fn>, 0},
    {SE_FN_UCASE, ETScalarFnSelection::CHARACTER_WIDTH, &ETScalarFnMakers::Width<ETUCaseFn>, 0},
    {SE_FN_CURDATE, ETScalarFnSelection::FIXED, &ETScalarFnMakers::Nullary<ETCurDateFn>, 0},
    {SE_FN_CURTIME, ETScalarFnSelection::FIXED, &ETScalarFnMakers::Nullary<ETCurTimeFn>, 0},
    {SE_FN_CURRENT_DATE, ETScalarFnSelection::FIXED, &ETScalarFnMakers::Nullary<ETCurDateFn>, 0},
    {SE_FN_CURRENT_TIME, ETScalarFnSelection::FIXED, &ETScalarFnMakers::Nullary<ETCurTimeFn>, 0},
    {SE_FN_CURRENT_TIME1, ETScalarFnSelection::FIXED, &ETScalarFnMakers::WithArguments<ETCurrentTime1Fn>, 0},
    {SE_FN_CURRENT_TIMESTAMP, ETScalarFnSelection::FIXED, &ETScalarFnMakers::Nullary<ETCurTimestampFn>, 0},
    {SE_FN_CURRENT_TIMESTAMP1, ETScalarFnSelection::FIXED, &ETScalarFnMakers::WithArguments<ETCurTimestamp1Fn>, 0},
    {SE_FN_DAYNAME, ETScalarFnSelection::FIXED, &ETScalarFnMakers::WithArguments<ETDayNameFn>, 0},
    {SE_FN_DAYOFMONTH, ETScalarFnSelection::FIXED, &ETScalarFnMakers::WithArguments<ETDayOfMonthFn>, 0},
    {SE_FN_DAYOFWEEK, ETScalarFnSelection::FIXED, &ETScalarFnMakers::WithArguments<ETDayOfWeekFn>, 0},
    {SE_FN_DAYOFYEAR, ETScalarFnSelection::FIXED, &ETScalarFnMakers::WithArguments<ETDayOfYearFn>, 0},
    {SE_FN_HOUR, ETScalarFnSelection::FIXED, &ETScalarFnMakers::WithArguments<ETHourFn>, 0},
    {SE_FN_MINUTE, ETScalarFnSelection::FIXED, &ETScalarFnMakers::WithArguments<ETMinuteFn>, 0},
    {SE_FN_MONTH, ETScalarFnSelection::FIXED, &ETScalarFnMakers::WithArguments<ETMonthFn>, 0},
    {SE_FN_MONTHNAME, ETScalarFnSelection::FIXED, &ETScalarFnMakers::WithArguments<ETMonthNameFn>, 0},
    {SE_FN_NOW, ETScalarFnSelection::FIXED, &ETScalarFnMakers::Nullary<ETNowFn>, 0},
    {SE_FN_QUARTER, ETScalarFnSelection::FIXED, &ETScalarFnMakers::WithArguments<ETQuarterFn>, 0},
    {SE_FN_SECOND, ETScalarFnSelection::FIXED, &ETScalarFnMakers::WithArguments<ETSecondFn>, 0},
    {SE_FN_TIMESTAMPADD, ETScalarFnSelection::FIXED, &ETScalarFnMakers::WithArguments<ETTimestampAddFn>, 0},
    {SE_FN_TIMESTAMPDIFF, ETScalarFnSelection::FIXED, &ETScalarFnMakers::WithArguments<ETTimestampDiffFn>, 0},
    {SE_FN_WEEK, ETScalarFnSelection::FIXED, &ETScalarFnMakers::WithArguments<ETWeekFn>, 0},
    {SE_FN_WEEK_ISO, ETScalarFnSelection::FIXED, &ETScalarFnMakers::WithArguments<ETWeekIsoFn>, 0},
    {SE_FN_YEAR, ETScalarFnSelection::FIXED, &ETScalarFnMakers::WithArguments<ETYearFn>, 0},
    {SE_FN_ABS, ETScalarFnSelection::NUMERIC, &ETScalarFnMakers::Numeric<ETAbsFn>, 193},
    {SE_FN_ACOS, ETScalarFnSelection::FIXED, &ETScalarFnMakers::WithArguments<ETACosFn>, 0},
    {SE_FN_ASIN, ETScalarFnSelection::FIXED, &ETScalarFnMakers::WithArguments<ETASinFn>, 0},
    {SE_FN_ATAN, ETScalarFnSelection::FIXED, &ETScalarFnMakers::WithArguments<ETATanFn>, 0},
    {SE_FN_ATAN2, ETScalarFnSelection::FIXED, &ETScalarFnMakers::WithArguments<ETATan2Fn>, 0},
    {SE_FN_CEILING, ETScalarFnSelection::NUMERIC, &ETScalarFnMakers::Numeric<ETCeilingFn>, 229},
    {SE_FN_COS, ETScalarFnSelection::FIXED, &ETScalarFnMakers::WithArguments<ETCosFn>, 0},
    {SE_FN_COT, ETScalarFnSelection::FIXED, &ETScalarFnMakers::WithArguments<ETCotFn>, 0},
    {SE_FN_DEGREES, ETScalarFnSelection::FIXED, &ETScalarFnMakers::WithArguments<ETDegreesFn>, 0},
    {SE_FN_EXP, ETScalarFnSelection::FIXED, &ETScalarFnMakers::WithArguments<ETExpFn>, 0},
    {SE_FN_FLOOR, ETScalarFnSelection::NUMERIC, &ETScalarFnMakers::Numeric<ETFloorFn>, 332},
    {SE_FN_LOG, ETScalarFnSelection::FIXED, &ETScalarFnMakers::WithArguments<ETLogFn>, 0},
    {SE_FN_LOG10, ETScalarFnSelection::FIXED, &ETScalarFnMakers::WithArguments<ETLog10Fn>, 0},
    {SE_FN_MOD, ETScalarFnSelection::NUMERIC, &ETScalarFnMakers::Numeric<ETModFn>, 417},
    {SE_FN_PI, ETScalarFnSelection::FIXED, &ETScalarFnMakers::Nullary<ETPiFn>, 0},
    {SE_FN_POWER, ETScalarFnSelection::FIXED, &ETScalarFnMakers::WithArguments<ETPowerFn>, 0},
    {SE_FN_RADIANS, ETScalarFnSelection::FIXED, &ETScalarFnMakers::WithArguments<ETRadiansFn>, 0},
    {SE_FN_RAND0, ETScalarFnSelection::FIXED, &ETScalarFnMakers::Nullary<ETRand0Fn>, 0},
    {SE_FN_RAND1, ETScalarFnSelection::FIXED, &ETScalarFnMakers::WithArguments<ETRand1Fn>, 0},
    {SE_FN_ROUND, ETScalarFnSelection::NUMERIC, &ETScalarFnMakers::Numeric<ETRoundFn>, 486},
    {SE_FN_SIGN, ETScalarFnSelection::NUMERIC, &ETScalarFnMakers::Numeric<ETSignFn>, 506},
    {SE_FN_SIN, ETScalarFnSelection::FIXED, &ETScalarFnMakers::WithArguments<ETSinFn>, 0},
    {SE_FN_SQRT, ETScalarFnSelection::FIXED, &ETScalarFnMakers::WithArguments<ETSqrtFn>, 0},
    {SE_FN_TAN, ETScalarFnSelection::FIXED, &ETScalarFnMakers::WithArguments<ETTanFn>, 0},
    {SE_FN_TRUNCATE, ETScalarFnSelection::NUMERIC, &ETScalarFnMakers::Numeric<ETTruncateFn>, 556},
    {SE_FN_DATABASE, ETScalarFnSelection::FIXED, &ETScalarFnMakers::WithContext<ETDatabaseFn>, 0},
    {SE_FN_IFNULL, ETScalarFnSelection::FIXED, &ETScalarFnMakers::WithArguments<ETIfNullFn>, 0},
    {SE_FN_NULL, ETScalarFnSelection::FIXED, &ETScalarFnMakers::Nullary<ETNullFn>, 0},
    {SE_FN_USER, ETScalarFnSelection::FIXED, &ETScalarFnMakers::WithContext<ETUserFn>, 0},
    {SE_FN_CONVERT, ETScalarFnSelection::REFUSED, nullptr, 245},
    {SE_FN_CAST, ETScalarFnSelection::REFUSED, nullptr, 224},
    {SE_FN_LOWER, ETScalarFnSelection::CHARACTER_WIDTH, &ETScalarFnMakers::Width<ETLCaseFn>, 0},
    {SE_FN_UPPER, ETScalarFnSelection::CHARACTER_WIDTH, &ETScalarFnMakers::Width<ETUCaseFn>, 0},
};
// clang-format on

// The table is indexed by id: one row per id, in id order.
constexpr bool ETScalarFnTableIsInIdOrder()
{
    // The bound is computed from the array itself, so added rows are checked without touching this
    // function. It has to remain constexpr, with the table constexpr too, for the assertion below
    // to evaluate it during compilation.
    for (std::size_t k = 0; k < sizeof(ET_SCALAR_FN_TABLE) / sizeof(ET_SCALAR_FN_TABLE[0]); ++k)
    {
        // If the rows of CHAR and CONCAT were swapped, position 1 would hold id 2 and the check
        // would fail there. A duplicated row is caught as well, since its second copy stands one
        // place too far.
        if (static_cast<std::size_t>(ET_SCALAR_FN_TABLE[k].m_id) != k)
        {
            // One misplaced row is enough to reject the table, as the factory would build another
            // function's class for that id.
            return false;
        }
    }
    // Here each position k holds id k, so there are neither gaps nor duplicates up to the last
    // row. Rows missing at the end are not noticed here; the count assertion finds those.
    return true;
}
// SE_FN_UNKNOWN comes directly after the last real id, so its value is the number of functions.
// Without the row for UPPER the remaining rows would still be in order, and only this count would
// fail. A new id placed before SE_FN_UNKNOWN needs its row here, and the factory's own upper
// bound, which names SE_FN_UPPER, must follow if the new id comes last.
static_assert(SE_FN_UNKNOWN == sizeof(ET_SCALAR_FN_TABLE) / sizeof(ET_SCALAR_FN_TABLE[0]), "one row per function id");
// The count alone would accept two exchanged rows: with SIGN and SIN swapped the size is
// unchanged, yet a call of one would build the other. An id inserted in the middle of the
// enumeration shifts all later ids by one, so its row must go in at the same place.
static_assert(ETScalarFnTableIsInIdOrder(), "rows in id order");

} // namespace SQLEngine
} // namespace Orvex
