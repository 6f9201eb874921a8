#pragma once

#include "DSI/IDataEngine.h"
#include "DSI/Metadata/DSIMetadataRestrictionMap.h"
#include "DSI/Metadata/DSIMetadataTableID.h"

namespace Orvex::Support {
class ILogger;
}

namespace Orvex::DSI {

class DSIMetadataFilter;
class DSIMetadataSource;
class DSIOutputMetadataColumn;
class IStatement;

// The base of a data source's engine: the ODBC version it serves, the mapping
// of type arguments between ODBC 2 and ODBC 3 datetime codes, and the assembly
// of a catalog result from filters, a restriction map, the data source's rows
// and the standard output columns.
class DSIDataEngine : public IDataEngine
{
public:
    explicit DSIDataEngine(IStatement* statement);

    virtual ~DSIDataEngine();

    // Errors of the filters, the data source and the column lists pass on
    // unchanged; nothing built for the request is left behind.
    virtual IResult* MakeNewMetadataResult(
        DSIMetadataTableID tableId,
        const std::vector<Support::Variant>& restrictions,
        const Support::orvex_wstring& escapeChar,
        const Support::orvex_wstring& identifierQuoteChar,
        bool isMetadataId) override;

    virtual IQueryExecutor* Prepare(const Support::orvex_wstring& sqlQuery) override = 0;

    virtual void SetDirectExecute() override;

    // The data source's rows for the request, owned by the caller; null when
    // it has none, which makes an empty result.
    virtual DSIMetadataSource* MakeNewMetadataTable(
        DSIMetadataTableID tableId,
        const DSIMetadataRestrictionMap& restrictions,
        const Support::orvex_wstring& escapeChar,
        const Support::orvex_wstring& identifierQuoteChar,
        bool isMetadataId) = 0;

    // Wraps the source (null: an empty one) in the filtered result of the
    // table id. The source is taken over in every case, also when this throws;
    // the result takes over the columns and filters and leaves both vectors
    // empty. An id above 14 throws "InvalidMetadataTableID".
    virtual IResult* GetMetadataResultImplementation(
        DSIMetadataTableID tableId,
        const DSIMetadataRestrictionMap& restrictions,
        DSIMetadataSource* source,
        std::vector<DSIOutputMetadataColumn*>& columns,
        std::vector<DSIMetadataFilter*>& filters);

    // False only for an application that declared ODBC 2 (environment property 3 is 2).
    virtual bool IsODBCVersion3();

    Support::ILogger* GetLog();

    // True when driver property 22 is 1: the DSI filters catalog results itself.
    bool ShouldPerformFiltering();

    // The datetime type codes of the other ODBC version become this version's.
    short ProcessFilterValue(short type);

    // The type arguments of SQLGetTypeInfo, as 16-bit values in this version's codes.
    std::vector<Support::Variant> MapTypeValuesIfNecessary(const std::vector<Support::Variant>& restrictions);

protected:
    IStatement* m_statement;

private:
    void DetermineODBCVer();

    bool m_isODBC3;
};

} // namespace Orvex::DSI
