/*
 * Splits conversion from delivery: Convert turns the source into a value held in m_converted, and
 * Serve hands that value out, in pieces or whole, as often as asked. The converter, its holder and
 * the target type are set up together by the first Convert and reused afterwards. Serve reads the
 * holder unchecked, so a Convert that got past this setup must come before it, and callers use
 * Accepts to learn whether a target still fits.
 */
#include "SQLEngine/ETree/Value/ETWholeValueConverter.h"

#include "DSI/DSITypeUtilities.h"
#include "Support/TypedDataWrapper/SingletonWrapperT.h"
#include "Support/TypedDataWrapper/SqlConverterFactory.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlDataTypeUtilities.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

#include <cstring>
#include <utility>

namespace Orvex {
namespace SQLEngine {

ETWholeValueConverter::ETWholeValueConverter(Support::IWarningListener* listener)
    : m_listener(listener), m_targetType(0), m_targetIsUnsigned(false), m_isPieceable(false)
{
}

bool ETWholeValueConverter::Accepts(const Support::SqlData& target) const
{
    const Support::SqlTypeMetadata* type = target.GetMetadata();
    // The converter test comes first because the remembered type means nothing before setup.
    // Afterwards signedness counts too: a converter made for a signed integer refuses an unsigned
    // holder of the same SQL type.
    return m_converter.IsNull() || ((type->GetSqlType() == m_targetType) && (type->IsUnsigned() == m_targetIsUnsigned));
}

Support::AutoPtr<Support::ConversionResult> ETWholeValueConverter::Convert(
    Support::SqlData& source, const Support::SqlData& target)
{
    if (m_converter.IsNull())
    {
        // The holder is made before the converter is kept, so that a refused pair keeps neither.
        Support::AutoPtr<ETDataRequest> converted(new ETDataRequest(target.GetMetadata(), true));
        m_converter = Support::SingletonWrapperT<Support::SqlConverterFactory>::s_instance->CreateNewSqlToSqlConverter(
            source, *converted->GetSqlData(), m_listener);
        m_converted = std::move(converted);
        // Remembered for Accepts, because later calls to Convert reuse this converter and do not
        // look at their target.
        m_targetType = target.GetMetadata()->GetSqlType();
        m_targetIsUnsigned = target.GetMetadata()->IsUnsigned();
        m_isPieceable =
            Support::SingletonWrapperT<Support::SqlDataTypeUtilities>::s_instance->IsCharacterOrBinaryType(m_targetType);
    }
    Support::SqlData* converted = m_converted->GetSqlData();
    // The holder is reused, so a NULL from the previous value must not carry over into this one.
    converted->SetNull(false);
    Support::AutoPtr<Support::ConversionResult> result(m_converter->Convert(source, *converted));
    return result;
}

bool ETWholeValueConverter::Serve(ETDataRequest& request) const
{
    Support::SqlData* converted = m_converted->GetSqlData();
    Support::SqlData* target = request.GetSqlData();
    if (converted->IsNull())
    {
        target->SetNull(true);
        return false;
    }
    if (m_isPieceable)
    {
        // Offset and size limit count converted bytes, not source bytes, so successive pieces join
        // up even when the conversion changed the length.
        return DSI::DSITypeUtilities::OutputVarCharStringData(static_cast<const char*>(converted->GetBuffer()),
            converted->GetLength(), target, request.GetOffset(), request.GetMaxSize());
    }
    // Other types ignore the request's offset and size limit: the whole value is copied and false
    // reports that nothing remains.
    target->SetNull(false);
    target->SetLength(converted->GetLength());
    std::memcpy(target->GetBuffer(), converted->GetBuffer(), converted->GetLength());
    target->SetConvertedLength(converted->GetConvertedLength());
    return false;
}

} // namespace SQLEngine
} // namespace Orvex
