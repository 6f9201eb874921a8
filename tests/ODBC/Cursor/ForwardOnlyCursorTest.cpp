/*
 * Drives a forward-only cursor over scripted results and checks where values, lengths, indicators
 * and row statuses land. A test builds a result, opens the cursor on it, binds buffers through the
 * ARD and fetches rowsets. It then reads the caller's buffers, the diagnostics collected by the
 * fetch, or the result's own counts of moves and closes. CursorLayoutTest runs one scenario for
 * three rowset sizes in both layouts, while the CursorTest cases cover partial and empty results,
 * bind offsets, NULLs and errors. Buffers are bound by address, so they must stay alive through
 * each fetch that uses them.
 */
#include "ODBC/Fakes/CursorFixture.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace Orvex::ODBC;
using namespace Orvex::ODBC::Test;

namespace
{
typedef ScriptedResult::Cell Cell;

std::string RowText(SQLULEN row)
{
    return "row" + std::to_string(row);
}

// Rows 1..n of an integer, a text and a double column.
void AddMixedRows(ScriptedResult& result, SQLULEN n)
{
    for (SQLULEN row = 1; row <= n; ++row)
    {
        // All three values follow from the row number, so a value stored at the wrong row shows.
        // Row 2 holds 6, "row2" and 2.5.
        result.AddRow({ScriptedResult::Fixed<SQLINTEGER>(static_cast<SQLINTEGER>(row * 3)), Cell(RowText(row)),
                       ScriptedResult::Fixed<double>(static_cast<double>(row) + 0.5)});
    }
}

struct LayoutCase
{
    const char* name;
    SQLULEN rowsetSize;
    bool rowWise;
};

// One row of row-wise buffers. The struct's size, padding included, is the stride from row to row,
// and it moves each value and its indicator together.
struct RowWiseRow
{
    SQLINTEGER number;
    SQLLEN numberInd;
    // Twenty characters, the declared width of the text column, and the terminating NUL.
    char text[21];
    SQLLEN textInd;
    double real;
    SQLLEN realInd;
};
}

class CursorLayoutTest : public CursorFixture, public ::testing::WithParamInterface<LayoutCase>
{
};

// Every value of every rowset lands at its row's place for both layouts, with
// the status array and the rows fetched, up to a last rowset of 3 rows.
TEST_P(CursorLayoutTest, FetchesEveryRowsetIntoItsBuffers)
{
    const LayoutCase& param = GetParam();
    const SQLULEN size = param.rowsetSize;
    // Size 10 gives 23 rows, read as 10, 10 and 3. With size 1 the five rows make five full
    // rowsets.
    const SQLULEN total = 2 * size + 3;
    ScriptedResult& result = MakeResult({SQL_INTEGER, SQL_VARCHAR, SQL_DOUBLE}, {10, 20, 15});
    AddMixedRows(result, total);
    Open(result);

    std::vector<RowWiseRow> rows(size);
    std::vector<SQLINTEGER> numbers(size);
    std::vector<SQLLEN> numberInds(size);
    std::vector<char> texts(size * 21);
    std::vector<SQLLEN> textInds(size);
    std::vector<double> reals(size);
    std::vector<SQLLEN> realInds(size);
    if (param.rowWise)
    {
        // A bind type other than 0 is the row stride, so only the first row's addresses are bound.
        // The other branch binds whole arrays, whose stride is the element size, or the buffer
        // length 21 for the text.
        SetHeader(SQL_DESC_BIND_TYPE, sizeof(RowWiseRow));
        Bind(1, SQL_C_SLONG, &rows[0].number, 0, &rows[0].numberInd);
        Bind(2, SQL_C_CHAR, rows[0].text, 21, &rows[0].textInd);
        Bind(3, SQL_C_DOUBLE, &rows[0].real, 0, &rows[0].realInd);
    }
    else
    {
        Bind(1, SQL_C_SLONG, numbers.data(), 0, numberInds.data());
        Bind(2, SQL_C_CHAR, texts.data(), 21, textInds.data());
        Bind(3, SQL_C_DOUBLE, reals.data(), 0, realInds.data());
    }

    // 99 is none of the statuses expected below, so an entry the fetch fails to write is noticed.
    std::vector<SQLUSMALLINT> status(size, 99);
    SQLULEN fetched = 0;
    SQLULEN first = 1;
    while (first <= total)
    {
        ASSERT_EQ(SQL_SUCCESS, Fetch(size, status.data(), &fetched)) << "rowset at row " << first;
        const SQLULEN expected = std::min(size, total - first + 1);
        ASSERT_EQ(expected, fetched);
        // The cursor reports the first row of the rowset, counted from 1, not the last row
        // fetched.
        EXPECT_EQ(first, m_cursor->GetCurrentRow());
        for (SQLULEN i = 0; i < size; ++i)
        {
            if (i >= expected)
            {
                EXPECT_EQ(SQL_ROW_NOROW, status[i]) << i;
                continue;
            }
            const SQLULEN row = first + i;
            EXPECT_EQ(SQL_ROW_SUCCESS, status[i]);
            const SQLINTEGER number = param.rowWise ? rows[i].number : numbers[i];
            const std::string text = param.rowWise ? std::string(rows[i].text) : std::string(&texts[i * 21]);
            const SQLLEN textInd = param.rowWise ? rows[i].textInd : textInds[i];
            const SQLLEN numberInd = param.rowWise ? rows[i].numberInd : numberInds[i];
            const double real = param.rowWise ? rows[i].real : reals[i];
            ASSERT_EQ(static_cast<SQLINTEGER>(row * 3), number) << "row " << row;
            ASSERT_EQ(RowText(row), text) << "row " << row;
            ASSERT_EQ(static_cast<SQLLEN>(RowText(row).size()), textInd) << "row " << row;
            // A fixed-width value reports its own size, 4 bytes for SQL_C_SLONG, although it was
            // bound with buffer length 0.
            ASSERT_EQ(4, numberInd) << "row " << row;
            ASSERT_DOUBLE_EQ(static_cast<double>(row) + 0.5, real) << "row " << row;
        }
        first += expected;
    }
    // A fresh marker, since the loop has overwritten the first one: the fetch past the end sets
    // the row count to 0 but leaves the status array as it was.
    std::fill(status.begin(), status.end(), 42);
    EXPECT_EQ(SQL_NO_DATA, Fetch(size, status.data(), &fetched));
    EXPECT_EQ(0u, fetched);
    EXPECT_EQ(42, status[0]);
    EXPECT_TRUE(TakeDiagnostics().empty());
}

