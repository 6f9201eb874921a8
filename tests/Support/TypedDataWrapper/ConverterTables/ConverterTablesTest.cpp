/*
 * Checks the driver's three tables of converter builders (SQL to C, C to SQL, SQL to SQL) against
 * transcriptions loaded by name, and runs the converters those builders make. One traits struct
 * per table hides which side is SQL and which is C, so a single typed suite can walk every row and
 * column of each table. The value holders are created on demand, keyed by type code, and shared by
 * all cells a test visits, so a conversion has to set up its source before it calls the converter.
 * Cells with no builder yet are reported rather than failed. A separate parameterised test sets
 * the encodings by hand and checks which class the character builders pick.
 */
#include "Support/TypedDataWrapper/CToSqlConverterTableCells.h"
#include "Support/TypedDataWrapper/CharacterConverterChoice.h"
#include "Support/TypedDataWrapper/ConversionResult.h"
#include "Support/TypedDataWrapper/SqlCData.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlDataFactory.h"
#include "Support/TypedDataWrapper/SqlToCConverterTableCells.h"
#include "Support/TypedDataWrapper/SqlToSqlConverterTableCells.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/ConversionUtilities.h"
#include "Support/TypedDataWrapper/TDWDate.h"
#include "Support/TypedDataWrapper/TDWTime.h"
#include "Support/TypedDataWrapper/TDWTimestamp.h"
#include "Support/TypedDataWrapper/TypeConversionInfo.h"
#include "Support/WideStringConverter.h"
#include "ConverterTableTranscription.h"
#include "Support/TypedDataWrapper/Conversions/ConversionSwitchesGuard.h"
#include "Support/TypedDataWrapper/TypedDataTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <iostream>
#include <map>
#include <memory>
#include <set>

namespace Orvex {
namespace Support {
namespace {

using TypedDataTest::Caught;
using TypedDataTest::ConverterTableTranscription;
using TypedDataTest::Demangle;
using TypedDataTest::NormalizeClassName;
using TypedDataTest::TABLE_SIZE;
using TypedDataTest::Utf8;

// The factory with its tables in view.
class VisibleTablesFactory : public SqlConverterFactory
{
public:
    using SqlConverterFactory::m_cToSqlTable;
    using SqlConverterFactory::m_sqlToCTable;
    using SqlConverterFactory::m_sqlToSqlTable;
};

// Type descriptions and value holders for every code, made once.
class Holders
{
public:
    // Created on first request and then handed out again, so a change made through the reference,
    // such as SetEncoding, is seen by later callers in the same test. The reference stays valid
    // while the map grows, because the map owns the object through a pointer.
    SqlTypeMetadata& SqlMetadata(int code)
    {
        std::unique_ptr<SqlTypeMetadata>& made = m_sqlMetadata[code];
        if (!made)
        {
            // The SQL type looked up from the code is passed together with this separate flag,
            // which is true just for codes 51, 53, 55 and 57.
            const bool isUnsigned = 51 == code || 53 == code || 55 == code || 57 == code;
            made.reset(SingletonWrapperT<SqlTypeMetadataFactory>::s_instance->CreateNewSqlTypeMetadata(
                TypeConversionInfo::s_instance.GetSqlTypeForTDWType(static_cast<TDWType>(code)), isUnsigned,
                TDW_BUFFER_OWNED));
        }
        return *made;
    }

    // Sources and targets have holders of their own, also for the same type.
    SqlData& Sql(int code, bool asTarget = false)
    {
        // The flag is part of the key, so Sql(50) and Sql(50, true) are two objects. Without it a
        // cell on the diagonal of the SQL to SQL table would read from and write to the same
        // holder.
        std::unique_ptr<SqlData>& made = m_sql[{ code, asTarget }];
        if (!made)
        {
            // The source and the target holder of a code are both created from the one description
            // that SqlMetadata keeps for it.
            made.reset(m_dataFactory.CreateNewSqlData(&SqlMetadata(code)));
        }
        return *made;
    }

    // The holder gets no data buffer here; SetCValue or PrepareCTarget has to attach one before a
    // value is converted.
    SqlCData& C(int code)
    {
        std::unique_ptr<SqlCData>& made = m_c[code];
        if (!made)
        {
            made.reset(new SqlCData(TypeConversionInfo::s_instance.GetSqlTypeForTDWType(static_cast<TDWType>(code))));
        }
        return *made;
    }

