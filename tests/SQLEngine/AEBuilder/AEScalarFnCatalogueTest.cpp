#include "DSI/DSIColumnMetadata.h"
#include "DSI/Metadata/MetadataTestSupport.h"
#include "SQLEngine/AEBuilder/AEScalarFnMetadataFactory.h"
#include "SQLEngine/AETree/AETerminalExprT.h"
#include "SQLEngine/AETree/AENodeType.h"
#include "SQLEngine/AETree/AENodeVisitor.h"
#include "SQLEngine/AETree/Value/AELiteral.h"
#include "SQLEngine/AETree/Value/AENegate.h"
#include "SQLEngine/AETree/Value/AEParameter.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/DSIExt/DSIExtDataEngineContext.h"
#include "SQLEngine/DSIExt/DSIExtResultSet.h"
#include "SQLEngine/DSIExt/DSIExtSqlDataEngine.h"
#include "Support/AttributeData.h"
#include "Support/ErrorException.h"
#include "Support/TypedDataWrapper/SingletonWrapperT.h"
#include "Support/TypedDataWrapper/SqlDataTypeUtilities.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"
#include "Support/TypedDataWrapper/TDWExactNumericType.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace SE = Orvex::SQLEngine;
using Orvex::DSI::DSIColumnMetadata;
using Orvex::Support::AttributeData;
using Orvex::Support::AutoPtr;
using Orvex::Support::orvex_wstring;
using Orvex::Support::SharedPtr;
using Orvex::Support::SqlTypeMetadata;
using SE::AEScalarFnMetadataFactory;
using SE::AEValueExpr;

namespace {

// A column-like value of a chosen type and length.
class TypedValue : public SE::AETerminalExprT<AEValueExpr>
{
public:
    TypedValue(short sqlType, SQLULEN length, short precision)
    {
        AutoPtr<SqlTypeMetadata> type(
            Orvex::Support::SingletonWrapperT<Orvex::Support::SqlTypeMetadataFactory>::s_instance
                ->CreateNewSqlTypeMetadata(sqlType, false, Orvex::Support::TDW_BUFFER_OWNED));
        if (length)
        {
            type->SetLengthOrIntervalPrecision(length);
            type->SetOctetLength(length * (sqlType < -7 ? 2 : 1));
            if (sqlType < -7)
            {
                type->SetEncoding(Orvex::Support::ENC_UTF_16LE);
            }
        }
        if (precision >= 0)
        {
            type->SetPrecision(precision);
        }
        SetMetadata(std::move(type));
        GetColumnMetadata()->m_columnLength = static_cast<std::uint32_t>(length);
        GetColumnMetadata()->m_name = orvex_wstring("c");
    }

    void AcceptVisitor(SE::AENodeVisitor& visitor) override { visitor.DefaultVisit(this); }
    SE::AENode* Clone() const override { return new TypedValue(*this); }
    SE::AENodeType GetNodeType() const override { return SE::AE_NT_COLUMN; }
    orvex_wstring GetLogString() const override { return orvex_wstring("TypedValue"); }

private:
    TypedValue(const TypedValue&) = default;
};

// The data engine's type information names STRING, so CAST can reach it.
class TypeNameEngine : public SE::DSIExtSqlDataEngine
{
public:
    using DSIExtSqlDataEngine::DSIExtSqlDataEngine;

