// The engine's type-information source: its default descriptions, the PrepareType protocol and
// the ODBC 2 and 3 date and time codes, through the data engine's SQLGetTypeInfo request.

#include "CatalogTestEngine.h"

#include "SQLEngine/DSIExt/DSIExtTypeInfoMetadataSource.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace Orvex;
using namespace Orvex::SQLEngine;
using namespace Orvex::SQLEngine::Test;

// What PrepareType saw on one call: the code and the name the description held.
struct PrepareCall
{
    // The fields are copies taken at the time of the call, since the script may change the
    // description straight afterwards.
    std::int16_t sqlType;
    std::string typeName;
    std::int32_t columnSize;

    bool operator==(const PrepareCall& other) const
    {
        return (sqlType == other.sqlType) && (typeName == other.typeName) && (columnSize == other.columnSize);
    }
};

// Lets GoogleTest print a mismatching call readably, for example 4/INTEGER/10.
std::ostream& operator<<(std::ostream& out, const PrepareCall& call)
{
    return out << call.sqlType << "/" << call.typeName << "/" << call.columnSize;
}

using PrepareScript = std::function<int(SqlTypeInfo&)>;

// A type-information source whose PrepareType is the test's, with optional user data types.
class ScriptedTypeInfoSource : public DSIExtTypeInfoMetadataSource
{
public:
    // The call log is borrowed and may be null, in which case nothing is recorded. User data types
    // are registered in the order given, and the tests expect their rows in that order.
    ScriptedTypeInfoSource(const DSI::DSIMetadataRestrictionMap& restrictions, bool isODBC3, PrepareScript script,
        std::vector<PrepareCall>* calls, const std::vector<std::uint16_t>& userDataTypes, bool describesUserTypes)
        : DSIExtTypeInfoMetadataSource(restrictions, isODBC3), m_script(std::move(script)), m_calls(calls),
          m_describesUserTypes(describesUserTypes)
    {
        for (std::uint16_t userDataType : userDataTypes)
        {
            AddUserDataType(userDataType);
        }
    }

    int PrepareType(SqlTypeInfo& typeInfo) override
    {
        if (nullptr != m_calls)
        {
            // Recorded before the script runs, so the entry shows the description as it was handed
            // in and not as the script left it.
            m_calls->push_back({typeInfo.m_sqlType, typeInfo.m_typeName.GetAsUTF8(), typeInfo.m_columnSize});
        }
        return m_script(typeInfo);
    }

    void InitializeUserDataType(std::uint16_t userDataType, SqlTypeInfo& typeInfo) override
    {
        if (!m_describesUserTypes)
        {
            // Falls back to the base class, which provides no description of a user data type; the
            // engine is expected to report that as an error.
            DSIExtTypeInfoMetadataSource::InitializeUserDataType(userDataType, typeInfo);
            return;
        }
        // Starts from the defaults of type 12, VARCHAR, and then sets the two fields that differ.
        // Type 7 therefore reads UDT7|12|7 in name, code and user data type.
        InitializeSqlType(12, typeInfo);
        typeInfo.m_userDataType = userDataType;
        typeInfo.m_typeName = Support::orvex_wstring("UDT" + std::to_string(userDataType));
    }

private:
    PrepareScript m_script;
    std::vector<PrepareCall>* m_calls;
    bool m_describesUserTypes;
};

// Returning 1 gives one row for the type and goes on to the next. 0 leaves the type out, and other
// values give a row and offer the same type again.
int OfferAll(SqlTypeInfo&)
{
    return 1;
}

class TypeInfoSource : public testing::Test
{
protected:
    TypeInfoSource() { m_objects.SetFiltering(true); }

    // The engine answers SQLGetTypeInfo with a scripted source.
    void Answer(PrepareScript script, bool isODBC3 = true, std::vector<std::uint16_t> userDataTypes = {},
        bool describesUserTypes = true)
    {
        // The script, version and user types are captured by copy, so they outlive the call to
        // Answer. m_calls is reached through the fixture, so the sources made here all write to
        // the same log.
        m_objects.m_engine.m_typeInfoSource = [=](const DSI::DSIMetadataRestrictionMap& restrictions) {
            return new ScriptedTypeInfoSource(
                restrictions, isODBC3, script, &m_calls, userDataTypes, describesUserTypes);
        };
    }

