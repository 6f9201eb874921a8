#pragma once

#include "SQLEngine/DSIExt/DSIExtSeekType.h"
#include "SQLEngine/ETree/ETDataRequest.h"
#include "SQLEngine/ETree/Relational/ETUnaryRelationalExpr.h"
#include "SQLEngine/Materializer/ETIndexedTemporaryTable.h"
#include "Support/AutoPtr.h"

#include <cstdint>
#include <map>
#include <vector>

namespace Orvex {
namespace DSI {
class DSIColumnMetadata;
class IColumns;
} // namespace DSI
namespace Support {
class SqlTypeMetadata;
}
namespace SQLEngine {

class AERelationalExpr;
class DSIExtCustomBehaviorProvider;
class DSIExtIndexKey;
class ETIndexComparator;
class ETValueExpr;

// Gives its input an index it lacks: the input's data-needed columns are copied into an indexed
// temporary table keyed on expressions over the input's rows, and keyed seeks are answered from
// it. The copy is made during the first seek, whose matches are delivered as they are copied;
// once the input is exhausted every seek is an index lookup. Calling order: SetIndex once, Open,
// then per probe Reset, Seek and next moves while rows are wanted; Close.
class ETIndexedResult : public ETUnaryRelationalExpr
{
public:
    // `relation` describes the input's columns and must outlive construction. With
    // `nullWhenNotOnRow` (the index side of an outer join) every column reads NULL after a seek
    // or move that found no row.
    ETIndexedResult(Support::AutoPtr<ETRelationalExpr> input, AERelationalExpr* relation,
        DSIExtCustomBehaviorProvider* provider, bool nullWhenNotOnRow);
    ~ETIndexedResult() override;

    // One entry per key segment in each list, in key order; none is owned.
    void SetIndex(const std::vector<ETValueExpr*>& keyExpressions,
        const std::vector<Support::SqlTypeMetadata*>& keyTypes,
        const std::vector<DSI::DSIColumnMetadata*>& keyColumns);

    void AcceptVisitor(ETNodeVisitor* visitor) override;
    ETNodeType GetNodeType() const override { return ET_NT_INDEXED_RESULT; }
    Support::orvex_wstring GetLogString() const override { return Support::orvex_wstring("ETIndexedResult"); }

    void Close() override;
    bool IsOpen() override;
    // Back to the start of a probe; the next Seek starts a new one.
    void Reset() override;
    // The cursor type is not used: the input is always read forward.
    void Open(DSI::DSICursorType cursorType) override;

    DSI::IColumn* GetColumn(std::uint16_t column) override;
    DSI::IColumns* GetColumns() override;
    std::uint16_t GetColumnCount() override;
    bool GetDataNeeded(std::uint16_t column) override;
    // The rows copied so far.
    std::size_t GetRowCount() override;
    bool IsOffsetSupported() override { return false; }
    bool RetrieveData(std::uint16_t column, ETDataRequest& request) override;

    // The table's current row number, 64-bit as the table counts rows.
    unsigned short GetBookmarkSize() override;
    void GetBookmark(unsigned char* out) override;
    bool GotoBookmark(const unsigned char* bookmark) override;

    // Positions on the first row that satisfies the seek. The key must stay alive until the next
    // Seek or Reset: the first probe compares rows with it while they are copied. A probe that
    // comes while an earlier one left the copy unfinished first completes the copy, so that it
    // sees the rows copied before it as well.
    bool Seek(const DSIExtIndexKey& key, DSIExtSeekType seekType);

    // The input is still being copied: moves deliver the first probe's matches in input order.
    bool IsFilling();

protected:
    bool DoMove(const ETMoveRequest& request) override;

private:
    // Appends the input's current row and its key to the table.
    void CopyRow();
    // Copies until the first probe is answered; false when the input ran out first.
    bool SeekMove();
    // Copies the rest of the input without looking for matches.
    void FinishCopy();
    // The input is exhausted: it is closed and the index finished.
    void EndCopy();

    Support::AutoPtr<ETIndexedTemporaryTable> m_table;
    std::vector<std::uint16_t> m_storedInputColumns;
    Support::AutoPtr<DSI::IColumns> m_storedColumns;
    std::vector<ETDataRequest> m_inputRequests;
    std::vector<ETDataRequest> m_keyRequests;
    std::vector<ETValueExpr*> m_keyExpressions;
    std::vector<Support::SqlTypeMetadata*> m_keyTypes;
    std::vector<DSI::DSIColumnMetadata*> m_keyColumns;
    DSIExtCustomBehaviorProvider* m_provider;
    ETIndexComparator* m_comparator;
    const DSIExtIndexKey* m_probeKey;
    DSIExtSeekType m_seekType;
    std::map<std::uint16_t, std::uint16_t> m_columnMap;
    std::uint16_t m_inputColumnCount;
    bool m_probeFinished;
    bool m_nullWhenNotOnRow;
    bool m_onRow;
    bool m_inputExhausted;
    // A probe has begun since the table was made.
    bool m_probeStarted;
};

} // namespace SQLEngine
} // namespace Orvex
