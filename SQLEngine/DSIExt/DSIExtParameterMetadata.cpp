/*
 * Describes one procedure parameter by splitting its state in two: number, name, direction and
 * flags sit in the object's own fields, while everything about the SQL type sits in an owned type
 * description. The accessors defined here mostly forward to that description and cast between its
 * types and those of the interface. A shared factory builds the description in the constructor and
 * rewrites it when the SQL type changes.
 */
#include "SQLEngine/DSIExt/DSIExtParameterMetadata.h"

#include "Support/TypedDataWrapper/SingletonWrapperT.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"

namespace Orvex {
namespace SQLEngine {

namespace {
Support::SqlTypeMetadataFactory& TypeFactory()
{
    return *Support::SingletonWrapperT<Support::SqlTypeMetadataFactory>::s_instance;
}
} // namespace

DSIExtParameterMetadata::DSIExtParameterMetadata(std::uint16_t parameterNumber, DSI::DSIParameterType parameterType,
    std::int16_t sqlType, bool isUnsigned, bool hasDefaultValue)
    : m_parameterNumber(parameterNumber),
      m_metadata(TypeFactory().CreateNewSqlTypeMetadata(sqlType, isUnsigned, Support::TDW_BUFFER_OWNED)),
      m_parameterType(parameterType), m_hasDefaultValue(hasDefaultValue)
{
}

// The description is cloned, not shared, because each object's AutoPtr owns its own; a later
// SetScale on the copy leaves the source as it was.
DSIExtParameterMetadata::DSIExtParameterMetadata(const DSIExtParameterMetadata& other)
    : m_parameterNumber(other.m_parameterNumber), m_metadata(new Support::SqlTypeMetadata(*other.m_metadata)),
      m_name(other.m_name), m_parameterType(other.m_parameterType), m_nullable(other.m_nullable),
      m_isCaseSensitive(other.m_isCaseSensitive), m_hasDefaultValue(other.m_hasDefaultValue)
{
}

DSIExtParameterMetadata& DSIExtParameterMetadata::operator=(const DSIExtParameterMetadata& other)
{
    if (this != &other)
    {
        // The clone is made before this object is touched, so a throwing allocation leaves it
        // unchanged. std::move is essential: assigning the plain lvalue would select this same
        // operator again and recurse.
        DSIExtParameterMetadata copy(other);
        *this = std::move(copy);
    }
    return *this;
}

DSIExtParameterMetadata::~DSIExtParameterMetadata() = default;

std::int32_t DSIExtParameterMetadata::GetIntervalPrecision()
{
    return static_cast<std::int32_t>(m_metadata->GetLengthOrIntervalPrecision());
}

std::uint32_t DSIExtParameterMetadata::GetLength()
{
    return static_cast<std::uint32_t>(m_metadata->GetLengthOrIntervalPrecision());
}

std::int16_t DSIExtParameterMetadata::GetNumPrecRadix()
{
    return static_cast<std::int16_t>(m_metadata->GetNumPrecRadix());
}

std::int16_t DSIExtParameterMetadata::GetPrecision()
{
    return m_metadata->GetPrecision();
}

std::int16_t DSIExtParameterMetadata::GetScale()
{
    return m_metadata->GetScale();
}

Support::EncodingType DSIExtParameterMetadata::GetEncoding()
{
    return m_metadata->GetEncoding();
}

std::int16_t DSIExtParameterMetadata::GetSqlType()
{
    return m_metadata->GetSqlType();
}

bool DSIExtParameterMetadata::IsUnsigned()
{
    return m_metadata->IsUnsigned();
}

std::uint16_t DSIExtParameterMetadata::GetUserDataType()
{
    return m_metadata->GetUserDataType();
}

// Writes the field that SetLength writes too, so whichever of the two is called last wins. SQLULEN
// is unsigned, so a negative precision is stored as a very large number.
void DSIExtParameterMetadata::SetIntervalPrecision(std::int32_t precision)
{
    m_metadata->SetLengthOrIntervalPrecision(static_cast<SQLULEN>(precision));
}

void DSIExtParameterMetadata::SetLength(std::uint32_t length)
{
    m_metadata->SetLengthOrIntervalPrecision(length);
}

void DSIExtParameterMetadata::SetPrecision(std::int16_t precision)
{
    m_metadata->SetPrecision(precision);
}

void DSIExtParameterMetadata::SetScale(std::int16_t scale)
{
    m_metadata->SetScale(scale);
}

void DSIExtParameterMetadata::SetEncoding(Support::EncodingType encoding)
{
    m_metadata->SetEncoding(encoding);
}

void DSIExtParameterMetadata::SetSQLType(std::int16_t sqlType)
{
    // The existing description is updated in place, not replaced, so a pointer obtained earlier
    // from GetMetadata still refers to this parameter's type.
    TypeFactory().SetTypeDefaults(sqlType, *m_metadata);
}

void DSIExtParameterMetadata::SetUnnamed(bool isUnnamed)
{
    // IsUnnamed is derived from the name being null, so there is no flag to set. False cannot
    // invent a name; use SetName for that.
    if (isUnnamed)
    {
        m_name = Support::orvex_wstring();
    }
}

} // namespace SQLEngine
} // namespace Orvex
