/*
 * Checks what the scalar function catalogue answers for a function id, a name and an argument
 * list: the result type, the column metadata, the expected argument types and the error raised.
 * The case tables hold plain descriptions of arguments, which Make turns into expression nodes
 * just before use. Describe then asks for the metadata, runs the validation if that succeeded, and
 * flattens both outcomes into one string that the parameterized test compares with the table.
 * These calls share one engine and context, set up on first use and kept until the program ends.
 * The tests at the end skip the tables and call the domain checks, the literal readers and the
 * argument class check directly.
 */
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
    // A length of 0 and a negative precision mean "not given": the value the factory chose for the
    // type is then kept. The setters work on the local type object, so they all have to run before
    // it is handed over to SetMetadata.
    TypedValue(short sqlType, SQLULEN length, short precision)
    {
        AutoPtr<SqlTypeMetadata> type(
            Orvex::Support::SingletonWrapperT<Orvex::Support::SqlTypeMetadataFactory>::s_instance
                ->CreateNewSqlTypeMetadata(sqlType, false, Orvex::Support::TDW_BUFFER_OWNED));
        if (length)
        {
            type->SetLengthOrIntervalPrecision(length);
            // The type codes below -7 that the tables use with a length are the wide character
            // types, which take two bytes per character. Col(-9, 300) therefore gets 600 octets,
            // while Col(12, 300) gets 300.
            type->SetOctetLength(length * (sqlType < -7 ? 2 : 1));
            if (sqlType < -7)
            {
                // Render shows this encoding as the "u" after the octet length, so a wide column
                // reads as WCHAR(256/512u). A wide type made without a length skips this step and
                // keeps the factory's encoding.
                type->SetEncoding(Orvex::Support::ENC_UTF_16LE);
            }
        }
        // Zero is a real precision and has to be set, so the test is for negative values and not
        // for zero as it is with the length.
        if (precision >= 0)
        {
            type->SetPrecision(precision);
        }
        // The move gives up ownership, so type must not be used after this line. Later changes
        // have to go through the node's own metadata.
        SetMetadata(std::move(type));
        // The column length is held apart from the length inside the type, in 32 bits, so it is
        // filled in separately. A column without a given length gets 0 here even if the factory
        // gave its type another length.
        GetColumnMetadata()->m_columnLength = static_cast<std::uint32_t>(length);
        GetColumnMetadata()->m_name = orvex_wstring("c");
    }

    // Goes to the visitor's general handler, since this test class is no node type that a visitor
    // could have a handler of its own for.
    void AcceptVisitor(SE::AENodeVisitor& visitor) override { visitor.DefaultVisit(this); }
    // Returns a new node as a raw pointer, which the caller has to take ownership of.
    SE::AENode* Clone() const override { return new TypedValue(*this); }
    // Reports a column so that code branching on the node type does not take it for a literal with
    // a readable value. The object is not an AEColumn, though, so casting it to one on the
    // strength of this answer would be invalid.
    SE::AENodeType GetNodeType() const override { return SE::AE_NT_COLUMN; }
    orvex_wstring GetLogString() const override { return orvex_wstring("TypedValue"); }

private:
    // Private so that a copy is made through Clone and not by accident, for instance by passing
    // the node by value.
    TypedValue(const TypedValue&) = default;
};

// The data engine's type information names STRING, so CAST can reach it.
class TypeNameEngine : public SE::DSIExtSqlDataEngine
{
public:
    using DSIExtSqlDataEngine::DSIExtSqlDataEngine;

    // Answers the request for type information with a single row and any other table with null.
    // That row is what lets the case CastThroughEngineTypeNames turn the name "string" into
    // WVARCHAR, a name that is neither a standard nor an ODBC one.
    Orvex::DSI::DSIMetadataSource* MakeNewMetadataTable(Orvex::DSI::DSIMetadataTableID tableId,
        const Orvex::DSI::DSIMetadataRestrictionMap& restrictions, const orvex_wstring&, const orvex_wstring&,
        bool) override
    {
        if (Orvex::DSI::DSI_TYPE_INFO_METADATA != tableId)
        {
            return nullptr;
        }
        Orvex::DSI::Test::Row row;
        // One cell holds the type's name and the next its SQL type code. The code -9 is WVARCHAR,
        // which is the type the CAST case expects back.
        row[Orvex::DSI::DSIOutputMetadataColumnTag(16)] = Orvex::DSI::Test::Cell("STRING");
        row[Orvex::DSI::DSIOutputMetadataColumnTag(15)] = Orvex::DSI::Test::Cell(std::int16_t(-9));
        // The restrictions go along with the row, so the source has what it needs to filter by
        // them. The new object is returned as a raw pointer for the caller to own.
        return new Orvex::DSI::Test::InMemorySource(restrictions, {row});
    }
    // Null is enough because the tests here describe and check calls but do not execute a query.
    Orvex::DSI::IQueryExecutor* Prepare(const orvex_wstring&) override { return nullptr; }
    SharedPtr<SE::DSIExtResultSet> OpenTable(
        const orvex_wstring&, const orvex_wstring&, const orvex_wstring&, SE::DSIExtTableOpenType) override
    {
        // An empty pointer stands for "no such table". The column arguments come from TypedValue,
        // so no test here needs a table to be opened.
        return {};
    }
};

// The data engine and the context that the catalogue calls need, tied together in one object so
// that they live equally long.
struct Catalogue
{
    // Sets the properties first and creates the context last, so the context is handed a
    // connection and an engine that are already configured.
    Catalogue()
    {
        m_objects.m_connection.SetProperty(
            Orvex::DSI::DSIConnPropertyKey(65), AttributeData::MakeNewUInt32AttributeData(50));
        m_objects.m_connection.SetProperty(
            Orvex::DSI::DSIConnPropertyKey(67), AttributeData::MakeNewUInt32AttributeData(100));
        m_engine.SetProperty(
            SE::DSIExtDataEnginePropertyKey(11), AttributeData::MakeNewWStringAttributeData(orvex_wstring("N")));
        // The context gets plain pointers to the statement and the engine. Both are members of
        // this object, so it must not be copied or moved while the context is in use.
        m_context.reset(new SE::DSIExtDataEngineContext(&m_objects.m_statement, &m_engine));
    }

