/*
 * Reads the source twice over, in effect: once from its cursor into a spool, to learn the widest
 * value of each column, and once from the spool into a sorted table whose slots fit those widths.
 * Long values of non-key columns go to a second spool, and the row holds an 8-byte locator
 * instead. All this runs in the constructor; afterwards the calls go to the sorted table, except
 * that RetrieveData follows locators and GetSelectColumns asks the source. The source is therefore
 * kept after its cursor is closed.
 */
#include "SQLEngine/DSIExt/DSIExtSortedResultSet.h"

#include "SQLEngine/DSIExt/DSIExtFittedColumn.h"
#include "SQLEngine/DSIExt/DSIExtValueSpool.h"

#include "DSI/DSIException.h"
#include "DSI/DSIResultSetColumn.h"
#include "DSI/IColumn.h"
#include "DSI/IColumns.h"
#include "DSI/TemporaryTable/StorageErrors.h"
#include "DSI/TemporaryTable/TemporaryTable.h"
#include "SQLEngine/Materializer/ETTemporaryTableInfo.h"
#include "SQLEngine/SEErrorPlace.h"
#include "Support/TypedDataWrapper/SingletonWrapperT.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlDataFactory.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"

#include <sqlext.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

namespace Orvex {
namespace SQLEngine {

namespace {

const char* const SOURCE_PATH = "DSIExt/DSIExtSortedResultSet.cpp";

// The temporary storage the catalog results are sorted in.
const unsigned char CHAR_WIDTH = 2;
const unsigned int BLOCK_SIZE = 0x100000;
const std::uintptr_t BLOCK_COUNT = 8;

} // namespace

DSIExtSortedResultSet::DSIExtSortedResultSet(Support::AutoPtr<DSI::IResult> source, const std::vector<SESortSpec>& keys,
    DSIExtCustomBehaviorProvider* provider, unsigned int nullCollation)
    : m_source(std::move(source))
{
    // Tested before ReadSource, which dereferences the source at once.
    if (m_source.IsNull())
    {
        SE_THROW_INVALID_ARG(SOURCE_PATH);
    }
    ReadSource(keys, provider, nullCollation);
}

DSIExtSortedResultSet::~DSIExtSortedResultSet()
{
    // The table is described by the fitted columns, which refer to the source's.
    m_sortedTable.Reset();
}

void DSIExtSortedResultSet::ReadSource(
    const std::vector<SESortSpec>& keys, DSIExtCustomBehaviorProvider* provider, unsigned int nullCollation)
{
    DSI::IColumns* columns = m_source->GetSelectColumns();
    const std::uint16_t columnCount = columns->GetColumnCount();
    std::vector<std::unique_ptr<Support::SqlData>> holders;
    holders.reserve(columnCount);
    for (std::uint16_t column = 0; column < columnCount; ++column)
    {
        // Every column is requested, as each is stored whatever the caller will later read.
        m_source->SetDataNeeded(column, true);
        holders.emplace_back(Support::SingletonWrapperT<Support::SqlDataFactory>::s_instance->CreateNewSqlData(
            columns->GetColumn(column)->GetMetadata()));
    }

    // The table's rows have one fixed slot per column, sized from its column size: the values
    // wait in the spool at their actual length until the widest of each column is known, and
    // the table is then sized to hold exactly those.
    std::unique_ptr<DSIExtValueSpool> spool(new DSIExtValueSpool(BLOCK_SIZE));
    std::vector<std::uint32_t> widest(columnCount, 0);
    std::uint64_t rowCount = 0;
    while (m_source->Move(DSI::DIR_NEXT, 1))
    {
        for (std::uint16_t column = 0; column < columnCount; ++column)
        {
            Support::SqlData* holder = holders[column].get();
            // The holder is reused for each row, so a NULL left by the row before is cleared
            // first.
            holder->SetNull(false);
            m_source->RetrieveData(column, holder, 0, -1);
            if (!holder->IsNull())
            {
                widest[column] = std::max(widest[column], holder->GetLength());
            }
            // NULLs are spooled too: the spool then holds one entry per column and row, in reading
            // order, which is what lets the second pass find values without positions.
            spool->Write(holder);
        }
        ++rowCount;
    }
    m_source->CloseCursor();

    // Must come before the table is made, which takes its row layout from m_storedColumns.
    DescribeStoredColumns(columns, keys, widest);
    m_sortedTable = Support::AutoPtr<ETSortedTemporaryTable>(new ETSortedTemporaryTable(keys,
        Support::AutoPtr<DSI::TemporaryTableInfo>(new ETTemporaryTableInfo(m_storedColumns.get(), nullptr, false)),
        nullptr, CHAR_WIDTH, BLOCK_SIZE, BLOCK_COUNT, m_isCanceled, provider, nullCollation));

    spool->Rewind();
    // Reads in the order of the first pass, rows outside and columns inside; another order would
    // put values into the wrong holders.
    for (std::uint64_t row = 0; row < rowCount; ++row)
    {
        m_sortedTable->AppendRow(true);
        for (std::uint16_t column = 0; column < columnCount; ++column)
        {
            Support::SqlData* holder = holders[column].get();
            spool->Read(holder);
            // MoveOutOfRow returns the one shared locator, which the next long value overwrites,
            // so it is written to the table at once.
            m_sortedTable->WriteData(column, m_isOutOfRow[column] ? MoveOutOfRow(holder) : holder, 0);
        }
    }
    // The spool's file goes before the sort makes its second store.
    spool.reset();
    // Appending is over here; later calls only read by position.
    if (m_outOfRowValues)
    {
        m_outOfRowValues->Rewind();
    }
    // The sort may reorder rows freely: a locator travels with its row, and the position it holds
    // stays valid because the out-of-row values do not move.
    m_sortedTable->Sort();
}

void DSIExtSortedResultSet::DescribeStoredColumns(
    DSI::IColumns* columns, const std::vector<SESortSpec>& keys, const std::vector<std::uint32_t>& widest)
{
    const std::uint16_t columnCount = columns->GetColumnCount();
    std::vector<bool> isKey(columnCount, false);
    for (const SESortSpec& key : keys)
    {
        // A key beyond the last column is passed over, as it would index outside isKey.
        if (key.m_column < columnCount)
        {
            isKey[key.m_column] = true;
        }
    }
    m_storedColumns.reset(new DSI::DSIResultSetColumns());
    m_isOutOfRow.assign(columnCount, false);
    for (std::uint16_t column = 0; column < columnCount; ++column)
    {
        DSI::IColumn* sourceColumn = columns->GetColumn(column);
        Support::SqlTypeMetadata* metadata = sourceColumn->GetMetadata();
        const bool isVariable =
            metadata->IsCharacterType() || metadata->IsWideCharacterType() || metadata->IsBinaryType();
        // Keys are compared in the row and stay there whole. Another column whose widest value
        // is longer than a row keeps of a long value would widen every row for a few values (or,
        // for long data, be cut: this table has no source to read the rest from again): its
        // values go out of the row, which holds where they are.
        if (isVariable && !isKey[column] && (widest[column] > DSI::TemporaryTable::GetMaxCachedLOBSize()))
        {
            // The limit itself still fits: a column whose widest value is exactly that long stays
            // in the row.
            m_isOutOfRow[column] = true;
            m_storedColumns->AddColumn(MakeLocatorColumn());
            // One spool and one locator serve all such columns and are made for the first of them;
            // without any, both stay null.
            if (!m_outOfRowValues)
            {
                m_outOfRowValues.reset(new DSIExtValueSpool(BLOCK_SIZE));
                m_locator.reset(Support::SingletonWrapperT<Support::SqlDataFactory>::s_instance->CreateNewSqlData(
                    m_storedColumns->GetColumn(column)->GetMetadata()));
            }
        }
        else
        {
            m_storedColumns->AddColumn(new DSIExtFittedColumn(sourceColumn, widest[column]));
        }
    }
}

DSI::IColumn* DSIExtSortedResultSet::MakeLocatorColumn()
{
    std::unique_ptr<Support::SqlTypeMetadata> type(
        Support::SingletonWrapperT<Support::SqlTypeMetadataFactory>::s_instance->CreateNewSqlTypeMetadata(
            SQL_BIGINT, true, Support::TDWBufferOwnership(0)));
    std::unique_ptr<DSI::DSIColumnMetadata> columnMetadata(new DSI::DSIColumnMetadata());
    DSI::IColumn* column = new DSI::DSIResultSetColumn(type.get(), columnMetadata.get());
    // Released only after the constructor has returned, so that both are still freed if it throws.
    type.release();
    columnMetadata.release();
    return column;
}

Support::SqlData* DSIExtSortedResultSet::MoveOutOfRow(Support::SqlData* value)
{
    // A NULL is recorded in the locator alone and appends nothing.
    m_locator->SetNull(value->IsNull());
    if (!value->IsNull())
    {
        const std::uint32_t length = value->GetLength();
        // Only the position of the length is kept. The bytes must follow directly, because the
        // reader looks for them 4 bytes further on.
        const std::uint64_t position = m_outOfRowValues->Append(&length, sizeof(length));
        m_outOfRowValues->Append(value->GetBuffer(), length);
        std::memcpy(m_locator->GetBuffer(), &position, sizeof(position));
    }
    return m_locator.get();
}

bool DSIExtSortedResultSet::RetrieveOutOfRow(
    std::uint16_t column, Support::SqlData* out, std::intptr_t offset, std::intptr_t maxSize)
{
    // The locator that served for writing is now the scratch value for reading, so its content
    // lasts only until the next call.
    m_sortedTable->RetrieveData(column, m_locator.get(), 0, -1);
    if (m_locator->IsNull())
    {
        out->SetNull(true);
        return false;
    }
    std::uint64_t position = 0;
    std::memcpy(&position, m_locator->GetBuffer(), sizeof(position));
    std::uint32_t length = 0;
    m_outOfRowValues->ReadAt(position, &length, sizeof(length));
    // Pieces are read as from a value in the row: an offset past the value is refused.
    if ((offset < 0) || (static_cast<std::uint64_t>(offset) > length))
    {
        DSI::StorageErrors::ThrowStorageError("SwapInvalidOffset");
    }
    // For a length of 10000, offset 8000 and maxSize 1500, remaining is 2000, count 1500 and more
    // true; the next piece at 9500 gives 500 and false. An offset equal to the length gives an
    // empty piece.
    const std::uint32_t remaining = length - static_cast<std::uint32_t>(offset);
    std::uint32_t count = remaining;
    bool more = false;
    if ((-1 != maxSize) && (static_cast<std::uint64_t>(maxSize) < remaining))
    {
        count = static_cast<std::uint32_t>(maxSize);
        more = true;
    }
    out->SetNull(false);
    // The length is set before GetBuffer is called, so the buffer is asked for at the size about
    // to be written.
    out->SetLength(count);
    m_outOfRowValues->ReadAt(position + sizeof(length) + static_cast<std::uint64_t>(offset), out->GetBuffer(), count);
    return more;
}

void DSIExtSortedResultSet::CloseCursor()
{
    m_sortedTable->CloseCursor();
}

void DSIExtSortedResultSet::SetDataNeeded(std::uint16_t column, bool needed)
{
    m_sortedTable->SetDataNeeded(column, needed);
}

bool DSIExtSortedResultSet::GetDataNeeded(std::uint16_t column)
{
    return m_sortedTable->GetDataNeeded(column);
}

bool DSIExtSortedResultSet::RetrieveData(
    std::uint16_t column, Support::SqlData* out, std::intptr_t offset, std::intptr_t maxSize)
{
    if ((column < m_isOutOfRow.size()) && m_isOutOfRow[column])
    {
        return RetrieveOutOfRow(column, out, offset, maxSize);
    }
    return m_sortedTable->RetrieveData(column, out, offset, maxSize);
}

void DSIExtSortedResultSet::MarkCell(std::uint16_t)
{
}

DSI::DSIResultType DSIExtSortedResultSet::GetResultType()
{
    return DSI::RESULT_RESULT_SET;
}

bool DSIExtSortedResultSet::HasRowCount()
{
    return m_sortedTable->HasRowCount();
}

std::uintptr_t DSIExtSortedResultSet::GetRowCount()
{
    return m_sortedTable->GetRowCount();
}

DSI::IColumns* DSIExtSortedResultSet::GetSelectColumns()
{
    // Callers see the declared types and sizes, not the fitted widths or the integer locators of
    // the stored columns.
    return m_source->GetSelectColumns();
}

void DSIExtSortedResultSet::SetCursorType(DSI::DSICursorType type)
{
    if (DSI::DSICursorType(0) != type)
    {
        throw DSI::DSIException(Support::orvex_wstring(L"CursorTypeNotSupported"),
            {Support::orvex_wstring(std::to_string(static_cast<std::int32_t>(type)))});
    }
}

void DSIExtSortedResultSet::SetFetchRowsetSize(std::uintptr_t)
{
}

bool DSIExtSortedResultSet::Move(DSI::DSIDirection direction, std::intptr_t offset)
{
    if (!m_isFirstMoveDone)
    {
        // Set before the table moves, so a first move that finds no row counts as done as well.
        m_isFirstMoveDone = true;
        return m_sortedTable->Move(DSI::DIR_FIRST, 0);
    }
    return m_sortedTable->Move(direction, offset);
}

} // namespace SQLEngine
} // namespace Orvex
