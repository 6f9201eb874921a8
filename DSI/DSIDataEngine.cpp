#include "DSI/DSIDataEngine.h"

#include "DSI/IConnection.h"
#include "DSI/IDriver.h"
#include "DSI/IEnvironment.h"
#include "DSI/IStatement.h"
#include "Support/AttributeData.h"
#include "Support/Variant.h"

namespace Orvex::DSI {

DSIDataEngine::DSIDataEngine(IStatement* statement) : m_statement(statement), m_isODBC3(true)
{
    DetermineODBCVer();
}

DSIDataEngine::~DSIDataEngine()
{
}

void DSIDataEngine::SetDirectExecute()
{
}

bool DSIDataEngine::IsODBCVersion3()
{
    return m_isODBC3;
}

Support::ILogger* DSIDataEngine::GetLog()
{
    return m_statement->GetLog();
}

bool DSIDataEngine::ShouldPerformFiltering()
{
    IDriver* driver = m_statement->GetParentConnection()->GetParentEnvironment()->GetParentDriver();
    return 1 == driver->GetProperty(DSIDriverPropertyKey(22))->GetUInt32Value();
}

short DSIDataEngine::ProcessFilterValue(short type)
{
    // SQL_DATE, SQL_TIME, SQL_TIMESTAMP (9 to 11) against SQL_TYPE_DATE, ... (91 to 93).
    if (m_isODBC3)
    {
        return ((9 <= type) && (type <= 11)) ? static_cast<short>(type + 82) : type;
    }
    return ((91 <= type) && (type <= 93)) ? static_cast<short>(type - 82) : type;
}

std::vector<Support::Variant> DSIDataEngine::MapTypeValuesIfNecessary(const std::vector<Support::Variant>& restrictions)
{
    std::vector<Support::Variant> mapped;
    mapped.reserve(restrictions.size());
    for (const Support::Variant& restriction : restrictions)
    {
        mapped.emplace_back(static_cast<std::int16_t>(ProcessFilterValue(restriction.GetInt16Value())));
    }
    return mapped;
}

void DSIDataEngine::DetermineODBCVer()
{
    IEnvironment* environment = m_statement->GetParentConnection()->GetParentEnvironment();
    m_isODBC3 = (2 != environment->GetProperty(DSIEnvPropertyKey(3))->GetInt32Value());
}

} // namespace Orvex::DSI
