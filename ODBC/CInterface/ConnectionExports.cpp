// Connection exports: connecting, attributes, information and native SQL.
#include "ODBC/CInterface/CInterfaceUtilities.h"
#include "ODBC/CInterface/ExportFrame.h"
#include "ODBC/CInterface/ODBCFunctionsHelper.h"
#include "ODBC/Attributes/ConnectionAttributes.h"
#include "ODBC/Attributes/ConnectionAttributesInfo.h"
#include "Support/orvex_wstring.h"

#include <string>

using namespace Orvex::ODBC;
// These are the connection-level ODBC entry points, and each passes its work as a lambda to
// ExportFrame::Run along with the handle, the function id and the name. The wide forms hand their
// arguments on unchanged. The narrow forms refuse bad lengths, widen input text into local buffers
// and call the same Connection method as the wide form, so each operation has one implementation.
// Text coming back goes through OutputInCharacters or OutputInBytes, depending on how ODBC counts
// that function's lengths. Attribute and information calls first find out whether the value is
// text, because one untyped pointer carries both text and numbers.
typedef CInterfaceUtilities::WideBuffer WideBuffer;

namespace
{
// Tells the narrow attribute calls whether Value holds text to convert or must pass through
// untouched. A wrong answer would make them treat a number as characters, or hand wide text to a
// narrow caller.
bool IsStringAttribute(Connection& connection, SQLINTEGER attribute)
{
    const ConnectionAttributesInfo& info = ConnectionAttributesInfo::s_instance;
    // The type lookup goes in as a callback, so it is not made before the call and the helper
    // decides whether it is needed. GetAttributes() is dereferenced at once, so the connection
    // must already have its attributes object.
    return CInterfaceUtilities::IsStringAttribute(
        *connection.GetAttributes(), attribute, info.IsConnectionAttribute(attribute), [&] { return info.GetAttributeType(attribute); });
}
}

ORVEX_EXPORT SQLRETURN SQL_API SQLConnectW(
    SQLHDBC ConnectionHandle,
    SQLWCHAR* ServerName,
    SQLSMALLINT NameLength1,
    SQLWCHAR* UserName,
    SQLSMALLINT NameLength2,
    SQLWCHAR* Authentication,
    SQLSMALLINT NameLength3)
{
    // Both forms use the same function id, and only the name string tells them apart.
    return ExportFrame::Run<Connection>(ConnectionHandle, SQL_API_SQLCONNECT, "SQLConnectW", [&](Connection& c) {
        return c.SQLConnectW(ServerName, NameLength1, UserName, NameLength2, Authentication, NameLength3);
    });
}

ORVEX_EXPORT SQLRETURN SQL_API SQLConnect(
    SQLHDBC ConnectionHandle,
    SQLCHAR* ServerName,
    SQLSMALLINT NameLength1,
    SQLCHAR* UserName,
    SQLSMALLINT NameLength2,
    SQLCHAR* Authentication,
    SQLSMALLINT NameLength3)
{
    return ExportFrame::Run<Connection>(ConnectionHandle, SQL_API_SQLCONNECT, "SQLConnect", [&](Connection& c) {
        // All three lengths are checked before any text is widened, so one bad length refuses the
        // whole call before the caller's strings are read.
        if (CInterfaceUtilities::IsInvalidInputLength(NameLength1) || CInterfaceUtilities::IsInvalidInputLength(NameLength2)
            || CInterfaceUtilities::IsInvalidInputLength(NameLength3))
        {
            return ExportFrame::Refuse(c, CInterfaceUtilities::InvalidLength());
        }
        // Each string has its own buffer because all three must stay alive together until
        // SQLConnectW returns.
        WideBuffer server, user, password;
        // The length from WidenInput replaces the caller's, since the two counts can differ: in
        // UTF-8 a two-byte character becomes one UTF-16 unit, so 5 bytes may give 4 units.
        const SQLSMALLINT serverLength =
            static_cast<SQLSMALLINT>(CInterfaceUtilities::WidenInput(ServerName, NameLength1, false, server));
        const SQLSMALLINT userLength =
            static_cast<SQLSMALLINT>(CInterfaceUtilities::WidenInput(UserName, NameLength2, false, user));
        const SQLSMALLINT passwordLength =
            static_cast<SQLSMALLINT>(CInterfaceUtilities::WidenInput(Authentication, NameLength3, false, password));
        // InputPointer gets the caller's pointer as well as the buffer, which lets it tell an
        // absent string from an empty one.
        return c.SQLConnectW(
            CInterfaceUtilities::InputPointer(ServerName, server),
            serverLength,
            CInterfaceUtilities::InputPointer(UserName, user),
            userLength,
            CInterfaceUtilities::InputPointer(Authentication, password),
            passwordLength);
    });
}

