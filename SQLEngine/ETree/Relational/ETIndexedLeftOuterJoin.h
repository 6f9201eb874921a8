#pragma once

#include "SQLEngine/ETree/Relational/ETIndexProbe.h"
#include "SQLEngine/ETree/Relational/ETLeftOuterJoin.h"

#include <vector>

namespace Orvex {
namespace SQLEngine {

class ETIndexedResult;
class ETValueExpr;

// A left outer join that, for each driving row, seeks the row's key in its indexed right operand
// instead of rescanning it; a driving row without a partner comes once with NULLs.
class ETIndexedLeftOuterJoin : public ETLeftOuterJoin
{
public:
    // The right operand must be an indexed result ("InvalidArgument" otherwise). The key
    // expressions are nodes of the condition over the left operand, one type per expression.
    ETIndexedLeftOuterJoin(Support::AutoPtr<ETRelationalExpr> left, Support::AutoPtr<ETRelationalExpr> right,
        Support::AutoPtr<ETBooleanExpr> condition, const std::vector<ETValueExpr*>& keyExpressions,
        const std::vector<Support::SqlTypeMetadata*>& keyTypes, DSIExtSeekType seekType);

    void AcceptVisitor(ETNodeVisitor* visitor) override;
    ETNodeType GetNodeType() const override { return ET_NT_INDEXED_LEFT_OUTER_JOIN; }
    Support::orvex_wstring GetLogString() const override { return Support::orvex_wstring("ETIndexedLeftOuterJoin"); }

protected:
    bool DoMove(const ETMoveRequest& request) override;

private:
    ETIndexedResult* m_indexed;
    ETIndexProbe m_probe;
};

} // namespace SQLEngine
} // namespace Orvex
