/*
 * Checks the object through which a data source reports and reads the outcome of each parameter
 * set in the application's status array. The array is given to the statement as an attribute and
 * reached through its implementation parameter descriptor, so the tests can look at the raw ODBC
 * values directly. They cover which outcome wins when a status is written twice, the translation
 * between DSI and ODBC values, the bounds on set numbers, and running without an array.
 */
#include "ODBC/Parameters/ParameterSetStatusSet.h"
#include "ODBC/Parameters/ParameterFixture.h"
#include "DSI/CallbackException.h"

#include <gtest/gtest.h>

using namespace Orvex::ODBC;
using namespace Orvex::ODBC::Test;
using Orvex::DSI::DSIParamSetStatus;

namespace
{
// A status written over the value already in the array: an error stays,
// and success does not hide a warning.
struct StatusCase
{
    const char* name;
    SQLUSMALLINT before;
    DSIParamSetStatus status;
    SQLUSMALLINT after;
};

class StatusWrites : public ParameterFixture, public ::testing::WithParamInterface<StatusCase>
{
};

TEST_P(StatusWrites, KeepTheWorseOutcome)
{
    const StatusCase& c = GetParam();
    // The second element is a guard: it lies inside the two-set array but is not written, so a
    // write with the wrong offset would show.
    SQLUSMALLINT statuses[2] = {c.before, SQL_PARAM_UNUSED};
    SetAttribute(SQL_ATTR_PARAM_STATUS_PTR, statuses);
    ParameterSetStatusSet status(2, IPD());
    // Set numbers start at 1, so set 1 is element 0.
    status.SetStatus(1, c.status);
    EXPECT_EQ(c.after, statuses[0]);
    EXPECT_EQ(SQL_PARAM_UNUSED, statuses[1]);
}

// The winner cannot be found by comparing the ODBC constants, because their values do not follow
// severity: a warning is 6, an error is 5 and unavailable diagnostics is 1. Each row therefore
// spells out the old value, the new status and the value that must remain.
INSTANTIATE_TEST_SUITE_P(
    ParameterSetStatus,
    StatusWrites,
    ::testing::Values(
        StatusCase{"SuccessOverUnused", SQL_PARAM_UNUSED, Orvex::DSI::DSI_PARAM_SUCCESS, SQL_PARAM_SUCCESS},
        StatusCase{"SuccessKeepsAWarning", SQL_PARAM_SUCCESS_WITH_INFO, Orvex::DSI::DSI_PARAM_SUCCESS, SQL_PARAM_SUCCESS_WITH_INFO},
        StatusCase{"SuccessKeepsDiagnosticsUnavailable", SQL_PARAM_DIAG_UNAVAILABLE, Orvex::DSI::DSI_PARAM_SUCCESS, SQL_PARAM_DIAG_UNAVAILABLE},
        StatusCase{"SuccessKeepsAnError", SQL_PARAM_ERROR, Orvex::DSI::DSI_PARAM_SUCCESS, SQL_PARAM_ERROR},
        StatusCase{"WarningOverSuccess", SQL_PARAM_SUCCESS, Orvex::DSI::DSI_PARAM_SUCCESS_WITH_INFO, SQL_PARAM_SUCCESS_WITH_INFO},
        StatusCase{"WarningKeepsDiagnosticsUnavailable", SQL_PARAM_DIAG_UNAVAILABLE, Orvex::DSI::DSI_PARAM_SUCCESS_WITH_INFO, SQL_PARAM_DIAG_UNAVAILABLE},
        StatusCase{"WarningKeepsAnError", SQL_PARAM_ERROR, Orvex::DSI::DSI_PARAM_SUCCESS_WITH_INFO, SQL_PARAM_ERROR},
        StatusCase{"UnusedKeepsAnError", SQL_PARAM_ERROR, Orvex::DSI::DSI_PARAM_UNUSED, SQL_PARAM_ERROR},
        StatusCase{"DiagnosticsUnavailableOverWarning", SQL_PARAM_SUCCESS_WITH_INFO, Orvex::DSI::DSI_PARAM_DIAG_UNAVAILABLE, SQL_PARAM_DIAG_UNAVAILABLE},
        StatusCase{"ErrorOverWarning", SQL_PARAM_SUCCESS_WITH_INFO, Orvex::DSI::DSI_PARAM_ERROR, SQL_PARAM_ERROR}),
    [](const ::testing::TestParamInfo<StatusCase>& info) { return info.param.name; });

using ParameterSetStatusTest = ParameterFixture;

TEST_F(ParameterSetStatusTest, ReadsBackTheArrayAndRefusesUnknownValues)
{
    // Ordered like the DSI status values 0 to 4, so that the loop below can derive the expected
    // status from the set number: set 3 holds SQL_PARAM_UNUSED and must read back as value 2.
    SQLUSMALLINT statuses[5] = {SQL_PARAM_SUCCESS, SQL_PARAM_SUCCESS_WITH_INFO, SQL_PARAM_UNUSED, SQL_PARAM_DIAG_UNAVAILABLE, SQL_PARAM_ERROR};
    SetAttribute(SQL_ATTR_PARAM_STATUS_PTR, statuses);
    ParameterSetStatusSet status(5, IPD());
    EXPECT_EQ(5u, status.GetStatusSetCount());
    EXPECT_FALSE(status.IsEmpty());
    for (std::uint32_t set = 1; set <= 5; ++set)
    {
        EXPECT_EQ(static_cast<DSIParamSetStatus>(set - 1), status.GetStatus(set)) << "set " << set;
    }
    // The array belongs to the application and can hold any number, so a read has to reject a
    // value that is no ODBC status.
    statuses[0] = 99;
    EXPECT_THROW(status.GetStatus(1), Orvex::DSI::CallbackException);
    EXPECT_THROW(status.SetStatus(2, static_cast<DSIParamSetStatus>(9)), Orvex::DSI::CallbackException);
    // The refused write must leave the old value in place, which means the status is checked
    // before the element is stored.
    EXPECT_EQ(SQL_PARAM_SUCCESS_WITH_INFO, statuses[1]);
    // Set numbers outside the execution's array are the data source's fault.
    EXPECT_EQ("HY000", StateOf([&] { status.SetStatus(6, Orvex::DSI::DSI_PARAM_ERROR); }));
    // Valid numbers here are 1 to 5; 6 and 0 are the nearest ones on either side.
    EXPECT_EQ("HY000", StateOf([&] { status.SetStatus(0, Orvex::DSI::DSI_PARAM_ERROR); }));
}

TEST_F(ParameterSetStatusTest, WithoutAnArrayWritesNothingAndReadsError)
{
    ParameterSetStatusSet status(0, IPD());
    EXPECT_TRUE(status.IsEmpty());
    // With a set count of zero, set 1 is not treated as out of range: the write is silently
    // dropped, unlike the out-of-range writes to a real array.
    status.SetStatus(1, Orvex::DSI::DSI_PARAM_SUCCESS);
    // Nothing was stored by the write above, so the read falls back to the error status.
    EXPECT_EQ(Orvex::DSI::DSI_PARAM_ERROR, status.GetStatus(1));
}
}
