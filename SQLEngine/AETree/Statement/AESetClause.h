#pragma once

#include "SQLEngine/AETree/AEBinaryExprT.h"
#include "SQLEngine/AETree/AENode.h"
#include "SQLEngine/AETree/Value/AEColumn.h"
#include "SQLEngine/AETree/Value/AEValueExpr.h"
#include "Support/SharedPtr.h"
#include "Support/UnsafeSharedObject.h"

namespace Orvex {
namespace Support {
class SqlTypeMetadata;
}
namespace SQLEngine {

// One "column = value" of UPDATE's SET; the list holds its clauses by shared pointers.
class AESetClause
    : public AEBinaryExprT<AENode, AEColumn, AEValueExpr, Support::SharedPtr<AEColumn>,
          Support::SharedPtr<AEValueExpr>>,
      public Support::UnsafeSharedObject
{
public:
    // A numeric literal value takes a type that fits the column.
    AESetClause(Support::SharedPtr<AEColumn> column, Support::SharedPtr<AEValueExpr> value);

    void AcceptVisitor(AENodeVisitor& visitor) override;
    AENode* Clone() const override;
    AENodeType GetNodeType() const override;
    Support::orvex_wstring GetLogString() const override;

    AESetClause* GetAsSetClause() override { return this; }
    const AESetClause* GetAsSetClause() const override { return this; }

    // A numeric literal written for a numeric column of another type takes the column's type when
    // that is exact, else the comparison coercion of the two; other values keep theirs. INSERT's
    // VALUES rows assign the same way.
    static void FitLiteralToColumn(Support::SqlTypeMetadata* column, AEValueExpr* value);

private:
    // Copies both children; the literal is not retyped again.
    AESetClause(const AESetClause& other) = default;
};

} // namespace SQLEngine
} // namespace Orvex
