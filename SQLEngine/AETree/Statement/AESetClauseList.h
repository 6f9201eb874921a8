#pragma once

#include "SQLEngine/AETree/AENode.h"
#include "SQLEngine/AETree/AENodeListT.h"
#include "SQLEngine/AETree/Statement/AESetClause.h"

namespace Orvex {
namespace SQLEngine {

// UPDATE's SET clauses in the order written.
class AESetClauseList : public AENodeListT<AENode, AESetClause>
{
public:
    AESetClauseList() = default;

    void AcceptVisitor(AENodeVisitor& visitor) override;
    AENode* Clone() const override;
    AENodeType GetNodeType() const override;
    Support::orvex_wstring GetLogString() const override;
    // "DuplicatedUpdateColumnName" for a column set twice, then the clauses' own checks.
    void Validate() override;

    AESetClauseList* GetAsSetClauseList() override { return this; }
    const AESetClauseList* GetAsSetClauseList() const override { return this; }

private:
    AESetClauseList(const AESetClauseList& other) = default;
};

} // namespace SQLEngine
} // namespace Orvex
