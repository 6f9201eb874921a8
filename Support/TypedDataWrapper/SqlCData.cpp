/*
 * Sets up, re-types and fills the descriptor of one application buffer. Convert asks the
 * process-wide factory for a converter matching the source and this object, runs it, and passes
 * any result on with the listener. The factory must be installed first, as s_instance is used
 * without a null test.
 */
#include "Support/TypedDataWrapper/SqlCData.h"

#include "Support/AutoPtr.h"
#include "Support/TypedDataWrapper/ConversionResult.h"
#include "Support/TypedDataWrapper/ConversionUtilities.h"
#include "Support/TypedDataWrapper/SingletonWrapperT.h"
#include "Support/TypedDataWrapper/SqlCTypeMetadataInitializer.h"
#include "Support/TypedDataWrapper/SqlConverterFactory.h"

namespace Orvex {
namespace Support {

SqlCData::SqlCData(short cType) :
    m_dataBuffer(nullptr),
    m_dataLength(0),
    m_bindOffset(0),
    m_convertedLength(0),
    m_isNull(false)
{
    SqlCTypeMetadataInitializer::SetupNewSqlCTypeMetadata(cType, m_metadata, true);
}

void SqlCData::SetSqlCType(short cType)
{
    ClearFields();
    SqlCTypeMetadataInitializer::ResetTypeDefaults(cType, m_metadata);
}

void SqlCData::ClearFields()
{
    // Only the pointer is dropped; the bytes it points to are not freed here.
    m_dataBuffer = nullptr;
    m_bindOffset = 0;
    m_convertedLength = 0;
    m_isNull = false;
}

void SqlCData::Convert(SqlData& source, IWarningListener* listener)
{
    AutoPtr<ISqlToCConverter> converter =
        SingletonWrapperT<SqlConverterFactory>::s_instance->CreateNewSqlToCConverter(
            source, *this, listener);
    // AutoPtr deletes the result even if the check below throws.
    AutoPtr<ConversionResult> result(converter->Convert(source, *this));
    if (!result.IsNull())
    {
        ConversionUtilities::CheckConversionResultUnsafe(listener, result.Get(), 0, 0);
    }
}

} // namespace Support
} // namespace Orvex
