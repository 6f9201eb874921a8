/*
 * Drops a table by its three-part name through the data engine. An existence test comes first, so
 * a missing table is reported by this statement itself and the engine is not asked to drop it.
 */
#include "SQLEngine/ETree/Statement/ETDropTableStatement.h"

#include "SQLEngine/DSIExt/DSIExtDataEngineContext.h"
#include "SQLEngine/DSIExt/DSIExtSqlDataEngine.h"
#include "SQLEngine/ETree/ETNodeVisitor.h"
#include "SQLEngine/SEErrorPlace.h"
#include "SQLEngine/SESqlError.h"
#include "SQLEngine/SESqlErrorException.h"

namespace Orvex {
namespace SQLEngine {

namespace {
constexpr const char* SOURCE_PATH = "ETree/Statement/ETDropTableStatement";
// The statement carries no option of its own: the engine always gets this one.
constexpr DSIExtTableDropOption DROP_OPTION = DSIExtTableDropOption(2);
} // namespace

ETDropTableStatement::ETDropTableStatement(const Support::orvex_wstring& catalog, const Support::orvex_wstring& schema,
    const Support::orvex_wstring& table, DSIExtDataEngineContext* context)
    : m_catalog(catalog), m_schema(schema), m_table(table), m_context(context)
{
}

void ETDropTableStatement::AcceptVisitor(ETNodeVisitor* visitor)
{
    visitor->VisitDropTableStatement(this);
}

ETNode* ETDropTableStatement::GetChild(unsigned int)
{
    SE_THROW_INVALID_ARG(SOURCE_PATH);
}

void ETDropTableStatement::Execute()
{
    // The engine is fetched on execution rather than kept from construction, so the context must
    // still be alive at this point.
    DSIExtSqlDataEngine* engine = m_context->GetDataEngine();
    // The test and the drop take the same three names, so both address the same table.
    if (!engine->DoesTableExist(m_catalog, m_schema, m_table))
    {
        throw SESqlErrorException(SESqlError(TableOrViewNotFound), {m_table});
    }
    engine->DropTable(m_catalog, m_schema, m_table, DROP_OPTION);
}

} // namespace SQLEngine
} // namespace Orvex
