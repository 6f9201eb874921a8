#pragma once

#include "SQLEngine/ETree/ETRelationalExpr.h"
#include "SQLEngine/ETree/ETStatement.h"
#include "Support/AutoPtr.h"

namespace Orvex {
namespace SQLEngine {

// The statement of a procedure call: it only carries the procedure node, which the procedure
// result opens and reads.
class ETProcedureCall : public ETStatement
{
public:
    // A null relation, or one that is not a procedure, is an internal error.
    explicit ETProcedureCall(Support::AutoPtr<ETRelationalExpr> procedure);

    void AcceptVisitor(ETNodeVisitor* visitor) override;
    ETNodeType GetNodeType() const override { return ET_NT_PROCEDURE_CALL; }
    // Index 0 is the procedure; any other index is an internal error.
    ETNode* GetChild(unsigned int index) override;
    Support::orvex_wstring GetLogString() const override;
    ETProcedureCall* GetAsProcedureCall() override { return this; }

    ETRelationalExpr* GetProcedure() const { return m_procedure.Get(); }

private:
    Support::AutoPtr<ETRelationalExpr> m_procedure;
};

} // namespace SQLEngine
} // namespace Orvex
