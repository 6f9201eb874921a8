#pragma once

#include "ODBC/Statement/CatalogFunctionId.h"
#include "ODBC/Statement/QueryManager.h"
#include "Support/Variant.h"

#include <memory>
#include <vector>

namespace Orvex
{
namespace DSI
{
class IResult;
}
namespace ODBC
{
class Statement;

// The query manager of a catalog call: it owns the one metadata result the
// data engine made, which is fetched like any result set.
class CatalogQueryManager : public QueryManager
{
public:
    // Takes the result, also when the construction fails.
    CatalogQueryManager(DSI::IResult* result, Statement* statement);

    ~CatalogQueryManager() override;

    // A manager over the metadata result of the catalog function, asked of
    // the statement's data engine with the connection's escape and quote
    // characters and the statement's SQL_ATTR_METADATA_ID.
    static QueryManager* MakeForCatalogFunction(
        Statement* statement, CatalogFunctionId id, const std::vector<Support::Variant>& arguments);

    // ODBCInternalException "NoQueryExecutor": a catalog result runs nothing.
    QueryExecutor* GetQueryExecutor() override;

    DSI::IResult* GetCurrentResult() override { return m_result.get(); }

protected:
    // The result is complete when it is made: there is nothing to stop.
    void DoCancelOperation() override {}

private:
    std::unique_ptr<DSI::IResult> m_result;
};
}
}
