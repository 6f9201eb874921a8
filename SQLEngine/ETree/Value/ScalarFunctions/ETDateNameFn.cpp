/*
 * Formats one timestamp field as text with strftime, leaving the choice of field to the subclass's
 * SetField and the choice of directive to its constructor.
 */
#include "SQLEngine/ETree/Value/ScalarFunctions/ETDateNameFn.h"

#include "Support/TypedDataWrapper/ConversionUtilities.h"
#include "Support/orvex_wstring.h"

namespace Orvex {
namespace SQLEngine {

// Zeroing m_time gives the fields SetField leaves alone a defined value.
ETDateNameFn::ETDateNameFn(const std::vector<Support::SqlTypeMetadata*>& expectedTypes,
    Support::AutoPtr<ETValueList> arguments, const char* format)
    : ETUnaryFnT<Support::TDWTimestamp>(expectedTypes, std::move(arguments)), m_format(format), m_time(), m_name()
{
}

bool ETDateNameFn::RetrieveData(ETDataRequest& request)
{
    if (!RetrieveArgumentsOrNull(request))
    {
        SetField(*GetArgBuffer<0>(), m_time);
        // The length excludes the terminator; a name that does not fit the buffer gives 0 and so
        // an empty string.
        const std::size_t length = std::strftime(m_name, NAME_BUFFER_SIZE, m_format, &m_time);
        const Support::orvex_wstring name(reinterpret_cast<const unsigned char*>(m_name), static_cast<int>(length),
            Support::orvex_wstring::s_appCharEncoding);
        Support::ConvertWStringToSqlData(name, *request.GetSqlData());
    }
    return false;
}

} // namespace SQLEngine
} // namespace Orvex