// The lambda uses the case name as the test's suffix, so names must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Rowsets,
    CursorLayoutTest,
    ::testing::Values(
        LayoutCase{"RowWise1", 1, true},
        LayoutCase{"ColumnWise1", 1, false},
        LayoutCase{"RowWise10", 10, true},
        LayoutCase{"ColumnWise10", 10, false},
        LayoutCase{"RowWise1000", 1000, true},
        LayoutCase{"ColumnWise1000", 1000, false}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

using CursorTest = CursorFixture;

// Ten rows asked with three left: three statuses, seven SQL_ROW_NOROW, the
// row number of the partial rowset, then the end with the status untouched.
TEST_F(CursorTest, PartialLastRowsetKeepsItsRowNumber)
{
    ScriptedResult& result = MakeResult({SQL_INTEGER, SQL_VARCHAR, SQL_DOUBLE}, {10, 20, 15});
    AddMixedRows(result, 13);
    Open(result);
    SQLINTEGER numbers[10] = {0};
    SQLLEN inds[10] = {0};
    Bind(1, SQL_C_SLONG, numbers, 0, inds);
    SQLUSMALLINT status[10];
    SQLULEN fetched = 0;

    // No current row exists before the first fetch, so asking for its number throws, as it does
    // again after the end.
    EXPECT_THROW(m_cursor->GetCurrentRow(), Orvex::Support::ErrorException);
    ASSERT_EQ(SQL_SUCCESS, Fetch(10, status, &fetched));
    EXPECT_EQ(1u, m_cursor->GetCurrentRow());
    ASSERT_EQ(SQL_SUCCESS, Fetch(10, status, &fetched));
    EXPECT_EQ(3u, fetched);
    // 0 is SQL_ROW_SUCCESS and 3 is SQL_ROW_NOROW.
    const SQLUSMALLINT expected[10] = {0, 0, 0, 3, 3, 3, 3, 3, 3, 3};
    EXPECT_TRUE(std::equal(status, status + 10, expected));
    // The third row of the second rowset is row 13, and 13 * 3 = 39.
    EXPECT_EQ(39, numbers[2]);
    EXPECT_EQ(11u, m_cursor->GetCurrentRow());
    EXPECT_TRUE(m_cursor->IsOnValidRow());

    status[0] = 77;
    EXPECT_EQ(SQL_NO_DATA, Fetch(10, status, &fetched));
    EXPECT_EQ(0u, fetched);
    EXPECT_EQ(77, status[0]);
    EXPECT_FALSE(m_cursor->IsOnValidRow());
    EXPECT_THROW(m_cursor->GetCurrentRow(), Orvex::Support::ErrorException);
}

TEST_F(CursorTest, EmptyResultGivesNoDataEveryTime)
{
    ScriptedResult& result = MakeResult({SQL_INTEGER});
    Open(result);
    SQLUSMALLINT status[2] = {9, 9};
    SQLULEN fetched = 5;
    EXPECT_EQ(SQL_NO_DATA, Fetch(2, status, &fetched));
    EXPECT_EQ(0u, fetched);
    EXPECT_EQ(9, status[0]);
    fetched = 5;
    EXPECT_EQ(SQL_NO_DATA, Fetch(2, status, &fetched));
    EXPECT_EQ(0u, fetched);
    // The second fetch answers from the remembered end: the result was moved once, not once per
    // fetch.
    EXPECT_EQ(1, result.moves);
}

// Bind type 64 with offset 1000: row 3 at +1128; column-wise SQL_C_SLONG row
// 3 at data + 1008 and its indicator at + 1000 + 2 indicator widths.
TEST_F(CursorTest, BindOffsetAndBindTypePlaceRowThree)
{
    struct Case
    {
        SQLULEN bindType;
        std::size_t dataOffset;
        std::size_t indicatorOffset;
    };
    // Row 3 lies two strides in. Bind type 64 moves data and indicator alike by 2 * 64;
    // column-wise, the data moves by 2 * 4 and the indicator by 2 * sizeof(SQLLEN), so the offsets
    // differ.
    for (const Case& c : {Case{64, 1128, 1128}, Case{0, 1008, 1000 + 2 * sizeof(SQLLEN)}})
    {
        ScriptedResult& copy = MakeResult({SQL_INTEGER});
        for (SQLINTEGER value : {7, 8, 9})
        {
            copy.AddRow({ScriptedResult::Fixed(value)});
        }
        Open(copy);
        // Raw bytes let the test look at exact offsets; the alignment suits the SQLINTEGER and
        // SQLLEN values stored in them.
        alignas(8) unsigned char data[2048] = {0};
        alignas(8) unsigned char inds[2048] = {0};
        SQLLEN offset = 1000;
        SetHeader(SQL_DESC_BIND_TYPE, c.bindType);
        // The descriptor takes the address of the offset, not its value, and the fetch adds the
        // offset to data and indicator addresses alike.
        m_ard->SetField(0, SQL_DESC_BIND_OFFSET_PTR, &offset, 0);
        Bind(1, SQL_C_SLONG, data, 0, reinterpret_cast<SQLLEN*>(inds));
        ASSERT_EQ(SQL_SUCCESS, Fetch(3));
        SQLINTEGER third = 0;
        std::memcpy(&third, data + c.dataOffset, sizeof(third));
        SQLLEN third_ind = 0;
        std::memcpy(&third_ind, inds + c.indicatorOffset, sizeof(third_ind));
        EXPECT_EQ(9, third) << "bind type " << c.bindType;
        EXPECT_EQ(4, third_ind) << "bind type " << c.bindType;
        // The offset variable ends with this pass while the ARD lives on, so the pointer is
        // cleared before it can dangle.
        m_ard->SetField(0, SQL_DESC_BIND_OFFSET_PTR, nullptr, 0);
    }
}

// One bad cell neither stops the row nor hides the other cells: a truncated
// text (01004), a NULL without indicator (22002) and an integer too large for
// a tiny integer (22003), each with its row and column, and column 4 still
// converted.
TEST_F(CursorTest, RowErrorsPostRowAndColumnAndGoOn)
{
    ScriptedResult& result = MakeResult({SQL_INTEGER, SQL_VARCHAR, SQL_VARCHAR, SQL_INTEGER, SQL_INTEGER}, {10, 20, 20, 10, 10});
    result.AddRow({ScriptedResult::Fixed<SQLINTEGER>(1), Cell("short"), Cell("x"), ScriptedResult::Fixed<SQLINTEGER>(5),
                   ScriptedResult::Fixed<SQLINTEGER>(6)});
    result.AddRow({ScriptedResult::Fixed<SQLINTEGER>(2), Cell("much too long"), std::nullopt,
                   ScriptedResult::Fixed<SQLINTEGER>(500), ScriptedResult::Fixed<SQLINTEGER>(60)});
    result.AddRow({ScriptedResult::Fixed<SQLINTEGER>(3), Cell("also too long"), Cell("y"),
                   ScriptedResult::Fixed<SQLINTEGER>(7), ScriptedResult::Fixed<SQLINTEGER>(70)});
    Open(result);
    SQLINTEGER first[3];
    SQLLEN firstInd[3];
    // Six bytes hold five characters and the NUL, so "short" fits and the two longer texts are
    // cut.
    char text[3][6];
    SQLLEN textLen[3];
    char other[3][4];
    // SQL_C_STINYINT holds -128 to 127: 5 and 7 fit, 500 does not.
    signed char tiny[3] = {0, 0, 0};
    SQLLEN tinyInd[3];
    SQLINTEGER last[3] = {0, 0, 0};
    SQLLEN lastInd[3];
    Bind(1, SQL_C_SLONG, first, 0, firstInd);
    Bind(2, SQL_C_CHAR, text, 6, textLen);
    // The NULL in row 2 finds no indicator.
    Bind(3, SQL_C_CHAR, other, 4, nullptr);
    Bind(4, SQL_C_STINYINT, tiny, 0, tinyInd);
    Bind(5, SQL_C_SLONG, last, 0, lastInd);
    SQLUSMALLINT status[3];
    SQLULEN fetched = 0;

    // Only row 2 fails, so the call as a whole reports SQL_SUCCESS_WITH_INFO and not SQL_ERROR.
    EXPECT_EQ(SQL_SUCCESS_WITH_INFO, Fetch(3, status, &fetched));
    EXPECT_EQ(3u, fetched);
    EXPECT_EQ(SQL_ROW_SUCCESS, status[0]);
    // Row 2 has a truncation and two errors, and the errors decide its status. Row 3 has a
    // truncation alone.
    EXPECT_EQ(SQL_ROW_ERROR, status[1]);
    EXPECT_EQ(SQL_ROW_SUCCESS_WITH_INFO, status[2]);
    // Each entry is state, row and column. The list goes by column, then by row: row 3's
    // truncation in column 2 stands before row 2's NULL in column 3.
    EXPECT_EQ((std::vector<Diagnostic>{
                  {"01004", 2, 2}, {"01004", 3, 2}, {"22002", 2, 3}, {"22003", 2, 4}}),
              TakeDiagnostics());
    // Column 5 follows the failed columns, so its value shows that the row was converted to its
    // end.
    EXPECT_EQ(60, last[1]);
    EXPECT_EQ(70, last[2]);
    EXPECT_EQ("much ", std::string(text[1]));
    // A bound column reports the whole length of a truncated value.
    EXPECT_EQ(13, textLen[1]);
    EXPECT_EQ(7, tiny[2]);
}

// With no row free of errors the fetch returns SQL_ERROR, yet column 2 is still stored for both
// rows.
TEST_F(CursorTest, EveryRowInErrorFailsTheFetch)
{
    ScriptedResult& result = MakeResult({SQL_INTEGER, SQL_INTEGER});
    result.AddRow({std::nullopt, ScriptedResult::Fixed<SQLINTEGER>(1)});
    result.AddRow({std::nullopt, ScriptedResult::Fixed<SQLINTEGER>(2)});
    Open(result);
    SQLINTEGER values[2];
    SQLINTEGER seconds[2] = {0, 0};
    SQLLEN secondInds[2];
    // Without an indicator the NULL in this column is an error in both rows.
    Bind(1, SQL_C_SLONG, values, 0, nullptr);
    Bind(2, SQL_C_SLONG, seconds, 0, secondInds);
    SQLUSMALLINT status[2];
    EXPECT_EQ(SQL_ERROR, Fetch(2, status));
    EXPECT_EQ(SQL_ROW_ERROR, status[0]);
    EXPECT_EQ(SQL_ROW_ERROR, status[1]);
    EXPECT_EQ(2, seconds[1]);
    EXPECT_EQ((std::vector<Diagnostic>{{"22002", 1, 1}, {"22002", 2, 1}}), TakeDiagnostics());
}

// NULL gives -1 and leaves the data alone; with separate length and
// indicator buffers a piecewise value stores 0 in the indicator, a fixed one
// leaves it alone, and both store their lengths.
TEST_F(CursorTest, NullIndicatorsAndSeparateLengthBuffers)
{
    ScriptedResult& result = MakeResult({SQL_INTEGER, SQL_VARCHAR}, {10, 20});
    result.AddRow({std::nullopt, std::nullopt});
    result.AddRow({ScriptedResult::Fixed<SQLINTEGER>(4), Cell("abc")});
    Open(result);
    SQLINTEGER number = 55;
    char text[8] = "keep";
    SQLLEN numberLen = 0;
    SQLLEN numberInd = 0;
    SQLLEN textLen = 0;
    SQLLEN textInd = 0;
    Bind(1, SQL_C_SLONG, &number, 0, &numberLen);
    Bind(2, SQL_C_CHAR, text, 8, &textLen);
    // Bind hands over the length buffers; these calls then name other variables as indicators, so
    // that NULLs and lengths are reported apart.
    m_ard->SetField(1, SQL_DESC_INDICATOR_PTR, &numberInd, 0);
    m_ard->SetField(2, SQL_DESC_INDICATOR_PTR, &textInd, 0);

    ASSERT_EQ(SQL_SUCCESS, Fetch(1));
    EXPECT_EQ(SQL_NULL_DATA, numberInd);
    EXPECT_EQ(SQL_NULL_DATA, textInd);
    EXPECT_EQ(55, number);
    EXPECT_EQ("keep", std::string(text));

    // 123 is neither SQL_NULL_DATA nor 0, so an untouched indicator can be told from a written
    // one.
    numberInd = 123;
    textInd = 123;
    ASSERT_EQ(SQL_SUCCESS, Fetch(1));
    EXPECT_EQ(4, number);
    EXPECT_EQ(4, numberLen);
    EXPECT_EQ(123, numberInd);
    EXPECT_EQ("abc", std::string(text));
    EXPECT_EQ(3, textLen);
    EXPECT_EQ(0, textInd);
}

TEST_F(CursorTest, StatementLevelErrorsComeBeforeAnyRowMoves)
{
    ScriptedResult& result = MakeResult({SQL_TYPE_DATE, SQL_INTEGER});
    result.AddRow({Cell(), Cell()});
    Open(result);
    // A fetch of the prior rowset is refused with an exception; the check of moves at the end
    // covers this call too.
    EXPECT_THROW(m_cursor->FetchRowset(SQL_FETCH_PRIOR, 0, 1, m_ard.get(), nullptr, nullptr), Orvex::Support::ErrorException);
    SQLINTEGER value = 0;
    SQLLEN ind = 0;
    Bind(1, SQL_C_SLONG, &value, 0, &ind);
    // EXPECT_THROW would prove only the exception's type; the catch block also checks its state
    // and column number.
    try
    {
        Fetch(1);
        FAIL() << "a date column bound as an integer fetched";
    }
    catch (Orvex::Support::ErrorException& error)
    {
        EXPECT_EQ(Orvex::Support::DIAG_07006, error.GetStateKey());
        EXPECT_EQ(1, error.GetColumnNumber());
    }
    EXPECT_EQ(0, result.moves);
}

TEST_F(CursorTest, ClosesItsResultWhenItGoes)
{
    ScriptedResult& result = MakeResult({SQL_INTEGER});
    Open(result);
    // Destroying the cursor closes the result exactly once. The result outlives the cursor, so its
    // counter can still be read.
    m_cursor.reset();
    EXPECT_EQ(1, result.closed);
}

// A new cursor binds from its ARD even when an earlier cursor left the ARD
// marked unchanged, and a refused first fetch does not make it forget.
TEST_F(CursorTest, NewCursorBindsWhateverTheFlagSays)
{
    SQLINTEGER value = 0;
    SQLLEN ind = 0;
    // Bound once, before either cursor is opened; the second cursor must pick up the binding
    // without another Bind.
    Bind(1, SQL_C_SLONG, &value, 0, &ind);
    for (SQLINTEGER expected : {5, 6})
    {
        ScriptedResult& result = MakeResult({SQL_INTEGER});
        result.AddRow({ScriptedResult::Fixed(expected)});
        Open(result);
        // The refused fetch comes before the first good one, so the cursor must still know
        // afterwards that it has yet to bind.
        EXPECT_THROW(m_cursor->FetchRowset(SQL_FETCH_LAST, 0, 1, m_ard.get(), nullptr, nullptr), Orvex::Support::ErrorException);
        ASSERT_EQ(SQL_SUCCESS, Fetch(1));
        EXPECT_EQ(expected, value);
        // A good fetch leaves the ARD marked unchanged, which is the state the second cursor
        // starts from.
        EXPECT_FALSE(m_ard->HasModifiedBoundColumns());
    }
}
