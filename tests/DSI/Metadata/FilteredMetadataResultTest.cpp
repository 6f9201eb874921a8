/*
 * Checks how a metadata result sits between a catalog source and its caller. A test fills
 * m_columns through TablesColumns and sometimes m_filters, then hands both vectors and a new
 * source to a result. The result moves the source forward, skips rows its filters reject, and
 * answers cells by column index. Read drains a result into strings to compare, while the raw
 * pointer kept to the source gives access to its counters. The order matters: columns and filters
 * must be in place before the result is built, because construction empties the vectors.
 */
#include "DSI/BadColumnException.h"
#include "DSI/DSICustomMetadataColumn.h"
#include "DSI/IColumn.h"
#include "DSI/IColumns.h"
#include "DSI/Metadata/BasicFilteredMetadataResult.h"
#include "DSI/Metadata/DSIEmptyMetadataSource.h"
#include "DSI/Metadata/DSIOutputMetadataColumn.h"
#include "DSI/Metadata/DSIOutputMetadataColumnFactory.h"
#include "DSI/Metadata/NullColumnsMetadataResult.h"
#include "DSI/Metadata/OAMetadataFilter.h"
#include "DSI/Metadata/PVMetadataFilter.h"
#include "MetadataTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace Orvex::DSI;
using namespace Orvex::DSI::Test;
using Orvex::Support::orvex_wstring;

// A source with one custom column (tag 7) that answers the row number as text.
class CustomColumnSource : public InMemorySource
{
public:
    using InMemorySource::InMemorySource;

    void GetCustomColumns(std::vector<DSICustomMetadataColumn*>& out) override
    {
        auto* metadata = Orvex::Support::SingletonWrapperT<Orvex::Support::SqlTypeMetadataFactory>::s_instance
                             ->CreateNewSqlTypeMetadata(-9, false, Orvex::Support::TDWBufferOwnership(0));
        auto* columnMetadata = new DSIColumnMetadata();
        columnMetadata->m_name = orvex_wstring(L"ROW_NUMBER");
        // Tag 7 given here is the one the result passes back to GetCustomMetadata. The metadata
        // objects are handed on through the new column and are not deleted here.
        out.push_back(new DSICustomMetadataColumn(metadata, columnMetadata, 7));
    }

    bool GetCustomMetadata(std::uint16_t tag, Orvex::Support::SqlData* out, std::intptr_t offset, std::intptr_t maxSize)
        override
    {
        EXPECT_EQ(7, tag);
        // m_position is zero-based once the first Move has succeeded, so the third row answers
        // "2".
        return DSITypeUtilities::OutputWVarCharStringData(
            orvex_wstring(std::to_string(m_position)), out, offset, maxSize);
    }
};

class FilteredResult : public testing::Test
{
protected:
    ~FilteredResult() override
    {
        // A result that was built has emptied both vectors, so these loops delete only what no
        // result took over, for instance after a constructor that threw. If a result left its
        // pointers in the vectors, they would be deleted twice.
        for (DSIOutputMetadataColumn* column : m_columns)
        {
            delete column;
        }
        for (DSIMetadataFilter* filter : m_filters)
        {
            delete filter;
        }
    }

    void TablesColumns(int id)
    {
        // The id is cast without a range check, so it must be a valid table id. Id 0 gives the
        // five columns that most expectations here are written for.
        DSIOutputMetadataColumnFactory::PopulateDSIOutputMetadataColumnList(
            &m_objects.m_statement, DSIMetadataTableID(id), m_columns);
    }

    // Three tables in two schemas; REMARKS is NULL on every row but one.
    static std::vector<Row> Tables()
    {
        // Each row starts as an empty map, and a tag that is not set below reads as NULL. That is
        // why the first cell of every expected line is "NULL".
        std::vector<Row> rows(3);
        const char* schemas[] = { "sales", "sales", "hr" };
        const char* tables[] = { "orders", "items", "staff" };
        for (int i = 0; i < 3; ++i)
        {
            rows[i][DSI_TABLE_SCHEM_TAG] = schemas[i];
            rows[i][DSI_TABLE_NAME_TAG] = tables[i];
            rows[i][DSI_TABLE_TYPE_TAG] = "TABLE";
        }
        rows[1][DSI_REMARKS_TAG] = "line items";
        return rows;
    }

