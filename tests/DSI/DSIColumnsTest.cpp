/*
 * Checks the defaults of the column metadata, the getters of a column, and the ordered column
 * container: lookup, insertion, removal and logging. MakeColumn builds a column on the heap; the
 * container tests hand such columns over and get ownership back through RemoveColumn. Failing
 * lookups go through CatchError, and KeyOf and ParamsOf then compare the message key and its
 * parameters. RecordingLogger collects what the container logs, so the lines can be compared as
 * text.
 */
#include "DSI/BadColumnException.h"
#include "DSI/DSIColumnMetadata.h"
#include "DSI/DSICustomMetadataColumn.h"
#include "DSI/DSIResultSetColumn.h"
#include "DSI/DSIResultSetColumns.h"
#include "DSITestHelpers.h"
#include "Support/ILogger.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"
#include "Support/TypedDataWrapper/TypedDataTestSupport.h"

#include <gtest/gtest.h>
#include <sqlext.h>

#include <cstdarg>
#include <cstdio>
#include <memory>

namespace {

using namespace Orvex::DSI;
using Orvex::DSI::Test::CatchError;
using Orvex::DSI::Test::KeyOf;
using Orvex::DSI::Test::ParamsOf;
using Orvex::Support::orvex_wstring;

// Records the trace lines it is given, formatted.
class RecordingLogger : public Orvex::Support::ILogger
{
public:
    const std::string& GetLocale() override { return m_locale; }
    Orvex::Support::LogLevel GetLogLevel() override { return Orvex::Support::LOG_TRACE; }
    void LogDebug(const char*, const char*, const char*, const char*, ...) override {}
    void LogError(const char*, const char*, const char*, const Orvex::Support::ErrorException&) override {}
    void LogError(const char*, const char*, const char*, const char*, ...) override {}
    void LogFatal(const char*, const char*, const char*, const char*, ...) override {}
    // Entrances go into the same list as the trace lines, so a test can check the order of both.
    // "DSIColumn" and "LogColumn" give "enter DSIColumn::LogColumn".
    void LogFunctionEntrance(const char*, const char* className, const char* function) override
    {
        m_lines.push_back(std::string("enter ") + className + "::" + function);
    }
    void LogInfo(const char*, const char*, const char*, const char*, ...) override {}
    void LogTrace(const char*, const char*, const char*, const char* format, ...) override
    {
        char line[256];
        va_list args;
        va_start(args, format);
        // The size limit cuts a longer line to 255 characters plus the terminator, so it is
        // recorded short instead of running over the buffer.
        std::vsnprintf(line, sizeof(line), format, args);
        va_end(args);
        m_lines.push_back(line);
    }
    void LogWarning(const char*, const char*, const char*, const char*, ...) override {}
    void SetLocale(const std::string&) override {}
    void SetLogLevel(Orvex::Support::LogLevel) override {}

