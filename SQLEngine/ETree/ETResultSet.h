#pragma once

#include "SQLEngine/ETree/ETResult.h"
#include "SQLEngine/ETree/Statement/ETQuery.h"
#include "Support/AutoPtr.h"
#include "Support/SharedPtr.h"

namespace Orvex {
namespace SQLEngine {

class AEQuery;

// The rows of one execution of a query: opened by SetCursorType, moved forward one row at a
// time, closed by CloseCursor; it may be opened again afterwards.
class ETResultSet : public ETResult
{
public:
    // With `ownsQuery` the algebraic query (a private clone) is deleted with the result set,
    // also when describing its columns fails here.
    ETResultSet(AEQuery* query, bool ownsQuery, Support::SharedPtr<ETQuery> statement);
    ~ETResultSet() override;

    ETResultSet(const ETResultSet&) = delete;
    ETResultSet& operator=(const ETResultSet&) = delete;

    void CloseCursor() override;
    bool RetrieveData(std::uint16_t column, Support::SqlData* out, std::intptr_t offset, std::intptr_t maxSize) override;
    void MarkCell(std::uint16_t) override {}
    DSI::DSIResultType GetResultType() override { return DSI::RESULT_RESULT_SET; }
    bool HasRowCount() override;
    std::uintptr_t GetRowCount() override;
    DSI::IColumns* GetSelectColumns() override;
    void SetCursorType(DSI::DSICursorType type) override;
    // Next moves only; before the cursor type is set an internal error.
    bool Move(DSI::DSIDirection direction, std::intptr_t offset) override;

    ETResultSet* GetAsResultSet() override { return this; }

private:
    AEQuery* m_query;
    bool m_ownsQuery;
    Support::SharedPtr<ETQuery> m_statement;
    ETRelationalExpr* m_root;
    Support::AutoPtr<DSI::IColumns> m_columns;
    bool m_opened = false;
};

} // namespace SQLEngine
} // namespace Orvex
