#pragma once

#include "SQLEngine/DSIExt/DSIExtSeekType.h"
#include "SQLEngine/SEComparisonType.h"
#include "Support/AutoPtr.h"
#include "Support/orvex_wstring.h"

#include <cstdint>
#include <vector>

namespace Orvex {
namespace DSI {
class DSIColumnMetadata;
class IColumns;
} // namespace DSI
namespace Support {
class SqlTypeMetadata;
}
namespace SQLEngine {

class AEBooleanExpr;
class AEJoin;
class AERelationalExpr;
class AEValueExpr;
class AEValueList;
class DSIExtCustomBehaviorProvider;
class ETIndexedResult;
class ETIndexedTemporaryTable;
class ETRelationalExpr;
class ETValueExpr;

// Turns a join condition into a temporary index on the join's inner operand.
class ETIndexUtils
{
public:
    // Puts an indexed result over the join's inner execution relation when the condition plans an
    // index, and re-points the references to the inner operand's relations, in the rest of the
    // tree and in the condition (a copy of the join's), at it. Otherwise `inner` comes back as it
    // was and the outputs are left alone. `seekType` must be 3 and `indexed` false on entry.
    static Support::AutoPtr<ETRelationalExpr> CreateIndex(AEJoin* join, AEBooleanExpr* condition,
        Support::AutoPtr<ETRelationalExpr> inner, AERelationalExpr* outerOperand, AERelationalExpr* innerOperand,
        DSIExtCustomBehaviorProvider* provider, std::vector<AEValueExpr*>& outerKeys,
        std::vector<AEValueExpr*>& innerKeys, DSIExtSeekType& seekType, bool& indexed);

    // Plans an index from the join condition: which conjuncts compare an outer expression with an
    // inner one, the keys (equalities first, the one range comparison last, paired by position)
    // and how the index is sought. False for every shape no index serves; the key lists are then
    // left as they were. The seek type is 3 unless a range comparison sets it.
    static bool CreateIndexMetadata(AERelationalExpr* outer, AERelationalExpr* inner, AEBooleanExpr* condition,
        bool rightOuter, std::vector<AEValueExpr*>& outerKeys, std::vector<AEValueExpr*>& innerKeys,
        DSIExtSeekType& seekType);

    // Hands the indexed result the values, types and column descriptions of the inner keys.
    static void SetIndex(ETIndexedResult* result, const std::vector<AEValueExpr*>& innerKeys);

    // For each key, in order, appends the type and column description of its comparison and the
    // execution node that delivers it: the comparison's conversion of it when there is one. The
    // condition must have been materialized.
    static void GetValueExprsAndMetadata(const std::vector<AEValueExpr*>& keys, std::vector<ETValueExpr*>& values,
        std::vector<Support::SqlTypeMetadata*>& types, std::vector<DSI::DSIColumnMetadata*>& columns);

    // The indexed table an indexed result fills when it is opened; the resident block limit
    // follows the memory manager's strategy.
    static Support::AutoPtr<ETIndexedTemporaryTable> CreateTable(DSI::IColumns* columns, ETRelationalExpr* source,
        unsigned int blockSize, unsigned int blockCount, bool cacheLongData);

    ETIndexUtils() = delete;

private:
    // The operands one analysis found, by side and kind; none is owned.
    struct IndexComponents
    {
        std::vector<AEValueExpr*> m_outerEqualities;
        std::vector<AEValueExpr*> m_innerEqualities;
        std::vector<AEValueExpr*> m_outerRanges;
        std::vector<AEValueExpr*> m_innerRanges;
    };

    // Whether `relation` is one of `tables` and has a column of that name (without case).
    static bool FindColumn(const std::vector<AERelationalExpr*>& tables, AERelationalExpr* relation,
        const Support::orvex_wstring& name, std::uint16_t& column);
    // The joins, cross joins, subqueries and tables of the relation, in pre-order.
    static void LocateTableExpressions(AERelationalExpr* relation, std::vector<AERelationalExpr*>& tables);
    // Files each item of one comparison operand by the side and kind it reads. `side` becomes
    // the side every item read (1 outer, 2 inner); false when an item reads no column or both
    // sides, or the items read different sides.
    static bool ProcessValueList(AEValueList* operand, bool isLeftOperand, bool rightOuter, SEComparisonType op,
        const std::vector<AERelationalExpr*>& outerTables, const std::vector<AERelationalExpr*>& innerTables,
        IndexComponents& components, bool& flip, int& side);
    static bool ProcessComparison(AEBooleanExpr* comparison, bool rightOuter,
        const std::vector<AERelationalExpr*>& outerTables, const std::vector<AERelationalExpr*>& innerTables,
        IndexComponents& components, DSIExtSeekType& seekType);
    static bool ProcessJoinCondition(AEBooleanExpr* condition, bool rightOuter,
        const std::vector<AERelationalExpr*>& outerTables, const std::vector<AERelationalExpr*>& innerTables,
        IndexComponents& components, DSIExtSeekType& seekType);
};

// Mirrors the operator: greater becomes less, greater or equal less or equal, and back.
void FlipOperator(SEComparisonType& op);

// The seek of a comparison read as "outer op inner" (for a right outer join as "inner op outer");
// false for not equal, which no seek serves. Equality leaves the seek type as it is.
bool SetSeekType(SEComparisonType op, bool rightOuter, DSIExtSeekType& seekType);

} // namespace SQLEngine
} // namespace Orvex
