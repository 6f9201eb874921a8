#include "ODBC/Fakes/CursorFixture.h"

#include <gtest/gtest.h>

using namespace Orvex::ODBC;
using namespace Orvex::ODBC::Test;

namespace
{
typedef ScriptedResult::Cell Cell;

class CursorGetDataTest : public CursorFixture
{
protected:
    // Five columns: integer, integer, integer, text, text; `rows` rows.
    void OpenFiveColumns(int rows)
    {
        m_result = &MakeResult(
            {SQL_INTEGER, SQL_INTEGER, SQL_INTEGER, SQL_VARCHAR, SQL_VARCHAR}, {10, 10, 10, 30, 30});
        for (int row = 1; row <= rows; ++row)
        {
            m_result->AddRow({ScriptedResult::Fixed<SQLINTEGER>(row), ScriptedResult::Fixed<SQLINTEGER>(row * 10),
                              ScriptedResult::Fixed<SQLINTEGER>(row * 100), Cell("abcdefghij" + std::to_string(row)),
                              Cell(std::to_string(row * 11111))});
        }
        Open(*m_result);
    }

    std::string GetLong(SQLUSMALLINT column, SQLINTEGER& value)
    {
        SQLLEN ind = 0;
        return GetData(column, SQL_C_SLONG, &value, 0, &ind);
    }

    std::string GetText(SQLUSMALLINT column, std::string& text, SQLLEN size, SQLLEN* ind = nullptr)
    {
        std::vector<char> buffer(static_cast<std::size_t>(size) + 1, '\x7f');
        buffer.back() = '\0';
        SQLLEN local = 0;
        const std::string state = GetData(column, SQL_C_CHAR, buffer.data(), size, (nullptr == ind) ? &local : ind);
        text = (0 < size) ? std::string(buffer.data()) : std::string();
        return state;
    }

