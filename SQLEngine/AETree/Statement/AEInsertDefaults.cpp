/*
 * Implements the INSERT node that has a target table but no source and no column list: the table
 * is moved into the unary template as its operand, and Clone goes through the private copy
 * constructor.
 */
#include "SQLEngine/AETree/Statement/AEInsertDefaults.h"

#include "SQLEngine/AETree/AENodeType.h"
#include "SQLEngine/AETree/AENodeVisitor.h"

#include <utility>

namespace Orvex {
namespace SQLEngine {

AEInsertDefaults::AEInsertDefaults(Support::AutoPtr<AETable> table) : AEUnaryExprT(std::move(table))
{
}

void AEInsertDefaults::AcceptVisitor(AENodeVisitor& visitor)
{
    visitor.VisitInsertDefaults(this);
}

AENode* AEInsertDefaults::Clone() const
{
    return new AEInsertDefaults(*this);
}

AENodeType AEInsertDefaults::GetNodeType() const
{
    return AE_NT_INSERT_DEFAULTS;
}

Support::orvex_wstring AEInsertDefaults::GetLogString() const
{
    return Support::orvex_wstring(L"AEInsertDefaults");
}

} // namespace SQLEngine
} // namespace Orvex
