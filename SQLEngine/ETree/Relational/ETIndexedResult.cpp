/*
 * Copies the needed columns of an input into a keyed temporary table and answers seeks from it.
 * Open creates an empty table; the first Seek pulls input rows through CopyRow and can return
 * matches before the copy ends. From then on Move either continues that copying probe or steps the
 * table, depending on whether the input is still being read. The flags for probe started, probe
 * finished and input exhausted select the path, and the on-row flag decides whether an outer
 * join's index side reads NULL. Column numbers from callers are input numbers, translated to table
 * positions through one map.
 */
#include "SQLEngine/ETree/Relational/ETIndexedResult.h"

#include "DSI/DSIResultSetColumns.h"
#include "DSI/IColumn.h"
#include "DSI/IColumns.h"
#include "DSI/TemporaryTable/TemporaryTable.h"
#include "SQLEngine/AETree/Relational/AERelationalExpr.h"
#include "SQLEngine/DSIExt/DSIExtIndexKey.h"
#include "SQLEngine/ETree/ETMoveRequest.h"
#include "SQLEngine/ETree/ETNodeVisitor.h"
#include "SQLEngine/ETree/ETValueExpr.h"
#include "SQLEngine/ETree/Relational/ETRelationalRetriever.h"
#include "SQLEngine/Materializer/ETIndexComparator.h"
#include "SQLEngine/Materializer/ETIndexUtils.h"
#include "SQLEngine/SEErrorPlace.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

#include <cstring>
#include <utility>