    Orvex::DSI::DSIMetadataSource* MakeNewMetadataTable(Orvex::DSI::DSIMetadataTableID tableId,
        const Orvex::DSI::DSIMetadataRestrictionMap& restrictions, const orvex_wstring&, const orvex_wstring&,
        bool) override
    {
        if (Orvex::DSI::DSI_TYPE_INFO_METADATA != tableId)
        {
            return nullptr;
        }
        Orvex::DSI::Test::Row row;
        row[Orvex::DSI::DSIOutputMetadataColumnTag(16)] = Orvex::DSI::Test::Cell("STRING");
        row[Orvex::DSI::DSIOutputMetadataColumnTag(15)] = Orvex::DSI::Test::Cell(std::int16_t(-9));
        return new Orvex::DSI::Test::InMemorySource(restrictions, {row});
    }
    Orvex::DSI::IQueryExecutor* Prepare(const orvex_wstring&) override { return nullptr; }
    SharedPtr<SE::DSIExtResultSet> OpenTable(
        const orvex_wstring&, const orvex_wstring&, const orvex_wstring&, SE::DSIExtTableOpenType) override
    {
        return {};
    }
};

struct Catalogue
{
    Catalogue()
    {
        m_objects.m_connection.SetProperty(
            Orvex::DSI::DSIConnPropertyKey(65), AttributeData::MakeNewUInt32AttributeData(50));
        m_objects.m_connection.SetProperty(
            Orvex::DSI::DSIConnPropertyKey(67), AttributeData::MakeNewUInt32AttributeData(100));
        m_engine.SetProperty(
            SE::DSIExtDataEnginePropertyKey(11), AttributeData::MakeNewWStringAttributeData(orvex_wstring("N")));
        m_context.reset(new SE::DSIExtDataEngineContext(&m_objects.m_statement, &m_engine));
    }

