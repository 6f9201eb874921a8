/*
 * Creates a table by handing a shared specification to the data engine, which is reached through
 * the context. Construction only stores the two; the engine is looked up and the name checked when
 * Execute runs.
 */
#include "SQLEngine/ETree/Statement/ETCreateTableStatement.h"

#include "SQLEngine/DSIExt/DSIExtDataEngineContext.h"
#include "SQLEngine/DSIExt/DSIExtSqlDataEngine.h"
#include "SQLEngine/ETree/ETNodeVisitor.h"
#include "SQLEngine/SEErrorPlace.h"
#include "SQLEngine/SESqlError.h"
#include "SQLEngine/SESqlErrorException.h"

#include <utility>

namespace Orvex {
namespace SQLEngine {

namespace {
constexpr const char* SOURCE_PATH = "ETree/Statement/ETCreateTableStatement";
} // namespace

ETCreateTableStatement::ETCreateTableStatement(
    DSIExtDataEngineContext* context, Support::SharedPtr<TableSpecification> table)
    : m_context(context), m_table(std::move(table))
{
    if (m_table.IsNull())
    {
        SE_THROW_INVALID_ARG(SOURCE_PATH);
    }
}

void ETCreateTableStatement::AcceptVisitor(ETNodeVisitor* visitor)
{
    visitor->VisitCreateTableStatement(this);
}

ETNode* ETCreateTableStatement::GetChild(unsigned int)
{
    SE_THROW_INVALID_ARG(SOURCE_PATH);
}

void ETCreateTableStatement::Execute()
{
    // The context is held by plain pointer and first used here, so it must still be alive at
    // execution.
    DSIExtSqlDataEngine* engine = m_context->GetDataEngine();
    // The lookup uses catalog, schema and name together, while the error carries the table name
    // alone. Throwing here keeps CreateTable from being called for an existing table.
    if (engine->DoesTableExist(m_table->GetCatalog(), m_table->GetSchema(), m_table->GetName()))
    {
        throw SESqlErrorException(SESqlError(TableOrViewAlreadyExists), {m_table->GetName()});
    }
    engine->CreateTable(m_table);
}

} // namespace SQLEngine
} // namespace Orvex