namespace Orvex {
namespace SQLEngine {

namespace {
constexpr const char* INDEXED_RESULT_SOURCE_PATH = "ETree/Relational/ETIndexedResult";
// The place this error reports is fixed, so that diagnostics stay the same across builds.
constexpr int NOT_ON_ROW_COLUMN_LINE = 246;

const DSI::DSICursorType COPY_CURSOR_TYPE = DSI::DSICursorType(0);
const ETMoveRequest NEXT_ROW{DSI::DIR_NEXT, 0};
const ETMoveRequest FIRST_ROW{DSI::DIR_FIRST, 0};

// Row blocks of 1 MiB, 16 of them asked of the memory manager.
constexpr unsigned int TABLE_BLOCK_SIZE = 0x100000;
constexpr unsigned int TABLE_BLOCK_COUNT = 16;

// Kinds 0 to 2 need every row before they can answer.
bool AnswersWhileCopying(DSIExtSeekType type)
{
    return (DSIEXT_SEEK_EQUAL == type) || (DSIEXT_SEEK_GREATER == type) || (DSIEXT_SEEK_GREATER_EQUAL == type);
}

// The comparison is that of the row's key against the probe key, in that order, so a positive
// result means that the row lies beyond the probe. For a key of 7 probed with 5, greater and
// greater-or-equal accept and equal rejects.
bool Satisfies(DSIExtSeekType type, int comparison)
{
    switch (type)
    {
        case DSIEXT_SEEK_EQUAL:
            return 0 == comparison;
        case DSIEXT_SEEK_GREATER:
            return comparison > 0;
        case DSIEXT_SEEK_GREATER_EQUAL:
            return comparison >= 0;
        default:
            return false;
    }
}
} // namespace

ETIndexedResult::ETIndexedResult(Support::AutoPtr<ETRelationalExpr> input, AERelationalExpr* relation,
    DSIExtCustomBehaviorProvider* provider, bool nullWhenNotOnRow)
    : ETUnaryRelationalExpr(std::move(input)), m_provider(provider), m_comparator(nullptr), m_probeKey(nullptr),
      m_seekType(DSIEXT_SEEK_EQUAL), m_inputColumnCount(GetOperand()->GetColumnCount()), m_probeFinished(false),
      m_nullWhenNotOnRow(nullWhenNotOnRow), m_onRow(true), m_inputExhausted(false), m_probeStarted(false)
{
    if (nullptr == relation)
    {
        SE_THROW_INVALID_ARG(INDEXED_RESULT_SOURCE_PATH);
    }
    SetCachesSubtree();
    // Stored columns are numbered without gaps. If columns 0, 2 and 3 of four are needed, the map
    // holds 0 to 0, 2 to 1 and 3 to 2, and column 1 has no entry. The choice is made once, here; a
    // column marked as needed later is not copied.
    for (std::uint16_t column = 0; column < m_inputColumnCount; ++column)
    {
        if (GetOperand()->GetDataNeeded(column))
        {
            m_columnMap[column] = static_cast<std::uint16_t>(m_storedInputColumns.size());
            m_storedInputColumns.push_back(column);
        }
    }
    m_storedColumns.Attach(relation->CreateResultSetColumns(m_storedInputColumns));
}

ETIndexedResult::~ETIndexedResult() = default;

// The three lists run in parallel, one position per key segment, hence the size check. Entries are
// appended to those already held, so a second call would lengthen the key instead of replacing it.
void ETIndexedResult::SetIndex(const std::vector<ETValueExpr*>& keyExpressions,
    const std::vector<Support::SqlTypeMetadata*>& keyTypes, const std::vector<DSI::DSIColumnMetadata*>& keyColumns)
{
    if ((keyExpressions.size() != keyTypes.size()) || (keyTypes.size() != keyColumns.size()))
    {
        SE_THROW_INVALID_ARG(INDEXED_RESULT_SOURCE_PATH);
    }
    m_keyExpressions.insert(m_keyExpressions.end(), keyExpressions.begin(), keyExpressions.end());
    m_keyTypes.insert(m_keyTypes.end(), keyTypes.begin(), keyTypes.end());
    m_keyColumns.insert(m_keyColumns.end(), keyColumns.begin(), keyColumns.end());
}

void ETIndexedResult::AcceptVisitor(ETNodeVisitor* visitor)
{
    visitor->VisitIndexedResult(this);
}

void ETIndexedResult::Open(DSI::DSICursorType)
{
    // Opening an open node changes nothing: rows already copied and the state of the current probe
    // are kept.
    if (!m_table.IsNull())
    {
        return;
    }
    GetOperand()->Open(COPY_CURSOR_TYPE);
    m_table = ETIndexUtils::CreateTable(
        m_storedColumns.Get(), GetOperand(), TABLE_BLOCK_SIZE, TABLE_BLOCK_COUNT, !CanReopenAfterClose());
    // The table numbers its columns without the ones left out, so each LOB column is told which
    // input column it stands for.
    for (std::uint16_t stored = 0; stored < m_storedInputColumns.size(); ++stored)
    {
        if (m_storedColumns->GetColumn(stored)->GetMetadata()->IsLOBType())
        {
            m_table->SetMappedIndex(stored, m_storedInputColumns[stored]);
        }
    }
    m_comparator = m_table->SetIndexToCreate(m_keyTypes, m_keyColumns, m_provider);
    // The request buffers outlive Close and are reused by a later Open, so they are built only
    // once.
    if (m_inputRequests.empty() && m_keyRequests.empty())
    {
        ETRelationalRetriever::InitDataRequests(m_storedColumns.Get(), m_inputRequests);
        m_keyRequests.reserve(m_keyTypes.size());
        for (Support::SqlTypeMetadata* type : m_keyTypes)
        {
            m_keyRequests.emplace_back(type, true);
            m_keyRequests.back().SetMaxSize(
                type->IsLOBType() ? static_cast<std::intptr_t>(DSI::TemporaryTable::GetMaxCachedLOBSize()) : -1);
        }
    }
    m_inputExhausted = false;
    m_probeStarted = false;
    m_probeFinished = false;
    m_probeKey = nullptr;
    m_onRow = true;
}

void ETIndexedResult::Close()
{
    // The input may be closed already, because the end of the copy closes it while the table stays
    // open.
    if (GetOperand()->IsOpen())
    {
        GetOperand()->Close();
    }
    m_table.Attach(nullptr);
    m_comparator = nullptr;
    m_probeKey = nullptr;
    m_inputExhausted = false;
    m_probeStarted = false;
}

bool ETIndexedResult::IsOpen()
{
    return !m_table.IsNull();
}

bool ETIndexedResult::IsFilling()
{
    // Turns false for good, until the next opening, once the copy has ended. This also decides
    // whether a Seek may go to the table directly.
    return !m_table.IsNull() && !m_inputExhausted && GetOperand()->IsOpen();
}

// Does not clear the probe-started flag: if the copy is still unfinished, the next Seek must know
// that rows were copied before it.
void ETIndexedResult::Reset()
{
    m_probeFinished = false;
    if (!m_table.IsNull())
    {
        m_onRow = m_table->Move(FIRST_ROW.m_direction, FIRST_ROW.m_offset);
    }
}

void ETIndexedResult::CopyRow()
{
    m_table->AppendRow(true);
    // The new row is current: a join condition re-pointed at this node reads the row's key
    // through it, also on an outer join's index side after a seek that found nothing.
    m_onRow = true;
    for (std::uint16_t stored = 0; stored < m_inputRequests.size(); ++stored)
    {
        ETDataRequest& request = m_inputRequests[stored];
        Support::SqlData* value = request.GetSqlData();
        // The buffer is shared by all rows, so a NULL left by the previous row is cleared before
        // the read.
        value->SetNull(false);
        GetOperand()->RetrieveData(m_storedInputColumns[stored], request);
        m_table->WriteData(stored, value, static_cast<unsigned int>(request.GetOffset()));
    }
    // Keys come after the columns: a key expression may read the new row back through this node,
    // so its stored values must already be in place.
    for (std::uint16_t segment = 0; segment < m_keyRequests.size(); ++segment)
    {
        ETDataRequest& request = m_keyRequests[segment];
        request.GetSqlData()->SetNull(false);
        m_keyExpressions[segment]->RetrieveData(request);
        m_table->WriteIndexData(segment, request.GetSqlData());
    }
}

// Marks the probe as finished so that an early-answering probe ends here, and a further move does
// not wander into rows it has already judged. Callers that go on to use the table clear the flag
// again.
void ETIndexedResult::EndCopy()
{
    GetOperand()->Close();
    m_inputExhausted = true;
    m_table->OnFinishedInsertion();
    m_probeFinished = true;
}

// Each call resumes where the input stands. For an equal seek on 5 over keys 3, 5, 7, 5, the first
// call copies 3 and 5 and succeeds, the second copies 7 and 5 and succeeds, and the third finds
// the input empty, ends the copy and returns false. Rows that do not match are copied as well,
// since later probes need them.
bool ETIndexedResult::SeekMove()
{
    const bool early = AnswersWhileCopying(m_seekType);
    while (GetOperand()->Move(NEXT_ROW))
    {
        CopyRow();
        if (early && Satisfies(m_seekType, m_comparator->Compare(m_table->GetCurrentKey(), m_probeKey)))
        {
            m_onRow = true;
            return true;
        }
    }
    EndCopy();
    if (!early)
    {
        // Recurses only once: the copy has ended, so Seek now takes its table lookup path, which
        // also clears the finished flag.
        return Seek(*m_probeKey, m_seekType);
    }
    return false;
}

void ETIndexedResult::FinishCopy()
{
    while (GetOperand()->Move(NEXT_ROW))
    {
        CopyRow();
    }
    EndCopy();
}

// The first probe of an opening runs together with the copy and keeps the address of the key, not
// a copy, for the moves that follow. Every other probe is a lookup in the finished table and uses
// the key only during this call.
bool ETIndexedResult::Seek(const DSIExtIndexKey& key, DSIExtSeekType seekType)
{
    if (m_table.IsNull())
    {
        SE_THROW_INVALID_OPR("Seek", INDEXED_RESULT_SOURCE_PATH);
    }
    if (IsFilling())
    {
        if (!m_probeStarted)
        {
            m_probeStarted = true;
            m_probeFinished = false;
            m_probeKey = &key;
            m_seekType = seekType;
            m_onRow = SeekMove();
            return m_onRow;
        }
        // The first probe was left unfinished: rows it copied would escape a probe that only
        // looked at the rows still to come.
        FinishCopy();
    }
    m_probeFinished = false;
    m_onRow = m_table->Seek(key, seekType);
    return m_onRow;
}

// The finished flag is tested first, because by then the input is closed and the move would
// otherwise fall through to the table. While a copying probe is under way the request's direction
// and offset are not looked at; the next match in input order is delivered.
bool ETIndexedResult::DoMove(const ETMoveRequest& request)
{
    if (m_probeFinished)
    {
        m_onRow = false;
        return false;
    }
    if (IsFilling())
    {
        if (m_probeStarted)
        {
            m_onRow = SeekMove();
            return m_onRow;
        }
        // Moves without a probe walk the whole index.
        FinishCopy();
        // Ending the copy marked a probe as finished, but none was started here, so the flag is
        // cleared to let this and later moves walk the table.
        m_probeFinished = false;
    }
    m_onRow = m_table->Move(request.m_direction, request.m_offset);
    return m_onRow;
}

bool ETIndexedResult::RetrieveData(std::uint16_t column, ETDataRequest& request)
{
    // Off a row, any column number within the input's range reads NULL, even one that was not
    // stored. On a row, a column that was not stored is refused.
    if (m_nullWhenNotOnRow && !m_onRow)
    {
        if (column >= m_inputColumnCount)
        {
            throw SEInvalidArgumentException(
                SE_EK_INVALID_ARG, SEErrorPlace(INDEXED_RESULT_SOURCE_PATH, NOT_ON_ROW_COLUMN_LINE));
        }
        request.GetSqlData()->SetNull(true);
        return false;
    }
    const auto stored = m_columnMap.find(column);
    if ((m_columnMap.end() == stored) || m_table.IsNull())
    {
        SE_THROW_INVALID_ARG(INDEXED_RESULT_SOURCE_PATH);
    }
    return m_table->RetrieveData(stored->second, request.GetSqlData(), request.GetOffset(), request.GetMaxSize());
}

DSI::IColumn* ETIndexedResult::GetColumn(std::uint16_t column)
{
    const auto stored = m_columnMap.find(column);
    if (m_columnMap.end() == stored)
    {
        SE_THROW_INVALID_ARG(INDEXED_RESULT_SOURCE_PATH);
    }
    return m_storedColumns->GetColumn(stored->second);
}

DSI::IColumns* ETIndexedResult::GetColumns()
{
    return m_storedColumns.Get();
}

std::uint16_t ETIndexedResult::GetColumnCount()
{
    return m_inputColumnCount;
}

// Reports what was stored at construction, not what the input would answer now.
bool ETIndexedResult::GetDataNeeded(std::uint16_t column)
{
    return 0 != m_columnMap.count(column);
}

std::size_t ETIndexedResult::GetRowCount()
{
    return m_table.IsNull() ? 0 : static_cast<std::size_t>(m_table->GetRowCount());
}

unsigned short ETIndexedResult::GetBookmarkSize()
{
    return sizeof(std::uint64_t);
}

void ETIndexedResult::GetBookmark(unsigned char* out)
{
    const std::uint64_t row = m_table.IsNull() ? 0 : static_cast<std::uint64_t>(m_table->GetCurrentRow());
    // Copied bytewise because the caller's buffer need not be aligned for a 64-bit integer.
    std::memcpy(out, &row, sizeof(row));
}

bool ETIndexedResult::GotoBookmark(const unsigned char* bookmark)
{
    std::uint64_t row = 0;
    std::memcpy(&row, bookmark, sizeof(row));
    // Straight to the row: a plain move of the indexed table would step its index instead.
    m_onRow = !m_table.IsNull() && m_table->MoveToRow(row);
    return m_onRow;
}

} // namespace SQLEngine
} // namespace Orvex