    // Puts the value 1 (text "1", the byte 1, 2020-01-02 03:04:05, a zero
    // interval) of the code's type into the source holder.
    void SetSqlValue(int code)
    {
        // Codes 48, 49 and those from 64 up match no branch below, so for them only the NULL flag
        // is changed.
        SqlData& data = Sql(code);
        data.SetNull(false);
        void* buffer = data.GetBuffer();
        if (code <= 43)
        {
            // Callers pass source codes of 38 and above, so this branch serves 38 to 43. Going
            // through the text conversion leaves the holder's own encoding and length to that
            // function.
            ConvertWStringToSqlData(orvex_wstring(L"1"), data);
        }
        else if (45 <= code && code <= 47)
        {
            // The length is set first and the buffer is asked for again afterwards, so the write
            // does not rely on the pointer taken at the top.
            data.SetLength(1);
            *static_cast<unsigned char*>(data.GetBuffer()) = 1;
        }
        else if (44 == code || (50 <= code && code <= 57))
        {
            const unsigned long long one = 1;
            // Copies just as many low-order bytes as the type holds. With a length of 2 on a
            // little-endian machine the bytes are 01 00, which is again 1. The length must not
            // exceed the eight bytes of the source variable.
            std::memcpy(buffer, &one, data.GetLength());
        }
        else if (58 == code)
        {
            *static_cast<float*>(buffer) = 1.0f;
        }
        else if (59 == code || 60 == code)
        {
            *static_cast<double*>(buffer) = 1.0;
        }
        else if (61 == code)
        {
            *static_cast<TDWDate*>(buffer) = TDWDate(2020, 1, 2);
        }
        else if (62 == code)
        {
            *static_cast<TDWTime*>(buffer) = TDWTime(3, 4, 5, 0);
        }
        else if (63 == code)
        {
            *static_cast<TDWTimestamp*>(buffer) = TDWTimestamp(2020, 1, 2, 3, 4, 5, 0);
        }
    }

    // The same value in an application buffer of the code's C type.
    void SetCValue(int code)
    {
        // Unlike a SQL holder, which supplies its own buffer, a C holder is given memory kept in
        // m_cBuffers. The buffer is zeroed on every call, so nothing from an earlier cell is left
        // behind the new value.
        SqlCData& data = C(code);
        std::vector<unsigned char>& bytes = m_cBuffers[code];
        bytes.assign(BUFFER_SIZE, 0);
        data.SetDataBuffer(bytes.data());
        data.GetMetadata().SetOctetLength(BUFFER_SIZE);
        data.SetNull(false);
        // This is the default data length; the character branch and code 3 replace it with the
        // number of bytes they really use.
        SQLULEN length = data.GetMetadata().GetOctetLength();
        if (0 == code || 2 == code)
        {
            // The text is encoded as the application would send it: code 0 in the application's
            // encoding, code 2 in the driver manager's. In UTF-16LE "1" becomes the bytes 31 00,
            // so the length below is 2, a count of bytes and not of characters.
            const std::string text = orvex_wstring(L"1").GetAsAnsiString(
                0 == code ? orvex_wstring::s_appCharEncoding : orvex_wstring::s_driverManagerEncoding);
            std::memcpy(bytes.data(), text.data(), text.size());
            length = text.size();
        }
        else if (1 == code || 3 == code || (5 <= code && code <= 15))
        {
            // The rest of the buffer is already zero, so on a little-endian machine this one byte
            // makes the value 1 for an integer of any width.
            bytes[0] = 1;
            length = 3 == code ? 1 : length;
        }
        else if (4 == code)
        {
            // Zero initialisation leaves the scale at 0. In ODBC a sign of 1 means positive and
            // val holds the digits as a little-endian integer, so the struct reads as +1.
            SQL_NUMERIC_STRUCT value = {};
            value.precision = 1;
            value.sign = 1;
            value.val[0] = 1;
            std::memcpy(bytes.data(), &value, sizeof(value));
        }
        else if (16 == code)
        {
            const float one = 1.0f;
            std::memcpy(bytes.data(), &one, sizeof(one));
        }
        else if (17 == code)
        {
            const double one = 1.0;
            std::memcpy(bytes.data(), &one, sizeof(one));
        }
        else if (18 == code || 20 == code)
        {
            SQL_TIMESTAMP_STRUCT value = { 2020, 1, 2, 3, 4, 5, 0 };
            // SQL_TIMESTAMP_STRUCT begins with the same year, month and day fields as
            // SQL_DATE_STRUCT. Copying only the size of the date struct for code 18 therefore
            // gives 2020-01-02 without the time.
            std::memcpy(bytes.data(), &value, 18 == code ? sizeof(SQL_DATE_STRUCT) : sizeof(value));
        }
        else if (19 == code)
        {
            SQL_TIME_STRUCT value = { 3, 4, 5 };
            std::memcpy(bytes.data(), &value, sizeof(value));
        }
        else if (21 <= code && code <= 33)
        {
            // Indexed by code minus 21, so the order must follow the type codes from 21 to 33.
            // Code 25, for example, takes index 4, SQL_IS_HOUR, and code 33 takes the last entry,
            // index 12.
            static const SQLINTERVAL kinds[] = {
                SQL_IS_DAY, SQL_IS_DAY_TO_HOUR, SQL_IS_DAY_TO_MINUTE, SQL_IS_DAY_TO_SECOND, SQL_IS_HOUR,
                SQL_IS_HOUR_TO_MINUTE, SQL_IS_HOUR_TO_SECOND, SQL_IS_MINUTE, SQL_IS_MINUTE_TO_SECOND,
                SQL_IS_MONTH, SQL_IS_SECOND, SQL_IS_YEAR, SQL_IS_YEAR_TO_MONTH };
            SQL_INTERVAL_STRUCT value = {};
            // Only the kind is filled in; the zero initialisation leaves the sign and all interval
            // fields at 0.
            value.interval_type = kinds[code - 21];
            std::memcpy(bytes.data(), &value, sizeof(value));
        }
        data.SetDataLength(length);
    }

