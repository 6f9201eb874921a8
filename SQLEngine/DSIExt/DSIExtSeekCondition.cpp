/*
 * Describes a seek on an index: values that the leading key columns must equal and, optionally,
 * one condition on the column after them. The constructor checks this shape against what the index
 * supports, and SetSegment then fills the equality values one column at a time. m_buffers and
 * m_segments run in parallel, each segment being the view its buffer gives of the value. The last
 * condition can be taken out and put back.
 */
#include "SQLEngine/DSIExt/DSIExtSeekCondition.h"

#include "SQLEngine/DSIExt/IUseableIndexMetadata.h"
#include "SQLEngine/SEErrorPlace.h"

#include <cstdint>

namespace Orvex {
namespace SQLEngine {

namespace {

constexpr const char* SOURCE_PATH = "DSIExt/DSIExtSeekCondition";

} // namespace

DSIExtSeekCondition::DSIExtSeekCondition(const IUseableIndexMetadata& index, unsigned short equalityCount,
    Support::AutoPtr<DSIExtColumnCondition> lastColumnCondition)
    : m_index(index), m_segments(equalityCount), m_lastColumnCondition(std::move(lastColumnCondition))
{
    // On an index of three columns, two equalities and a condition give 3 and pass, while three
    // equalities and a condition give 4 and are refused.
    const std::uint16_t shape = static_cast<std::uint16_t>(equalityCount + (m_lastColumnCondition ? 1 : 0));
    const std::size_t keyColumns = index.GetIndexColumns().size();
    if ((0 == shape) || (shape > keyColumns))
    {
        SE_THROW_INVALID_ARG(SOURCE_PATH);
    }
    // Such an index needs an equality on every key column. Together with the check above this also
    // rules out a last condition, as no column is left for it.
    if (!index.SupportsPartialKeySeek() && (equalityCount != keyColumns))
    {
        SE_THROW_INVALID_ARG(SOURCE_PATH);
    }
    if (m_lastColumnCondition &&
        !index.SupportsColumnCondition(m_lastColumnCondition->GetConditionType(), equalityCount))
    {
        SE_THROW_INVALID_ARG(SOURCE_PATH);
    }
    m_buffers.reserve(equalityCount);
    for (unsigned short i = 0; i < equalityCount; ++i)
    {
        // Null marks a column without a value yet; SetSegment makes its buffer on first use.
        m_buffers.push_back(nullptr);
    }
}

DSIExtSeekCondition::DSIExtSeekCondition(const DSIExtSeekCondition& other)
    : m_index(other.m_index),
      m_segments(other.m_segments.size()),
      m_lastColumnCondition(other.m_lastColumnCondition ? other.m_lastColumnCondition->Clone()
                                                        : Support::AutoPtr<DSIExtColumnCondition>())
{
    m_buffers.reserve(other.m_buffers.size());
    for (std::size_t i = 0; i < other.m_buffers.size(); ++i)
    {
        DSIExtKeyBuffer* buffer = other.m_buffers[i];
        m_buffers.push_back(buffer ? buffer->Clone().Detach() : nullptr);
        if (nullptr != m_buffers[i])
        {
            // Taken from the cloned buffer, because the other object's segment belongs to the
            // other object's buffer. Columns without a buffer keep the default segment.
            m_segments[i] = m_buffers[i]->GetSegment();
        }
    }
}

Support::AutoPtr<DSIExtSeekCondition> DSIExtSeekCondition::Clone() const
{
    return Support::AutoPtr<DSIExtSeekCondition>(new DSIExtSeekCondition(*this));
}

void DSIExtSeekCondition::SetSegment(unsigned short column, const DSIExtKeySegment& segment, bool copy)
{
    if (column >= m_segments.size())
    {
        SE_THROW_INVALID_OPR("SetSegment", SOURCE_PATH);
    }
    DSIExtKeyBuffer* buffer = m_buffers[column];
    // A referring buffer is replaced once a copy is asked for, since it cannot hold the bytes
    // itself. An owning buffer is kept even when no copy is asked for.
    if ((nullptr == buffer) || (copy && !buffer->IsOwning()))
    {
        Support::AutoPtr<DSIExtKeyBuffer> made =
            DSIExtKeyBuffer::CreateBuffer(*m_index.GetIndexColumns()[column]->GetMetadata(), copy);
        buffer = made.Get();
        m_buffers.Replace(column, made.Detach());
        // The old buffer is gone: never leave the segment pointing into it, even if SetValue fails.
        m_segments[column] = buffer->GetSegment();
    }
    buffer->SetValue(segment);
    // Read again after SetValue, so the segment shows the value just stored.
    m_segments[column] = buffer->GetSegment();
}

const DSIExtColumnCondition* DSIExtSeekCondition::GetLastColumnCondition() const
{
    if (!m_lastColumnCondition)
    {
        SE_THROW_INVALID_OPR("GetLastColumnCondition", SOURCE_PATH);
    }
    return m_lastColumnCondition.Get();
}

DSIExtColumnCondition* DSIExtSeekCondition::GetLastColumnCondition()
{
    if (!m_lastColumnCondition)
    {
        SE_THROW_INVALID_OPR("GetLastColumnCondition", SOURCE_PATH);
    }
    return m_lastColumnCondition.Get();
}

Support::AutoPtr<DSIExtColumnCondition> DSIExtSeekCondition::TakeLastColumnCondition()
{
    if (!m_lastColumnCondition)
    {
        SE_THROW_INVALID_OPR("TakeLastColumnCondition", SOURCE_PATH);
    }
    // The move leaves the member empty: the getters raise from here on, until
    // SetLastColumnCondition supplies a condition.
    return Support::AutoPtr<DSIExtColumnCondition>(std::move(m_lastColumnCondition));
}

void DSIExtSeekCondition::SetLastColumnCondition(Support::AutoPtr<DSIExtColumnCondition> condition)
{
    if (!condition)
    {
        SE_THROW_INVALID_ARG(SOURCE_PATH);
    }
    // Fills only an empty place, so a condition still held is never dropped unnoticed; it has to
    // be taken out first.
    if (m_lastColumnCondition)
    {
        SE_THROW_INVALID_OPR("SetLastColumnCondition", SOURCE_PATH);
    }
    m_lastColumnCondition = std::move(condition);
}

} // namespace SQLEngine
} // namespace Orvex
