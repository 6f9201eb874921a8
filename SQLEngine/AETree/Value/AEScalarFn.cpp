/*
 * Represents a scalar function call and keeps its result type, column description and expected
 * argument types in step. The constructor installs a finished description; UpdateMetadata later
 * has the rules compute a new one, which ReplaceMetadata installs only if the result type, sign or
 * length moved. Both paths end in DescribeResult, which must follow SetMetadata because it reads
 * the length from the type. The expected types are raw pointers owned by the node, so they are
 * freed and copied by hand.
 */
#include "SQLEngine/AETree/Value/AEScalarFn.h"

#include "SQLEngine/AEBuilder/AEScalarFnMetadataFactory.h"
#include "SQLEngine/AETree/AECloneChild.h"
#include "SQLEngine/AETree/AENodeType.h"
#include "SQLEngine/AETree/AENodeVisitor.h"
#include "SQLEngine/SEErrorPlace.h"
#include "SQLEngine/SEFunctionNames.h"

namespace Orvex {
namespace SQLEngine {

namespace {
constexpr const char* SCALAR_FN_SOURCE_PATH = "AETree/Value/AEScalarFn";
}

AEScalarFn::AEScalarFn(const Support::orvex_wstring& name, SEScalarFnID id,
    Support::AutoPtr<Support::SqlTypeMetadata> resultMetadata, Support::AutoPtr<DSI::DSIColumnMetadata> columnMetadata,
    Support::AutoPtr<AEValueList> arguments, const std::vector<Support::SqlTypeMetadata*>& expectedArgMetadata)
    : m_name(name), m_id(id), m_expectedArgMetadata(expectedArgMetadata)
{
    // A destructor does not run for an object whose constructor throws, so the pointers already
    // copied into the member have to be freed here.
    try
    {
        if (resultMetadata.IsNull())
        {
            SE_THROW_INVALID_ARG(SCALAR_FN_SOURCE_PATH);
        }
        // A call without arguments passes a null list; SetArguments refuses an empty one.
        if (!arguments.IsNull())
        {
            SetArguments(std::move(arguments));
            SetOwnDynamicParameterFlag(m_arguments->HasDynamicParameterExpr());
        }
    }
    catch (...)
    {
        // The descriptions were handed over: a refused node still frees them.
        FreeAll(m_expectedArgMetadata);
        throw;
    }
    SetMetadata(std::move(resultMetadata));
    // The supplied description is copied first, then DescribeResult overwrites its name, unnamed
    // mark and length.
    if (!columnMetadata.IsNull())
    {
        *AEValueExpr::GetColumnMetadata() = *columnMetadata;
    }
    DescribeResult();
}

AEScalarFn::AEScalarFn(const AEScalarFn& other)
    : AEValueExpr(other), m_name(other.m_name), m_id(other.m_id), m_arguments(AECloneChild(other.m_arguments))
{
    if (m_arguments)
    {
        m_arguments->SetParent(this);
    }
    // Each node deletes its own expected types in its destructor, so sharing the pointers with the
    // original would free them twice.
    for (Support::SqlTypeMetadata* expected : other.m_expectedArgMetadata)
    {
        m_expectedArgMetadata.push_back(new Support::SqlTypeMetadata(*expected));
    }
}

AEScalarFn::~AEScalarFn()
{
    FreeAll(m_expectedArgMetadata);
}

void AEScalarFn::FreeAll(std::vector<Support::SqlTypeMetadata*>& descriptions)
{
    for (Support::SqlTypeMetadata* description : descriptions)
    {
        delete description;
    }
    descriptions.clear();
}

bool AEScalarFn::UpdateMetadata(DSIExtDataEngineContext* context)
{
    return UpdateMetadataFrom<AEScalarFnMetadataFactory>(context);
}

// False also means the new expected types are dropped, even if they differ from the current ones.
// A character result going from length 10 to 20 is installed, while one that differs only in scale
// is not. A null result counts as no change.
bool AEScalarFn::ReplaceMetadata(Support::AutoPtr<Support::SqlTypeMetadata> result,
    Support::AutoPtr<DSI::DSIColumnMetadata> columnMetadata, std::vector<Support::SqlTypeMetadata*>& expected)
{
    // Precision and scale are not compared: only what a bound parameter can move is.
    const Support::SqlTypeMetadata* current = GetMetadata();
    if (result.IsNull() ||
        (result->GetSqlType() == current->GetSqlType() && result->IsUnsigned() == current->IsUnsigned() &&
            result->GetLengthOrIntervalPrecision() == current->GetLengthOrIntervalPrecision()))
    {
        FreeAll(expected);
        return false;
    }
    SetMetadata(std::move(result));
    if (!columnMetadata.IsNull())
    {
        *AEValueExpr::GetColumnMetadata() = *columnMetadata;
    }
    DescribeResult();
    // Freeing first leaves the member empty, so the swap hands the caller an empty vector and no
    // pointer ends up with two owners.
    FreeAll(m_expectedArgMetadata);
    m_expectedArgMetadata.swap(expected);
    return true;
}

void AEScalarFn::DescribeResult()
{
    DSI::DSIColumnMetadata* column = AEValueExpr::GetColumnMetadata();
    column->m_unnamed = true;
    column->m_name = Support::orvex_wstring(L"");
    column->m_columnLength = static_cast<std::uint32_t>(GetMetadata()->GetLengthOrIntervalPrecision());
}

void AEScalarFn::SetArguments(Support::AutoPtr<AEValueList> arguments)
{
    if (arguments.IsNull() || 0 == arguments->GetChildCount())
    {
        SE_THROW_INVALID_ARG(SCALAR_FN_SOURCE_PATH);
    }
    // The list can be set only once, so a node built with arguments refuses a second list.
    if (!m_arguments.IsNull())
    {
        SE_THROW_INVALID_OPR("SetArguments", SCALAR_FN_SOURCE_PATH);
    }
    m_arguments = std::move(arguments);
    m_arguments->SetParent(this);
}

AENode* AEScalarFn::GetChild(unsigned int index)
{
    return const_cast<AENode*>(static_cast<const AEScalarFn*>(this)->GetChild(index));
}

const AENode* AEScalarFn::GetChild(unsigned int index) const
{
    if (0 != index)
    {
        SE_THROW_INVALID_ARG(SCALAR_FN_SOURCE_PATH);
    }
    // The list is the single child. Without it GetChildCount is 0 and even index 0 is refused.
    if (m_arguments.IsNull())
    {
        SE_THROW_INVALID_OPR("GetChild", SCALAR_FN_SOURCE_PATH);
    }
    return m_arguments.Get();
}

bool AEScalarFn::IsEqual(const AENode* other) const
{
    return other && AE_NT_SCALAR_FN == other->GetNodeType() &&
        other->GetAsValueExpr()->GetAsScalarFn()->m_id == m_id;
}

void AEScalarFn::AcceptVisitor(AENodeVisitor& visitor)
{
    visitor.VisitScalarFn(this);
}

AENode* AEScalarFn::Clone() const
{
    return new AEScalarFn(*this);
}

AENodeType AEScalarFn::GetNodeType() const
{
    return AE_NT_SCALAR_FN;
}

Support::orvex_wstring AEScalarFn::GetLogString() const
{
    Support::orvex_wstring text(L"AEScalarFn: ");
    text += SEGetStringForScalarFn(m_id);
    return text;
}

} // namespace SQLEngine
} // namespace Orvex