    // Every cell of every remaining row, "|"-separated.
    static std::vector<std::string> Read(IResult& result)
    {
        std::vector<std::string> rows;
        // One holder serves all cells, so a result that forgot to set the NULL flag would show up
        // as the previous cell's text repeated.
        TextHolder holder;
        const std::uint16_t count = result.GetSelectColumns()->GetColumnCount();
        // Reading starts after the current position and runs until Move fails. A second call
        // therefore finds rows only once the cursor has been closed.
        while (result.Move(DIR_NEXT, 0))
        {
            std::string row;
            for (std::uint16_t column = 0; column < count; ++column)
            {
                result.RetrieveData(column, holder.Get(), 0, -1);
                row += (column ? "|" : "") + holder.Text();
            }
            rows.push_back(row);
        }
        return rows;
    }

    CatalogObjects m_objects;
    std::vector<DSIOutputMetadataColumn*> m_columns;
    std::vector<DSIMetadataFilter*> m_filters;
};

TEST_F(FilteredResult, FiltersSkipRowsAndNullCellsStayNull)
{
    TablesColumns(0);
    // The schema filter accepts "sales", which leaves orders and items and drops the hr row.
    m_filters.push_back(new PVMetadataFilter(orvex_wstring(L"sales"), orvex_wstring(L"\\"), DSI_TABLE_SCHEM_TAG, true));
    auto* source = new InMemorySource(DSIMetadataRestrictionMap(), Tables());
    BasicFilteredMetadataResult result(source, m_columns, m_filters, nullptr, true);
    EXPECT_TRUE(m_columns.empty());
    EXPECT_TRUE(m_filters.empty());
    // The source is offered the filters once. It has no m_takeTag here, so it takes none and the
    // result has to apply the filter itself.
    EXPECT_EQ(1, source->m_passdownCount);
    EXPECT_EQ((std::vector<std::string>{ "NULL|sales|orders|TABLE|NULL", "NULL|sales|items|TABLE|line items" }),
        Read(result));
    EXPECT_EQ(RESULT_RESULT_SET, result.GetResultType());
    EXPECT_FALSE(result.HasRowCount());
    // With no row count known, the result reports a value with all bits set, matching HasRowCount
    // returning false.
    EXPECT_EQ(~std::uintptr_t(0), result.GetRowCount());
}

TEST_F(FilteredResult, FilteringOffReturnsEveryRowAndNeverAsksTheFilters)
{
    TablesColumns(0);
    // No table is called "none", so applying this filter would leave no rows. Getting all three
    // back shows that it was not consulted.
    m_filters.push_back(new OAMetadataFilter(orvex_wstring(L"none"), DSI_TABLE_NAME_TAG, true));
    auto* source = new InMemorySource(DSIMetadataRestrictionMap(), Tables());
    BasicFilteredMetadataResult result(source, m_columns, m_filters, nullptr, false);
    EXPECT_EQ(0, source->m_passdownCount);
    EXPECT_EQ(3u, Read(result).size());
    EXPECT_TRUE(m_filters.empty()) << "the result owns the filters anyway";
}

TEST_F(FilteredResult, SourceMayTakeFiltersOver)
{
    TablesColumns(0);
    m_filters.push_back(new OAMetadataFilter(orvex_wstring(L"none"), DSI_TABLE_NAME_TAG, true));
    auto* source = new InMemorySource(DSIMetadataRestrictionMap(), Tables());
    // The tag equals the filter's tag, so PassdownFilters moves the filter into m_takenFilters and
    // the source deletes it later.
    source->m_takeTag.reset(new DSIOutputMetadataColumnTag(DSI_TABLE_NAME_TAG));
    BasicFilteredMetadataResult result(source, m_columns, m_filters, nullptr, true);
    ASSERT_EQ(1u, source->m_takenFilters.size());
    // The source stores the filter without applying it, so all three rows come back although none
    // matches.
    EXPECT_EQ(3u, Read(result).size()) << "no filter is left for the result";
}

