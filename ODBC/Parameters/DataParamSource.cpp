/*
 * Holds a parameter's value during execution and refuses changes to its description. The value
 * holder is created from the record's metadata at construction, so the description must be
 * complete by then. Each attribute setter therefore ends in ThrowFixedDescription, while the
 * inherited getters keep working.
 */
#include "ODBC/Parameters/DataParamSource.h"

#include "DSI/CallbackException.h"
#include "ODBC/Descriptor/ImplParamDescriptorRecord.h"
#include "Support/TypedDataWrapper/SingletonWrapperT.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlDataFactory.h"

using namespace Orvex::ODBC;
using Orvex::DSI::BadStateException;
using Orvex::Support::orvex_wstring;

namespace
{
// Marked noreturn, and shared so that every refused setter reports the same key.
[[noreturn]] void ThrowFixedDescription()
{
    throw BadStateException(Orvex::Support::ODBC_COMPONENT_ID, orvex_wstring(L"CannotSetParmSrcAttrDuringPushData"));
}
}

DataParamSource::DataParamSource(ImplParamDescriptorRecord* record) :
    ImplParamSource(record),
    m_value(Support::SingletonWrapperT<Support::SqlDataFactory>::s_instance->CreateNewSqlData(&record->GetMetadata()))
{
}

// Defined where SqlData.h is included, because unique_ptr needs the complete type to delete the
// value.
DataParamSource::~DataParamSource() = default;

void DataParamSource::SetCaseSensitive(bool)
{
    ThrowFixedDescription();
}

void DataParamSource::SetIntervalPrecision(std::int32_t)
{
    ThrowFixedDescription();
}

void DataParamSource::SetLength(std::uint32_t)
{
    ThrowFixedDescription();
}

void DataParamSource::SetName(const orvex_wstring&)
{
    ThrowFixedDescription();
}

void DataParamSource::SetParameterType(DSI::DSIParameterType)
{
    ThrowFixedDescription();
}

void DataParamSource::SetPrecision(std::int16_t)
{
    ThrowFixedDescription();
}

void DataParamSource::SetScale(std::int16_t)
{
    ThrowFixedDescription();
}

void DataParamSource::SetEncoding(Support::EncodingType)
{
    ThrowFixedDescription();
}

void DataParamSource::SetNullable(DSI::DSINullable)
{
    ThrowFixedDescription();
}

void DataParamSource::SetSQLType(std::int16_t)
{
    ThrowFixedDescription();
}

void DataParamSource::SetUnnamed(bool)
{
    ThrowFixedDescription();
}

void DataParamSource::SetUnsigned(bool)
{
    ThrowFixedDescription();
}

bool DataParamSource::IsNull()
{
    return m_value->IsNull();
}

bool DataParamSource::IsInputDefaultValue()
{
    // Kept apart from the null state: a default parameter is told by this flag, not by IsNull.
    return m_isDefault;
}

const void* DataParamSource::GetValueBytes(std::uint32_t& length)
{
    // For a null value length is left untouched, so callers must test the returned pointer before
    // they use it.
    if (m_value->IsNull())
    {
        return nullptr;
    }
    length = m_value->GetLength();
    return m_value->GetBuffer();
}
