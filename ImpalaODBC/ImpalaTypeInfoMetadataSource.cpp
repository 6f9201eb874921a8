/*
 * Decides, for one SQL type at a time, whether SQLGetTypeInfo offers it and under which Impala
 * name. PrepareType looks the type up in the row table, drops it when there is no row or the
 * session lacks DECIMAL, and otherwise overwrites selected attributes of the record. No position
 * is stored between calls: the type name left in the record tells a first row from a second.
 */
#include "ImpalaODBC/ImpalaTypeInfoMetadataSource.h"

#include "ImpalaODBC/ImpalaClient.h"
#include "ImpalaODBC/ImpalaSettings.h"
#include "ImpalaODBC/ImpalaTypeInfoRows.h"
#include "Support/ILogger.h"

namespace Orvex {
namespace ImpalaODBC {

namespace {

constexpr const char* LOG_NAMESPACE = "Orvex::ImpalaODBC";
constexpr const char* LOG_CLASS = "ImpalaTypeInfoMetadataSource";

// Linear search by SQL type code; null means the type is not offered. The pointer refers to the
// static table, so nobody frees it.
const ImpalaTypeInfoRow* FindRow(std::int16_t in_sqlType)
{
    for (const ImpalaTypeInfoRow& row : IMPALA_TYPE_INFO_ROWS)
    {
        if (in_sqlType == row.sqlType)
        {
            return &row;
        }
    }
    return nullptr;
}

} // namespace

ImpalaTypeInfoMetadataSource::ImpalaTypeInfoMetadataSource(
    const ImpalaClient& in_client,
    const ImpalaSettings& in_settings,
    const DSI::DSIMetadataRestrictionMap& in_restrictions,
    Support::ILogger& in_log,
    bool in_isODBC3) :
    SQLEngine::DSIExtTypeInfoMetadataSource(in_restrictions, in_isODBC3),
    m_client(in_client),
    m_settings(in_settings),
    m_log(in_log)
{
    m_log.LogFunctionEntrance(LOG_NAMESPACE, LOG_CLASS, "ImpalaTypeInfoMetadataSource");
}

ImpalaTypeInfoMetadataSource::~ImpalaTypeInfoMetadataSource() = default;

int ImpalaTypeInfoMetadataSource::PrepareType(SQLEngine::SqlTypeInfo& io_typeInfo)
{
    m_log.LogFunctionEntrance(LOG_NAMESPACE, LOG_CLASS, "PrepareType");
    const ImpalaTypeInfoRow* row = FindRow(io_typeInfo.m_sqlType);
    // The null test must come first, since the second test reads the row. Returning 0 leaves the
    // record untouched.
    if ((nullptr == row) || (row->needsDecimalSupport && !m_client.IsSupportDecimal()))
    {
        return 0;
    }
    // 1 stands for a last or only row, 2 for a row with another to follow. Type 4 first gets INT
    // with 2, then, coming back as INT, gets INTEGER with 1.
    int result = 1;
    Support::orvex_wstring name(row->name);
    if (nullptr != row->secondName)
    {
        // The record comes back as the first row left it: a record already under the first
        // name gives the second row, and the walk moves on.
        if (io_typeInfo.m_typeName == name)
        {
            name = Support::orvex_wstring(row->secondName);
        }
        else
        {
            result = 2;
        }
    }
    io_typeInfo.m_typeName = name;
    io_typeInfo.m_localTypeName = name;
    // A false flag means the attribute stays as it came in, not that it is cleared.
    if (row->setsNullable)
    {
        io_typeInfo.m_nullable = 1;
    }
    if (row->setsSigned)
    {
        io_typeInfo.m_unsignedAttribute = false;
    }
    if (row->usesStringColumnLength)
    {
        io_typeInfo.m_columnSize = m_settings.m_stringColumnLength;
    }
    return result;
}

} // namespace ImpalaODBC
} // namespace Orvex
