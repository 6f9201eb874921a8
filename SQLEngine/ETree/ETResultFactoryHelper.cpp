/*
 * Turns a visit to a statement into the matching result factory. A query, a procedure call or a
 * row-count statement leaves a new factory in m_factory, which the caller collects with
 * TakeFactory after the visit. The context and both flags are handed unchanged to whichever
 * factory is made.
 */
#include "SQLEngine/ETree/ETResultFactoryHelper.h"

#include "SQLEngine/AETree/Statement/AERowCountStatement.h"
#include "SQLEngine/ETree/ETProcedureResultFactory.h"
#include "SQLEngine/ETree/ETResultSetFactory.h"
#include "SQLEngine/ETree/ETRowCountResultFactory.h"
#include "SQLEngine/SEErrorPlace.h"

namespace Orvex {
namespace SQLEngine {

namespace {

constexpr const char* SOURCE_PATH = "ETree/ETResultFactoryHelper";

} // namespace

ETResultFactoryHelper::ETResultFactoryHelper(DSIExtExecutorContext* context, bool summedRowCounts, bool batchedSelects)
    : m_context(context), m_summedRowCounts(summedRowCounts), m_batchedSelects(batchedSelects)
{
}

void ETResultFactoryHelper::VisitQuery(AEQuery* node)
{
    m_factory.Attach(new ETResultSetFactory(node, m_context, m_summedRowCounts, m_batchedSelects));
}

void ETResultFactoryHelper::VisitProcedureCall(AEProcedureCall* node)
{
    m_factory.Attach(new ETProcedureResultFactory(node, m_context, m_summedRowCounts, m_batchedSelects));
}

// Defines one refusing visit per name. ET_REFUSE_VISIT(Grant) becomes VisitGrant, taking an
// AEGrant pointer, and raises the error under the name "VisitGrant".
#define ET_REFUSE_VISIT(Name)                                                                          \
    void ETResultFactoryHelper::Visit##Name(AE##Name*)                                                 \
    {                                                                                                  \
        Refuse("Visit" #Name);                                                                         \
    }
ET_REFUSE_VISIT(AlterTable)
ET_REFUSE_VISIT(CreateView)
ET_REFUSE_VISIT(DropView)
ET_REFUSE_VISIT(Grant)
ET_REFUSE_VISIT(Revoke)
ET_REFUSE_VISIT(SetCatalog)
ET_REFUSE_VISIT(SetSchema)
#undef ET_REFUSE_VISIT

void ETResultFactoryHelper::DefaultVisit(AENode* node)
{
    // The remaining statements all count rows; any other node makes no factory.
    AERowCountStatement* statement = dynamic_cast<AERowCountStatement*>(node);
    // With a null result m_factory stays empty and nothing is thrown here; ETResultFactory::Create
    // reports the empty helper as a logic error.
    if (nullptr != statement)
    {
        m_factory.Attach(new ETRowCountResultFactory(statement, m_context, m_summedRowCounts, m_batchedSelects));
    }
}

void ETResultFactoryHelper::Refuse(const char* visit)
{
    SE_THROW_INVALID_OPR(visit, SOURCE_PATH);
}

} // namespace SQLEngine
} // namespace Orvex
