/*
 * Works out where each column's value sits inside a row record and how many such records make up a
 * block. The constructor passes the columns in order to AddSlot, which gets a byte capacity from
 * GetCapacity, adds room for a header and lets the row grow by the slot's size rounded up to the
 * pointer size. The finished row size then fixes the rows per block, the row-offset table size and
 * the block size. Slot order is therefore column order, and a column's index is also its index in
 * m_columns.
 */
#include "DSI/TemporaryTable/RowBlockProperties.h"

#include "DSI/IColumn.h"
#include "DSI/IColumns.h"
#include "Support/EncodingInfo.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/TDWDate.h"
#include "Support/TypedDataWrapper/TDWDayHourInterval.h"
#include "Support/TypedDataWrapper/TDWDayMinuteInterval.h"
#include "Support/TypedDataWrapper/TDWDaySecondInterval.h"
#include "Support/TypedDataWrapper/TDWExactNumericType.h"
#include "Support/TypedDataWrapper/TDWGuid.h"
#include "Support/TypedDataWrapper/TDWHourMinuteInterval.h"
#include "Support/TypedDataWrapper/TDWHourSecondInterval.h"
#include "Support/TypedDataWrapper/TDWMinuteSecondInterval.h"
#include "Support/TypedDataWrapper/TDWSecondInterval.h"
#include "Support/TypedDataWrapper/TDWSingleFieldInterval.h"
#include "Support/TypedDataWrapper/TDWTime.h"
#include "Support/TypedDataWrapper/TDWTimestamp.h"
#include "Support/TypedDataWrapper/TDWYearMonthInterval.h"

#include <sqlext.h>

