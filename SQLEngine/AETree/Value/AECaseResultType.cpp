/*
 * Folds the branches of a CASE into one SQL type and one column description by the rules of UNION.
 * NULL branches are dropped first, the first kept branch seeds both results, and each later branch
 * is merged into them from left to right. The coercion handler is asked first for each type, with
 * AEMetadataUtils as fallback. The caller then takes both results, which leaves this object empty.
 */
#include "SQLEngine/AETree/Value/AECaseResultType.h"

#include "DSI/DSIColumnMetadata.h"
#include "SQLEngine/AETree/AEMetadataUtils.h"
#include "SQLEngine/AETree/AENodeType.h"
#include "SQLEngine/AETree/AESqlTypesLookupTable.h"
#include "SQLEngine/AETree/Value/AEValueExpr.h"
#include "SQLEngine/DSIExt/ICoercionHandler.h"
#include "SQLEngine/SESqlErrorException.h"
#include "Support/TypedDataWrapper/SingletonWrapperT.h"
#include "Support/TypedDataWrapper/SqlDataTypeUtilities.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

namespace Orvex {
namespace SQLEngine {

namespace {

unsigned int SizeOf(Support::SqlTypeMetadata& type)
{
    return static_cast<unsigned int>(type.GetColumnSize(type.GetLengthOrIntervalPrecision()));
}

bool IsNullBranch(AEValueExpr* branch)
{
    return AE_NT_NULL == AECaseResultType::ResultOf(branch)->GetNodeType();
}

// Here last is inclusive: with last = 1 the text lists the types of branches 0 and 1.
Support::orvex_wstring TypeList(const std::vector<AEValueExpr*>& branches, size_t last)
{
    Support::SqlDataTypeUtilities* types = Support::SingletonWrapperT<Support::SqlDataTypeUtilities>::s_instance;
    Support::orvex_wstring text(L"(");
    for (size_t i = 0; i <= last; ++i)
    {
        if (0 != i)
        {
            text += Support::orvex_wstring(L", ");
        }
        text += types->GetStringForSqlType(branches[i]->GetMetadata()->GetSqlType());
    }
    text += Support::orvex_wstring(L")");
    return text;
}

} // namespace

AEValueExpr* AECaseResultType::ResultOf(AEValueExpr* branch)
{
    const AENodeType type = branch->GetNodeType();
    if (AE_NT_SEARCHED_WHEN_CLAUSE == type || AE_NT_SIMPLE_WHEN_CLAUSE == type)
    {
        // Child 1 of either kind of WHEN clause is its THEN result.
        return branch->GetChild(1)->GetAsValueExpr();
    }
    return branch;
}

AECaseResultType::AECaseResultType(const std::vector<AEValueExpr*>& branches, ICoercionHandler* handler)
{
    const SEOperatorID unionOp = AESqlTypesLookupTable::LUTCodeToOperatorID(AE_LUT_UNION);

    // NULL branches say nothing about the type, unless there is nothing else.
    std::vector<AEValueExpr*> kept;
    for (AEValueExpr* branch : branches)
    {
        if (!IsNullBranch(branch))
        {
            kept.push_back(branch);
        }
    }
    if (kept.empty())
    {
        // For a CASE whose results are all NULL the first branch supplies the type. The branch
        // list must not be empty, or front() has nothing to return.
        kept.push_back(branches.front());
    }

    // Both descriptions are copies, so the merging below never alters the branch's own metadata.
    m_type = Support::AutoPtr<Support::SqlTypeMetadata>(new Support::SqlTypeMetadata(*kept.front()->GetMetadata()));
    m_columnMetadata =
        Support::AutoPtr<DSI::DSIColumnMetadata>(new DSI::DSIColumnMetadata(*kept.front()->GetColumnMetadata()));
    if (1 == kept.size() && AE_NT_LITERAL == ResultOf(kept.front())->GetNodeType())
    {
        m_columnMetadata->m_columnLength = static_cast<std::uint32_t>(m_type->GetLengthOrIntervalPrecision());
    }

    // For three kept branches, k = 1 merges the first two and k = 2 merges that result with the
    // third.
    for (size_t k = 1; k < kept.size(); ++k)
    {
        Support::SqlTypeMetadata* branchType = kept[k]->GetMetadata();
        Support::SqlTypeMetadata* next =
            handler ? handler->CoerceUnionType(*m_type, *branchType, SizeOf(*m_type), SizeOf(*branchType)) : nullptr;
        // Without a handler, or when it returns null, the default union rules decide.
        if (!next)
        {
            next = AEMetadataUtils::CoerceUnionType(m_type.Get(), branchType);
        }
        if (!next)
        {
            // The union table names the refused pair; a pair it accepts yet cannot type is the CASE's own error.
            AESqlTypesLookupTable::GetEntry(AE_LUT_UNION, m_type.Get(), branchType);
            // The list is taken from the kept branches up to the one that failed, so NULL branches
            // do not appear in the message.
            throw SESqlErrorException(SESqlError(IncompatibleCaseResultTypes), {TypeList(kept, k)});
        }
        m_type = Support::AutoPtr<Support::SqlTypeMetadata>(next);

        // Two snapshots are needed: before still has the length from the previous round, for the
        // handler, while merged has the new type's size. Merging from a copy also keeps the input
        // apart from the output, which is m_columnMetadata itself.
        const DSI::DSIColumnMetadata before(*m_columnMetadata);
        m_columnMetadata->m_columnLength = SizeOf(*m_type);
        const DSI::DSIColumnMetadata merged(*m_columnMetadata);
        const DSI::DSIColumnMetadata& branchColumn = *kept[k]->GetColumnMetadata();
        AEMetadataUtils::CoerceColumnMetadata(
            unionOp, m_type->GetSqlType(), !m_type->IsUnsigned(), merged, branchColumn, *m_columnMetadata);
        // The handler runs last, so it can adjust what the default merge wrote.
        if (handler)
        {
            handler->CoerceUnionColumnMetadata(before, branchColumn, *m_columnMetadata);
        }
    }
    m_columnMetadata->m_unnamed = true;
}

} // namespace SQLEngine
} // namespace Orvex
