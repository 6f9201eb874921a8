#pragma once

#include "SQLEngine/AETree/AENode.h"
#include "Support/AutoPtr.h"
#include "Support/AutoVector.h"
#include "Support/SharedPtr.h"

#include <cstdint>
#include <map>
#include <vector>

namespace Orvex {
namespace SQLEngine {

class AEAlterTable;
class AEBooleanExpr;
class AECreateIndex;
class AECreateTable;
class AECreateView;
class AEDropIndex;
class AEDropTable;
class AEDropView;
class AEGrant;
class AEInsert;
class AEInsertDefaults;
class AEProcedure;
class AEQuery;
class AERevoke;
class AESearchedDelete;
class AESearchedUpdate;
class AESetCatalog;
class AESetSchema;
class AETable;
class AEValueExpr;
class ETParameter;

// The statement kinds of the casts, in the order of their pairs. A procedure call answers its own
// cast, so the procedure pair always refuses.
#define AE_STATEMENT_CAST_CLASSES(X)                                                                   \
    X(AlterTable) X(CreateIndex) X(CreateTable) X(CreateView) X(DropIndex) X(DropTable) X(DropView)    \
    X(Grant) X(Insert) X(InsertDefaults) X(Procedure) X(Query) X(Revoke) X(SearchedDelete)             \
    X(SearchedUpdate) X(SetCatalog) X(SetSchema)

// The root of every algebraic tree.
class AEStatement : public AENode
{
public:
    ~AEStatement() override;

    bool IsStatement() const override { return true; }
    AEStatement* GetAsStatement() override { return this; }
    const AEStatement* GetAsStatement() const override { return this; }

#define AE_DECLARE_STATEMENT_CAST(Name)                                                                \
    virtual AE##Name* GetAs##Name();                                                                   \
    virtual const AE##Name* GetAs##Name() const;
    AE_STATEMENT_CAST_CLASSES(AE_DECLARE_STATEMENT_CAST)
#undef AE_DECLARE_STATEMENT_CAST

    // Parameter number (from 1) -> the execution parameter made for it; not owned.
    using MaterializedParameters = std::map<std::uint16_t, ETParameter*>;

    // Keeps an expression the materializer made outside the tree alive as long as the tree.
    void CacheBooleanExpr(Support::AutoPtr<AEBooleanExpr> expression);
    void CacheValueExpr(Support::SharedPtr<AEValueExpr> expression);

    const MaterializedParameters& GetMaterializedParameters() const { return m_materializedParameters; }
    // "InvalidArgument" for a number already recorded.
    void SetMaterializedParameter(std::uint16_t number, ETParameter* parameter);

    // Drops what an execution attached, so the tree can be executed again: the cached expressions,
    // the recorded parameters, the referenced tables and every node's link to its execution
    // counterpart.
    void Reset();

    // The tables of the tree that columns refer to, each referenced column marked needed on its
    // relation. Found afresh by each call: a rewrite may have replaced or freed tables since.
    const std::vector<AETable*>& GetReferencedTables();

protected:
    AEStatement();
    // A copy starts without execution bookkeeping.
    AEStatement(const AEStatement& other);

private:
    // Declared so that destruction releases the referenced tables, the parameters map, the values,
    // then the booleans.
    Support::AutoVector<AEBooleanExpr> m_cachedBooleanExprs;
    std::vector<Support::SharedPtr<AEValueExpr>> m_cachedValueExprs;
    MaterializedParameters m_materializedParameters;
    std::vector<AETable*> m_referencedTables;
};

} // namespace SQLEngine
} // namespace Orvex
