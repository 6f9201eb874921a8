/*
 * Implements the NULL constant as a childless node with a placeholder type. The type is created
 * when GetMetadata is first called and is then kept for later calls.
 */
#include "SQLEngine/AETree/Value/AENull.h"

#include "DSI/DSIColumnMetadata.h"
#include "SQLEngine/AETree/AENodeType.h"
#include "SQLEngine/AETree/AENodeVisitor.h"
#include "Support/EncodingInfo.h"
#include "Support/TypedDataWrapper/SingletonWrapperT.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"

#include <sql.h>
#include <sqlext.h>

namespace Orvex {
namespace SQLEngine {

AENull::AENull()
{
    GetColumnMetadata()->m_collatingCoercibility = 0;
}

// Leaves m_nullType out on purpose of the initializers: it starts empty, and the copy builds its
// own type on demand.
AENull::AENull(const AENull& other) : AETerminalExprT(other)
{
}

void AENull::AcceptVisitor(AENodeVisitor& visitor)
{
    visitor.VisitNull(this);
}

AENode* AENull::Clone() const
{
    return new AENull(*this);
}

AENodeType AENull::GetNodeType() const
{
    return AE_NT_NULL;
}

Support::orvex_wstring AENull::GetLogString() const
{
    return Support::orvex_wstring(L"AENull");
}

// The node keeps ownership of the returned type, so the pointer must not outlive it.
Support::SqlTypeMetadata* AENull::GetMetadata()
{
    if (!m_nullType)
    {
        m_nullType = Support::AutoPtr<Support::SqlTypeMetadata>(
            Support::SingletonWrapperT<Support::SqlTypeMetadataFactory>::s_instance->CreateNewSqlTypeMetadata(
                SQL_WCHAR, false, Support::TDW_BUFFER_OWNED));
        // One code unit's worth of bytes, for instance 2 in UTF-16, to agree with the length of 1
        // set below.
        m_nullType->SetOctetLength(Support::EncodingInfo::GetNumBytesInCodeUnit(m_nullType->GetEncoding()));
        m_nullType->SetLengthOrIntervalPrecision(1);
    }
    return m_nullType.Get();
}

} // namespace SQLEngine
} // namespace Orvex