    // The order of these members matters. The engine is constructed from the statement inside
    // m_objects, so m_objects has to come first, and destruction runs the other way: the context
    // goes before the engine and the engine before the objects it points to.
    Orvex::DSI::Test::CatalogObjects m_objects;
    TypeNameEngine m_engine{&m_objects.m_statement, true};
    std::unique_ptr<SE::DSIExtDataEngineContext> m_context;
};

// Builds the engine on the first call and hands out the same one afterwards. A test that changed a
// property on it would therefore affect the tests that run later in the same process.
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
    // Read according to m_kind: an SQL type code for a column, a PSLiteralType for the three
    // literal kinds, and unused for a parameter. Make casts it back to the matching type.
    int m_typeOrKind;
    // Counted in characters and used for columns only; 0 leaves the length to the factory.
    SQLULEN m_length;
    // The literal's text without any sign. For a negated literal the minus is a node of its own,
    // so -5 is written with the text "5". Columns and parameters leave it empty.
    const char* m_text;
    // Used for columns only; -1 leaves the precision to the factory, while 0 would set it.
    short m_precision;
};

// The defaults are the values that the TypedValue constructor skips, so Col(91) is a plain date as
// the factory makes it and Col(93, 0, 3) changes only the precision.
Arg Col(short sqlType, SQLULEN length = 0, short precision = -1) { return {'c', sqlType, length, "", precision}; }
Arg Lit(Orvex::SQLEngine::PSLiteralType kind, const char* text) { return {'l', kind, 0, text, -1}; }
// Takes text and not a number, so a case can hold a value that no int can, such as 2147483648.
Arg Num(const char* text) { return Lit(SE::PS_LITERAL_USINT, text); }
Arg Dec(const char* text) { return Lit(SE::PS_LITERAL_DECIMAL, text); }
Arg Str(const char* text) { return Lit(SE::PS_LITERAL_CHARSTR, text); }
// Has the same literal kind as Str; only m_kind differs, and Make turns that into the literal's
// wide flag. The effect shows in CONCAT, where Str("ab") is expected as CHAR(2/2) and Wide("ab")
// as WCHAR(2/4u).
Arg Wide(const char* text) { return {'w', SE::PS_LITERAL_CHARSTR, 0, text, -1}; }
// Used for the type names of CONVERT and CAST and also for the interval keywords of TIMESTAMPADD
// and TIMESTAMPDIFF, such as SQL_TSI_DAY.
Arg Type(const char* text) { return Lit(SE::PS_LITERAL_DATATYPE, text); }
// The sign is kept out of the text, which is why an error about a negated literal quotes it
// without the minus: HOUR of -5 reports "ScalarFnLiteralConvError|5".
Arg Neg(Orvex::SQLEngine::PSLiteralType kind, const char* text) { return {'n', kind, 0, text, -1}; }
Arg Param() { return {'p', 0, 0, "", -1}; }

// Creates a fresh node on each call, so cases never share argument nodes. The tables hold only Arg
// values for this reason too: building nodes there would start the engine while the program's
// static data is still being set up.
SharedPtr<AEValueExpr> Make(const Arg& arg)
{
    // The engine's objects set up the type singletons that literals are typed with.
    Shared();
    // The kinds 'l' and 'w' have no label of their own and are handled by the default branch. A
    // mistyped kind would land there as well and become a narrow literal instead of failing.
    switch (arg.m_kind)
    {
        case 'c': return SharedPtr<AEValueExpr>(new TypedValue(static_cast<short>(arg.m_typeOrKind), arg.m_length, arg.m_precision));
        // A parameter is the one kind of argument here that needs the context itself. Its first
        // constructor argument is 1 for each parameter, also where a call has two, as in
        // ModParameters.
        case 'p': return SharedPtr<AEValueExpr>(new SE::AEParameter(1, false, Shared().m_context.get()));
        case 'n':
            // Two nodes are built, a literal and a minus over it. This is the shape the literal
            // readers have to see through to find a negative value, as in ACOS of -1.
            return SharedPtr<AEValueExpr>(new SE::AENegate(SharedPtr<AEValueExpr>(new SE::AELiteral(
                static_cast<SE::PSLiteralType>(arg.m_typeOrKind), orvex_wstring(arg.m_text), false, false, false))));
        default:
            return SharedPtr<AEValueExpr>(new SE::AELiteral(static_cast<SE::PSLiteralType>(arg.m_typeOrKind),
                orvex_wstring(arg.m_text), 'w' == arg.m_kind, false, true));
    }
}

// Keeps "no list" and "a list without entries" apart, since the catalogue can be handed either for
// a call without arguments. DATABASE is tested with both and has to give the same answer.
AutoPtr<SE::AEValueList> MakeList(const std::vector<Arg>& args, bool absent)
{
    if (absent)
    {
        // A null pointer, which the test passes on to the catalogue as it is. Any arguments
        // written in the case are ignored.
        return AutoPtr<SE::AEValueList>();
    }
    AutoPtr<SE::AEValueList> list(new SE::AEValueList());
    for (const Arg& arg : args)
    {
        // The order of the nodes is the order of the arguments, and errors count from 1: the date
        // given second to INSERT is reported with position 2.
        list->AddNode(Make(arg));
    }
    return list;
}

