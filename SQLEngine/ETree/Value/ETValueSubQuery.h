#pragma once

#include "SQLEngine/ETree/ETDataRequest.h"
#include "SQLEngine/ETree/ETRelationalExpr.h"
#include "SQLEngine/ETree/ETValueExpr.h"
#include "Support/AutoPtr.h"

namespace Orvex {
namespace Support {
class SqlTypeMetadata;
}
namespace SQLEngine {

struct ETMoveRequest;

// A scalar subquery: the one column of the one row of a relational subtree, NULL without a row,
// "InvalidValueSubQuery" (21000) for a second row. A subquery that does not depend on the outer
// row runs once per Open and serves a cached value; a correlated one runs on every retrieval.
// Its relation is not a child: walkers and the tree log do not descend into it.
class ETValueSubQuery : public ETValueExpr
{
public:
    // Takes the relation; `metadata` describes the result column and is not owned (the request
    // keeps its own copy). "InvalidArgument" for a null relation.
    ETValueSubQuery(Support::AutoPtr<ETRelationalExpr> relation, Support::SqlTypeMetadata* metadata, bool isCorrelated);

    void AcceptVisitor(ETNodeVisitor* visitor) override;
    ETNodeType GetNodeType() const override { return ET_NT_VALUE_SUBQUERY; }
    unsigned int GetChildCount() const override { return 0; }
    // "InvalidOperation" for every index.
    ETNode* GetChild(unsigned int index) override;
    Support::orvex_wstring GetLogString() const override { return Support::orvex_wstring("ETValueSubQuery"); }
    void Close() override { m_relation->Close(); }
    bool IsOpen() override { return m_isCorrelated || m_relation->IsOpen(); }
    void Reset() override;
    // Not correlated: runs the subquery into the cache, and raises for a second row.
    void Open() override;
    // Correlated: runs the subquery into the request with the request's piece, and raises for a
    // second row. Otherwise the cached value, whole; the request then asks for the whole value.
    bool RetrieveData(ETDataRequest& request) override;

    // "InvalidValueSubQuery" when the relation has a further row.
    void ValidateSQResult(const ETMoveRequest& move);

    bool IsCorrelated() const { return m_isCorrelated; }
    ETRelationalExpr* GetRelation() const { return m_relation.Get(); }

private:
    Support::AutoPtr<ETRelationalExpr> m_relation;
    ETDataRequest m_cachedRequest;
    Support::SqlTypeMetadata* m_metadata;
    bool m_isCorrelated;
};

} // namespace SQLEngine
} // namespace Orvex
