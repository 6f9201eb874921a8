#pragma once

#include "DSI/Metadata/DSIMetadataSource.h"
#include "SQLEngine/DSIExt/SqlTypeInfo.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Orvex {
namespace SQLEngine {

// The rows of SQLGetTypeInfo: walks the SQL types the engine knows, gives each its default
// description and lets the derived source decide whether, how and how often to offer it; the
// user data types a derived source registered follow.
class DSIExtTypeInfoMetadataSource : public DSI::DSIMetadataSource
{
public:
    // The flag chooses the date, time and timestamp codes of ODBC 3 (91, 92, 93) over those of
    // ODBC 2 (9, 10, 11). No restriction is read.
    DSIExtTypeInfoMetadataSource(const DSI::DSIMetadataRestrictionMap& restrictions, bool isODBC3);

    ~DSIExtTypeInfoMetadataSource() override;

    // No further rows.
    void CloseCursor() override;

    bool GetMetadata(DSI::DSIOutputMetadataColumnTag tag, Support::SqlData* out, std::intptr_t offset,
        std::intptr_t maxSize) override;

    // Errors of PrepareType and InitializeUserDataType go out.
    bool Move(DSI::DSIDirection direction, std::intptr_t offset) override;

    // Fills the description of a registered user data type; a source that registers any must
    // override it (the base's is an internal error).
    virtual void InitializeUserDataType(std::uint16_t userDataType, SqlTypeInfo& typeInfo);

    // Decides on the description filled with the defaults of one SQL type: 0 leaves the type
    // out, 1 gives one row, any other value gives a row and is asked again for the same type
    // with the description as this call left it. Whatever it returns non-zero for must be a
    // complete description.
    virtual int PrepareType(SqlTypeInfo& typeInfo) = 0;

protected:
    void AddUserDataType(std::uint16_t userDataType);

    // The defaults of the code; an internal error for a code the engine does not know.
    void InitializeSqlType(std::int16_t sqlType, SqlTypeInfo& typeInfo);

    void ResetType(SqlTypeInfo& typeInfo);

private:
    std::vector<std::int16_t> m_sqlTypes;
    std::vector<std::uint16_t> m_userDataTypes;
    std::size_t m_sqlTypePosition = 0;
    std::size_t m_userDataTypePosition = 0;
    SqlTypeInfo m_current;
    bool m_isStarted = false;
    bool m_isRepeat = false;
};

} // namespace SQLEngine
} // namespace Orvex