// Writes a type in the short form used by the tables: the name without its SQL prefix, then just
// the attributes that mean something for that family of types. A changed format here would break
// the expected texts of all the tables at once.
std::string Render(const SqlTypeMetadata& type)
{
    Orvex::Support::SqlDataTypeUtilities& types =
        *Orvex::Support::SingletonWrapperT<Orvex::Support::SqlDataTypeUtilities>::s_instance;
    const short code = type.GetSqlType();
    std::string name = types.GetStringForSqlType(code).GetAsUTF8();
    // The longer prefix has to be tried first. SQL_TYPE_DATE also begins with "SQL_", and with the
    // order reversed it would come out as TYPE_DATE instead of DATE.
    for (const char* prefix : {"SQL_TYPE_", "SQL_"})
    {
        // Searching backwards from position 0 can match only at the very start, so this is a test
        // for a prefix and does not scan the rest of the name.
        if (0 == name.rfind(prefix, 0))
        {
            name = name.substr(std::string(prefix).size());
            // Stops after one prefix. The name has changed by now, and a second round could cut
            // into what is left.
            break;
        }
    }
    // Shows characters, then octets, then "u" for UTF-16LE. WVARCHAR(300/600u) is 300 characters
    // in 600 bytes, whereas WCHAR(256/256) without the "u" is a wide type whose octet length and
    // encoding were not set for wide text.
    if (types.IsAnyCharacterType(code))
    {
        name += "(" + std::to_string(type.GetLengthOrIntervalPrecision()) + "/" + std::to_string(type.GetOctetLength()) +
                (Orvex::Support::ENC_UTF_16LE == type.GetEncoding() ? "u" : "") + ")";
    }
    else if (91 < code && code < 94)
    {
        // The open range 91 to 94 leaves 92 and 93, TIME and TIMESTAMP. DATE is 91 and has no
        // fraction of a second, so it is shown without a precision.
        name += ".p" + std::to_string(type.GetPrecision());
    }
    else if (types.IsExactNumericType(code))
    {
        // The scale appears for DECIMAL, as in DECIMAL.s3. The expected texts have INTEGER and
        // BIGINT without one, so the integer types are not meant to reach this branch.
        name += ".s" + std::to_string(type.GetScale());
    }
    else if (types.IsIntervalType(code))
    {
        // For an interval the same getter gives the interval precision and not a text length, so
        // INTERVAL_DAY(9) has nothing to do with nine characters.
        name += "(" + std::to_string(type.GetLengthOrIntervalPrecision()) + ")";
    }
    return name;
}

// Turns an error into its message key followed by the parameters, each after a bar, as in
// "IncompatibleArgTypeForScalarFn|SQL_TYPE_DATE|1|ABS". Comparing keys keeps the tests independent
// of the wording a user would see.
std::string ErrorText(const Orvex::Support::ErrorException& e)
{
    std::string text = e.GetMessageKeyOrText().GetAsUTF8();
    // These two keys are returned early because their parameters would tie the expected text to a
    // place in the sources, which shifts with unrelated edits.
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
    // Filled with raw pointers that this function has to delete, unlike result and column, which
    // free themselves.
    std::vector<SqlTypeMetadata*> expected;
    std::string text;
    try
    {
        AEScalarFnMetadataFactory::MakeNewMetadata(
            Shared().m_context.get(), orvex_wstring(name), id, list, result, column, expected);
    }
    catch (const Orvex::Support::ErrorException& e)
    {
        // The text is no longer empty after this, and that is what keeps the code below from
        // reading a result that may not have been set and from running the checks.
        text = "make!" + ErrorText(e);
    }
    // An empty text means that no error was raised, so from here on result can be dereferenced.
    if (text.empty())
    {
        text = Render(*result);
        // The column metadata is optional. Among the expected texts the character results of the
        // string functions carry a "col" part, while INTEGER, DOUBLE and the date results do not.
        if (column)
        {
            text += " col" + std::to_string(column->m_columnLength);
        }
        // Lists the types the arguments are to be converted to, in argument order. They can differ
        // from the types passed in: ABS of a text literal has "DOUBLE <- DOUBLE".
        if (!expected.empty())
        {
            text += " <-";
            for (std::size_t i = 0; i < expected.size(); ++i)
            {
                text += (i ? ", " : " ") + Render(*expected[i]);
            }
        }
        // Has a try block of its own so that a failed check is appended to the description instead
        // of replacing it. CURDATE(1) shows both: "DATE check!InvalidScalarFnArgCount|CURDATE".
        try
        {
            AEScalarFnMetadataFactory::ValidateMetadata(Shared().m_context.get(), orvex_wstring(name), id, list);
        }
        catch (const Orvex::Support::ErrorException& e)
        {
            text += " check!" + ErrorText(e);
        }
    }
    // Runs after a failed call as well, because the vector may have been partly filled before the
    // error was raised. It has to stay behind the rendering above, which still reads these
    // objects.
    for (SqlTypeMetadata* type : expected)
    {
        delete type;
    }
    return text;
}

// One row of a table: a call as the catalogue sees it, and the text that Describe has to produce
// for it.
struct CatalogueCase
{
    // Becomes part of the test's name through CaseName, so it has to be unique within its table.
    const char* m_label;
    SE::SEScalarFnID m_id;
    // Passed beside the id because errors about the argument count quote it as written, so "lower"
    // stays in lower case. Errors about an argument's type use the name belonging to the id
    // instead, which is why LOCATE with a bad third argument reports LOCATE3.
    const char* m_name;
    std::vector<Arg> m_args;
    const char* m_expected;
    // Comes last and has a default, so that a row names it only when the catalogue is to get a
    // null pointer instead of an empty list.
    bool m_absentList = false;
};

// Needs no members, since the shared engine is reached through Shared and everything else is local
// to the test.
class AEScalarFnCatalogueTest : public ::testing::TestWithParam<CatalogueCase>
{
};

TEST_P(AEScalarFnCatalogueTest, DescribesAndChecksTheCall)
{
    const CatalogueCase& c = GetParam();
    // Owns the argument nodes for the length of the test. Describe only borrows the list, and the
    // pointer it gets is null when the case asks for an absent list.
    AutoPtr<SE::AEValueList> list = MakeList(c.m_args, c.m_absentList);
    EXPECT_EQ(c.m_expected, Describe(c.m_id, c.m_name, list.Get()));
}

// GoogleTest accepts only letters, digits and underscores in the name of a parameterized test, so
// any other character in the label is replaced by an underscore. Two labels that differ only in
// such characters would end up with the same name, which is not allowed.
std::string CaseName(const ::testing::TestParamInfo<CatalogueCase>& info)
{
    std::string name = info.param.m_label;
    for (char& ch : name)
    {
        // The cast is needed because isalnum is undefined for negative values, which a plain char
        // can have for characters outside ASCII.
        if (!std::isalnum(static_cast<unsigned char>(ch)))
        {
            ch = '_';
        }
    }
    return name;
}

// Most results here follow from the argument lengths. CONCAT adds them: 10 and 300 give
// VARCHAR(310), and 4000 and 98 give 4098, which is past the limit for WVARCHAR and becomes
// WLONGVARCHAR with 8196 octets. INSERT adds the lengths of its first and last argument, 100 and
// 200. REPEAT and REPLACE do not add: a short first argument gives 4096 whatever the count, while
// for a long one REPEAT keeps 5000 and REPLACE goes to 2147483647.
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

