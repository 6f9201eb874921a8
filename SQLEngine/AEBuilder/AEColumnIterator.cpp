/*
 * Flattens a range of relations into one sequence of relation and column number pairs. The
 * constructor and Next both move on with SkipEmpty, so the position rests on a relation with
 * columns, on a null entry or on the end, and HasNext can be a plain comparison.
 */
#include "SQLEngine/AEBuilder/AEColumnIterator.h"

#include "SQLEngine/AETree/Relational/AENamedRelationalExpr.h"
#include "SQLEngine/SEErrorPlace.h"

namespace Orvex {
namespace SQLEngine {

namespace {

constexpr const char* SOURCE_PATH = "AEBuilder/AEColumnIterator";

// A relation without columns contributes nothing: column 0 of it does not exist.
AEColumnIterator::Iterator SkipEmpty(AEColumnIterator::Iterator current, AEColumnIterator::Iterator last)
{
    // A null entry stops the skipping, so that Next reports it instead of passing over it.
    while (current != last && nullptr != *current && 0 == (*current)->GetColumnCount())
    {
        ++current;
    }
    return current;
}

} // namespace

AEColumnIterator::AEColumnIterator(Iterator first, Iterator last) : m_current(first), m_last(last)
{
    if (first == last)
    {
        SE_THROW_INVALID_ARG(SOURCE_PATH);
    }
    m_current = SkipEmpty(m_current, m_last);
}

bool AEColumnIterator::HasNext() const
{
    return m_current != m_last;
}

AEColumnInfo AEColumnIterator::Next()
{
    if (!HasNext())
    {
        SE_THROW_INVALID_OPR("Next", SOURCE_PATH);
    }
    AENamedRelationalExpr* relation = *m_current;
    if (nullptr == relation)
    {
        SE_THROW_INVALID_ARG(SOURCE_PATH);
    }
    AEColumnInfo info;
    info.m_relation = relation;
    info.m_columnNum = m_column;
    ++m_column;
    // Relations with 2, 0 and 1 columns yield columns 0 and 1 of the first, then column 0 of the
    // third.
    if (m_column >= relation->GetColumnCount())
    {
        m_current = SkipEmpty(m_current + 1, m_last);
        m_column = 0;
    }
    return info;
}

} // namespace SQLEngine
} // namespace Orvex
