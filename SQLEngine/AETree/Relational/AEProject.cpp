/*
 * Exposes the entries of a select list as the output columns of a relational node. The operand and
 * the list are held by the base template, and the list can be taken out and put back through it.
 * Column queries go through RequireList, which throws while the list is out; index queries go to
 * the operand.
 */
#include "SQLEngine/AETree/Relational/AEProject.h"

#include "SQLEngine/AETree/AENodeType.h"
#include "SQLEngine/AETree/AENodeVisitor.h"

namespace Orvex {
namespace SQLEngine {

namespace {
constexpr const char* PROJECT_SOURCE_PATH = "AETree/Relational/AEProject";
}

AEProject::AEProject(Support::AutoPtr<AERelationalExpr> operand, Support::AutoPtr<AEValueList> projectionList)
    : AEUnaryRelationalPartT(std::move(operand), std::move(projectionList), PROJECT_SOURCE_PATH)
{
}

void AEProject::AcceptVisitor(AENodeVisitor& visitor)
{
    visitor.VisitProject(this);
}

AENode* AEProject::Clone() const
{
    return new AEProject(*this);
}

AENodeType AEProject::GetNodeType() const
{
    return AE_NT_PROJECT;
}

Support::orvex_wstring AEProject::GetLogString() const
{
    return Support::orvex_wstring(L"AEProject");
}

// The caller's line goes into the error, so it names the query that found the list missing.
AEValueList* AEProject::RequireList(int line) const
{
    // The list may be taken out by a rewrite that has not put one back.
    if (!GetPart())
    {
        throw AEInvalidAetException(AE_EK_INVALID_AET, SEErrorPlace(PROJECT_SOURCE_PATH, line));
    }
    return GetPart();
}

std::uint16_t AEProject::GetColumnCount()
{
    return static_cast<std::uint16_t>(RequireList(__LINE__)->GetChildCount());
}

DSI::IColumn* AEProject::GetColumn(std::uint16_t column)
{
    if (column >= GetColumnCount())
    {
        throw SEInvalidArgumentException(SE_EK_INVALID_ARG, SEErrorPlace(PROJECT_SOURCE_PATH, __LINE__));
    }
    // GetColumnCount above has already thrown if the list is missing, so GetPart is not null here.
    // The entry itself serves as the column; an empty entry gives null.
    AENode* entry = GetPart()->GetChild(column);
    return entry ? entry->GetAsValueExpr() : nullptr;
}

// The base class would return this node's own index list, which a projection does not use.
const IIndexMetadataList& AEProject::GetIndexes() const
{
    return RequireOperand()->GetIndexes();
}

void AEProject::SetProjectionList(Support::AutoPtr<AEValueList> projectionList)
{
    SetPart(std::move(projectionList), "SetProjectionList");
}

Support::AutoPtr<AEValueList> AEProject::TakeProjectionList()
{
    return TakePart("TakeProjectionList");
}

} // namespace SQLEngine
} // namespace Orvex