    // A data type of 0 asks for all types. Columns are counted from 0, and each row comes back as
    // one string with its values separated by bars, NULL written out.
    std::vector<std::string> Rows(std::int16_t dataType, const std::vector<std::uint16_t>& columns)
    {
        return ReadRows(*m_objects.Request(13, {Number(dataType)}), columns);
    }

    CatalogTestObjects m_objects;
    std::vector<PrepareCall> m_calls;
};

// --- Default descriptions ------------------------------------------------------------------------

const std::vector<std::uint16_t> ALL_COLUMNS = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19};

struct DefaultRowCase
{
    const char* name;
    std::int16_t dataType;
    // TYPE_NAME|DATA_TYPE|COLUMN_SIZE|LITERAL_PREFIX|LITERAL_SUFFIX|CREATE_PARAMS|NULLABLE|
    // CASE_SENSITIVE|SEARCHABLE|UNSIGNED_ATTRIBUTE|FIXED_PREC_SCALE|AUTO_UNIQUE_VALUE|
    // LOCAL_TYPE_NAME|MINIMUM_SCALE|MAXIMUM_SCALE|SQL_DATA_TYPE|SQL_DATETIME_SUB|NUM_PREC_RADIX|
    // INTERVAL_PRECISION|USER_DATA_TYPE
    std::string row;
};

// Date, time and interval codes are split in two towards the end of the row: 93 gives 9 and 3, 106
// gives 10 and 6, 110 gives 10 and 10. The other types repeat their code there and leave the
// second part NULL.
const std::vector<DefaultRowCase> DEFAULT_ROW_CASES = {
    {"Decimal", 3, "DECIMAL|3|38|NULL|NULL|precision,scale|1|0|2|0|0|NULL|DECIMAL|0|38|3|NULL|10|NULL|0"},
    {"Varchar", 12, "VARCHAR|12|510|'|'|max length|1|1|3|NULL|0|NULL|VARCHAR|NULL|NULL|12|NULL|NULL|NULL|0"},
    {"WideVarchar", -9,
        "WVARCHAR|-9|510|'|'|max length|1|1|3|NULL|0|NULL|WVARCHAR|NULL|NULL|-9|NULL|NULL|NULL|0"},
    {"IntervalDayToSecond", 110,
        "INTERVAL_DAY_TO_SECOND|110|18|NULL|NULL|NULL|1|0|2|NULL|0|NULL|INTERVAL_DAY_TO_SECOND|NULL|NULL|10|10|NULL|2|0"},
    {"IntervalSecond", 106,
        "INTERVAL_SECOND|106|9|NULL|NULL|NULL|1|0|2|NULL|0|NULL|INTERVAL_SECOND|NULL|NULL|10|6|NULL|2|0"},
    {"Bit", -7, "BIT|-7|1|NULL|NULL|NULL|1|0|2|NULL|0|NULL|BIT|0|0|-7|NULL|NULL|NULL|0"},
    {"Integer", 4, "INTEGER|4|10|NULL|NULL|NULL|1|0|2|0|0|NULL|INTEGER|0|0|4|NULL|10|NULL|0"},
    {"Double", 8, "DOUBLE|8|15|NULL|NULL|NULL|1|0|2|0|0|NULL|DOUBLE|NULL|NULL|8|NULL|10|NULL|0"},
    {"LongVarbinary", -4,
        "LONGVARBINARY|-4|2147483000|0x|NULL|LENGTH|1|0|0|NULL|0|NULL|LONGVARBINARY|NULL|NULL|-4|NULL|NULL|NULL|0"},
    {"Timestamp", 93, "TYPE_TIMESTAMP|93|29|'|'|NULL|1|0|3|NULL|0|NULL|TYPE_TIMESTAMP|0|0|9|3|NULL|NULL|0"},
    {"Date", 91, "TYPE_DATE|91|10|'|'|NULL|1|0|3|NULL|0|NULL|TYPE_DATE|NULL|NULL|9|1|NULL|NULL|0"},
    {"Guid", -11, "GUID|-11|36|NULL|NULL|NULL|1|0|2|NULL|0|NULL|GUID|NULL|NULL|-11|NULL|NULL|NULL|0"},
};

