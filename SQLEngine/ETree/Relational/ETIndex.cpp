/*
 * Walks the entries of one index forward and presents them under the column numbers of the table.
 * The generator turns the current probe values into a seek condition, Seek applies it to the
 * index, and MoveToNextRow steps through the resulting range. Seeking is put off until the first
 * move after Open. m_isEmpty marks a condition that can match nothing, in which case the index is
 * neither sought nor moved; m_isOnRow tells RetrieveData whether an entry is current.
 */
#include "SQLEngine/ETree/Relational/ETIndex.h"

#include "DSI/IColumns.h"
#include "SQLEngine/DSIExt/IUseableIndexMetadata.h"
#include "SQLEngine/ETree/ETDataRequest.h"
#include "SQLEngine/ETree/ETMoveRequest.h"
#include "SQLEngine/ETree/ETNodeVisitor.h"
#include "SQLEngine/SEErrorPlace.h"

#include <utility>

namespace Orvex {
namespace SQLEngine {

namespace {

// The places these errors report are fixed, so that diagnostics stay the same across builds.
constexpr const char* SOURCE_PATH = "ETree/Relational/ETIndex";
constexpr int CHILD_LINE = 92;
constexpr int CURSOR_LINE = 107;
constexpr int COLUMN_LINE = 171;
constexpr int GET_BOOKMARK_LINE = 269;
constexpr int GOTO_BOOKMARK_LINE = 275;
constexpr int MOVE_LINE = 282;
constexpr int SEEK_LINE = 336;
constexpr std::uint16_t NO_INDEX_COLUMN = 65535;
constexpr const char* GET_BOOKMARK = "GetBookmark";
constexpr const char* GOTO_BOOKMARK = "GotoBookmark";
constexpr const char* SEEK = "Seek";

[[noreturn]] void RefuseArgument(int line)
{
    throw SEInvalidArgumentException(SE_EK_INVALID_ARG, SEErrorPlace(SOURCE_PATH, line));
}

} // namespace

ETIndex::ETIndex(Support::SharedPtr<DSIExtResultSet> table, Support::AutoPtr<DSIExtIndex> index,
    Support::AutoPtr<ETSeekConditionGenerator> generator, bool nullWhenNotOnRow)
    : m_nullWhenNotOnRow(nullWhenNotOnRow), m_table(std::move(table)), m_index(std::move(index)),
      m_generator(std::move(generator))
{
    if (m_table.IsNull() || m_index.IsNull())
    {
        SE_THROW_INVALID_ARG(SOURCE_PATH);
    }
    // Starts with no column delivered, then fills in what the index maps. For four table columns
    // and the mapping 0 to 1 and 2 to 0, the result is 1, 65535, 0, 65535.
    m_columnMap.assign(m_table->GetSelectColumns()->GetColumnCount(), NO_INDEX_COLUMN);
    for (const auto& mapped : m_index->GetIndexMetadata()->GetColumnMapping())
    {
        // Mapped columns beyond the select columns are skipped, which keeps the write inside the
        // vector.
        if (mapped.first < m_columnMap.size())
        {
            m_columnMap[mapped.first] = mapped.second;
        }
    }
}

void ETIndex::AcceptVisitor(ETNodeVisitor* visitor)
{
    visitor->VisitIndex(this);
}

ETNode* ETIndex::GetChild(unsigned int index)
{
    if ((0 != index) || m_generator.IsNull())
    {
        RefuseArgument(CHILD_LINE);
    }
    return m_generator.Get();
}

void ETIndex::Open(DSI::DSICursorType cursorType)
{
    // Checked before anything is opened, so a refused cursor type leaves the index and generator
    // as they were.
    if (DSI::CURSOR_FORWARD_ONLY != cursorType)
    {
        RefuseArgument(CURSOR_LINE);
    }
    m_index->Open();
    if (!m_generator.IsNull())
    {
        m_generator->Open();
    }
    m_isOpen = true;
}

void ETIndex::Close()
{
    m_index->Close();
    if (!m_generator.IsNull())
    {
        m_generator->Close();
    }
    m_isOpen = false;
    // If this stayed set, an unchanged condition after reopening would only rewind the index
    // instead of seeking it.
    m_isSeeked = false;
    m_isOnRow = false;
}

DSI::IColumn* ETIndex::GetColumn(std::uint16_t column)
{
    if (column >= GetColumnCount())
    {
        RefuseArgument(COLUMN_LINE);
    }
    return m_table->GetSelectColumns()->GetColumn(column);
}

DSI::IColumns* ETIndex::GetColumns()
{
    return m_table->GetSelectColumns();
}

std::uint16_t ETIndex::GetColumnCount()
{
    return m_table->GetSelectColumns()->GetColumnCount();
}

bool ETIndex::GetDataNeeded(std::uint16_t column)
{
    return m_table->GetDataNeeded(column);
}

bool ETIndex::RetrieveData(std::uint16_t column, ETDataRequest& request)
{
    if (column >= m_columnMap.size())
    {
        RefuseArgument(COLUMN_LINE);
    }
    // Covers the time before the first move, after a reset and past the end of the range.
    if (m_nullWhenNotOnRow && !m_isOnRow)
    {
        request.GetSqlData()->SetNull(true);
        return false;
    }
    return m_index->RetrieveData(m_columnMap[column], request.GetSqlData(), request.GetOffset(), request.GetMaxSize());
}

void ETIndex::GetBookmark(unsigned char*)
{
    throw SEInvalidOperationException(SE_EK_INVALID_OPR, SEErrorPlace(GET_BOOKMARK, SOURCE_PATH, GET_BOOKMARK_LINE));
}

bool ETIndex::GotoBookmark(const unsigned char*)
{
    throw SEInvalidOperationException(
        SE_EK_INVALID_OPR, SEErrorPlace(GOTO_BOOKMARK, SOURCE_PATH, GOTO_BOOKMARK_LINE));
}

bool ETIndex::Seek()
{
    if (m_generator.IsNull())
    {
        // A null condition selects the whole index, so the set of rows cannot change and the
        // result is false.
        m_index->Seek(nullptr);
        return false;
    }
    switch (m_generator->GenerateSeekCondition())
    {
        case ETSeekConditionGenerator::SEEK_CONDITION_UNCHANGED:
            // Rewinding is enough only if the index was really sought for this range. Before the
            // first move, or after an empty condition, control falls through to a full seek.
            if (m_isSeeked && !m_isEmpty)
            {
                // The same range: starting it again costs no seek.
                m_index->Reset();
                return false;
            }
            [[fallthrough]];
        case ETSeekConditionGenerator::SEEK_CONDITION_CHANGED:
            m_isEmpty = false;
            m_index->Seek(m_generator->GetGeneratedSeekCondition());
            return true;
        case ETSeekConditionGenerator::SEEK_CONDITION_NO_MATCH:
        {
            // Going from a range to an empty one is a change; staying empty is not. The index
            // keeps its old position, which is why MoveToNextRow must test m_isEmpty first.
            const bool changed = !m_isEmpty;
            m_isEmpty = true;
            return changed;
        }
    }
    // Reached only if the generator returns a value outside the three cases.
    throw SEInvalidOperationException(SE_EK_INVALID_OPR, SEErrorPlace(SEEK, SOURCE_PATH, SEEK_LINE));
}

bool ETIndex::MoveToNextRow()
{
    if (!m_isSeeked)
    {
        // The result is dropped because only callers that reset need to know whether the range
        // changed.
        Seek();
        m_isSeeked = true;
    }
    m_isOnRow = m_isEmpty ? false : m_index->MoveNext();
    return m_isOnRow;
}

bool ETIndex::SeekAndReset()
{
    // The entry of the previous pass is no longer current, so outer join columns read NULL until
    // the next move.
    m_isOnRow = false;
    if (m_generator.IsNull())
    {
        m_index->Reset();
        return false;
    }
    // The generator is reset first, so that Seek builds its condition from the present probe
    // values.
    m_generator->Reset();
    return Seek();
}

bool ETIndex::DoMove(const ETMoveRequest& request)
{
    if (DSI::DIR_NEXT != request.m_direction)
    {
        RefuseArgument(MOVE_LINE);
    }
    return MoveToNextRow();
}

} // namespace SQLEngine
} // namespace Orvex
