/*
 * Holds the two ends of a range on a key column, each as an endpoint type and a key buffer. The
 * constructor creates buffers for the bounded ends, and the type setters change only the types.
 * The segment getters and setters work on an end only when its type is bounded and its buffer
 * exists. The constructor and both type setters keep the rule that at least one end is bounded.
 */
#include "SQLEngine/DSIExt/DSIExtColumnRangeCondition.h"

#include "SQLEngine/SEErrorPlace.h"

namespace Orvex {
namespace SQLEngine {

namespace {

constexpr const char* SOURCE_PATH = "DSIExt/DSIExtColumnRangeCondition";

// An end unbounded at construction has no buffer, so an empty pointer is copied as an empty
// pointer.
Support::AutoPtr<DSIExtKeyBuffer> CloneOf(const Support::AutoPtr<DSIExtKeyBuffer>& buffer)
{
    return buffer ? buffer->Clone() : Support::AutoPtr<DSIExtKeyBuffer>();
}

} // namespace

DSIExtColumnRangeCondition::DSIExtColumnRangeCondition(const Support::SqlTypeMetadata& metadata,
    DSIExtRangeEndpointType minimumType, DSIExtRangeEndpointType maximumType)
    : DSIExtColumnCondition(COLUMN_CONDITION_RANGE),
      m_metadata(metadata),
      m_minimumType(minimumType),
      m_maximumType(maximumType)
{
    if ((RANGE_ENDPOINT_UNBOUNDED == minimumType) && (RANGE_ENDPOINT_UNBOUNDED == maximumType))
    {
        SE_THROW_INVALID_ARG(SOURCE_PATH);
    }
    // No copy at first: character values stay where the caller keeps them.
    if (RANGE_ENDPOINT_UNBOUNDED != minimumType)
    {
        m_minimum = DSIExtKeyBuffer::CreateBuffer(metadata, false);
    }
    if (RANGE_ENDPOINT_UNBOUNDED != maximumType)
    {
        m_maximum = DSIExtKeyBuffer::CreateBuffer(metadata, false);
    }
}

// The buffers are cloned because each condition owns its own, while the type description stays
// shared and must outlive the copy too.
DSIExtColumnRangeCondition::DSIExtColumnRangeCondition(const DSIExtColumnRangeCondition& other)
    : DSIExtColumnCondition(other),
      m_metadata(other.m_metadata),
      m_minimumType(other.m_minimumType),
      m_maximumType(other.m_maximumType),
      m_minimum(CloneOf(other.m_minimum)),
      m_maximum(CloneOf(other.m_maximum))
{
}

Support::AutoPtr<DSIExtColumnCondition> DSIExtColumnRangeCondition::Clone() const
{
    return Support::AutoPtr<DSIExtColumnCondition>(new DSIExtColumnRangeCondition(*this));
}

void DSIExtColumnRangeCondition::SetMinimumType(DSIExtRangeEndpointType type)
{
    // Tested against the other end's current type, so the order of calls matters when the bound
    // moves from one end to the other: with only the maximum bounded, bound the minimum first, as
    // unbounding the maximum first throws. A refused call leaves the type unchanged.
    if ((RANGE_ENDPOINT_UNBOUNDED == type) && (RANGE_ENDPOINT_UNBOUNDED == m_maximumType))
    {
        SE_THROW_INVALID_ARG(SOURCE_PATH);
    }
    m_minimumType = type;
}

void DSIExtColumnRangeCondition::SetMaximumType(DSIExtRangeEndpointType type)
{
    if ((RANGE_ENDPOINT_UNBOUNDED == type) && (RANGE_ENDPOINT_UNBOUNDED == m_minimumType))
    {
        SE_THROW_INVALID_ARG(SOURCE_PATH);
    }
    m_maximumType = type;
}

DSIExtKeySegment DSIExtColumnRangeCondition::GetMinimumSegment() const
{
    return GetSegment(m_minimumType, m_minimum, "GetMinimumSegment");
}

DSIExtKeySegment DSIExtColumnRangeCondition::GetMaximumSegment() const
{
    return GetSegment(m_maximumType, m_maximum, "GetMaximumSegment");
}

void DSIExtColumnRangeCondition::SetMinimumSegment(const DSIExtKeySegment& segment, bool copy)
{
    SetSegment(m_minimumType, m_minimum, segment, copy, "SetMinimumSegment");
}

void DSIExtColumnRangeCondition::SetMaximumSegment(const DSIExtKeySegment& segment, bool copy)
{
    SetSegment(m_maximumType, m_maximum, segment, copy, "SetMaximumSegment");
}

DSIExtKeySegment DSIExtColumnRangeCondition::GetSegment(DSIExtRangeEndpointType type,
    const Support::AutoPtr<DSIExtKeyBuffer>& buffer, const char* operation) const
{
    // An end unbounded at construction has no buffer even when made bounded later.
    if ((RANGE_ENDPOINT_UNBOUNDED == type) || !buffer)
    {
        SE_THROW_INVALID_OPR(operation, SOURCE_PATH);
    }
    return DSIExtKeySegment(buffer->GetSegment().m_data, buffer->GetSegment().m_length);
}

void DSIExtColumnRangeCondition::SetSegment(DSIExtRangeEndpointType type, Support::AutoPtr<DSIExtKeyBuffer>& buffer,
    const DSIExtKeySegment& segment, bool copy, const char* operation)
{
    if ((RANGE_ENDPOINT_UNBOUNDED == type) || !buffer)
    {
        SE_THROW_INVALID_OPR(operation, SOURCE_PATH);
    }
    // The first copying call swaps the borrowing buffer for an owning one. The switch is one-way,
    // so later calls without the copy flag also go to the owning buffer.
    if (copy && !buffer->IsOwning())
    {
        buffer = DSIExtKeyBuffer::CreateBuffer(m_metadata, true);
    }
    buffer->SetValue(segment);
}

} // namespace SQLEngine
} // namespace Orvex