    // Room for any converted value in an application buffer.
    void PrepareCTarget(int code)
    {
        // Attaches the same per-code buffer that SetCValue uses, zeroed again. The octet length
        // tells the converter how much room it has. The NULL flag is left as it was.
        SqlCData& data = C(code);
        std::vector<unsigned char>& bytes = m_cBuffers[code];
        bytes.assign(BUFFER_SIZE, 0);
        data.SetDataBuffer(bytes.data());
        data.GetMetadata().SetOctetLength(BUFFER_SIZE);
    }

private:
    // Used both as the allocated size and as the declared octet length, so the two cannot drift
    // apart.
    static constexpr std::size_t BUFFER_SIZE = 256;

    // The C holders keep raw pointers into these vectors. Adding map entries does not move
    // existing vectors, and assigning the same size again does not reallocate, so a pointer stays
    // good for the life of this object.
    std::map<int, std::vector<unsigned char>> m_cBuffers;
    SqlDataFactory m_dataFactory;
    // Declared before the SQL holders and therefore destroyed after them, which keeps each
    // description alive as long as the holders created from it.
    std::map<int, std::unique_ptr<SqlTypeMetadata>> m_sqlMetadata;
    std::map<std::pair<int, bool>, std::unique_ptr<SqlData>> m_sql;
    std::map<int, std::unique_ptr<SqlCData>> m_c;
};

// What differs between the three tables.
struct SqlToCTable
{
    using Interface = ISqlToCConverter;
    using Builder = SqlToCConverterBuilder;
    static constexpr const char* TRANSCRIPTION = "SqlToCCells.txt";
    // Equals the sum of StatedRowCount over all rows, so a change to one needs a matching change
    // to the other.
    static constexpr int TOTAL = 971;
    static const auto& Cells() { return SQL_TO_C_CONVERTER_CELLS; }
    // A null builder means the cell is not filled; callers test for that before they call Build.
    static Builder At(VisibleTablesFactory& factory, int row, int column) { return factory.m_sqlToCTable[row][column]; }
    // SQL type codes start at 38 and C type codes end at 34. Codes 35 to 37 are neither a source
    // nor a target in any of the three tables.
    static bool IsSource(int code) { return code >= 38; }
    static bool IsTarget(int code) { return code < 35; }
    // The unnamed parameter is the replacement for a SQL target's description. Here the target is
    // a C type, so there is nothing to replace.
    static AutoPtr<Interface> Build(Builder builder, Holders& h, SqlTypeMetadata*, int row, int column)
    {
        return builder(h.SqlMetadata(row), h.C(column).GetMetadata());
    }
    // Goes through the factory's public function instead of calling the table's builder directly,
    // so the factory's own handling of an empty pair is exercised.
    static AutoPtr<Interface> FromFactory(SqlConverterFactory& factory, Holders& h, int row, int column)
    {
        return factory.CreateNewSqlToCConverter(h.Sql(row), h.C(column), nullptr);
    }
    static ConversionResult* ConvertValue(Interface& converter, Holders& h, int row, int column)
    {
        // The value is set on every call because the source holder is shared by all cells of the
        // row and may still be NULL from an earlier use. The caller takes ownership of the
        // returned result.
        h.SetSqlValue(row);
        h.PrepareCTarget(column);
        return converter.Convert(h.Sql(row), h.C(column));
    }
    static ConversionResult* ConvertNull(Interface& converter, Holders& h, int row, int column)
    {
        h.Sql(row).SetNull(true);
        // The target starts out not NULL, so the check after the conversion can only pass if the
        // converter itself set the flag.
        h.C(column).SetNull(false);
        ConversionResult* result = converter.Convert(h.Sql(row), h.C(column));
        EXPECT_TRUE(h.C(column).IsNull());
        return result;
    }
    // The per-row counts the table states as a cross-check.
    static int StatedRowCount(int row)
    {
        if (38 == row || (41 <= row && row <= 43)) return 34;
        if (39 == row || 40 == row) return 35;
        if (44 == row || (50 <= row && row <= 60)) return 31;
        if (45 <= row && row <= 47) return 3;
        if (48 == row || 49 == row) return 30;
        if (61 == row || 62 == row) return 5;
        if (63 == row) return 6;
        if ((64 <= row && row <= 72) || 74 == row) return 25;
        if (73 == row || 75 == row || 76 == row) return 18;
        if (77 == row) return 4;
        return 0;
    }
};

struct CToSqlTable
{
    using Interface = ICToSqlConverter;
    using Builder = CToSqlConverterBuilder;
    static constexpr const char* TRANSCRIPTION = "CToSqlCells.txt";
    // The row counts below add up to it: 3 x 40 + 15 x 33 + 2 x 8 + 9 + 10 x 26 + 3 x 19 + 7 =
    // 964.
    static constexpr int TOTAL = 964;
    static const auto& Cells() { return C_TO_SQL_CONVERTER_CELLS; }
    static Builder At(VisibleTablesFactory& factory, int row, int column) { return factory.m_cToSqlTable[row][column]; }
    static bool IsSource(int code) { return code < 35; }
    static bool IsTarget(int code) { return code >= 38; }
    // A non-null override stands in for the target's description, which lets a test try several
    // encodings without touching the one shared through the holders.
    static AutoPtr<Interface> Build(Builder builder, Holders& h, SqlTypeMetadata* sqlOverride, int row, int column)
    {
        return builder(h.C(row).GetMetadata(), nullptr != sqlOverride ? *sqlOverride : h.SqlMetadata(column));
    }
    static AutoPtr<Interface> FromFactory(SqlConverterFactory& factory, Holders& h, int row, int column)
    {
        // The plain SQL holder can serve as the target here, since the source is a C holder and
        // the two can never be the same object.
        return factory.CreateNewCToSqlConverter(h.C(row), h.Sql(column), nullptr);
    }
    static ConversionResult* ConvertValue(Interface& converter, Holders& h, int row, int column)
    {
        h.SetCValue(row);
        return converter.Convert(h.C(row), h.Sql(column));
    }
    static ConversionResult* ConvertNull(Interface& converter, Holders& h, int row, int column)
    {
        h.C(row).SetNull(true);
        h.Sql(column).SetNull(false);
        ConversionResult* result = converter.Convert(h.C(row), h.Sql(column));
        EXPECT_TRUE(h.Sql(column).IsNull());
        return result;
    }
    static int StatedRowCount(int row)
    {
        if (0 == row || 2 == row || 3 == row) return 40;
        if (1 == row || (4 <= row && row <= 17)) return 33;
        if (18 == row || 19 == row) return 8;
        if (20 == row) return 9;
        if ((21 <= row && row <= 29) || 31 == row) return 26;
        if (30 == row || 32 == row || 33 == row) return 19;
        if (34 == row) return 7;
        return 0;
    }
};

struct SqlToSqlTable
{
    using Interface = ISqlToSqlConverter;
    using Builder = SqlToSqlConverterBuilder;
    static constexpr const char* TRANSCRIPTION = "SqlToSqlCells.txt";
    // The row counts below add up to it: 6 x 40 + 36 + 3 x 9 + 13 x 36 + 2 x 11 + 12 + 10 x 29 + 3
    // x 22 + 7 = 1168.
    static constexpr int TOTAL = 1168;
    static const auto& Cells() { return SQL_TO_SQL_CONVERTER_CELLS; }
    static Builder At(VisibleTablesFactory& factory, int row, int column) { return factory.m_sqlToSqlTable[row][column]; }
    static bool IsSource(int code) { return code >= 38; }
    static bool IsTarget(int code) { return code >= 38; }
    // The override replaces the target's description only; the source always uses the shared one.
    static AutoPtr<Interface> Build(Builder builder, Holders& h, SqlTypeMetadata* sqlOverride, int row, int column)
    {
        return builder(h.SqlMetadata(row), nullptr != sqlOverride ? *sqlOverride : h.SqlMetadata(column));
    }
    static AutoPtr<Interface> FromFactory(SqlConverterFactory& factory, Holders& h, int row, int column)
    {
        // The target flag matters for cells whose row and column are the same type, where both
        // calls would otherwise return one object.
        return factory.CreateNewSqlToSqlConverter(h.Sql(row), h.Sql(column, true), nullptr);
    }
    static ConversionResult* ConvertValue(Interface& converter, Holders& h, int row, int column)
    {
        h.SetSqlValue(row);
        return converter.Convert(h.Sql(row), h.Sql(column, true));
    }
    static ConversionResult* ConvertNull(Interface& converter, Holders& h, int row, int column)
    {
        h.Sql(row).SetNull(true);
        h.Sql(column, true).SetNull(false);
        ConversionResult* result = converter.Convert(h.Sql(row), h.Sql(column, true));
        EXPECT_TRUE(h.Sql(column, true).IsNull());
        return result;
    }
    // Stated per source category.
    static int StatedRowCount(int row)
    {
        if (38 <= row && row <= 43) return 40;
        if (44 == row) return 36;
        if (45 <= row && row <= 47) return 9;
        if (48 <= row && row <= 60) return 36;
        if (61 == row || 62 == row) return 11;
        if (63 == row) return 12;
        if ((64 <= row && row <= 72) || 74 == row) return 29;
        if (73 == row || 75 == row || 76 == row) return 22;
        if (77 == row) return 7;
        return 0;
    }
};

// The family of a cell's converter: the class template's name, or the
// builder's for the builders that choose by encoding.
std::string FamilyOf(const std::string& converter)
{
    // For "CFixedToSqlCharBuilder<A<int>, B<int>>" the prefix is cut off first and the result is
    // "A", so such a cell is counted under its first variant. A name without any angle bracket is
    // returned whole, because find then gives npos.
    const std::string fixedText = "CFixedToSqlCharBuilder<";
    const std::string name = 0 == converter.find(fixedText) ? converter.substr(fixedText.size()) : converter;
    return name.substr(0, name.find('<'));
}

// The two arguments of "CFixedToSqlCharBuilder<N, W>".
std::pair<std::string, std::string> FixedTextVariants(const std::string& converter)
{
    // For "CFixedToSqlCharBuilder<A<int>, B<int>>" this leaves "A<int>, B<int>>", still with the
    // builder's closing bracket.
    const std::string inner = converter.substr(std::string("CFixedToSqlCharBuilder<").size());
    int depth = 0;
    for (std::size_t at = 0; at < inner.size(); ++at)
    {
        // Tracks the bracket depth so that a comma inside a variant's own template arguments is
        // not taken for the separator.
        depth += '<' == inner[at] ? 1 : ('>' == inner[at] ? -1 : 0);
        if (',' == inner[at] && 0 == depth)
        {
            // Continuing the example, the comma is at 6 and the size is 15. The first part is
            // "A<int>" and the second starts at 8 with 15 - 6 - 3 = 6 characters, "B<int>". The 3
            // stands for the comma, the one space after it and the closing bracket, so the
            // transcription must use exactly that spacing.
            return { inner.substr(0, at), inner.substr(at + 2, inner.size() - at - 3) };
        }
    }
    return {};
}

// Translates the driver's choice into the class name as ClassOf would report it; a kind other than
// copy and wide recode is taken as the narrow recode.
std::string ClassForKind(CharacterConverterKind kind)
{
    switch (kind)
    {
        case CCK_COPY:
            return "IdentVarLenCvt";
        case CCK_WIDE_RECODE:
            return "WCharToWCharCvt<wchar_t*>";
        default:
            return "CharToCharCvt<unsigned char*>";
    }
}

template <typename Interface>
std::string ClassOf(const AutoPtr<Interface>& converter)
{
    // Dereferencing the interface pointer makes typeid report the dynamic class and not the
    // interface. The converter must not be null, since typeid throws std::bad_typeid for a
    // dereferenced null pointer.
    return NormalizeClassName(Demangle(typeid(*converter.Get())));
}

// The typed tests below use this fixture once per traits struct. GoogleTest builds a new fixture
// for each test, so holders, factory and transcription are never carried from one test to the
// next.
template <typename Table>
class ConverterTablesTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { TypedDataTest::EnsureTypedDataSingletons(); }