class TypeInfoDefaultRow : public TypeInfoSource, public testing::WithParamInterface<DefaultRowCase>
{
};

TEST_P(TypeInfoDefaultRow, FromTheEngineDefaults)
{
    Answer(OfferAll);
    // The source offers every type, so a list of exactly one row also shows that the DATA_TYPE
    // argument kept the others out.
    EXPECT_EQ(std::vector<std::string>{GetParam().row}, Rows(GetParam().dataType, ALL_COLUMNS));
}

INSTANTIATE_TEST_SUITE_P(TypeInfoSource, TypeInfoDefaultRow, testing::ValuesIn(DEFAULT_ROW_CASES),
    [](const testing::TestParamInfo<DefaultRowCase>& info) { return std::string(info.param.name); });

// --- ODBC 2 and 3 --------------------------------------------------------------------------------

struct VersionCase
{
    const char* name;
    bool isODBC3;
    std::vector<std::string> dateTimeRows; // TYPE_NAME|DATA_TYPE of the date, time and timestamp rows
};

// The versions differ in names as well as codes: the date is TYPE_DATE with 91 in ODBC 3 and DATE
// with 9 in ODBC 2.
const std::vector<VersionCase> VERSION_CASES = {
    {"Odbc3", true, {"TYPE_DATE|91", "TYPE_TIME|92", "TYPE_TIMESTAMP|93"}},
    {"Odbc2", false, {"DATE|9", "TIME|10", "TIMESTAMP|11"}},
};

class TypeInfoVersion : public TypeInfoSource, public testing::WithParamInterface<VersionCase>
{
};

TEST_P(TypeInfoVersion, DateAndTimeCodes)
{
    Answer(OfferAll, GetParam().isODBC3);
    std::vector<std::string> dateTime;
    std::size_t count = 0;
    for (const std::string& row : Rows(0, {0, 1}))
    {
        ++count;
        // The bar ties DATE to the end of the name, while TIME without one catches both the time
        // and the timestamp rows. Interval names contain neither.
        if ((row.find("DATE|") != std::string::npos) || (row.find("TIME") != std::string::npos))
        {
            dateTime.push_back(row);
        }
    }
    EXPECT_EQ(GetParam().dateTimeRows, dateTime);
    // Counted over all rows before the filter, so both versions must offer the same number of
    // types.
    EXPECT_EQ(36u, count);
}

INSTANTIATE_TEST_SUITE_P(TypeInfoSource, TypeInfoVersion, testing::ValuesIn(VERSION_CASES),
    [](const testing::TestParamInfo<VersionCase>& info) { return std::string(info.param.name); });

// --- The PrepareType protocol --------------------------------------------------------------------

TEST_F(TypeInfoSource, NoTypeOfferedGivesNoRows)
{
    Answer([](SqlTypeInfo&) { return 0; });
    EXPECT_TRUE(Rows(0, {0}).empty());
    // Refusing a type does not end the walk: each of the 36 standard types is still put to
    // PrepareType once.
    EXPECT_EQ(36u, m_calls.size());
}

// Only the last standard type is offered or none is: the user data types follow either way.
TEST_F(TypeInfoSource, UserDataTypesFollowTheStandardOnes)
{
    // Only code -9 is accepted, yet both user data types, whose code is 12, are expected as well:
    // the script's 0 does not hold them back. The last column is 0 for a standard type.
    Answer([](SqlTypeInfo& type) { return (-9 == type.m_sqlType) ? 1 : 0; }, true, {7, 8});
    EXPECT_EQ((std::vector<std::string>{"WVARCHAR|-9|0", "UDT7|12|7", "UDT8|12|8"}), Rows(0, {0, 1, 19}));

    Answer([](SqlTypeInfo&) { return 0; }, true, {7});
    EXPECT_EQ((std::vector<std::string>{"UDT7|12|7"}), Rows(0, {0, 1, 19}));
}

TEST_F(TypeInfoSource, UserDataTypesWithoutDescriptionAreAnInternalError)
{
    Answer([](SqlTypeInfo&) { return 0; }, true, {7}, false);
    try
    {
        Rows(0, {0});
        // Reached only if the request succeeds. FAIL records the failure and returns from the test
        // without throwing, so the handler below does not see it.
        FAIL() << "nothing thrown";
    }
    catch (const Support::ErrorException& e)
    {
        EXPECT_EQ("InvalidOperation", e.GetMessageKeyOrText().GetAsUTF8());
        // Stops the test before the element access below if the error carries no parameters.
        ASSERT_FALSE(e.GetMessageParams().empty());
        EXPECT_EQ("InitializeUserDataType", e.GetMessageParams()[0].GetAsUTF8());
    }
}

