/*
 * Checks how SqlConverterFactory finds a converter for a pair of types and how data holders then
 * use it. TestTableFactory fills a few table cells with builder functions that note their
 * arguments in g_log and return a TestConverter, whose outcome the test sets beforehand.
 * HookedFactory supplies converters through the override hooks instead. Most tests call a factory
 * directly; the last one installs it as the process-wide instance and converts through the
 * holders. SetUp resets the log and the outcome, which are global.
 */
#include "Support/InvalidArgumentException.h"
#include "Support/InvalidTypeConversionException.h"
#include "Support/TypedDataWrapper/ConversionResult.h"
#include "Support/TypedDataWrapper/SqlCData.h"
#include "Support/TypedDataWrapper/SqlConverterFactory.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlDataFactory.h"
#include "RecordingWarningListener.h"
#include "TypedDataTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace Orvex {
namespace Support {
namespace {

using TypedDataTest::Caught;
using TypedDataTest::ExpectSupportError;
using TypedDataTest::RecordingWarningListener;
using TypedDataTest::Utf8;

// What the last builder saw.
struct BuilderLog
{
    int calls = 0;
    // Addresses only, compared with the metadata the test passed in, to show that the builder
    // received that very object and not a copy.
    const void* source = nullptr;
    const void* target = nullptr;
    // The type on the C side of the pair, which is the source when converting C to SQL. It is 0
    // for SQL to SQL.
    short targetCType = 0;
};

// Global because the builders are plain functions stored in table cells and have no object to
// write to.
BuilderLog g_log;

// A converter of the shape the kernels have: one object serving all three
// directions. It copies the source's null flag and reports what it was told to.
class TestConverter : public ISqlToCConverter, public ICToSqlConverter, public ISqlToSqlConverter
{
public:
    // Static because the factory creates the converter, so a test must choose the outcome before
    // the object exists. Other values are codes handed to the ConversionResult.
    static std::int32_t s_resultCode;  // -1: success

    ConversionResult* Convert(SqlData& source, SqlCData& target) override
    {
        // Copying the null flag leaves a visible trace on the target, which lets a test see that
        // the conversion ran.
        target.SetNull(source.IsNull());
        return Result();
    }
    ConversionResult* Convert(SqlCData& source, SqlData& target) override
    {
        target.SetNull(source.IsNull());
        return Result();
    }
    ConversionResult* Convert(SqlData& source, SqlData& target) override
    {
        target.SetNull(source.IsNull());
        return Result();
    }

private:
    // A null pointer means success. Otherwise a new result is returned, and the code that called
    // Convert has to free it.
    static ConversionResult* Result()
    {
        return s_resultCode < 0 ? nullptr
                                : new ConversionResult(orvex_wstring(L"TestKey"), 3, s_resultCode);
    }
};

std::int32_t TestConverter::s_resultCode = -1;

AutoPtr<ISqlToCConverter> BuildSqlToC(const SqlTypeMetadata& source, const SqlCTypeMetadata& target)
{
    // The call count is carried over from the old log while the other fields are replaced, so the
    // log describes the latest call only.
    g_log = { g_log.calls + 1, &source, &target, target.GetCType() };
    return AutoPtr<ISqlToCConverter>(new TestConverter());
}

AutoPtr<ICToSqlConverter> BuildCToSql(const SqlCTypeMetadata& source, const SqlTypeMetadata& target)
{
    g_log = { g_log.calls + 1, &source, &target, source.GetCType() };
    return AutoPtr<ICToSqlConverter>(new TestConverter());
}

AutoPtr<ISqlToSqlConverter> BuildSqlToSql(const SqlTypeMetadata& source, const SqlTypeMetadata& target)
{
    g_log = { g_log.calls + 1, &source, &target, 0 };
    return AutoPtr<ISqlToSqlConverter>(new TestConverter());
}

// A factory with a few filled cells.
class TestTableFactory : public SqlConverterFactory
{
public:
    // Starts from empty tables, whatever cells the driver's tables fill.
    TestTableFactory()
    {
        for (int source = 0; source < TDW_TYPE_COUNT; ++source)
        {
            for (int target = 0; target < TDW_TYPE_COUNT; ++target)
            {
                m_sqlToCTable[source][target] = nullptr;
                m_cToSqlTable[source][target] = nullptr;
                m_sqlToSqlTable[source][target] = nullptr;
            }
        }
        // Rows are sources and columns are targets. The tests also rely on what is empty here:
        // SQL_INTEGER to SQL_C_SLONG has no cell, though the opposite direction has one in its own
        // table, so a lookup in the wrong table would be noticed.
        m_sqlToCTable[TDW_SQL_VARCHAR][TDW_SQL_C_CHAR] = BuildSqlToC;
        m_sqlToCTable[TDW_SQL_WVARCHAR][TDW_SQL_C_WCHAR] = BuildSqlToC;
        m_cToSqlTable[TDW_SQL_C_SLONG][TDW_SQL_SINTEGER] = BuildCToSql;
        m_cToSqlTable[TDW_SQL_C_CHAR][TDW_SQL_VARCHAR] = BuildCToSql;
        m_sqlToSqlTable[TDW_SQL_SINTEGER][TDW_SQL_VARCHAR] = BuildSqlToSql;
    }
};

// A factory whose hooks supply every converter.
class HookedFactory : public SqlConverterFactory
{
public:
    // Counts calls over all three hooks together; m_listener keeps the listener of the latest one.
    int m_hookCalls = 0;
    const IWarningListener* m_listener = nullptr;

protected:
    // Returning a converter from a hook settles the request. All three hooks ignore the types and
    // accept any pair.
    AutoPtr<ISqlToCConverter> CreateNewCustomSqlToCConverter(
        const SqlData&, const SqlCData&, IWarningListener* listener) override
    {
        Record(listener);
        return AutoPtr<ISqlToCConverter>(new TestConverter());
    }
    AutoPtr<ICToSqlConverter> CreateNewCustomCToSqlConverter(
        const SqlCData&, const SqlData&, IWarningListener* listener) override
    {
        Record(listener);
        return AutoPtr<ICToSqlConverter>(new TestConverter());
    }
    AutoPtr<ISqlToSqlConverter> CreateNewCustomSqlToSqlConverter(
        const SqlData&, const SqlData&, IWarningListener* listener) override
    {
        Record(listener);
        return AutoPtr<ISqlToSqlConverter>(new TestConverter());
    }

private:
    void Record(const IWarningListener* listener)
    {
        ++m_hookCalls;
        m_listener = listener;
    }
};

class SqlConverterFactoryTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { TypedDataTest::EnsureTypedDataSingletons(); }

