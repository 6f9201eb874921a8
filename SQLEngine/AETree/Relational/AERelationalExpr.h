#pragma once

#include "SQLEngine/AETree/AEQueryOperation.h"
#include "SQLEngine/DSIExt/DSIExtIndexMetadataList.h"
#include "Support/SharedPtr.h"

#include <vector>

namespace Orvex {
namespace SQLEngine {

class AEAggregate;
class AEBinaryRelationalExpr;
class AEColumn;
struct AEColumnInfo;
class AECrossJoin;
class AEDistinct;
class AEDummyTable;
class AEExcept;
class AEIntersect;
class AEJoin;
class AENamedRelationalExpr;
class AEProcedure;
class AEProject;
struct AEQColumnName;
class AESelect;
class AESubQuery;
class AETable;
class AETableConstructor;
class AETop;
class AEUnaryRelationalExpr;
class AEUnion;
class ETRelationalExpr;

// The relational operators of the concrete casts, in the order of their cast pairs.
#define AE_RELATIONAL_CAST_CLASSES(X)                                                                  \
    X(Aggregate) X(CrossJoin) X(Distinct) X(DummyTable) X(Except) X(Intersect) X(Join) X(Procedure)    \
    X(Project) X(Select) X(SubQuery) X(Table) X(TableConstructor) X(Top) X(Union)

// Every relational operator: it knows the column references that read it, the execution operator
// made from it and, for a copy, the node it was copied from.
class AERelationalExpr : public AEQueryOperation
{
public:
    // Releases the referenced columns in list order.
    ~AERelationalExpr() override;

    bool IsRelationalExpr() const override { return true; }
    AERelationalExpr* GetAsRelationalExpr() override { return this; }
    const AERelationalExpr* GetAsRelationalExpr() const override { return this; }

    virtual bool IsBinaryRelationalExpr() const { return false; }
    virtual AEBinaryRelationalExpr* GetAsBinaryRelationalExpr();
    virtual const AEBinaryRelationalExpr* GetAsBinaryRelationalExpr() const;
    virtual bool IsUnaryRelationalExpr() const { return false; }
    virtual AEUnaryRelationalExpr* GetAsUnaryRelationalExpr();
    virtual const AEUnaryRelationalExpr* GetAsUnaryRelationalExpr() const;
    virtual bool IsNamed() const { return false; }
    virtual AENamedRelationalExpr* GetAsNamedRelationalExpr();
    virtual const AENamedRelationalExpr* GetAsNamedRelationalExpr() const;
    virtual void SetIsOuterJoinExpr(bool isOuterJoinExpr) { m_isOuterJoinExpr = isOuterJoinExpr; }
    virtual bool IsOuterJoinExpr() const { return m_isOuterJoinExpr; }
    // Relations that can be searched by qualified name override it; the base refuses.
    virtual bool FindQColumn(const AEQColumnName& name, bool caseSensitive, AEColumnInfo& info);
    virtual const IIndexMetadataList& GetIndexes() const { return m_indexes; }

#define AE_DECLARE_RELATIONAL_CAST(Name)                                                               \
    virtual AE##Name* GetAs##Name();                                                                   \
    virtual const AE##Name* GetAs##Name() const;
    AE_RELATIONAL_CAST_CLASSES(AE_DECLARE_RELATIONAL_CAST)
#undef AE_DECLARE_RELATIONAL_CAST

    // Takes a share of the column; the same column may be added again.
    virtual void AddReferencedColumn(AEColumn* column);
    virtual const std::vector<Support::SharedPtr<AEColumn>>& GetReferencedColumns() const
    {
        return m_referencedColumns;
    }
    // Drops the first entry holding column (and with it that share); an unknown column is ignored.
    virtual void RemoveReferencedColumn(AEColumn* column);
    // The same as RemoveReferencedColumn once per element, in one pass over the list: a column
    // named k times loses its first k entries.
    virtual void RemoveReferencedColumns(const std::vector<AEColumn*>& columns);
    // Gives every referenced column of this relation and of the relations below it the execution
    // relation they read from.
    virtual void UpdateReferencedColumns(ETRelationalExpr* materialized);
    // Passes the need for output column `column` on to whatever produces it.
    virtual void SetDataNeeded(std::uint16_t column, bool needed) = 0;

    ETRelationalExpr* GetMaterializedExpr() const { return m_materializedExpr; }
    void SetMaterializedExpr(ETRelationalExpr* expr) { m_materializedExpr = expr; }
    // The node this one was copied from; null for a node built directly.
    AERelationalExpr* GetOrigin() const { return m_origin; }

protected:
    AERelationalExpr();
    // Keeps the outer-join flag and remembers the source as origin; references, indexes and the
    // execution link start empty.
    AERelationalExpr(const AERelationalExpr& other);

private:
    DSIExtIndexMetadataList m_indexes;
    ETRelationalExpr* m_materializedExpr = nullptr;
    AERelationalExpr* m_origin = nullptr;
    std::vector<Support::SharedPtr<AEColumn>> m_referencedColumns;
    bool m_isOuterJoinExpr = false;
};

} // namespace SQLEngine
} // namespace Orvex
