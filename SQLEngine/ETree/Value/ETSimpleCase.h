#pragma once

#include "SQLEngine/ETree/ETBooleanExpr.h"
#include "SQLEngine/ETree/ETValueExpr.h"
#include "SQLEngine/ETree/Value/ETValueList.h"
#include "Support/AutoPtr.h"
#include "Support/AutoVector.h"
#include "Support/SharedPtr.h"

#include <vector>

namespace Orvex {
namespace DSI {
struct DSIColumnMetadata;
}
namespace Support {
class SqlTypeMetadata;
}
namespace SQLEngine {

class ETCachedValueExpr;
class ETMaterializer;

// CASE operand WHEN value THEN result ... [ELSE result] END. Each WHEN value is tested by an
// equality condition built once, at construction, in that clause's comparison type; all
// conditions read the operand through one cache, so a retrieval computes it once. The operand
// and the conditions are no children: walkers and logs do not reach them.
class ETSimpleCase : public ETValueExpr
{
public:
    // Takes over the list, whose members must be simple WHEN clauses. `comparisonMetadata` and
    // `comparisonColumnMetadata` hold one entry per clause, in clause order. A WHEN NULL is taken
    // when the operand IS NULL, an empty string not counting as NULL. Without an ELSE the value
    // is NULL. A failure while the conditions are built releases everything taken.
    ETSimpleCase(Support::SharedPtr<ETValueExpr> caseOperand, ETValueList* whenClauses,
        Support::SharedPtr<ETValueExpr> elseExpr, ETMaterializer* materializer,
        Support::SqlTypeMetadata* caseOperandMetadata, const std::vector<Support::SqlTypeMetadata*>& comparisonMetadata,
        const std::vector<DSI::DSIColumnMetadata*>& comparisonColumnMetadata);

    void AcceptVisitor(ETNodeVisitor* visitor) override;
    ETNodeType GetNodeType() const override { return ET_NT_SIMPLE_CASE; }
    unsigned int GetChildCount() const override { return 2; }
    // The clause list for 0, the ELSE value for any other index.
    ETNode* GetChild(unsigned int index) override;
    Support::orvex_wstring GetLogString() const override { return Support::orvex_wstring("ETSimpleCase"); }
    void Close() override;
    bool IsOpen() override;
    void Reset() override;
    void Open() override;
    // The chosen value with the caller's request unchanged, and its more-data answer. The
    // operand's cache lives for this call only, also when it throws: every call, and every
    // piece of a long value, computes the operand and the conditions anew.
    bool RetrieveData(ETDataRequest& request) override;

    // The condition of clause `index`, for inspection: it is no child ("InvalidArgument" past
    // the clauses).
    ETBooleanExpr& GetCondition(unsigned int index);

private:
    void InitializeConditions(ETMaterializer* materializer, Support::SqlTypeMetadata* caseOperandMetadata,
        const std::vector<Support::SqlTypeMetadata*>& comparisonMetadata,
        const std::vector<DSI::DSIColumnMetadata*>& comparisonColumnMetadata);

    // Declared in this order so that destruction deletes the list, releases the ELSE, deletes
    // the conditions and releases the operand last.
    Support::SharedPtr<ETValueExpr> m_caseOperand;
    Support::AutoVector<ETBooleanExpr> m_conditions;
    Support::SharedPtr<ETValueExpr> m_elseExpr;
    Support::AutoPtr<ETValueList> m_whenClauses;
    ETCachedValueExpr* m_cachedOperand = nullptr;
};

} // namespace SQLEngine
} // namespace Orvex