    ScriptedResult* m_result = nullptr;
};

// Columns 1 and 3 bound: only columns after the last bound one, in ascending
// order; going back fails and keeps failing for the column read last.
TEST_F(CursorGetDataTest, RestrictedOrderAfterTheLastBoundColumn)
{
    OpenFiveColumns(2);
    SQLINTEGER bound1 = 0;
    SQLINTEGER bound3 = 0;
    SQLLEN ind1 = 0;
    SQLLEN ind3 = 0;
    Bind(1, SQL_C_SLONG, &bound1, 0, &ind1);
    Bind(3, SQL_C_SLONG, &bound3, 0, &ind3);
    ASSERT_EQ(SQL_SUCCESS, Fetch(1));
    EXPECT_EQ(std::vector<bool>({true, false, true, true, true}), m_result->needed);
    SQLINTEGER value = 0;
    std::string text;
    EXPECT_EQ("07009", GetLong(2, value));
    EXPECT_EQ("07009", GetLong(3, value));
    EXPECT_EQ("07009", GetLong(0, value));
    EXPECT_EQ("07009", GetLong(6, value));
    EXPECT_EQ("", GetText(4, text, 40));
    EXPECT_EQ("abcdefghij1", text);
    EXPECT_EQ("", GetText(5, text, 40));
    EXPECT_EQ("11111", text);
    EXPECT_EQ("07009", GetText(4, text, 40));
    EXPECT_EQ("07009", GetText(5, text, 40));
    // A new rowset starts the order afresh.
    ASSERT_EQ(SQL_SUCCESS, Fetch(1));
    EXPECT_EQ("", GetText(4, text, 40));
    EXPECT_EQ("abcdefghij2", text);
}

TEST_F(CursorGetDataTest, SecondCallOnAFixedColumnIsNoData)
{
    OpenFiveColumns(1);
    ASSERT_EQ(SQL_SUCCESS, Fetch(1));
    SQLINTEGER value = 0;
    EXPECT_EQ("", GetLong(1, value));
    EXPECT_EQ(1, value);
    EXPECT_EQ("NO_DATA", GetLong(1, value));
    // A number column read as text converts in one step.
    std::string text;
    EXPECT_EQ("", GetText(2, text, 40));
    EXPECT_EQ("10", text);
    EXPECT_EQ("NO_DATA", GetText(2, text, 40));
}

// A rowset of more than one row refuses SQLGetData; one row allows it again,
// with the bindings unchanged.
TEST_F(CursorGetDataTest, RowsetOfOneAllowsGetDataAgain)
{
    OpenFiveColumns(6);
    SQLINTEGER value = 0;
    ASSERT_EQ(SQL_SUCCESS, Fetch(3));
    EXPECT_EQ("HY109", GetLong(4, value));
    EXPECT_EQ("HY109", GetLong(0, value));
    ASSERT_EQ(SQL_SUCCESS, Fetch(1));
    EXPECT_EQ("", GetLong(1, value));
    EXPECT_EQ(4, value);
}

// A piecewise value continues only in the rowset and column it began in:
// neither a new row nor a fixed-width call in between resumes it.
TEST_F(CursorGetDataTest, PiecewiseValueContinuesOnlyWhereItBegan)
{
    OpenFiveColumns(3);
    std::string text;
    ASSERT_EQ(SQL_SUCCESS, Fetch(1));
    EXPECT_EQ("01004", GetText(4, text, 4));
    EXPECT_EQ("abc", text);
    ASSERT_EQ(SQL_SUCCESS, Fetch(1));
    EXPECT_EQ("01004", GetText(4, text, 4));
    EXPECT_EQ("abc", text);

    // Row 3: column 5 read as a number, then as text with the earlier piece
    // of row 2's column 5 still unread.
    EXPECT_EQ("01004", GetText(5, text, 3));
    ASSERT_EQ(SQL_SUCCESS, Fetch(1));
    SQLINTEGER value = 0;
    EXPECT_EQ("", GetLong(5, value));
    EXPECT_EQ(33333, value);
    EXPECT_EQ("NO_DATA", GetText(5, text, 3));
}

TEST_F(CursorGetDataTest, ChangingTheTypeMidValueFails)
{
    OpenFiveColumns(1);
    ASSERT_EQ(SQL_SUCCESS, Fetch(1));
    std::string text;
    EXPECT_EQ("01004", GetText(4, text, 4));
    SQLWCHAR wide[8];
    SQLLEN ind = 0;
    EXPECT_EQ("HY000", GetData(4, SQL_C_WCHAR, wide, sizeof(wide), &ind));
    // The default C type of a text column is SQL_C_CHAR: it continues.
    char rest[32];
    EXPECT_EQ("", GetData(4, SQL_C_DEFAULT, rest, sizeof(rest), &ind));
    EXPECT_EQ("defghij1", std::string(rest));
}

// Buffer length 0 answers SQL_NO_TOTAL without consuming the value.
TEST_F(CursorGetDataTest, ProbeWithBufferLengthZeroConsumesNothing)
{
    OpenFiveColumns(1);
    ASSERT_EQ(SQL_SUCCESS, Fetch(1));
    SQLLEN ind = 0;
    char none = 'z';
    EXPECT_EQ("01004", GetData(4, SQL_C_CHAR, &none, 0, &ind));
    EXPECT_EQ(SQL_NO_TOTAL, ind);
    EXPECT_EQ('z', none);
    std::string text;
    EXPECT_EQ("", GetText(4, text, 40, &ind));
    EXPECT_EQ("abcdefghij1", text);
    EXPECT_EQ(11, ind);
}

TEST_F(CursorGetDataTest, BeforeTheFirstFetchAndAfterTheEnd)
{
    OpenFiveColumns(1);
    SQLINTEGER value = 0;
    EXPECT_NE("", GetLong(1, value));
    ASSERT_EQ(SQL_SUCCESS, Fetch(1));
    ASSERT_EQ(SQL_NO_DATA, Fetch(1));
    EXPECT_EQ("24000", GetLong(1, value));
}

TEST_F(CursorGetDataTest, NullValueNeedsAnIndicator)
{
    m_result = &MakeResult({SQL_INTEGER, SQL_VARCHAR}, {10, 20});
    m_result->AddRow({std::nullopt, std::nullopt});
    Open(*m_result);
    ASSERT_EQ(SQL_SUCCESS, Fetch(1));
    SQLINTEGER value = 5;
    EXPECT_EQ("22002", GetData(1, SQL_C_SLONG, &value, 0, nullptr));
    char text[4] = "ab";
    SQLLEN ind = 0;
    EXPECT_EQ("", GetData(2, SQL_C_CHAR, text, 4, &ind));
    EXPECT_EQ(SQL_NULL_DATA, ind);
    EXPECT_EQ("ab", std::string(text));
    EXPECT_EQ("NO_DATA", GetData(2, SQL_C_CHAR, text, 4, &ind));
}
// A pair the conversion table refuses is 07006 at the column and leaves the
// column readable with an allowed type.
TEST_F(CursorGetDataTest, RefusedConversionNamesTheColumn)
{
    m_result = &MakeResult({SQL_TYPE_DATE, SQL_VARBINARY}, {10, 10});
    m_result->AddRow({std::nullopt, Cell(std::string("\x01", 1))});
    Open(*m_result);
    ASSERT_EQ(SQL_SUCCESS, Fetch(1));
    SQLINTEGER value = 0;
    SQLLEN ind = 0;
    EXPECT_EQ("07006", GetData(1, SQL_C_SLONG, &value, 0, &ind));
    SQL_DATE_STRUCT date;
    EXPECT_EQ("", GetData(1, SQL_C_TYPE_DATE, &date, 0, &ind));
    EXPECT_EQ(SQL_NULL_DATA, ind);
    EXPECT_EQ("07006", GetData(2, SQL_C_DOUBLE, &value, 0, &ind));
    EXPECT_EQ("07006", GetData(2, SQL_C_TYPE_DATE, &date, 0, &ind));
}
}
