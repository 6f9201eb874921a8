#pragma once

#include "DSI/IDataEngine.h"

namespace Orvex::Support {
class ILogger;
}

namespace Orvex::DSI {

class IStatement;

// The base of a data source's engine: the ODBC version it serves and the
// mapping of type arguments between ODBC 2 and ODBC 3 datetime codes.
class DSIDataEngine : public IDataEngine
{
public:
    explicit DSIDataEngine(IStatement* statement);

    virtual ~DSIDataEngine();

    virtual IQueryExecutor* Prepare(const Support::orvex_wstring& sqlQuery) override = 0;

    virtual void SetDirectExecute() override;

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
