#pragma once

#include "DSI/IColumns.h"
#include "SQLEngine/ETree/ETDataRequest.h"
#include "SQLEngine/ETree/Relational/ETUnaryRelationalExpr.h"
#include "SQLEngine/Materializer/ETKeySet.h"
#include "SQLEngine/Materializer/ETRowComparator.h"
#include "Support/AutoPtr.h"

#include <cstdint>
#include <vector>

namespace Orvex {
namespace DSI {
class RowBlock;
class SwapManager;
} // namespace DSI
namespace SQLEngine {

class DSIExtDataEngineContext;
class ETRowListener;

// One row per run of consecutive input rows with equal keys, over an input sorted on the keys:
// the duplicate elimination of SELECT DISTINCT and UNION, and, with a row listener told of every
// row of the run, the grouping step of an aggregation. The run is delivered after its last row has
// been read; the input then steps back one row, so it must move back (a sort does).
class ETDistinctMove : public ETUnaryRelationalExpr
{
public:
    // The key descriptions (owned) give each key's type and collation, in key order; keyColumns
    // are the input's column numbers of the keys. Null or empty descriptions, or a column count
    // that differs from them, are "InvalidArgument". The context gives the key comparison its
    // custom behaviour and the null collation.
    ETDistinctMove(Support::AutoPtr<ETRelationalExpr> operand,
        Support::AutoPtr<DSI::IColumns> keyDescriptions,
        const std::vector<unsigned short>& keyColumns,
        DSIExtDataEngineContext* context);
    ~ETDistinctMove() override;

    void AcceptVisitor(ETNodeVisitor* visitor) override;
    ETNodeType GetNodeType() const override { return ET_NT_DISTINCT_MOVE; }
    Support::orvex_wstring GetLogString() const override { return Support::orvex_wstring("ETDistinctMove"); }

    // Not owned; null switches the notification off. Kept across Reset and Close.
    void SetRowListener(ETRowListener* listener) { m_rowListener = listener; }

    void Open(DSI::DSICursorType cursorType) override;
    void Close() override;
    void Reset() override;
    bool IsOpen() override;

    DSI::IColumns* GetColumns() override;
    std::uint16_t GetColumnCount() override;
    DSI::IColumn* GetColumn(std::uint16_t column) override;
    std::size_t GetRowCount() override;
    bool IsOffsetSupported() override { return false; }
    // A key column comes whole from the run's stored key, also after the input has ended; any other
    // column from the input, which stands on the run's last row.
    bool RetrieveData(std::uint16_t column, ETDataRequest& request) override;

protected:
    // True when a run was read; the listener has then been told of each of its rows.
    bool DoMove(const ETMoveRequest& request) override;

private:
    // The stored key values of one of the two rows: a value the row store cut at its slot is
    // also kept whole, and compared and served from there.
    struct StoredKeys
    {
        DSI::RowBlock* m_block = nullptr;
        std::vector<std::uint8_t> m_isCut;
        std::vector<std::vector<unsigned char>> m_whole;
    };

    void InitCache();
    void InitRowComparator(DSIExtDataEngineContext* context);
    bool MoveAndFetchData(const ETMoveRequest& request);
    void FetchKey(std::size_t key, StoredKeys& row);
    bool IsDuplicateRow();
    bool AreCutKeysEqual();
    // The value of one key of one row as it was read: whole bytes, or the stored cell when it fitted.
    void GetWholeKey(std::size_t key, StoredKeys& row, const unsigned char*& bytes, unsigned int& length);
    void FlipCache() { m_selector = !m_selector; }
    StoredKeys& GetCache(unsigned int row);
    StoredKeys& GetCurrentCache() { return GetCache(m_selector ? 0 : 1); }
    void UpdateRowListener();
    void ResetThisOnly();

    ETRowListener* m_rowListener;
    // 64-bit in every build: a run has no length limit.
    std::uint64_t m_runLength;
    Support::AutoPtr<DSI::IColumns> m_keyDescriptions;
    std::vector<ETDataRequest> m_copyRequests;
    Support::AutoPtr<DSI::SwapManager> m_rowStore;
    std::vector<unsigned short> m_keyColumns;
    StoredKeys m_rows[2];
    // A fitting cell read back whole for a comparison with a cut one, one holder per key.
    std::vector<ETDataRequest> m_readBackRequests;
    Support::AutoPtr<ETKeySet> m_keySet;
    ETRowComparator m_comparator;
    bool m_isComparatorBound;
    // Row 1 is current while false, row 0 while true.
    bool m_selector;
    bool m_hasMoreInput;
};

} // namespace SQLEngine
} // namespace Orvex
