/*
 * Checks which character converter is picked for a source and a target, as a table of cases run
 * through one parameterised test. Each row is turned into metadata objects, the static application
 * and driver manager encodings are set, and the choice function for the row's direction is asked.
 * The result depends on whether the two effective encodings match and, if not, on which side is
 * wide. A separate test covers whether fixed values can be written as narrow text into a target's
 * encoding.
 */
#include "Support/TypedDataWrapper/CharacterConverterChoice.h"
#include "Support/TypedDataWrapper/SqlCData.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/Conversions/ConversionSwitchesGuard.h"
#include "TypedDataTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Orvex {
namespace Support {
namespace {

// The process encodings every case runs with unless it says otherwise.
constexpr EncodingType APP = ENC_UTF_8;
constexpr EncodingType DM = ENC_UTF_16LE;

// Picks the function under test and also decides how the sqlType and otherType fields of a row are
// read.
enum Direction
{
    SQL_TO_C,
    C_TO_SQL,
    SQL_TO_SQL
};

// The name becomes part of the test's name, so it must be unique in the table and hold only
// letters, digits and underscores, as GoogleTest demands.
struct ChoiceCase
{
    const char* name;
    Direction direction;
    // The SQL side (the source when SQL to SQL) and its encoding.
    short sqlType;
    // Put into the SQL side's metadata; in all three directions this value counts.
    EncodingType sqlEncoding;
    // The C side, or the target's SQL type when SQL to SQL.
    short otherType;
    // Counts only from SQL to SQL. In the other directions it is a decoy stored on the C side.
    EncodingType otherEncoding;
    // The encoding a wide C side really has. One row sets UTF-32 here to make it differ from a
    // UTF-16 column.
    EncodingType driverManagerEncoding;
    CharacterConverterKind expected;
};

class CharacterConverterChoiceTest : public ::testing::TestWithParam<ChoiceCase>
{
protected:
    // Runs once before the first case, because Sql below uses the factory singleton.
    static void SetUpTestSuite() { TypedDataTest::EnsureTypedDataSingletons(); }

    static std::unique_ptr<SqlTypeMetadata> Sql(short type, EncodingType encoding)
    {
        std::unique_ptr<SqlTypeMetadata> metadata(
            SingletonWrapperT<SqlTypeMetadataFactory>::s_instance->CreateNewSqlTypeMetadata(
                type, false, TDW_BUFFER_OWNED));
        metadata->SetEncoding(encoding);
        return metadata;
    }