// An argument too many for USER is found by the check and not while the description is made, so
// the result type is still listed before the error. IFNULL brings both arguments to the common
// type: lengths 10 and 20 are both expected as VARCHAR(20). With a date first and an integer
// second the common type is DATE, and the integer is then refused as argument 2.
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

// Scale and precision are read from the literal's text where there is one. "12.345" has three
// digits after the point and gives DECIMAL.s3, " 10:11:12.5 " gives TIME.p1 despite the blanks,
// and "12" without a point gives TIME.p0. A column has no text to read, so its precision becomes
// 9. CONVERT accepts only names with the SQL_ prefix, while CAST takes both forms, both without
// regard to case.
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

// The first argument becomes a prefix of the test names, so labels need to be unique only within
// one table. A new table has no effect until it gets a line like this.
INSTANTIATE_TEST_SUITE_P(String, AEScalarFnCatalogueTest, ::testing::ValuesIn(STRING_CASES), CaseName);
INSTANTIATE_TEST_SUITE_P(System, AEScalarFnCatalogueTest, ::testing::ValuesIn(SYSTEM_CASES), CaseName);
INSTANTIATE_TEST_SUITE_P(Conversion, AEScalarFnCatalogueTest, ::testing::ValuesIn(CONVERSION_CASES), CaseName);

// The domain checks depend on values known in advance. LOG of the literal 0 is refused, but LOG of
// a column passes because its value is unknown here; likewise ATAN2 of 0 and a column passes while
// 0 and 0 does not. The exponent of POWER is read as an integer, so -1.5 fails on conversion and
// never reaches the test for zero raised to a negative power. MOD by "0.0" shows that a zero
// divisor is found in decimal form too.
const CatalogueCase NUMERIC_CASES[] = {
    {"AbsNegatedLiteral", SE::SE_FN_ABS, "ABS", {Neg(SE::PS_LITERAL_USINT, "5")}, "SMALLINT <- SMALLINT"},
    {"AbsParameter", SE::SE_FN_ABS, "ABS", {Param()}, "DOUBLE <- DOUBLE"},
    {"AbsText", SE::SE_FN_ABS, "ABS", {Str("x")}, "DOUBLE <- DOUBLE check!ScalarFnLiteralConvError|x"},
    {"AbsOfDate", SE::SE_FN_ABS, "ABS", {Col(91)}, "DOUBLE <- DOUBLE check!IncompatibleArgTypeForScalarFn|SQL_TYPE_DATE|1|ABS"},
    {"AcosOne", SE::SE_FN_ACOS, "ACOS", {Num("1")}, "DOUBLE <- DOUBLE"},
    {"AcosMinusOne", SE::SE_FN_ACOS, "ACOS", {Neg(SE::PS_LITERAL_USINT, "1")}, "DOUBLE <- DOUBLE"},
    {"AcosJustAboveOne", SE::SE_FN_ACOS, "ACOS", {Dec("1.0000001")}, "DOUBLE <- DOUBLE check!ScalarFnDomainError|ACOS"},
    {"AcosOfInterval", SE::SE_FN_ACOS, "ACOS", {Col(103)}, "DOUBLE <- DOUBLE check!IncompatibleArgTypeForScalarFn|SQL_INTERVAL_DAY|1|ACOS"},
    {"AsinBelowMinusOne", SE::SE_FN_ASIN, "ASIN", {Neg(SE::PS_LITERAL_DECIMAL, "1.5")}, "DOUBLE <- DOUBLE check!ScalarFnDomainError|ASIN"},
    {"Atan", SE::SE_FN_ATAN, "ATAN", {Col(4)}, "DOUBLE <- DOUBLE"},
    {"Atan2BothZero", SE::SE_FN_ATAN2, "ATAN2", {Num("0"), Num("0")}, "DOUBLE <- DOUBLE, DOUBLE check!ScalarFnDomainError|ATAN2"},
    {"Atan2ZeroAndColumn", SE::SE_FN_ATAN2, "ATAN2", {Num("0"), Col(8)}, "DOUBLE <- DOUBLE, DOUBLE"},
    {"CeilingSmallint", SE::SE_FN_CEILING, "CEILING", {Col(5)}, "SMALLINT <- SMALLINT"},
    {"Cos", SE::SE_FN_COS, "COS", {Str("y")}, "DOUBLE <- DOUBLE check!ScalarFnLiteralConvError|y"},
    {"CotZero", SE::SE_FN_COT, "COT", {Num("0")}, "DOUBLE <- DOUBLE check!ScalarFnDomainError|COT"},
    {"CotMinusZero", SE::SE_FN_COT, "COT", {Neg(SE::PS_LITERAL_USINT, "0")}, "DOUBLE <- DOUBLE check!ScalarFnDomainError|COT"},
    {"Degrees", SE::SE_FN_DEGREES, "DEGREES", {Num("90")}, "DOUBLE <- DOUBLE"},
    {"Exp", SE::SE_FN_EXP, "EXP", {Col(8)}, "DOUBLE <- DOUBLE"},
    {"FloorParameter", SE::SE_FN_FLOOR, "FLOOR", {Param()}, "DOUBLE <- DOUBLE"},
    {"FloorOfText", SE::SE_FN_FLOOR, "FLOOR", {Col(12, 10)}, "DOUBLE <- DOUBLE"},
    {"LogZero", SE::SE_FN_LOG, "LOG", {Num("0")}, "DOUBLE <- DOUBLE check!ScalarFnDomainError|LOG"},
    {"LogHalf", SE::SE_FN_LOG, "LOG", {Dec("0.5")}, "DOUBLE <- DOUBLE"},
    {"LogColumn", SE::SE_FN_LOG, "LOG", {Col(8)}, "DOUBLE <- DOUBLE"},
    {"Log10Zero", SE::SE_FN_LOG10, "LOG10", {Num("0")}, "DOUBLE <- DOUBLE check!ScalarFnDomainError|LOG10"},
    {"ModByZero", SE::SE_FN_MOD, "MOD", {Num("5"), Num("0")}, "SMALLINT <- SMALLINT, SMALLINT check!DivisionByZero"},
    {"ModColumnByZero", SE::SE_FN_MOD, "MOD", {Col(4), Dec("0.0")}, "DECIMAL.s1 <- DECIMAL.s1, DECIMAL.s1 check!DivisionByZero"},
    {"ModOfZero", SE::SE_FN_MOD, "MOD", {Num("0"), Col(4)}, "INTEGER <- INTEGER, INTEGER"},
    {"ModIntegers", SE::SE_FN_MOD, "MOD", {Col(4), Col(-5)}, "BIGINT <- BIGINT, BIGINT"},
    {"ModParameters", SE::SE_FN_MOD, "MOD", {Param(), Param()}, "BIGINT <- BIGINT, BIGINT"},
    {"ModOneArgument", SE::SE_FN_MOD, "MOD", {Col(4)}, "make!InvalidScalarFnArgCount|MOD"},
    {"Pi", SE::SE_FN_PI, "PI", {}, "DOUBLE", true},
    {"PiWithArgument", SE::SE_FN_PI, "PI", {Num("1")}, "DOUBLE check!InvalidScalarFnArgCount|PI"},
    {"PowerZeroToMinusOne", SE::SE_FN_POWER, "POWER", {Num("0"), Neg(SE::PS_LITERAL_USINT, "1")}, "DOUBLE <- DOUBLE, INTEGER check!ScalarFnDomainError|POWER"},
    {"PowerZeroToZero", SE::SE_FN_POWER, "POWER", {Num("0"), Num("0")}, "DOUBLE <- DOUBLE, INTEGER"},
    {"PowerTwoToMinusOne", SE::SE_FN_POWER, "POWER", {Num("2"), Neg(SE::PS_LITERAL_USINT, "1")}, "DOUBLE <- DOUBLE, INTEGER"},
    {"PowerZeroToColumn", SE::SE_FN_POWER, "POWER", {Num("0"), Col(4)}, "DOUBLE <- DOUBLE, INTEGER"},
    {"PowerFractionalExponent", SE::SE_FN_POWER, "POWER", {Num("0"), Neg(SE::PS_LITERAL_DECIMAL, "1.5")}, "DOUBLE <- DOUBLE, INTEGER check!ScalarFnIntegerLiteralConvError|1.5"},
    {"Radians", SE::SE_FN_RADIANS, "RADIANS", {Num("180")}, "DOUBLE <- DOUBLE"},
    {"Rand", SE::SE_FN_RAND0, "RAND", {}, "DOUBLE"},
    {"RandSeed", SE::SE_FN_RAND1, "RAND", {Str("s")}, "DOUBLE <- INTEGER check!ScalarFnIntegerLiteralConvError|s"},
    {"RoundOneArgument", SE::SE_FN_ROUND, "ROUND", {Col(4)}, "make!InvalidScalarFnArgCount|ROUND"},
    {"RoundFractionalPlaces", SE::SE_FN_ROUND, "ROUND", {Dec("1.5"), Dec("2.5")}, "DECIMAL.s1 <- DECIMAL.s1, INTEGER check!ScalarFnIntegerLiteralConvError|2.5"},
    {"SignKeepsTinyint", SE::SE_FN_SIGN, "SIGN", {Col(-6)}, "TINYINT <- TINYINT"},
    // SIGN keeps the parameter's own type where ABS would give DOUBLE; the parameter is expected as DOUBLE.
    {"SignParameter", SE::SE_FN_SIGN, "SIGN", {Param()}, "INTEGER <- DOUBLE"},
    {"Sin", SE::SE_FN_SIN, "SIN", {Col(7)}, "DOUBLE <- DOUBLE"},
    {"SqrtMinusHalf", SE::SE_FN_SQRT, "SQRT", {Neg(SE::PS_LITERAL_DECIMAL, "0.5")}, "DOUBLE <- DOUBLE check!ScalarFnDomainError|SQRT"},
    {"SqrtMinusZero", SE::SE_FN_SQRT, "SQRT", {Neg(SE::PS_LITERAL_USINT, "0")}, "DOUBLE <- DOUBLE"},
    {"Tan", SE::SE_FN_TAN, "TAN", {Col(8)}, "DOUBLE <- DOUBLE"},
    {"Truncate", SE::SE_FN_TRUNCATE, "TRUNCATE", {Col(8), Num("1")}, "DOUBLE <- DOUBLE, INTEGER"},
};

