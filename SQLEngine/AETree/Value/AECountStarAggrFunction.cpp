/*
 * Implements the COUNT(*) node, whose type is fixed at construction because it has no operand to
 * derive one from.
 */
#include "SQLEngine/AETree/Value/AECountStarAggrFunction.h"

#include "SQLEngine/AETree/AENodeType.h"
#include "SQLEngine/AETree/AENodeVisitor.h"
#include "Support/TypedDataWrapper/SingletonWrapperT.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"

#include <sql.h>
#include <sqlext.h>

namespace Orvex {
namespace SQLEngine {

// The type is set here once, and GetMetadata later reads it back from the base class. A BIGINT
// leaves room for counts beyond the 32-bit range.
AECountStarAggrFunction::AECountStarAggrFunction()
{
    SetMetadata(Support::AutoPtr<Support::SqlTypeMetadata>(
        Support::SingletonWrapperT<Support::SqlTypeMetadataFactory>::s_instance->CreateNewSqlTypeMetadata(
            SQL_BIGINT, false, Support::TDW_BUFFER_OWNED)));
}

void AECountStarAggrFunction::AcceptVisitor(AENodeVisitor& visitor)
{
    visitor.VisitCountStarAggrFunction(this);
}

AENode* AECountStarAggrFunction::Clone() const
{
    return new AECountStarAggrFunction(*this);
}

AENodeType AECountStarAggrFunction::GetNodeType() const
{
    return AE_NT_COUNT_STAR_AGGR_FUNCTION;
}

Support::orvex_wstring AECountStarAggrFunction::GetLogString() const
{
    return Support::orvex_wstring(L"AECountStarAggrFunction");
}

Support::SqlTypeMetadata* AECountStarAggrFunction::GetMetadata()
{
    return AEValueExpr::GetMetadata();
}

// COUNT(*) over no rows is 0, not NULL, so the answer does not depend on the input.
DSI::DSINullable AECountStarAggrFunction::IsNullable()
{
    return DSI::DSI_NO_NULLS;
}

} // namespace SQLEngine
} // namespace Orvex
