// Date, time and timestamp columns in SQLColumns and SQLProcedureColumns carry the codes of the
// application's ODBC version, the same codes and names the engine's SQLGetTypeInfo reports.

#include "CatalogTestEngine.h"

#include "SQLEngine/DSIExt/DSIExtTypeInfoMetadataSource.h"

#include <gtest/gtest.h>

namespace {

using namespace Orvex;
using namespace Orvex::SQLEngine;
using namespace Orvex::SQLEngine::Test;
using Support::Variant;

const Variant NUL;

// The engine's default description of every type, one row each.
class OfferAllTypeInfoSource : public DSIExtTypeInfoMetadataSource
{
public:
    using DSIExtTypeInfoMetadataSource::DSIExtTypeInfoMetadataSource;

    int PrepareType(SqlTypeInfo&) override { return 1; }
};

struct DatetimeCodeCase
{
    const char* name;
    std::int32_t odbcVersion;
    short sqlType; // the column's own code, as the opened table or the procedure describes it
    std::string row; // DATA_TYPE|TYPE_NAME|SQL_DATA_TYPE|SQL_DATETIME_SUB
};

const std::vector<DatetimeCodeCase> DATETIME_CODE_CASES = {
    {"Odbc2Date", 2, 91, "9|DATE|9|1"},
    {"Odbc2Time", 2, 92, "10|TIME|9|2"},
    {"Odbc2Timestamp", 2, 93, "11|TIMESTAMP|9|3"},
    {"Odbc2IntegerUnchanged", 2, 4, "4|INTEGER|4|NULL"},
    {"Odbc3Date", 3, 91, "91|TYPE_DATE|9|1"},
    {"Odbc3Timestamp", 3, 93, "93|TYPE_TIMESTAMP|9|3"},
};

void PrintTo(const DatetimeCodeCase& c, std::ostream* out)
{
    *out << c.name;
}

class CatalogDatetimeCodes : public testing::TestWithParam<DatetimeCodeCase>
{
protected:
    CatalogDatetimeCodes() : m_objects(GetParam().odbcVersion)
    {
        m_objects.SetFiltering(true);
        m_objects.m_connection.SetText(11, "catalog");
        m_objects.m_connection.SetUInt32(12, 1);
        m_objects.m_connection.SetUInt32(100, 1);
        m_objects.m_connection.SetText(96, "procedure");
        m_objects.m_connection.SetText(97, "Y");
        // As the driver's engine does: its type information follows the application's version.
        m_engine.m_typeInfoSource = [this](const DSI::DSIMetadataRestrictionMap& restrictions) {
            return new OfferAllTypeInfoSource(restrictions, m_engine.IsODBCVersion3());
        };
    }

    CatalogTestObjects m_objects;
    CatalogTestEngine& m_engine = m_objects.m_engine;
};

TEST_P(CatalogDatetimeCodes, Columns)
{
    m_engine.m_tables = {{"impala", "s", "t"}};
    m_engine.AddTable("impala", "s", "t", {{"c", GetParam().sqlType}});
    EXPECT_EQ(std::vector<std::string>{GetParam().row},
        ReadRows(*m_objects.Request(5, {NUL, NUL, NUL, NUL}), {4, 5, 13, 14}));
}

// A parameter and a result-set column of the same type give the same codes.
TEST_P(CatalogDatetimeCodes, ProcedureColumns)
{
    m_engine.m_procedures = {{"k", "s", "p"}};
    m_engine.m_procedureDefs["p"] = {{0, DSI::DSI_PARAM_INPUT, false, GetParam().sqlType}};
    m_engine.m_procedureResults["p"] = {{{"c", GetParam().sqlType}}};
    EXPECT_EQ((std::vector<std::string>{GetParam().row, GetParam().row}),
        ReadRows(*m_objects.Request(12, {NUL, NUL, NUL, NUL}), {5, 6, 14, 15}));
}

INSTANTIATE_TEST_SUITE_P(CatalogDatetimeCodes, CatalogDatetimeCodes, testing::ValuesIn(DATETIME_CODE_CASES),
    [](const testing::TestParamInfo<DatetimeCodeCase>& info) { return std::string(info.param.name); });

} // namespace
