#pragma once

#include "SQLEngine/DSIExt/DSIExtColumnCondition.h"
#include "SQLEngine/DSIExt/DSIExtColumnConditionType.h"
#include "SQLEngine/DSIExt/DSIExtColumnRangeCondition.h"
#include "SQLEngine/DSIExt/DSIExtRangeEndpointType.h"
#include "SQLEngine/DSIExt/DSIExtSeekCondition.h"
#include "SQLEngine/DSIExt/DSIExtSimpleColumnCondition.h"
#include "SQLEngine/ETree/ETNode.h"
#include "SQLEngine/ETree/Value/ETSeekConditionDataSource.h"
#include "Support/AutoPtr.h"
#include "Support/AutoVector.h"

#include <vector>

namespace Orvex {
namespace SQLEngine {

class ETValueExpr;
class IUseableIndexMetadata;

// Builds the seek condition of an index scan from run-time values: equality values for a leading
// run of key columns and, in the range form, a range on the next key column. It owns the data
// sources of those values and rebuilds the condition on request, telling whether it changed or
// can match no row at all. A node so that walks and logs reach the values' expressions.
class ETSeekConditionGenerator : public ETNode
{
public:
    enum GenerationResult
    {
        // Generated; it differs from the last one, or may.
        SEEK_CONDITION_CHANGED = 0,
        // Generated; nothing changed, so the scan may rewind instead of seeking.
        SEEK_CONDITION_UNCHANGED = 1,
        // No row can match: nothing usable was generated.
        SEEK_CONDITION_NO_MATCH = 2
    };

    // The range form: a bounded end needs a data source, an unbounded one has none. Takes the
    // data sources over (the vector is left empty); a null equality source is an IS NULL test.
    // The index is borrowed and must outlive the generator.
    ETSeekConditionGenerator(const IUseableIndexMetadata& metadata,
        Support::AutoVector<ETSeekConditionDataSource>& equalitySources,
        DSIExtRangeEndpointType lowerType,
        Support::AutoPtr<ETSeekConditionDataSource> lower,
        DSIExtRangeEndpointType upperType,
        Support::AutoPtr<ETSeekConditionDataSource> upper);

    // The simple form: equalities and a fixed condition on the next column (none for type 4);
    // the range type 1 is refused.
    ETSeekConditionGenerator(const IUseableIndexMetadata& metadata,
        Support::AutoVector<ETSeekConditionDataSource>& equalitySources,
        DSIExtColumnConditionType conditionType);

    ~ETSeekConditionGenerator() override;

    void AcceptVisitor(ETNodeVisitor* visitor) override;
    ETNodeType GetNodeType() const override { return ET_NT_SEEK_CONDITION_GENERATOR; }
    Support::orvex_wstring GetLogString() const override
    {
        return Support::orvex_wstring("ETSeekConditionGenerator");
    }
    // The values' expressions: equalities in key order, then the lower end's, then the upper's.
    unsigned int GetChildCount() const override { return static_cast<unsigned int>(m_children.size()); }
    ETNode* GetChild(unsigned int index) override;

    // Open, Close or Reset every child expression, in child order.
    void Open();
    void Close();
    void Reset();

    // Data-source errors pass through and leave the condition not generated.
    GenerationResult GenerateSeekCondition();

    // Only after a generation that did not answer "no match"; valid until the next one. The
    // segments point into the data sources' holders.
    const DSIExtSeekCondition* GetGeneratedSeekCondition() const;

    static Support::AutoPtr<DSIExtColumnRangeCondition> CreateRangeCondition(const IUseableIndexMetadata& metadata,
        unsigned short column, DSIExtRangeEndpointType lowerType, DSIExtRangeEndpointType upperType);

    // Null for type 4 (no condition).
    static Support::AutoPtr<DSIExtColumnCondition> CreateSimpleColumnCondition(DSIExtColumnConditionType type);

private:
    // One end of the range as this generation lodges it.
    struct Endpoint
    {
        bool m_isPresent;
        DSIExtRangeEndpointType m_type;
        DSIExtKeySegment m_segment;
    };

    GenerationResult UpdateRangeData();

    // False when no row can match.
    bool UpdateEndpoint(ETSeekConditionDataSource& source, DSIExtRangeEndpointType requested, bool isLower,
        bool& changed, Endpoint& endpoint);

    void TakeBackLastColumnCondition();
    void LodgeCondition(const Endpoint& lower, const Endpoint& upper);

    void BuildChildren();

    bool m_isGenerated = false;
    DSIExtSeekCondition m_seekCondition;
    Support::AutoVector<ETSeekConditionDataSource> m_equalitySources;
    DSIExtColumnConditionType m_conditionKind;
    std::vector<ETValueExpr*> m_children;
    DSIExtRangeEndpointType m_lowerType = RANGE_ENDPOINT_UNBOUNDED;
    Support::AutoPtr<ETSeekConditionDataSource> m_lower;
    DSIExtRangeEndpointType m_upperType = RANGE_ENDPOINT_UNBOUNDED;
    Support::AutoPtr<ETSeekConditionDataSource> m_upper;
    // Range form only: stands in for the range when both ends drop out.
    Support::AutoPtr<DSIExtSimpleColumnCondition> m_spareNotNull;
    // The range whenever it is not lodged in the seek condition.
    Support::AutoPtr<DSIExtColumnRangeCondition> m_spareRange;
};

} // namespace SQLEngine
} // namespace Orvex