// The precision argument shapes the result type, so a bad one already fails while the description
// is made. The literal 3 gives p3, and a column or parameter gives p9 because its value is
// unknown. In TIMESTAMPADD a fraction of a second raises the result from p3 to p9, whereas a day
// keeps p3. Date literals are refused when they have the right shape but an impossible value, such
// as month 13 or hour 25; a text like "garbage" passes this check.
const CatalogueCase DATETIME_CASES[] = {
    {"Curdate", SE::SE_FN_CURDATE, "CURDATE", {}, "DATE", true},
    {"CurdateWithArgument", SE::SE_FN_CURDATE, "CURDATE", {Num("1")}, "DATE check!InvalidScalarFnArgCount|CURDATE"},
    {"Curtime", SE::SE_FN_CURTIME, "CURTIME", {}, "TIME.p0"},
    {"CurrentDate", SE::SE_FN_CURRENT_DATE, "CURRENT_DATE", {}, "DATE"},
    {"CurrentTime", SE::SE_FN_CURRENT_TIME, "CURRENT_TIME", {}, "TIME.p0"},
    {"CurrentTimePrecision", SE::SE_FN_CURRENT_TIME1, "CURRENT_TIME", {Num("3")}, "TIME.p3 <- INTEGER"},
    {"CurrentTimeOfColumn", SE::SE_FN_CURRENT_TIME1, "CURRENT_TIME", {Col(4)}, "TIME.p9 <- INTEGER"},
    {"CurrentTimeTooWide", SE::SE_FN_CURRENT_TIME1, "CURRENT_TIME", {Num("2147483648")}, "make!ScalarFnIntegerLiteralConvError|2147483648"},
    {"CurrentTimeTooNarrow", SE::SE_FN_CURRENT_TIME1, "CURRENT_TIME", {Neg(SE::PS_LITERAL_USINT, "2147483648")}, "make!ScalarFnIntegerLiteralConvError|2147483648"},
    {"CurrentTimestamp", SE::SE_FN_CURRENT_TIMESTAMP, "CURRENT_TIMESTAMP", {}, "TIMESTAMP.p6"},
    {"CurrentTimestampPrecision", SE::SE_FN_CURRENT_TIMESTAMP1, "CURRENT_TIMESTAMP", {Num("3")}, "TIMESTAMP.p3 <- INTEGER"},
    {"CurrentTimestampParameter", SE::SE_FN_CURRENT_TIMESTAMP1, "CURRENT_TIMESTAMP", {Param()}, "TIMESTAMP.p9 <- INTEGER"},
    {"CurrentTimestampTen", SE::SE_FN_CURRENT_TIMESTAMP1, "CURRENT_TIMESTAMP", {Num("10")}, "make!MaxPrecisionExceeded|10|9"},
    {"CurrentTimestampMinusOne", SE::SE_FN_CURRENT_TIMESTAMP1, "CURRENT_TIMESTAMP", {Neg(SE::PS_LITERAL_USINT, "1")}, "make!PrecLessThanZero"},
    // A precision past 16 bits is refused, not wrapped into the accepted range (65539 would read as 3).
    {"CurrentTimestampPast16Bits", SE::SE_FN_CURRENT_TIMESTAMP1, "CURRENT_TIMESTAMP", {Num("65539")}, "make!MaxPrecisionExceeded|65539|9"},
    {"CurrentTimeBelow16Bits", SE::SE_FN_CURRENT_TIME1, "CURRENT_TIME", {Neg(SE::PS_LITERAL_USINT, "65535")}, "make!PrecLessThanZero"},
    {"CurrentTimestampText", SE::SE_FN_CURRENT_TIMESTAMP1, "CURRENT_TIMESTAMP", {Str("x")}, "make!ScalarFnIntegerLiteralConvError|x"},
    {"Dayname", SE::SE_FN_DAYNAME, "DAYNAME", {Str("2020-02-28")}, "WCHAR(64/128u) col64 <- TIMESTAMP.p6"},
    {"DaynameBadMonth", SE::SE_FN_DAYNAME, "DAYNAME", {Str("2020-13-01")}, "WCHAR(64/128u) col64 <- TIMESTAMP.p6 check!ScalarFnLiteralConvError|2020-13-01"},
    {"Dayofmonth", SE::SE_FN_DAYOFMONTH, "DAYOFMONTH", {Col(91)}, "INTEGER <- TIMESTAMP.p6"},
    {"Dayofweek", SE::SE_FN_DAYOFWEEK, "DAYOFWEEK", {Col(93)}, "INTEGER <- TIMESTAMP.p6"},
    {"Dayofyear", SE::SE_FN_DAYOFYEAR, "DAYOFYEAR", {Col(-2, 4)}, "INTEGER <- TIMESTAMP.p6"},
    {"Hour", SE::SE_FN_HOUR, "HOUR", {Str("12:30:00")}, "INTEGER <- TIMESTAMP.p6"},
    {"HourOutOfRange", SE::SE_FN_HOUR, "HOUR", {Str("25:00:00")}, "INTEGER <- TIMESTAMP.p6 check!ScalarFnLiteralConvError|25:00:00"},
    {"HourOfNumber", SE::SE_FN_HOUR, "HOUR", {Num("5")}, "INTEGER <- TIMESTAMP.p6 check!ScalarFnLiteralConvError|5"},
    {"HourOfNegatedNumber", SE::SE_FN_HOUR, "HOUR", {Neg(SE::PS_LITERAL_USINT, "5")}, "INTEGER <- TIMESTAMP.p6 check!ScalarFnLiteralConvError|5"},
    {"Minute", SE::SE_FN_MINUTE, "MINUTE", {Col(92)}, "INTEGER <- TIMESTAMP.p6"},
    {"Month", SE::SE_FN_MONTH, "MONTH", {Col(91)}, "INTEGER <- TIMESTAMP.p6"},
    {"Monthname", SE::SE_FN_MONTHNAME, "MONTHNAME", {Str("garbage")}, "WCHAR(64/128u) col64 <- TIMESTAMP.p6"},
    {"Now", SE::SE_FN_NOW, "NOW", {}, "TIMESTAMP.p6"},
    {"Quarter", SE::SE_FN_QUARTER, "QUARTER", {Col(91)}, "INTEGER <- TIMESTAMP.p6"},
    {"Second", SE::SE_FN_SECOND, "SECOND", {Col(92)}, "INTEGER <- TIMESTAMP.p6"},
    {"TimestampaddFraction", SE::SE_FN_TIMESTAMPADD, "TIMESTAMPADD", {Type("SQL_TSI_FRAC_SECOND"), Num("1"), Col(93, 0, 3)}, "TIMESTAMP.p9 <- CHAR(256/256), BIGINT, TIMESTAMP.p3"},
    {"TimestampaddDay", SE::SE_FN_TIMESTAMPADD, "TIMESTAMPADD", {Type("sql_tsi_day"), Num("1"), Col(93, 0, 3)}, "TIMESTAMP.p3 <- CHAR(256/256), BIGINT, TIMESTAMP.p3"},
    {"TimestampaddBadKeyword", SE::SE_FN_TIMESTAMPADD, "TIMESTAMPADD", {Type("SQL_TSI_CENTURY"), Num("1"), Col(93)}, "make!InvalidFirstArgForTSAddFn"},
    {"TimestampaddKeywordNotLiteral", SE::SE_FN_TIMESTAMPADD, "TIMESTAMPADD", {Col(1, 10), Num("1"), Col(93)}, "make!InvalidArgument"},
    {"TimestampaddWideCount", SE::SE_FN_TIMESTAMPADD, "TIMESTAMPADD", {Type("SQL_TSI_DAY"), Num("2147483648"), Col(93, 0, 3)}, "TIMESTAMP.p3 <- CHAR(256/256), BIGINT, TIMESTAMP.p3 check!ScalarFnIntegerLiteralConvError|2147483648"},
    {"Timestampdiff", SE::SE_FN_TIMESTAMPDIFF, "TIMESTAMPDIFF", {Type("SQL_TSI_YEAR"), Col(91), Col(93)}, "BIGINT <- CHAR(256/256), TIMESTAMP.p9, TIMESTAMP.p9"},
    {"TimestampdiffBadKeyword", SE::SE_FN_TIMESTAMPDIFF, "TIMESTAMPDIFF", {Type("YEAR"), Col(91), Col(93)}, "make!InvalidFirstArgForTSDiffFn"},
    {"Week", SE::SE_FN_WEEK, "WEEK", {Col(91)}, "INTEGER <- TIMESTAMP.p6"},
    {"WeekIso", SE::SE_FN_WEEK_ISO, "WEEK_ISO", {Col(4)}, "INTEGER <- TIMESTAMP.p6"},
    {"YearOfGarbage", SE::SE_FN_YEAR, "YEAR", {Str("garbage")}, "INTEGER <- TIMESTAMP.p6"},
    {"YearTwoArguments", SE::SE_FN_YEAR, "YEAR", {Col(91), Col(91)}, "INTEGER <- TIMESTAMP.p6 check!InvalidScalarFnArgCount|YEAR"},
};