ORVEX_EXPORT SQLRETURN SQL_API SQLDriverConnectW(
    SQLHDBC ConnectionHandle,
    SQLHWND WindowHandle,
    SQLWCHAR* InConnectionString,
    SQLSMALLINT StringLength1,
    SQLWCHAR* OutConnectionString,
    SQLSMALLINT BufferLength,
    SQLSMALLINT* StringLength2Ptr,
    SQLUSMALLINT DriverCompletion)
{
    return ExportFrame::Run<Connection>(ConnectionHandle, SQL_API_SQLDRIVERCONNECT, "SQLDriverConnectW", [&](Connection& c) {
        return c.SQLDriverConnectW(
            WindowHandle, InConnectionString, StringLength1, OutConnectionString, BufferLength, StringLength2Ptr, DriverCompletion);
    });
}

ORVEX_EXPORT SQLRETURN SQL_API SQLDriverConnect(
    SQLHDBC ConnectionHandle,
    SQLHWND WindowHandle,
    SQLCHAR* InConnectionString,
    SQLSMALLINT StringLength1,
    SQLCHAR* OutConnectionString,
    SQLSMALLINT BufferLength,
    SQLSMALLINT* StringLength2Ptr,
    SQLUSMALLINT DriverCompletion)
{
    return ExportFrame::Run<Connection, CATCH_MEMORY>(ConnectionHandle, SQL_API_SQLDRIVERCONNECT, "SQLDriverConnect", [&](Connection& c) {
        // The buffer length is checked for the text sent and the text returned.
        if (((BufferLength < 0) && ((nullptr != InConnectionString) || (nullptr != OutConnectionString)))
            || CInterfaceUtilities::IsInvalidInputLength(StringLength1))
        {
            return ExportFrame::Refuse(c, CInterfaceUtilities::InvalidLength());
        }
        // Declared outside the inner lambda, which captures it by reference, so the widened input
        // outlives the wide call.
        WideBuffer in;
        const SQLSMALLINT inLength =
            static_cast<SQLSMALLINT>(CInterfaceUtilities::WidenInput(InConnectionString, StringLength1, false, in));
        // The helper supplies a wide buffer, its capacity and a length slot, then converts the
        // result for the caller. The lambda must use those three and not the caller's own, which
        // describe narrow text. The diagnostics manager goes along so that anything the helper
        // reports belongs to this connection.
        return CInterfaceUtilities::OutputInCharacters<SQLSMALLINT>(
            &c.GetDiagManager(), OutConnectionString, BufferLength, StringLength2Ptr, false, false,
            [&](SQLWCHAR* out, SQLSMALLINT capacity, SQLSMALLINT* length) {
                return c.SQLDriverConnectW(
                    WindowHandle, CInterfaceUtilities::InputPointer(InConnectionString, in), inLength, out, capacity, length,
                    DriverCompletion);
            });
    });
}

