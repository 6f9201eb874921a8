#pragma once

#include "DSI/DSIResultSetColumns.h"
#include "DSI/DSISimpleResultSet.h"
#include "ImpalaODBC/ThriftCurrentRowContext.h"
#include "Support/ErrorException.h"

#include <memory>

namespace Orvex {
namespace Support {
class ILogger;
}

namespace ImpalaODBC {

class ImpalaClient;
class ImpalaFetchThread;
struct ImpalaExecutionContext;

// The rows of one server operation, read forward through a prefetch thread that is
// started by the first move.
class ImpalaResultSet : public DSI::DSISimpleResultSet
{
public:
    // Reads the columns from the server unless in_isRowCount is set.
    ImpalaResultSet(
        ImpalaExecutionContext& in_context,
        ImpalaClient& in_client,
        Support::ILogger* in_log,
        bool in_isRowCount);

    // Stops the fetch thread first when the cursor is still open.
    ~ImpalaResultSet() override;

    ImpalaResultSet(const ImpalaResultSet&) = delete;
    ImpalaResultSet& operator=(const ImpalaResultSet&) = delete;

    void OpenCursor() { m_hasOpenCursor = true; }

    bool HasOpenCursor() const { return m_hasOpenCursor; }

    void SetRowCount(std::uintptr_t in_rowCount) { m_rowCount = in_rowCount; }

    DSI::IColumns* GetSelectColumns() override;

    DSI::DSIResultType GetResultType() override;

    bool HasRowCount() override;

    // A stored 0 reads as unknown (all bits set).
    std::uintptr_t GetRowCount() override;

    // Valid only after a move that found a row.
    bool RetrieveData(
        std::uint16_t in_column,
        Support::SqlData* io_value,
        std::intptr_t in_offset,
        std::intptr_t in_maxSize) override;

protected:
    void DoCloseCursor() override;

    // After a failed block every later move raises the same error.
    bool MoveToNextRow() override;

private:
    void StopFetchThread();

    ThriftCurrentRowContext m_row;
    DSI::DSIResultSetColumns m_columns;
    std::unique_ptr<ImpalaFetchThread> m_fetchThread;
    std::unique_ptr<Support::ErrorException> m_fetchError;
    ImpalaExecutionContext& m_context;
    ImpalaClient& m_client;
    Support::ILogger* m_log;
    std::uintptr_t m_rowCount;
    bool m_hasOpenCursor;
    bool m_isRowCount;
};

} // namespace ImpalaODBC
} // namespace Orvex
