#pragma once

#include "SQLEngine/AETree/AENode.h"
#include "SQLEngine/AETree/AETernaryExprT.h"
#include "SQLEngine/AETree/Boolean/AEBooleanExpr.h"
#include "SQLEngine/AETree/Relational/AETable.h"
#include "SQLEngine/AETree/Statement/AERowCountStatement.h"
#include "SQLEngine/AETree/Statement/AESetClauseList.h"
#include "Support/AutoPtr.h"

namespace Orvex {
namespace SQLEngine {

// UPDATE a table SET columns WHERE a condition; without WHERE the builder gives an always-true one.
class AESearchedUpdate
    : public AETernaryExprT<AERowCountStatement, AETable, AESetClauseList, AEBooleanExpr, Support::AutoPtr<AETable>,
          Support::AutoPtr<AESetClauseList>, Support::AutoPtr<AEBooleanExpr>>
{
public:
    // Each DEFAULT value refers to its column's type.
    AESearchedUpdate(Support::AutoPtr<AETable> table, Support::AutoPtr<AESetClauseList> setClauses,
        Support::AutoPtr<AEBooleanExpr> condition);

    void AcceptVisitor(AENodeVisitor& visitor) override;
    // The copy's columns point at the copy's own relations.
    AENode* Clone() const override;
    AENodeType GetNodeType() const override;
    Support::orvex_wstring GetLogString() const override;

    AESearchedUpdate* GetAsSearchedUpdate() override { return this; }
    const AESearchedUpdate* GetAsSearchedUpdate() const override { return this; }

private:
    AESearchedUpdate(const AESearchedUpdate& other) = default;
};

} // namespace SQLEngine
} // namespace Orvex