ORVEX_EXPORT SQLRETURN SQL_API SQLBrowseConnectW(
    SQLHDBC ConnectionHandle,
    SQLWCHAR* InConnectionString,
    SQLSMALLINT StringLength1,
    SQLWCHAR* OutConnectionString,
    SQLSMALLINT BufferLength,
    SQLSMALLINT* StringLength2Ptr)
{
    return ExportFrame::Run<Connection>(ConnectionHandle, SQL_API_SQLBROWSECONNECT, "SQLBrowseConnectW", [&](Connection& c) {
        return c.SQLBrowseConnectW(InConnectionString, StringLength1, OutConnectionString, BufferLength, StringLength2Ptr);
    });
}

ORVEX_EXPORT SQLRETURN SQL_API SQLBrowseConnect(
    SQLHDBC ConnectionHandle,
    SQLCHAR* InConnectionString,
    SQLSMALLINT StringLength1,
    SQLCHAR* OutConnectionString,
    SQLSMALLINT BufferLength,
    SQLSMALLINT* StringLength2Ptr)
{
    return ExportFrame::Run<Connection, CATCH_MEMORY>(ConnectionHandle, SQL_API_SQLBROWSECONNECT, "SQLBrowseConnect", [&](Connection& c) {
        // Unlike SQLDriverConnect, the input string plays no part in the buffer check:
        // BufferLength -1 with a null OutConnectionString passes, whether or not input text is
        // given.
        if (((nullptr != OutConnectionString) && (BufferLength < 0)) || CInterfaceUtilities::IsInvalidInputLength(StringLength1))
        {
            return ExportFrame::Refuse(c, CInterfaceUtilities::InvalidLength());
        }
        WideBuffer in;
        const SQLSMALLINT inLength =
            static_cast<SQLSMALLINT>(CInterfaceUtilities::WidenInput(InConnectionString, StringLength1, false, in));
        // The first flag is true here but false in SQLDriverConnect, so the two calls are not
        // interchangeable even though their arguments look alike.
        return CInterfaceUtilities::OutputInCharacters<SQLSMALLINT>(
            &c.GetDiagManager(), OutConnectionString, BufferLength, StringLength2Ptr, true, false,
            [&](SQLWCHAR* out, SQLSMALLINT capacity, SQLSMALLINT* length) {
                return c.SQLBrowseConnectW(CInterfaceUtilities::InputPointer(InConnectionString, in), inLength, out, capacity, length);
            });
    });
}

ORVEX_EXPORT SQLRETURN SQL_API SQLDisconnect(SQLHDBC ConnectionHandle)
{
    return ExportFrame::Run<Connection>(ConnectionHandle, SQL_API_SQLDISCONNECT, "SQLDisconnect", [&](Connection& c) {
        // The raw handle is passed as well as the object it was resolved to; no other call here
        // needs both.
        return c.SQLDisconnect(ConnectionHandle);
    });
}

ORVEX_EXPORT SQLRETURN SQL_API SQLGetConnectAttrW(
    SQLHDBC ConnectionHandle, SQLINTEGER Attribute, SQLPOINTER Value, SQLINTEGER BufferLength, SQLINTEGER* StringLength)
{
    return ExportFrame::Run<Connection>(ConnectionHandle, SQL_API_SQLGETCONNECTATTR, "SQLGetConnectAttrW", [&](Connection& c) {
        // The Connection method has no W in its name, yet it deals in wide text and serves both
        // exports.
        return c.SQLGetConnectAttr(Attribute, Value, BufferLength, StringLength);
    });
}