// A result other than 0 and 1 gives a row and the same type again, the description as it was
// left: the second row is built on the first call's changes.
TEST_F(TypeInfoSource, RepeatedTypeKeepsTheDescription)
{
    Answer([](SqlTypeInfo& type) {
        if (4 != type.m_sqlType)
        {
            return 0;
        }
        // The name tells the second call from the first. The first finds INTEGER, renames it and
        // returns 2; the second finds FIRST and returns 1, which ends the repetition. If the
        // description were reset in between, the script would keep returning 2.
        if (type.m_typeName == Support::orvex_wstring("FIRST"))
        {
            type.m_typeName = Support::orvex_wstring("SECOND");
            return 1;
        }
        type.m_typeName = Support::orvex_wstring("FIRST");
        type.m_columnSize = 99;
        return 2;
    });
    // The second call never sets the size, so its 99 can only come from the first.
    EXPECT_EQ((std::vector<std::string>{"FIRST|4|99", "SECOND|4|99"}), Rows(0, {0, 1, 2}));
    const std::vector<PrepareCall> integerCalls = {{4, "INTEGER", 10}, {4, "FIRST", 99}};
    std::vector<PrepareCall> seen;
    for (const PrepareCall& call : m_calls)
    {
        // The log also holds the calls for the other standard types, so only those with code 4 are
        // picked out.
        if (4 == call.sqlType)
        {
            seen.push_back(call);
        }
    }
    EXPECT_EQ(integerCalls, seen);
}

// The DATA_TYPE argument is applied to the rows a source renamed or resized too.
TEST_F(TypeInfoSource, DataTypeArgumentSelectsTheTypesRows)
{
    Answer([](SqlTypeInfo& type) {
        if (12 == type.m_sqlType)
        {
            type.m_typeName = Support::orvex_wstring("STRING");
            type.m_columnSize = 32767;
        }
        // Each type is accepted, so it is the request's argument alone that narrows the result to
        // type 12.
        return 1;
    });
    EXPECT_EQ(std::vector<std::string>{"STRING|12|32767"}, Rows(12, {0, 1, 2}));
}

// --- The cursor ----------------------------------------------------------------------------------

TEST_F(TypeInfoSource, ClosedCursorHasNoRows)
{
    DSI::DSIMetadataRestrictionMap none;
    // Built directly, without the engine, so the test controls each cursor call. No log is passed.
    ScriptedTypeInfoSource source(none, true, OfferAll, nullptr, {7}, true);
    ASSERT_TRUE(source.Move(DSI::DIR_NEXT, 0));
    source.CloseCursor();
    // Plenty of rows were still to come, so the false is due to the close and not to the end of
    // the types.
    EXPECT_FALSE(source.Move(DSI::DIR_NEXT, 0));

    ScriptedTypeInfoSource unopened(none, true, OfferAll, nullptr, {}, true);
    // Closing before the first Move must have the same effect as closing in the middle.
    unopened.CloseCursor();
    EXPECT_FALSE(unopened.Move(DSI::DIR_NEXT, 0));
}

TEST_F(TypeInfoSource, OnlyForwardAndKnownColumns)
{
    DSI::DSIMetadataRestrictionMap none;
    ScriptedTypeInfoSource source(none, true, OfferAll, nullptr, {}, true);
    // The refused direction must leave the cursor usable: the same source still moves to its first
    // row on the next line.
    EXPECT_EQ("ResultSetTraverseDirNotSupported", EngineError([&] { source.Move(DSI::DIR_FIRST, 0); }));
    ASSERT_TRUE(source.Move(DSI::DIR_NEXT, 0));
    // The table name tag is no column of type information. No holder is supplied, because the
    // request is expected to fail on the column.
    EXPECT_EQ("InvalidColumnNum", EngineError([&] { source.GetMetadata(DSI::DSI_TABLE_NAME_TAG, nullptr, 0, -1); }));
}

} // namespace