// The character rule over narrow, wide and other arguments at its two bounds.
const CatalogueCase CHARACTER_RULE_CASES[] = {
    {"Narrow256", SE::SE_FN_LTRIM, "LTRIM", {Col(12, 256)}, "CHAR(256/256) col256 <- CHAR(256/256)"},
    {"Narrow257", SE::SE_FN_LTRIM, "LTRIM", {Col(1, 257)}, "VARCHAR(257/257) col257 <- VARCHAR(257/257)"},
    {"Narrow4097", SE::SE_FN_LTRIM, "LTRIM", {Col(12, 4097)}, "VARCHAR(4097/4097) col4097 <- VARCHAR(4097/4097)"},
    {"Narrow4098", SE::SE_FN_LTRIM, "LTRIM", {Col(12, 4098)}, "LONGVARCHAR(4098/4098) col4098 <- LONGVARCHAR(4098/4098)"},
    {"Wide256", SE::SE_FN_LTRIM, "LTRIM", {Col(-9, 256)}, "WCHAR(256/512u) col256 <- WCHAR(256/512u)"},
    {"Wide257", SE::SE_FN_LTRIM, "LTRIM", {Col(-8, 257)}, "WVARCHAR(257/514u) col257 <- WVARCHAR(257/514u)"},
    {"Wide4097", SE::SE_FN_LTRIM, "LTRIM", {Col(-9, 4097)}, "WVARCHAR(4097/8194u) col4097 <- WVARCHAR(4097/8194u)"},
    {"Wide4098", SE::SE_FN_LTRIM, "LTRIM", {Col(-10, 4098)}, "WLONGVARCHAR(4098/8196u) col4098 <- WLONGVARCHAR(4098/8196u)"},
    {"Other256", SE::SE_FN_LTRIM, "LTRIM", {Col(-3, 256)}, "WCHAR(256/256) col256 <- WCHAR(256/256)"},
    {"Other257", SE::SE_FN_LTRIM, "LTRIM", {Col(-3, 257)}, "WVARCHAR(256/256) col256 <- WVARCHAR(256/256)"},
    {"Other4097", SE::SE_FN_LTRIM, "LTRIM", {Col(-3, 4097)}, "WVARCHAR(256/256) col256 <- WVARCHAR(256/256)"},
    {"Other4098", SE::SE_FN_LTRIM, "LTRIM", {Col(-3, 4098)}, "WLONGVARCHAR(256/256) col256 <- WLONGVARCHAR(256/256)"},
};

