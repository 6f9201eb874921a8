/*
 * Tests how the input iterator walks an array of parameter sets and what its sources give for each
 * one. A test binds its buffers and sets the statement attributes first, then makes the iterator
 * and calls Next to reach a set. A value that cannot be converted makes Next fail, with the set
 * and the parameter recorded by the fixture. Set indexes and parameter numbers count from one.
 */
#include "ODBC/Parameters/ExecuteParamSource.h"
#include "ODBC/Parameters/ParameterFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using namespace Orvex::ODBC;
using namespace Orvex::ODBC::Test;

namespace
{
using Sources = std::vector<Orvex::DSI::IParameterSource*>;

// The tests keep the returned pointers across later calls of Next and read the new set's values
// through them, so one call per iterator is enough.
Sources SourcesOf(Orvex::DSI::IParameterSetIter& iterator)
{
    Sources sources;
    iterator.GetParameterSet()->GetParamSources(sources);
    return sources;
}

// The null marker is the same text that ValueCase uses for an expected null. The length comes from
// the source, so the data needs no terminator.
std::string Bytes(Orvex::DSI::IParameterSource* source)
{
    std::uint32_t length = 0;
    const void* data = source->GetInputData(length);
    return (nullptr == data) ? std::string("<null>") : std::string(static_cast<const char*>(data), length);
}

// The source has to hold a non-null value, because the bytes are copied without a check;
// InputValues asks IsNull first. The length is checked with EXPECT_EQ since a fatal assertion
// cannot be used in a function that returns a value.
SQLINTEGER Integer(Orvex::DSI::IParameterSource* source)
{
    std::uint32_t length = 0;
    const void* data = source->GetInputData(length);
    SQLINTEGER value = 0;
    EXPECT_EQ(sizeof(value), length);
    std::memcpy(&value, data, sizeof(value));
    return value;
}

using ParameterSetTest = ParameterFixture;

// One integer and one text parameter in four sets, half of them ignored,
// with the buffers laid out by column or by row and after a bind offset.
struct Layout
{
    const char* name;
    bool byRow;
    // Counted in bytes. Zero means that the offset attribute is not set at all.
    SQLLEN bindOffset;
};

class ParameterArrays : public ParameterFixture, public ::testing::WithParamInterface<Layout>
{
};

// One set in the layout by row. Its whole size, padding included, is the distance from one set's
// field to the next set's.
struct Row
{
    SQLINTEGER number;
    SQLLEN numberIndicator;
    char text[12];
    SQLLEN textLength;
};

TEST_P(ParameterArrays, VisitOnlyTheSetsToProceedWithTheirOwnValues)
{
    const Layout& layout = GetParam();
    // One spare element in front, so that a bind offset of one element
    // still reads the sets' own values.
    Row rows[5] = {};
    SQLINTEGER numbers[5] = {};
    SQLLEN numberIndicators[5] = {};
    char texts[5][12] = {};
    SQLLEN textLengths[5] = {};
    const char* words[4] = {"one", "two", "three", "four"};
    // With an offset the values start at element 1 while the bound addresses still point at
    // element 0. If the offset were ignored, the first set would read the zeroed spare element.
    const int first = (0 == layout.bindOffset) ? 0 : 1;
    for (int set = 0; set < 4; ++set)
    {
        // By row the text length is SQL_NTS, by column it is the exact byte count, so both ways of
        // giving a length are covered.
        rows[first + set] = Row{(set + 1) * 10, 0, {}, SQL_NTS};
        std::strcpy(rows[first + set].text, words[set]);
        numbers[first + set] = (set + 1) * 10;
        std::strcpy(texts[first + set], words[set]);
        textLengths[first + set] = static_cast<SQLLEN>(std::strlen(words[set]));
    }
    if (layout.byRow)
    {
        ASSERT_EQ(SQL_SUCCESS, Bind(1, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0, &rows[0].number, 0, &rows[0].numberIndicator));
        ASSERT_EQ(SQL_SUCCESS, Bind(2, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 10, 0, rows[0].text, 12, &rows[0].textLength));
        // The size of a row as bind type selects binding by row: every bound address, indicators
        // included, advances by this many bytes for each set. Without it the addresses advance by
        // element: four bytes for the integers and the buffer length of 12 for the texts.
        SetAttribute(SQL_ATTR_PARAM_BIND_TYPE, static_cast<SQLULEN>(sizeof(Row)));
    }
    else
    {
        ASSERT_EQ(SQL_SUCCESS, Bind(1, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0, numbers, 0, numberIndicators));
        ASSERT_EQ(SQL_SUCCESS, Bind(2, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 10, 0, texts, 12, textLengths));
    }
    // The attribute takes the address of the offset and not its value, so this local has to live
    // as long as the iterator is used.
    SQLLEN bindOffset = layout.bindOffset;
    if (0 != bindOffset)
    {
        SetAttribute(SQL_ATTR_PARAM_BIND_OFFSET_PTR, &bindOffset);
    }
    SQLUSMALLINT operations[4] = {SQL_PARAM_PROCEED, SQL_PARAM_IGNORE, SQL_PARAM_PROCEED, SQL_PARAM_IGNORE};
    SetAttribute(SQL_ATTR_PARAMSET_SIZE, static_cast<SQLULEN>(4));
    SetAttribute(SQL_ATTR_PARAM_OPERATION_PTR, operations);

    std::unique_ptr<InputParamSetIter> input = MakeInput(2);
    // The count covers only the sets to proceed with, two of the four. The index is zero before
    // the first Next and then gives the position in the whole array, so it goes from 1 to 3.
    EXPECT_EQ(2u, input->GetParameterSetCount());
    EXPECT_EQ(0u, input->GetParameterSetIndex());
    EXPECT_FALSE(input->IsEmpty());
    EXPECT_EQ(2, input->GetParameterSet()->GetTotalNumParams());

    ASSERT_TRUE(input->Next());
    EXPECT_EQ(1u, input->GetParameterSetIndex());
    Sources sources = SourcesOf(*input);
    ASSERT_EQ(2u, sources.size());
    EXPECT_EQ(10, Integer(sources[0]));
    EXPECT_EQ("one", Bytes(sources[1]));

    ASSERT_TRUE(input->Next());
    EXPECT_EQ(3u, input->GetParameterSetIndex());
    // The sources were fetched in the first set and now give the values of the third one.
    EXPECT_EQ(30, Integer(sources[0]));
    EXPECT_EQ("three", Bytes(sources[1]));

    EXPECT_FALSE(input->Next());
}

// The offset is tried only by row because one byte count is added to all bound addresses. A whole
// row moves each field to its neighbour, while by column the integers would need 4 bytes and the
// texts 12.
INSTANTIATE_TEST_SUITE_P(
    ParameterSet,
    ParameterArrays,
    ::testing::Values(
        Layout{"ByColumn", false, 0},
        Layout{"ByRow", true, 0},
        Layout{"ByRowAfterABindOffset", true, static_cast<SQLLEN>(sizeof(Row))}),
    [](const ::testing::TestParamInfo<Layout>& info) { return info.param.name; });

TEST_F(ParameterSetTest, WithoutAnOperationArrayEverySetIsVisited)
{
    SQLINTEGER numbers[3] = {7, 8, 9};
    // A null indicator pointer is allowed for a fixed-width integer and means that the values are
    // not null.
    ASSERT_EQ(SQL_SUCCESS, Bind(1, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0, numbers, 0, nullptr));
    SetAttribute(SQL_ATTR_PARAMSET_SIZE, static_cast<SQLULEN>(3));
    std::unique_ptr<InputParamSetIter> input = MakeInput(1);
    EXPECT_EQ(3u, input->GetParameterSetCount());
    std::vector<SQLINTEGER> seen;
    while (input->Next())
    {
        seen.push_back(Integer(SourcesOf(*input)[0]));
    }
    EXPECT_EQ((std::vector<SQLINTEGER>{7, 8, 9}), seen);
}

// Parameters 1 and 3 supply input, parameter 2 only takes output. The list of sources is therefore
// shorter than the list of parameters, and its second element is parameter 3: use
// GetParameterNumber, not the position in the list.
TEST_F(ParameterSetTest, OnlyInputParametersHaveInputSourcesAndAMissingRecordIsInternal)
{
    SQLINTEGER number = 1;
    SQLINTEGER out = 0;
    SQLINTEGER both = 2;
    ASSERT_EQ(SQL_SUCCESS, Bind(1, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0, &number, 0, nullptr));
    ASSERT_EQ(SQL_SUCCESS, Bind(2, SQL_PARAM_OUTPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0, &out, 0, nullptr));
    ASSERT_EQ(SQL_SUCCESS, Bind(3, SQL_PARAM_INPUT_OUTPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0, &both, 0, nullptr));
    std::unique_ptr<InputParamSetIter> input = MakeInput(3);
    ASSERT_TRUE(input->Next());
    Sources sources = SourcesOf(*input);
    ASSERT_EQ(2u, sources.size());
    EXPECT_EQ(1, sources[0]->GetParameterNumber());
    EXPECT_EQ(3, sources[1]->GetParameterNumber());
    EXPECT_EQ(2, Integer(sources[1]));

    // Only three parameters are bound, so making an iterator for four fails at once, before any
    // call of Next.
    EXPECT_EQ("HY000", StateOf([&] { MakeInput(4); }));
    EXPECT_EQ(Orvex::Support::orvex_wstring(L"DescRecNotFound"), m_errorKey);
}

TEST_F(ParameterSetTest, APushedValueIsNotReadFromTheBuffer)
{
    SQLINTEGER numbers[2] = {5, 6};
    SQLLEN lengths[2] = {SQL_DATA_AT_EXEC, 0};
    ASSERT_EQ(SQL_SUCCESS, Bind(1, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0, numbers, 0, lengths));
    SetAttribute(SQL_ATTR_PARAMSET_SIZE, static_cast<SQLULEN>(2));
    // The entry names set 1, parameter 1. It is what lets Next accept SQL_DATA_AT_EXEC; the same
    // indicator without an entry gives HY090, as the DataAtExecutionNotSent case shows.
    const PushedSet pushed{{1, 1}};
    std::unique_ptr<InputParamSetIter> input = MakeInput(1, &pushed);
    ASSERT_TRUE(input->Next());
    Orvex::DSI::IParameterSource* source = SourcesOf(*input)[0];
    EXPECT_TRUE(source->IsPushedValue());
    // The value 5 in the buffer has to stay out of reach, so both ways of reading the source are
    // tried and both fail.
    EXPECT_EQ("HY000", StateOf([&] { source->GetInputSqlData(); }));
    EXPECT_EQ(Orvex::Support::orvex_wstring(L"CannotReadFromPushedParam"), m_errorKey);
    std::uint32_t length = 0;
    EXPECT_EQ("HY000", StateOf([&] { source->GetInputData(length); }));

    ASSERT_TRUE(input->Next());
    // The pushed flag belongs to the current set: the same source object reads from the buffer
    // again in the second set.
    EXPECT_FALSE(source->IsPushedValue());
    EXPECT_EQ(6, Integer(source));
}

TEST_F(ParameterSetTest, PushedEntriesOutsideTheArrayAreIgnored)
{
    SQLINTEGER numbers[2] = {5, 6};
    ASSERT_EQ(SQL_SUCCESS, Bind(1, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0, numbers, 0, nullptr));
    SetAttribute(SQL_ATTR_PARAMSET_SIZE, static_cast<SQLULEN>(2));
    // Each entry is a set and a parameter, counted from one. With two sets and one parameter, set
    // 0, set 3, parameter 0 and parameter 2 all lie outside, so none of them may mark a value as
    // pushed.
    const PushedSet pushed{{0, 1}, {3, 1}, {1, 0}, {1, 2}};
    std::unique_ptr<InputParamSetIter> input = MakeInput(1, &pushed);
    std::vector<SQLINTEGER> seen;
    while (input->Next())
    {
        Orvex::DSI::IParameterSource* source = SourcesOf(*input)[0];
        EXPECT_FALSE(source->IsPushedValue());
        seen.push_back(Integer(source));
    }
    EXPECT_EQ((std::vector<SQLINTEGER>{5, 6}), seen);
}

// One value in one set: what the data source then sees, or the error.
struct ValueCase
{
    const char* name;
    SQLSMALLINT cType;
    SQLSMALLINT sqlType;
    SQLULEN columnSize;
    const char* text;  // the buffer's bytes; null for a null data pointer
    // A byte count, or one of the negative ODBC codes such as SQL_NTS or SQL_NULL_DATA.
    SQLLEN lengthOrIndicator;
    const char* state;  // "" for success
    const char* value;  // the bytes sent, "<null>", or "<default>"
};

class InputValues : public ParameterFixture, public ::testing::WithParamInterface<ValueCase>
{
};

TEST_P(InputValues, ReachTheDataSourceAsBoundOrFailWithTheSetAndParameter)
{
    const ValueCase& c = GetParam();
    char buffer[64] = {};
    SQLINTEGER number = 0;
    SQLPOINTER data = nullptr;
    if (nullptr != c.text)
    {
        // An integer C type needs a real integer in memory, not its digits. SQL_C_DEFAULT takes
        // the C type that belongs to the SQL type, so with SQL_INTEGER it needs one too.
        if ((SQL_C_SLONG == c.cType) || ((SQL_C_DEFAULT == c.cType) && (SQL_INTEGER == c.sqlType)))
        {
            number = std::stoi(c.text);
            data = &number;
        }
        else
        {
            std::strcpy(buffer, c.text);
            data = buffer;
        }
    }
    SQLLEN lengthOrIndicator = c.lengthOrIndicator;
    // A valid first parameter puts the tested one in second place, so the expected error column of
    // 2 cannot come from a default or from the first parameter.
    SQLINTEGER other = 1;
    ASSERT_EQ(SQL_SUCCESS, Bind(1, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0, &other, 0, nullptr));
    // Binding succeeds even for the cases that fail later, because the value and its length are
    // only examined when Next reaches the set.
    ASSERT_EQ(SQL_SUCCESS, Bind(2, SQL_PARAM_INPUT, c.cType, c.sqlType, c.columnSize, 0, data, sizeof(buffer), &lengthOrIndicator))
        << State();
    std::unique_ptr<InputParamSetIter> input = MakeInput(2);
    bool moved = false;
    ASSERT_EQ(c.state, StateOf([&] { moved = input->Next(); }));
    if ('\0' != c.state[0])
    {
        EXPECT_EQ(1, m_errorRow);
        EXPECT_EQ(2, m_errorColumn);
        return;
    }
    ASSERT_TRUE(moved);
    Orvex::DSI::IParameterSource* source = SourcesOf(*input)[1];
    // Asked before the null check, since a default has no value to compare.
    if (source->IsInputDefaultValue())
    {
        EXPECT_EQ(std::string("<default>"), c.value);
        return;
    }
    EXPECT_EQ(std::string("<null>") == c.value, source->IsNull());
    // The integer arrives in binary form, even when it was bound as the text "42", so it is
    // compared as a number. A null is excluded because "<null>" cannot be parsed as one.
    if (SQL_INTEGER == c.sqlType && !source->IsNull())
    {
        EXPECT_EQ(std::stoi(c.value), Integer(source));
    }
    else
    {
        EXPECT_EQ(c.value, Bytes(source));
    }
}

// A null data pointer means null unless the indicator asks for the default. The length -7 is none
// of the ODBC codes, so it is rejected like data at execution that was not sent. Text longer than
// its column is an error, 22001, and 70000 passes the SMALLINT maximum of 32767, which gives
// 22003.
INSTANTIATE_TEST_SUITE_P(
    ParameterSet,
    InputValues,
    ::testing::Values(
        ValueCase{"NullIndicatorOnAnInteger", SQL_C_SLONG, SQL_INTEGER, 0, "5", SQL_NULL_DATA, "", "<null>"},
        ValueCase{"NullIndicatorOnText", SQL_C_CHAR, SQL_VARCHAR, 10, "abc", SQL_NULL_DATA, "", "<null>"},
        ValueCase{"NoDataPointerIsNull", SQL_C_SLONG, SQL_INTEGER, 0, nullptr, 0, "", "<null>"},
        ValueCase{"NoDataPointerWithDefault", SQL_C_SLONG, SQL_INTEGER, 0, nullptr, SQL_DEFAULT_PARAM, "", "<default>"},
        ValueCase{"DefaultLength", SQL_C_CHAR, SQL_VARCHAR, 10, "abc", SQL_DEFAULT_PARAM, "", "<default>"},
        ValueCase{"TerminatedText", SQL_C_CHAR, SQL_VARCHAR, 10, "abc", SQL_NTS, "", "abc"},
        ValueCase{"TextByLength", SQL_C_CHAR, SQL_VARCHAR, 10, "abcdef", 4, "", "abcd"},
        ValueCase{"EmptyText", SQL_C_CHAR, SQL_VARCHAR, 10, "", 0, "", ""},
        ValueCase{"TenCharactersFitVarchar10", SQL_C_CHAR, SQL_VARCHAR, 10, "abcdefghij", SQL_NTS, "", "abcdefghij"},
        ValueCase{"TwelveCharactersDoNot", SQL_C_CHAR, SQL_VARCHAR, 10, "abcdefghijkl", SQL_NTS, "22001", ""},
        ValueCase{"TextIntoAnInteger", SQL_C_CHAR, SQL_INTEGER, 0, "42", SQL_NTS, "", "42"},
        ValueCase{"DataAtExecutionNotSent", SQL_C_CHAR, SQL_VARCHAR, 10, "abc", SQL_DATA_AT_EXEC, "HY090", ""},
        ValueCase{"NegativeLength", SQL_C_CHAR, SQL_VARCHAR, 10, "abc", -7, "HY090", ""},
        ValueCase{"DefaultCTypeOfAnInteger", SQL_C_DEFAULT, SQL_INTEGER, 0, "77", 0, "", "77"},
        ValueCase{"DefaultCTypeOfText", SQL_C_DEFAULT, SQL_VARCHAR, 10, "abc", SQL_NTS, "", "abc"},
        ValueCase{"DefaultCTypeOfTooLongText", SQL_C_DEFAULT, SQL_VARCHAR, 2, "abc", SQL_NTS, "22001", ""},
        ValueCase{"IntegerOutOfSmallintRange", SQL_C_SLONG, SQL_SMALLINT, 0, "70000", 0, "22003", ""}),
    [](const ::testing::TestParamInfo<ValueCase>& info) { return info.param.name; });
}
