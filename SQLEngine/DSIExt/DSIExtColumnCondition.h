#pragma once

#include "SQLEngine/DSIExt/DSIExtColumnConditionType.h"
#include "Support/AutoPtr.h"

namespace Orvex {
namespace SQLEngine {

class DSIExtColumnRangeCondition;

// A condition on the key column that follows a seek's equality columns.
class DSIExtColumnCondition
{
public:
    virtual ~DSIExtColumnCondition() = default;

    DSIExtColumnCondition& operator=(const DSIExtColumnCondition&) = delete;

    // Only a range condition answers; the others throw "InvalidOperation".
    virtual const DSIExtColumnRangeCondition* GetAsColumnRange() const;
    virtual DSIExtColumnRangeCondition* GetAsColumnRange();

    // An independent copy.
    virtual Support::AutoPtr<DSIExtColumnCondition> Clone() const = 0;

    DSIExtColumnConditionType GetConditionType() const { return m_type; }

protected:
    // "None" is no condition and is refused.
    explicit DSIExtColumnCondition(DSIExtColumnConditionType type);
    DSIExtColumnCondition(const DSIExtColumnCondition&) = default;

private:
    const DSIExtColumnConditionType m_type;
};

} // namespace SQLEngine
} // namespace Orvex