    // GoogleTest builds a new fixture for every case, so this is constructed before the body
    // overwrites the static encodings and destroyed after it.
    TypedDataTest::ConversionSwitchesGuard m_guard;
};

TEST_P(CharacterConverterChoiceTest, ChoosesByTheEncodings)
{
    const ChoiceCase& c = GetParam();
    // Set before the choice is asked for, since the C side takes its encoding from these two
    // values.
    orvex_wstring::s_appCharEncoding = APP;
    orvex_wstring::s_driverManagerEncoding = c.driverManagerEncoding;
    const std::unique_ptr<SqlTypeMetadata> sql = Sql(c.sqlType, c.sqlEncoding);
    switch (c.direction)
    {
        case SQL_TO_SQL:
            // The temporary target lives until the end of the full expression, so the reference
            // stays valid during the call.
            EXPECT_EQ(c.expected, CharacterConverterChoice::ForSqlToSql(*sql, *Sql(c.otherType, c.otherEncoding)));
            break;
        case SQL_TO_C:
        case C_TO_SQL:
        {
            // The C side's own encoding must not count: give it a misleading one.
            SqlCData cData(c.otherType);
            // In NarrowToCharOtherEncoding the column and this decoy are both Latin-1 while the
            // application uses UTF-8. A choice that looked at the decoy would copy; the expected
            // one recodes.
            cData.GetMetadata().SetEncoding(c.otherEncoding);
            // Source comes first in both functions, so the arguments swap places with the
            // direction.
            EXPECT_EQ(c.expected, SQL_TO_C == c.direction
                                      ? CharacterConverterChoice::ForSqlToC(*sql, cData.GetMetadata())
                                      : CharacterConverterChoice::ForCToSql(cData.GetMetadata(), *sql));
            break;
        }
    }
}

// Equal encodings give CCK_COPY whatever the types. A C char counts as APP, a C wide char as the
// driver manager's encoding, and SQL_C_DEFAULT follows the SQL side: wide takes the manager's,
// narrow takes APP. If the encodings differ, SQL to C recodes wide as soon as either side is wide,
// so SQL_CHAR to SQL_C_WCHAR gives CCK_WIDE_RECODE. In the other two directions the source alone
// decides: SQL_C_CHAR to SQL_WVARCHAR gives CCK_NARROW_RECODE.
INSTANTIATE_TEST_SUITE_P(
    Cases, CharacterConverterChoiceTest,
    ::testing::Values(
        // SQL to C
        ChoiceCase{ "NarrowToCharSameEncoding", SQL_TO_C, SQL_VARCHAR, APP, SQL_C_CHAR, ENC_LATIN1, DM, CCK_COPY },
        ChoiceCase{ "NarrowToCharOtherEncoding", SQL_TO_C, SQL_VARCHAR, ENC_LATIN1, SQL_C_CHAR, ENC_LATIN1, DM, CCK_NARROW_RECODE },
        ChoiceCase{ "WideToWCharSameEncoding", SQL_TO_C, SQL_WVARCHAR, DM, SQL_C_WCHAR, ENC_UTF_8, DM, CCK_COPY },
        ChoiceCase{ "WideToWCharOtherEncoding", SQL_TO_C, SQL_WVARCHAR, ENC_UTF_16LE, SQL_C_WCHAR, ENC_UTF_16LE, ENC_UTF_32LE, CCK_WIDE_RECODE },
        ChoiceCase{ "WideToCharOtherEncoding", SQL_TO_C, SQL_WCHAR, ENC_UTF_16LE, SQL_C_CHAR, ENC_UTF_16LE, DM, CCK_WIDE_RECODE },
        ChoiceCase{ "WideToCharAnsiEncoding", SQL_TO_C, SQL_WCHAR, APP, SQL_C_CHAR, ENC_UTF_16LE, DM, CCK_COPY },
        ChoiceCase{ "NarrowToWCharOtherEncoding", SQL_TO_C, SQL_CHAR, APP, SQL_C_WCHAR, APP, DM, CCK_WIDE_RECODE },
        ChoiceCase{ "NarrowToWCharManagerEncoding", SQL_TO_C, SQL_CHAR, DM, SQL_C_WCHAR, APP, DM, CCK_COPY },
        ChoiceCase{ "WideToDefaultTakesManagerEncoding", SQL_TO_C, SQL_WCHAR, DM, SQL_C_DEFAULT, APP, DM, CCK_COPY },
        ChoiceCase{ "WideToDefaultOtherEncoding", SQL_TO_C, SQL_WCHAR, APP, SQL_C_DEFAULT, APP, DM, CCK_WIDE_RECODE },
        ChoiceCase{ "NarrowToDefaultTakesAnsiEncoding", SQL_TO_C, SQL_CHAR, APP, SQL_C_DEFAULT, DM, DM, CCK_COPY },
        ChoiceCase{ "NarrowToDefaultOtherEncoding", SQL_TO_C, SQL_CHAR, ENC_LATIN1, SQL_C_DEFAULT, DM, DM, CCK_NARROW_RECODE },
        // C to SQL
        ChoiceCase{ "CharToNarrowSameEncoding", C_TO_SQL, SQL_VARCHAR, APP, SQL_C_CHAR, ENC_LATIN1, DM, CCK_COPY },
        ChoiceCase{ "CharToNarrowOtherEncoding", C_TO_SQL, SQL_VARCHAR, ENC_LATIN1, SQL_C_CHAR, ENC_LATIN1, DM, CCK_NARROW_RECODE },
        ChoiceCase{ "WCharToWideSameEncoding", C_TO_SQL, SQL_WVARCHAR, DM, SQL_C_WCHAR, APP, DM, CCK_COPY },
        ChoiceCase{ "WCharToWideOtherEncoding", C_TO_SQL, SQL_WVARCHAR, ENC_UTF_32LE, SQL_C_WCHAR, ENC_UTF_32LE, DM, CCK_WIDE_RECODE },
        ChoiceCase{ "WCharToNarrowOtherEncoding", C_TO_SQL, SQL_VARCHAR, APP, SQL_C_WCHAR, APP, DM, CCK_WIDE_RECODE },
        ChoiceCase{ "CharToWideOnlyTheCSideDecides", C_TO_SQL, SQL_WVARCHAR, DM, SQL_C_CHAR, DM, DM, CCK_NARROW_RECODE },
        ChoiceCase{ "CharToWideAnsiEncoding", C_TO_SQL, SQL_WVARCHAR, APP, SQL_C_CHAR, DM, DM, CCK_COPY },
        ChoiceCase{ "DefaultToWideTakesManagerEncoding", C_TO_SQL, SQL_WVARCHAR, DM, SQL_C_DEFAULT, APP, DM, CCK_COPY },
        ChoiceCase{ "DefaultToWideOtherEncoding", C_TO_SQL, SQL_WVARCHAR, APP, SQL_C_DEFAULT, APP, DM, CCK_WIDE_RECODE },
        ChoiceCase{ "DefaultToNarrowTakesAnsiEncoding", C_TO_SQL, SQL_VARCHAR, APP, SQL_C_DEFAULT, DM, DM, CCK_COPY },
        ChoiceCase{ "DefaultToNarrowOtherEncoding", C_TO_SQL, SQL_VARCHAR, ENC_LATIN1, SQL_C_DEFAULT, DM, DM, CCK_NARROW_RECODE },
        // SQL to SQL
        ChoiceCase{ "NarrowToWideOtherEncoding", SQL_TO_SQL, SQL_CHAR, ENC_UTF_8, SQL_WCHAR, ENC_UTF_16LE, DM, CCK_NARROW_RECODE },
        ChoiceCase{ "WideToNarrowOtherEncoding", SQL_TO_SQL, SQL_WCHAR, ENC_UTF_16LE, SQL_CHAR, ENC_UTF_8, DM, CCK_WIDE_RECODE },
        ChoiceCase{ "NarrowToWideSameEncoding", SQL_TO_SQL, SQL_CHAR, ENC_UTF_8, SQL_WLONGVARCHAR, ENC_UTF_8, DM, CCK_COPY },
        ChoiceCase{ "WideToWideOtherEncoding", SQL_TO_SQL, SQL_WVARCHAR, ENC_UTF_16LE, SQL_WCHAR, ENC_UTF_32LE, DM, CCK_WIDE_RECODE },
        ChoiceCase{ "NarrowToNarrowOtherEncoding", SQL_TO_SQL, SQL_LONGVARCHAR, ENC_LATIN1, SQL_VARCHAR, ENC_UTF_8, DM, CCK_NARROW_RECODE }),
    [](const ::testing::TestParamInfo<ChoiceCase>& info) { return std::string(info.param.name); });

TEST(CharacterConverterChoiceTextTest, FixedValuesWriteNarrowTextIntoAsciiCompatibleEncodings)
{
    TypedDataTest::EnsureTypedDataSingletons();
    struct TextCase { short type; EncodingType encoding; bool narrow; };
    // The encoding decides, not the SQL type: a wide column in UTF-8 takes narrow text, while a
    // narrow column in UTF-32 doesn't. Shift JIS is refused although it is made of single bytes
    // and byte pairs; Latin-1 is accepted.
    const TextCase cases[] = {
        { SQL_VARCHAR, ENC_UTF_8, true },    { SQL_WVARCHAR, ENC_UTF_8, true },
        { SQL_WVARCHAR, ENC_UTF_16LE, false }, { SQL_VARCHAR, ENC_UTF_32LE, false },
        { SQL_CHAR, ENC_SHIFT_JIS, false },  { SQL_CHAR, ENC_LATIN1, true },
    };
    for (const TextCase& c : cases)
    {
        std::unique_ptr<SqlTypeMetadata> target(
            SingletonWrapperT<SqlTypeMetadataFactory>::s_instance->CreateNewSqlTypeMetadata(
                c.type, false, TDW_BUFFER_OWNED));
        target->SetEncoding(c.encoding);
        // Type and encoding are added to the message because all rows share this one line.
        EXPECT_EQ(c.narrow, CharacterConverterChoice::WritesNarrowText(*target)) << c.type << " " << c.encoding;
    }
}

} // namespace
} // namespace Support
} // namespace Orvex
