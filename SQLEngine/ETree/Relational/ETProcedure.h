#pragma once

#include "SQLEngine/ETree/ETRelationalExpr.h"
#include "SQLEngine/ETree/Value/ETValueList.h"
#include "Support/AutoPtr.h"

#include <vector>

namespace Orvex {
namespace DSI {
class IResult;
}
namespace Support {
class SqlTypeMetadata;
}
namespace SQLEngine {

class DSIExtProcedure;

// Runs a stored procedure of the data source and reads one of its results as a relation. Opening
// executes the procedure; the procedure result that wraps the call moves on to later results
// through the procedure's own results list.
class ETProcedure : public ETRelationalExpr
{
public:
    // The expected types (one per procedure parameter, the return value first) stay the
    // algebraic node's, which outlives this one. A null procedure or argument list is an
    // internal error.
    ETProcedure(DSIExtProcedure* procedure, const std::vector<Support::SqlTypeMetadata*>& expectedTypes,
        Support::AutoPtr<ETValueList> arguments, bool hasReturnValue);

    void AcceptVisitor(ETNodeVisitor* visitor) override;
    ETNodeType GetNodeType() const override { return ET_NT_PROCEDURE; }
    // The argument expressions.
    unsigned int GetChildCount() const override { return m_arguments->GetChildCount(); }
    ETNode* GetChild(unsigned int index) override { return m_arguments->GetChild(index); }
    Support::orvex_wstring GetLogString() const override;

    // Executes the procedure and makes its first result current, with the cursor type set on
    // every result set; nothing when already open.
    void Open(DSI::DSICursorType cursorType) override;
    // Hands the arguments to the procedure's execute operation, paired with the expected types.
    void Execute();
    // The procedure's next result becomes current; false when there is none.
    bool MoveToNextResult();
    void Close() override;
    bool IsOpen() override { return m_isOpen; }
    // Back to the first result without executing again.
    void Reset() override;

    std::uint16_t GetColumnCount() override;
    bool GetDataNeeded(std::uint16_t column) override;
    std::size_t GetRowCount() override;
    bool IsOffsetSupported() override { return false; }
    bool RetrieveData(std::uint16_t column, ETDataRequest& request) override;
    unsigned short GetBookmarkSize() override { return 0; }
    void GetBookmark(unsigned char*) override {}
    bool GotoBookmark(const unsigned char*) override { return false; }

    // "LogicError" when no result is current.
    DSI::IResult* GetCurrentResult();
    DSIExtProcedure* GetProcedure() const { return m_procedure; }
    ETValueList* GetArguments() const { return m_arguments.Get(); }

protected:
    bool DoMove(const ETMoveRequest& request) override;

private:
    DSI::IResult* CurrentOrLogicError(int line);

    DSIExtProcedure* m_procedure;
    const std::vector<Support::SqlTypeMetadata*>& m_expectedTypes;
    Support::AutoPtr<ETValueList> m_arguments;
    DSI::IResult* m_currentResult = nullptr;
    bool m_isOpen = false;
    bool m_hasReturnValue;
};

} // namespace SQLEngine
} // namespace Orvex
