/*
 * Decides whether a join condition can be served by a temporary index over the inner operand, and
 * builds the pieces when it can. CreateIndex asks CreateIndexMetadata, which lists the relations
 * of each side and walks the condition through ProcessJoinCondition, ProcessComparison and
 * ProcessValueList. These file the operands into one shared IndexComponents and set the seek type.
 * A refusal anywhere on that path comes back as false, and the partly filled components are
 * dropped. SetIndex has to come later, because it reads execution nodes that exist only once the
 * condition is materialized.
 */
#include "SQLEngine/Materializer/ETIndexUtils.h"

#include "DSI/MemoryManager.h"
#include "SQLEngine/AETree/AENodeType.h"
#include "SQLEngine/AETree/AETreeWalker.h"
#include "SQLEngine/AETree/Boolean/AEBinaryBooleanExpr.h"
#include "SQLEngine/AETree/Boolean/AEBooleanExpr.h"
#include "SQLEngine/AETree/Boolean/AEComparison.h"
#include "SQLEngine/AETree/Relational/AEJoin.h"
#include "SQLEngine/AETree/Relational/AENamedRelationalExpr.h"
#include "SQLEngine/AETree/Relational/AERelationalExpr.h"
#include "SQLEngine/AETree/Value/AEColumn.h"
#include "SQLEngine/AETree/Value/AEValueExpr.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/ETree/ETBooleanExpr.h"
#include "SQLEngine/ETree/ETNodeType.h"
#include "SQLEngine/ETree/ETValueExpr.h"
#include "SQLEngine/ETree/Relational/ETIndexedResult.h"
#include "SQLEngine/Materializer/ETIndexedTemporaryTable.h"
#include "SQLEngine/Materializer/ETMSSwapAssistant.h"
#include "SQLEngine/Materializer/ETMaterializerUtils.h"
#include "SQLEngine/Materializer/ETTemporaryTableInfo.h"

#include <utility>

