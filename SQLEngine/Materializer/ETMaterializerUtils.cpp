/*
 * Decides when two types need no conversion between them, and moves column references from
 * relations inside a join tree to the execution node built over that tree. For the second task,
 * UpdateColumnReferences walks an expression down to its columns, finds the relation each one
 * reads, and lets GetColumnOffset work out how far the column number must shift. The columns are
 * changed in place.
 */
#include "SQLEngine/Materializer/ETMaterializerUtils.h"

#include "SQLEngine/AETree/AENodeType.h"
#include "SQLEngine/AETree/AETreeWalker.h"
#include "SQLEngine/AETree/Relational/AEBinaryRelationalExpr.h"
#include "SQLEngine/AETree/Relational/AENamedRelationalExpr.h"
#include "SQLEngine/AETree/Relational/AERelationalExpr.h"
#include "SQLEngine/AETree/Relational/AEUnaryRelationalExpr.h"
#include "SQLEngine/AETree/Value/AEColumn.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

namespace Orvex {
namespace SQLEngine {

namespace {
bool IsAnyCharacterType(const Support::SqlTypeMetadata& type)
{
    return type.IsCharacterType() || type.IsWideCharacterType();
}

// Whether a relational node strictly below `relation` is materialized as `materialized`.
bool IsMaterializedBelow(AERelationalExpr* relation, ETRelationalExpr* materialized)
{
    AETreeWalker walker(relation);
    // The walker starts with the relation itself, which is dropped so that only nodes strictly
    // below it can match.
    walker.GetNext();
    while (walker.HasMore())
    {
        AENode* node = walker.GetNext();
        if (node->IsRelationalExpr() && (node->GetAsRelationalExpr()->GetMaterializedExpr() == materialized))
        {
            return true;
        }
    }
    return false;
}
} // namespace

bool ETMaterializerUtils::IsMetadataEqual(const Support::SqlTypeMetadata& a, const Support::SqlTypeMetadata& b)
{
    if ((a.GetUserDataType() != b.GetUserDataType()) || (a.GetSqlType() != b.GetSqlType()))
    {
        return false;
    }
    // Length plays no part here: two VARCHAR types of lengths 10 and 50 are equal if their
    // encodings agree. Testing one user type is enough, because the two are known to be equal by
    // now.
    if ((0 == a.GetUserDataType()) && IsAnyCharacterType(a) && IsAnyCharacterType(b))
    {
        return a.GetEncoding() == b.GetEncoding();
    }
    if (IsAnyCharacterType(a) || a.IsBinaryType())
    {
        return a.GetLengthOrIntervalPrecision() == b.GetLengthOrIntervalPrecision();
    }
    // Signedness is not compared for exact numerics, unlike in the final case.
    if (a.IsExactNumericType())
    {
        return (a.GetScale() == b.GetScale()) && (a.GetPrecision() == b.GetPrecision());
    }
    if (a.IsIntervalType())
    {
        return (a.GetLengthOrIntervalPrecision() == b.GetLengthOrIntervalPrecision()) &&
               (a.GetPrecision() == b.GetPrecision());
    }
    return (a.GetLengthOrIntervalPrecision() == b.GetLengthOrIntervalPrecision()) && (a.GetScale() == b.GetScale()) &&
           (a.GetPrecision() == b.GetPrecision()) && (a.IsUnsigned() == b.IsUnsigned());
}

bool ETMaterializerUtils::GetColumnOffset(AENode* node, ETRelationalExpr* target, std::uint16_t& offset)
{
    // An unmaterialized relation must not match an unknown target.
    if ((nullptr == node) || (nullptr == target) || !node->IsRelationalExpr())
    {
        return false;
    }
    AERelationalExpr* relation = node->GetAsRelationalExpr();
    if (relation->GetMaterializedExpr() == target)
    {
        // The offset is left as it came in; the joins above add their shares as the recursion
        // returns.
        return true;
    }
    switch (relation->GetNodeType())
    {
        case AE_NT_CROSS_JOIN:
        case AE_NT_JOIN:
        {
            AEBinaryRelationalExpr* join = relation->GetAsBinaryRelationalExpr();
            if (GetColumnOffset(join->GetLeftOperand(), target, offset))
            {
                return true;
            }
            // For (A join B) join C with 3, 2 and 4 columns, B gets 3 from the inner join and
            // nothing from the outer one, while C gets 3 + 2 = 5.
            if (GetColumnOffset(join->GetRightOperand(), target, offset))
            {
                offset = static_cast<std::uint16_t>(offset + join->GetLeftOperand()->GetColumnCount());
                return true;
            }
            return false;
        }
        case AE_NT_SELECT:
            // A selection has the same columns as its operand, so it adds no shift.
            return GetColumnOffset(relation->GetAsUnaryRelationalExpr()->GetOperand(), target, offset);
        default:
            return false;
    }
}

void ETMaterializerUtils::UpdateColumnReferences(AENode* node, AENode* stop, AERelationalExpr* relation,
    ETRelationalExpr* target)
{
    if ((nullptr == node) || (node == stop))
    {
        return;
    }
    if (AE_NT_COLUMN != node->GetNodeType())
    {
        for (unsigned int i = 0; i < node->GetChildCount(); ++i)
        {
            UpdateColumnReferences(node->GetChild(i), stop, relation, target);
        }
        return;
    }
    AEColumn* column = node->GetAsValueExpr()->GetAsColumn();
    // A relation set on the column itself takes precedence over the one its named relation was
    // materialized as.
    ETRelationalExpr* read = column->GetMaterializedRelationalExpr();
    if ((nullptr == read) && (nullptr != column->GetNamedRelationalExpr()))
    {
        read = column->GetNamedRelationalExpr()->GetMaterializedExpr();
    }
    // Columns that read something outside this tree, such as an outer query's relation, keep their
    // target and number.
    if ((nullptr == read) || !IsMaterializedBelow(relation, read))
    {
        return;
    }
    std::uint16_t offset = 0;
    GetColumnOffset(relation, read, offset);
    column->SetMaterializedRelationalExpr(target);
    // Column 1 of B under A join B, where A has 3 columns, becomes column 4 of the target.
    column->SetColumnNum(static_cast<std::uint16_t>(column->GetColumnNum() + offset));
}

} // namespace SQLEngine
} // namespace Orvex
