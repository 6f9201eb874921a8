/*
 * Exercises the row sources and the column list used for catalog results. A source works as a
 * cursor: Move steps to a row, GetMetadata writes one cell of it into a holder, and CloseCursor
 * lets the rows be read again. The column list test joins factory-made columns with custom ones
 * and reads them through one zero-based index.
 */
#include "DSI/BadColumnException.h"
#include "DSI/DSICustomMetadataColumn.h"
#include "DSI/Metadata/DSIEmptyMetadataSource.h"
#include "DSI/Metadata/DSIMetadataColumns.h"
#include "DSI/Metadata/DSIOutputMetadataColumn.h"
#include "DSI/Metadata/DSIOutputMetadataColumnFactory.h"
#include "DSI/Metadata/DSITableTypeOnlyMetadataSource.h"
#include "../TestDriver.h"
#include "MetadataTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace Orvex::DSI;
using namespace Orvex::DSI::Test;
using Orvex::Support::orvex_wstring;

// Reads from the current position until Move returns false and leaves the cursor open, so a second
// walk needs CloseCursor first. The final arguments 0 and -1 ask for the cell from its start
// without a length limit.
std::vector<std::string> Walk(DSIMetadataSource& source)
{
    TextHolder holder;
    std::vector<std::string> rows;
    while (source.Move(DIR_NEXT, 0))
    {
        source.GetMetadata(DSI_TABLE_TYPE_TAG, holder.Get(), 0, -1);
        rows.push_back(holder.Text());
    }
    return rows;
}

TEST(TableTypeOnlySource, DefaultTypesThenNothingUntilClosed)
{
    // Braces are needed here: with parentheses the line would declare a function instead of an
    // object.
    DSITableTypeOnlyMetadataSource source{ DSIMetadataRestrictionMap() };
    const std::vector<std::string> types = { "TABLE", "SYSTEM TABLE", "VIEW" };
    EXPECT_EQ(types, Walk(source));
    // An exhausted source stays exhausted; another Move does not wrap round to the first row.
    EXPECT_FALSE(source.Move(DIR_NEXT, 0));
    source.CloseCursor();
    EXPECT_EQ(types, Walk(source));
}

TEST(TableTypeOnlySource, GivenListPiecesAndErrors)
{
    // An explicitly empty list gives no rows, unlike the one-argument constructor, which falls
    // back to the three default types.
    DSITableTypeOnlyMetadataSource empty(DSIMetadataRestrictionMap(), {});
    EXPECT_FALSE(empty.Move(DIR_NEXT, 0));

    DSITableTypeOnlyMetadataSource source(DSIMetadataRestrictionMap(), { orvex_wstring(L"EXTERNAL") });
    TextHolder holder;
    EXPECT_THROW(source.GetMetadata(DSI_TABLE_TYPE_TAG, holder.Get(), 0, -1), DSIException) << "before the first row";
    // The rejected direction does not use up the row, as the DIR_NEXT below still finds it.
    const DSIException direction = CatchError<DSIException>([&] { source.Move(DIR_FIRST, 0); });
    EXPECT_EQ("ResultSetTraverseDirNotSupported", KeyOf(direction));
    EXPECT_EQ(std::vector<std::string>{ "0" }, ParamsOf(direction));
    // With a single row in the list, an offset of 7 would run past the end if it counted.
    ASSERT_TRUE(source.Move(DIR_NEXT, 7)) << "the offset is not used";
    const BadColumnException tag = CatchError<BadColumnException>([&] { source.GetMetadata(DSI_TABLE_NAME_TAG, holder.Get(), 0, -1); });
    EXPECT_EQ("InvalidColumnNum", KeyOf(tag));
    EXPECT_EQ(std::vector<std::string>{ "2" }, ParamsOf(tag));
    // The result tells whether more text remains: offset 0 with limit 4 gives EXTE and true, then
    // offset 4 without a limit gives RNAL and false.
    EXPECT_TRUE(source.GetMetadata(DSI_TABLE_TYPE_TAG, holder.Get(), 0, 4));
    EXPECT_EQ("EXTE", holder.Text());
    EXPECT_FALSE(source.GetMetadata(DSI_TABLE_TYPE_TAG, holder.Get(), 4, -1));
    EXPECT_EQ("RNAL", holder.Text());
}

