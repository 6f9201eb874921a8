/*
 * Fixes the object sizes of the interval types at compile time, together with the properties that
 * byte-wise copying needs, and then checks at run time how default-constructed values print. A
 * change to a type's members that alters its size stops the build here instead of corrupting
 * stored bytes later.
 */
#include "Support/TypedDataWrapper/TDWDayHourInterval.h"
#include "Support/TypedDataWrapper/TDWDayMinuteInterval.h"
#include "Support/TypedDataWrapper/TDWDaySecondInterval.h"
#include "Support/TypedDataWrapper/TDWHourMinuteInterval.h"
#include "Support/TypedDataWrapper/TDWHourSecondInterval.h"
#include "Support/TypedDataWrapper/TDWMinuteSecondInterval.h"
#include "Support/TypedDataWrapper/TDWSecondInterval.h"
#include "Support/TypedDataWrapper/TDWSingleFieldInterval.h"
#include "Support/TypedDataWrapper/TDWYearMonthInterval.h"

#include <gtest/gtest.h>

#include <type_traits>

using namespace Orvex::Support;

// Holders and key buffers copy these values as bytes.
static_assert(sizeof(TDWSingleFieldInterval) == 8, "holder size");
static_assert(sizeof(TDWYearMonthInterval) == 12, "holder size");
static_assert(sizeof(TDWHourMinuteInterval) == 12, "holder size");
static_assert(sizeof(TDWHourSecondInterval) == 20, "holder size");
static_assert(sizeof(TDWMinuteSecondInterval) == 16, "holder size");
static_assert(sizeof(TDWSecondInterval) == 12, "holder size");
static_assert(sizeof(TDWDayHourInterval) == 12, "holder size");
static_assert(sizeof(TDWDayMinuteInterval) == 16, "holder size");
static_assert(sizeof(TDWDaySecondInterval) == 24, "holder size");
// Copying an object with memcpy is only defined for trivially copyable types, so a user-written
// copy constructor or destructor would break this.
static_assert(std::is_trivially_copyable<TDWHourSecondInterval>::value, "copied as bytes");
static_assert(std::is_trivially_copyable<TDWDaySecondInterval>::value, "copied as bytes");
// A virtual function would add a hidden pointer to each object, changing its size and putting an
// address among the copied bytes.
static_assert(!std::is_polymorphic<TDWYearMonthInterval>::value, "no virtual operations");

TEST(TDWIntervalLayoutTest, DefaultsArePositiveZero)
{
    // Expects no minus sign, two digits in the fields after the first, and no fraction when
    // ToString gets no precision.
    EXPECT_EQ("0", TDWSingleFieldInterval().ToString());
    EXPECT_EQ("0-00", TDWYearMonthInterval().ToString());
    EXPECT_EQ("0:00", TDWHourMinuteInterval().ToString());
    EXPECT_EQ("0:00:00", TDWHourSecondInterval().ToString());
    EXPECT_EQ("0:00", TDWMinuteSecondInterval().ToString());
    EXPECT_EQ("0", TDWSecondInterval().ToString());
    EXPECT_EQ("0 00", TDWDayHourInterval().ToString());
    EXPECT_EQ("0 00:00", TDWDayMinuteInterval().ToString());
    EXPECT_EQ("0 00:00:00", TDWDaySecondInterval().ToString());
}