ORVEX_EXPORT SQLRETURN SQL_API SQLGetConnectAttr(
    SQLHDBC ConnectionHandle, SQLINTEGER Attribute, SQLPOINTER Value, SQLINTEGER BufferLength, SQLINTEGER* StringLength)
{
    return ExportFrame::Run<Connection, CATCH_MEMORY_AND_ERROR>(
        ConnectionHandle, SQL_API_SQLGETCONNECTATTR, "SQLGetConnectAttr", [&](Connection& c) {
            // The type test must come before the length check. For values that are not text, ODBC
            // lets BufferLength hold negative markers such as SQL_IS_INTEGER (-6), which the check
            // below would refuse.
            if (!IsStringAttribute(c, Attribute))
            {
                return c.SQLGetConnectAttr(Attribute, Value, BufferLength, StringLength);
            }
            if (BufferLength < 0)
            {
                return ExportFrame::Refuse(c, CInterfaceUtilities::InvalidLength());
            }
            // ODBC counts attribute text in bytes even in the wide form, hence OutputInBytes. With
            // two-byte wide characters, "abc" is 6 bytes from the connection but 3 for a
            // single-byte narrow caller, so the length has to be converted along with the text.
            return CInterfaceUtilities::OutputInBytes<SQLINTEGER>(
                &c.GetDiagManager(), Value, BufferLength, StringLength, [&](SQLPOINTER out, SQLINTEGER capacity, SQLINTEGER* length) {
                    return c.SQLGetConnectAttr(Attribute, out, capacity, length);
                });
        });
}

ORVEX_EXPORT SQLRETURN SQL_API SQLSetConnectAttrW(SQLHDBC ConnectionHandle, SQLINTEGER Attribute, SQLPOINTER Value, SQLINTEGER StringLength)
{
    return ExportFrame::Run<Connection>(ConnectionHandle, SQL_API_SQLSETCONNECTATTR, "SQLSetConnectAttrW", [&](Connection& c) {
        return c.SQLSetConnectAttr(Attribute, Value, StringLength);
    });
}

ORVEX_EXPORT SQLRETURN SQL_API SQLSetConnectAttr(SQLHDBC ConnectionHandle, SQLINTEGER Attribute, SQLPOINTER Value, SQLINTEGER StringLength)
{
    return ExportFrame::Run<Connection, CATCH_MEMORY_AND_ERROR>(
        ConnectionHandle, SQL_API_SQLSETCONNECTATTR, "SQLSetConnectAttr", [&](Connection& c) {
            // A null Value also goes straight through: there is nothing to widen, and the
            // connection still sees that no value was given.
            if (!IsStringAttribute(c, Attribute) || (nullptr == Value))
            {
                return c.SQLSetConnectAttr(Attribute, Value, StringLength);
            }
            if (CInterfaceUtilities::IsInvalidInputLength(StringLength))
            {
                return ExportFrame::Refuse(c, CInterfaceUtilities::InvalidLength());
            }
            WideBuffer wide;
            // The third argument is true here and false for names and connection strings, because
            // attribute text is measured in bytes and the length handed on must be in that unit.
            const SQLINTEGER length = CInterfaceUtilities::WidenInput(static_cast<SQLCHAR*>(Value), StringLength, true, wide);
            // InputPointer is not needed, as a null Value has already left by the branch above.
            return c.SQLSetConnectAttr(Attribute, wide.data(), length);
        });
}

ORVEX_EXPORT SQLRETURN SQL_API SQLGetInfoW(
    SQLHDBC ConnectionHandle, SQLUSMALLINT InfoType, SQLPOINTER InfoValue, SQLSMALLINT BufferLength, SQLSMALLINT* StringLength)
{
    return ExportFrame::Run<Connection>(ConnectionHandle, SQL_API_SQLGETINFO, "SQLGetInfoW", [&](Connection& c) {
        return c.SQLGetInfoW(InfoType, InfoValue, BufferLength, StringLength);
    });
}

