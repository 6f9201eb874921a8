/*
 * Evaluates a simple CASE by turning each WHEN value into a condition on the operand when the node
 * is built. The operand is wrapped in a caching node that the conditions read, so testing several
 * clauses in one retrieval does not compute it repeatedly. Retrieval finds the first condition
 * that is TRUE and asks the clause list for the result at the same index, or falls back to the
 * ELSE value. The operand and the conditions are not children, so opening, closing and resetting
 * are passed to them explicitly.
 */
#include "SQLEngine/ETree/Value/ETSimpleCase.h"

#include "SQLEngine/DSIExt/DSIExtDataEngineContext.h"
#include "SQLEngine/DSIExt/DSIExtExecutorContext.h"
#include "SQLEngine/ETree/Boolean/ETComparisonFactory.h"
#include "SQLEngine/ETree/Boolean/ETNullPredicate.h"
#include "SQLEngine/ETree/ETNodeVisitor.h"
#include "SQLEngine/ETree/Value/ETCachedValueExpr.h"
#include "SQLEngine/ETree/Value/ETConvertFactory.h"
#include "SQLEngine/ETree/Value/ETNull.h"
#include "SQLEngine/ETree/Value/ETSimpleWhenClause.h"
#include "SQLEngine/Materializer/ETMaterializer.h"
#include "SQLEngine/Materializer/ETMaterializerUtils.h"
#include "SQLEngine/SEComparisonType.h"
#include "SQLEngine/SEErrorPlace.h"

#include <utility>

namespace Orvex {
namespace SQLEngine {

namespace {
constexpr const char* SOURCE_PATH = "ETree/Value/ETSimpleCase";

// Empties the operand's cache however the retrieval ends: a value kept past a failure would be
// served to the next row in place of its own.
class CacheClearer
{
public:
    explicit CacheClearer(ETCachedValueExpr& cache) : m_cache(cache) {}
    ~CacheClearer() { m_cache.ClearCache(); }

