#pragma once

#include "SQLEngine/ETree/ETResult.h"
#include "SQLEngine/ETree/Statement/ETProcedureCall.h"
#include "Support/AutoPtr.h"
#include "Support/SharedPtr.h"

namespace Orvex {
namespace SQLEngine {

class AEProcedureCall;
class ETProcedure;

// One result of a procedure call, answered by the procedure's own current result.
class ETProcedureResult : public ETResult
{
public:
    // Takes the call over and shares the statement, whose procedure must have a current result.
    ETProcedureResult(Support::AutoPtr<AEProcedureCall> call, Support::SharedPtr<ETProcedureCall> statement);
    ~ETProcedureResult() override;

    ETProcedureResult(const ETProcedureResult&) = delete;
    ETProcedureResult& operator=(const ETProcedureResult&) = delete;

    // Closes the current result, then the procedure.
    void CloseCursor() override;
    void SetDataNeeded(std::uint16_t column, bool needed) override;
    bool GetDataNeeded(std::uint16_t column) override;
    bool RetrieveData(std::uint16_t column, Support::SqlData* out, std::intptr_t offset, std::intptr_t maxSize) override;
    void MarkCell(std::uint16_t column) override;
    DSI::DSIResultType GetResultType() override { return DSI::RESULT_RESULT_SET; }
    bool HasRowCount() override;
    std::uintptr_t GetRowCount() override;
    DSI::IColumns* GetSelectColumns() override;
    // Opens the procedure again when it was closed, then passes the cursor type on to its
    // current result.
    void SetCursorType(DSI::DSICursorType type) override;
    bool Move(DSI::DSIDirection direction, std::intptr_t offset) override;

    ETProcedureResult* GetAsProcedureResult() override { return this; }

private:
    Support::AutoPtr<AEProcedureCall> m_call;
    Support::SharedPtr<ETProcedureCall> m_statement;
    ETProcedure* m_procedure;
    DSI::IResult* m_current;
};

} // namespace SQLEngine
} // namespace Orvex
