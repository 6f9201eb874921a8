/*
 * Checks how a row block lays out its rows and how cells are written, read and positioned within
 * it. RowBlockProperties turns a column list and a byte budget into slot offsets, a row size and a
 * rows-per-block count, and the first tests compare those numbers with hand-computed ones. The
 * fixture then builds one RowBlock on such a layout and drives it through a holder for the long
 * binary column. A row has to be appended before its cells are written or read, and cell calls act
 * on the row the block currently stands on.
 */
#include "StorageTestHelpers.h"

#include "DSI/TemporaryTable/RowBlock.h"
#include "DSI/TemporaryTable/RowBlockProperties.h"
#include "Support/EncodingInfo.h"

#include <sqlext.h>

#include <cstring>

using namespace Orvex::DSI;
using namespace Orvex::DSI::Test;

namespace {

// Row geometry depends on the pointer size, because a slot's end is rounded up before the next
// slot or row begins. Tests that assert exact row or block sizes choose between two expected
// values with this flag.
const bool POINTERS_OF_8 = (8 == sizeof(void*));

TEST(RowBlockPropertiesTest, IntegerAndVarcharRow)
{
    auto columns = MakeColumns({ { SQL_INTEGER, 0 }, { SQL_VARCHAR, 10 } });
    RowBlockProperties layout(columns.get(), nullptr, 256, 1, 1048576);
    ASSERT_EQ(2u, layout.m_columns.size());
    EXPECT_EQ(0u, layout.m_columns[0].m_offset);
    // A slot is larger than its capacity: the 4-byte INTEGER takes 8 bytes, and the VARCHAR(10)
    // below takes 10 + 8 = 18 bytes starting at offset 8.
    EXPECT_EQ(8u, layout.m_columns[0].m_size);
    EXPECT_FALSE(layout.m_columns[0].m_isVariable);
    EXPECT_EQ(8u, layout.m_columns[1].m_offset);
    EXPECT_EQ(18u, layout.m_columns[1].m_size);
    EXPECT_TRUE(layout.m_columns[1].m_isVariable);
    // The VARCHAR slot advances to 20 with 4-byte pointers and to 24 with 8-byte pointers.
    EXPECT_EQ(POINTERS_OF_8 ? 32u : 28u, layout.m_rowSize);
    // Each row costs its own size plus an 8-byte entry in the row offset table. With 32-byte rows
    // that is 1048576 / 40 = 26214 rows, and 26214 * 40 = 1048560 bytes; with 28-byte rows it is
    // 1048576 / 36 = 29127 rows and 1048572 bytes. The block shrinks to the whole rows that fit.
    EXPECT_EQ(POINTERS_OF_8 ? 26214u : 29127u, layout.m_rowsPerBlock);
    EXPECT_EQ(layout.m_rowsPerBlock * 8, layout.m_rowOffsetTableSize);
    EXPECT_EQ(POINTERS_OF_8 ? 1048560u : 1048572u, layout.m_blockSize);

    // A budget of 10 bytes cannot hold even one row, so the count is raised to 1 and the block
    // grows past the budget to one row plus its 8-byte table entry.
    RowBlockProperties tiny(columns.get(), nullptr, 256, 1, 10);
    EXPECT_EQ(1u, tiny.m_rowsPerBlock);
    EXPECT_EQ(POINTERS_OF_8 ? 40u : 36u, tiny.m_blockSize);
}

TEST(RowBlockPropertiesTest, GeometryOfTheThirtyTwoBitRow)
{
    // A 28-byte row, as the INTEGER and VARCHAR(10) row takes on 32-bit builds.
    EXPECT_EQ(29127u, RowBlockProperties::ComputeRowsPerBlock(28, 1048576));
    // 36 is the 28-byte row plus its 8-byte table entry. The sizes 36 and 72 below are exact fits
    // for one and two rows, which pins the division at its boundary.
    EXPECT_EQ(1048572u, RowBlockProperties::ComputeRowsPerBlock(28, 1048576) * 36);
    EXPECT_EQ(1u, RowBlockProperties::ComputeRowsPerBlock(28, 10));
    EXPECT_EQ(1u, RowBlockProperties::ComputeRowsPerBlock(28, 36));
    EXPECT_EQ(2u, RowBlockProperties::ComputeRowsPerBlock(28, 72));
}

struct CapacityCase
{
    // Becomes the suffix of the generated test's name, so it must be unique in the list and hold
    // only characters that googletest accepts in a name.
    const char* name;
    short sqlType;
    std::uint32_t columnLength;
    bool isVariable;
    // Expected bytes of cell data, without the extra bytes that a slot adds. For SQL_WVARCHAR the
    // value is not compared.
    std::uint32_t capacity;
};

class SlotCapacityTest : public ::testing::TestWithParam<CapacityCase>
{
};

TEST_P(SlotCapacityTest, CapacityAndSlotKind)
{
    const CapacityCase& c = GetParam();
    std::unique_ptr<IColumn> column(MakeColumn(c.sqlType, c.columnLength));
    bool isVariable = false;
    const std::uint32_t capacity = RowBlockProperties::GetCapacity(column.get(), 256, isVariable);
    EXPECT_EQ(c.isVariable, isVariable);
    // The byte capacity of a wide column depends on the code unit size of its encoding, so it is
    // computed here from the column's metadata instead of being taken from the table.
    if (SQL_WVARCHAR == c.sqlType)
    {
        EXPECT_EQ(c.columnLength *
                Orvex::Support::EncodingInfo::GetNumBytesInCodeUnit(column->GetMetadata()->GetEncoding()),
            capacity);
    }
    else
    {
        EXPECT_EQ(c.capacity, capacity);
    }
    if (!c.isVariable)
    {
        // Fixed cells are copied as the bytes of the holder's value.
        EXPECT_EQ(c.capacity, MakeHolder(column.get())->GetLength());
    }
}

// Long types declare 100000 but are cut to the limit of 256 that the test passes in, while the
// shorter variable types keep their declared length. Fixed types pass length 0, since their
// capacity follows from the SQL type alone.
INSTANTIATE_TEST_SUITE_P(AllKinds,
    SlotCapacityTest,
    ::testing::Values(CapacityCase{ "Char", SQL_CHAR, 5, true, 5 },
        CapacityCase{ "Varchar", SQL_VARCHAR, 10, true, 10 },
        CapacityCase{ "LongVarchar", SQL_LONGVARCHAR, 100000, true, 256 },
        CapacityCase{ "WVarchar", SQL_WVARCHAR, 10, true, 0 },
        CapacityCase{ "WLongVarchar", SQL_WLONGVARCHAR, 100000, true, 256 },
        CapacityCase{ "VarBinary", SQL_VARBINARY, 7, true, 7 },
        CapacityCase{ "LongVarBinary", SQL_LONGVARBINARY, 100000, true, 256 },
        CapacityCase{ "Bit", SQL_BIT, 0, false, 1 },
        CapacityCase{ "SmallInt", SQL_SMALLINT, 0, false, 2 },
        CapacityCase{ "Integer", SQL_INTEGER, 0, false, 4 },
        CapacityCase{ "BigInt", SQL_BIGINT, 0, false, 8 },
        CapacityCase{ "Real", SQL_REAL, 0, false, 4 },
        CapacityCase{ "Double", SQL_DOUBLE, 0, false, 8 },
        CapacityCase{ "Numeric", SQL_NUMERIC, 0, false, 38 },
        CapacityCase{ "Decimal", SQL_DECIMAL, 0, false, 38 },
        CapacityCase{ "Date", SQL_TYPE_DATE, 0, false, 6 },
        CapacityCase{ "Time", SQL_TIME, 0, false, 12 },
        CapacityCase{ "TypeTime", SQL_TYPE_TIME, 0, false, 12 },
        CapacityCase{ "Timestamp", SQL_TYPE_TIMESTAMP, 0, false, 16 },
        CapacityCase{ "Guid", SQL_GUID, 0, false, 20 },
        CapacityCase{ "IntervalYear", SQL_INTERVAL_YEAR, 0, false, 8 },
        CapacityCase{ "IntervalMonth", SQL_INTERVAL_MONTH, 0, false, 8 },
        CapacityCase{ "IntervalDay", SQL_INTERVAL_DAY, 0, false, 8 },
        CapacityCase{ "IntervalHour", SQL_INTERVAL_HOUR, 0, false, 8 },
        CapacityCase{ "IntervalMinute", SQL_INTERVAL_MINUTE, 0, false, 8 },
        CapacityCase{ "IntervalSecond", SQL_INTERVAL_SECOND, 0, false, 12 },
        CapacityCase{ "IntervalYearToMonth", SQL_INTERVAL_YEAR_TO_MONTH, 0, false, 12 },
        CapacityCase{ "IntervalDayToHour", SQL_INTERVAL_DAY_TO_HOUR, 0, false, 12 },
        CapacityCase{ "IntervalDayToMinute", SQL_INTERVAL_DAY_TO_MINUTE, 0, false, 16 },
        CapacityCase{ "IntervalDayToSecond", SQL_INTERVAL_DAY_TO_SECOND, 0, false, 24 },
        CapacityCase{ "IntervalHourToMinute", SQL_INTERVAL_HOUR_TO_MINUTE, 0, false, 12 },
        CapacityCase{ "IntervalHourToSecond", SQL_INTERVAL_HOUR_TO_SECOND, 0, false, 20 },
        CapacityCase{ "IntervalMinuteToSecond", SQL_INTERVAL_MINUTE_TO_SECOND, 0, false, 16 }),
    [](const ::testing::TestParamInfo<CapacityCase>& info) { return std::string(info.param.name); });

TEST(RowBlockPropertiesTest, ExtraColumnIsTheLastSlot)
{
    // A long column of declared length 0 still gets the full 256-byte capacity, so its slot is 256
    // + 8 = 264 bytes and the extra INTEGER column starts at offset 264.
    auto columns = MakeColumns({ { SQL_LONGVARBINARY, 0 } });
    std::unique_ptr<IColumn> extra(MakeColumn(SQL_INTEGER));
    RowBlockProperties layout(columns.get(), extra.get(), 256, 1, 4096);
    ASSERT_EQ(2u, layout.m_columns.size());
    EXPECT_EQ(264u, layout.m_columns[0].m_size);
    EXPECT_EQ(264u, layout.m_columns[1].m_offset);
    EXPECT_EQ(8u, layout.m_columns[1].m_size);
}

// A block over an INTEGER column and a long binary column with a 256-byte capacity.
class RowBlockTest : public ::testing::Test
{
protected:
    // A row takes 8 + 264 = 272 bytes plus 8 in the offset table, so the 4096-byte budget gives
    // 4096 / 280 = 14 rows per block.
    RowBlockTest() :
        m_columns(MakeColumns({ { SQL_INTEGER, 0 }, { SQL_LONGVARBINARY, 0 } })),
        m_layout(m_columns.get(), nullptr, 256, 1, 4096),
        m_block(0, m_layout),
        m_holder(MakeHolder(m_columns->GetColumn(1)))
    {
    }