    Orvex::DSI::Test::CatalogObjects m_objects;
    TypeNameEngine m_engine{&m_objects.m_statement, true};
    std::unique_ptr<SE::DSIExtDataEngineContext> m_context;
};

Catalogue& Shared()
{
    static Catalogue catalogue;
    return catalogue;
}

// How one argument is written: a column of a type and length, a literal, a minus over a literal,
// or a dynamic parameter.
struct Arg
{
    char m_kind;  // 'c' column, 'l' literal, 'w' wide character literal, 'n' negated literal, 'p' parameter
    int m_typeOrKind;
    SQLULEN m_length;
    const char* m_text;
    short m_precision;
};

Arg Col(short sqlType, SQLULEN length = 0, short precision = -1) { return {'c', sqlType, length, "", precision}; }
Arg Lit(Orvex::SQLEngine::PSLiteralType kind, const char* text) { return {'l', kind, 0, text, -1}; }
Arg Num(const char* text) { return Lit(SE::PS_LITERAL_USINT, text); }
Arg Dec(const char* text) { return Lit(SE::PS_LITERAL_DECIMAL, text); }
Arg Str(const char* text) { return Lit(SE::PS_LITERAL_CHARSTR, text); }
Arg Wide(const char* text) { return {'w', SE::PS_LITERAL_CHARSTR, 0, text, -1}; }
Arg Type(const char* text) { return Lit(SE::PS_LITERAL_DATATYPE, text); }
Arg Neg(Orvex::SQLEngine::PSLiteralType kind, const char* text) { return {'n', kind, 0, text, -1}; }
Arg Param() { return {'p', 0, 0, "", -1}; }

SharedPtr<AEValueExpr> Make(const Arg& arg)
{
    switch (arg.m_kind)
    {
        case 'c': return SharedPtr<AEValueExpr>(new TypedValue(static_cast<short>(arg.m_typeOrKind), arg.m_length, arg.m_precision));
        case 'p': return SharedPtr<AEValueExpr>(new SE::AEParameter(1, false, Shared().m_context.get()));
        case 'n':
            return SharedPtr<AEValueExpr>(new SE::AENegate(SharedPtr<AEValueExpr>(new SE::AELiteral(
                static_cast<SE::PSLiteralType>(arg.m_typeOrKind), orvex_wstring(arg.m_text), false, false, false))));
        default:
            return SharedPtr<AEValueExpr>(new SE::AELiteral(static_cast<SE::PSLiteralType>(arg.m_typeOrKind),
                orvex_wstring(arg.m_text), 'w' == arg.m_kind, false, true));
    }
}

AutoPtr<SE::AEValueList> MakeList(const std::vector<Arg>& args, bool absent)
{
    if (absent)
    {
        return AutoPtr<SE::AEValueList>();
    }
    AutoPtr<SE::AEValueList> list(new SE::AEValueList());
    for (const Arg& arg : args)
    {
        list->AddNode(Make(arg));
    }
    return list;
}

std::string Render(const SqlTypeMetadata& type)
{
    Orvex::Support::SqlDataTypeUtilities& types =
        *Orvex::Support::SingletonWrapperT<Orvex::Support::SqlDataTypeUtilities>::s_instance;
    const short code = type.GetSqlType();
    std::string name = types.GetStringForSqlType(code).GetAsUTF8();
    for (const char* prefix : {"SQL_TYPE_", "SQL_"})
    {
        if (0 == name.rfind(prefix, 0))
        {
            name = name.substr(std::string(prefix).size());
            break;
        }
    }
    if (types.IsAnyCharacterType(code))
    {
        name += "(" + std::to_string(type.GetLengthOrIntervalPrecision()) + "/" + std::to_string(type.GetOctetLength()) +
                (Orvex::Support::ENC_UTF_16LE == type.GetEncoding() ? "u" : "") + ")";
    }
    else if (91 < code && code < 94)
    {
        name += ".p" + std::to_string(type.GetPrecision());
    }
    else if (types.IsExactNumericType(code))
    {
        name += ".s" + std::to_string(type.GetScale());
    }
    else if (types.IsIntervalType(code))
    {
        name += "(" + std::to_string(type.GetLengthOrIntervalPrecision()) + ")";
    }
    return name;
}

std::string ErrorText(const Orvex::Support::ErrorException& e)
{
    std::string text = e.GetMessageKeyOrText().GetAsUTF8();
    if (text == "InvalidArgument" || text == "InvalidOperation")
    {
        return text;  // the source place is left out
    }
    for (const orvex_wstring& param : e.GetMessageParams())
    {
        text += "|" + param.GetAsUTF8();
    }
    return text;
}

// What the catalogue says about a call, in the builder's order: the description, then the checks.
// "make!" or "check!" marks which of the two raised.
std::string Describe(SE::SEScalarFnID id, const char* name, SE::AEValueList* list)
{
    AutoPtr<SqlTypeMetadata> result;
    AutoPtr<DSIColumnMetadata> column;
    std::vector<SqlTypeMetadata*> expected;
    std::string text;
    try
    {
        AEScalarFnMetadataFactory::MakeNewMetadata(
            Shared().m_context.get(), orvex_wstring(name), id, list, result, column, expected);
    }
    catch (const Orvex::Support::ErrorException& e)
    {
        text = "make!" + ErrorText(e);
    }
    if (text.empty())
    {
        text = Render(*result);
        if (column)
        {
            text += " col" + std::to_string(column->m_columnLength);
        }
        if (!expected.empty())
        {
            text += " <-";
            for (std::size_t i = 0; i < expected.size(); ++i)
            {
                text += (i ? ", " : " ") + Render(*expected[i]);
            }
        }
        try
        {
            AEScalarFnMetadataFactory::ValidateMetadata(Shared().m_context.get(), orvex_wstring(name), id, list);
        }
        catch (const Orvex::Support::ErrorException& e)
        {
            text += " check!" + ErrorText(e);
        }
    }
    for (SqlTypeMetadata* type : expected)
    {
        delete type;
    }
    return text;
}

struct CatalogueCase
{
    const char* m_label;
    SE::SEScalarFnID m_id;
    const char* m_name;
    std::vector<Arg> m_args;
    const char* m_expected;
    bool m_absentList = false;
};

class AEScalarFnCatalogueTest : public ::testing::TestWithParam<CatalogueCase>
{
};

TEST_P(AEScalarFnCatalogueTest, DescribesAndChecksTheCall)
{
    const CatalogueCase& c = GetParam();
    AutoPtr<SE::AEValueList> list = MakeList(c.m_args, c.m_absentList);
    EXPECT_EQ(c.m_expected, Describe(c.m_id, c.m_name, list.Get()));
}

std::string CaseName(const ::testing::TestParamInfo<CatalogueCase>& info)
{
    std::string name = info.param.m_label;
    for (char& ch : name)
    {
        if (!std::isalnum(static_cast<unsigned char>(ch)))
        {
            ch = '_';
        }
    }
    return name;
}

const CatalogueCase STRING_CASES[] = {
    {"Ascii", SE::SE_FN_ASCII, "ASCII", {Col(12, 300)}, "INTEGER <- VARCHAR(300/300)"},
    {"AsciiParameter", SE::SE_FN_ASCII, "ASCII", {Param()}, "INTEGER <- CHAR(255/255)"},
    {"AsciiNoArgument", SE::SE_FN_ASCII, "ASCII", {}, "make!InvalidScalarFnArgCount|ASCII"},
    {"Char", SE::SE_FN_CHAR, "CHAR", {Num("300")}, "CHAR(1/1) <- INTEGER"},
    {"CharTextCount", SE::SE_FN_CHAR, "CHAR", {Str("x")}, "CHAR(1/1) <- INTEGER check!ScalarFnIntegerLiteralConvError|x"},
    {"CharOfDate", SE::SE_FN_CHAR, "CHAR", {Col(91)}, "CHAR(1/1) <- INTEGER check!IncompatibleArgTypeForScalarFn|SQL_TYPE_DATE|1|CHAR"},
    {"ConcatNarrow", SE::SE_FN_CONCAT, "CONCAT", {Col(1, 10), Col(12, 300)}, "VARCHAR(310/310) col310 <- CHAR(10/10), VARCHAR(300/300)"},
    {"ConcatLiterals", SE::SE_FN_CONCAT, "CONCAT", {Str("ab"), Str("cde")}, "CHAR(5/5) col5 <- CHAR(2/2), CHAR(3/3)"},
    {"ConcatWideLiterals", SE::SE_FN_CONCAT, "CONCAT", {Wide("ab"), Wide("cde")}, "WCHAR(5/10u) col5 <- WCHAR(2/4u), WCHAR(3/6u)"},
    {"ConcatLong", SE::SE_FN_CONCAT, "CONCAT", {Col(-9, 4000), Col(-9, 98)}, "WLONGVARCHAR(4098/8196u) col4098 <- WVARCHAR(4000/8000u), WCHAR(98/196u)"},
    {"ConcatIntegers", SE::SE_FN_CONCAT, "CONCAT", {Col(4), Col(4)}, "WCHAR(256/256) col256 <- WCHAR(256/256), WCHAR(256/256)"},
    {"ConcatBinaryAndText", SE::SE_FN_CONCAT, "CONCAT", {Col(-2, 5), Col(1, 5)}, "make!IncompatibleBinaryOperandTypes|SQL_BINARY|SQL_CHAR|boolean operation"},
    {"ConcatOneArgument", SE::SE_FN_CONCAT, "CONCAT", {Col(1, 5)}, "make!InvalidScalarFnArgCount|CONCAT"},
    {"Insert", SE::SE_FN_INSERT, "INSERT", {Col(12, 100), Num("1"), Num("2"), Col(12, 200)}, "VARCHAR(300/300) col300 <- CHAR(100/100), INTEGER, INTEGER, CHAR(200/200)"},
    {"InsertDateCount", SE::SE_FN_INSERT, "INSERT", {Col(12, 100), Col(91), Num("2"), Col(12, 200)}, "VARCHAR(300/300) col300 <- CHAR(100/100), INTEGER, INTEGER, CHAR(200/200) check!IncompatibleArgTypeForScalarFn|SQL_TYPE_DATE|2|INSERT"},
    {"LcaseNarrow", SE::SE_FN_LCASE, "lcase", {Col(12, 300)}, "VARCHAR(300/300) col300 <- CHAR(256/256)"},
    {"LowerWide", SE::SE_FN_LOWER, "Lower", {Col(-9, 300)}, "WVARCHAR(300/600u) col300 <- WCHAR(256/512u)"},
    {"LcaseParameter", SE::SE_FN_LCASE, "LCASE", {Param()}, "CHAR(255/255) col255 <- CHAR(255/255)"},
    {"LowerTwoArguments", SE::SE_FN_LOWER, "lower", {Col(1, 5), Col(1, 5)}, "make!InvalidScalarFnArgCount|lower"},
    {"Left", SE::SE_FN_LEFT, "LEFT", {Col(12, 300), Num("2")}, "VARCHAR(300/300) col300 <- VARCHAR(300/300), INTEGER"},
    {"LeftDateCount", SE::SE_FN_LEFT, "LEFT", {Col(12, 300), Col(93)}, "VARCHAR(300/300) col300 <- VARCHAR(300/300), INTEGER check!IncompatibleArgTypeForScalarFn|SQL_TYPE_TIMESTAMP|2|LEFT"},
    {"LengthOfBinary", SE::SE_FN_LENGTH, "LENGTH", {Col(-3, 20)}, "INTEGER <- WCHAR(256/256)"},
    {"Locate2", SE::SE_FN_LOCATE2, "LOCATE", {Str("a"), Col(12, 300)}, "INTEGER <- CHAR(1/1), VARCHAR(300/300)"},
    {"Locate3BinaryStart", SE::SE_FN_LOCATE3, "LOCATE", {Str("a"), Col(12, 30), Col(-2, 4)}, "INTEGER <- CHAR(1/1), CHAR(30/30), INTEGER check!IncompatibleArgTypeForScalarFn|SQL_BINARY|3|LOCATE3"},
    {"Locate3WrongCount", SE::SE_FN_LOCATE3, "LOCATE", {Str("a"), Col(12, 30)}, "make!InvalidScalarFnArgCount|LOCATE"},
    {"Ltrim", SE::SE_FN_LTRIM, "LTRIM", {Col(-1, 5000)}, "LONGVARCHAR(5000/5000) col5000 <- LONGVARCHAR(5000/5000)"},
    {"RepeatShort", SE::SE_FN_REPEAT, "REPEAT", {Col(12, 10), Num("3")}, "VARCHAR(4096/4096) col4096 <- CHAR(10/10), INTEGER"},
    {"RepeatLong", SE::SE_FN_REPEAT, "REPEAT", {Col(12, 5000), Num("3")}, "LONGVARCHAR(5000/5000) col5000 <- LONGVARCHAR(5000/5000), INTEGER"},
    {"RepeatParameter", SE::SE_FN_REPEAT, "REPEAT", {Param(), Num("3")}, "VARCHAR(4096/4096) col4096 <- CHAR(255/255), INTEGER"},
    {"RepeatTextCount", SE::SE_FN_REPEAT, "REPEAT", {Col(12, 10), Str("x")}, "VARCHAR(4096/4096) col4096 <- CHAR(10/10), INTEGER check!ScalarFnIntegerLiteralConvError|x"},
    {"ReplaceShort", SE::SE_FN_REPLACE, "REPLACE", {Col(12, 10), Col(12, 20), Col(1, 30)}, "VARCHAR(4096/4096) col4096 <- CHAR(10/10), CHAR(20/20), CHAR(30/30)"},
    {"ReplaceWideShort", SE::SE_FN_REPLACE, "REPLACE", {Col(-9, 10), Col(-9, 20), Col(-8, 30)}, "WVARCHAR(4096/8192u) col4096 <- WCHAR(10/20u), WCHAR(20/40u), WCHAR(30/60u)"},
    {"ReplaceLong", SE::SE_FN_REPLACE, "REPLACE", {Col(12, 4097), Col(12, 20), Col(12, 30)}, "LONGVARCHAR(2147483647/2147483647) col2147483647 <- VARCHAR(4097/4097), CHAR(20/20), CHAR(30/30)"},
    // The octet length of the wide long result would pass 32 bits: it stays at the largest length.
    {"ReplaceWideLong", SE::SE_FN_REPLACE, "REPLACE", {Col(-10, 5000), Col(-9, 20), Col(-9, 30)}, "WLONGVARCHAR(2147483647/2147483647u) col2147483647 <- WLONGVARCHAR(5000/10000u), WCHAR(20/40u), WCHAR(30/60u)"},
    {"Right", SE::SE_FN_RIGHT, "RIGHT", {Col(-8, 20), Num("2")}, "WCHAR(20/40u) col20 <- WCHAR(20/40u), INTEGER"},
    {"Rtrim", SE::SE_FN_RTRIM, "RTRIM", {Col(1, 20)}, "CHAR(20/20) col20 <- CHAR(20/20)"},
    {"Soundex", SE::SE_FN_SOUNDEX, "SOUNDEX", {Col(12, 300)}, "CHAR(4/4) col4 <- VARCHAR(300/300)"},
    {"Space", SE::SE_FN_SPACE, "SPACE", {Neg(SE::PS_LITERAL_USINT, "5")}, "WCHAR(256/512u) col256 <- INTEGER"},
    {"SpaceTextCount", SE::SE_FN_SPACE, "SPACE", {Str("abc")}, "WCHAR(256/512u) col256 <- INTEGER check!ScalarFnIntegerLiteralConvError|abc"},
    {"Substring3Parameter", SE::SE_FN_SUBSTRING3, "SUBSTRING", {Param(), Num("1"), Num("2")}, "CHAR(255/255) col255 <- CHAR(255/255), INTEGER, INTEGER"},
    {"Substring2", SE::SE_FN_SUBSTRING2, "SUBSTRING", {Col(12, 40), Num("1")}, "CHAR(40/40) col40 <- CHAR(40/40), INTEGER"},
    {"UcaseOfInteger", SE::SE_FN_UCASE, "ucase", {Col(4)}, "WCHAR(256/256) col256 <- WCHAR(256/256)"},
    {"UpperParameter", SE::SE_FN_UPPER, "UPPER", {Param()}, "CHAR(255/255) col255 <- CHAR(255/255)"},
};

const CatalogueCase SYSTEM_CASES[] = {
    {"Database", SE::SE_FN_DATABASE, "DATABASE", {}, "WCHAR(31/62u) col31"},
    {"DatabaseAbsentList", SE::SE_FN_DATABASE, "DATABASE", {}, "WCHAR(31/62u) col31", true},
    {"IfNullInteger", SE::SE_FN_IFNULL, "IFNULL", {Col(4), Num("0")}, "INTEGER <- INTEGER, INTEGER"},
    {"IfNullLonger", SE::SE_FN_IFNULL, "IFNULL", {Col(12, 10), Col(12, 20)}, "VARCHAR(20/20) <- VARCHAR(20/20), VARCHAR(20/20)"},
    {"IfNullDateToInteger", SE::SE_FN_IFNULL, "IFNULL", {Col(91), Col(4)}, "DATE <- DATE, DATE check!IncompatibleArgTypeForScalarFn|SQL_INTEGER|2|IFNULL"},
    {"Null", SE::SE_FN_NULL, "NULL", {}, "WCHAR(1/1) col1"},
    {"User", SE::SE_FN_USER, "USER", {}, "WCHAR(128/256u) col128"},
    {"UserWithArgument", SE::SE_FN_USER, "USER", {Num("1")}, "WCHAR(128/256u) col128 check!InvalidScalarFnArgCount|USER"},
};

const CatalogueCase CONVERSION_CASES[] = {
    {"ConvertToDate", SE::SE_FN_CONVERT, "CONVERT", {Col(93), Type("SQL_DATE")}, "DATE <- DATE, CHAR(256/256)"},
    {"ConvertNameCaseBlind", SE::SE_FN_CONVERT, "CONVERT", {Col(12, 40), Type("sql_wvarchar")}, "WVARCHAR(40/40) col40 <- WVARCHAR(40/40), CHAR(256/256)"},
    {"ConvertSqlNameOnly", SE::SE_FN_CONVERT, "CONVERT", {Col(12, 40), Type("VARCHAR")}, "make!InvalidSecondArgForConvertFn"},
    {"ConvertNameWhole", SE::SE_FN_CONVERT, "CONVERT", {Col(12, 40), Type("SQL_VARCHAR ")}, "make!InvalidSecondArgForConvertFn"},
    {"ConvertIntegerToText", SE::SE_FN_CONVERT, "CONVERT", {Num("123"), Type("SQL_VARCHAR")}, "VARCHAR(256/256) col256 <- VARCHAR(256/256), CHAR(256/256)"},
    {"ConvertTextToDecimal", SE::SE_FN_CONVERT, "CONVERT", {Str("12.345"), Type("SQL_DECIMAL")}, "DECIMAL.s3 <- DECIMAL.s3, CHAR(256/256)"},
    {"ConvertTextToTime", SE::SE_FN_CONVERT, "CONVERT", {Str(" 10:11:12.5 "), Type("SQL_TIME")}, "TIME.p1 <- TIME.p1, CHAR(256/256)"},
    {"ConvertDecimalLiteral", SE::SE_FN_CONVERT, "CONVERT", {Dec("12.5"), Type("SQL_DECIMAL")}, "DECIMAL.s1 <- DECIMAL.s1, CHAR(256/256)"},
    {"ConvertToInterval", SE::SE_FN_CONVERT, "CONVERT", {Col(4), Type("SQL_INTERVAL_DAY")}, "INTERVAL_DAY(9) <- INTERVAL_DAY(9), CHAR(256/256)"},
    {"ConvertDateToInteger", SE::SE_FN_CONVERT, "CONVERT", {Col(91), Type("SQL_INTEGER")}, "INTEGER <- INTEGER, CHAR(256/256) check!ConvertConversionNotSupported"},
    {"ConvertOneArgument", SE::SE_FN_CONVERT, "CONVERT", {Col(91)}, "make!InvalidScalarFnArgCount|CONVERT"},
    {"ConvertNameNotLiteral", SE::SE_FN_CONVERT, "CONVERT", {Col(91), Col(1, 10)}, "make!InvalidArgument"},
    {"CastSqlName", SE::SE_FN_CAST, "CAST", {Col(12, 40), Type("Varchar")}, "VARCHAR(40/40) col40 <- VARCHAR(40/40), CHAR(256/256)"},
    {"CastOdbcName", SE::SE_FN_CAST, "CAST", {Col(1, 4), Type("SQL_INTEGER")}, "INTEGER <- INTEGER, CHAR(256/256)"},
    {"CastIntervalName", SE::SE_FN_CAST, "CAST", {Col(12, 40), Type("interval day to second")}, "INTERVAL_DAY_TO_SECOND(9) <- INTERVAL_DAY_TO_SECOND(9), CHAR(256/256)"},
    {"CastNameWithPrecision", SE::SE_FN_CAST, "CAST", {Col(12, 40), Type("DECIMAL(10)")}, "make!InvalidSqlDataTypeSpecified|DECIMAL(10)"},
    {"CastUnknownName", SE::SE_FN_CAST, "CAST", {Col(12, 40), Type("BIT VARYING")}, "make!InvalidSqlDataTypeSpecified|BIT VARYING"},
    // STRING is known only to the data engine's own type names.
    {"CastThroughEngineTypeNames", SE::SE_FN_CAST, "CAST", {Col(4), Str("string")}, "WVARCHAR(256/256) col256 <- WVARCHAR(256/256), CHAR(256/256)"},
    {"CastTextWithoutPoint", SE::SE_FN_CAST, "CAST", {Str("12"), Type("TIME")}, "TIME.p0 <- TIME.p0, CHAR(256/256)"},
    {"CastDecimalLiteral", SE::SE_FN_CAST, "CAST", {Dec("2.5"), Type("DECIMAL")}, "DECIMAL.s1 <- DECIMAL.s1, CHAR(256/256)"},
    {"CastColumnToTimestamp", SE::SE_FN_CAST, "CAST", {Col(12, 40), Type("TIMESTAMP")}, "TIMESTAMP.p9 <- TIMESTAMP.p9, CHAR(256/256)"},
    {"CastDateToTime", SE::SE_FN_CAST, "CAST", {Col(91), Type("TIME")}, "TIME.p9 <- TIME.p9, CHAR(256/256) check!CastConversionNotSupported"},
};

INSTANTIATE_TEST_SUITE_P(String, AEScalarFnCatalogueTest, ::testing::ValuesIn(STRING_CASES), CaseName);
INSTANTIATE_TEST_SUITE_P(System, AEScalarFnCatalogueTest, ::testing::ValuesIn(SYSTEM_CASES), CaseName);
INSTANTIATE_TEST_SUITE_P(Conversion, AEScalarFnCatalogueTest, ::testing::ValuesIn(CONVERSION_CASES), CaseName);

} // namespace
