/*
 * Turns column definitions, given as names, a type name and textual parameters, into IColumn
 * objects and checks the result. The type name is looked up in the type information rows that
 * TypeEngine serves, and the SQL type found decides how many parameters are allowed and whether
 * they set length, precision or scale. The fixture installs the engine's context before each test,
 * and refused definitions are compared by their error key. The last tests cover a factory whose
 * own columns take precedence and the default behaviours a new context provides.
 */
#include "SQLEngine/DSIExt/DSIExtColumnFactory.h"

#include "DSI/DSIResultSetColumn.h"
#include "DSI/IColumn.h"
#include "DSI/Metadata/MetadataTestSupport.h"
#include "SQLEngine/DSIExt/DSIExtCustomBehaviorProvider.h"
#include "SQLEngine/DSIExt/DSIExtSqlDataEngine.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"
#include "SQLEngine/ThrownError.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using SQLEngineTestSupport::ThrownKey;
using Orvex::DSI::DSIMetadataRestrictionMap;
using Orvex::DSI::DSIMetadataSource;
using Orvex::DSI::DSIMetadataTableID;
using Orvex::DSI::DSIOutputMetadataColumnTag;
using Orvex::DSI::IColumn;
using Orvex::DSI::IQueryExecutor;
using Orvex::DSI::Test::CatalogObjects;
using Orvex::DSI::Test::Cell;
using Orvex::DSI::Test::InMemorySource;
using Orvex::DSI::Test::Row;
using Orvex::SQLEngine::DSIExtColumnFactory;
using Orvex::SQLEngine::DSIExtSqlDataEngine;
using Orvex::Support::orvex_wstring;
using Orvex::Support::SqlTypeMetadata;

namespace {

// Fills only the type name, under tag 16, and its SQL type code, under tag 15. The lookup has to
// manage with these two cells.
Row TypeRow(const char* name, std::int16_t code)
{
    Row row;
    row[DSIOutputMetadataColumnTag(16)] = Cell(name);
    row[DSIOutputMetadataColumnTag(15)] = Cell(code);
    return row;
}

// Reports a handful of type names, as a data engine's type information does.
class TypeEngine : public DSIExtSqlDataEngine
{
public:
    using DSIExtSqlDataEngine::DSIExtSqlDataEngine;
    using DSIExtSqlDataEngine::InstallNewContext;

    DSIMetadataSource* MakeNewMetadataTable(DSIMetadataTableID tableId, const DSIMetadataRestrictionMap& restrictions,
        const orvex_wstring&, const orvex_wstring&, bool) override
    {
        // Only type information is served, so a column lookup that asked for any other metadata
        // table would get null.
        if (Orvex::DSI::DSI_TYPE_INFO_METADATA != tableId)
        {
            return nullptr;
        }
        // The names are stored in upper case, and the tests also ask for "varchar" and "date" to
        // show that case is ignored. BLOB and GEOMETRY are absent on purpose: one must be refused,
        // the other can come only from the custom hook.
        return new InMemorySource(restrictions,
            {TypeRow("VARCHAR", 12), TypeRow("VARBINARY", -3), TypeRow("DECIMAL", 3), TypeRow("INTEGER", 4),
                TypeRow("DATE", 91), TypeRow("TIMESTAMP", 93), TypeRow("INTERVAL DAY TO SECOND", 110),
                TypeRow("INTERVAL DAY TO HOUR", 108)});
    }

    IQueryExecutor* Prepare(const orvex_wstring&) override { return nullptr; }
};

std::vector<orvex_wstring> Parameters(const std::vector<const char*>& texts)
{
    std::vector<orvex_wstring> out;
    for (const char* text : texts)
    {
        out.emplace_back(text);
    }
    return out;
}

class DSIExtColumnFactoryTest : public ::testing::Test
{
protected:
    // The members are already constructed when this runs, but the engine gets its context only
    // here, so columns may be created from this point on. The singletons come first because type
    // metadata is made through them.
    void SetUp() override
    {
        Orvex::DSI::Test::EnsureCatalogSingletons();
        m_engine.InstallNewContext();
    }

    // Uses fixed and distinct catalog, schema, table and column names, which the test of the
    // carried names compares against. The caller owns the returned column.
    std::unique_ptr<IColumn> Create(const char* typeName, const std::vector<const char*>& parameters,
        Orvex::DSI::DSINullable nullable = Orvex::DSI::DSINullable(1))
    {
        return std::unique_ptr<IColumn>(m_factory.CreateColumn(orvex_wstring("cat"), orvex_wstring("sch"),
            orvex_wstring("tab"), orvex_wstring("col"), orvex_wstring(typeName), Parameters(parameters), nullable));
    }

