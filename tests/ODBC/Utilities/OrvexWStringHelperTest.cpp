/*
 * Passes one six-character string to the wide-string helper with different buffers and checks the
 * text, reported length, truncation flag and warning record. The calls share their variables, so
 * each starts from what the last one left.
 */
#include "ODBC/Diagnostics/DiagManager.h"
#include "ODBC/Utilities/OrvexWStringHelper.h"
#include "Support/InvalidArgumentException.h"

#include <gtest/gtest.h>

#include <sqlext.h>

#include <algorithm>

using namespace Orvex::ODBC;
using namespace Orvex::Support;

TEST(OrvexWStringHelperTest, LengthsTruncationAndTheWarning)
{
    DiagManager listener(nullptr, "", "");
    const orvex_wstring text("abcdef");
    SQLWCHAR buffer[16];
    std::int32_t length = 0;
    bool truncated = true;

    OrvexWStringHelper::ExtractWStringForODBCReturnValue(text, true, nullptr, 0, &length, &listener, &truncated);
    EXPECT_EQ(6, length);
    EXPECT_FALSE(truncated);

    std::fill(buffer, buffer + 16, SQLWCHAR('#'));
    // Six units hold five characters and the terminator, so 'f' is cut while the reported length
    // stays the full 6.
    OrvexWStringHelper::ExtractWStringForODBCReturnValue(text, true, buffer, 6, &length, &listener, &truncated);
    EXPECT_TRUE(truncated);
    EXPECT_EQ(6, length);
    EXPECT_EQ(SQLWCHAR('e'), buffer[4]);
    EXPECT_EQ(SQLWCHAR(0), buffer[5]);
    EXPECT_EQ(1, listener.GetNumberOfRecords());
    EXPECT_TRUE(listener.HasWarning());

    std::int16_t shortLength = 0;
    // With false the sizes count bytes: six two-byte characters give 12, and with the terminator
    // they take 14 of the 16.
    OrvexWStringHelper::ExtractWStringForODBCReturnValue(
        text, false, buffer, std::int16_t(16), &shortLength, nullptr, &truncated);
    EXPECT_FALSE(truncated);
    EXPECT_EQ(12, shortLength);
    EXPECT_EQ(SQLWCHAR(0), buffer[6]);

    EXPECT_THROW(
        OrvexWStringHelper::ExtractWStringForODBCReturnValue(text, true, buffer, -2, &length, nullptr, &truncated),
        InvalidArgumentException);
    // The negative size just refused is accepted when there is no buffer to fill.
    OrvexWStringHelper::ExtractWStringForODBCReturnValue(text, true, nullptr, -2, &length, nullptr, &truncated);
    EXPECT_EQ(6, length);
}
