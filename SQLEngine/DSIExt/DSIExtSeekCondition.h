#pragma once

#include "SQLEngine/DSIExt/DSIExtColumnCondition.h"
#include "SQLEngine/DSIExt/DSIExtKeyBuffer.h"
#include "Support/AutoPtr.h"
#include "Support/AutoVector.h"

#include <vector>

namespace Orvex {
namespace SQLEngine {

class IUseableIndexMetadata;

// Which rows of an index to position on: equality values for the first N key columns, in key
// order (a NULL value matches NULL), and optionally one condition on key column N.
class DSIExtSeekCondition
{
public:
    // The index is borrowed and must outlive the condition. The shape must suit the index:
    // otherwise "InvalidArgument", and the last-column condition is destroyed.
    DSIExtSeekCondition(const IUseableIndexMetadata& index, unsigned short equalityCount,
        Support::AutoPtr<DSIExtColumnCondition> lastColumnCondition);

    DSIExtSeekCondition(const DSIExtSeekCondition& other);
    DSIExtSeekCondition& operator=(const DSIExtSeekCondition&) = delete;

    Support::AutoPtr<DSIExtSeekCondition> Clone() const;

    // The equality value of key column `column` (below N); the copy flag asks for a buffer that
    // owns its bytes. Buffers are made on first use and reused after.
    void SetSegment(unsigned short column, const DSIExtKeySegment& segment, bool copy);

    const std::vector<DSIExtKeySegment>& GetEqualitySegments() const { return m_segments; }

    bool HasLastColumnCondition() const { return static_cast<bool>(m_lastColumnCondition); }

    const DSIExtColumnCondition* GetLastColumnCondition() const;
    DSIExtColumnCondition* GetLastColumnCondition();

    // Leaves the seek condition without one.
    Support::AutoPtr<DSIExtColumnCondition> TakeLastColumnCondition();

    // Only while there is none.
    void SetLastColumnCondition(Support::AutoPtr<DSIExtColumnCondition> condition);

private:
    const IUseableIndexMetadata& m_index;
    std::vector<DSIExtKeySegment> m_segments;
    Support::AutoPtr<DSIExtColumnCondition> m_lastColumnCondition;
    Support::AutoVector<DSIExtKeyBuffer> m_buffers;
};

} // namespace SQLEngine
} // namespace Orvex
