#pragma once

#include "SQLEngine/ETree/Relational/ETIndexProbe.h"
#include "SQLEngine/ETree/Relational/ETInnerJoin.h"

#include <vector>

namespace Orvex {
namespace SQLEngine {

class ETIndexedResult;
class ETValueExpr;

// An inner join that, for each driving row, seeks the row's key in its indexed right operand
// instead of rescanning it. The whole condition is still tested on every candidate pair.
class ETIndexedInnerJoin : public ETInnerJoin
{
public:
    // The right operand must be an indexed result ("InvalidArgument" otherwise). The key
    // expressions are nodes of the condition over the left operand, one type per expression.
    ETIndexedInnerJoin(Support::AutoPtr<ETRelationalExpr> left, Support::AutoPtr<ETRelationalExpr> right,
        Support::AutoPtr<ETBooleanExpr> condition, const std::vector<ETValueExpr*>& keyExpressions,
        const std::vector<Support::SqlTypeMetadata*>& keyTypes, DSIExtSeekType seekType);

    void AcceptVisitor(ETNodeVisitor* visitor) override;
    ETNodeType GetNodeType() const override { return ET_NT_INDEXED_INNER_JOIN; }
    Support::orvex_wstring GetLogString() const override { return Support::orvex_wstring("ETIndexedInnerJoin"); }

protected:
    bool DoMove(const ETMoveRequest& request) override;

private:
    ETIndexedResult* m_indexed;
    ETIndexProbe m_probe;
};

} // namespace SQLEngine
} // namespace Orvex
