/*
 * Gives SQL value holders their shared state and default behaviour. SetLength does nothing and
 * AttachBuffer throws unless a derived holder overrides them. Convert asks the process-wide
 * factory for a converter, runs it, and hands its result on together with the warning listener.
 */
#include "Support/TypedDataWrapper/SqlData.h"

#include "Support/AutoPtr.h"
#include "Support/InternalErrorHelpers.h"
#include "Support/TypedDataWrapper/ConversionResult.h"
#include "Support/TypedDataWrapper/ConversionUtilities.h"
#include "Support/TypedDataWrapper/SingletonWrapperT.h"
#include "Support/TypedDataWrapper/SqlConverterFactory.h"

namespace Orvex {
namespace Support {

// A new holder starts as non-null with both lengths 0, so a null value needs an explicit
// SetNull(true).
SqlData::SqlData(SqlTypeMetadata* metadata) :
    m_metadata(metadata),
    m_length(0),
    m_convertedLength(0),
    m_isNull(false)
{
}

void SqlData::SetLength(unsigned int)
{
}

void SqlData::AttachBuffer(unsigned char*, unsigned int)
{
    ORVEX_THROW_INVALID_OPR("AttachBuffer", "TypedDataWrapper/SqlData");
}

SqlData& SqlData::operator=(const SqlData&)
{
    ORVEX_THROW_INVALID_OPR("operator=", "TypedDataWrapper/SqlData");
}

void SqlData::Convert(SqlCData& source, IWarningListener* listener)
{
    AutoPtr<ICToSqlConverter> converter =
        SingletonWrapperT<SqlConverterFactory>::s_instance->CreateNewCToSqlConverter(
            source, *this, listener);
    AutoPtr<ConversionResult> result(converter->Convert(source, *this));
    // The converter may return no result, and then there is nothing to check.
    if (!result.IsNull())
    {
        ConversionUtilities::CheckConversionResultUnsafe(listener, result.Get(), 0, 0);
    }
}

} // namespace Support
} // namespace Orvex
