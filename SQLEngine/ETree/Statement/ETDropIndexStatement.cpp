/*
 * Drops an index in two steps on one result set: the name is looked up in the table's index list,
 * then the description found there is handed back to the same table. The table is checked once, at
 * construction, so execution uses it without a test.
 */
#include "SQLEngine/ETree/Statement/ETDropIndexStatement.h"

#include "SQLEngine/DSIExt/IIndexMetadataList.h"
#include "SQLEngine/ETree/ETNodeVisitor.h"
#include "SQLEngine/SEErrorPlace.h"
#include "SQLEngine/SESqlError.h"
#include "SQLEngine/SESqlErrorException.h"

#include <utility>

namespace Orvex {
namespace SQLEngine {

namespace {
constexpr const char* SOURCE_PATH = "ETree/Statement/ETDropIndexStatement";
} // namespace

ETDropIndexStatement::ETDropIndexStatement(
    const Support::orvex_wstring& name, Support::SharedPtr<DSIExtResultSet> table, DSIExtDataEngineContext* context)
    : m_name(name), m_table(std::move(table)), m_context(context)
{
    if (m_table.IsNull())
    {
        SE_THROW_INVALID_ARG(SOURCE_PATH);
    }
}

void ETDropIndexStatement::AcceptVisitor(ETNodeVisitor* visitor)
{
    visitor->VisitDropIndexStatement(this);
}

ETNode* ETDropIndexStatement::GetChild(unsigned int)
{
    SE_THROW_INVALID_ARG(SOURCE_PATH);
}

void ETDropIndexStatement::Execute()
{
    // The description comes from the table's own list and is only passed on, so nothing here frees
    // it.
    const IIndexMetadata* index = m_table->GetIndexes()->GetIndexMetadata(m_name);
    if (nullptr == index)
    {
        throw SESqlErrorException(SESqlError(IndexNotFound), {m_name});
    }
    m_table->DropIndex(index);
}

} // namespace SQLEngine
} // namespace Orvex