    std::vector<std::string> m_lines;

private:
    std::string m_locale = "en-US";
};

// The caller owns the returned column and must pass it to a container or hold it in a smart
// pointer.
IColumn* MakeColumn(const wchar_t* name, short sqlType = SQL_INTEGER)
{
    Orvex::Support::TypedDataTest::EnsureTypedDataSingletons();
    Orvex::Support::SqlTypeMetadataFactory factory;
    // Held by a unique_ptr while the name is set; release() then hands it to the column.
    std::unique_ptr<DSIColumnMetadata> metadata(new DSIColumnMetadata());
    metadata->m_name = orvex_wstring(name);
    return new DSIResultSetColumn(
        factory.CreateNewSqlTypeMetadata(sqlType, false, Orvex::Support::TDWBufferOwnership(0)), metadata.release());
}

std::string NameOf(IColumn* column)
{
    orvex_wstring name;
    column->GetName(name);
    return name.GetAsUTF8();
}

TEST(DSIColumnMetadata, Defaults)
{
    const DSIColumnMetadata metadata;
    EXPECT_EQ(DSI_NULLABLE_UNKNOWN, metadata.m_nullable);
    EXPECT_EQ(3, metadata.m_searchable);
    EXPECT_EQ(0, metadata.m_updatable);
    EXPECT_EQ(2, metadata.m_collatingCoercibility);
    EXPECT_EQ(0u, metadata.m_columnLength);
    EXPECT_TRUE(metadata.m_unnamed);
    EXPECT_TRUE(metadata.m_sortable);
    EXPECT_FALSE(metadata.m_autoUnique);
    EXPECT_FALSE(metadata.m_caseSensitive);
    // The label starts as the null string, while the names below start empty but not null. The two
    // states are different and must stay so.
    EXPECT_TRUE(metadata.m_label.IsNull());
    for (const orvex_wstring* name : { &metadata.m_name, &metadata.m_tableName, &metadata.m_schemaName, &metadata.m_catalogName })
    {
        EXPECT_FALSE(name->IsNull());
        EXPECT_TRUE(name->IsEmpty());
    }
    EXPECT_EQ("en", metadata.m_collatingSequence.m_language);
    EXPECT_TRUE(metadata.m_collatingSequence.m_isCaseSensitive);
    EXPECT_TRUE(metadata.m_collatingSequence.m_isAccentSensitive);
    EXPECT_FALSE(metadata.m_collatingSequence.m_isKanaSensitive);
}

TEST(DSIColumn, GettersReadTheDescription)
{
    std::unique_ptr<IColumn> column(MakeColumn(L"id"));
    // This is the column's own description, not a copy: the writes below show through the getters,
    // and the collating sequence is compared by address.
    DSIColumnMetadata* metadata = column->GetColumnMetadata();
    metadata->m_tableName = orvex_wstring(L"t");
    metadata->m_nullable = DSI_NO_NULLS;
    metadata->m_caseSensitive = true;
    orvex_wstring text;
    column->GetTableName(text);
    EXPECT_EQ(orvex_wstring(L"t"), text);
    // text still holds "t" from the call before, so GetLabel must overwrite it with the null
    // string, as no label was set.
    column->GetLabel(text);
    EXPECT_TRUE(text.IsNull());
    EXPECT_EQ(DSI_NO_NULLS, column->IsNullable());
    EXPECT_TRUE(column->IsCaseSensitive());
    EXPECT_EQ(10u, column->GetColumnSize()) << "an INTEGER has 10 digits";
    EXPECT_EQ(&metadata->m_collatingSequence, &column->GetCollatingSequence());

    Orvex::Support::TypedDataTest::EnsureTypedDataSingletons();
    DSICustomMetadataColumn custom(
        Orvex::Support::SqlTypeMetadataFactory().CreateNewSqlTypeMetadata(SQL_INTEGER, false, Orvex::Support::TDWBufferOwnership(0)),
        new DSIColumnMetadata(), 77);
    EXPECT_EQ(77, custom.GetCustomMetadataColumnTag());
}

TEST(DSIResultSetColumns, LookupByNumberAndName)
{
    DSIResultSetColumns columns;
    columns.AddColumn(MakeColumn(L"a"));
    columns.AddColumn(MakeColumn(L"B"));
    columns.AddColumn(MakeColumn(L"a"));
    EXPECT_EQ(3, columns.GetColumnCount());
    // The std::uint16_t cast selects the lookup by number. Columns 0 and 2 are both named "a", and
    // the lookup by name must give column 0.
    EXPECT_EQ(columns.GetColumn(std::uint16_t(0)), columns.GetColumn(orvex_wstring(L"a"))) << "the first of two";
    EXPECT_EQ(columns.GetColumn(std::uint16_t(1)), columns.GetColumn(std::string("B")));

    // Names are compared with their case: the container holds "a", "B" and "a", so "b" is not
    // found.
    const BadColumnException byName = CatchError<BadColumnException>([&] { columns.GetColumn(orvex_wstring(L"b")); });
    EXPECT_EQ("InvalidColumnName", KeyOf(byName));
    EXPECT_EQ(std::vector<std::string>{ "b" }, ParamsOf(byName));
    // Numbers start at 0, so with three columns 3 is the first invalid one.
    const BadColumnException byNumber = CatchError<BadColumnException>([&] { columns.GetColumn(std::uint16_t(3)); });
    EXPECT_EQ("InvalidColumnNum", KeyOf(byNumber));
    EXPECT_EQ(std::vector<std::string>{ "3" }, ParamsOf(byNumber));
    EXPECT_EQ(2, byNumber.GetComponentId());
}

TEST(DSIResultSetColumns, InsertAndRemove)
{
    DSIResultSetColumns columns;
    columns.InsertColumn(MakeColumn(L"first"), 0);
    columns.InsertColumn(MakeColumn(L"last"), 1);
    // Inserting at 1 moves "last" from position 1 to 2.
    columns.InsertColumn(MakeColumn(L"middle"), 1);
    // Position 40 lies past the three columns there are, so the new one is appended at position 3
    // instead of being refused.
    columns.InsertColumn(MakeColumn(L"end"), 40);
    EXPECT_EQ("first", NameOf(columns.GetColumn(std::uint16_t(0))));
    EXPECT_EQ("middle", NameOf(columns.GetColumn(std::uint16_t(1))));
    EXPECT_EQ("last", NameOf(columns.GetColumn(std::uint16_t(2))));
    EXPECT_EQ("end", NameOf(columns.GetColumn(std::uint16_t(3))));

    // RemoveColumn gives ownership back, so each result goes into a unique_ptr. After "middle" the
    // container holds "first", "last" and "end"; after number 0 and "end" only "last" is left.
    std::unique_ptr<IColumn> removed(columns.RemoveColumn(orvex_wstring(L"middle")));
    EXPECT_EQ("middle", NameOf(removed.get()));
    std::unique_ptr<IColumn> byNumber(columns.RemoveColumn(std::uint16_t(0)));
    EXPECT_EQ("first", NameOf(byNumber.get()));
    std::unique_ptr<IColumn> byNarrowName(columns.RemoveColumn(std::string("end")));
    EXPECT_EQ(1, columns.GetColumnCount());
    // The one remaining column has number 0, so 1 is out of range, and the failed call must leave
    // the count as it was.
    EXPECT_THROW(columns.RemoveColumn(std::uint16_t(1)), BadColumnException);
    EXPECT_EQ(1, columns.GetColumnCount());
}

TEST(DSIResultSetColumns, LogsEveryColumn)
{
    DSIResultSetColumns columns;
    columns.AddColumn(MakeColumn(L"id"));
    columns.AddColumn(MakeColumn(L"na\u00efve", SQL_VARCHAR));
    RecordingLogger log;
    columns.LogColumns(&log);
    // One entrance line for LogColumns, then three lines for each column: entrance, name and type.
    // Two columns make 1 + 2 * 3 = 7 lines, and the name of the second one is at index 5.
    ASSERT_EQ(7u, log.m_lines.size());
    EXPECT_EQ("enter DSIResultSetColumns::LogColumns", log.m_lines[0]);
    EXPECT_EQ("enter DSIColumn::LogColumn", log.m_lines[1]);
    EXPECT_EQ("\tName: id", log.m_lines[2]);
    EXPECT_EQ("\tType: " + columns.GetColumn(std::uint16_t(0))->GetMetadata()->GetTypeName().GetAsUTF8(), log.m_lines[3]);
    EXPECT_EQ("\tName: na\xC3\xAFve", log.m_lines[5]);
}

} // namespace
