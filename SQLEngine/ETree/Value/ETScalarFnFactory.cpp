/*
 * Turns a scalar-function call into its node in three steps: check the id, read the id's row in
 * the function table, and call the maker that the row names. For character functions a second
 * table tells which SQL type decides between the byte-string and the wide instance, and that
 * choice is written into the call before the maker runs. Types without an instance end in an error
 * that names the SQL type.
 */
#include "SQLEngine/ETree/Value/ETScalarFnFactory.h"

#include "SQLEngine/AETree/Value/AEScalarFn.h"
#include "SQLEngine/ETree/Value/ETScalarFnTable.h"
#include "SQLEngine/ETree/Value/ETValueList.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETStringInstanceTable.h"
#include "SQLEngine/SEErrorPlace.h"
#include "SQLEngine/SESqlError.h"
#include "SQLEngine/SESqlErrorException.h"
#include "Support/TypedDataWrapper/SingletonWrapperT.h"
#include "Support/TypedDataWrapper/SqlDataTypeUtilities.h"

#include <sql.h>
#include <sqlext.h>

#include <cstdint>

namespace Orvex {
namespace SQLEngine {

namespace {

// The place every error of the factory reports; the lines are fixed so that diagnostics stay the
// same across builds.
constexpr const char* SOURCE_PATH = "ETree/Value/ETScalarFnFactory";
constexpr int UNKNOWN_ID_LINE = 588;
// The highest id with a row in the function table. A function added after it must move this bound,
// or its id is refused.
constexpr std::uint32_t LAST_ID = SE_FN_UPPER;

[[noreturn]] void ThrowInvalidSqlDataType(short sqlType, int line)
{
    std::vector<Support::orvex_wstring> params = SEErrorPlace(SOURCE_PATH, line);
    // The type's name goes in front of the place, as the first parameter of the message.
    params.insert(params.begin(),
        Support::SingletonWrapperT<Support::SqlDataTypeUtilities>::s_instance->GetStringForSqlType(sqlType));
    throw SESqlErrorException(SESqlError(InvalidSqlDataType), params);
}

bool IsNarrow(short sqlType)
{
    return (SQL_CHAR == sqlType) || (SQL_VARCHAR == sqlType) || (SQL_LONGVARCHAR == sqlType);
}

bool IsWide(short sqlType)
{
    return (SQL_WCHAR == sqlType) || (SQL_WVARCHAR == sqlType) || (SQL_WLONGVARCHAR == sqlType);
}

const ETStringInstanceRow& FindStringInstanceRow(SEScalarFnID id)
{
    for (const ETStringInstanceRow& row : ET_STRING_INSTANCE_TABLE)
    {
        if (id == row.m_function)
        {
            return row;
        }
    }
    // Reached when a function is marked CHARACTER_WIDTH but has no row in the string-instance
    // table; such a function needs a row in both.
    SE_THROW_INVALID_ARG(SOURCE_PATH);
}

// The SQL type that decides a character function's width.
short DecidingType(const ETStringInstanceRow& row, AEScalarFn* scalarFn)
{
    switch (row.m_decider)
    {
    case ETStringInstanceDecider::FIRST_EXPECTED_ARGUMENT:
        // The type the function expects, which may differ from the argument's own type read in the
        // next case. Both read index 0, so the function must have an argument.
        return scalarFn->GetExpectedArgMetadata()[0]->GetSqlType();
    case ETStringInstanceDecider::ARGUMENT_NODE:
        return scalarFn->GetArguments()->GetChild(0)->GetAsValueExpr()->GetMetadata()->GetSqlType();
    case ETStringInstanceDecider::RESULT_TYPE:
        break;
    }
    return scalarFn->GetMetadata()->GetSqlType();
}

// True for the wide instance; "InvalidSqlDataType" naming the deciding type where the function
// has no instance for it.
bool IsWideInstance(SEScalarFnID id, AEScalarFn* scalarFn)
{
    const ETStringInstanceRow& row = FindStringInstanceRow(id);
    const short sqlType = DecidingType(row, scalarFn);
    if (IsNarrow(sqlType))
    {
        return false;
    }
    // With a deciding type of SQL_INTEGER, a WIDE_INSTANCE row gives the wide instance and any
    // other row raises the error.
    if (IsWide(sqlType) || (ETStringInstanceOtherType::WIDE_INSTANCE == row.m_otherType))
    {
        return true;
    }
    ThrowInvalidSqlDataType(sqlType, row.m_errorLine);
}

} // namespace

ETScalarFn* ETScalarFnFactory::MakeNewScalarFn(
    AEScalarFn* scalarFn, DSIExtDataEngineContext* context, Support::AutoPtr<ETValueList> arguments)
{
    const SEScalarFnID id = scalarFn->GetScalarFnID();
    // The unsigned cast turns a negative id into a huge one, so one comparison guards both ends of
    // the table.
    if (static_cast<std::uint32_t>(id) > LAST_ID)
    {
        throw SEInvalidArgumentException(SE_EK_INVALID_ARG, SEErrorPlace(SOURCE_PATH, UNKNOWN_ID_LINE));
    }
    const ETScalarFnRow* row = &ET_SCALAR_FN_TABLE[id];
    // The call refers to the argument list rather than owning it; a maker takes the list by moving
    // from it.
    ETScalarFnCall call{scalarFn, context, arguments, false, scalarFn->GetMetadata()->GetTDWType()};
    switch (row->m_selection)
    {
    case ETScalarFnSelection::REFUSED:
        throw SELogicErrorException(SE_EK_LOGIC_ERROR, SEErrorPlace(SOURCE_PATH, row->m_line));
    case ETScalarFnSelection::CHARACTER_WIDTH:
        call.m_isWide = IsWideInstance(id, scalarFn);
        break;
    case ETScalarFnSelection::NUMERIC:
    case ETScalarFnSelection::FIXED:
        break;
    }
    // Only the numeric maker can answer null. REFUSED rows, whose maker is null, have already
    // thrown.
    ETScalarFn* node = row->m_maker(call);
    if (nullptr == node)
    {
        ThrowInvalidSqlDataType(scalarFn->GetMetadata()->GetSqlType(), row->m_line);
    }
    return node;
}

} // namespace SQLEngine
} // namespace Orvex