    // The declaration order matters: the engine is given the address of a statement inside
    // m_objects, and the factory the address of the engine. Destruction runs in reverse, so
    // neither outlives what it points to.
    CatalogObjects m_objects;
    TypeEngine m_engine{&m_objects.m_statement, true};
    DSIExtColumnFactory m_factory{&m_engine};
};

// Marks an expectation to be taken from the type itself. It can't clash with a real one, since the
// lengths, precisions and scales expected here are not negative.
const long DEFAULT = -1;

struct ColumnCase
{
    const char* m_name;
    const char* m_typeName;
    std::vector<const char*> m_parameters;
    const char* m_error; // null when a column is made
    // Read only when m_error is null, as are the three numbers after it. The rows that expect an
    // error fill them with zeros.
    std::int16_t m_sqlType;
    long m_length; // the type's length or leading precision; DEFAULT: the type's own
    long m_precision;
    long m_scale;
};

class DSIExtColumnFactoryCaseTest : public DSIExtColumnFactoryTest, public ::testing::WithParamInterface<ColumnCase>
{
};

TEST_P(DSIExtColumnFactoryCaseTest, AppliesTheParametersTheTypeTakes)
{
    const ColumnCase& c = GetParam();
    std::unique_ptr<IColumn> column;
    // The column is assigned to a variable outside the lambda so that it outlives the call and can
    // be inspected afterwards.
    const std::string result = ThrownKey([&] { column = Create(c.m_typeName, c.m_parameters); });
    if (nullptr != c.m_error)
    {
        EXPECT_EQ(c.m_error, result);
        return;
    }
    ASSERT_EQ("nothing thrown", result);
    SqlTypeMetadata* type = column->GetMetadata();
    ASSERT_EQ(c.m_sqlType, type->GetSqlType());
    // A fresh metadata object of the same SQL type supplies the defaults. A parameter that was not
    // given must leave its attribute as it is there, and the table need not repeat those values.
    std::unique_ptr<SqlTypeMetadata> defaults(
        Orvex::Support::SingletonWrapperT<Orvex::Support::SqlTypeMetadataFactory>::s_instance->CreateNewSqlTypeMetadata(
            c.m_sqlType, false, Orvex::Support::TDWBufferOwnership(0)));
    EXPECT_EQ((DEFAULT == c.m_length) ? defaults->GetLengthOrIntervalPrecision() : SQLULEN(c.m_length),
        type->GetLengthOrIntervalPrecision());
    EXPECT_EQ((DEFAULT == c.m_precision) ? defaults->GetPrecision() : short(c.m_precision), type->GetPrecision());
    EXPECT_EQ((DEFAULT == c.m_scale) ? defaults->GetScale() : short(c.m_scale), type->GetScale());
}

// The same position means different things by type. A single "3" sets the precision of TIMESTAMP,
// a single "40" the length of VARCHAR, and a single "4" the leading precision of an interval. With
// two parameters DECIMAL takes precision 10 and scale 2, while DAY TO SECOND takes leading
// precision 4 and seconds precision 3. DAY TO HOUR has no seconds, so its second parameter is
// refused.
INSTANTIATE_TEST_SUITE_P(Types, DSIExtColumnFactoryCaseTest,
    ::testing::Values(ColumnCase{"VarcharLength", "VARCHAR", {"255"}, nullptr, 12, 255, DEFAULT, DEFAULT},
        ColumnCase{"VarcharDefaultLength", "VARCHAR", {}, nullptr, 12, DEFAULT, DEFAULT, DEFAULT},
        ColumnCase{"LowerCaseName", "varchar", {"40"}, nullptr, 12, 40, DEFAULT, DEFAULT},
        ColumnCase{"VarcharTwoParameters", "VARCHAR", {"10", "2"}, "InvalidNumberTypeParameters", 0, 0, 0, 0},
        ColumnCase{"BinaryLength", "VARBINARY", {"16"}, nullptr, -3, 16, DEFAULT, DEFAULT},
        ColumnCase{"DecimalPrecisionAndScale", "DECIMAL", {"10", "2"}, nullptr, 3, DEFAULT, 10, 2},
        ColumnCase{"DecimalPrecisionOnly", "DECIMAL", {"10"}, nullptr, 3, DEFAULT, 10, DEFAULT},
        ColumnCase{"IntegerTakesNone", "INTEGER", {"4"}, "InvalidNumberTypeParameters", 0, 0, 0, 0},
        ColumnCase{"DateTakesNone", "DATE", {"4"}, "InvalidNumberTypeParameters", 0, 0, 0, 0},
        ColumnCase{"TimestampPrecision", "TIMESTAMP", {"3"}, nullptr, 93, DEFAULT, 3, DEFAULT},
        ColumnCase{"TimestampTwoParameters", "TIMESTAMP", {"3", "1"}, "InvalidNumberTypeParameters", 0, 0, 0, 0},
        ColumnCase{"DayToSecondBoth", "INTERVAL DAY TO SECOND", {"4", "3"}, nullptr, 110, 4, 3, DEFAULT},
        ColumnCase{"DayToHourLeading", "INTERVAL DAY TO HOUR", {"4"}, nullptr, 108, 4, DEFAULT, DEFAULT},
        ColumnCase{"DayToHourNoSeconds", "INTERVAL DAY TO HOUR", {"4", "3"}, "InvalidNumberTypeParameters", 0, 0, 0, 0},
        ColumnCase{"ThreeParameters", "DECIMAL", {"10", "2", "1"}, "InvalidNumberTypeParameters", 0, 0, 0, 0},
        ColumnCase{"UnknownName", "BLOB", {}, "InvalidSqlDataTypeSpecified", 0, 0, 0, 0}),
    [](const ::testing::TestParamInfo<ColumnCase>& info) { return std::string(info.param.m_name); });

// These checks ask only that some error is raised, not which one. The leading precision 4 in the
// last call is accepted in the DayToSecondBoth case, so the refusal there comes from the 10.
TEST_F(DSIExtColumnFactoryTest, ParametersMustBeDecimalNumbersTheTypeAccepts)
{
    EXPECT_NE("nothing thrown", ThrownKey([&] { Create("VARCHAR", {"12a"}); }));
    EXPECT_NE("nothing thrown", ThrownKey([&] { Create("VARCHAR", {"-1"}); }));
    // Seconds precision beyond what an interval holds.
    EXPECT_NE("nothing thrown", ThrownKey([&] { Create("INTERVAL DAY TO SECOND", {"4", "10"}); }));
}

TEST_F(DSIExtColumnFactoryTest, ColumnCarriesTheNamesLengthAndNullabilityGiven)
{
    // Runs through all three nullability values, so a factory that always reported one of them
    // would fail.
    for (int nullable : {0, 1, 2})
    {
        std::unique_ptr<IColumn> column = Create("VARCHAR", {"255"}, Orvex::DSI::DSINullable(nullable));
        EXPECT_EQ(nullable, static_cast<int>(column->IsNullable()));
        orvex_wstring text;
        // One string is reused for every getter. Because the four names differ, a getter that
        // returned the wrong one or left the text unchanged would be noticed, except for the
        // label, which is expected to equal the column name.
        column->GetName(text);
        EXPECT_EQ("col", text.GetAsUTF8());
        column->GetLabel(text);
        EXPECT_EQ("col", text.GetAsUTF8());
        column->GetTableName(text);
        EXPECT_EQ("tab", text.GetAsUTF8());
        column->GetSchemaName(text);
        EXPECT_EQ("sch", text.GetAsUTF8());
        column->GetCatalogName(text);
        EXPECT_EQ("cat", text.GetAsUTF8());
        // The length is also expected in the column's own metadata, not only in its type.
        EXPECT_EQ(255u, column->GetColumnMetadata()->m_columnLength);
    }
}

// A data engine's own column wins over the name lookup, even for a name it does not report.
class CustomColumnFactory : public DSIExtColumnFactory
{
public:
    using DSIExtColumnFactory::DSIExtColumnFactory;

