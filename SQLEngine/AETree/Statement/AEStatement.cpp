/*
 * Holds what executing a tree attaches to its root, and undoes it so the tree can run again.
 * Expressions cached here sit outside the tree and live until Reset or destruction, while
 * parameters and tables are kept as plain pointers. Reset and GetReferencedTables each walk the
 * tree from this node, so they act on its shape at the time of the call. The statement casts
 * defined here refuse by throwing; a statement kind answers through its own override.
 */
#include "SQLEngine/AETree/Statement/AEStatement.h"

#include "SQLEngine/AETree/AETreeWalker.h"
#include "SQLEngine/AETree/Boolean/AEBooleanExpr.h"
#include "SQLEngine/AETree/AENodeType.h"
#include "SQLEngine/AETree/Relational/AENamedRelationalExpr.h"
#include "SQLEngine/AETree/Relational/AERelationalExpr.h"
#include "SQLEngine/AETree/Relational/AETable.h"
#include "SQLEngine/AETree/Value/AEColumn.h"
#include "SQLEngine/AETree/Value/AEValueExpr.h"
#include "SQLEngine/SEErrorPlace.h"

namespace Orvex {
namespace SQLEngine {

namespace {
constexpr const char* SOURCE_PATH = "AETree/Statement/AEStatement";
}

// Defines the const and non-const cast for one name, matching the pair the header declares from
// the same list, so a kind added to that list gets both.
#define AE_REFUSE_STATEMENT_CAST(Name)                                                                 \
    AE##Name* AEStatement::GetAs##Name() { SE_THROW_INVALID_OPR("GetAs" #Name, SOURCE_PATH); }        \
    const AE##Name* AEStatement::GetAs##Name() const { SE_THROW_INVALID_OPR("GetAs" #Name, SOURCE_PATH); }
AE_STATEMENT_CAST_CLASSES(AE_REFUSE_STATEMENT_CAST)
#undef AE_REFUSE_STATEMENT_CAST

AEStatement::AEStatement() = default;

AEStatement::AEStatement(const AEStatement& other) : AENode(other)
{
}

AEStatement::~AEStatement() = default;

void AEStatement::CacheBooleanExpr(Support::AutoPtr<AEBooleanExpr> expression)
{
    m_cachedBooleanExprs.push_back(expression.Detach());
}

void AEStatement::CacheValueExpr(Support::SharedPtr<AEValueExpr> expression)
{
    m_cachedValueExprs.push_back(std::move(expression));
}

void AEStatement::SetMaterializedParameter(std::uint16_t number, ETParameter* parameter)
{
    // emplace leaves an existing entry alone, so the first parameter recorded for a number
    // survives the refusal of a second.
    if (!m_materializedParameters.emplace(number, parameter).second)
    {
        SE_THROW_INVALID_ARG(SOURCE_PATH);
    }
}

void AEStatement::Reset()
{
    m_cachedBooleanExprs.DeleteClear();
    m_cachedValueExprs.clear();
    m_materializedParameters.clear();
    m_referencedTables.clear();
    AETreeWalker walker(this);
    while (walker.HasMore())
    {
        AENode* node = walker.GetNext();
        if (node->IsValueExpr())
        {
            node->GetAsValueExpr()->SetMaterializedExpr(nullptr);
        }
        else if (node->IsRelationalExpr())
        {
            node->GetAsRelationalExpr()->SetMaterializedExpr(nullptr);
        }
    }
}

const std::vector<AETable*>& AEStatement::GetReferencedTables()
{
    m_referencedTables.clear();
    AETreeWalker walker(this);
    while (walker.HasMore())
    {
        AENode* node = walker.GetNext();
        if (node->GetNodeType() != AE_NT_TABLE)
        {
            continue;
        }
        AETable* table = node->GetAsRelationalExpr()->GetAsTable();
        const std::vector<Support::SharedPtr<AEColumn>>& columns = table->GetReferencedColumns();
        for (const Support::SharedPtr<AEColumn>& column : columns)
        {
            column->GetNamedRelationalExpr()->SetDataNeeded(column->GetColumnNum(), true);
        }
        // A table that no column refers to is left out of the result.
        if (!columns.empty())
        {
            m_referencedTables.push_back(table);
        }
    }
    // The reference is to a member, so the next call or a Reset changes what an earlier caller
    // sees.
    return m_referencedTables;
}

} // namespace SQLEngine
} // namespace Orvex
