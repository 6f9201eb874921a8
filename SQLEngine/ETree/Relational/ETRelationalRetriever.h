#pragma once

#include "SQLEngine/ETree/ETDataRequest.h"
#include "SQLEngine/SESortSpec.h"
#include "Support/AutoPtr.h"

#include <atomic>
#include <vector>

namespace Orvex {
namespace DSI {
class IColumns;
} // namespace DSI
namespace SQLEngine {

class DSIExtDataEngineContext;
class ETRelationalExpr;
class ETSortedTemporaryTable;
class ETTemporaryTable;

// Copies relations into temporary tables for the operators that keep their input's rows: it makes
// the copy requests, creates plain or sorted tables with each operator's sizes, and reads a
// relation to its end into one.
class ETRelationalRetriever
{
public:
    // How a copying operator sizes its table: the bytes of a row block, the resident blocks asked
    // of the memory manager, the blocks made up front, and whether long values past the row's cap
    // are read again from the source through its bookmarks rather than cached by the table.
    struct TableSizes
    {
        unsigned int m_blockSize;
        unsigned int m_swapBlocks;
        unsigned long long m_initialBlocks;
        bool m_longDataFromSource;
    };

    static constexpr TableSizes RELATIONAL_CACHE_SIZES{0x4000, 4, 1, true};
    static constexpr TableSizes CACHED_TABLE_SIZES{8192, 16, 3, false};
    // The sorted table always makes 3 blocks up front and re-reads long values from its source.
    static constexpr TableSizes SORT_SIZES{0x10000, 256, 3, true};

    // Makes `requests` one request per column, in order: a holder over a private copy of the
    // column's type, asking for the whole value, or for at most the row's long-data cap of a
    // long-data column (the table reaches the rest itself).
    static void InitDataRequests(DSI::IColumns* columns, std::vector<ETDataRequest>& requests);

    // A plain table over `columns` filled from `source` (not owned; it must outlive the table).
    static Support::AutoPtr<ETTemporaryTable> CreateTable(DSI::IColumns* columns, ETRelationalExpr* source,
        unsigned int blockSize, unsigned int swapBlocks, unsigned long long initialBlocks, bool longDataFromSource);

    // A table sorted on `specs`, ordering NULLs by the connection's null collation and comparing
    // with the data engine's custom behaviour. The cancel flag is polled by the sort.
    static Support::AutoPtr<ETSortedTemporaryTable> CreateTable(const std::vector<SESortSpec>& specs,
        DSI::IColumns* columns, ETRelationalExpr* source, unsigned int blockSize, unsigned int swapBlocks,
        std::atomic<bool>& cancel, DSIExtDataEngineContext* context);

    // Appends the source's remaining rows to the table, each made current as it is written. A set
    // cancel flag, seen before each row, raises "OperationCanceled": the rows copied so far stay
    // in the table, and the caller must not take them for the whole relation.
    static void RetrieveAll(
        DSI::IColumns* columns, ETRelationalExpr* source, ETTemporaryTable* table, std::atomic<bool>& cancel);

    ETRelationalRetriever() = delete;
};

} // namespace SQLEngine
} // namespace Orvex