    void SetUp() override
    {
        g_log = BuilderLog();
        TestConverter::s_resultCode = -1;
    }

    // A metadata and its holder.
    struct Value
    {
        // Declared before the holder, which is built on its raw pointer. Members are destroyed in
        // reverse order, so the metadata outlives the holder.
        std::unique_ptr<SqlTypeMetadata> metadata;
        std::unique_ptr<SqlData> holder;
    };

    // Builds the metadata first and then a holder on top of it. Both live on the heap, so their
    // addresses stay the same when the Value is returned.
    static Value Sql(short code, bool isUnsigned = false)
    {
        Value value;
        value.metadata.reset(SingletonWrapperT<SqlTypeMetadataFactory>::s_instance->CreateNewSqlTypeMetadata(
            code, isUnsigned, TDW_BUFFER_OWNED));
        SqlDataFactory dataFactory;
        value.holder.reset(dataFactory.CreateNewSqlData(value.metadata.get()));
        return value;
    }

    TestTableFactory m_factory;
    RecordingWarningListener m_listener;
};

TEST_F(SqlConverterFactoryTest, SqlToCUsesTheCellOfBothTypes)
{
    Value varchar = Sql(SQL_VARCHAR);
    SqlCData target(SQL_C_CHAR);
    AutoPtr<ISqlToCConverter> converter =
        m_factory.CreateNewSqlToCConverter(*varchar.holder, target, &m_listener);
    ASSERT_FALSE(converter.IsNull());
    EXPECT_EQ(1, g_log.calls);
    EXPECT_EQ(varchar.metadata.get(), g_log.source);
    EXPECT_EQ(&target.GetMetadata(), g_log.target);
}

TEST_F(SqlConverterFactoryTest, DefaultCTypeIsReplacedBeforeTheLookup)
{
    // The default C types of these two are SQL_C_CHAR and SQL_C_WCHAR, for which the test table
    // has cells. A lookup under SQL_C_DEFAULT itself would find nothing.
    for (short code : { SQL_VARCHAR, SQL_WVARCHAR })
    {
        Value source = Sql(code);
        SqlCData target(SQL_C_DEFAULT);
        EXPECT_FALSE(m_factory.CreateNewSqlToCConverter(*source.holder, target, &m_listener).IsNull());
        EXPECT_EQ(SQL_C_DEFAULT, g_log.targetCType) << "the builder sees the application's type";
    }
    EXPECT_EQ(2, g_log.calls);

    // The error names the C type after the replacement.
    Value integer = Sql(SQL_INTEGER);
    // SQL_INTEGER defaults to SQL_C_SLONG, and that fetch cell is empty, so the failure shows
    // which name the message uses.
    SqlCData target(SQL_C_DEFAULT);
    const std::optional<ErrorException> error =
        Caught([&] { m_factory.CreateNewSqlToCConverter(*integer.holder, target, &m_listener); });
    ExpectSupportError(error, "DataConvAlgorithmNotSupported", { "SQL_INTEGER", "SQL_C_SLONG" });
    // Repeats the call to check the exact exception class, as Caught hands back the error as its
    // base type.
    EXPECT_THROW(m_factory.CreateNewSqlToCConverter(*integer.holder, target, &m_listener),
                 InvalidTypeConversionException);

    // C to SQL replaces the C source by the default C type of the SQL target.
    SqlCData defaultSource(SQL_C_DEFAULT);
    EXPECT_FALSE(m_factory.CreateNewCToSqlConverter(defaultSource, *integer.holder, &m_listener).IsNull());
    Value varchar = Sql(SQL_VARCHAR);
    EXPECT_FALSE(m_factory.CreateNewCToSqlConverter(defaultSource, *varchar.holder, &m_listener).IsNull());
    // SQL_REAL defaults to SQL_C_FLOAT, which has no cell, so the message again names the
    // replacement, this time as the source.
    Value real = Sql(SQL_REAL);
    ExpectSupportError(
        Caught([&] { m_factory.CreateNewCToSqlConverter(defaultSource, *real.holder, &m_listener); }),
        "DataConvAlgorithmNotSupported", { "SQL_C_FLOAT", "SQL_REAL" });
}

TEST_F(SqlConverterFactoryTest, DefaultCTypeOfNoSqlTypeFailsAsTheDefaultsDo)
{
    Value varchar = Sql(SQL_VARCHAR);
    // Changing the metadata after the holder was made still reaches the factory. The default C
    // type is looked up first, so the call fails there with an argument error instead of a
    // missing-converter error.
    varchar.metadata->SetTDWType(TDW_SQL_NOTYPE);
    SqlCData target(SQL_C_DEFAULT);
    EXPECT_THROW(m_factory.CreateNewSqlToCConverter(*varchar.holder, target, &m_listener),
                 InvalidArgumentException);
}

TEST_F(SqlConverterFactoryTest, EmptyCellsNameBothTypesInOrder)
{
    // The column is unsigned, yet the message says plain SQL_INTEGER: signedness does not appear
    // in the type name.
    Value integer = Sql(SQL_INTEGER, true);
    SqlCData slong(SQL_C_SLONG);
    ExpectSupportError(
        Caught([&] { m_factory.CreateNewSqlToCConverter(*integer.holder, slong, &m_listener); }),
        "DataConvAlgorithmNotSupported", { "SQL_INTEGER", "SQL_C_SLONG" });
    SqlCData ulong(SQL_C_ULONG);
    ExpectSupportError(
        Caught([&] { m_factory.CreateNewCToSqlConverter(ulong, *integer.holder, &m_listener); }),
        "DataConvAlgorithmNotSupported", { "SQL_C_ULONG", "SQL_INTEGER" });
    Value varchar = Sql(SQL_VARCHAR);
    ExpectSupportError(
        Caught([&] { m_factory.CreateNewSqlToSqlConverter(*varchar.holder, *integer.holder, &m_listener); }),
        "DataConvAlgorithmNotSupported", { "SQL_VARCHAR", "SQL_INTEGER" });
    // Types outside the table are refused, not read past its end.
    varchar.metadata->SetTDWType(static_cast<TDWType>(200));
    // The name for such a type is UNKNOWN, while the valid side is still named as usual.
    ExpectSupportError(
        Caught([&] { m_factory.CreateNewSqlToSqlConverter(*varchar.holder, *integer.holder, &m_listener); }),
        "DataConvAlgorithmNotSupported", { "UNKNOWN", "SQL_INTEGER" });
    // No builder may run when the lookup fails.
    EXPECT_EQ(0, g_log.calls);
}

TEST_F(SqlConverterFactoryTest, CToSqlAndSqlToSqlUseTheirOwnTables)
{
    Value integer = Sql(SQL_INTEGER);
    Value varchar = Sql(SQL_VARCHAR);
    // SQL_C_LONG finds the cell filled for TDW_SQL_C_SLONG, because both C codes map to the same
    // internal type.
    SqlCData slong(SQL_C_LONG);
    EXPECT_FALSE(m_factory.CreateNewCToSqlConverter(slong, *integer.holder, &m_listener).IsNull());
    EXPECT_EQ(&slong.GetMetadata(), g_log.source);
    EXPECT_EQ(integer.metadata.get(), g_log.target);
    EXPECT_FALSE(m_factory.CreateNewSqlToSqlConverter(*integer.holder, *varchar.holder, &m_listener).IsNull());
    EXPECT_EQ(integer.metadata.get(), g_log.source);
    EXPECT_EQ(varchar.metadata.get(), g_log.target);
    // SQL to SQL has no default replacement and no reverse lookup.
    EXPECT_THROW(m_factory.CreateNewSqlToSqlConverter(*varchar.holder, *integer.holder, &m_listener),
                 InvalidTypeConversionException);
    // The refused call leaves the count at two, one for each successful creation.
    EXPECT_EQ(2, g_log.calls);
}

TEST_F(SqlConverterFactoryTest, HooksBypassTheTables)
{
    HookedFactory factory;
    Value real = Sql(SQL_REAL);
    SqlCData target(SQL_C_DEFAULT);
    EXPECT_FALSE(factory.CreateNewSqlToCConverter(*real.holder, target, &m_listener).IsNull());
    EXPECT_FALSE(factory.CreateNewCToSqlConverter(target, *real.holder, &m_listener).IsNull());
    EXPECT_FALSE(factory.CreateNewSqlToSqlConverter(*real.holder, *real.holder, &m_listener).IsNull());
    // One hook call for each request, and the listener is passed through to the hook unchanged.
    EXPECT_EQ(3, factory.m_hookCalls);
    EXPECT_EQ(&m_listener, factory.m_listener);
    EXPECT_EQ(0, g_log.calls);
}

// Installs a factory as the process-wide one for one test.
class InstalledFactory
{
public:
    // Hands over ownership: SetInstance deletes the factory installed before, so the argument must
    // come from new.
    explicit InstalledFactory(SqlConverterFactory* factory)
    {
        SingletonWrapperT<SqlConverterFactory>::SetInstance(factory);
    }
    // Installs a fresh standard factory, since the earlier one was deleted on replacement and
    // cannot be put back. Doing this in a destructor also covers a test that stops at a fatal
    // assertion, so later tests in the process do not meet the test table.
    ~InstalledFactory()
    {
        SingletonWrapperT<SqlConverterFactory>::SetInstance(new SqlConverterFactory());
    }
};

TEST_F(SqlConverterFactoryTest, HoldersConvertThroughTheProcessFactory)
{
    // Must precede the conversions, because the holders take no factory argument and use the
    // installed one.
    InstalledFactory installed(new TestTableFactory());
    Value varchar = Sql(SQL_VARCHAR);
    SqlCData target(SQL_C_CHAR);

    // One converter per call; a NULL source makes the target NULL.
    varchar.holder->SetNull(true);
    target.Convert(*varchar.holder, &m_listener);
    EXPECT_TRUE(target.IsNull());
    varchar.holder->SetNull(false);
    target.Convert(*varchar.holder, &m_listener);
    EXPECT_FALSE(target.IsNull());
    // Two conversions of the same pair caused two builds, so the converter is not cached between
    // calls.
    EXPECT_EQ(2, g_log.calls);

    // A warning is posted and the conversion stands.
    TestConverter::s_resultCode = TCR_STRING_RIGHT_TRUNCATION_WARNING;
    target.Convert(*varchar.holder, &m_listener);
    // Fatal, as the entries are indexed below. Row and column are 0 because the conversion call is
    // given no position.
    ASSERT_EQ(1u, m_listener.m_warnings.size());
    EXPECT_EQ(DIAG_01004, m_listener.m_warnings[0].state);
    EXPECT_EQ(0, m_listener.m_warnings[0].row);
    EXPECT_EQ(0, m_listener.m_warnings[0].column);

    // An error is thrown; the result and the converter are freed either way.
    TestConverter::s_resultCode = TCR_NUMERIC_VALUE_OUT_OF_RANGE;
    const std::optional<ErrorException> error =
        Caught([&] { target.Convert(*varchar.holder, &m_listener); });
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(DIAG_22003, error->GetStateKey());

    SqlCData source(SQL_C_SLONG);
    Value integer = Sql(SQL_INTEGER);
    source.SetNull(true);
    // Back to success; otherwise the out-of-range code set above would make this conversion throw
    // as well.
    TestConverter::s_resultCode = -1;
    integer.holder->Convert(source, &m_listener);
    EXPECT_TRUE(integer.holder->IsNull());
    TestConverter::s_resultCode = TCR_INVALID_CHARACTER_VALUE_FOR_CAST;
    EXPECT_THROW(integer.holder->Convert(source, &m_listener), ErrorException);

    // SQL_C_DOUBLE to SQL_INTEGER has no cell, so this fails in the lookup before any converter
    // runs, whatever result code is set.
    SqlCData unsupported(SQL_C_DOUBLE);
    EXPECT_THROW(integer.holder->Convert(unsupported, &m_listener), InvalidTypeConversionException);
}

} // namespace
} // namespace Support
} // namespace Orvex
