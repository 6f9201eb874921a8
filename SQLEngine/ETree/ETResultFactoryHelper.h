#pragma once

#include "SQLEngine/AETree/AENodeVisitor.h"
#include "SQLEngine/ETree/ETResultFactory.h"
#include "Support/AutoPtr.h"

namespace Orvex {
namespace SQLEngine {

class DSIExtExecutorContext;

// Chooses the result factory by the kind of the statement it visits: a query, a procedure
// call or a row-count statement. The statements that cannot run raise "InvalidOperation";
// a node that is no statement makes no factory.
class ETResultFactoryHelper : public AENodeVisitor
{
public:
    ETResultFactoryHelper(DSIExtExecutorContext* context, bool summedRowCounts, bool batchedSelects);

    void VisitQuery(AEQuery* node) override;
    void VisitProcedureCall(AEProcedureCall* node) override;

    void VisitAlterTable(AEAlterTable* node) override;
    void VisitCreateView(AECreateView* node) override;
    void VisitDropView(AEDropView* node) override;
    void VisitGrant(AEGrant* node) override;
    void VisitRevoke(AERevoke* node) override;
    void VisitSetCatalog(AESetCatalog* node) override;
    void VisitSetSchema(AESetSchema* node) override;

    // Every other row-count statement.
    void DefaultVisit(AENode* node) override;

    // Empty when the visit made none.
    Support::AutoPtr<ETResultFactory> TakeFactory() { return Support::AutoPtr<ETResultFactory>(m_factory.Detach()); }

private:
    [[noreturn]] void Refuse(const char* visit);

    Support::AutoPtr<ETResultFactory> m_factory;
    DSIExtExecutorContext* m_context;
    bool m_summedRowCounts;
    bool m_batchedSelects;
};

} // namespace SQLEngine
} // namespace Orvex
