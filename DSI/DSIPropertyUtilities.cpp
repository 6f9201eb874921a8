/*
 * Turns a capability on or off by writing a fixed group of connection properties, and answers
 * whether it is present by reading properties back. The setters wrap each value in a new
 * AttributeData through the typed Set helpers and hand it to SetProperty. The tests read through
 * GetProperty inside SafeTest, so they do not throw when a property cannot be read. No state is
 * kept here: the connection holds it all, and a key's type must be the same in its setter and its
 * test.
 */
#include "DSI/DSIPropertyUtilities.h"

#include "DSI/IConnection.h"
#include "Support/AttributeData.h"

namespace Orvex::DSI {

using Support::AttributeData;
using Support::orvex_wstring;

namespace {

void SetText(IConnection* connection, int key, const wchar_t* text)
{
    connection->SetProperty(DSIConnPropertyKey(key), AttributeData::MakeNewWStringAttributeData(orvex_wstring(text)));
}

void SetUInt32(IConnection* connection, int key, unsigned int value)
{
    connection->SetProperty(DSIConnPropertyKey(key), AttributeData::MakeNewUInt32AttributeData(value));
}

void SetUInt16(IConnection* connection, int key, unsigned short value)
{
    connection->SetProperty(DSIConnPropertyKey(key), AttributeData::MakeNewUInt16AttributeData(value));
}

// Gives a reference to the string behind GetWStringValue, without a copy, so use it at once and do
// not keep it across a SetProperty call.
const orvex_wstring& Text(IConnection* connection, int key)
{
    return *connection->GetProperty(DSIConnPropertyKey(key))->GetWStringValue();
}

std::uint32_t UInt32(IConnection* connection, int key)
{
    return connection->GetProperty(DSIConnPropertyKey(key))->GetUInt32Value();
}

// Runs a property test; any failure to read the properties answers false.
template <typename Test>
bool SafeTest(Test test)
{
    try
    {
        return test();
    }
    catch (...)
    {
        // A caller cannot tell an unsupported feature from a property that could not be read.
        return false;
    }
}

} // namespace

void DSIPropertyUtilities::SetCatalogSupport(IConnection* connection, bool supported)
{
    SetText(connection, 9, supported ? L"Y" : L"N");
    SetText(connection, 11, supported ? L"catalog" : L"");
    SetUInt32(connection, 12, supported ? 31 : 0);
}

void DSIPropertyUtilities::SetSchemaSupport(IConnection* connection, bool supported)
{
    SetText(connection, 99, supported ? L"schema" : L"");
    SetUInt32(connection, 100, supported ? 31 : 0);
    SetUInt16(connection, 81, supported ? 256 : 0);
}

void DSIPropertyUtilities::SetStoredProcedureSupport(IConnection* connection, bool supported)
{
    SetText(connection, 96, supported ? L"procedure" : L"");
    SetText(connection, 97, supported ? L"Y" : L"N");
}

void DSIPropertyUtilities::SetReadOnly(IConnection* connection, bool readOnly)
{
    SetUInt32(connection, 16, readOnly ? 1 : 0);
    SetText(connection, 40, readOnly ? L"Y" : L"N");
}

void DSIPropertyUtilities::SetTransactionSupport(IConnection* connection, unsigned int value)
{
    // The mask drops the high bits: 0x10002 is stored as 2, and 0x10000 as 0, which
    // HasTransactionSupport reads as no support.
    SetUInt16(connection, 136, static_cast<unsigned short>(value & 0xFFFF));
}

bool DSIPropertyUtilities::IsReadOnly(IConnection* connection)
{
    return SafeTest([connection]() {
        // Both properties must agree: 1 in key 16 with "N" in key 40 is not read-only.
        return (1 == UInt32(connection, 16)) && (orvex_wstring(L"Y") == Text(connection, 40));
    });
}

bool DSIPropertyUtilities::HasTransactionSupport(IConnection* connection)
{
    return SafeTest([connection]() {
        return 0 != connection->GetProperty(DSIConnPropertyKey(136))->GetUInt16Value();
    });
}

bool DSIPropertyUtilities::HasSchemaSupport(IConnection* connection)
{
    return SafeTest([connection]() {
        return (0 != Text(connection, 99).GetLength()) && (0 != UInt32(connection, 100));
    });
}

bool DSIPropertyUtilities::HasCatalogSupport(IConnection* connection)
{
    return SafeTest([connection]() {
        // Key 9 only has to be non-empty, so the "N" of an unsupported catalog passes; the empty
        // text in key 11 then gives false.
        return (0 != Text(connection, 9).GetLength()) && (0 != Text(connection, 11).GetLength()) &&
            (0 != UInt32(connection, 12));
    });
}

bool DSIPropertyUtilities::HasStoredProcedureSupport(IConnection* connection)
{
    return SafeTest([connection]() {
        return (0 != Text(connection, 96).GetLength()) && (orvex_wstring(L"Y") == Text(connection, 97));
    });
}

} // namespace Orvex::DSI
