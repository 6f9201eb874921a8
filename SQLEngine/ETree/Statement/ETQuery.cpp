/*
 * Holds one relation as a statement and exposes it as the only child.
 */
#include "SQLEngine/ETree/Statement/ETQuery.h"

#include "SQLEngine/ETree/ETNodeVisitor.h"
#include "SQLEngine/SEErrorPlace.h"

namespace Orvex {
namespace SQLEngine {

namespace {

constexpr const char* SOURCE_PATH = "ETree/Statement/ETQuery";

} // namespace

ETQuery::ETQuery(Support::AutoPtr<ETRelationalExpr> relation) : m_relation(std::move(relation))
{
    // The member is tested because the move has emptied the parameter. Refusing null here is what
    // lets GetChild return the relation without a test.
    if (m_relation.IsNull())
    {
        SE_THROW_INVALID_ARG(SOURCE_PATH);
    }
}

void ETQuery::AcceptVisitor(ETNodeVisitor* visitor)
{
    visitor->VisitQuery(this);
}

ETNode* ETQuery::GetChild(unsigned int index)
{
    if (0 != index)
    {
        SE_THROW_INVALID_ARG(SOURCE_PATH);
    }
    return m_relation.Get();
}

Support::orvex_wstring ETQuery::GetLogString() const
{
    return Support::orvex_wstring("ETQuery");
}

} // namespace SQLEngine
} // namespace Orvex
