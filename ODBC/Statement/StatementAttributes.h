#pragma once

#include "ODBC/Attributes/Attributes.h"
#include "Support/AttributeData.h"

#include <sql.h>

#include <map>
#include <memory>

namespace Orvex
{
namespace ODBC
{
class ConnectionAttributes;
class Descriptor;
class Statement;

// The attribute store of one statement. ODBC-kept values live here, DSI-kept
// and custom ones in the DSI statement, header attributes in the current
// descriptors. Starts from the connection's statement attributes and follows
// their later changes.
class StatementAttributes : public Attributes
{
public:
    StatementAttributes(Statement* statement, ConnectionAttributes* connectionAttributes);

    ~StatementAttributes() override;

    // Applies an ODBC-kept or DSI-kept attribute the connection set.
    void AttributeChanged(long attribute, void* value, long length) override;

    void GetAttribute(long attribute, void* value, long bufferLength, long* stringLength) override;

    void SetAttribute(long attribute, void* value, long stringLength) override;

    // The value in force for an ODBC-kept, DSI-kept or custom attribute; not
    // owned by the caller.
    Support::AttributeData* GetAttribute(long attribute);

    bool IsCustomAttribute(long attribute);

    // HY092 "InvalidAttrIdent" for an id the DSI statement does not declare.
    Support::AttributeType GetCustomAttributeType(long attribute);

    // Gives the DSI statement back the values it had before substitutions.
    void RevertToSavedSettings();

    // A new value owned by the caller; "ObtainDefaultStmtAttrValueFailed"
    // for an id without an ODBC default.
    static Support::AttributeData* GetNewODBCSpecDefaultValue(long attribute);

    // False for a scrollable or non-forward-only cursor, a concurrency other
    // than read-only, a sensitivity other than insensitive, and bookmarks.
    static bool IsValueSupported(long attribute, const Support::AttributeData* value);

private:
    // The descriptor and header field a header attribute names.
    std::pair<Descriptor*, SQLSMALLINT> GetHeaderTarget(long attribute) const;

    void SetDescriptorHandle(long attribute, void* handle);

    // False when the value was refused with a warning and not stored.
    bool SetODBCAttribute(long attribute, std::unique_ptr<Support::AttributeData> value);

    void SetDSIAttribute(long attribute, std::unique_ptr<Support::AttributeData> value);

    Statement* m_statement;
    ConnectionAttributes* m_connectionAttributes;
    std::map<long, std::unique_ptr<Support::AttributeData>> m_savedSettings;
};
}
}
