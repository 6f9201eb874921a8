#pragma once

#include "SQLEngine/DSIExt/DSIExtColumnCondition.h"
#include "SQLEngine/DSIExt/DSIExtKeyBuffer.h"
#include "SQLEngine/DSIExt/DSIExtRangeEndpointType.h"

namespace Orvex {
namespace Support {
class SqlTypeMetadata;
}
namespace SQLEngine {

// A range on a key column; at least one end is bounded. Each end bounded at construction keeps
// its key buffer, also while it is made unbounded for a while.
class DSIExtColumnRangeCondition : public DSIExtColumnCondition
{
public:
    // The type description is borrowed and must outlive the condition.
    DSIExtColumnRangeCondition(const Support::SqlTypeMetadata& metadata, DSIExtRangeEndpointType minimumType,
        DSIExtRangeEndpointType maximumType);

    DSIExtColumnRangeCondition(const DSIExtColumnRangeCondition& other);

    const DSIExtColumnRangeCondition* GetAsColumnRange() const override { return this; }
    DSIExtColumnRangeCondition* GetAsColumnRange() override { return this; }

    Support::AutoPtr<DSIExtColumnCondition> Clone() const override;

    DSIExtRangeEndpointType GetMinimumType() const { return m_minimumType; }
    DSIExtRangeEndpointType GetMaximumType() const { return m_maximumType; }

    // Creates and deletes no key buffer.
    void SetMinimumType(DSIExtRangeEndpointType type);
    void SetMaximumType(DSIExtRangeEndpointType type);

    DSIExtKeySegment GetMinimumSegment() const;
    DSIExtKeySegment GetMaximumSegment() const;

    // With the copy flag the value is copied into a buffer of the condition's own.
    void SetMinimumSegment(const DSIExtKeySegment& segment, bool copy);
    void SetMaximumSegment(const DSIExtKeySegment& segment, bool copy);

private:
    DSIExtKeySegment GetSegment(DSIExtRangeEndpointType type, const Support::AutoPtr<DSIExtKeyBuffer>& buffer,
        const char* operation) const;
    void SetSegment(DSIExtRangeEndpointType type, Support::AutoPtr<DSIExtKeyBuffer>& buffer,
        const DSIExtKeySegment& segment, bool copy, const char* operation);

    const Support::SqlTypeMetadata& m_metadata;
    DSIExtRangeEndpointType m_minimumType;
    DSIExtRangeEndpointType m_maximumType;
    Support::AutoPtr<DSIExtKeyBuffer> m_minimum;
    Support::AutoPtr<DSIExtKeyBuffer> m_maximum;
};

} // namespace SQLEngine
} // namespace Orvex
