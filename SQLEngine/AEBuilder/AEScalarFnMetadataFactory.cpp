/*
 * Describes the result of a scalar-function call and checks its arguments, in two separate passes.
 * MakeNewMetadata switches on the identifier and fills the result type, for some functions a
 * column description, and the types the arguments are expected to have, in argument order.
 * ValidateMetadata then applies the function's row in the rule table: count, type classes, literal
 * contents and mathematical domain. The first pass checks just what its makers need in order to
 * read the arguments, so a call is not fully checked until the second has run. Both passes share
 * the helpers that look through a negation and read literals.
 */
#include "SQLEngine/AEBuilder/AEScalarFnMetadataFactory.h"

#include "DSI/DSIColumnMetadata.h"
#include "SQLEngine/AEBuilder/AECastTypeNameTable.h"
#include "SQLEngine/AEBuilder/AEConvertTypeNameTable.h"
#include "SQLEngine/AEBuilder/AEScalarFnArgClassTable.h"
#include "SQLEngine/AEBuilder/AEScalarFnArgRuleTable.h"
#include "SQLEngine/AETree/AEMetadataUtils.h"
#include "SQLEngine/AETree/AESqlTypesLookupTable.h"
#include "SQLEngine/AETree/AEUtils.h"
#include "SQLEngine/AETree/Value/AELiteral.h"
#include "SQLEngine/AETree/Value/AEValueExpr.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/DSIExt/DSIExtCustomBehaviorProvider.h"
#include "SQLEngine/DSIExt/DSIExtDataEngineContext.h"
#include "SQLEngine/DSIExt/ICoercionHandler.h"
#include "SQLEngine/SEErrorPlace.h"
#include "SQLEngine/SEFunctionNames.h"
#include "SQLEngine/SESqlErrorException.h"
#include "Support/EncodingInfo.h"
#include "Support/NumberConverter.h"
#include "Support/ProductException.h"
#include "Support/TypedDataWrapper/SingletonWrapperT.h"
#include "Support/TypedDataWrapper/SqlDataTypeUtilities.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"
#include "Support/TypedDataWrapper/TDWErrorUtilities.h"
#include "Support/TypedDataWrapper/TDWExactNumericType.h"
#include "Support/TypedDataWrapper/TDWTimestamp.h"

#include <algorithm>
#include <limits>
#include <string>