    CacheClearer(const CacheClearer&) = delete;
    CacheClearer& operator=(const CacheClearer&) = delete;

private:
    ETCachedValueExpr& m_cache;
};
} // namespace

ETSimpleCase::ETSimpleCase(Support::SharedPtr<ETValueExpr> caseOperand, ETValueList* whenClauses,
    Support::SharedPtr<ETValueExpr> elseExpr, ETMaterializer* materializer,
    Support::SqlTypeMetadata* caseOperandMetadata, const std::vector<Support::SqlTypeMetadata*>& comparisonMetadata,
    const std::vector<DSI::DSIColumnMetadata*>& comparisonColumnMetadata)
    : m_elseExpr(std::move(elseExpr)), m_whenClauses(whenClauses)
{
    // Checked before InitializeConditions, which reads the clause count from the list.
    if (m_whenClauses.IsNull())
    {
        SE_THROW_INVALID_ARG(SOURCE_PATH);
    }
    m_cachedOperand = new ETCachedValueExpr(std::move(caseOperand));
    // This shared pointer keeps the wrapper alive; the plain pointer stays beside it because
    // clearing the cache needs the wrapper's own class.
    m_caseOperand = m_cachedOperand;
    // Must follow the wrapping: the conditions take m_caseOperand as it stands now, and with the
    // bare operand they would bypass the cache.
    InitializeConditions(materializer, caseOperandMetadata, comparisonMetadata, comparisonColumnMetadata);
    if (m_elseExpr.IsNull())
    {
        m_elseExpr = new ETNull();
    }
}

void ETSimpleCase::InitializeConditions(ETMaterializer* materializer, Support::SqlTypeMetadata* caseOperandMetadata,
    const std::vector<Support::SqlTypeMetadata*>& comparisonMetadata,
    const std::vector<DSI::DSIColumnMetadata*>& comparisonColumnMetadata)
{
    const unsigned int count = m_whenClauses->GetChildCount();
    // Longer metadata vectors pass and their extra entries go unread: for 3 clauses, 4 entries are
    // accepted and 2 are refused. The tests run left to right, so the materializer is known to
    // exist before it is asked for its context.
    if ((nullptr == materializer) || (nullptr == materializer->GetExecutorContext()) ||
        (nullptr == caseOperandMetadata) || (comparisonMetadata.size() < count) ||
        (comparisonColumnMetadata.size() < count))
    {
        SE_THROW_INVALID_ARG(SOURCE_PATH);
    }
    DSIExtExecutorContext& context = *materializer->GetExecutorContext();
    m_conditions.reserve(count);
    // Each pass that does not throw adds exactly one condition, in the WHEN NULL branch too. This
    // keeps condition and clause indexes equal, which RetrieveData and IsOpen rely on.
    for (unsigned int index = 0; index < count; ++index)
    {
        ETValueExpr* item = m_whenClauses->GetItem(index);
        // The node type is tested before the cast below, which is itself unchecked.
        if ((ET_NT_SIMPLE_WHEN_CLAUSE != item->GetNodeType()) || (nullptr == comparisonMetadata[index]) ||
            (nullptr == comparisonColumnMetadata[index]))
        {
            SE_THROW_INVALID_ARG(SOURCE_PATH);
        }
        Support::SharedPtr<ETValueExpr> whenOperand(static_cast<ETSimpleWhenClause*>(item)->GetWhenOperand());
        // In SQL an equality with NULL is never TRUE, so a plain comparison could never select
        // this clause.
        if (ET_NT_NULL == whenOperand->GetNodeType())
        {
            // WHEN NULL asks IS NULL of the operand, whatever the data engine says of empty strings.
            m_conditions.push_back(new ETNullPredicate(comparisonMetadata[index], m_caseOperand, false));
            continue;
        }
        Support::SharedPtr<ETValueExpr> left = m_caseOperand;
        if (!ETMaterializerUtils::IsMetadataEqual(*caseOperandMetadata, *comparisonMetadata[index]))
        {
            left = ETConvertFactory::MakeNewConvertNode(caseOperandMetadata, m_caseOperand, context.GetWarningListener());
        }
        m_conditions.push_back(ETComparisonFactory::MakeNewComparison(SE_COMP_EQUAL, comparisonMetadata[index],
            *comparisonColumnMetadata[index], left, whenOperand, materializer->GetFunctorFactory(),
            materializer->GetCollatorFactory(), context.GetDataEngineContext()->IsEmptyStringNull()));
    }
}

void ETSimpleCase::AcceptVisitor(ETNodeVisitor* visitor)
{
    visitor->VisitSimpleCase(this);
}

ETNode* ETSimpleCase::GetChild(unsigned int index)
{
    if (0 == index)
    {
        return m_whenClauses.Get();
    }
    return m_elseExpr.Get();
}

void ETSimpleCase::Close()
{
    m_caseOperand->Close();
    m_whenClauses->Close();
    m_elseExpr->Close();
    for (ETBooleanExpr* condition : m_conditions)
    {
        condition->Close();
    }
}

bool ETSimpleCase::IsOpen()
{
    for (unsigned int index = 0; index < m_conditions.size(); ++index)
    {
        if (!m_whenClauses->IsOpen(static_cast<short>(index)) || !m_conditions[index]->IsOpen())
        {
            return false;
        }
    }
    return m_caseOperand->IsOpen() && m_elseExpr->IsOpen();
}

void ETSimpleCase::Reset()
{
    // Resetting the operand also empties its cache.
    m_caseOperand->Reset();
    m_whenClauses->Reset();
    m_elseExpr->Reset();
    for (ETBooleanExpr* condition : m_conditions)
    {
        condition->Reset();
    }
}

void ETSimpleCase::Open()
{
    m_caseOperand->Open();
    m_whenClauses->Open();
    m_elseExpr->Open();
    for (ETBooleanExpr* condition : m_conditions)
    {
        condition->Open();
    }
}

bool ETSimpleCase::RetrieveData(ETDataRequest& request)
{
    // Created before the first condition runs and destroyed after the return value is computed, so
    // all conditions of this call see one operand value.
    const CacheClearer clearer(*m_cachedOperand);
    for (unsigned int index = 0; index < m_conditions.size(); ++index)
    {
        // For WHEN 1 and WHEN 2 with an operand of 2, condition 0 has the operand computed and is
        // not TRUE, condition 1 reads the cached 2 and is TRUE, and the list answers for clause 1.
        // A NULL operand makes no equality TRUE, so without a WHEN NULL the ELSE value is read.
        if (ET_TRUE == m_conditions[index]->Evaluate())
        {
            return m_whenClauses->RetrieveData(static_cast<unsigned short>(index), request);
        }
    }
    return m_elseExpr->RetrieveData(request);
}

ETBooleanExpr& ETSimpleCase::GetCondition(unsigned int index)
{
    // The index is unsigned, so this one test covers the whole range: with 2 clauses, 0 and 1 pass
    // and 2 is refused.
    if (index >= m_conditions.size())
    {
        SE_THROW_INVALID_ARG(SOURCE_PATH);
    }
    return *m_conditions[index];
}

} // namespace SQLEngine
} // namespace Orvex