// These tables are registered separately from the ones further up only because they are defined
// later; the test body and the naming are the same.
INSTANTIATE_TEST_SUITE_P(Numeric, AEScalarFnCatalogueTest, ::testing::ValuesIn(NUMERIC_CASES), CaseName);
INSTANTIATE_TEST_SUITE_P(DateTime, AEScalarFnCatalogueTest, ::testing::ValuesIn(DATETIME_CASES), CaseName);
INSTANTIATE_TEST_SUITE_P(CharacterRule, AEScalarFnCatalogueTest, ::testing::ValuesIn(CHARACTER_RULE_CASES), CaseName);

// Runs a call and reduces it to one comparable string: "passes", or the error's key and
// parameters. An exception of any other type is not caught and makes the test fail.
std::string Outcome(const std::function<void()>& call)
{
    try
    {
        call();
    }
    catch (const Orvex::Support::ErrorException& e)
    {
        return ErrorText(e);
    }
    return "passes";
}

// Calls the domain checks with plain numbers, without nodes or metadata, to fix their exact limits
// at values that are awkward to write as SQL literals.
TEST(AEScalarFnDomainTest, EdgesOfEachDomain)
{
    using F = AEScalarFnMetadataFactory;
    // Ordered comparisons with NaN are false, as is a comparison for equality, so a check that
    // throws on "less than" or "equal to" lets it through. The rows below expect just that. The
    // lambdas capture this variable by reference, which is fine as they run before the test
    // returns.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Negative zero compares equal to zero, so LOG, ATAN2, COT, POWER and MOD have to refuse it,
    // while SQRT, which excludes only values below zero, has to accept it. The smallest positive
    // double and -1e-300 make sure that no tolerance around zero is applied.
    const struct
    {
        const char* m_label;
        // Wraps each check in the same type, because the lambdas differ in type and the checks in
        // their parameters: one or two doubles, a double and an integer, or an exact numeric.
        std::function<void()> m_check;
        const char* m_outcome;
    } cases[] = {
        {"log of NaN", [&] { F::ValidateLogArgs(nan); }, "passes"},
        {"log of -0", [] { F::ValidateLogArgs(-0.0); }, "ScalarFnDomainError|LOG"},
        {"log10 of the least positive", [] { F::ValidateLog10Args(std::numeric_limits<double>::denorm_min()); }, "passes"},
        {"sqrt of -0", [] { F::ValidateSqrtArgs(-0.0); }, "passes"},
        {"sqrt of NaN", [&] { F::ValidateSqrtArgs(nan); }, "passes"},
        {"sqrt just below 0", [] { F::ValidateSqrtArgs(-1e-300); }, "ScalarFnDomainError|SQRT"},
        {"acos of 1.0000001", [] { F::ValidateACosArgs(1.0000001); }, "ScalarFnDomainError|ACOS"},
        {"acos of -1", [] { F::ValidateACosArgs(-1.0); }, "passes"},
        {"acos of NaN", [&] { F::ValidateACosArgs(nan); }, "passes"},
        {"asin of 1", [] { F::ValidateASinArgs(1.0); }, "passes"},
        {"asin of -1.5", [] { F::ValidateASinArgs(-1.5); }, "ScalarFnDomainError|ASIN"},
        {"atan2 of -0 and 0", [] { F::ValidateATan2Args(-0.0, 0.0); }, "ScalarFnDomainError|ATAN2"},
        {"atan2 of 0 and 1", [] { F::ValidateATan2Args(0.0, 1.0); }, "passes"},
        {"cot of -0", [] { F::ValidateCotArgs(-0.0); }, "ScalarFnDomainError|COT"},
        {"power of 0 to -1", [] { F::ValidatePowerArgs(0.0, -1); }, "ScalarFnDomainError|POWER"},
        {"power of -0 to -1", [] { F::ValidatePowerArgs(-0.0, -1); }, "ScalarFnDomainError|POWER"},
        {"power of 0 to 0", [] { F::ValidatePowerArgs(0.0, 0); }, "passes"},
        {"mod by -0", [] { F::ValidateModArgs(-0.0); }, "DivisionByZero"},
        {"mod by NaN", [&] { F::ValidateModArgs(nan); }, "passes"},
        {"mod by exact 0", [] { F::ValidateModArgs(Orvex::Support::TDWExactNumericType(0)); }, "DivisionByZero"},
        {"mod by exact 0.5", [] { F::ValidateModArgs(Orvex::Support::TDWExactNumericType(0.5)); }, "passes"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.m_outcome, Outcome(c.m_check)) << c.m_label;
    }
}

