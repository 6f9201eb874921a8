#include "ODBC/Statement/QueryManager.h"

#include "Support/ErrorException.h"

#include <atomic>

using namespace Orvex::ODBC;

namespace
{
std::atomic<QueryManager::SQLMaker> s_sqlMaker(nullptr);
std::atomic<QueryManager::CatalogMaker> s_catalogMaker(nullptr);

[[noreturn]] void ThrowNotSupported()
{
    throw Orvex::Support::ErrorException(Orvex::Support::DIAG_HYC00, Orvex::Support::DSI_COMPONENT_ID, "FuncNotSupported");
}
}

QueryManager* QueryManager::MakeSQLQueryManager(Statement* statement, DSI::IQueryExecutor* executor)
{
    SQLMaker maker = s_sqlMaker.load();
    if (nullptr == maker)
    {
        ThrowNotSupported();
    }
    return maker(statement, executor);
}

QueryManager* QueryManager::MakeCatalogQueryManager(
    Statement* statement, int functionId, const std::vector<Support::Variant>& arguments)
{
    CatalogMaker maker = s_catalogMaker.load();
    if (nullptr == maker)
    {
        ThrowNotSupported();
    }
    return maker(statement, functionId, arguments);
}

void QueryManager::SetMakers(SQLMaker sqlMaker, CatalogMaker catalogMaker)
{
    s_sqlMaker.store(sqlMaker);
    s_catalogMaker.store(catalogMaker);
}