ORVEX_EXPORT SQLRETURN SQL_API SQLGetInfo(
    SQLHDBC ConnectionHandle, SQLUSMALLINT InfoType, SQLPOINTER InfoValue, SQLSMALLINT BufferLength, SQLSMALLINT* StringLength)
{
    return ExportFrame::Run<Connection, CATCH_MEMORY>(ConnectionHandle, SQL_API_SQLGETINFO, "SQLGetInfo", [&](Connection& c) {
        // The information type alone decides the path. Anything but ATTR_WSTRING is written
        // straight into the caller's memory, with BufferLength left for the connection to judge.
        if (Orvex::Support::ATTR_WSTRING != CInterfaceUtilities::GetInfoSqlType(InfoType))
        {
            return c.SQLGetInfoW(InfoType, InfoValue, BufferLength, StringLength);
        }
        // For text the check ignores InfoValue, so BufferLength -1 is refused even when the caller
        // passes null just to learn the length.
        if (BufferLength < 0)
        {
            return ExportFrame::Refuse(c, CInterfaceUtilities::InvalidLength());
        }
        // SQLSMALLINT matches this function's length arguments; the attribute calls use SQLINTEGER
        // for the same job.
        return CInterfaceUtilities::OutputInBytes<SQLSMALLINT>(
            &c.GetDiagManager(), InfoValue, BufferLength, StringLength, [&](SQLPOINTER out, SQLSMALLINT capacity, SQLSMALLINT* length) {
                return c.SQLGetInfoW(InfoType, out, capacity, length);
            });
    });
}

ORVEX_EXPORT SQLRETURN SQL_API SQLNativeSqlW(
    SQLHDBC ConnectionHandle, SQLWCHAR* InStatementText, SQLINTEGER TextLength1, SQLWCHAR* OutStatementText, SQLINTEGER BufferLength,
    SQLINTEGER* TextLength2Ptr)
{
    return ExportFrame::Run<Connection>(ConnectionHandle, SQL_API_SQLNATIVESQL, "SQLNativeSqlW", [&](Connection& c) {
        return c.SQLNativeSqlW(InStatementText, TextLength1, OutStatementText, BufferLength, TextLength2Ptr);
    });
}

ORVEX_EXPORT SQLRETURN SQL_API SQLNativeSql(
    SQLHDBC ConnectionHandle, SQLCHAR* InStatementText, SQLINTEGER TextLength1, SQLCHAR* OutStatementText, SQLINTEGER BufferLength,
    SQLINTEGER* TextLength2Ptr)
{
    return ExportFrame::Run<Connection, CATCH_MEMORY>(ConnectionHandle, SQL_API_SQLNATIVESQL, "SQLNativeSql", [&](Connection& c) {
        // A null statement with a negative length is refused, since SQL_NTS (-3) would mean
        // searching for a terminator in text that is not there. A null statement with length 0 is
        // not caught by that clause. BufferLength must not be negative even when OutStatementText
        // is null, which is stricter than SQLBrowseConnect.
        if ((BufferLength < 0) || CInterfaceUtilities::IsInvalidInputLength(TextLength1)
            || ((nullptr == InStatementText) && (TextLength1 < 0)))
        {
            return ExportFrame::Refuse(c, CInterfaceUtilities::InvalidLength());
        }
        WideBuffer in;
        const SQLINTEGER inLength = CInterfaceUtilities::WidenInput(InStatementText, TextLength1, false, in);
        // Statement text is counted in characters, so inLength, capacity and the returned length
        // are all character counts.
        return CInterfaceUtilities::OutputInCharacters<SQLINTEGER>(
            &c.GetDiagManager(), OutStatementText, BufferLength, TextLength2Ptr, false, true,
            [&](SQLWCHAR* out, SQLINTEGER capacity, SQLINTEGER* length) {
                return c.SQLNativeSqlW(CInterfaceUtilities::InputPointer(InStatementText, in), inLength, out, capacity, length);
            });
    });
}

ORVEX_EXPORT SQLRETURN SQL_API SQLGetFunctions(SQLHDBC ConnectionHandle, SQLUSMALLINT FunctionId, SQLUSMALLINT* Supported)
{
    return ExportFrame::Run<Connection>(ConnectionHandle, SQL_API_SQLGETFUNCTIONS, "SQLGetFunctions", [&](Connection& c) {
        // The answer comes from ODBCFunctionsHelper, not from a Connection method. In ODBC,
        // Supported points to one flag or to an array depending on FunctionId, and no size is
        // passed, so the caller must provide enough room.
        return ODBCFunctionsHelper::GetFunctions(c, FunctionId, Supported);
    });
}
