/*
 * Creates an index through the table's result set after checking that its name is still free. The
 * constructor copies the description and shares ownership of the result set, so the statement can
 * be executed after the caller's own arguments are gone.
 */
#include "SQLEngine/ETree/Statement/ETCreateIndexStatement.h"

#include "SQLEngine/DSIExt/IIndexMetadataList.h"
#include "SQLEngine/ETree/ETNodeVisitor.h"
#include "SQLEngine/SEErrorPlace.h"
#include "SQLEngine/SESqlError.h"
#include "SQLEngine/SESqlErrorException.h"

#include <utility>

namespace Orvex {
namespace SQLEngine {

namespace {
constexpr const char* SOURCE_PATH = "ETree/Statement/ETCreateIndexStatement";
} // namespace

ETCreateIndexStatement::ETCreateIndexStatement(const Support::orvex_wstring& name,
    const std::vector<DSIExtIndexColumn>& columns, const Support::orvex_wstring& type, bool isUnique,
    Support::SharedPtr<DSIExtResultSet> table, DSIExtDataEngineContext* context)
    : m_name(name), m_columns(columns), m_type(type), m_isUnique(isUnique), m_table(std::move(table)),
      m_context(context)
{
    // Rejected at construction because Execute uses the table without checking it again.
    if (m_table.IsNull())
    {
        SE_THROW_INVALID_ARG(SOURCE_PATH);
    }
}

void ETCreateIndexStatement::AcceptVisitor(ETNodeVisitor* visitor)
{
    visitor->VisitCreateIndexStatement(this);
}

ETNode* ETCreateIndexStatement::GetChild(unsigned int)
{
    SE_THROW_INVALID_ARG(SOURCE_PATH);
}

void ETCreateIndexStatement::Execute()
{
    // A null lookup result means the name is free. The check comes first so that a duplicate name
    // throws before the result set is asked to change anything.
    if (nullptr != m_table->GetIndexes()->GetIndexMetadata(m_name))
    {
        throw SESqlErrorException(SESqlError(IndexAlreadyExists), {m_name});
    }
    m_table->CreateIndex(m_name, m_columns, m_type, m_isUnique);
}

} // namespace SQLEngine
} // namespace Orvex
