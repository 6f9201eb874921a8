#pragma once

#include "SQLEngine/AETree/Relational/AESetOperation.h"

namespace Orvex {
namespace SQLEngine {

// The rows both queries produce. The grammar has no INTERSECT, so the class stays abstract: it
// neither copies itself nor routes needed columns.
class AEIntersect : public AESetOperation
{
public:
    void AcceptVisitor(AENodeVisitor& visitor) override;
    AENodeType GetNodeType() const override;
    Support::orvex_wstring GetLogString() const override;

    // The left query's columns.
    std::uint16_t GetColumnCount() override;
    DSI::IColumn* GetColumn(std::uint16_t column) override;

    AEIntersect* GetAsIntersect() override { return this; }
    const AEIntersect* GetAsIntersect() const override { return this; }

protected:
    AEIntersect(Support::AutoPtr<AERelationalExpr> left, Support::AutoPtr<AERelationalExpr> right, bool isAllOptPresent);
};

} // namespace SQLEngine
} // namespace Orvex