// Fixes the order of the two steps in the readers: the literal's digits are converted first, and
// the minus is applied to the result.
TEST(AEScalarFnLiteralTest, ReadersConvertBeforeTheyNegate)
{
    // The row with 2147483648 shows the effect of that order. The value -2147483648 would fit into
    // 32 bits, but the digits alone exceed the largest value, 2147483647, so the integer reader
    // refuses it. The double reader has room for the digits and returns the negative value. Text
    // is accepted as long as it reads as a number, so "7" passes and "abc" does not.
    const struct
    {
        Arg m_arg;
        const char* m_asInteger;
        const char* m_asDouble;
    } cases[] = {
        {Num("42"), "42", "42.000000"},
        {Neg(SE::PS_LITERAL_USINT, "42"), "-42", "-42.000000"},
        {Str("7"), "7", "7.000000"},
        {Neg(SE::PS_LITERAL_USINT, "2147483648"), "ScalarFnIntegerLiteralConvError|2147483648", "-2147483648.000000"},
        {Dec("1.5"), "ScalarFnIntegerLiteralConvError|1.5", "1.500000"},
        {Str("abc"), "ScalarFnIntegerLiteralConvError|abc", "ScalarFnLiteralConvError|abc"},
    };
    for (const auto& c : cases)
    {
        // Held in a named pointer because both readers below get only a raw pointer to the node.
        SharedPtr<AEValueExpr> node = Make(c.m_arg);
        std::string asInteger;
        std::string asDouble;
        // The value is assigned only if the reader returns; after an error asInteger stays empty
        // and the returned text tells why.
        const std::string intOutcome = Outcome([&] { asInteger = std::to_string(SE::GetIntegerLiteralValue(node.Get())); });
        // Has its own Outcome call so that a refused integer does not stop the second reading: 1.5
        // fails as an integer but has to give 1.500000 as a double. The six decimals come from
        // std::to_string.
        const std::string doubleOutcome = Outcome([&] { asDouble = std::to_string(SE::GetDoubleLiteralValue(node.Get())); });
        // Compares the value if the reader returned and the error text if it did not, so a single
        // column in the table can hold either.
        EXPECT_EQ(c.m_asInteger, "passes" == intOutcome ? asInteger : intOutcome) << c.m_arg.m_text;
        EXPECT_EQ(c.m_asDouble, "passes" == doubleOutcome ? asDouble : doubleOutcome) << c.m_arg.m_text;
    }
}

// The class test tries each target in turn; every function fails with the same three texts.
TEST(AEScalarFnArgClassTest, ClassesAcceptWhatConvertsToOneOfTheirTypes)
{
    using F = AEScalarFnMetadataFactory;
    // The same type can pass in one class and fail in another: the day interval, 103, counts as
    // convertible to an exact numeric but not to an approximate one, and binary, -2, passes as
    // character but not as a count. The last row uses a class number outside the named ones and
    // expects InvalidArgument, an error about the call itself and not about the argument's type.
    const struct
    {
        short m_type;
        SE::SEFnArgType m_class;
        const char* m_outcome;
    } cases[] = {
        {-2, SE::SE_FN_ARG_CHARACTER, "passes"},
        {-2, SE::SE_FN_ARG_COUNT, "IncompatibleArgTypeForScalarFn|SQL_BINARY|3|SUBSTRING3"},
        {-11, SE::SE_FN_ARG_INTEGER, "IncompatibleArgTypeForScalarFn|SQL_GUID|3|SUBSTRING3"},
        {103, SE::SE_FN_ARG_EXACT_NUMERIC, "passes"},
        {103, SE::SE_FN_ARG_APPROX_NUMERIC, "IncompatibleArgTypeForScalarFn|SQL_INTERVAL_DAY|3|SUBSTRING3"},
        {-7, SE::SE_FN_ARG_APPROX_NUMERIC, "passes"},
        {-11, SE::SE_FN_ARG_ANY, "passes"},
        {92, SE::SE_FN_ARG_DATE, "passes"},
        {4, SE::SE_FN_ARG_INTERVAL, "passes"},
        {4, static_cast<SE::SEFnArgType>(10), "InvalidArgument"},
    };
    for (const auto& c : cases)
    {
        // The function and the position are the same in each row, which is why the type errors in
        // the table all end in "|3|SUBSTRING3". Only the type and the class vary.
        EXPECT_EQ(c.m_outcome, Outcome([&] { F::ValidateArgumentType(SE::SE_FN_SUBSTRING3, c.m_type, c.m_class, 3); }))
            << c.m_type << " in class " << c.m_class;
    }
}

} // namespace
