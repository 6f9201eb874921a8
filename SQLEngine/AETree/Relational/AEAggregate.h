#pragma once

#include "SQLEngine/AETree/Relational/AEUnaryRelationalExpr.h"
#include "SQLEngine/AETree/Value/AEValueList.h"

#include <cstdint>
#include <map>

namespace Orvex {
namespace SQLEngine {

class AEQueryScope;

// The grouping step of a query block: over the block's FROM and WHERE relation it carries the
// GROUP BY expressions and offers the block's aggregate expressions as its columns.
class AEAggregate : public AEUnaryRelationalExpr
{
public:
    // Grouping-list position -> select-list position, for items written as column numbers.
    using OrdinalReferenceMap = std::map<std::uint32_t, std::uint32_t>;

    // The grouping list may be null; the aggregation list may not. The scope is not owned.
    AEAggregate(Support::AutoPtr<AERelationalExpr> operand, Support::AutoPtr<AEValueList> groupingList,
        const OrdinalReferenceMap& ordinalReferenceMap, Support::AutoPtr<AEValueList> aggregationList,
        AEQueryScope* scope);

    void AcceptVisitor(AENodeVisitor& visitor) override;
    AENode* Clone() const override;
    AENodeType GetNodeType() const override;
    Support::orvex_wstring GetLogString() const override;

    // Operand, aggregation list, then the grouping list when it holds an item.
    unsigned int GetChildCount() const override;
    AENode* GetChild(unsigned int index) override;
    const AENode* GetChild(unsigned int index) const override;

    std::uint16_t GetColumnCount() override;
    // Aggregation-list item i.
    DSI::IColumn* GetColumn(std::uint16_t column) override;

    AEAggregate* GetAsAggregate() override { return this; }
    const AEAggregate* GetAsAggregate() const override { return this; }

    AEValueList* GetGroupingList() { return m_groupingList.Get(); }
    const AEValueList* GetGroupingList() const { return m_groupingList.Get(); }
    AEValueList* GetAggregationList() { return m_aggregationList.Get(); }
    const AEValueList* GetAggregationList() const { return m_aggregationList.Get(); }
    bool HasGroupingList() const;
    const OrdinalReferenceMap& GetGroupingListOrdinalReferenceMap() const { return m_ordinalReferenceMap; }
    AEQueryScope* GetQueryScope() const { return m_scope; }

private:
    AEAggregate(const AEAggregate& other);

    // Declared so that destruction frees the aggregation list, the map, then the grouping list.
    Support::AutoPtr<AEValueList> m_groupingList;
    OrdinalReferenceMap m_ordinalReferenceMap;
    Support::AutoPtr<AEValueList> m_aggregationList;
    AEQueryScope* m_scope;
};

} // namespace SQLEngine
} // namespace Orvex