    // Reads column 1 of the current row into the shared holder and returns a copy of the bytes, so
    // a later read cannot change an earlier result. A maxLength of -1 reads to the end of the
    // value; more reports whether bytes remain after the piece.
    std::vector<unsigned char> Read(int offset, int maxLength, bool& more)
    {
        more = m_block.RetrieveData(1, m_holder.get(), offset, maxLength);
        const unsigned char* data = static_cast<const unsigned char*>(m_holder->GetBuffer());
        return std::vector<unsigned char>(data, data + m_holder->GetLength());
    }

    // Members are constructed in declaration order, and each one here is built from those above
    // it: the layout needs the columns, the block needs the layout, and the holder needs a column.
    // Reordering them would hand over objects that are not constructed yet.
    std::unique_ptr<DSIResultSetColumns> m_columns;
    RowBlockProperties m_layout;
    RowBlock m_block;
    std::unique_ptr<Orvex::Support::SqlData> m_holder;
};

TEST_F(RowBlockTest, VariableWritesCutAtTheCapacityAndBuildUpInPieces)
{
    ASSERT_TRUE(m_block.AppendRow(0));
    std::vector<unsigned char> bytes(300);
    for (size_t i = 0; i < bytes.size(); ++i)
    {
        bytes[i] = static_cast<unsigned char>(i);
    }
    bool more = false;
    // WriteData returns true when it had to cut the data: 300 bytes keep only the first 256, and
    // below, 10 bytes at offset 250 would end at 260 and are cut at 256 as well.
    EXPECT_TRUE(m_block.WriteData(1, bytes.data(), 300, 0));
    EXPECT_EQ(256u, Read(0, -1, more).size());
    EXPECT_TRUE(m_block.WriteData(1, bytes.data(), 10, 250));
    EXPECT_EQ(256u, Read(0, -1, more).size());
    EXPECT_FALSE(m_block.WriteData(1, bytes.data(), 200, 0));
    // A write sets the value's length to offset plus count, so 10 bytes at offset 100 turn the
    // 200-byte value into one of 110 bytes. The old bytes from 110 on are dropped, while those
    // before offset 100 stay.
    EXPECT_FALSE(m_block.WriteData(1, bytes.data(), 10, 100));
    const std::vector<unsigned char> value = Read(0, -1, more);
    ASSERT_EQ(110u, value.size());
    EXPECT_EQ(0, value[100]);
    EXPECT_EQ(9, value[109]);
    EXPECT_STORAGE_ERROR(m_block.WriteData(1, bytes.data(), 1, 257), "SwapInvalidOffset");
}

TEST_F(RowBlockTest, VariableReadsInPieces)
{
    ASSERT_TRUE(m_block.AppendRow(0));
    std::vector<unsigned char> bytes(100);
    for (size_t i = 0; i < bytes.size(); ++i)
    {
        bytes[i] = static_cast<unsigned char>(i);
    }
    m_block.WriteData(1, bytes.data(), 100, 0);
    bool more = false;
    // Bytes 40 to 89 of 100 are returned, which leaves 10 unread and makes more true.
    std::vector<unsigned char> piece = Read(40, 50, more);
    EXPECT_TRUE(more);
    ASSERT_EQ(50u, piece.size());
    EXPECT_EQ(40, piece[0]);
    piece = Read(40, -1, more);
    EXPECT_FALSE(more);
    EXPECT_EQ(60u, piece.size());
    // An offset equal to the length is a valid read of nothing; one past it, at 101, is an error.
    piece = Read(100, 10, more);
    EXPECT_FALSE(more);
    EXPECT_EQ(0u, piece.size());
    EXPECT_STORAGE_ERROR(Read(101, 10, more), "SwapInvalidOffset");
}

TEST_F(RowBlockTest, NullCellsAndTheHolderMark)
{
    ASSERT_TRUE(m_block.AppendRow(0));
    bool more = false;
    // A newly appended row starts with NULL cells, so reading before any write marks the holder as
    // NULL.
    Read(0, -1, more);
    EXPECT_TRUE(m_holder->IsNull());
    const unsigned char byte = 7;
    m_block.WriteData(1, &byte, 1, 0);
    // A holder that saw a NULL cell before reports the value.
    EXPECT_EQ(1u, Read(0, -1, more).size());
    EXPECT_FALSE(m_holder->IsNull());
    // A null SqlData pointer stores NULL over the existing value; the cast gives the bare nullptr
    // the type that selects this form of WriteData.
    m_block.WriteData(1, static_cast<Orvex::Support::SqlData*>(nullptr), 0);
    Read(0, -1, more);
    EXPECT_TRUE(m_holder->IsNull());
}

TEST_F(RowBlockTest, FixedValuesAreCheckedAgainstTheSlot)
{
    ASSERT_TRUE(m_block.AppendRow(0));
    const std::int32_t value = 123456;
    EXPECT_FALSE(m_block.WriteData(0, &value, sizeof(value), 0));
    std::unique_ptr<Orvex::Support::SqlData> integer(MakeHolder(m_columns->GetColumn(0)));
    EXPECT_FALSE(m_block.RetrieveData(0, integer.get(), 0, -1));
    EXPECT_EQ(value, *static_cast<std::int32_t*>(integer->GetBuffer()));

    const std::int64_t tooLarge = 1;
    // Fixed cells are not cut the way variable ones are: 8 bytes offered to a 4-byte INTEGER raise
    // an error.
    EXPECT_STORAGE_ERROR(m_block.WriteData(0, &tooLarge, sizeof(tooLarge), 0), "SwapInvalidDataLength");
    // A holder smaller than the slot would be overrun.
    std::unique_ptr<IColumn> bitColumn(MakeColumn(SQL_BIT));
    std::unique_ptr<Orvex::Support::SqlData> bit(MakeHolder(bitColumn.get()));
    EXPECT_STORAGE_ERROR(m_block.RetrieveData(0, bit.get(), 0, -1), "SwapInvalidDataLength");
}

TEST_F(RowBlockTest, ColumnAndOffsetChecks)
{
    ASSERT_TRUE(m_block.AppendRow(0));
    EXPECT_STORAGE_ERROR(m_block.CheckColumnAndOffset(2, 0), "SwapInvalidColumnNum");
    EXPECT_STORAGE_ERROR(m_block.CheckColumnAndOffset(0, -1), "SwapInvalidOffset");
    // Offsets are checked against the whole slot and not against the capacity alone, so 7 is the
    // last valid offset of the 8-byte INTEGER slot and 263 that of the 264-byte binary slot.
    EXPECT_STORAGE_ERROR(m_block.CheckColumnAndOffset(0, 8), "SwapInvalidOffset");
    m_block.CheckColumnAndOffset(0, 7);
    m_block.CheckColumnAndOffset(1, 263);
    EXPECT_STORAGE_ERROR(m_block.CheckColumnAndOffset(1, 264), "SwapInvalidOffset");
}

TEST_F(RowBlockTest, AppendAndPositionFollowTheRowNumbers)
{
    // The first append on an empty block fixes its first row number. After that only the next
    // consecutive number is accepted, so 9 is refused while the block holds just row 7, and the
    // refusal leaves the row count alone.
    EXPECT_TRUE(m_block.AppendRow(7));
    EXPECT_EQ(7u, m_block.GetFirstRow());
    EXPECT_FALSE(m_block.AppendRow(9));
    EXPECT_EQ(1u, m_block.GetRowCount());
    EXPECT_TRUE(m_block.AppendRow(8));
    EXPECT_TRUE(m_block.MoveToRow(7));
    // Row data starts right behind the offset table, so the block's first row sits at the table's
    // size. The two failed moves below must leave this position unchanged.
    EXPECT_EQ(m_layout.m_rowOffsetTableSize, m_block.GetCurrentRowOffset());
    EXPECT_FALSE(m_block.MoveToRow(6));
    EXPECT_FALSE(m_block.MoveToRow(9));
    EXPECT_EQ(m_layout.m_rowOffsetTableSize, m_block.GetCurrentRowOffset());
    // Fills the block up to its 14 rows, numbers 7 to 20; row 21 is then refused because the block
    // is full, although its number is the next one.
    for (unsigned long long row = 9; row < 7 + m_layout.m_rowsPerBlock; ++row)
    {
        ASSERT_TRUE(m_block.AppendRow(row));
    }
    EXPECT_FALSE(m_block.AppendRow(7 + m_layout.m_rowsPerBlock));
}

TEST_F(RowBlockTest, UpdateAdoptsWholeRowImagesOnly)
{
    const long long table = static_cast<long long>(m_layout.m_rowOffsetTableSize);
    const long long row = static_cast<long long>(m_layout.m_rowSize);
    // The row count comes from the byte length: the offset table of 14 * 8 = 112 bytes plus 3 *
    // 272 gives 928 bytes, hence 3 rows. The first row number is the block number times the rows
    // per block, here 2 * 14 = 28.
    EXPECT_TRUE(m_block.Update(2, table + 3 * row));
    EXPECT_EQ(3u, m_block.GetRowCount());
    EXPECT_EQ(2u * m_layout.m_rowsPerBlock, m_block.GetFirstRow());
    EXPECT_EQ(2u, m_block.GetBlockNumber());
    // One byte less leaves a partial row, a bare table holds no row, and 0 bytes hold not even the
    // table; Update refuses each of them by returning false.
    EXPECT_FALSE(m_block.Update(2, table + 3 * row - 1));
    EXPECT_FALSE(m_block.Update(2, table));
    EXPECT_FALSE(m_block.Update(2, 0));
}

} // namespace