namespace Orvex::DSI {

using namespace Orvex::Support;

namespace {

// Fixed cells are copied as the bytes of the value a type's holder carries, so each
// capacity must be exactly the size of that value.
constexpr std::uint32_t SINGLE_FIELD_INTERVAL_CAPACITY = 8;
constexpr std::uint32_t DAY_HOUR_INTERVAL_CAPACITY = 12;
constexpr std::uint32_t HOUR_MINUTE_INTERVAL_CAPACITY = 12;
constexpr std::uint32_t SECOND_INTERVAL_CAPACITY = 12;
constexpr std::uint32_t YEAR_MONTH_INTERVAL_CAPACITY = 12;
constexpr std::uint32_t DAY_MINUTE_INTERVAL_CAPACITY = 16;
constexpr std::uint32_t MINUTE_SECOND_INTERVAL_CAPACITY = 16;
constexpr std::uint32_t HOUR_SECOND_INTERVAL_CAPACITY = 20;
constexpr std::uint32_t DAY_SECOND_INTERVAL_CAPACITY = 24;
constexpr std::uint32_t BIGINT_CAPACITY = 8;
constexpr std::uint32_t EXACT_NUMERIC_CAPACITY = 38;
constexpr std::uint32_t TIME_CAPACITY = 12;
constexpr std::uint32_t GUID_CAPACITY = 20;

// A holder type whose size changes stops the build here, before a cell could be copied short or
// read past the end of the value.
static_assert(sizeof(TDWSingleFieldInterval) == SINGLE_FIELD_INTERVAL_CAPACITY, "slot capacity");
static_assert(sizeof(TDWDayHourInterval) == DAY_HOUR_INTERVAL_CAPACITY, "slot capacity");
static_assert(sizeof(TDWHourMinuteInterval) == HOUR_MINUTE_INTERVAL_CAPACITY, "slot capacity");
static_assert(sizeof(TDWSecondInterval) == SECOND_INTERVAL_CAPACITY, "slot capacity");
static_assert(sizeof(TDWYearMonthInterval) == YEAR_MONTH_INTERVAL_CAPACITY, "slot capacity");
static_assert(sizeof(TDWDayMinuteInterval) == DAY_MINUTE_INTERVAL_CAPACITY, "slot capacity");
static_assert(sizeof(TDWMinuteSecondInterval) == MINUTE_SECOND_INTERVAL_CAPACITY, "slot capacity");
static_assert(sizeof(TDWHourSecondInterval) == HOUR_SECOND_INTERVAL_CAPACITY, "slot capacity");
static_assert(sizeof(TDWDaySecondInterval) == DAY_SECOND_INTERVAL_CAPACITY, "slot capacity");
static_assert(sizeof(long long) == BIGINT_CAPACITY, "slot capacity");
static_assert(sizeof(TDWExactNumericType) == EXACT_NUMERIC_CAPACITY, "slot capacity");
static_assert(sizeof(TDWTime) == TIME_CAPACITY, "slot capacity");
static_assert(sizeof(TDWGuid) == GUID_CAPACITY, "slot capacity");
// Dates and timestamps take their metadata's octet length, which the type defaults set.
static_assert(sizeof(TDWDate) == 6, "slot capacity");
static_assert(sizeof(TDWTimestamp) == 16, "slot capacity");

constexpr std::uint64_t POINTER_SIZE = sizeof(void*);

// Integer division drops the remainder after the addition, so with 8-byte pointers 12 becomes 16,
// 16 stays 16 and 0 stays 0.
std::uint64_t RoundUpToPointer(std::uint64_t value)
{
    return (value + POINTER_SIZE - 1) / POINTER_SIZE * POINTER_SIZE;
}

std::uint32_t IntervalCapacity(TDWType type)
{
    switch (type)
    {
        case TDW_SQL_INTERVAL_DAY:
        case TDW_SQL_INTERVAL_HOUR:
        case TDW_SQL_INTERVAL_MINUTE:
        case TDW_SQL_INTERVAL_MONTH:
        case TDW_SQL_INTERVAL_YEAR:
            return SINGLE_FIELD_INTERVAL_CAPACITY;
        case TDW_SQL_INTERVAL_DAY_TO_HOUR:
            return DAY_HOUR_INTERVAL_CAPACITY;
        case TDW_SQL_INTERVAL_HOUR_TO_MINUTE:
            return HOUR_MINUTE_INTERVAL_CAPACITY;
        // Seconds take 12 bytes, unlike the other single fields with 8, because their holder is
        // the larger TDWSecondInterval.
        case TDW_SQL_INTERVAL_SECOND:
            return SECOND_INTERVAL_CAPACITY;
        case TDW_SQL_INTERVAL_YEAR_TO_MONTH:
            return YEAR_MONTH_INTERVAL_CAPACITY;
        case TDW_SQL_INTERVAL_DAY_TO_MINUTE:
            return DAY_MINUTE_INTERVAL_CAPACITY;
        case TDW_SQL_INTERVAL_MINUTE_TO_SECOND:
            return MINUTE_SECOND_INTERVAL_CAPACITY;
        case TDW_SQL_INTERVAL_HOUR_TO_SECOND:
            return HOUR_SECOND_INTERVAL_CAPACITY;
        case TDW_SQL_INTERVAL_DAY_TO_SECOND:
            return DAY_SECOND_INTERVAL_CAPACITY;
        default:
            // An interval type not listed above gets no value bytes, which leaves its slot with
            // the 4-byte header alone.
            return 0;
    }
}

} // namespace

// With 8-byte pointers, a BIGINT and a 10-byte binary column give slots of 12 and 18 bytes, which
// occupy 16 and 24, so the row is 40 bytes. A requested block size of 1000 then holds 1000 / 48 =
// 20 rows, with a 160-byte offset table and an actual block size of 960.
RowBlockProperties::RowBlockProperties(
    IColumns* columns,
    IColumn* extraColumn,
    unsigned int longDataSize,
    unsigned char /* charWidth */,
    unsigned long long requestedBlockSize) :
    m_blockSize(0),
    m_rowSize(0),
    m_rowsPerBlock(0),
    m_rowOffsetTableSize(0)
{
    const std::uint16_t count = columns->GetColumnCount();
    m_columns.reserve(count + ((nullptr == extraColumn) ? 0 : 1));
    for (std::uint16_t i = 0; i < count; ++i)
    {
        AddSlot(columns->GetColumn(i), longDataSize);
    }
    // The extra column goes in after the regular ones so that their indexes stay the same with or
    // without it; its own index is the column count.
    if (nullptr != extraColumn)
    {
        AddSlot(extraColumn, longDataSize);
    }
    m_rowSize = RoundUpToPointer(m_rowSize);

    m_rowsPerBlock = ComputeRowsPerBlock(m_rowSize, requestedBlockSize);
    m_rowOffsetTableSize = m_rowsPerBlock * ROW_OFFSET_ENTRY_SIZE;
    // The block is cut to whole rows, so it is usually a little smaller than requested. It is
    // larger than requested when not even one row with its table entry fits.
    m_blockSize = m_rowsPerBlock * (m_rowSize + ROW_OFFSET_ENTRY_SIZE);
}

// Each row costs its record plus one offset entry. A 40-byte row needs 48 bytes, so a request of
// 100 gives 2 rows and a request of 30 still gives 1. The entry size keeps the divisor above zero
// even for a row without columns.
std::uint64_t RowBlockProperties::ComputeRowsPerBlock(std::uint64_t rowSize, std::uint64_t requestedBlockSize)
{
    const std::uint64_t entrySize = rowSize + ROW_OFFSET_ENTRY_SIZE;
    return (requestedBlockSize >= entrySize) ? (requestedBlockSize / entrySize) : 1;
}

// The tests run from the variable-length types through the special fixed holders to the metadata's
// octet length as the fallback. The result excludes the header, which AddSlot adds according to
// isVariable.
std::uint32_t RowBlockProperties::GetCapacity(IColumn* column, unsigned int longDataSize, bool& isVariable)
{
    SqlTypeMetadata* metadata = column->GetMetadata();
    isVariable = false;
    if (metadata->IsCharacterType() || metadata->IsWideCharacterType() || metadata->IsBinaryType())
    {
        isVariable = true;
        if (metadata->IsLOBType())
        {
            // For long types the caller's limit replaces the column size and is taken as bytes, so
            // it is not scaled by the code unit even for wide text.
            return longDataSize;
        }
        std::uint64_t capacity = column->GetColumnSize();
        if (metadata->IsWideCharacterType())
        {
            // The column size counts code units here while a slot is measured in bytes: 10 units
            // of a two-byte encoding need 20 bytes.
            capacity *= EncodingInfo::GetNumBytesInCodeUnit(metadata->GetEncoding());
        }
        // A slot size must stay within 32 bits; a row that large is refused by the memory
        // manager long before any value is cut.
        const std::uint64_t maxCapacity = UINT32_MAX - VARIABLE_HEADER_SIZE;
        return static_cast<std::uint32_t>((capacity > maxCapacity) ? maxCapacity : capacity);
    }
    if (metadata->IsIntervalType())
    {
        return IntervalCapacity(metadata->GetTDWType());
    }
    const short sqlType = metadata->GetSqlType();
    if (SQL_BIGINT == sqlType)
    {
        return BIGINT_CAPACITY;
    }
    if (metadata->IsExactNumericType() && ((SQL_NUMERIC == sqlType) || (SQL_DECIMAL == sqlType)))
    {
        // Both types are stored as the whole TDWExactNumericType value, so the capacity does not
        // depend on the column's precision.
        return EXACT_NUMERIC_CAPACITY;
    }
    // Both the older and the newer ODBC time code can arrive here, and they share one holder.
    if ((SQL_TIME == sqlType) || (SQL_TYPE_TIME == sqlType))
    {
        return TIME_CAPACITY;
    }
    if (SQL_GUID == sqlType)
    {
        return GUID_CAPACITY;
    }
    return static_cast<std::uint32_t>(metadata->GetOctetLength());
}

void RowBlockProperties::AddSlot(IColumn* column, unsigned int longDataSize)
{
    ColumnProperties slot;
    // GetCapacity also sets m_isVariable, so it has to run before the header size is chosen below.
    const std::uint32_t capacity = GetCapacity(column, longDataSize, slot.m_isVariable);
    // The row size so far is the offset of the new slot, so it must be read before the row grows.
    slot.m_offset = m_rowSize;
    slot.m_size = capacity + (slot.m_isVariable ? VARIABLE_HEADER_SIZE : FIXED_HEADER_SIZE);
    m_columns.push_back(slot);
    // m_size keeps the exact header and value bytes, while the row advances by the rounded size.
    // The next slot therefore starts at a pointer multiple within the row, and the padding belongs
    // to no slot.
    m_rowSize += RoundUpToPointer(slot.m_size);
}

} // namespace Orvex::DSI
