#pragma once

#include "SQLEngine/AETree/AENode.h"

namespace Orvex {
namespace SQLEngine {

class AEAlterTable;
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
    bool IsStatement() const override { return true; }
    AEStatement* GetAsStatement() override { return this; }
    const AEStatement* GetAsStatement() const override { return this; }

#define AE_DECLARE_STATEMENT_CAST(Name)                                                                \
    virtual AE##Name* GetAs##Name();                                                                   \
    virtual const AE##Name* GetAs##Name() const;
    AE_STATEMENT_CAST_CLASSES(AE_DECLARE_STATEMENT_CAST)
#undef AE_DECLARE_STATEMENT_CAST

protected:
    AEStatement() = default;
    AEStatement(const AEStatement&) = default;
};

} // namespace SQLEngine
} // namespace Orvex
