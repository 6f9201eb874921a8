#pragma once

namespace Orvex
{
namespace ODBC
{
// How data at execution was entered; decides the state after it is left.
enum NeedDataSource
{
    NEED_DATA_DIRECT_RESULT_SET = 0,
    NEED_DATA_DIRECT_NO_RESULT_SET = 1,
    NEED_DATA_PREPARED_RESULT_SET = 2,
    NEED_DATA_PREPARED_NO_RESULT_SET = 3,
    NEED_DATA_POSITIONED_S7 = 4,
    NEED_DATA_POSITIONED_S5 = 5,
    NEED_DATA_POSITIONED_S6 = 6
};
}
}