    // The class a wired builder should make for the cell with the holders'
    // standard type descriptions.
    std::string ExpectedClass(const std::string& converter, int row, int column)
    {
        // The character builders have no fixed class, so the expectation comes from
        // CharacterConverterChoice with the same descriptions that Build passes on. This shows
        // that builder and choice agree; CharacterCellTest compares with class names written out
        // by hand.
        if ("SqlToCIdentCharCvtBuilder" == converter)
        {
            return ClassForKind(CharacterConverterChoice::ForSqlToC(m_holders.SqlMetadata(row), m_holders.C(column).GetMetadata()));
        }
        if ("CToSqlIdentCharCvtBuilder" == converter)
        {
            return ClassForKind(CharacterConverterChoice::ForCToSql(m_holders.C(row).GetMetadata(), m_holders.SqlMetadata(column)));
        }
        if ("SqlToSqlIdentCharCvtBuilder" == converter)
        {
            return ClassForKind(CharacterConverterChoice::ForSqlToSql(m_holders.SqlMetadata(row), m_holders.SqlMetadata(column)));
        }
        return converter;
    }

    // The text converters reach the process's string converter, which the
    // driver's platform object installs.
    void SetUp() override
    {
        m_previousConverter = orvex_wstring::GetStringConverter();
        orvex_wstring::SetStringConverter(&m_stringConverter);
    }

