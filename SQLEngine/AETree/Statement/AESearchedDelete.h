#pragma once

#include "SQLEngine/AETree/AEBinaryExprT.h"
#include "SQLEngine/AETree/Boolean/AEBooleanExpr.h"
#include "SQLEngine/AETree/Relational/AETable.h"
#include "SQLEngine/AETree/Statement/AERowCountStatement.h"
#include "Support/AutoPtr.h"

namespace Orvex {
namespace SQLEngine {

// DELETE FROM a table WHERE a condition; without WHERE the builder gives an always-true one.
class AESearchedDelete
    : public AEBinaryExprT<AERowCountStatement, AETable, AEBooleanExpr, Support::AutoPtr<AETable>,
          Support::AutoPtr<AEBooleanExpr>>
{
public:
    AESearchedDelete(Support::AutoPtr<AETable> table, Support::AutoPtr<AEBooleanExpr> condition);

    void AcceptVisitor(AENodeVisitor& visitor) override;
    // The copy's columns point at the copy's own relations.
    AENode* Clone() const override;
    AENodeType GetNodeType() const override;
    Support::orvex_wstring GetLogString() const override;

    AESearchedDelete* GetAsSearchedDelete() override { return this; }
    const AESearchedDelete* GetAsSearchedDelete() const override { return this; }

private:
    AESearchedDelete(const AESearchedDelete& other) = default;
};

} // namespace SQLEngine
} // namespace Orvex