TEST(EmptySource, NoRowsNullCellsAndDefaults)
{
    DSIMetadataRestrictionMap restrictions{ { DSI_TABLE_NAME_TAG, orvex_wstring(L"t") } };
    DSIEmptyMetadataSource source(restrictions);
    EXPECT_FALSE(source.Move(DIR_NEXT, 0));
    EXPECT_FALSE(source.Move(DIR_LAST, 0));
    TextHolder holder;
    // This source needs no current row: the cell reads as null although no Move succeeded.
    EXPECT_FALSE(source.GetMetadata(DSI_TABLE_NAME_TAG, holder.Get(), 0, -1));
    EXPECT_EQ("NULL", holder.Text());
    const DSIException e = CatchError<DSIException>([&] { source.GetCustomMetadata(0, holder.Get(), 0, -1); });
    EXPECT_EQ("FuncNotSupported", KeyOf(e));
    std::vector<DSICustomMetadataColumn*> custom;
    source.GetCustomColumns(custom);
    EXPECT_TRUE(custom.empty());
    std::vector<DSIMetadataFilter*> filters;
    source.PassdownFilters(filters);
    EXPECT_TRUE(filters.empty());
}

TEST(MetadataColumns, OutputColumnsThenCustomColumns)
{
    CatalogObjects objects;
    std::vector<DSIOutputMetadataColumn*> output;
    DSIOutputMetadataColumnFactory::PopulateDSIOutputMetadataColumnList(&objects.m_statement, DSIMetadataTableID(0), output);
    std::vector<DSICustomMetadataColumn*> custom;
    // Two custom columns follow the five output columns, so indexes 0 to 4 are output, 5 and 6 are
    // custom, and 7 is the first invalid one.
    for (std::uint16_t tag : { 100, 101 })
    {
        custom.push_back(new DSICustomMetadataColumn(
            Orvex::Support::SingletonWrapperT<Orvex::Support::SqlTypeMetadataFactory>::s_instance->CreateNewSqlTypeMetadata(
                4, false, Orvex::Support::TDWBufferOwnership(0)),
            new DSIColumnMetadata(), tag));
    }
    // Ownership stays with the test, which deletes the columns of both lists itself at the end.
    DSIMetadataColumns columns(output, custom);
    EXPECT_EQ(7, columns.GetColumnCount());
    EXPECT_EQ(output[4], columns.GetColumn(4));
    EXPECT_EQ(custom[0], columns.GetColumn(5));
    EXPECT_EQ(custom[1], columns.GetColumn(6));
    const BadColumnException e = CatchError<BadColumnException>([&] { columns.GetColumn(7); });
    EXPECT_EQ("InvalidColumnNum", KeyOf(e));
    EXPECT_EQ(std::vector<std::string>{ "7" }, ParamsOf(e));

    RecordingLogger log(Orvex::Support::LOG_TRACE);
    columns.LogColumns(&log);
    std::vector<std::string> names;
    for (const std::string& line : log.m_lines)
    {
        const std::size_t at = line.find("\tName: ");
        if (std::string::npos != at)
        {
            // The marker is seven characters long, counting the tab and the trailing blank, so the
            // rest of the line is the name.
            names.push_back(line.substr(at + 7));
        }
    }
    EXPECT_EQ((std::vector<std::string>{ "TABLE_CAT", "TABLE_SCHEM", "TABLE_NAME", "TABLE_TYPE", "REMARKS", "", "" }), names)
        << "output columns, then the (unnamed) custom columns";
    for (DSIOutputMetadataColumn* column : output)
    {
        delete column;
    }
    for (DSICustomMetadataColumn* column : custom)
    {
        delete column;
    }
}

} // namespace
