#pragma once

#include "SQLEngine/AETree/AENode.h"
#include "Support/AutoPtr.h"

namespace Orvex {
namespace DSI {
struct DSIColumnMetadata;
}
namespace Support {
class SqlTypeMetadata;
}
namespace SQLEngine {

class AEAnd;
class AEBinaryBooleanExpr;
class AEBooleanTrue;
class AEComparison;
class AEExistsPredicate;
class AEInPredicate;
class AELikePredicate;
class AENot;
class AENullPredicate;
class AEOr;
class AEQuantifiedComparison;
class ETBooleanExpr;

// A node that yields a truth value. Predicates record the type their operands are compared in;
// the materializer links the execution node it made from this one.
class AEBooleanExpr : public AENode
{
public:
    ~AEBooleanExpr() override;

    bool IsBooleanExpr() const override { return true; }
    AEBooleanExpr* GetAsBooleanExpr() override { return this; }
    const AEBooleanExpr* GetAsBooleanExpr() const override { return this; }

    virtual bool IsBinaryBooleanExpr() const { return false; }
    virtual AEBinaryBooleanExpr* GetAsBinaryBooleanExpr();
    virtual const AEBinaryBooleanExpr* GetAsBinaryBooleanExpr() const;
    virtual bool IsPredicate() const { return false; }
    // Takes ownership; the pointer already held is kept, any other is freed. Null clears.
    virtual void SetMetadata(Support::SqlTypeMetadata* metadata);
    virtual Support::SqlTypeMetadata* GetMetadata() { return m_metadata.Get(); }
    // Takes ownership; the pointer already held is kept, any other is freed. Null clears.
    virtual void SetColumnMetadata(DSI::DSIColumnMetadata* metadata);
    virtual DSI::DSIColumnMetadata* GetColumnMetadata() { return m_columnMetadata.Get(); }
    virtual const DSI::DSIColumnMetadata* GetColumnMetadata() const { return m_columnMetadata.Get(); }
    virtual void SetHasBeenOptimized(bool optimized) { m_optimized = optimized; }
    virtual bool HasBeenOptimized() const { return m_optimized; }
    virtual AEAnd* GetAsAnd();
    virtual const AEAnd* GetAsAnd() const;
    virtual AEBooleanTrue* GetAsBooleanTrue();
    virtual const AEBooleanTrue* GetAsBooleanTrue() const;
    virtual AEComparison* GetAsComparison();
    virtual const AEComparison* GetAsComparison() const;
    virtual AEExistsPredicate* GetAsExistsPredicate();
    virtual const AEExistsPredicate* GetAsExistsPredicate() const;
    virtual AEInPredicate* GetAsInPredicate();
    virtual const AEInPredicate* GetAsInPredicate() const;
    virtual AELikePredicate* GetAsLikePredicate();
    virtual const AELikePredicate* GetAsLikePredicate() const;
    virtual AENot* GetAsNot();
    virtual const AENot* GetAsNot() const;
    virtual AENullPredicate* GetAsNullPredicate();
    virtual const AENullPredicate* GetAsNullPredicate() const;
    virtual AEOr* GetAsOr();
    virtual const AEOr* GetAsOr() const;
    virtual AEQuantifiedComparison* GetAsQuantifiedComparison();
    virtual const AEQuantifiedComparison* GetAsQuantifiedComparison() const;

    // The execution node made from this one; not owned.
    void SetMaterializedExpr(ETBooleanExpr* expr) { m_materializedExpr = expr; }
    ETBooleanExpr* GetMaterializedExpr() const { return m_materializedExpr; }

protected:
    AEBooleanExpr();
    // Copies the flag and the metadata; the copy is not materialized.
    AEBooleanExpr(const AEBooleanExpr& other);

private:
    Support::AutoPtr<Support::SqlTypeMetadata> m_metadata;
    Support::AutoPtr<DSI::DSIColumnMetadata> m_columnMetadata;
    bool m_optimized = false;
    ETBooleanExpr* m_materializedExpr = nullptr;
};

} // namespace SQLEngine
} // namespace Orvex