TEST_F(FilteredResult, RejectingEveryRowWalksTheWholeSource)
{
    TablesColumns(0);
    m_filters.push_back(new OAMetadataFilter(orvex_wstring(L"none"), DSI_TABLE_NAME_TAG, true));
    m_filters.push_back(new OAMetadataFilter(orvex_wstring(L"never"), DSI_TABLE_SCHEM_TAG, true));
    auto* source = new InMemorySource(DSIMetadataRestrictionMap(), Tables());
    BasicFilteredMetadataResult result(source, m_columns, m_filters, nullptr, true);
    EXPECT_FALSE(result.Move(DIR_NEXT, 0));
    // A single Move call steps the source from -1 through rows 0, 1 and 2 to 3, the position past
    // the end.
    EXPECT_EQ(3, source->m_position);
    // The first filter costs one cell read for each of the three rows. Evaluating the second as
    // well would give six.
    EXPECT_EQ(3, source->m_cellReads) << "the second filter is not evaluated once the first rejects";
}

TEST_F(FilteredResult, CatalogListReadsOnlyTheCatalogFromTheSource)
{
    TablesColumns(1);
    std::vector<Row> rows(2);
    rows[0][DSI_TABLE_CAT_TAG] = "impala";
    // This cell has a value in the source, yet the expected line shows NULL in its place, so only
    // the first column is answered from the source.
    rows[0][DSI_TABLE_SCHEM_TAG] = "never read";
    rows[1][DSI_TABLE_CAT_TAG] = "other";
    NullColumnsMetadataResult result(new InMemorySource(DSIMetadataRestrictionMap(), rows), m_columns, m_filters, nullptr);
    EXPECT_EQ((std::vector<std::string>{ "impala|NULL|NULL|NULL|NULL", "other|NULL|NULL|NULL|NULL" }), Read(result));
}

TEST_F(FilteredResult, DerivedColumnsOnTheWrongResultFail)
{
    TablesColumns(2);
    // One row without cells is enough, because Move only has to succeed before the derived column
    // is requested.
    std::vector<Row> rows(1);
    BasicFilteredMetadataResult basic(new InMemorySource(DSIMetadataRestrictionMap(), rows), m_columns, m_filters, nullptr, true);
    ASSERT_TRUE(basic.Move(DIR_NEXT, 0));
    TextHolder holder;
    EXPECT_EQ("CannotGetDerivedDataOnBasicResult",
        KeyOf(CatchError<DSIException>([&] { basic.RetrieveData(0, holder.Get(), 0, -1); })));

    // The first result has already emptied both vectors, so this one is built without columns.
    // GetDerivedMetadata takes the derived id directly and does not need them.
    NullColumnsMetadataResult nulls(new DSIEmptyMetadataSource(DSIMetadataRestrictionMap()), m_columns, m_filters, nullptr);
    const DSIException invalid =
        CatchError<DSIException>([&] { nulls.GetDerivedMetadata(DSI_NOT_DERIVED_COLUMN, holder.Get(), 0, -1); });
    EXPECT_EQ("InvalidDerivedColumnID", KeyOf(invalid));
    EXPECT_TRUE(ParamsOf(invalid).empty()) << "the message names no id";
    // The null id is a valid request: it sets the holder to NULL and returns false, meaning no
    // more data follows.
    EXPECT_FALSE(nulls.GetDerivedMetadata(DSI_NULL_DERIVED_COLUMN, holder.Get(), 0, -1));
    EXPECT_EQ("NULL", holder.Text());
}

TEST_F(FilteredResult, StatisticsFlagMakesColumnNineNull)
{
    TablesColumns(10);
    std::vector<Row> rows(1);
    rows[0][DSI_COLUMN_NAME_TAG] = "c1";
    auto* source = new InMemorySource(DSIMetadataRestrictionMap(), rows);
    BasicFilteredMetadataResult result(source, m_columns, m_filters, nullptr, true);
    ASSERT_TRUE(result.Move(DIR_NEXT, 0));
    TextHolder holder;
    result.RetrieveData(8, holder.Get(), 0, -1);
    EXPECT_EQ("c1", holder.Text());
    EXPECT_FALSE(result.RetrieveData(9, holder.Get(), 0, -1));
    EXPECT_EQ("NULL", holder.Text()) << "ASC_OR_DESC has no value in the source";
    // Column 9 reads as NULL with or without the flag, so the text cannot tell the two cases
    // apart. The read count can: it must stay the same once the flag is set.
    const int reads = source->m_cellReads;
    result.SetIsSqlStatistics(true);
    result.RetrieveData(9, holder.Get(), 0, -1);
    EXPECT_EQ("NULL", holder.Text());
    EXPECT_EQ(reads, source->m_cellReads) << "the source is not asked";
}