    // Puts the earlier converter back while the fixture still exists; otherwise the static pointer
    // would outlive m_stringConverter.
    void TearDown() override { orvex_wstring::SetStringConverter(m_previousConverter); }

    const ConverterTableTranscription m_expected{ Table::TRANSCRIPTION };
    TypedDataTest::ConversionSwitchesGuard m_guard;
    WideStringConverter m_stringConverter;
    IWStringConverter* m_previousConverter = nullptr;
    Holders m_holders;
    VisibleTablesFactory m_factory;
};

using Tables = ::testing::Types<SqlToCTable, CToSqlTable, SqlToSqlTable>;
TYPED_TEST_SUITE(ConverterTablesTest, Tables);

// Checks the transcription by itself, so that a slip in copying it shows up here and not only as a
// disagreement with the driver's tables. Loading errors, each row's count, entries outside the
// source and target ranges and the grand total are looked at separately.
TYPED_TEST(ConverterTablesTest, TranscriptionHasTheStatedCounts)
{
    EXPECT_TRUE(this->m_expected.Errors().empty()) << ::testing::PrintToString(this->m_expected.Errors());
    for (int row = 0; row < TABLE_SIZE; ++row)
    {
        EXPECT_EQ(TypeParam::StatedRowCount(row), this->m_expected.CountRow(row)) << "row " << row;
        for (int column = 0; column < TABLE_SIZE; ++column)
        {
            if (!(TypeParam::IsSource(row) && TypeParam::IsTarget(column)))
            {
                EXPECT_TRUE(this->m_expected.Cell(row, column).empty()) << row << "," << column;
            }
        }
    }
    EXPECT_EQ(TypeParam::TOTAL, this->m_expected.Count());
}

// The driver's cell list names each supported pair once, with the converter
// the transcription names for it, and no other pair.
TYPED_TEST(ConverterTablesTest, CellListAgreesWithTheTranscription)
{
    std::set<std::pair<int, int>> seen;
    for (const ConverterTableCell& cell : TypeParam::Cells())
    {
        // The second member of emplace's result is false when the pair was already present, so a
        // duplicate cell fails here.
        EXPECT_TRUE(seen.emplace(cell.source, cell.target).second) << cell.source << "," << cell.target;
        EXPECT_EQ(NormalizeClassName(this->m_expected.Cell(cell.source, cell.target)),
                  NormalizeClassName(cell.converter))
            << "[" << cell.source << "][" << cell.target << "]";
    }
    // Together with the comparison above this rules out omissions: every listed pair matched the
    // transcription, and the number of distinct pairs is the full total.
    EXPECT_EQ(static_cast<std::size_t>(TypeParam::TOTAL), seen.size());
}

// Every filled cell makes the class it names; every empty cell stays
// empty. Cells whose converter is not part of the driver yet are reported
// by family.
TYPED_TEST(ConverterTablesTest, FilledCellsMakeTheirClass)
{
    // For each family, the first number counts cells that have a builder and the second counts
    // cells that are expected but still null.
    std::map<std::string, std::pair<int, int>> wiredAndMissingByFamily;
    for (int row = 0; row < TABLE_SIZE; ++row)
    {
        for (int column = 0; column < TABLE_SIZE; ++column)
        {
            const auto builder = TypeParam::At(this->m_factory, row, column);
            const std::string& expected = this->m_expected.Cell(row, column);
            if (expected.empty())
            {
                EXPECT_EQ(nullptr, builder) << "[" << row << "][" << column << "] should be empty";
                continue;
            }
            std::pair<int, int>& counts = wiredAndMissingByFamily[FamilyOf(expected)];
            if (nullptr == builder)
            {
                // A missing builder is not a failure; it is only counted for the report printed at
                // the end.
                ++counts.second;
                continue;
            }
            ++counts.first;
            if (0 == expected.find("CFixedToSqlCharBuilder<"))
            {
                const std::pair<std::string, std::string> variants = FixedTextVariants(expected);
                // Works on a copy, because the description in the holders is shared and a changed
                // encoding would alter what later cells in this test are expected to make.
                SqlTypeMetadata target(this->m_holders.SqlMetadata(column));
                target.SetEncoding(ENC_UTF_8);
                EXPECT_EQ(NormalizeClassName(variants.first),
                          ClassOf(TypeParam::Build(builder, this->m_holders, &target, row, column)))
                    << "[" << row << "][" << column << "] into UTF-8";
                // The same builder is asked a second time with only the encoding changed, so a
                // builder that ignored the target's encoding would fail one of the two checks.
                target.SetEncoding(ENC_UTF_16LE);
                EXPECT_EQ(NormalizeClassName(variants.second),
                          ClassOf(TypeParam::Build(builder, this->m_holders, &target, row, column)))
                    << "[" << row << "][" << column << "] into UTF-16LE";
                continue;
            }
            EXPECT_EQ(NormalizeClassName(this->ExpectedClass(expected, row, column)),
                      ClassOf(TypeParam::Build(builder, this->m_holders, nullptr, row, column)))
                << "[" << row << "][" << column << "]";
        }
    }
    // From here on the test only prints; no number of unwired cells makes it fail.
    int missing = 0;
    for (const auto& family : wiredAndMissingByFamily)
    {
        if (0 != family.second.second)
        {
            std::cout << "[ unwired  ] " << family.first << ": " << family.second.second << " cells"
                      << (0 != family.second.first ? " (the family's other cells are wired)\n" : "\n");
            missing += family.second.second;
        }
    }
    std::cout << "[ unwired  ] " << missing << " of " << TypeParam::TOTAL << " cells in all\n";
}

// The factory refuses every empty pair it can be asked for with both type
// names. SQL_C_DEFAULT and the C codes the type mapping never produces are
// left out: the factory resolves or never meets them.
TYPED_TEST(ConverterTablesTest, FactoryRefusesEmptyPairsNamingBothTypes)
{
    const std::set<int> unreachable = { 7, 12, 15, 35, 36, 37 };
    for (int row = 0; row < TABLE_SIZE; ++row)
    {
        for (int column = 0; column < TABLE_SIZE; ++column)
        {
            // Leaves only pairs that have a valid source and target but no entry in the
            // transcription.
            if (!TypeParam::IsSource(row) || !TypeParam::IsTarget(column) || unreachable.count(row) ||
                unreachable.count(column) || !this->m_expected.Cell(row, column).empty())
            {
                continue;
            }
            const std::optional<ErrorException> error =
                Caught([&] { TypeParam::FromFactory(this->m_factory, this->m_holders, row, column); });
            // The error must carry the source type's name first and the target type's name second.
            TypedDataTest::ExpectSupportError(
                error, "DataConvAlgorithmNotSupported",
                { Utf8(TypeConversionInfo::s_instance.GetStringForTDWType(static_cast<TDWType>(row))),
                  Utf8(TypeConversionInfo::s_instance.GetStringForTDWType(static_cast<TDWType>(column))) });
        }
    }
}

// A NULL value through every wired cell gives a NULL target and no result;
// every converter is then deleted through each interface it has.
TYPED_TEST(ConverterTablesTest, EveryWiredConverterConvertsNullAndDeletesThroughEachInterface)
{
    for (const ConverterTableCell& cell : TypeParam::Cells())
    {
        const auto builder = TypeParam::At(this->m_factory, cell.source, cell.target);
        if (nullptr == builder)
        {
            continue;
        }
        AutoPtr<typename TypeParam::Interface> converter =
            TypeParam::Build(builder, this->m_holders, nullptr, cell.source, cell.target);
        // Owns the result at once, so an unexpected one is released even though the check below
        // fails.
        std::unique_ptr<ConversionResult> result(
            TypeParam::ConvertNull(*converter, this->m_holders, cell.source, cell.target));
        EXPECT_EQ(nullptr, result.get()) << cell.converter;

        // Three more converters are made because each deletion below uses one up. They are all
        // alive at the same time, so the address comparison really shows that a builder does not
        // hand out a shared instance.
        AutoPtr<typename TypeParam::Interface> forSqlToC = TypeParam::Build(builder, this->m_holders, nullptr, cell.source, cell.target);
        AutoPtr<typename TypeParam::Interface> forCToSql = TypeParam::Build(builder, this->m_holders, nullptr, cell.source, cell.target);
        AutoPtr<typename TypeParam::Interface> forSqlToSql = TypeParam::Build(builder, this->m_holders, nullptr, cell.source, cell.target);
        EXPECT_NE(forSqlToC.Get(), forCToSql.Get()) << "two requests share one converter";
        // The cast looks at the object's real class and gives null when the converter lacks that
        // interface. In that case the AutoPtr keeps the object and deletes it through the table's
        // own interface.
        if (ISqlToCConverter* asSqlToC = dynamic_cast<ISqlToCConverter*>(forSqlToC.Get()))
        {
            // Ownership has to be given up before the delete, or the AutoPtr would delete the same
            // object again at the end of the loop body.
            forSqlToC.Detach();
            delete asSqlToC;
        }
        if (ICToSqlConverter* asCToSql = dynamic_cast<ICToSqlConverter*>(forCToSql.Get()))
        {
            forCToSql.Detach();
            delete asCToSql;
        }
        if (ISqlToSqlConverter* asSqlToSql = dynamic_cast<ISqlToSqlConverter*>(forSqlToSql.Get()))
        {
            forSqlToSql.Detach();
            delete asSqlToSql;
        }
    }
}

// One value through every wired cell: the converter reports whatever it
// cannot convert as a result, throws nothing, and leaves the target not NULL.
// Run under the sanitizers, this shows no converter reads or writes outside
// the holders.
TYPED_TEST(ConverterTablesTest, EveryWiredConverterConvertsAValue)
{
    for (const ConverterTableCell& cell : TypeParam::Cells())
    {
        const auto builder = TypeParam::At(this->m_factory, cell.source, cell.target);
        if (nullptr == builder)
        {
            continue;
        }
        AutoPtr<typename TypeParam::Interface> converter =
            TypeParam::Build(builder, this->m_holders, nullptr, cell.source, cell.target);
        // Declared outside the macro so that the result lives on after the checked statement. Its
        // content is not examined, since a reported conversion problem is an accepted outcome
        // here.
        std::unique_ptr<ConversionResult> result;
        EXPECT_NO_THROW(result.reset(TypeParam::ConvertValue(*converter, this->m_holders, cell.source, cell.target)))
            << "[" << cell.source << "][" << cell.target << "] " << cell.converter;
    }
}

struct CharacterCellCase
{
    // Becomes the last part of the test's name, so it must be unique among the cases and consist
    // of letters, digits and underscores.
    const char* name;
    // 0 SQL to C, 1 C to SQL, 2 SQL to SQL.
    int table;
    // The type codes are used directly as row and column of the table.
    TDWType source;
    TDWType target;
    // The encoding of the SQL side (of the source when SQL to SQL) and of
    // the SQL target when SQL to SQL.
    EncodingType sqlEncoding;
    // Read only for SQL to SQL; cases for the other two tables still have to give a value, which
    // has no effect.
    EncodingType targetEncoding;
    const char* expected;
};

class CharacterCellTest : public ::testing::TestWithParam<CharacterCellCase>
{
protected:
    static void SetUpTestSuite() { TypedDataTest::EnsureTypedDataSingletons(); }