namespace Orvex {
namespace SQLEngine {

namespace {
// The character-width argument of the indexed table's row layout.
const unsigned char CHAR_WIDTH = 2;

// The sides an operand item reads.
constexpr int READS_NOTHING = 0;
// Bit flags, so the reads of one item can be gathered with a bitwise or: 1 | 2 gives 3, which is
// READS_BOTH.
constexpr int READS_OUTER = 1;
constexpr int READS_INNER = 2;
constexpr int READS_BOTH = READS_OUTER | READS_INNER;
} // namespace

// Relations are matched by address, not by name, so two uses of one table stay apart as long as
// they are separate nodes. Once the relation is found, its own lookup settles the answer, even if
// that is false.
bool ETIndexUtils::FindColumn(const std::vector<AERelationalExpr*>& tables, AERelationalExpr* relation,
    const Support::orvex_wstring& name, std::uint16_t& column)
{
    for (AERelationalExpr* table : tables)
    {
        if (table == relation)
        {
            return relation->FindColumn(name, column, false);
        }
    }
    return false;
}

// The walk does not stop at a match, so a join is listed along with the relations below it, and a
// column can be traced to whichever of them it names.
void ETIndexUtils::LocateTableExpressions(AERelationalExpr* relation, std::vector<AERelationalExpr*>& tables)
{
    AETreeWalker walker(relation);
    while (walker.HasMore())
    {
        AENode* node = walker.GetNext();
        switch (node->GetNodeType())
        {
            case AE_NT_CROSS_JOIN:
            case AE_NT_JOIN:
            case AE_NT_SUB_QUERY:
            case AE_NT_TABLE:
                tables.push_back(node->GetAsRelationalExpr());
                break;
            default:
                break;
        }
    }
}

// Walks every column under each item and collects the sides they belong to. With o outer and i
// inner, o.a + 1 reads 1 and is filed as outer, o.a + i.b reads 3 and is refused, and a plain
// constant reads 0 and is refused too. Items filed before a refusal stay in the components, so the
// caller must not use them after false.
bool ETIndexUtils::ProcessValueList(AEValueList* operand, bool isLeftOperand, bool rightOuter, SEComparisonType op,
    const std::vector<AERelationalExpr*>& outerTables, const std::vector<AERelationalExpr*>& innerTables,
    IndexComponents& components, bool& flip, int& side)
{
    // Not equal counts as a range here too; SetSeekType turns it down afterwards.
    const bool isRange = (SE_COMP_EQUAL != op);
    side = READS_NOTHING;
    for (unsigned int i = 0; i < operand->GetChildCount(); ++i)
    {
        AEValueExpr* item = operand->GetChild(i)->GetAsValueExpr();
        int reads = READS_NOTHING;
        AETreeWalker walker(item);
        while (walker.HasMore())
        {
            AENode* node = walker.GetNext();
            if (AE_NT_COLUMN != node->GetNodeType())
            {
                continue;
            }
            AEColumn* column = node->GetAsValueExpr()->GetAsColumn();
            AERelationalExpr* relation = column->GetNamedRelationalExpr();
            Support::orvex_wstring name;
            column->GetName(name);
            std::uint16_t number = 0;
            if (FindColumn(outerTables, relation, name, number))
            {
                reads |= READS_OUTER;
                // SetSeekType expects the outer side on the left, or the inner side for a right
                // outer join. A range whose left operand reads the opposite side therefore has to
                // be mirrored.
                flip = flip || (isRange && rightOuter && isLeftOperand);
            }
            else if (FindColumn(innerTables, relation, name, number))
            {
                reads |= READS_INNER;
                flip = flip || (isRange && isLeftOperand && !rightOuter);
            }
            // Columns of an enclosing query read neither side.
        }
        // Every item reads exactly one side, the same for the whole operand: the keys pair up by
        // position only when one operand is all outer and the other all inner.
        if ((READS_NOTHING == reads) || (READS_BOTH == reads) || ((READS_NOTHING != side) && (side != reads)))
        {
            return false;
        }
        side = reads;
        if (READS_OUTER == reads)
        {
            (isRange ? components.m_outerRanges : components.m_outerEqualities).push_back(item);
        }
        else
        {
            (isRange ? components.m_innerRanges : components.m_innerEqualities).push_back(item);
        }
    }
    return READS_NOTHING != side;
}

bool ETIndexUtils::ProcessComparison(AEBooleanExpr* comparison, bool rightOuter,
    const std::vector<AERelationalExpr*>& outerTables, const std::vector<AERelationalExpr*>& innerTables,
    IndexComponents& components, DSIExtSeekType& seekType)
{
    AEComparison* compare = comparison->GetAsComparison();
    SEComparisonType op = compare->GetComparisonOp();
    bool flip = false;
    int leftSide = READS_NOTHING;
    int rightSide = READS_NOTHING;
    if (!ProcessValueList(compare->GetLeftOperand(), true, rightOuter, op, outerTables, innerTables, components,
            flip, leftSide) ||
        !ProcessValueList(compare->GetRightOperand(), false, rightOuter, op, outerTables, innerTables, components,
            flip, rightSide) ||
        (leftSide == rightSide))
    {
        // Both operands on one side would give key lists of different lengths.
        return false;
    }
    // For a join that is not right outer, i.b > o.b has the inner side on the left, so it is read
    // as o.b < i.b and sought with DSIEXT_SEEK_GREATER.
    if (flip)
    {
        FlipOperator(op);
    }
    return SetSeekType(op, rightOuter, seekType);
}

// Accepts comparisons joined by AND and refuses other boolean nodes, since an index can only serve
// conditions that must all hold. The recursive calls share the components, so a range found in one
// branch counts against a range found in the other.
bool ETIndexUtils::ProcessJoinCondition(AEBooleanExpr* condition, bool rightOuter,
    const std::vector<AERelationalExpr*>& outerTables, const std::vector<AERelationalExpr*>& innerTables,
    IndexComponents& components, DSIExtSeekType& seekType)
{
    AETreeWalker walker(condition);
    while (walker.HasMore())
    {
        AENode* node = walker.GetNext();
        const AENodeType type = node->GetNodeType();
        // This relies on the order of the AENodeType values: types above this one are passed over,
        // and only those up to it are judged by the switch.
        if (type > AE_NT_QUANTIFIED_COMPARISON)
        {
            continue;
        }
        switch (type)
        {
            case AE_NT_AND:
            {
                AEBinaryBooleanExpr* conjunction = static_cast<AEBinaryBooleanExpr*>(node->GetAsBooleanExpr());
                if (!ProcessJoinCondition(conjunction->GetLeftOperand(), rightOuter, outerTables, innerTables,
                        components, seekType) ||
                    !ProcessJoinCondition(conjunction->GetRightOperand(), rightOuter, outerTables, innerTables,
                        components, seekType))
                {
                    return false;
                }
                // Both operands were handled by the recursive calls; walking on into them would
                // file their keys twice.
                walker.SkipCurSubTree();
                break;
            }
            case AE_NT_COMPARISON:
                if (!ProcessComparison(
                        node->GetAsBooleanExpr(), rightOuter, outerTables, innerTables, components, seekType))
                {
                    return false;
                }
                // Its operands were read whole; a condition inside one is none of the join's.
                walker.SkipCurSubTree();
                break;
            default:
                // A NOT among them: a seek planned from the comparison under it would start where
                // the comparison, not its negation, selects.
                return false;
        }
    }
    // One range comparison at most: with two, the matches are not contiguous in index order.
    return (components.m_outerRanges.size() < 2) || (components.m_innerRanges.size() < 2);
}

Support::AutoPtr<ETRelationalExpr> ETIndexUtils::CreateIndex(AEJoin* join, AEBooleanExpr* condition,
    Support::AutoPtr<ETRelationalExpr> inner, AERelationalExpr* outerOperand, AERelationalExpr* innerOperand,
    DSIExtCustomBehaviorProvider* provider, std::vector<AEValueExpr*>& outerKeys, std::vector<AEValueExpr*>& innerKeys,
    DSIExtSeekType& seekType, bool& indexed)
{
    const AEJoinType joinType = join->GetJoinType();
    const bool rightOuter = (AE_RIGHT_OUTER_JOIN == joinType);
    // The plan is made before any node is changed, so a refusal can hand back the inner relation
    // untouched.
    if (!CreateIndexMetadata(outerOperand, innerOperand, condition, rightOuter, outerKeys, innerKeys, seekType))
    {
        return inner;
    }
    const bool outerJoin = (AE_LEFT_OUTER_JOIN == joinType) || rightOuter;
    Support::AutoPtr<ETRelationalExpr> result(new ETIndexedResult(std::move(inner), innerOperand, provider, outerJoin));
    // The operand gets a plain pointer to the new node, while ownership goes to the caller with
    // the returned AutoPtr.
    innerOperand->SetMaterializedExpr(result.Get());

    // Columns of the inner operand may be used above the join, for example in a select list, so
    // the update has to begin at the root of the tree.
    AENode* top = join;
    while (nullptr != top->GetParent())
    {
        top = top->GetParent();
    }
    ETMaterializerUtils::UpdateColumnReferences(top, join, innerOperand, result.Get());
    ETMaterializerUtils::UpdateColumnReferences(condition, nullptr, innerOperand, result.Get());
    indexed = true;
    return result;
}

bool ETIndexUtils::CreateIndexMetadata(AERelationalExpr* outer, AERelationalExpr* inner, AEBooleanExpr* condition,
    bool rightOuter, std::vector<AEValueExpr*>& outerKeys, std::vector<AEValueExpr*>& innerKeys,
    DSIExtSeekType& seekType)
{
    std::vector<AERelationalExpr*> outerTables;
    std::vector<AERelationalExpr*> innerTables;
    LocateTableExpressions(outer, outerTables);
    LocateTableExpressions(inner, innerTables);
    // A join without a condition, or with a side that has no relation to seek by, gives nothing to
    // build keys from.
    if (outerTables.empty() || innerTables.empty() || (nullptr == condition))
    {
        return false;
    }
    IndexComponents components;
    seekType = DSIEXT_SEEK_EQUAL;
    if (!ProcessJoinCondition(condition, rightOuter, outerTables, innerTables, components, seekType))
    {
        // A range comparison may already have changed the seek type before a later conjunct was
        // refused, so the default is put back.
        seekType = DSIEXT_SEEK_EQUAL;
        return false;
    }
    // Both sides are appended in the same order to keep the pairs together. From o.b < i.b AND o.a
    // = i.a come the outer keys (o.a, o.b) and the inner keys (i.a, i.b).
    outerKeys.insert(outerKeys.end(), components.m_outerEqualities.begin(), components.m_outerEqualities.end());
    outerKeys.insert(outerKeys.end(), components.m_outerRanges.begin(), components.m_outerRanges.end());
    innerKeys.insert(innerKeys.end(), components.m_innerEqualities.begin(), components.m_innerEqualities.end());
    innerKeys.insert(innerKeys.end(), components.m_innerRanges.begin(), components.m_innerRanges.end());
    return true;
}

void ETIndexUtils::SetIndex(ETIndexedResult* result, const std::vector<AEValueExpr*>& innerKeys)
{
    std::vector<ETValueExpr*> values;
    std::vector<Support::SqlTypeMetadata*> types;
    std::vector<DSI::DSIColumnMetadata*> columns;
    // The three lists grow in step, so position n in each describes the same inner key.
    GetValueExprsAndMetadata(innerKeys, values, types, columns);
    result->SetIndex(values, types, columns);
}

void ETIndexUtils::GetValueExprsAndMetadata(const std::vector<AEValueExpr*>& keys, std::vector<ETValueExpr*>& values,
    std::vector<Support::SqlTypeMetadata*>& types, std::vector<DSI::DSIColumnMetadata*>& columns)
{
    for (AEValueExpr* key : keys)
    {
        // A key's parent is its operand list, and that list's parent is the comparison, so the
        // keys must still hang in the condition tree when this runs.
        AEBooleanExpr* comparison = key->GetParent()->GetParent()->GetAsBooleanExpr();
        // The type is taken from the comparison and not from the key, so the index orders its
        // values by the type the comparison works in.
        types.push_back(comparison->GetMetadata());
        columns.push_back(comparison->GetColumnMetadata());
        unsigned int operand = 0;
        while ((operand < comparison->GetChildCount()) && (comparison->GetChild(operand)->GetChild(0) != key))
        {
            ++operand;
        }
        ETNode* delivered = comparison->GetMaterializedExpr()->GetChild(operand);
        // A conversion node placed over the operand delivers the value in the comparison's type.
        // Without one, the key's own execution node is used.
        values.push_back((ET_NT_CONVERT == delivered->GetNodeType()) ? static_cast<ETValueExpr*>(delivered)
                                                                     : key->GetMaterializedExpr());
    }
}

Support::AutoPtr<ETIndexedTemporaryTable> ETIndexUtils::CreateTable(DSI::IColumns* columns, ETRelationalExpr* source,
    unsigned int blockSize, unsigned int blockCount, bool cacheLongData)
{
    Support::AutoPtr<DSI::TemporaryTableInfo> info(new ETTemporaryTableInfo(columns, source, cacheLongData));
    // The requested block count is only a proposal; the number the memory manager returns is the
    // limit the swap assistant works with.
    const unsigned long long limit = DSI::MemoryManager::GetInstance()->ChooseRowBlockCount(blockCount);
    return Support::AutoPtr<ETIndexedTemporaryTable>(
        new ETIndexedTemporaryTable(std::move(info), source, CHAR_WIDTH, blockSize, new ETMSSwapAssistant(limit)));
}

// This swaps the operands' roles and does not negate: 3 < 5 becomes 5 > 3, which is still true.
// Equal and not equal read the same from both sides, so they stay as they are.
void FlipOperator(SEComparisonType& op)
{
    switch (op)
    {
        case SE_COMP_GREATER_THAN:
            op = SE_COMP_LESS_THAN;
            break;
        case SE_COMP_GREATER_THAN_OR_EQUAL:
            op = SE_COMP_LESS_THAN_OR_EQUAL;
            break;
        case SE_COMP_LESS_THAN:
            op = SE_COMP_GREATER_THAN;
            break;
        case SE_COMP_LESS_THAN_OR_EQUAL:
            op = SE_COMP_GREATER_THAN_OR_EQUAL;
            break;
        default:
            break;
    }
}

// The seek type says where reading starts in an ascending index with NULL lowest. Take an outer
// value of 5 and inner keys NULL, 3, 5, 8. For outer < inner the matches lie above 5, so the seek
// starts at 8, or at 5 when equality is allowed. For outer > inner the matches are at the low end,
// so it starts at 3, past the NULL. A right outer join reads the operator the other way round,
// which swaps the two cases.
bool SetSeekType(SEComparisonType op, bool rightOuter, DSIExtSeekType& seekType)
{
    switch (op)
    {
        case SE_COMP_NOT_EQUAL:
            return false;
        case SE_COMP_EQUAL:
            return true;
        case SE_COMP_GREATER_THAN:
            seekType = rightOuter ? DSIEXT_SEEK_GREATER : DSIEXT_SEEK_FIRST_NOT_NULL;
            return true;
        case SE_COMP_GREATER_THAN_OR_EQUAL:
            seekType = rightOuter ? DSIEXT_SEEK_GREATER_EQUAL : DSIEXT_SEEK_FIRST_NOT_NULL;
            return true;
        case SE_COMP_LESS_THAN:
            seekType = rightOuter ? DSIEXT_SEEK_FIRST_NOT_NULL : DSIEXT_SEEK_GREATER;
            return true;
        case SE_COMP_LESS_THAN_OR_EQUAL:
            seekType = rightOuter ? DSIEXT_SEEK_FIRST_NOT_NULL : DSIEXT_SEEK_GREATER_EQUAL;
            return true;
        default:
            return false;
    }
}

} // namespace SQLEngine
} // namespace Orvex