    // Looks at the type name alone. Null means that the hook has no column to offer, and creation
    // then goes on with the ordinary lookup.
    IColumn* CreateCustomColumn(const orvex_wstring&, const orvex_wstring&, const orvex_wstring&,
        const orvex_wstring&, const orvex_wstring& typeName, const std::vector<orvex_wstring>&,
        Orvex::DSI::DSINullable) override
    {
        if (typeName != orvex_wstring("GEOMETRY"))
        {
            return nullptr;
        }
        return new Orvex::DSI::DSIResultSetColumn(
            Orvex::Support::SingletonWrapperT<Orvex::Support::SqlTypeMetadataFactory>::s_instance->CreateNewSqlTypeMetadata(
                -4, false, Orvex::Support::TDWBufferOwnership(0)),
            new Orvex::DSI::DSIColumnMetadata());
    }
};

TEST_F(DSIExtColumnFactoryTest, CustomColumnComesFirst)
{
    CustomColumnFactory factory(&m_engine);
    // GEOMETRY is not among the engine's type names, and three parameters are too many even for
    // DECIMAL. Success therefore shows that the hook runs before both the lookup and the parameter
    // check.
    std::unique_ptr<IColumn> column(factory.CreateColumn(orvex_wstring("c"), orvex_wstring("s"), orvex_wstring("t"),
        orvex_wstring("shape"), orvex_wstring("GEOMETRY"), Parameters({"1", "2", "3"}), Orvex::DSI::DSINullable(1)));
    EXPECT_EQ(-4, column->GetMetadata()->GetSqlType());
    std::unique_ptr<IColumn> plain(factory.CreateColumn(orvex_wstring("c"), orvex_wstring("s"), orvex_wstring("t"),
        orvex_wstring("n"), orvex_wstring("INTEGER"), {}, Orvex::DSI::DSINullable(1)));
    // The hook returned null for INTEGER, so the code 4 comes from the engine's type information.
    EXPECT_EQ(4, plain->GetMetadata()->GetSqlType());
}

TEST_F(DSIExtColumnFactoryTest, ContextInstallsEveryDefaultBehaviour)
{
    Orvex::SQLEngine::DSIExtCustomBehaviorProvider* provider = m_engine.GetContext()->GetCustomBehaviorProvider();
    // The provider and the three parts used below are asserted, since going on with a null would
    // crash the test. The comparator and collator factories are only checked for presence.
    ASSERT_NE(nullptr, provider);
    ASSERT_NE(nullptr, provider->GetCoercionHandler());
    ASSERT_NE(nullptr, provider->GetFunctorFactory());
    ASSERT_NE(nullptr, provider->GetColumnFactory());
    EXPECT_NE(nullptr, provider->GetCellComparatorFactory());
    EXPECT_NE(nullptr, provider->GetCollatorFactory());

    // The defaults never answer, so the engine's own rules apply.
    std::unique_ptr<SqlTypeMetadata> integer(
        Orvex::Support::SingletonWrapperT<Orvex::Support::SqlTypeMetadataFactory>::s_instance->CreateNewSqlTypeMetadata(
            4, false, Orvex::Support::TDWBufferOwnership(0)));
    // A null type means the handler makes no decision of its own.
    EXPECT_EQ(nullptr, provider->GetCoercionHandler()->CoercePlusType(*integer, *integer, 10, 10));
    EXPECT_EQ(nullptr, provider->GetCoercionHandler()->CoerceInType(*integer, {integer.get()}, 10, {10}));
    Orvex::DSI::DSIColumnMetadata left;
    Orvex::DSI::DSIColumnMetadata result;
    // CoerceUnionColumnMetadata returns nothing, so a recognisable length is stored first. Finding
    // 7 again afterwards shows that the default left the result alone.
    result.m_columnLength = 7;
    provider->GetCoercionHandler()->CoerceUnionColumnMetadata(left, left, result);
    EXPECT_EQ(7u, result.m_columnLength);
    EXPECT_EQ(nullptr, provider->GetFunctorFactory()->CreateNegationFunctor(integer.get()).Get());
    EXPECT_EQ(nullptr,
        provider->GetFunctorFactory()->CreateComparisonFunctor(Orvex::SQLEngine::SEComparisonType(0), integer.get(), left, nullptr).Get());
    EXPECT_EQ(nullptr,
        provider->GetFunctorFactory()->CreateBinaryArithmeticFunctor(Orvex::SQLEngine::SE_ARITH_ADD, integer.get()).Get());
    // The installed column factory reads the engine's type names.
    std::unique_ptr<IColumn> column(provider->GetColumnFactory()->CreateColumn(orvex_wstring(""), orvex_wstring(""),
        orvex_wstring("t"), orvex_wstring("d"), orvex_wstring("date"), {}, Orvex::DSI::DSINullable(0)));
    // The lower-case "date" was resolved to the DATE row and its code 91, with empty catalog and
    // schema names and no parameters.
    EXPECT_EQ(91, column->GetMetadata()->GetSqlType());
}

} // namespace