TEST_F(FilteredResult, CustomColumnsFollowTheStandardOnes)
{
    TablesColumns(0);
    BasicFilteredMetadataResult result(
        new CustomColumnSource(DSIMetadataRestrictionMap(), Tables()), m_columns, m_filters, nullptr, true);
    IColumns* columns = result.GetSelectColumns();
    // Five standard columns plus one custom column make six, and the custom one has index 5.
    ASSERT_EQ(6, columns->GetColumnCount());
    orvex_wstring name;
    columns->GetColumn(5)->GetName(name);
    EXPECT_EQ("ROW_NUMBER", name.GetAsUTF8());
    const std::vector<std::string> rows = Read(result);
    ASSERT_EQ(3u, rows.size());
    EXPECT_EQ("NULL|hr|staff|TABLE|NULL|2", rows[2]);
    TextHolder holder;
    // Valid indexes are 0 to 5, so 6 is the first one refused, and the error carries that index as
    // its parameter.
    const BadColumnException e = CatchError<BadColumnException>([&] { result.RetrieveData(6, holder.Get(), 0, -1); });
    EXPECT_EQ("InvalidColumnNum", KeyOf(e));
    EXPECT_EQ(std::vector<std::string>{ "6" }, ParamsOf(e));
}

TEST_F(FilteredResult, CursorOperations)
{
    TablesColumns(0);
    auto* source = new InMemorySource(DSIMetadataRestrictionMap(), Tables());
    BasicFilteredMetadataResult result(source, m_columns, m_filters, nullptr, true);
    // An index beyond the five columns, asked before any flag was set, answers false instead of
    // failing.
    EXPECT_FALSE(result.GetDataNeeded(40));
    // Marking index 3 must leave the lower indexes unmarked, which the checks on 0 and 2 confirm.
    result.SetDataNeeded(3, true);
    EXPECT_FALSE(result.GetDataNeeded(0));
    EXPECT_FALSE(result.GetDataNeeded(2));
    EXPECT_TRUE(result.GetDataNeeded(3));
    result.SetCursorType(CURSOR_FORWARD_ONLY);
    const DSIException cursor = CatchError<DSIException>([&] { result.SetCursorType(DSICursorType(1)); });
    EXPECT_EQ("CursorTypeNotSupported", KeyOf(cursor));
    EXPECT_EQ(std::vector<std::string>{ "1" }, ParamsOf(cursor));
    EXPECT_EQ("CellmarkingNotSupported", KeyOf(CatchError<DSIException>([&] { result.MarkCell(0); })));
    result.SetFetchRowsetSize(100);
    EXPECT_EQ(3u, Read(result).size());
    // The first Read left the source past its last row. Closing the cursor puts it back before row
    // 0, so the second Read sees three rows again.
    result.CloseCursor();
    EXPECT_EQ(1, source->m_closeCount);
    EXPECT_EQ(3u, Read(result).size()) << "this source walks its rows again";
}

TEST_F(FilteredResult, NullSourceLeavesTheVectorsWithTheCaller)
{
    TablesColumns(0);
    m_filters.push_back(new OAMetadataFilter(orvex_wstring(L"x"), DSI_TABLE_NAME_TAG, true));
    // The constructor throws before it takes anything over, so the five columns and the filter
    // stay with the fixture, which deletes them.
    const DSIException e =
        CatchError<DSIException>([&] { BasicFilteredMetadataResult(nullptr, m_columns, m_filters, nullptr, true); });
    EXPECT_EQ("MetadataSourceNotFound", KeyOf(e));
    EXPECT_EQ(5u, m_columns.size());
    EXPECT_EQ(1u, m_filters.size());
}

} // namespace
