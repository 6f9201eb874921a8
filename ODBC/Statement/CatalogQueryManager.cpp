/*
 * Turns a catalog call into one metadata result and hands it out through the same interface as an
 * executed query. The static maker looks up the metadata table, collects the connection's and
 * statement's settings, asks the data engine for the result and wraps it. No executor stands
 * behind it, so asking for one throws.
 */
#include "ODBC/Statement/CatalogQueryManager.h"

#include "DSI/IDataEngine.h"
#include "DSI/IResult.h"
#include "ODBC/Connection/Connection.h"
#include "ODBC/Exceptions/ODBCInternalException.h"
#include "ODBC/Statement/CatalogFunctionInfo.h"
#include "ODBC/Statement/Statement.h"
#include "ODBC/Statement/StatementAttributes.h"
#include "Support/AttributeData.h"

#include <sqlext.h>

using namespace Orvex::ODBC;
using Orvex::Support::orvex_wstring;

namespace
{
orvex_wstring TextInfo(Statement* statement, SQLUSMALLINT infoType)
{
    Orvex::Support::AttributeData* value = statement->GetParentConnection()->GetInfo(infoType);
    const orvex_wstring* text = (nullptr == value) ? nullptr : value->GetWStringValue();
    return (nullptr == text) ? orvex_wstring() : *text;
}
}

CatalogQueryManager::CatalogQueryManager(DSI::IResult* result, Statement* statement) :
    QueryManager(statement), m_result(result)
{
}

// Members are destroyed before the base class part, so closing the cursor in the base destructor
// would come too late.
CatalogQueryManager::~CatalogQueryManager()
{
    // The cursor reads the result, so it goes first.
    CloseCursor();
}

QueryManager* CatalogQueryManager::MakeForCatalogFunction(
    Statement* statement, CatalogFunctionId id, const std::vector<Support::Variant>& arguments)
{
    // An id without a table throws here, before the data engine is asked.
    const DSI::DSIMetadataTableID table = CatalogFunctionInfo::GetInstance()->GetDSIMetadataTableIdForCatalogFunctionId(id);
    const bool metadataId =
        (SQL_TRUE == statement->GetAttributes()->GetAttribute(SQL_ATTR_METADATA_ID)->GetUIntNativeValue());
    std::unique_ptr<DSI::IResult> result(statement->GetDataEngine()->MakeNewMetadataResult(
        table,
        arguments,
        TextInfo(statement, SQL_SEARCH_PATTERN_ESCAPE),
        TextInfo(statement, SQL_IDENTIFIER_QUOTE_CHAR),
        metadataId));
    return new CatalogQueryManager(result.release(), statement);
}

QueryExecutor* CatalogQueryManager::GetQueryExecutor()
{
    throw ODBCInternalException(orvex_wstring(L"NoQueryExecutor"));
}