namespace Orvex {
namespace SQLEngine {

namespace {

using Support::AutoPtr;
using Support::orvex_wstring;
using Support::SqlTypeMetadata;
using DSI::DSIColumnMetadata;
using Expected = std::vector<SqlTypeMetadata*>;

constexpr const char* SOURCE_PATH = "AEBuilder/AEScalarFnMetadataFactory";

constexpr short T_CHAR = 1;
constexpr short T_VARCHAR = 12;
constexpr short T_LONGVARCHAR = -1;
constexpr short T_WCHAR = -8;
constexpr short T_WVARCHAR = -9;
constexpr short T_WLONGVARCHAR = -10;
constexpr short T_INTEGER = 4;
constexpr short T_BIGINT = -5;
constexpr short T_DOUBLE = 8;
constexpr short T_DATE = 91;
constexpr short T_TIME = 92;
constexpr short T_TIMESTAMP = 93;

// A dynamic parameter enters the character rule as this model and length.
constexpr std::uint64_t PARAMETER_LENGTH = 255;
// The largest signed 32-bit value. Lengths are clamped to it before they are narrowed to 32 bits.
constexpr std::uint64_t MAX_LENGTH = 2147483647;
// Inclusive limit of the fixed-length types: 256 characters still give CHAR, 257 give VARCHAR. It
// also serves as the length where a value has no character length of its own.
constexpr std::uint64_t SHORT_LIMIT = 256;
// Inclusive limit of the varying types: 4097 still gives VARCHAR, 4098 gives LONGVARCHAR.
constexpr std::uint64_t LONG_LIMIT = 4097;
// The least length REPEAT announces, and the length of a REPLACE result that is not long.
constexpr std::uint64_t REPEAT_LENGTH = 4096;
// Nine fractional digits of a second, which is nanosecond resolution.
constexpr short FULL_PRECISION = 9;

// The fractional-second keyword must stay first: MakeTimestampAdd recognises it by index 0.
const char* const INTERVAL_KEYWORDS[] = {
    "SQL_TSI_FRAC_SECOND",
    "SQL_TSI_SECOND",
    "SQL_TSI_MINUTE",
    "SQL_TSI_HOUR",
    "SQL_TSI_DAY",
    "SQL_TSI_WEEK",
    "SQL_TSI_MONTH",
    "SQL_TSI_QUARTER",
    "SQL_TSI_YEAR",
};

// The instance pointer is dereferenced unchecked, so the singleton must be set up before the first
// call.
Support::SqlDataTypeUtilities& Types()
{
    return *Support::SingletonWrapperT<Support::SqlDataTypeUtilities>::s_instance;
}

// The `false` asks for a signed type; MakeMod calls the factory itself because it may need an
// unsigned one.
AutoPtr<SqlTypeMetadata> NewType(short sqlType)
{
    return AutoPtr<SqlTypeMetadata>(
        Support::SingletonWrapperT<Support::SqlTypeMetadataFactory>::s_instance->CreateNewSqlTypeMetadata(
            sqlType, false, Support::TDW_BUFFER_OWNED));
}

// The vector holds raw pointers, so ownership passes to whoever holds the vector. Order matters:
// the entry at index i describes argument i + 1.
void Append(Expected& expected, AutoPtr<SqlTypeMetadata> type)
{
    expected.push_back(type.Detach());
}

// Being noreturn, it can end a function that returns a value, as in IntervalKeyword and
// ValidateArgumentType.
[[noreturn]] void Raise(SESqlErrorType type, std::vector<orvex_wstring> params = {})
{
    throw SESqlErrorException(SESqlError(type), params);
}

// A call written without a list arrives as a null pointer and counts as zero arguments.
unsigned int CountOf(AEValueList* arguments)
{
    return arguments ? arguments->GetChildCount() : 0;
}

// Has to run before Arg, which does not test the position against the list.
void CheckCount(AEValueList* arguments, unsigned int count, const orvex_wstring& name)
{
    if (CountOf(arguments) != count)
    {
        Raise(InvalidScalarFnArgCount, {name});
    }
}

void CheckCount(AEValueList* arguments, unsigned int count, const char* name)
{
    CheckCount(arguments, count, orvex_wstring(name));
}

// Argument i, counted from 1.
AEValueExpr* Arg(AEValueList* arguments, unsigned int position)
{
    // The position must lie between 1 and the child count; 0 would wrap to the largest unsigned
    // index.
    return arguments->GetChild(position - 1)->GetAsValueExpr();
}

bool IsNegate(AEValueExpr* argument)
{
    return AE_NT_NEGATE == argument->GetNodeType();
}

// Tests the node itself without looking through a negation, so a negated parameter is not a
// parameter here and is typed from its operand's metadata.
bool IsParameter(AEValueExpr* argument)
{
    return AE_NT_PARAMETER == argument->GetNodeType();
}

// A negation stands for its operand in every typing rule.
AEValueExpr* LookThrough(AEValueExpr* argument)
{
    // Removes one level only. For a double negation the result is the inner negation, so LiteralOf
    // finds no literal there.
    return IsNegate(argument) ? argument->GetChild(0)->GetAsValueExpr() : argument;
}

// Gives null for anything that is not a constant. For -5 it returns the literal 5, so a caller
// that needs the sign must read the value through GetIntegerLiteralValue or GetDoubleLiteralValue.
AELiteral* LiteralOf(AEValueExpr* argument)
{
    AEValueExpr* inner = LookThrough(argument);
    return AE_NT_LITERAL == inner->GetNodeType() ? inner->GetAsLiteral() : nullptr;
}

// The pointer is borrowed from the node; anything handed out as a result or an expected type has
// to be a clone.
SqlTypeMetadata* TypeOf(AEValueExpr* argument)
{
    return LookThrough(argument)->GetMetadata();
}

// The model type and length the character rule sees: a parameter counts as CHAR(255).
struct CharacterModel
{
    short m_type;
    // Kept in 64 bits so that adding two lengths can't wrap before MakeCharacterMetadata clamps
    // the sum.
    std::uint64_t m_length;
};

CharacterModel ModelOf(AEValueExpr* argument)
{
    if (IsParameter(argument))
    {
        return {T_CHAR, PARAMETER_LENGTH};
    }
    // A type that is not a character type passes through unchanged; MakeCharacterMetadata then
    // gives it a wide type of length 256.
    SqlTypeMetadata* type = TypeOf(argument);
    return {type->GetSqlType(), type->GetLengthOrIntervalPrecision()};
}

AutoPtr<SqlTypeMetadata> CharacterOf(AEValueExpr* argument)
{
    const CharacterModel model = ModelOf(argument);
    return AEScalarFnMetadataFactory::MakeCharacterMetadata(model.m_type, model.m_length);
}

AutoPtr<SqlTypeMetadata> KeptType(AEValueExpr* argument)
{
    // A numeric operand keeps its full description, while anything else, such as a string, is
    // computed as DOUBLE.
    SqlTypeMetadata* type = TypeOf(argument);
    return AEUtils::IsTypeNumeric(type) ? AEUtils::CloneMetadata(type) : NewType(T_DOUBLE);
}

// DOUBLE for a parameter, else the kept type.
AutoPtr<SqlTypeMetadata> NumericOrDouble(AEValueExpr* argument)
{
    return IsParameter(argument) ? NewType(T_DOUBLE) : KeptType(argument);
}

// For results whose column description is not derived from an argument's column.
AutoPtr<DSIColumnMetadata> NewColumn(std::uint32_t size)
{
    AutoPtr<DSIColumnMetadata> column(new DSIColumnMetadata());
    column->m_collatingCoercibility = 0;
    column->m_columnLength = size;
    return column;
}

AutoPtr<DSIColumnMetadata> CopiedColumn(AEValueExpr* argument, SQLULEN size)
{
    // Everything but the length is inherited from the operand under a negation, whose column
    // description must exist because it is dereferenced.
    AutoPtr<DSIColumnMetadata> column(new DSIColumnMetadata(*LookThrough(argument)->GetColumnMetadata()));
    column->m_columnLength = static_cast<std::uint32_t>(std::min<std::uint64_t>(size, MAX_LENGTH));
    return column;
}

unsigned int ColumnSizeOf(AEValueExpr* argument)
{
    // Clamped first, so the cast to 32 bits can't cut off high bits.
    return static_cast<unsigned int>(std::min<std::uintptr_t>(argument->GetColumnSize(), MAX_LENGTH));
}

ICoercionHandler* HandlerOf(DSIExtDataEngineContext* context)
{
    // Coercion can't be decided without the data engine's context, so a null one is refused before
    // it is used.
    if (!context)
    {
        SE_THROW_INVALID_ARG(SOURCE_PATH);
    }
    return context->GetCustomBehaviorProvider()->GetCoercionHandler();
}

// The type two string arguments are coerced to: the data engine's, else the comparison table's.
short CoercedType(DSIExtDataEngineContext* context, AEValueExpr* left, AEValueExpr* right)
{
    // The handler returns a pointer that is owned here; null means that the data engine leaves the
    // decision to the table.
    AutoPtr<SqlTypeMetadata> handled(HandlerOf(context)->CoerceOtherType(
        *left->GetMetadata(), *right->GetMetadata(), ColumnSizeOf(left), ColumnSizeOf(right)));
    if (handled)
    {
        // Just the type code is used from the answer; the callers work out lengths themselves.
        return handled->GetSqlType();
    }
    return AESqlTypesLookupTable::GetEntry(AE_LUT_COMPARISON, left->GetMetadata(), right->GetMetadata());
}

AutoPtr<DSIColumnMetadata> MergedColumn(DSIExtDataEngineContext* context, SEOperatorID op, short type,
    AEValueExpr* left, AEValueExpr* right, SQLULEN size)
{
    AutoPtr<DSIColumnMetadata> column(new DSIColumnMetadata());
    // The general merge comes first, so that the data engine's handler can then override what it
    // filled in.
    AEMetadataUtils::CoerceColumnMetadata(
        op, type, true, *left->GetColumnMetadata(), *right->GetColumnMetadata(), *column);
    HandlerOf(context)->CoerceOtherColumnMetadata(*left->GetColumnMetadata(), *right->GetColumnMetadata(), *column);
    // Set last, so the length computed by the caller stands whatever the two merges wrote.
    column->m_columnLength = static_cast<std::uint32_t>(std::min<std::uint64_t>(size, MAX_LENGTH));
    return column;
}

// CONCAT and INSERT: the coerced type of their two strings over the summed length.
void MakeJoinedStrings(DSIExtDataEngineContext* context, SEOperatorID op, AEValueExpr* first,
    AEValueExpr* second, AutoPtr<SqlTypeMetadata>& result, AutoPtr<DSIColumnMetadata>& column,
    AutoPtr<SqlTypeMetadata>& firstExpected, AutoPtr<SqlTypeMetadata>& secondExpected)
{
    // With CHAR(200) and CHAR(100) coerced to CHAR, the sum 300 makes the result VARCHAR(300),
    // while the expected types stay CHAR(200) and CHAR(100).
    const std::uint64_t firstLength = ModelOf(first).m_length;
    const std::uint64_t secondLength = ModelOf(second).m_length;
    const short coerced = CoercedType(context, first, second);
    result = AEScalarFnMetadataFactory::MakeCharacterMetadata(coerced, firstLength + secondLength);
    // Takes the length from the finished result rather than the raw sum, so type and column agree
    // after clamping.
    column = MergedColumn(context, op, coerced, first, second, result->GetLengthOrIntervalPrecision());
    firstExpected = AEScalarFnMetadataFactory::MakeCharacterMetadata(coerced, firstLength);
    secondExpected = AEScalarFnMetadataFactory::MakeCharacterMetadata(coerced, secondLength);
}

void MakeConcat(DSIExtDataEngineContext* context, AEValueList* arguments, AutoPtr<SqlTypeMetadata>& result,
    AutoPtr<DSIColumnMetadata>& column, Expected& expected)
{
    CheckCount(arguments, 2, "CONCAT");
    AutoPtr<SqlTypeMetadata> first;
    AutoPtr<SqlTypeMetadata> second;
    // The two expected types are appended after this call, first string before second, to match
    // the argument order.
    MakeJoinedStrings(context, SE_OP_CONCAT, Arg(arguments, 1), Arg(arguments, 2), result, column, first, second);
    Append(expected, std::move(first));
    Append(expected, std::move(second));
}

void MakeInsert(DSIExtDataEngineContext* context, AEValueList* arguments, AutoPtr<SqlTypeMetadata>& result,
    AutoPtr<DSIColumnMetadata>& column, Expected& expected)
{
    CheckCount(arguments, 4, "INSERT");
    AutoPtr<SqlTypeMetadata> first;
    AutoPtr<SqlTypeMetadata> fourth;
    // The strings are arguments 1 and 4. Their summed length is an upper bound, reached when the
    // insertion removes no characters.
    MakeJoinedStrings(context, SE_OP_INSERT, Arg(arguments, 1), Arg(arguments, 4), result, column, first, fourth);
    Append(expected, std::move(first));
    // The start and length arguments sit between the two strings, so their types must be appended
    // between them.
    Append(expected, NewType(T_INTEGER));
    Append(expected, NewType(T_INTEGER));
    Append(expected, std::move(fourth));
}

void MakeLocate(DSIExtDataEngineContext* context, AEValueList* arguments, unsigned int count,
    AutoPtr<SqlTypeMetadata>& result, Expected& expected)
{
    CheckCount(arguments, count, "LOCATE");
    AEValueExpr* first = Arg(arguments, 1);
    AEValueExpr* second = Arg(arguments, 2);
    // Both strings are brought to one comparable type, but each keeps its own length.
    const short coerced = CoercedType(context, first, second);
    result = NewType(T_INTEGER);
    Append(expected, AEScalarFnMetadataFactory::MakeCharacterMetadata(coerced, ModelOf(first).m_length));
    Append(expected, AEScalarFnMetadataFactory::MakeCharacterMetadata(coerced, ModelOf(second).m_length));
    // The form with three arguments adds a start position.
    if (3 == count)
    {
        Append(expected, NewType(T_INTEGER));
    }
}

void MakeReplace(DSIExtDataEngineContext* context, AEValueList* arguments, AutoPtr<SqlTypeMetadata>& result,
    AutoPtr<DSIColumnMetadata>& column, Expected& expected)
{
    CheckCount(arguments, 3, "REPLACE");
    AEValueExpr* a1 = Arg(arguments, 1);
    AEValueExpr* a2 = Arg(arguments, 2);
    AEValueExpr* a3 = Arg(arguments, 3);
    // Taken before coercion: they decide whether the result is long and give each expected type
    // its length.
    const std::uint64_t lengths[] = {ModelOf(a1).m_length, ModelOf(a2).m_length, ModelOf(a3).m_length};
    column = AutoPtr<DSIColumnMetadata>(new DSIColumnMetadata());
    ICoercionHandler* handler = HandlerOf(context);
    short coerced = 0;
    // The data engine is asked in two steps, first for strings 1 and 2, then for that pair
    // together with string 3. Without an answer for the pair, the second question isn't asked.
    AutoPtr<SqlTypeMetadata> pair(
        handler->CoerceOtherType(*a1->GetMetadata(), *a2->GetMetadata(), ColumnSizeOf(a1), ColumnSizeOf(a2)));
    AutoPtr<SqlTypeMetadata> whole;
    if (pair)
    {
        // Fills the pair's column description, whose length the next call passes as the pair's
        // size.
        handler->CoerceOtherColumnMetadata(*a1->GetColumnMetadata(), *a2->GetColumnMetadata(), *column);
        whole = AutoPtr<SqlTypeMetadata>(
            handler->CoerceOtherType(*pair, *a3->GetMetadata(), column->m_columnLength, ColumnSizeOf(a3)));
    }
    if (whole)
    {
        coerced = whole->GetSqlType();
    }
    else
    {
        // Without a data-engine answer the pair's type comes from the table, and then its union
        // with the third string; the pair is the engine's own type when it answered for it.
        SqlTypeMetadata* left1 = a1->GetMetadata();
        SqlTypeMetadata* left2 = a2->GetMetadata();
        const short pairType = pair ? pair->GetSqlType() : AESqlTypesLookupTable::GetEntry(AE_LUT_COMPARISON, left1, left2);
        // When the data engine answered for the pair, its handler has already filled the column;
        // otherwise the general merge does it here.
        if (!pair)
        {
            AEMetadataUtils::CoerceColumnMetadata(
                SE_OP_NONE, pairType, true, *a1->GetColumnMetadata(), *a2->GetColumnMetadata(), *column);
        }
        // A pair typed by the table counts as unsigned only if both of its strings do.
        const bool pairUnsigned = pair ? pair->IsUnsigned() : (left1->IsUnsigned() && left2->IsUnsigned());
        coerced = AESqlTypesLookupTable::GetEntry(
            AE_LUT_COMPARISON, pairType, pairUnsigned, a3->GetMetadata()->GetSqlType(), a3->GetMetadata()->IsUnsigned());
    }
    // One string above 4096 is enough to make the result long: lengths 10, 5000 and 3 give the
    // long type at MAX_LENGTH, while 4096, 1 and 1 give a varying type of length 4096.
    const bool isLong = *std::max_element(std::begin(lengths), std::end(lengths)) > REPEAT_LENGTH;
    const bool isWide = Types().IsWideCharacterType(coerced);
    const short model = isLong ? (isWide ? T_WLONGVARCHAR : T_LONGVARCHAR) : (isWide ? T_WVARCHAR : T_VARCHAR);
    // Both lengths fall in the band of the chosen model, since 4096 is below LONG_LIMIT and
    // MAX_LENGTH above it, so MakeCharacterMetadata keeps the model type.
    result = AEScalarFnMetadataFactory::MakeCharacterMetadata(model, isLong ? MAX_LENGTH : REPEAT_LENGTH);
    column->m_columnLength = static_cast<std::uint32_t>(result->GetLengthOrIntervalPrecision());
    for (const std::uint64_t length : lengths)
    {
        Append(expected, AEScalarFnMetadataFactory::MakeCharacterMetadata(coerced, length));
    }
}

// LEFT, RIGHT, LTRIM, RTRIM, SUBSTRING and UCASE: the first string's description, then counts.
void MakeSameString(AEValueList* arguments, unsigned int count, const orvex_wstring& name,
    AutoPtr<SqlTypeMetadata>& result, AutoPtr<DSIColumnMetadata>& column, Expected& expected)
{
    CheckCount(arguments, count, name);
    AEValueExpr* first = Arg(arguments, 1);
    // The result keeps the first string's full length even where the function may return less,
    // because the counts are not evaluated here.
    result = CharacterOf(first);
    column = CopiedColumn(first, result->GetLengthOrIntervalPrecision());
    Append(expected, CharacterOf(first));
    // Starts at 1 because the string itself is argument 1; a count of 3 thus adds two INTEGER
    // entries.
    for (unsigned int i = 1; i < count; ++i)
    {
        Append(expected, NewType(T_INTEGER));
    }
}

void MakeLCase(AEValueList* arguments, const orvex_wstring& name, AutoPtr<SqlTypeMetadata>& result,
    AutoPtr<DSIColumnMetadata>& column, Expected& expected)
{
    CheckCount(arguments, 1, name);
    AEValueExpr* first = Arg(arguments, 1);
    // A parameter gets a fresh column of length 255 instead of a copy of its own column
    // description.
    if (IsParameter(first))
    {
        result = AEScalarFnMetadataFactory::MakeCharacterMetadata(T_CHAR, PARAMETER_LENGTH);
        column = NewColumn(static_cast<std::uint32_t>(PARAMETER_LENGTH));
        Append(expected, AEScalarFnMetadataFactory::MakeCharacterMetadata(T_CHAR, PARAMETER_LENGTH));
        return;
    }
    result = CharacterOf(first);
    column = CopiedColumn(first, result->GetLengthOrIntervalPrecision());
    Append(expected, AEScalarFnMetadataFactory::MakeCharacterMetadata(ModelOf(first).m_type, SHORT_LIMIT));
}

void MakeRepeat(AEValueList* arguments, AutoPtr<SqlTypeMetadata>& result, AutoPtr<DSIColumnMetadata>& column,
    Expected& expected)
{
    CheckCount(arguments, 2, "REPEAT");
    AEValueExpr* first = Arg(arguments, 1);
    const CharacterModel model = ModelOf(first);
    // The repeat count is not consulted. A CHAR(10) gives VARCHAR(4096), and a string of 5000
    // keeps 5000 and becomes LONGVARCHAR.
    const std::uint64_t length = IsParameter(first) ? REPEAT_LENGTH : std::max(model.m_length, REPEAT_LENGTH);
    result = AEScalarFnMetadataFactory::MakeCharacterMetadata(model.m_type, length);
    column = CopiedColumn(first, result->GetLengthOrIntervalPrecision());
    // The argument is expected at its own length, not at the enlarged length of the result.
    Append(expected, CharacterOf(first));
    Append(expected, NewType(T_INTEGER));
}

void MakeSoundex(AEValueList* arguments, AutoPtr<SqlTypeMetadata>& result, AutoPtr<DSIColumnMetadata>& column,
    Expected& expected)
{
    CheckCount(arguments, 1, "SOUNDEX");
    AEValueExpr* first = Arg(arguments, 1);
    // A SOUNDEX code has four characters, whatever the length of the argument; the column still
    // inherits its other properties from the argument.
    result = AEScalarFnMetadataFactory::MakeCharacterMetadata(T_CHAR, 4);
    column = CopiedColumn(first, 4);
    Append(expected, CharacterOf(first));
}

// The fixed wide results of SPACE, DATABASE, USER, DAYNAME and MONTHNAME.
void MakeFixedWide(std::uint64_t length, AutoPtr<SqlTypeMetadata>& result, AutoPtr<DSIColumnMetadata>& column)
{
    // The lengths passed in are at most 256, so the type made stays the fixed-length wide one.
    result = AEScalarFnMetadataFactory::MakeCharacterMetadata(T_WCHAR, length);
    column = NewColumn(static_cast<std::uint32_t>(length));
}

void MakeNull(AutoPtr<SqlTypeMetadata>& result, AutoPtr<DSIColumnMetadata>& column)
{
    // Describes NULL as a single wide character; the octet length is set to one code unit of the
    // type's encoding to match.
    result = NewType(T_WCHAR);
    result->SetLengthOrIntervalPrecision(1);
    result->SetOctetLength(Support::EncodingInfo::GetNumBytesInCodeUnit(result->GetEncoding()));
    column = NewColumn(1);
}

void MakeIfNull(AEValueList* arguments, AutoPtr<SqlTypeMetadata>& result, Expected& expected)
{
    CheckCount(arguments, 2, "IFNULL");
    SqlTypeMetadata* first = Arg(arguments, 1)->GetMetadata();
    SqlTypeMetadata* second = Arg(arguments, 2)->GetMetadata();
    // The first argument decides the result type; whether the two types can be converted is tested
    // later, in ValidateByRule.
    result = AEUtils::CloneMetadata(first);
    if (Types().IsCharacterOrBinaryType(first->GetSqlType()) && Types().IsCharacterOrBinaryType(second->GetSqlType()))
    {
        // IFNULL may return either value, so the longer one sets the length: VARCHAR(10) with
        // VARCHAR(30) gives VARCHAR(30).
        result->SetLengthOrIntervalPrecision(
            std::max(first->GetLengthOrIntervalPrecision(), second->GetLengthOrIntervalPrecision()));
        // The octet length follows the longer value, or it would describe a shorter buffer.
        result->SetOctetLength(std::max(first->GetOctetLength(), second->GetOctetLength()));
    }
    // Both arguments are expected in the result's type. Each entry is a separate clone because
    // each is deleted on its own.
    Append(expected, AEUtils::CloneMetadata(result.Get()));
    Append(expected, AEUtils::CloneMetadata(result.Get()));
}

// ABS, CEILING, FLOOR and SIGN; ROUND and TRUNCATE add their INTEGER count.
void MakeKeptNumeric(AEValueList* arguments, unsigned int count, const char* name, bool keepForParameter,
    AutoPtr<SqlTypeMetadata>& result, Expected& expected)
{
    CheckCount(arguments, count, name);
    AEValueExpr* first = Arg(arguments, 1);
    // SIGN alone passes true: its result follows a parameter's own description, while the expected
    // argument type on the next line is DOUBLE for a parameter either way.
    result = keepForParameter ? KeptType(first) : NumericOrDouble(first);
    Append(expected, NumericOrDouble(first));
    if (2 == count)
    {
        Append(expected, NewType(T_INTEGER));
    }
}

void MakeMod(DSIExtDataEngineContext* context, AEValueList* arguments, AutoPtr<SqlTypeMetadata>& result,
    Expected& expected)
{
    CheckCount(arguments, 2, "MOD");
    AEValueExpr* first = Arg(arguments, 1);
    AEValueExpr* second = Arg(arguments, 2);
    // With two parameters there is no type to derive from, so BIGINT is used throughout and the
    // data engine isn't asked.
    if (IsParameter(first) && IsParameter(second))
    {
        result = NewType(T_BIGINT);
        Append(expected, NewType(T_BIGINT));
        Append(expected, NewType(T_BIGINT));
        return;
    }
    // From here at most one argument is a bare parameter; an operand that is not numeric takes
    // part as DOUBLE.
    AutoPtr<SqlTypeMetadata> left = KeptType(first);
    AutoPtr<SqlTypeMetadata> right = KeptType(second);
    const auto sizeOf = [](const SqlTypeMetadata& type) {
        return type.GetColumnSize(static_cast<unsigned int>(std::min<SQLULEN>(type.GetLengthOrIntervalPrecision(), MAX_LENGTH)));
    };
    // The data engine's answer is used whole; the precision and scale rules below apply only when
    // it gives none.
    result = AutoPtr<SqlTypeMetadata>(HandlerOf(context)->CoerceOtherType(*left, *right, sizeOf(*left), sizeOf(*right)));
    if (!result)
    {
        // The type comes from the comparison table, and it is unsigned only if both operands are.
        const short type = AESqlTypesLookupTable::GetEntry(AE_LUT_COMPARISON, left.Get(), right.Get());
        result = AutoPtr<SqlTypeMetadata>(
            Support::SingletonWrapperT<Support::SqlTypeMetadataFactory>::s_instance->CreateNewSqlTypeMetadata(
                type, left->IsUnsigned() && right->IsUnsigned(), Support::TDW_BUFFER_OWNED));
        // A new exact numeric type doesn't know the operands' digits, so precision and scale are
        // derived as for a union of the two.
        if (Types().IsExactNumericType(type))
        {
            result->SetPrecision(AEMetadataUtils::CalcPrecision(
                SE_OP_UNION, left->GetPrecision(), right->GetPrecision(), left->GetScale(), right->GetScale()));
            result->SetScale(AEMetadataUtils::CalcScale(
                SE_OP_UNION, left->GetPrecision(), right->GetPrecision(), left->GetScale(), right->GetScale()));
        }
    }
    Append(expected, AEUtils::CloneMetadata(result.Get()));
    Append(expected, AEUtils::CloneMetadata(result.Get()));
}

void MakeCurrentWithPrecision(AEValueList* arguments, short type, AutoPtr<SqlTypeMetadata>& result, Expected& expected)
{
    // The identifier of these forms guarantees one argument.
    AEValueExpr* first = Arg(arguments, 1);
    result = NewType(type);
    // CURRENT_TIME(3) gives precision 3. An argument that is not a literal can't be evaluated
    // here, so the full nine digits are announced.
    const int precision = LiteralOf(first) ? GetIntegerLiteralValue(first) : FULL_PRECISION;
    // The setter takes 16 bits: a wider value is refused as written, not wrapped into the valid range.
    if (precision > std::numeric_limits<short>::max())
    {
        Support::TDWErrorUtilities::ThrowMaxPrecisionExceeded(static_cast<unsigned long long>(precision));
    }
    // A value below the 16-bit range is raised to its lower end: -40000 becomes -32768, where a
    // plain cast would have wrapped it to 25536.
    result->SetPrecision(static_cast<short>(std::max<int>(precision, std::numeric_limits<short>::min())));
    Append(expected, NewType(T_INTEGER));
}

// The keyword of TIMESTAMPADD and TIMESTAMPDIFF, checked by both their maker and validator.
const orvex_wstring& IntervalKeyword(AEValueList* arguments, const char* name, SESqlErrorType error)
{
    CheckCount(arguments, 3, name);
    AEValueExpr* first = Arg(arguments, 1);
    // Tests the argument itself, so a negated literal is refused as well.
    if (AE_NT_LITERAL != first->GetNodeType())
    {
        SE_THROW_INVALID_ARG(SOURCE_PATH);
    }
    // Refers to text held by the literal node, so the returned reference is valid no longer than
    // that text.
    const orvex_wstring& text = first->GetAsLiteral()->GetLiteralValue();
    for (const char* keyword : INTERVAL_KEYWORDS)
    {
        if (text.IsEqual(orvex_wstring(keyword), false))
        {
            return text;
        }
    }
    // Reached when no keyword matched; Raise does not return, so no value is needed after it.
    Raise(error);
}

void MakeTimestampAdd(AEValueList* arguments, AutoPtr<SqlTypeMetadata>& result, Expected& expected)
{
    const orvex_wstring& keyword = IntervalKeyword(arguments, "TIMESTAMPADD", InvalidFirstArgForTSAddFn);
    // The precision of the timestamp being shifted, taken from argument 3.
    const short precision = Arg(arguments, 3)->GetMetadata()->GetPrecision();
    result = NewType(T_TIMESTAMP);
    // Adding fractions of a second can fill all nine digits. Any larger unit leaves the fraction
    // alone, so a timestamp of precision 3 plus hours stays at 3.
    result->SetPrecision(keyword.IsEqual(orvex_wstring(INTERVAL_KEYWORDS[0]), false) ? FULL_PRECISION : precision);
    Append(expected, AEScalarFnMetadataFactory::MakeCharacterMetadata(T_CHAR, SHORT_LIMIT));
    Append(expected, NewType(T_BIGINT));
    AutoPtr<SqlTypeMetadata> timestamp = NewType(T_TIMESTAMP);
    timestamp->SetPrecision(precision);
    Append(expected, std::move(timestamp));
}

void MakeTimestampDiff(AEValueList* arguments, AutoPtr<SqlTypeMetadata>& result, Expected& expected)
{
    // Called for its checks; the keyword has no influence on the result type.
    IntervalKeyword(arguments, "TIMESTAMPDIFF", InvalidFirstArgForTSDiffFn);
    result = NewType(T_BIGINT);
    Append(expected, AEScalarFnMetadataFactory::MakeCharacterMetadata(T_CHAR, SHORT_LIMIT));
    for (int i = 0; i < 2; ++i)
    {
        AutoPtr<SqlTypeMetadata> timestamp = NewType(T_TIMESTAMP);
        // Full precision on both sides keeps fractions from being lost before the difference is
        // taken.
        timestamp->SetPrecision(FULL_PRECISION);
        Append(expected, std::move(timestamp));
    }
}

// Searches the half-open range from begin to end without regard to case. 0 means not found, so no
// row may use 0 as its type.
short FindTypeName(const AETypeNameRow* begin, const AETypeNameRow* end, const orvex_wstring& text)
{
    for (const AETypeNameRow* row = begin; row != end; ++row)
    {
        if (text.IsEqual(orvex_wstring(row->m_name), false))
        {
            return row->m_sqlType;
        }
    }
    return 0;
}

short ValidateConvertDataType(const orvex_wstring& text)
{
    return FindTypeName(std::begin(AE_CONVERT_TYPE_NAMES), std::end(AE_CONVERT_TYPE_NAMES), text);
}

short ValidateCastDataType(const orvex_wstring& text)
{
    // CAST accepts its own names and those of CONVERT; a name in both tables takes its meaning
    // from the CAST table.
    const short found = FindTypeName(std::begin(AE_CAST_TYPE_NAMES), std::end(AE_CAST_TYPE_NAMES), text);
    return found ? found : ValidateConvertDataType(text);
}

// The target of CONVERT or CAST, after the count and the type-name literal.
short ConversionTarget(DSIExtDataEngineContext* context, AEValueList* arguments, bool isCast)
{
    // Runs in both passes: the maker needs the target to describe the result, and the validator
    // resolves it again to test the conversion.
    CheckCount(arguments, 2, isCast ? "CAST" : "CONVERT");
    AEValueExpr* typeName = Arg(arguments, 2);
    if (AE_NT_LITERAL != typeName->GetNodeType())
    {
        SE_THROW_INVALID_ARG(SOURCE_PATH);
    }
    const orvex_wstring& text = typeName->GetAsLiteral()->GetLiteralValue();
    if (!isCast)
    {
        // CONVERT knows just its own table; the data engine is not asked for type names here.
        const short target = ValidateConvertDataType(text);
        if (0 == target)
        {
            Raise(InvalidSecondArgForConvertFn);
        }
        return target;
    }
    // For CAST the data engine's type names take precedence, and the built-in tables are tried
    // only when it gives 0 or there is no context.
    short target = context ? context->GetSqlTypeForTypeName(text) : 0;
    if (0 == target)
    {
        target = ValidateCastDataType(text);
    }
    if (0 == target)
    {
        Raise(InvalidSqlDataTypeSpecified, {text});
    }
    return target;
}

// These interval types take a precision of their own in MakeConversionMetadata, as the date and
// time types do.
bool IsSecondsInterval(short type)
{
    return 106 == type || 110 == type || 112 == type || 113 == type;
}

short DigitsAfterPoint(const orvex_wstring& literalText)
{
    // Works on a copy because Trim changes the text; without trimming, trailing blanks would be
    // counted as digits.
    orvex_wstring text(literalText);
    text.Trim();
    const int point = text.Find(orvex_wstring("."));
    // For "12.345" the length is 6 and the point is at index 2, so the result is 6 - 2 - 1 = 3.
    // Text without a point gives 0.
    return point < 0 ? 0 : static_cast<short>(text.GetLength() - point - 1);
}

void MakeConversionMetadata(short target, AEValueList* arguments, AutoPtr<SqlTypeMetadata>& result,
    AutoPtr<DSIColumnMetadata>& column, Expected& expected)
{
    AEValueExpr* value = Arg(arguments, 1);
    SqlTypeMetadata* source = value->GetMetadata();
    const short sourceType = source->GetSqlType();
    result = NewType(target);
    Support::SqlDataTypeUtilities& types = Types();
    // The source length carries over just within one family, character to character or binary to
    // binary; other targets get a default length below.
    const bool bothCharacter = types.IsAnyCharacterType(target) && types.IsAnyCharacterType(sourceType);
    const bool bothBinary = types.IsBinaryType(target) && types.IsBinaryType(sourceType);
    if (bothCharacter || bothBinary)
    {
        result->SetLengthOrIntervalPrecision(source->GetLengthOrIntervalPrecision());
    }
    else
    {
        // Intervals read this field as their leading precision, hence 9 rather than a length of
        // 256.
        result->SetLengthOrIntervalPrecision(types.IsIntervalType(target) ? FULL_PRECISION : SHORT_LIMIT);
    }
    if (bothCharacter || bothBinary || types.IsAnyCharacterType(target) || types.IsBinaryType(target))
    {
        // A new description keeps no octet length of its own: it is the byte length of its length.
        const std::uint64_t unit = types.IsBinaryType(target) ? 1 : Support::EncodingInfo::GetNumBytesInCodeUnit(result->GetEncoding());
        result->SetOctetLength(static_cast<SQLULEN>(std::min<std::uint64_t>(result->GetLengthOrIntervalPrecision() * unit, MAX_LENGTH)));
    }
    // Decides where the digits go: these targets store them as precision, the others as scale.
    const bool takesPrecision = types.IsDatetimeType(target) || IsSecondsInterval(target);
    AELiteral* literal = LiteralOf(value);
    if (literal && PS_LITERAL_CHARSTR == literal->GetLiteralType())
    {
        // The text of a string literal reveals its digits: '12.50' cast to DECIMAL gets scale 2,
        // and '10:20:30.123' cast to TIME gets precision 3.
        const short digits = DigitsAfterPoint(literal->GetLiteralValue());
        if (takesPrecision)
        {
            result->SetPrecision(digits);
        }
        else
        {
            result->SetScale(digits);
        }
    }
    else if (literal && types.IsExactNumericType(target) &&
             (types.IsIntegerType(sourceType) || types.IsExactNumericType(sourceType) ||
                 types.IsApproximateNumericType(sourceType)))
    {
        // Changes the literal in the tree, not just its description here, and the scale is then
        // read from the retyped literal. LiteralOf looks through a negation, so a negated number
        // takes this path too.
        literal->UpdateSqlType(target);
        result->SetScale(literal->GetMetadata()->GetScale());
    }
    else if (takesPrecision)
    {
        // Without a string literal to count digits in, the full precision is announced.
        result->SetPrecision(FULL_PRECISION);
    }
    else if (!types.IsIntervalType(target))
    {
        result->SetScale(source->GetScale());
    }
    // A column description is made for character targets only; for the others `column` stays as
    // the caller passed it.
    if (types.IsAnyCharacterType(target))
    {
        column = types.IsAnyCharacterType(sourceType)
                     ? CopiedColumn(value, source->GetLengthOrIntervalPrecision())
                     : NewColumn(static_cast<std::uint32_t>(SHORT_LIMIT));
    }
    // The value is expected in the target type itself, and the type name as a short character
    // string.
    Append(expected, AEUtils::CloneMetadata(result.Get()));
    Append(expected, AEScalarFnMetadataFactory::MakeCharacterMetadata(T_CHAR, SHORT_LIMIT));
}

// The types fixed by function, whatever the call's arguments.
void AppendFixed(Expected& expected, std::initializer_list<short> types)
{
    // The argument list is not looked at here, so the count is left to ValidateByRule.
    for (const short type : types)
    {
        Append(expected, NewType(type));
    }
}

SEScalarFnID DisplayIdFor(SEScalarFnID id)
{
    // Type errors name LOWER as LCASE and UPPER as UCASE, unlike the count errors of
    // ValidateByRule, which show the name as written.
    switch (id)
    {
        case SE_FN_LOWER: return SE_FN_LCASE;
        case SE_FN_UPPER: return SE_FN_UCASE;
        default: return id;
    }
}

void CheckLiteral(AEValueExpr* argument, AELiteralCheck check)
{
    // Just constants can be checked at this stage; a column or a parameter has no value yet.
    if (AE_LC_NONE == check || !LiteralOf(argument))
    {
        return;
    }
    switch (check)
    {
        // The value is discarded; the call is made for the error it raises when the text can't be
        // converted.
        case AE_LC_NUMBER: GetDoubleLiteralValue(argument); break;
        case AE_LC_INTEGER: GetIntegerLiteralValue(argument); break;
        // Any remaining check treats the text as a timestamp and turns a failed parse into the
        // literal conversion error.
        default:
        {
            const orvex_wstring& text = LiteralOf(argument)->GetLiteralValue();
            try
            {
                Support::TDWTimestamp(text, true);
            }
            catch (const Support::ErrorException&)
            {
                Raise(ScalarFnLiteralConvError, {text});
            }
        }
    }
}

void CheckDomain(AEDomainCheck domain, AEValueList* arguments)
{
    AEValueExpr* first = Arg(arguments, 1);
    // True for a literal and for a negated literal, so the checks below see the signed value.
    const auto constant = [&](unsigned int position) { return nullptr != LiteralOf(Arg(arguments, position)); };
    switch (domain)
    {
        case AE_DC_LOG: if (constant(1)) AEScalarFnMetadataFactory::ValidateLogArgs(GetDoubleLiteralValue(first)); break;
        case AE_DC_LOG10: if (constant(1)) AEScalarFnMetadataFactory::ValidateLog10Args(GetDoubleLiteralValue(first)); break;
        case AE_DC_SQRT: if (constant(1)) AEScalarFnMetadataFactory::ValidateSqrtArgs(GetDoubleLiteralValue(first)); break;
        case AE_DC_ACOS: if (constant(1)) AEScalarFnMetadataFactory::ValidateACosArgs(GetDoubleLiteralValue(first)); break;
        case AE_DC_ASIN: if (constant(1)) AEScalarFnMetadataFactory::ValidateASinArgs(GetDoubleLiteralValue(first)); break;
        case AE_DC_COT: if (constant(1)) AEScalarFnMetadataFactory::ValidateCotArgs(GetDoubleLiteralValue(first)); break;
        // The divisor alone matters, so MOD of a column by the literal 0 is refused here.
        case AE_DC_MOD: if (constant(2)) AEScalarFnMetadataFactory::ValidateModArgs(GetDoubleLiteralValue(Arg(arguments, 2))); break;
        case AE_DC_ATAN2:
            // The domain depends on both values together, so nothing is checked unless both are
            // constants.
            if (constant(1) && constant(2))
            {
                const double x = GetDoubleLiteralValue(Arg(arguments, 2));
                AEScalarFnMetadataFactory::ValidateATan2Args(GetDoubleLiteralValue(first), x);
            }
            break;
        case AE_DC_POWER:
            if (constant(1) && constant(2))
            {
                // The exponent is read as an integer, in line with the INTEGER type
                // MakeNewMetadata expects for it.
                const int exponent = GetIntegerLiteralValue(Arg(arguments, 2));
                AEScalarFnMetadataFactory::ValidatePowerArgs(GetDoubleLiteralValue(first), exponent);
            }
            break;
        default: break;
    }
}

void ValidateByRule(DSIExtDataEngineContext* context, const orvex_wstring& name, const AEScalarFnArgRule& rule,
    AEValueList* arguments)
{
    // These names share their makers in pairs, so the count error repeats the user's spelling
    // instead of the rule's.
    const bool namedAsWritten =
        SE_FN_LCASE == rule.m_id || SE_FN_LOWER == rule.m_id || SE_FN_UCASE == rule.m_id || SE_FN_UPPER == rule.m_id;
    const orvex_wstring countName = namedAsWritten ? name : orvex_wstring(rule.m_name);
    // A negative count in the rule table means that no arguments are allowed, whereas in
    // AE_SCALAR_FN_IDS it means that any count is accepted.
    if (rule.m_argCount < 0)
    {
        if (0 != CountOf(arguments))
        {
            Raise(InvalidScalarFnArgCount, {countName});
        }
        return;
    }
    const unsigned int count = static_cast<unsigned int>(rule.m_argCount);
    // A null list is refused even for a count of 0, so the steps after this can use the list
    // without testing it.
    if (!arguments || CountOf(arguments) != count)
    {
        Raise(InvalidScalarFnArgCount, {countName});
    }
    switch (rule.m_id)
    {
        case SE_FN_CONVERT:
        case SE_FN_CAST:
        {
            const bool isCast = SE_FN_CAST == rule.m_id;
            const short target = ConversionTarget(context, arguments, isCast);
            // For a conversion the target takes the place of the class table, so this case returns
            // before the general checks.
            if (!AEUtils::IsConversionLegal(TypeOf(Arg(arguments, 1))->GetSqlType(), target))
            {
                Raise(isCast ? CastConversionNotSupported : ConvertConversionNotSupported);
            }
            return;
        }
        case SE_FN_IFNULL:
        {
            SqlTypeMetadata* second = Arg(arguments, 2)->GetMetadata();
            // Tests conversion from the first argument's type to the second's; the error names the
            // second argument.
            if (!AEUtils::IsConversionLegal(Arg(arguments, 1)->GetMetadata()->GetSqlType(), second->GetSqlType()))
            {
                Raise(IncompatibleArgTypeForScalarFn,
                    {Types().GetStringForSqlType(second->GetSqlType()), orvex_wstring("2"), orvex_wstring("IFNULL")});
            }
            return;
        }
        // The keyword is checked first, and then all three arguments still go through the general
        // checks below.
        case SE_FN_TIMESTAMPADD: IntervalKeyword(arguments, rule.m_name, InvalidFirstArgForTSAddFn); break;
        case SE_FN_TIMESTAMPDIFF: IntervalKeyword(arguments, rule.m_name, InvalidFirstArgForTSDiffFn); break;
        default: break;
    }
    // All types are checked before any literal is read, so a wrong type in a later argument is
    // reported ahead of a malformed literal in an earlier one.
    for (unsigned int i = 1; i <= count; ++i)
    {
        AEScalarFnMetadataFactory::ValidateArgumentType(DisplayIdFor(rule.m_id), TypeOf(Arg(arguments, i))->GetSqlType(),
            rule.m_classes[i - 1], static_cast<unsigned short>(i));
    }
    for (unsigned int i = 1; i <= count; ++i)
    {
        CheckLiteral(Arg(arguments, i), rule.m_checks[i - 1]);
    }
    // Comes last because the domain checks need arguments of the right type and readable literals.
    CheckDomain(rule.m_domain, arguments);
}

template <typename Number, typename Convert>
Number ReadLiteral(AEValueExpr* argument, SESqlErrorType error, Convert convert)
{
    // The argument must be a literal or a negated literal: the node below is used as a literal
    // without a test. For -5 the text is "5", and the sign is put back after conversion.
    const bool negated = IsNegate(argument);
    const orvex_wstring& text = LookThrough(argument)->GetAsLiteral()->GetLiteralValue();
    Number value{};
    try
    {
        value = convert(text);
    }
    catch (const Support::ProductException&)
    {
        // The message shows the literal's text without the sign of a surrounding negation.
        Raise(error, {text});
    }
    return negated ? -value : value;
}

} // namespace

// Used both as a check, where the result is ignored, and to obtain a value, such as the precision
// of CURRENT_TIME.
int GetIntegerLiteralValue(AEValueExpr* argument)
{
    return ReadLiteral<int>(argument, ScalarFnIntegerLiteralConvError,
        [](const orvex_wstring& text) { return Support::NumberConverter::ConvertWStringToInt32(text, true); });
}

double GetDoubleLiteralValue(AEValueExpr* argument)
{
    return ReadLiteral<double>(argument, ScalarFnLiteralConvError,
        [](const orvex_wstring& text) { return Support::NumberConverter::ConvertWStringToDouble(text, true); });
}

// Returns true or raises; there is no false result. The position counts from 1 and serves the
// message alone.
bool AEScalarFnMetadataFactory::ValidateArgumentType(
    SEScalarFnID id, short sqlType, SEFnArgType argClass, unsigned short position)
{
    if (SE_FN_ARG_ANY == argClass)
    {
        return true;
    }
    // Guards the index below. The rows of AE_SCALAR_FN_ARG_CLASSES must therefore stand in the
    // order of the SEFnArgType values.
    if (argClass < SE_FN_ARG_CHARACTER || argClass > SE_FN_ARG_ANY)
    {
        SE_THROW_INVALID_ARG(SOURCE_PATH);
    }
    for (const short target : AE_SCALAR_FN_ARG_CLASSES[argClass].m_targets)
    {
        if (0 == target)
        {
            break;
        }
        // One legal target is enough: an exact numeric argument passes if its type converts to 2
        // or to 3.
        if (AEUtils::IsConversionLegal(sqlType, target))
        {
            return true;
        }
    }
    Raise(IncompatibleArgTypeForScalarFn,
        {Types().GetStringForSqlType(sqlType), orvex_wstring(std::to_string(position)), SEGetStringForScalarFn(id)});
}

AutoPtr<SqlTypeMetadata> AEScalarFnMetadataFactory::MakeCharacterMetadata(short modelType, std::uint64_t length)
{
    Support::SqlDataTypeUtilities& types = Types();
    // The model contributes its family only, and the length picks the member: LONGVARCHAR with
    // length 20 becomes CHAR(20), and CHAR with length 300 becomes VARCHAR(300).
    const bool narrow = types.IsCharacterType(modelType);
    const bool wide = types.IsWideCharacterType(modelType);
    short made = 0;
    if (length <= SHORT_LIMIT)
    {
        made = narrow ? T_CHAR : T_WCHAR;
    }
    else if (length <= LONG_LIMIT)
    {
        made = narrow ? T_VARCHAR : T_WVARCHAR;
    }
    else
    {
        made = narrow ? T_LONGVARCHAR : T_WLONGVARCHAR;
    }
    AutoPtr<SqlTypeMetadata> type = NewType(made);
    // A model outside both character families gets length 256 in place of its own, so an INTEGER
    // of length 10 becomes a WCHAR of 256.
    const std::uint64_t kept = (narrow || wide) ? std::min(length, MAX_LENGTH) : SHORT_LIMIT;
    if (wide)
    {
        // Must come before the unit is read below. UTF-16 has two bytes per unit, so a wide string
        // of 100 gets 200 octets.
        type->SetEncoding(Support::ENC_UTF_16LE);
    }
    const std::uint64_t unit = narrow ? 1 : Support::EncodingInfo::GetNumBytesInCodeUnit(type->GetEncoding());
    type->SetLengthOrIntervalPrecision(static_cast<SQLULEN>(kept));
    // Lengths near the 32-bit limit times a wide unit would wrap a 32-bit octet length.
    type->SetOctetLength(static_cast<SQLULEN>(std::min(kept * unit, MAX_LENGTH)));
    return type;
}

// A divisor other than zero passes silently; zero ends in FailDivision, which raises.
void AEScalarFnMetadataFactory::ValidateModArgs(const Support::TDWExactNumericType& divisor)
{
    if (divisor == 0)
    {
        FailDivision();
    }
}

void AEScalarFnMetadataFactory::FailDomain(const char* functionName)
{
    Raise(ScalarFnDomainError, {orvex_wstring(functionName)});
}

void AEScalarFnMetadataFactory::FailDivision()
{
    Raise(DivisionByZero);
}

void AEScalarFnMetadataFactory::MakeNewMetadata(DSIExtDataEngineContext* context, const orvex_wstring& name,
    SEScalarFnID id, AEValueList* arguments, AutoPtr<SqlTypeMetadata>& result,
    AutoPtr<DSIColumnMetadata>& columnMetadata, Expected& expected)
{
    // Refused up front, because the default case of the switch would let the call through without
    // a description.
    if (SE_FN_UNKNOWN == id)
    {
        Raise(InvalidScalarFnName, {name});
    }
    switch (id)
    {
        case SE_FN_ASCII:
        case SE_FN_LENGTH:
            // The rule table is indexed by identifier, so its rows must follow the identifier
            // order.
            CheckCount(arguments, 1, AE_SCALAR_FN_ARG_RULES[id].m_name);
            result = NewType(T_INTEGER);
            Append(expected, CharacterOf(Arg(arguments, 1)));
            break;
        case SE_FN_CHAR:
            // One narrow character whatever the argument is; columnMetadata is left untouched.
            result = MakeCharacterMetadata(T_CHAR, 1);
            AppendFixed(expected, {T_INTEGER});
            break;
        case SE_FN_CONCAT: MakeConcat(context, arguments, result, columnMetadata, expected); break;
        case SE_FN_INSERT: MakeInsert(context, arguments, result, columnMetadata, expected); break;
        case SE_FN_LCASE:
        // LOWER and UPPER share the makers of LCASE and UCASE and pass the written name on for the
        // count error.
        case SE_FN_LOWER: MakeLCase(arguments, name, result, columnMetadata, expected); break;
        case SE_FN_UCASE:
        case SE_FN_UPPER: MakeSameString(arguments, 1, name, result, columnMetadata, expected); break;
        case SE_FN_LEFT:
        case SE_FN_RIGHT:
        case SE_FN_SUBSTRING2:
            MakeSameString(arguments, 2, orvex_wstring(AE_SCALAR_FN_ARG_RULES[id].m_name), result, columnMetadata, expected);
            break;
        case SE_FN_LTRIM:
        case SE_FN_RTRIM:
            MakeSameString(arguments, 1, orvex_wstring(AE_SCALAR_FN_ARG_RULES[id].m_name), result, columnMetadata, expected);
            break;
        case SE_FN_SUBSTRING3: MakeSameString(arguments, 3, orvex_wstring("SUBSTRING"), result, columnMetadata, expected); break;
        case SE_FN_LOCATE2: MakeLocate(context, arguments, 2, result, expected); break;
        case SE_FN_LOCATE3: MakeLocate(context, arguments, 3, result, expected); break;
        case SE_FN_REPEAT: MakeRepeat(arguments, result, columnMetadata, expected); break;
        case SE_FN_REPLACE: MakeReplace(context, arguments, result, columnMetadata, expected); break;
        case SE_FN_SOUNDEX: MakeSoundex(arguments, result, columnMetadata, expected); break;
        case SE_FN_SPACE:
            // The number of blanks is not evaluated, so 256 is announced for every call.
            MakeFixedWide(256, result, columnMetadata);
            AppendFixed(expected, {T_INTEGER});
            break;
        case SE_FN_CURDATE:
        // The functions without arguments append no expected types; a stray argument is caught by
        // the validation pass.
        case SE_FN_CURRENT_DATE: result = NewType(T_DATE); break;
        case SE_FN_CURTIME:
        case SE_FN_CURRENT_TIME: result = NewType(T_TIME); break;
        case SE_FN_CURRENT_TIMESTAMP:
        case SE_FN_NOW: result = NewType(T_TIMESTAMP); break;
        case SE_FN_CURRENT_TIME1: MakeCurrentWithPrecision(arguments, T_TIME, result, expected); break;
        case SE_FN_CURRENT_TIMESTAMP1: MakeCurrentWithPrecision(arguments, T_TIMESTAMP, result, expected); break;
        case SE_FN_DAYNAME:
        case SE_FN_MONTHNAME:
            // A day or month name gets a fixed 64 wide characters, and its argument is expected as
            // a timestamp even if it is a plain date.
            MakeFixedWide(64, result, columnMetadata);
            AppendFixed(expected, {T_TIMESTAMP});
            break;
        case SE_FN_DAYOFMONTH:
        case SE_FN_DAYOFWEEK:
        case SE_FN_DAYOFYEAR:
        case SE_FN_HOUR:
        case SE_FN_MINUTE:
        case SE_FN_MONTH:
        case SE_FN_QUARTER:
        case SE_FN_SECOND:
        case SE_FN_WEEK:
        case SE_FN_WEEK_ISO:
        case SE_FN_YEAR:
            result = NewType(T_INTEGER);
            AppendFixed(expected, {T_TIMESTAMP});
            break;
        case SE_FN_TIMESTAMPADD: MakeTimestampAdd(arguments, result, expected); break;
        case SE_FN_TIMESTAMPDIFF: MakeTimestampDiff(arguments, result, expected); break;
        case SE_FN_ABS:
        case SE_FN_CEILING:
        case SE_FN_FLOOR: MakeKeptNumeric(arguments, 1, AE_SCALAR_FN_ARG_RULES[id].m_name, false, result, expected); break;
        case SE_FN_SIGN: MakeKeptNumeric(arguments, 1, "SIGN", true, result, expected); break;
        case SE_FN_ROUND:
        case SE_FN_TRUNCATE: MakeKeptNumeric(arguments, 2, AE_SCALAR_FN_ARG_RULES[id].m_name, false, result, expected); break;
        case SE_FN_ACOS:
        case SE_FN_ASIN:
        case SE_FN_ATAN:
        case SE_FN_COS:
        case SE_FN_COT:
        case SE_FN_DEGREES:
        case SE_FN_EXP:
        case SE_FN_LOG:
        case SE_FN_LOG10:
        case SE_FN_RADIANS:
        case SE_FN_SIN:
        case SE_FN_SQRT:
        case SE_FN_TAN:
            result = NewType(T_DOUBLE);
            AppendFixed(expected, {T_DOUBLE});
            break;
        case SE_FN_ATAN2:
            result = NewType(T_DOUBLE);
            AppendFixed(expected, {T_DOUBLE, T_DOUBLE});
            break;
        case SE_FN_POWER:
            result = NewType(T_DOUBLE);
            // The INTEGER exponent matches CheckDomain, which reads a constant exponent as an
            // integer.
            AppendFixed(expected, {T_DOUBLE, T_INTEGER});
            break;
        case SE_FN_PI:
        case SE_FN_RAND0: result = NewType(T_DOUBLE); break;
        case SE_FN_RAND1:
            result = NewType(T_DOUBLE);
            AppendFixed(expected, {T_INTEGER});
            break;
        case SE_FN_MOD: MakeMod(context, arguments, result, expected); break;
        case SE_FN_DATABASE: MakeFixedWide(31, result, columnMetadata); break;
        case SE_FN_USER: MakeFixedWide(128, result, columnMetadata); break;
        case SE_FN_NULL: MakeNull(result, columnMetadata); break;
        case SE_FN_IFNULL: MakeIfNull(arguments, result, expected); break;
        case SE_FN_CONVERT:
        case SE_FN_CAST:
            // Resolving the target also checks the argument count, which MakeConversionMetadata
            // relies on when it reads argument 1.
            MakeConversionMetadata(
                ConversionTarget(context, arguments, SE_FN_CAST == id), arguments, result, columnMetadata, expected);
            break;
        default:
            // Only a programming error reaches here: such a call is left undescribed.
            break;
    }
}

void AEScalarFnMetadataFactory::ValidateMetadata(
    DSIExtDataEngineContext* context, const orvex_wstring& name, SEScalarFnID id, AEValueList* arguments)
{
    if (SE_FN_UNKNOWN == id)
    {
        Raise(InvalidScalarFnName, {name});
    }
    // Bounds the index into the rule table, which runs from SE_FN_ASCII up to but not including
    // SE_FN_UNKNOWN. An identifier outside that range passes without a check.
    if (SE_FN_ASCII <= id && id < SE_FN_UNKNOWN)
    {
        ValidateByRule(context, name, AE_SCALAR_FN_ARG_RULES[id], arguments);
    }
}

} // namespace SQLEngine
} // namespace Orvex
