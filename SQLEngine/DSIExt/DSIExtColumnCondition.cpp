/*
 * Holds the type shared by the conditions on a key column and refuses range access by default; the
 * range condition overrides both accessors, so check GetConditionType before asking for a range.
 */
#include "SQLEngine/DSIExt/DSIExtColumnCondition.h"

#include "SQLEngine/SEErrorPlace.h"

namespace Orvex {
namespace SQLEngine {

namespace {

constexpr const char* SOURCE_PATH = "DSIExt/DSIExtColumnCondition";

} // namespace

DSIExtColumnCondition::DSIExtColumnCondition(DSIExtColumnConditionType type) : m_type(type)
{
    if (COLUMN_CONDITION_NONE == type)
    {
        SE_THROW_INVALID_ARG(SOURCE_PATH);
    }
}

const DSIExtColumnRangeCondition* DSIExtColumnCondition::GetAsColumnRange() const
{
    SE_THROW_INVALID_OPR("GetAsColumnRange", SOURCE_PATH);
}

DSIExtColumnRangeCondition* DSIExtColumnCondition::GetAsColumnRange()
{
    SE_THROW_INVALID_OPR("GetAsColumnRange", SOURCE_PATH);
}

} // namespace SQLEngine
} // namespace Orvex
