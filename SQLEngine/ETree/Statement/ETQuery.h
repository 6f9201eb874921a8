#pragma once

#include "SQLEngine/ETree/ETRelationalExpr.h"
#include "SQLEngine/ETree/ETStatement.h"
#include "Support/AutoPtr.h"

namespace Orvex {
namespace SQLEngine {

// The statement of a query: it only carries the relation whose rows the query returns; the
// result set that wraps it opens, moves and closes that relation.
class ETQuery : public ETStatement
{
public:
    // A null relation is an internal error.
    explicit ETQuery(Support::AutoPtr<ETRelationalExpr> relation);

    void AcceptVisitor(ETNodeVisitor* visitor) override;
    ETNodeType GetNodeType() const override { return ET_NT_QUERY; }
    // Index 0 is the relation; any other index is an internal error.
    ETNode* GetChild(unsigned int index) override;
    Support::orvex_wstring GetLogString() const override;
    ETQuery* GetAsQuery() override { return this; }

    ETRelationalExpr* GetRelation() const { return m_relation.Get(); }

private:
    Support::AutoPtr<ETRelationalExpr> m_relation;
};

} // namespace SQLEngine
} // namespace Orvex