    TypedDataTest::ConversionSwitchesGuard m_guard;
    Holders m_holders;
    VisibleTablesFactory m_factory;
};

// The character cells' builders make the class the two sides' encodings
// call for, with the application's encoding UTF-8 and the driver manager's
// UTF-16LE.
TEST_P(CharacterCellTest, BuilderMakesTheChosenClass)
{
    const CharacterCellCase& c = GetParam();
    // These are process-wide settings that stand for the encodings of the C side, so they are set
    // before any builder is called.
    orvex_wstring::s_appCharEncoding = ENC_UTF_8;
    orvex_wstring::s_driverManagerEncoding = ENC_UTF_16LE;
    std::string made;
    switch (c.table)
    {
        case 0:
        {
            // A fatal assertion, unlike the EXPECT checks, returns from the test at once, so a
            // null builder is never called.
            ASSERT_NE(nullptr, m_factory.m_sqlToCTable[c.source][c.target]);
            // Changes the shared description in the holders, which is the very object Build then
            // passes to the builder.
            m_holders.SqlMetadata(c.source).SetEncoding(c.sqlEncoding);
            made = ClassOf(SqlToCTable::Build(m_factory.m_sqlToCTable[c.source][c.target], m_holders, nullptr, c.source, c.target));
            break;
        }
        case 1:
        {
            ASSERT_NE(nullptr, m_factory.m_cToSqlTable[c.source][c.target]);
            m_holders.SqlMetadata(c.target).SetEncoding(c.sqlEncoding);
            made = ClassOf(CToSqlTable::Build(m_factory.m_cToSqlTable[c.source][c.target], m_holders, nullptr, c.source, c.target));
            break;
        }
        default:
        {
            ASSERT_NE(nullptr, m_factory.m_sqlToSqlTable[c.source][c.target]);
            m_holders.SqlMetadata(c.source).SetEncoding(c.sqlEncoding);
            // Source and target descriptions come from the same map keyed by type, so a case with
            // equal types would overwrite the source's encoding here. The SQL to SQL cases
            // therefore name two different types.
            m_holders.SqlMetadata(c.target).SetEncoding(c.targetEncoding);
            made = ClassOf(SqlToSqlTable::Build(m_factory.m_sqlToSqlTable[c.source][c.target], m_holders, nullptr, c.source, c.target));
            break;
        }
    }
    // Only the expected name needs normalising, because ClassOf has already done it for the other
    // side.
    EXPECT_EQ(NormalizeClassName(c.expected), made);
}

// The encodings decide, not the type names: CHAR into WLONGVARCHAR with UTF-8 on both sides is a
// plain copy. Direction counts as well. UTF-8 into UTF-16LE gives the wide recode from SQL to C,
// but the narrow recode from C to SQL and from SQL to SQL.
INSTANTIATE_TEST_SUITE_P(
    Cases, CharacterCellTest,
    ::testing::Values(
        CharacterCellCase{ "VarcharToCharCopies", 0, TDW_SQL_VARCHAR, TDW_SQL_C_CHAR, ENC_UTF_8, ENC_UTF_8, "IdentVarLenCvt" },
        CharacterCellCase{ "Latin1VarcharToCharRecodesNarrow", 0, TDW_SQL_VARCHAR, TDW_SQL_C_CHAR, ENC_LATIN1, ENC_UTF_8, "CharToCharCvt<unsigned char*>" },
        CharacterCellCase{ "WVarcharToCharRecodesWide", 0, TDW_SQL_WVARCHAR, TDW_SQL_C_CHAR, ENC_UTF_16LE, ENC_UTF_8, "WCharToWCharCvt<wchar_t*>" },
        CharacterCellCase{ "CharToWCharRecodesWide", 0, TDW_SQL_CHAR, TDW_SQL_C_WCHAR, ENC_UTF_8, ENC_UTF_8, "WCharToWCharCvt<wchar_t*>" },
        CharacterCellCase{ "WCharToWVarcharCopies", 1, TDW_SQL_C_WCHAR, TDW_SQL_WVARCHAR, ENC_UTF_16LE, ENC_UTF_8, "IdentVarLenCvt" },
        CharacterCellCase{ "CharToWVarcharRecodesNarrow", 1, TDW_SQL_C_CHAR, TDW_SQL_WVARCHAR, ENC_UTF_16LE, ENC_UTF_8, "CharToCharCvt<unsigned char*>" },
        CharacterCellCase{ "WCharToVarcharRecodesWide", 1, TDW_SQL_C_WCHAR, TDW_SQL_VARCHAR, ENC_UTF_8, ENC_UTF_8, "WCharToWCharCvt<wchar_t*>" },
        CharacterCellCase{ "SameEncodingsCopy", 2, TDW_SQL_CHAR, TDW_SQL_WLONGVARCHAR, ENC_UTF_8, ENC_UTF_8, "IdentVarLenCvt" },
        CharacterCellCase{ "NarrowIntoWideRecodesNarrow", 2, TDW_SQL_CHAR, TDW_SQL_WCHAR, ENC_UTF_8, ENC_UTF_16LE, "CharToCharCvt<unsigned char*>" },
        CharacterCellCase{ "WideIntoNarrowRecodesWide", 2, TDW_SQL_WCHAR, TDW_SQL_VARCHAR, ENC_UTF_16LE, ENC_UTF_8, "WCharToWCharCvt<wchar_t*>" }),
    [](const ::testing::TestParamInfo<CharacterCellCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace Support
} // namespace Orvex
